// Reading a drawing file into one of the system's drawing databases.
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>

namespace
{
// The services read in the code page for as long as it lives.
class ReadCodePage
{
public:
  ReadCodePage(CKrHostAppServices* host, const OdCodePageId* codePage)
      : m_host(host), m_previous(host->readCodePage())
  {
    m_host->setReadCodePage(codePage ? *codePage : CP_UNDEFINED);
  }
  ~ReadCodePage() { m_host->setReadCodePage(m_previous); }
  ReadCodePage(const ReadCodePage&) = delete;
  ReadCodePage& operator=(const ReadCodePage&) = delete;

private:
  CKrHostAppServices* m_host;
  OdCodePageId m_previous;
};
} // namespace

OdSmartPtr<CKrDatabase> CKrDatabase::LoadFile(const CKrString& fileName, OdCodePageId* codePage,
                                              const OdString& password)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!host || fileName.isEmpty())
    return OdSmartPtr<CKrDatabase>();
  try
  {
    const ReadCodePage reading(host, codePage);
    OdDbDatabasePtr database = host->readFile(fileName.toOdString(), false, false, Oda::kShareDenyNo, password);
    return OdSmartPtr<CKrDatabase>(dynamic_cast<CKrDatabase*>(database.get()));
  }
  catch (const OdError& error)
  {
    // A missing or unreadable file: the kit's text names the file and the
    // reason. A file that is there but cannot be read as a drawing (not a
    // regular file, say) when no drawing is open yet (the first one, at the
    // start) has no command line to show it: a box does.
    const CKrString text(error.description());
    if (ACTIVE_DOCUMENT() || error.code() == eFileNotFound)
      hub->WriteLine(text);
    else
      hub->MessageBox(text, CKrString(host->program()), CKrSystemServices::kMbIconCritical);
    return OdSmartPtr<CKrDatabase>();
  }
}
