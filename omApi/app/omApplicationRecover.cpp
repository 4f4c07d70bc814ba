// Recovering a damaged drawing for an add-in: the kit's recovery reports
// what it found and fixed, and the host opens the drawing recovered.
#include "omApplication_o.h"

#include <QFileInfo>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <om/omDocument.h>

#include "document/omAuditLines.h"

namespace
{
// The kit's recovery of a drawing file (".dwg", ".dxf" or ".dwt"; any other,
// ".dws" among them, is not read) into a drawing of its own; null when it
// fails. A code page given replaces the file's own for its texts and becomes
// the drawing's.
OdSmartPtr<CKrDatabase> recovered(const QString& path, omAuditLines* audit, const OdCodePageId* codePage)
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (host == nullptr || odSystemServices() == nullptr ||
      (suffix != QLatin1String("dwg") && suffix != QLatin1String("dxf") && suffix != QLatin1String("dwt")))
    return OdSmartPtr<CKrDatabase>();
  const OdCodePageId previous = host->readCodePage();
  host->setReadCodePage(codePage != nullptr ? *codePage : CP_UNDEFINED);
  OdDbDatabasePtr drawing;
  try
  {
    OdStreamBufPtr stream = odSystemServices()->createFile(CKrString(path).toOdString(), Oda::kFileRead);
    audit->setFixErrors(true);
    drawing = host->recoverFile(stream.get(), audit);
  }
  catch (const OdError&)
  {
    drawing = nullptr;
  }
  host->setReadCodePage(previous);
  return OdSmartPtr<CKrDatabase>(dynamic_cast<CKrDatabase*>(drawing.get()));
}
// The template that a new drawing starts from (ZPCTEMPLATE).
QString defaultTemplate()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
  return host != nullptr ? CKrString(host->getZPCTEMPLATE()).toQString() : QString();
}
} // namespace

// The file is recovered once, and the drawing recovered is attached to a
// new document made from the profile's template.
int omApplication_o::Recover(const QString& path, long* entities, long* errors, long* fixes,
                             QList<QString*>* messages, omDocument** document)
{
  if (document == nullptr || entities == nullptr || errors == nullptr || fixes == nullptr || messages == nullptr)
    return 0;
  *document = nullptr;
  omAuditLines audit;
  // recovered in the code page the file names
  const OdSmartPtr<CKrDatabase> drawing =
      QFileInfo(path).isFile() ? recovered(path, &audit, nullptr) : OdSmartPtr<CKrDatabase>();
  *entities = audit.numEntities();
  *errors = audit.numErrors();
  *fixes = audit.numFixes();
  for (const QString& line : audit.lines)
    messages->append(new QString(line));
  if (drawing.isNull())
    return 0;
  CKrDocument* made = NewHostDocument(defaultTemplate());
  if (made == nullptr)
    return 0;
  made->AttachDatabase(drawing);
  *document = getDocument(made);
  return *document != nullptr ? 1 : 0;
}
