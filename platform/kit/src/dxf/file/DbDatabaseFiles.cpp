// Reading and writing whole drawings.
#include <kit/DbDatabase.h>
#include <kit/OdError.h>

void OdDbDatabase::readFile(OdStreamBuf*, bool, OdDbAuditInfo*, const OdString&, bool)
{
  throw OdError(eNotImplementedYet);
}

void OdDbDatabase::writeFile(OdStreamBuf*, OdDb::SaveType, OdDb::DwgVersion, bool, int)
{
  throw OdError(eNotImplementedYet);
}

OdDb::DwgVersion OdDbDatabase::originalFileVersion() const { return OdDb::vAC32; }
OdString OdDbDatabase::getFilename() const { return OdString(); }
void OdDbDatabase::closeInput() {}
