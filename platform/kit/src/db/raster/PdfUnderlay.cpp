#include <kit/PdfUnderlay.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbPdfDefinition, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdPdfKeyPE, OdRxObject)
