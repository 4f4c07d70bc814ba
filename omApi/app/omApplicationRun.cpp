// Running commands and scripts for add-ins, and closing documents.
#include "omApplication_o.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrScriptEngine.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

#include "omModuleCommands.h"
#include "document/omDocument_o.h"
#include "document/omDocumentFactory.h"
#include "omCommandText.h"

namespace
{
CKrDocumentManager* documentManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services != nullptr ? services->GetKrDocumentManager() : nullptr;
}

// CMDECHO of a drawing, set for the length of one command and put back.
class omEchoScope
{
public:
  omEchoScope(CKrDatabase* database, bool quiet) : m_database(database), m_info(odSysVarLookup(OdString(L"CMDECHO")))
  {
    if (m_database == nullptr || m_info.isNull())
      return;
    try {
      m_old = m_info->getValue(m_database);
      m_info->setValue(m_database, OdResBuf::newRb(OdResBuf::kRtInt16, static_cast<OdInt32>(quiet ? 0 : 1)).get());
    } catch (const OdError&) {
      m_old.release();
    }
  }
  // The drawing went while the command ran: nothing to put back.
  void forget() { m_database = nullptr; }
  ~omEchoScope()
  {
    if (m_database == nullptr || m_old.isNull())
      return;
    try {
      m_info->setValue(m_database, m_old.get());
    } catch (const OdError&) {
    }
  }

private:
  CKrDatabase* m_database;
  OdSysVarInfoPtr m_info;
  OdResBufPtr m_old;
};

// The document object's no-undo flag, on for the length of one command.
class omNoUndoScope
{
public:
  explicit omNoUndoScope(omDocument_o* document) : m_document(document)
  {
    if (m_document != nullptr)
      m_document->EnableNoUndoForCommand(true);
  }
  ~omNoUndoScope()
  {
    if (m_document != nullptr)
      m_document->EnableNoUndoForCommand(false);
  }
  // The document went while the command ran.
  void forget() { m_document = nullptr; }

private:
  omDocument_o* m_document;
};

bool documentStillOpen(CKrDocument* document)
{
  CKrDocumentManager* manager = documentManager();
  if (manager == nullptr || document == nullptr)
    return false;
  for (int i = 0; i < manager->GetDocumentCount(); ++i) {
    if (manager->GetDocumentByIndex(static_cast<OdUInt16>(i)) == document)
      return true;
  }
  return false;
}
}

int omApplication_o::RunCommand(const QString& text, bool quiet, omRunCommandError_e* error)
{
  if (error == nullptr)
    return 0;
  *error = static_cast<omRunCommandError_e>(1);
  CKrDocumentManager* manager = documentManager();
  CKrSystemServices* services = GetKrSystemServices();
  QString templateName;
  // The new drawing is made here; the error alone tells whether it was.
  if (omIsNewFromTemplate(text, &templateName)) {
    if (NewHostDocument(templateName) != nullptr)
      *error = static_cast<omRunCommandError_e>(0);
    return 1;
  }
  if (services == nullptr)
    return 0;
  CKrDocument* document = manager != nullptr ? manager->GetActiveDocument() : nullptr;
  if (document != nullptr && document->GetKrDatabase().isNull())
    return 0;
  omEchoScope echo(document != nullptr ? document->GetKrDatabase().get() : nullptr, quiet);
  const QString sent = omCommandTextToSend(text);
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bSuppressSystemOutput = quiet;
  options.m_bSuppressCommandOutput = quiet;
  options.m_bSuppressCommandNames = quiet;
  options.m_bDisableHistory = true;
  omNoUndoScope noUndo(document != nullptr ? dynamic_cast<omDocument_o*>(getDocument(document)) : nullptr);
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, OdString(sent.toStdWString().c_str()));
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  OdResBufPtr result;
  {
    // The call waits for the command: when the text is used up, so is its input.
    KrWholeInputScope wholeInput;
    result = services->SendStringToExecute(&options, chain.get());
  }
  if (document != nullptr && !documentStillOpen(document)) {
    echo.forget();
    noUndo.forget();
    *error = static_cast<omRunCommandError_e>(2);
    return 1;
  }
  if (result.isNull())
    return 0;
  if (result->restype() == kKrResultCancel) {
    *error = static_cast<omRunCommandError_e>(2);
    return 1;
  }
  // A run that did not end normally says so beside its 0: a failure.
  const bool ended = result->restype() == 5000 || result->restype() == kKrResultNormal;
  *error = static_cast<omRunCommandError_e>(ended ? 0 : 1);
  return ended ? 1 : 0;
}

int omApplication_o::RunScript(const QString& path)
{
  CKrDocumentManager* manager = documentManager();
  CKrDocument* document = manager != nullptr ? manager->GetActiveDocument() : nullptr;
  if (document == nullptr)
    return 0;
  return omCommandScript::RunScript(document, path) ? 1 : 0;
}

int omApplication_o::GetRunningCommand(QString* name)
{
  CKrDocumentManager* manager = documentManager();
  CKrDocument* document = manager != nullptr ? manager->GetActiveDocument() : nullptr;
  CKrCommandContext* context = document != nullptr ? document->GetKrCommandContext() : nullptr;
  if (name == nullptr || context == nullptr)
    return 0;
  *name = context->GetActiveCommandName().toQString();
  return 1;
}

int omApplication_o::CloseDocument(const QString& path, bool save)
{
  CKrDocumentManager* manager = documentManager();
  CKrDocument* document = manager != nullptr ? manager->GetDocumentByFileName(CKrString(path)) : nullptr;
  if (document == nullptr)
    return 0;
  if (save && !omSaveDocumentObject(getDocument(document)))
    return 0;  // the drawing stays open: closing it now would lose the changes
  manager->CloseDocument(document);
  return 1;
}
