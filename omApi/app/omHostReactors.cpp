// Host events as application events.
#include "omHostReactors.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrSystemServices.h>
#include <kit/DbLayoutManager.h>
#include <kit/EdCommandStack.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QTranslator>

#include <vector>

#include <om/omDocument.h>
#include <om/omEvents.h>

#include "omLisp.h"
#include "base/omDispatchGuard.h"
#include "manager/omAddinProfileReactor.h"
#include "ui/omAppUi.h"
#include "ui/omMainFrameReactor.h"
#include "ui/omToolbarPositions.h"
#include "object/omUtility.h"
#include "document/omDocumentFactory.h"
#include "omApplication_o.h"
#include "omDocumentEventsReactor.h"
#include "omInputContextReactor.h"

namespace
{
CKrDocumentManager* documentManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services != nullptr ? services->GetKrDocumentManager() : nullptr;
}

CKrProfileManager* profileManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services != nullptr ? services->GetKrProfileManager() : nullptr;
}

OdDbLayoutManager* layoutManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
  return host != nullptr ? host->layoutManager() : nullptr;
}

omAddinMgr* addinList()
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  return application != nullptr ? &application->addinManager() : nullptr;
}

// The module's translations from the application's message folder; a
// missing file leaves the translator empty.
QTranslator* installTranslator(omApplication_o* application)
{
  QString folder;
  application->GetMessageFolder(&folder);
  QTranslator* translator = new QTranslator;
  translator->load(QStringLiteral("omApi.qm"), folder);
  QCoreApplication::installTranslator(translator);
  return translator;
}

QString commandName(OdEdCommand* command)
{
  return command != nullptr ? QString::fromStdWString(command->globalName().c_str()) : QString();
}
}

class omDocumentReactor : public OdStaticRxObject<CKrDocumentManagerReactor>
{
public:
  omDocumentReactor(omApplication_o* application, omInputContextReactor* input)
      : m_application(application), m_input(input)
  {
  }

  // A drawing that cannot be written to opens read-only; one given a code
  // page keeps saying so.
  void DocumentPreOpen(CKrDocument*, const CKrString& fileName, int codePage, int flags) override
  {
    omApplicationEvents* sink = m_application->eventSink();
    if (sink == nullptr)
      return;
    omDocumentOpenOption_e option = omUtility::OpenFlags2omDocOpenOption(flags, codePage);
    OdRxSystemServices* system = odSystemServices();
    if (option != omDocumentOpenOptionWithEncoding && system != nullptr &&
        !system->accessFile(fileName.toOdString(), Oda::kFileWrite))
      option = omDocumentOpenOptionReadOnly;
    omDispatchGuard dispatch;
    sink->FileOpenPreNotify(fileName.toQString(), option);
  }

  // The prompt reactor and the LISP functions whether or not an add-in
  // listens; the notice only when one does.
  void DocumentCreated(CKrDocument* document) override
  {
    if (document == nullptr)
      return;
    m_input->attach(document);
    omDocument* object = m_application->getDocument(document);
    if (document->GetKrDatabase().isNull())
      return;
    if (CKrAPI* api = document->GetKrAPI())
      omLisp::registerFunctions(api);
    omApplicationEvents* sink = m_application->eventSink();
    if (sink == nullptr)
      return;
    CKrFileData* data = document->GetKrDatabase()->GetFileData();
    omDispatchGuard dispatch;
    if (data == nullptr || data->IsNewDrawing())
      sink->FileNewNotify(object);
    else
      sink->FileOpenPostNotify(object);
  }

  void DocumentActivated(CKrDocument*) override
  {
    QList<omDocument*> documents;
    m_application->GetDocuments(&documents);
    if (omApplicationEvents* sink = m_application->eventSink()) {
      omDispatchGuard dispatch;
      sink->ActiveDocumentChangedNotify();
    }
    omAddinMgr& addins = m_application->addinManager();
    for (const QString& text : addins.takePendingMessages())
      addins.printMessage(text);
  }

  void DocumentToBeDestroyed(CKrDocument* document) override
  {
    omDocument* object = m_application->findDocument(document);
    if (object == nullptr)
      return;
    if (omDocumentEvents* sink = omDocumentSinkOf(object)) {
      omDispatchGuard dispatch;
      sink->DestroyPreNotify();
    }
  }

  void DocumentDestroyed(CKrDocument* document, const CKrString&) override
  {
    m_input->detach(document);
    omDocument* object = m_application->findDocument(document);
    if (object != nullptr) {
      if (omDocumentEvents* sink = omDocumentSinkOf(object)) {
        omDispatchGuard dispatch;
        sink->DestroyNotify();
      }
      m_application->dropDocument(document);
    }
    CKrDocumentManager* manager = documentManager();
    if (manager == nullptr || manager->GetDocumentCount() != 0)
      return;
    if (omApplicationEvents* sink = m_application->eventSink()) {
      omDispatchGuard dispatch;
      sink->ActiveDocumentChangedNotify();
    }
    omAppUi::HideAddinToolbars();
  }

private:
  omApplication_o* m_application;
  omInputContextReactor* m_input;
};

// A drawing's current layout switched: the event of its document object, when
// it has one and a sink.
class omLayoutReactor : public OdStaticRxObject<CKrLayoutManagerReactor>
{
public:
  explicit omLayoutReactor(omApplication_o* application) : m_application(application) {}

  void layoutSwitched(const OdString& layoutName, const OdDbObjectId& layoutId) override
  {
    OdDbDatabase* database = layoutId.database();
    CKrDocumentManager* manager = documentManager();
    if (database == nullptr || manager == nullptr)
      return;
    for (int i = 0; i < manager->GetDocumentCount(); ++i) {
      CKrDocument* host = manager->GetDocumentByIndex(static_cast<OdUInt16>(i));
      if (host == nullptr || host->GetKrDatabase().get() != database)
        continue;
      omDocumentEvents* sink = omDocumentSinkOf(m_application->findDocument(host));
      if (sink == nullptr)
        return;
      omDispatchGuard dispatch;
      sink->ActiveSheetChangeNotify(QString::fromStdWString(layoutName.c_str()));
      return;
    }
  }

private:
  omApplication_o* m_application;
};

class omCommandReactor : public OdStaticRxObject<OdEdCommandStackReactor>
{
public:
  explicit omCommandReactor(omApplication_o* application) : m_application(application) {}

  void commandWillStart(OdEdCommand* command, OdEdCommandContext*) override
  {
    if (m_application->eventSink() == nullptr)
      return;
    m_running.push_back(Running{command, commandName(command)});
    fire(m_running.back().name, &omApplicationEvents::CommandPreNotify);
  }
  void commandEnded(OdEdCommand* command, OdEdCommandContext*) override
  {
    fire(takeName(command), &omApplicationEvents::CommandPostNotify);
  }
  // A cancel is told only with a drawing to tell it of.
  void commandCancelled(OdEdCommand* command, OdEdCommandContext*) override
  {
    fire(takeName(command), &omApplicationEvents::CommandCancelNotify, true);
  }
  void commandFailed(OdEdCommand* command, OdEdCommandContext*) override
  {
    fire(takeName(command), &omApplicationEvents::CommandCancelNotify, true);
  }

private:
  typedef bool (omApplicationEvents::*Event)(const QString&, omDocument*);
  void fire(const QString& name, Event event, bool needsDocument = false)
  {
    omApplicationEvents* sink = m_application->eventSink();
    if (sink == nullptr)
      return;
    CKrDocumentManager* manager = documentManager();
    CKrDocument* active = manager != nullptr ? manager->GetActiveDocument() : nullptr;
    omDocument* document = active != nullptr ? m_application->getDocument(active) : nullptr;
    if (needsDocument && document == nullptr)
      return;
    omDispatchGuard dispatch;
    (sink->*event)(name, document);
  }

  // The name the command's start was told with, made once for its end; a
  // command whose start was not heard has its name made now. Commands run
  // inside it whose end was not heard are dropped with it.
  QString takeName(OdEdCommand* command)
  {
    for (size_t i = m_running.size(); i-- > 0;)
      if (m_running[i].command == command)
      {
        QString name = std::move(m_running[i].name);
        m_running.resize(i);
        return name;
      }
    return m_application->eventSink() != nullptr ? commandName(command) : QString();
  }

  struct Running
  {
    OdEdCommand* command;
    QString name;
  };
  omApplication_o* m_application;
  std::vector<Running> m_running; // innermost last: commands run inside others
};

omHostReactors::omHostReactors(omApplication_o* application)
    : m_input(new omInputContextReactor(application)), m_documents(new omDocumentReactor(application, m_input)),
      m_commands(new omCommandReactor(application)),
      m_profiles(new omAddinProfileReactor(addinList, omToolbarPositions::GetOmToolBarPositionPath)),
      m_documentEvents(new omDocumentEventsReactor), m_mainFrame(new omMainFrameReactor), m_layouts(new omLayoutReactor(application)),
      m_translator(installTranslator(application))
{
  if (CKrProfileManager* profiles = profileManager())
    profiles->addReactor(m_profiles);
  if (CKrDocumentManager* manager = documentManager()) {
    manager->AddReactor(m_documents);
    // Drawings opened before the interface started are followed too.
    for (int i = 0; i < manager->GetDocumentCount(); ++i) {
      CKrDocument* document = manager->GetDocumentByIndex(static_cast<OdUInt16>(i));
      m_input->attach(document);
      if (document != nullptr && document->GetKrAPI() != nullptr)
        omLisp::registerFunctions(document->GetKrAPI());
    }
  }
  if (OdDbLayoutManager* layouts = layoutManager())
    layouts->addReactor(m_layouts);
  OdEdCommandStackPtr stack = odedRegCmds();
  if (!stack.isNull())
    stack->addReactor(m_commands);
}

omHostReactors::~omHostReactors()
{
  if (CKrDocumentManager* manager = documentManager()) {
    manager->RemoveReactor(m_documents);
    for (int i = 0; i < manager->GetDocumentCount(); ++i)
      m_input->detach(manager->GetDocumentByIndex(static_cast<OdUInt16>(i)));
  }
  if (OdDbLayoutManager* layouts = layoutManager())
    layouts->removeReactor(m_layouts);
  OdEdCommandStackPtr stack = odedRegCmds();
  if (!stack.isNull())
    stack->removeReactor(m_commands);
  if (CKrProfileManager* profiles = profileManager())
    profiles->removeReactor(m_profiles);
  delete m_documents;
  delete m_commands;
  delete m_profiles;
  delete m_documentEvents;
  delete m_mainFrame;
  delete m_layouts;
  delete m_input;
  QCoreApplication::removeTranslator(m_translator);
  delete m_translator;
}
