// Recovering a damaged drawing for an add-in: the kit's recovery reports
// what it found and fixed, and the host opens the drawing recovered.
#include "omApplication_o.h"

#include <QFileInfo>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>
#include <kit/DbAuditInfo.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <om/omDocument.h>

namespace
{
// Keeps every line the recovery reports.
class omRecoverAudit : public OdDbAuditInfo
{
public:
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    OdDbAuditInfo::printError(name, value, validation, defaultValue);
    lines << QStringLiteral("%1: %2 (%3, %4)")
                 .arg(CKrString(name).toQString(), CKrString(value).toQString(), CKrString(validation).toQString(),
                      CKrString(defaultValue).toQString());
  }
  void printInfo(const OdString& info) override
  {
    OdDbAuditInfo::printInfo(info);
    lines << CKrString(info).toQString();
  }
  QStringList lines;
};

// The kit's recovery of the file into a drawing of its own; false when it fails.
bool recoverInto(const QString& path, omRecoverAudit* audit)
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
  if (host == nullptr || odSystemServices() == nullptr)
    return false;
  try
  {
    OdStreamBufPtr stream = odSystemServices()->createFile(CKrString(path).toOdString(), Oda::kFileRead);
    audit->setFixErrors(true);
    return !host->recoverFile(stream.get(), audit).isNull();
  }
  catch (const OdError&)
  {
    return false;
  }
}
} // namespace

int omApplication_o::Recover(const QString& path, long* entities, long* errors, long* fixes,
                             QList<QString*>* messages, omDocument** document)
{
  if (document == nullptr || entities == nullptr || errors == nullptr || fixes == nullptr || messages == nullptr)
    return 0;
  *document = nullptr;
  omRecoverAudit audit;
  if (!QFileInfo(path).isFile() || !recoverInto(path, &audit))
    return 0;
  CKrSystemServices* services = GetKrSystemServices();
  CKrDocumentManager* manager = services != nullptr ? services->GetKrDocumentManager() : nullptr;
  const OdUInt64 recover = 1;
  CKrDocument* opened = manager != nullptr ? manager->OpenDocument(CKrString(path), nullptr, recover, OdString())
                                           : nullptr;
  if (opened == nullptr)
    return 0;
  *entities = audit.numEntities();
  *errors = audit.numErrors();
  *fixes = audit.numFixes();
  for (const QString& line : audit.lines)
    messages->append(new QString(line));
  *document = getDocument(opened);
  return *document != nullptr ? 1 : 0;
}
