/*
 * Keeps one shared helper pointer, null until set and not owned here.
 */
#include <maker/KrPropertiesHelper.h>

namespace
{
CKrPropertiesHelper* s_pHelper = nullptr;
}

void SetPropertiesHelper(CKrPropertiesHelper* helper) { s_pHelper = helper; }

CKrPropertiesHelper* GetPropertiesHelper() { return s_pHelper; }
