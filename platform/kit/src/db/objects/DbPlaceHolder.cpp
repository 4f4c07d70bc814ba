// OdDbPlaceHolder: its object fields only.
#include <kit/DbPlaceHolder.h>

ODDB_DEFINE_MEMBERS(OdDbPlaceHolder, OdDbObject, L"AcDbPlaceHolder", L"ACDBPLACEHOLDER", L"")
