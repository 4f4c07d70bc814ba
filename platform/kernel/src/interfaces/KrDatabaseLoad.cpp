// Reading a drawing file into one of the system's drawing databases.
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>

OdSmartPtr<CKrDatabase> CKrDatabase::LoadFile(const CKrString& fileName, OdCodePageId*, const OdString& password)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!host || fileName.isEmpty())
    return OdSmartPtr<CKrDatabase>();
  try
  {
    OdDbDatabasePtr database = host->readFile(fileName.toOdString(), false, false, Oda::kShareDenyNo, password);
    return OdSmartPtr<CKrDatabase>(dynamic_cast<CKrDatabase*>(database.get()));
  }
  catch (const OdError& error)
  {
    // A missing or unreadable file: the kit's text names the file and the reason.
    hub->WriteLine(CKrString(error.description()));
    return OdSmartPtr<CKrDatabase>();
  }
}
