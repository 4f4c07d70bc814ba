// The application's image-transform helper, as the commands library reaches it.
#include <maker/KrCommandsBase.h>

namespace
{
CKrCustomImageTransformHelper* s_pImageTransformHelper = nullptr;
}

void SetCustomImageTransformHelper(CKrCustomImageTransformHelper* helper) { s_pImageTransformHelper = helper; }

CKrCustomImageTransformHelper* GetCustomImageTransformHelper() { return s_pImageTransformHelper; }
