// The class of the layout paper extension, known to the class dictionary on first use.
#include <kit/DbLayoutPaperPE.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbLayoutPaperPE, OdRxObject)
