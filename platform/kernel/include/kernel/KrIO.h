// Foreign-format input and output: FLX, DWF and SHP files.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

class CKrIO
{
public:
  virtual ~CKrIO() = default;

  // The read operations give the drawing read, or null.
  virtual OdDbDatabasePtr ReadFLXFile(const CKrString& fileName, int& version) = 0;
  virtual bool WriteFLXFile(OdDbDatabase* database, const CKrString& fileName, int version) = 0;
  virtual OdDbDatabasePtr ReadDWFFile(const CKrString& fileName) = 0;
  virtual bool WriteDWFFile(OdDbDatabase* database, const CKrString& fileName) = 0;
  virtual OdDbDatabasePtr ReadSHPFile(const CKrString& fileName) = 0;
  virtual bool WriteSHPFile(OdDbDatabase* database, const CKrString& fileName) = 0;
};
