// The application object: its life, its identity, its documents and the
// small state operations.
#include "omApplication_o.h"

#include <QCoreApplication>
#include <QUuid>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

#include <om/omDocument.h>

#include "commands/omCommand_o.h"
#include "commands/omLispFakeCommand.h"
#include "omModuleCommands.h"
#include "base/omDispatchGuard.h"
#include "base/omAddinIds.h"
#include "document/omDocument_o.h"
#include "document/omDocumentFactory.h"
#include "base/omWrapperLinks.h"
#include "object/omWrapperStart.h"
#include "omCommandMessage_o.h"
#include "omHostReactors.h"
#include "omApplicationUi.h"

namespace
{
omApplication_o* g_application = nullptr;

CKrDocumentManager* documentManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services != nullptr ? services->GetKrDocumentManager() : nullptr;
}
}

omApplication_o* omApplication_o::CreateOmApp_o()
{
  g_application = new omApplication_o;
  g_application->m_reactors = new omHostReactors(g_application);
  g_application->m_moduleCommands = new omModuleCommands;
  g_application->startUi();
  return g_application;
}

void omApplication_o::DeleteOmApp_o()
{
  omApplication_o* application = g_application;
  g_application = nullptr;
  delete application;
}

omApplication_o* omApplication_o::GetOmApplication() { return g_application; }

namespace
{
omObject* linkedApplication() { return omApplication_o::GetOmApplication(); }

omDocument_o* activeDocumentObject()
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  omDocument* document = nullptr;
  if (application == nullptr || application->GetActiveDocument(&document) != 1)
    return nullptr;
  return dynamic_cast<omDocument_o*>(document);
}

omWrapperHome* linkedActiveDocument() { return activeDocumentObject(); }

// The hidden LISP command evaluates in the active document.
int evaluateInActiveDocument(const QString& expression, omLispParameter** out)
{
  omDocument_o* document = activeDocumentObject();
  return document != nullptr ? document->InvokeLispExecute(expression, out) : 0;
}
}

omApplication_o::omApplication_o() : m_message(new omCommandMessage_o)
{
  m_message->setOmParent(this);
  omStartWrappers();
  omWrapperLinks::install(&linkedApplication, &linkedActiveDocument);
  m_lispFakeCommand = omLispFakeCommand::registerCommand(&evaluateInActiveDocument);
}

// The documents, and with them every object wrapper, go while the wrappers'
// kit classes still stand.
void omApplication_o::deleteDocuments()
{
  omObjectPtrArray* children = getOmChildren();
  for (unsigned int i = children->getSize(); i > 0; --i) {
    omObject* child = (*children)[i - 1];
    if (dynamic_cast<omDocument*>(child) != nullptr)
      delete child;
  }
}

omApplication_o::~omApplication_o()
{
  endUi();
  delete m_moduleCommands;
  delete m_reactors;
  m_addins.clear();
  for (int i = m_commands.size() - 1; i >= 0; --i)
    m_commands.at(i)->unregisterHostCommand();
  m_commands.clear();
  if (!m_lispFakeCommand.isNull())
    omLispFakeCommand::unregisterCommand();
  m_lispFakeCommand.release();
  deleteDocuments();
  omWrapperLinks::install(nullptr, nullptr);
  omEndWrappers();
  // The omObject base deletes the other children: commands, the message.
}

QString omApplication_o::FixUuid(const QString& text) { return omFixUuid(text); }

omDocument* omApplication_o::findDocument(CKrDocument* document)
{
  if (document == nullptr)
    return nullptr;
  omObjectPtrArray* children = getOmChildren();
  const unsigned int count = children->getSize();
  if (m_documentAt < count) {
    omDocument* candidate = dynamic_cast<omDocument*>((*children)[m_documentAt]);
    if (candidate != nullptr && omHostDocumentOf(candidate) == document)
      return candidate;
  }
  for (unsigned int i = 0; i < count; ++i) {
    omDocument* candidate = dynamic_cast<omDocument*>((*children)[i]);
    if (candidate != nullptr && omHostDocumentOf(candidate) == document) {
      m_documentAt = i;
      return candidate;
    }
  }
  return nullptr;
}

omDocument* omApplication_o::getDocument(CKrDocument* document)
{
  if (document == nullptr)
    return nullptr;
  if (omDocument* found = findDocument(document))
    return found;
  return omMakeDocumentObject(this, document);
}

void omApplication_o::dropDocument(CKrDocument* document)
{
  omDocument* object = findDocument(document);
  if (object == nullptr)
    return;
  omForgetHostDocument(object);
  // A hook that closed this document may still hold the object's handles
  // and run in its dispatch: the object goes when the dispatch has returned.
  omDispatchGuard::deleteLater(object);
}

int omApplication_o::IsSame(omApplication* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omApplication_o::RegisterEvents(omApplicationEvents* sink)
{
  m_sink = sink;
  return 1;
}

int omApplication_o::UnRegisterEvents(omApplicationEvents*)
{
  m_sink = nullptr;
  return 0;
}

int omApplication_o::GetActiveDocument(omDocument** document)
{
  if (document == nullptr)
    return 0;
  *document = nullptr;
  CKrDocumentManager* manager = documentManager();
  CKrDocument* active = manager != nullptr ? manager->GetActiveDocument() : nullptr;
  if (active == nullptr)
    return 0;
  *document = getDocument(active);
  return *document != nullptr ? 1 : 0;
}

int omApplication_o::GetDocuments(QList<omDocument*>* documents)
{
  if (documents == nullptr)
    return 0;
  CKrDocumentManager* manager = documentManager();
  const int count = manager != nullptr ? manager->GetDocumentCount() : 0;
  for (int i = 0; i < count; ++i) {
    if (omDocument* object = getDocument(manager->GetDocumentByIndex(static_cast<OdUInt16>(i))))
      documents->append(object);
  }
  return 1;
}

int omApplication_o::GetVersion(QString* version)
{
  if (version == nullptr)
    return 0;
  *version = QStringLiteral("16.1.0.$WCREV$");
  return 1;
}

int omApplication_o::GetMessageFolder(QString* folder)
{
  if (folder == nullptr)
    return 0;
  *folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/translations");
  return 1;
}

int omApplication_o::GetCommandMessage(omCommandMessage** message)
{
  if (message == nullptr)
    return 0;
  *message = m_message;
  return 1;
}

int omApplication_o::get_TemporaryEntityMode(bool* mode)
{
  if (mode == nullptr)
    return 0;
  *mode = m_temporaryEntityMode;
  return 1;
}

int omApplication_o::put_TemporaryEntityMode(bool mode)
{
  m_temporaryEntityMode = mode;
  return 1;
}

int omApplication_o::addinLoadingStarted()
{
  m_uiBlocked = true;
  omUiBlock(true);
  return 1;
}

int omApplication_o::addinLoadingFinished()
{
  m_uiBlocked = false;
  CKrSystemServices* services = GetKrSystemServices();
  CKrUI* ui = services != nullptr ? services->GetKrUI() : nullptr;
  // Unblocks the add-ins' UI changes and refreshes the host UI once.
  omUiBlock(false);
  if (ui == nullptr)
    return 0;
  return 1;
}

bool omApplication_o::SkipsUndoFor(CKrDocument* document)
{
  omDocument_o* object = dynamic_cast<omDocument_o*>(findDocument(document));
  return object != nullptr && object->IsNoUndoForCommands();
}
