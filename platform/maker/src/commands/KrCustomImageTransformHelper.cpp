// The installed image-transform helper.
#include <maker/KrCommandsBase.h>

namespace
{
// Borrowed, not owned: replacing the pointer deletes nothing, and null means no helper is
// installed.
CKrCustomImageTransformHelper* s_pHelper = nullptr;
}

void SetCustomImageTransformHelper(CKrCustomImageTransformHelper* helper) { s_pHelper = helper; }

CKrCustomImageTransformHelper* GetCustomImageTransformHelper() { return s_pHelper; }
