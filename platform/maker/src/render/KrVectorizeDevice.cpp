/*
 * Defines the runtime class members of CKrVectorizeDevice, with OdRxObject as parent.
 */
#include <maker/KrVectorizeDevice.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CKrVectorizeDevice, OdRxObject)
