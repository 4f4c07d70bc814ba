// The application's document operations for add-ins: open, new from a
// template, abort and exit, the main window's visibility, temporary
// entities and the recent files.
#include "omApplication_o.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kit/ResBuf.h>

#include <om/omDocument.h>

#include "document/omDocument_o.h"
#include "document/omDocumentFactory.h"
#include "object/omDbObject.h"
#include "object/omUtility.h"

namespace
{
CKrDocumentManager* hostDocumentManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services != nullptr ? services->GetKrDocumentManager() : nullptr;
}

QWidget* mainWidget()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrMainFrame* frame = services != nullptr ? services->GetMainFrame() : nullptr;
  return frame != nullptr ? frame->GetQWidget() : nullptr;
}

CKrProfileManager* hostProfileManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services != nullptr ? services->GetKrProfileManager() : nullptr;
}
} // namespace

QString omApplication_o::TemplateFolder()
{
  CKrProfileManager* profiles = hostProfileManager();
  CKrProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
  return files != nullptr ? files->GetTemplateDWGPath().toQString() : QString();
}

// A bare name is looked for in the template folder only (never the working
// folder); a path is taken as it stands. Empty when there is no such file.
QString omApplication_o::TemplatePath(const QString& name)
{
  const QString native = QDir::toNativeSeparators(name.trimmed());
  const QString fileName = QFileInfo(native).fileName();
  if (fileName.isEmpty())
    return QString();
  QString path = native;
  if (fileName == native)
  {
    const QString folder = TemplateFolder();
    if (folder.isEmpty())
      return QString();
    path = QDir(QDir::fromNativeSeparators(folder)).filePath(fileName);
  }
  return QFileInfo(QDir::fromNativeSeparators(path)).isFile() ? QDir::fromNativeSeparators(path) : QString();
}

CKrDocument* omApplication_o::NewHostDocument(const QString& templateName)
{
  CKrDocumentManager* manager = hostDocumentManager();
  const QString path = TemplatePath(templateName);
  if (manager == nullptr || path.isEmpty())
    return nullptr;
  return manager->NewDocument(CKrString(path), 0, OdString(), CKrString());
}

int omApplication_o::get_Visible(bool* visible)
{
  if (visible == nullptr)
    return 0;
  QWidget* widget = mainWidget();
  *visible = widget != nullptr && widget->isVisible();
  return 1;
}

int omApplication_o::put_Visible(bool visible)
{
  QWidget* widget = mainWidget();
  if (widget == nullptr)
    return 0;
  widget->setVisible(visible);
  return widget->isVisible() == visible ? 1 : 0;
}

int omApplication_o::OpenDocument(const QString& path, omDocumentOpenOption_e option, omDocument** document)
{
  return OpenDocument2(path, option, static_cast<omEncoding_e>(0), document);
}

// Option 3 reads the drawing without a window: a document object without a
// host document. Option 2 reads the texts of an older drawing in the code
// page of the encoding; the others in the drawing's own.
int omApplication_o::OpenDocument2(const QString& path, omDocumentOpenOption_e option, omEncoding_e encoding,
                                   omDocument** document)
{
  if (document == nullptr)
    return 0;
  *document = nullptr;
  if (!QFileInfo(path).isFile())
    return 0;
  OdCodePageId codePage = omUtility::OpenCodePage(
      option == omDocumentOpenOptionWithEncoding ? encoding : static_cast<omEncoding_e>(0));
  OdCodePageId* given = codePage != CP_UNDEFINED ? &codePage : nullptr;
  if (option == omDocumentOpenOptionDatabaseOnly)
  {
    OdSmartPtr<CKrDatabase> database = CKrDatabase::LoadFile(CKrString(path), given, OdString());
    if (database.isNull())
      return 0;
    auto object = new omDocument_o(nullptr, database.get());
    object->setOmParent(this);
    *document = object;
    return 1;
  }
  CKrDocumentManager* manager = hostDocumentManager();
  const OdUInt64 readOnly = option == omDocumentOpenOptionReadOnly ? 2 : 0;
  CKrDocument* opened =
      manager != nullptr ? manager->OpenDocument(CKrString(path), given, readOnly, OdString()) : nullptr;
  if (opened == nullptr)
    return 0;
  *document = getDocument(opened);
  return *document != nullptr ? 1 : 0;
}

int omApplication_o::NewDocument(const QString& templateName, omDocument** document)
{
  if (document == nullptr || templateName.isEmpty())
    return 0;
  *document = nullptr;
  CKrDocument* made = NewHostDocument(templateName);
  if (made == nullptr)
    return 0;
  *document = getDocument(made);
  return *document != nullptr ? 1 : 0;
}

int omApplication_o::AbortRunningCommand()
{
  CKrDocumentManager* manager = hostDocumentManager();
  CKrDocument* active = manager != nullptr ? manager->GetActiveDocument() : nullptr;
  CKrSystemServices* services = GetKrSystemServices();
  if (active == nullptr || services == nullptr)
    return 0;
  CKrCommandContext* context = active->GetKrCommandContext();
  if (context == nullptr || context->IsQuiescent())
    return 1;
  services->SetUserBreak(true);
  OdResBufPtr cancel = OdResBuf::newRb(kKrResultCancel);
  cancel->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  services->QueueExpr(cancel.get());
  return 1;
}

// The program's own exit offers each changed drawing for saving, as it does
// for a user: nothing is saved without asking. The call waits for the exit,
// so a typed question (a script's) has no answer to come and is cancelled:
// the drawings stay, the program runs on and the answer is 0.
// Every changed drawing is saved first, one never saved into the default
// drawing folder; a save that fails keeps the program running (0).
int omApplication_o::ExitApplication()
{
  CKrSystemServices* services = GetKrSystemServices();
  if (services == nullptr)
    return 0;
  AbortRunningCommand();
  QList<omDocument*> documents;
  GetDocuments(&documents);
  for (omDocument* document : documents)
  {
    omDocument_o* object = dynamic_cast<omDocument_o*>(document);
    bool dirty = false;
    omDocumentSaveError_e error = static_cast<omDocumentSaveError_e>(0);
    if (object != nullptr && object->IsDirty(&dirty) == 1 && dirty && object->Save(&error, true) != 1)
      return 0;
  }
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bSuppressCommandNames = true;
  OdResBufPtr chain = OdResBuf::newRb(kKrResultCancel);
  chain->last()->setNext(OdResBuf::newRb(kKrResultCancel).get());
  chain->last()->setNext(OdResBuf::newRb(OdResBuf::kRtRawText, OdString(L"_EXIT ")).get());
  chain->last()->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  KrWholeInputScope wholeInput;
  services->SendStringToExecute(&options, chain.get());
  return services->IsApplicationExiting() ? 1 : 0;
}

int omApplication_o::IsTemporaryEntity(omObject* object, bool* temporary)
{
  if (temporary == nullptr)
    return 0;
  *temporary = false;
  omDbObject* wrapper = dynamic_cast<omDbObject*>(object);
  if (wrapper == nullptr)
    return 0;
  *temporary = wrapper->GetObjectId().isNull();
  return 1;
}

// The list is emptied first; the texts added belong to the caller.
int omApplication_o::GetRecentFiles(QList<QString*>* files)
{
  if (files == nullptr)
    return 0;
  files->clear();
  CKrProfileManager* profiles = hostProfileManager();
  CKrProfile* fixed = profiles != nullptr ? profiles->ProfileGetFixed() : nullptr;
  CKrRecentFiles* recent = fixed != nullptr ? fixed->GetRecentFiles() : nullptr;
  if (recent == nullptr)
    return 0;
  for (const CKrString& name : recent->GetFileNames())
    files->append(new QString(name.toQString()));
  return 1;
}
