#include <kit/PdfUnderlay.h>

ODRX_NO_CONS_DEFINE_MEMBERS(OdPdfKeyPE, OdRxObject)
