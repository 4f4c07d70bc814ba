/*
 * Turns the kit's editor notices into actions on the document, the main window, the status bar and
 * the add-in interface. Command and LISP notices open undo records and manage the preselection;
 * save and attach notices are passed on by number. A changed variable goes through a table to its
 * handler, which reads the new value back from the host services or the database and passes it to
 * the parts that show or use it. Helpers at the top return null when a link in the chain is
 * absent, so notices also work without a window or document. Translators are loaded here as well,
 * when the language changes before a main window exists.
 */
#include "reactors/KrEditorReactorImpl.h"

#include <documents/KrDatabaseImpl.h>
#include <documents/KrVariableImplDrawing.h>

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrFileData.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUtils.h>

#include <kit/EdCommand.h>
#include <kit/EdCommandContext.h>
#include <kit/RxModule.h>

// The kit's thread pool comes with its runtime module.
#if __has_include(<kit/RxThreadPoolService.h>)
#include <kit/RxThreadPoolService.h>
// Defined only when the kit's header is present; without it sysVarChanged still loads the module
// but does not start a pool.
#define KR_KIT_THREAD_POOL 1
#endif

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

#include <string_view>

namespace
{
CKrSystemServices* hub()
{
  return GetKrSystemServices();
}

CKrMainFrame* mainFrame()
{
  CKrSystemServices* services = hub();
  return services ? services->GetMainFrame() : nullptr;
}

CKrStatusBar* statusBar()
{
  CKrMainFrame* frame = mainFrame();
  return frame ? frame->GetStatusBar() : nullptr;
}

CKrHostAppServices* hostServices()
{
  CKrSystemServices* services = hub();
  return services ? services->GetHostAppServices() : nullptr;
}

CKrInputPointManager* activeInputPoints()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrInputPointManager() : nullptr;
}

CKrEditorReactorImpl::TranslatorInstaller& installer()
{
  // A static inside the function is built on the first call, so an installer can be set at any
  // point of start-up.
  static CKrEditorReactorImpl::TranslatorInstaller s_installer;
  return s_installer;
}

// The set installed without an installer; replaced by the next set.
OdArray<QTranslator*>& ownTranslators()
{
  static OdArray<QTranslator*> s_translators;
  return s_translators;
}

// Base names; QTranslator adds the .qm ending itself. Order matters: Qt asks the translator
// installed last first, so without an installer a text found in several files comes from the later
// one.
const char* const kTranslationFiles[] = {"kernel", "commands", "gui", "properties", "qt", "krauxcommands",
                                         "thirdparty"};
}

CKrDocument* CKrEditorReactorImpl::DocumentOf(OdEdCommandContext* context)
{
  // The class description is tested before isKindOf because it is null until the class is
  // registered. A null context, or one of another kind, falls back to the active document, so
  // callers still have to check for null.
  if (context && CKrDocument::desc() && context->isKindOf(CKrDocument::desc()))
    if (CKrDocument* document = dynamic_cast<CKrDocument*>(context))
      return document;
  return ACTIVE_DOCUMENT();
}

// ---------------------------------------------------------------------------
// Commands

void CKrEditorReactorImpl::commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
  CKrDocument* document = DocumentOf(pCmdCtx);
  if (!document || !pCommand)
    return;
  const OdUInt32 flags = pCommand->flags();
  CKrCommandContext* context = document->GetKrCommandContext();

  CKrOMAPIManager* addins = GetKrOMAPIManager();
  OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  // The add-ins are asked only when the command's own flags allow a record. A transparent command
  // runs inside another command, so its changes stay in the record already open. Without a command
  // context the record is still started.
  if (!(flags & OdEdCommand::kNoUndoRecord) &&
      !(addins && addins->fCKrEditorReactorImpl_commandWillStart_SkipUndoRecording(pCommand, document)) &&
      !database.isNull() && !(context && context->IsTransparentCommandActive()))
    database->StartUndoRecord(CKrString(pCommand->localName()));

  CKrCommandToken* token = context ? context->GetActiveCommandToken() : nullptr;
  if (!token || !token->IsStartMarked())
    return;
  const int depth = context->GetCommandStackDepth();
  // The preselection is dropped at depth 1, or at depth 3 while LISP is active. At depth 2, or at
  // depth 3 without LISP, it is left alone.
  if (!(depth == 1 || (depth == 3 && context->IsLISPActive())))
    return;
  CKrSelectionSet* pickfirst = document->GetKrMainSelectionSet();
  // A command flagged kUsePickset works on the preselection, so clearing it here would take away
  // its input.
  if ((flags & OdEdCommand::kUsePickset) || !pickfirst)
    return;
  // Read before Clear, since afterwards the set is empty in any case; the properties window is
  // refreshed only when something was really deselected.
  const bool wasEmpty = pickfirst->IsEmpty();
  pickfirst->Clear();
  CKrMainFrame* frame = mainFrame();
  if (!wasEmpty && frame)
    if (CKrPropertiesWindow* properties = frame->GetPropertiesWindow())
      properties->UpdateProperties();
}

void CKrEditorReactorImpl::commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
  CKrDocument* document = DocumentOf(pCmdCtx);
  CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  if (!device)
    return;
  // A global name containing _MAINSELECT skips the device's end-of-command step but still gets the
  // view update below. A null command counts as an ordinary one.
  if (!pCommand || pCommand->globalName().find(L"_MAINSELECT") < 0)
    device->OnCommandEnded();
  device->UpdateView();
}

void CKrEditorReactorImpl::commandFailed(OdEdCommand*, OdEdCommandContext*)
{
  // A command that ended with an error says so on the command line.
  if (CKrSystemServices* services = hub())
    services->WriteLine(CKrUtils::getBaseString(3), nullptr);
}

void CKrEditorReactorImpl::commandOrLisp(OdEdCommandContext* context, bool begin)
{
  // The end and the cancelling of an expression both arrive with begin false, so either way out
  // reaches EndLISP.
  CKrDocument* document = DocumentOf(context);
  CKrAPI* api = document ? document->GetKrAPI() : nullptr;
  if (!api)
    return;
  if (begin)
    api->BeginLISP();
  else
    api->EndLISP();
}

void CKrEditorReactorImpl::lispWillStart(OdEdCommandContext* pCmdCtx, const OdString&)
{
  // An expression at the command prompt is an undo step of its own (none
  // when it changes nothing), not a part of the command before it; the
  // expression itself stands on the command stack then.
  CKrDocument* document = DocumentOf(pCmdCtx);
  CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  // At depth 2 or more the expression runs within something else on the stack, and its changes
  // stay in the record that is already open.
  if (context && context->GetCommandStackDepth() <= 1 && !database.isNull())
    database->startUndoRecord();
  commandOrLisp(pCmdCtx, true);
}

void CKrEditorReactorImpl::lispEnded(OdEdCommandContext* pCmdCtx)
{
  commandOrLisp(pCmdCtx, false);
}

void CKrEditorReactorImpl::lispCancelled(OdEdCommandContext* pCmdCtx)
{
  commandOrLisp(pCmdCtx, false);
}

void CKrEditorReactorImpl::modelessOperationWillStart(const OdString&)
{
  if (CKrDocument* document = ACTIVE_DOCUMENT())
    document->SetInsideModelessOperation(true);
}

void CKrEditorReactorImpl::modelessOperationEnded(const OdString&)
{
  if (CKrDocument* document = ACTIVE_DOCUMENT())
    document->SetInsideModelessOperation(false);
}

// ---------------------------------------------------------------------------
// Databases

void CKrEditorReactorImpl::dwgFileOpened(OdDbDatabase* pDb, const OdString&)
{
  // The defaults again, now under the file's own measurement system.
  if (CKrDatabaseImpl* db = dynamic_cast<CKrDatabaseImpl*>(pDb))
    CKrVariableImplDrawing::SetVariablesDefault(db);
}

void CKrEditorReactorImpl::databaseConstructed(OdDbDatabase*)
{
  // The hub has no inference-point manager to tell.
}

void CKrEditorReactorImpl::databaseToBeDestroyed(OdDbDatabase*)
{
}

void CKrEditorReactorImpl::beginSave(OdDbDatabase*, const OdString& intendedName)
{
  if (CKrAPI* api = KRAPI())
    api->zpti_notify(4, intendedName.c_str());
}

void CKrEditorReactorImpl::saveComplete(OdDbDatabase* pDb, const OdString& actualName)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  OdSmartPtr<CKrDatabase> active = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  // Only a save of the active document's database touches the window; the numbered notice below
  // goes out for every save. A match also proves that document is not null, which the window
  // lookup relies on.
  if (pDb && active.get() == pDb)
  {
    // A save to a temporary file leaves the window showing the drawing's own file.
    const QString suffix = QFileInfo(QString::fromStdWString(actualName.str())).suffix();
    CKrProfileManager* profiles = hub() ? hub()->GetKrProfileManager() : nullptr;
    CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
    CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    CKrPreferencesOpenSave* openSave = preferences ? preferences->OpenSave() : nullptr;
    const QString tempExtension = openSave ? openSave->GetTempFileExtension().toQString() : QString();
    CKrDocumentWindow* window = document->GetKrDocumentWindow();
    // With a temporary extension of "tmp", a save to plan.tmp leaves the window as it is, while
    // plan.dwg becomes its current file.
    if (window && suffix != tempExtension)
    {
      CKrFileData* fileData = active->GetFileData();
      window->setCurrentFile(CKrString(actualName), fileData && fileData->IsReadOnly());
    }
  }
  if (CKrAPI* api = KRAPI())
    api->zpti_notify(5, actualName.c_str());
}

void CKrEditorReactorImpl::beginAttach(OdDbDatabase* pTo, const OdString& path, OdDbDatabase*)
{
  // Attaches nest when an attached drawing has references of its own. If A attaches B and B
  // attaches C, the depth goes 1, 2 and the root stays A, because it is taken only at depth 0. The
  // cast is covered by the isKindOf test; a database of another kind gives a null root.
  if (m_attachDepth == 0)
    m_pXrefRoot = (pTo && CKrDatabase::desc() && pTo->isKindOf(CKrDatabase::desc())) ? static_cast<CKrDatabase*>(pTo)
                                                                                     : nullptr;
  ++m_attachDepth;
  if (CKrAPI* api = KRAPI())
    api->zpti_notify(15, path.c_str());
}

void CKrEditorReactorImpl::abortAttach(OdDbDatabase*)
{
  // An end without a begin leaves the depth at 0.
  if (m_attachDepth > 0)
    --m_attachDepth;
  // The root is forgotten only when the outermost attach is over, so inner ends leave it valid.
  if (m_attachDepth == 0)
    m_pXrefRoot = nullptr;
}

void CKrEditorReactorImpl::endAttach(OdDbDatabase* pTo)
{
  // Shares the depth bookkeeping with an aborted attach; the numbered notice is sent only for one
  // that ended normally.
  abortAttach(pTo);
  if (CKrAPI* api = KRAPI())
    api->zpti_notify(16, L"");
}

// ---------------------------------------------------------------------------
// Variables

void CKrEditorReactorImpl::sysVarChanged(OdDbDatabase* pDb, const OdString& name)
{
  // Several variables change per prompt, nearly all without a handler: the
  // table is searched by length first, without hashing the name.
  using Handler = void (*)(CKrEditorReactorImpl&, OdDbDatabase*);
  // Names must be in capitals here, since the comparison is exact. The lambdas capture nothing and
  // so convert to plain function pointers; a new variable needs one more row.
  static const struct
  {
    std::wstring_view name;
    Handler handler;
  } handlers[] = {
      {L"OSMODE", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_OSMODE_Changed(); }},
      {L"ORTHOMODE", [](CKrEditorReactorImpl& r, OdDbDatabase* db) { r.On_ORTHOMODE_Changed(db); }},
      {L"LANGUAGE", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_LANGUAGE_Changed(); }},
      {L"DYNASNAP", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_DYNASNAP_Changed(); }},
      {L"DYNMODE", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_DYNMODE_Changed(); }},
      {L"LOCKUI", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_LOCKUI_Changed(); }},
      {L"PICKADD", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_PICKADD_Changed(); }},
      {L"TRANSPARENCYDISPLAY", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_TRANSPARENCYDISPLAY_Changed(); }},
      {L"LAYLOCKFADECTL", [](CKrEditorReactorImpl& r, OdDbDatabase*) { r.On_LAYLOCKFADECTL_Changed(); }},
  };
  // A view into the caller's string, without a copy; it must not outlive this call.
  const std::wstring_view changed(name.c_str(), size_t(name.getLength()));
  for (const auto& entry : handlers)
    if (entry.name.size() == changed.size() && entry.name == changed)
    {
      entry.handler(*this, pDb);
      break;
    }

  if (CKrStatusBar* bar = statusBar())
  {
    // The bar's text of the name is kept and refilled in place: no block per
    // notice. A notice the bar's own handling raises gets a text of its own.
    thread_local CKrString kept;
    thread_local bool inUse = false;
    if (inUse)
      bar->sysVarChanged(pDb, CKrString(name));
    else
    {
      inUse = true;
      // The flag is a reference to the thread's own, and the destructor resets it even when the
      // status bar throws. Left set, it would make every later notice on this thread build a new
      // string.
      struct Release
      {
        bool& flag;
        ~Release() { flag = false; }
      } release{inUse};
      // Clears the text, keeping one variable's name from being joined to the one before it.
      kept.empty();
      kept += name.c_str();
      bar->sysVarChanged(pDb, kept);
    }
  }

  // The kit spells this name in mixed case; any spelling of it counts.
  if (name.getLength() == 6 && name.iCompare(L"MtMode") == 0)
  {
    CKrHostAppServices* host = hostServices();
    // Only the lowest bit counts: a value of 3 loads the pool, 2 does not.
    if (host && (host->getMtMode() & 1))
    {
      OdRxModulePtr module = odrxDynamicLinker()->loadModule(OdString(L"ThreadPool"), true);
#ifdef KR_KIT_THREAD_POOL
      // Started as at kit start; a pool that runs keeps its threads.
      OdRxThreadPoolServicePtr pool = OdRxThreadPoolService::cast(module.get());
      // The cast gives null when the module is absent or is not a thread pool service.
      if (!pool.isNull())
        pool->start();
#endif
    }
  }
}

void CKrEditorReactorImpl::On_OSMODE_Changed()
{
  CKrHostAppServices* host = hostServices();
  if (!host)
    return;
  const int osmode = host->getOSMODE();
  const bool any = osmode != 0;
  // The first argument says whether snapping is active, the second whether the value is set at
  // all. Zero gives false, false; modes with an off bit give false, true; modes alone give true,
  // true.
  if (CKrStatusBar* bar = statusBar())
    bar->OnOSNAPChanged(any && !(osmode & kOsnapOffBits), any);
  // The input points get the whole value, off bits included.
  if (CKrInputPointManager* points = activeInputPoints())
    points->SetCurrentOSMODE(osmode);
}

void CKrEditorReactorImpl::On_ORTHOMODE_Changed(OdDbDatabase* database)
{
  if (!database)
    return;
  const bool ortho = database->getORTHOMODE();
  if (CKrStatusBar* bar = statusBar())
    bar->OnORTHOChanged(ortho);
  CKrHostAppServices* host = hostServices();
  // Ortho and polar tracking exclude each other, and bit 8 of DYNASNAP is polar: 24 becomes 16, so
  // object tracking stays on. The bit is tested first, so nothing is written when polar is already
  // off. Turning ortho off does not bring polar back, which also keeps this handler and
  // On_DYNASNAP_Changed from switching each other endlessly.
  if (ortho && host && (host->getDYNASNAP() & 8))
    host->setDYNASNAP(short(host->getDYNASNAP() & ~8));
  if (CKrInputPointManager* points = activeInputPoints())
    points->EnableOrthoCalculation(ortho);
}

void CKrEditorReactorImpl::On_LANGUAGE_Changed()
{
  CKrHostAppServices* host = hostServices();
  if (!host)
    return;
  // Before a main window exists no interface has to be kept, so the translators can be exchanged
  // at once.
  if (!mainFrame())
  {
    LoadTranslators(host->getLANGUAGE());
    return;
  }
  // With a window the new language takes effect with the next start.
  CKrSystemServices* services = hub();
  // The services pointer needs no check of its own: the host services found above came from it.
  if (CKrUI* ui = services->GetKrUI())
    ui->SaveInterface();
  CKrProfileManager* profiles = services->GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  if (CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr)
    files->SetMenuFile(CKrString());
}

void CKrEditorReactorImpl::On_DYNASNAP_Changed()
{
  CKrHostAppServices* host = hostServices();
  if (!host)
    return;
  // Two independent bits are read: 8 for polar and 16 for object tracking. A value of 24 turns on
  // both, 16 only tracking.
  const int dynasnap = host->getDYNASNAP();
  const bool polar = (dynasnap & 8) != 0;
  const bool otrack = (dynasnap & 16) != 0;
  CKrStatusBar* bar = statusBar();
  if (bar)
    bar->OnPOLARChanged(polar);
  if (polar)
  {
    // DYNASNAP is read from the host and holds for all drawings, while ORTHOMODE belongs to each
    // database. Ortho is therefore turned off in every open document, not just the active one.
    // Without a document manager the count is 0 and the loop does nothing.
    CKrDocumentManager* manager = hub()->GetKrDocumentManager();
    const OdUInt16 count = manager ? manager->GetDocumentCount() : 0;
    for (OdUInt16 i = 0; i < count; ++i)
    {
      CKrDocument* document = manager->GetDocumentByIndex(i);
      OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
      if (!database.isNull())
        database->setORTHOMODE(false);
    }
  }
  if (bar)
    bar->OnENTTRACKChanged(otrack);
  if (CKrInputPointManager* points = activeInputPoints())
  {
    points->EnableOtrackCalculation(otrack);
    // Follows the ORTHOMODE reset above. With polar off, ortho calculation is left as it was,
    // since the drawing may have ortho on.
    if (polar)
      points->EnableOrthoCalculation(false);
  }
}

void CKrEditorReactorImpl::On_DYNMODE_Changed()
{
  CKrHostAppServices* host = hostServices();
  CKrStatusBar* bar = statusBar();
  // Zero and negative values both show as off: 3 is on, -3 is off.
  if (host && bar)
    bar->OnDYNChanged(host->getDYNMODE() > 0);
}

void CKrEditorReactorImpl::On_LOCKUI_Changed()
{
  if (CKrMainFrame* frame = mainFrame())
    frame->OnLOCKUIChanged();
  CKrSystemServices* services = hub();
  // Told even when there is no main window, as the two do not depend on each other.
  if (CKrUI* ui = services ? services->GetKrUI() : nullptr)
    ui->OnLOCKUIChanged();
}

void CKrEditorReactorImpl::On_PICKADD_Changed()
{
  CKrMainFrame* frame = mainFrame();
  if (CKrPropertiesWindow* properties = frame ? frame->GetPropertiesWindow() : nullptr)
    properties->On_PICKADD_Changed();
}

void CKrEditorReactorImpl::On_TRANSPARENCYDISPLAY_Changed()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  // Only the active document is redrawn, and only if its database has a graphics model.
  if (device && !database.isNull() && database->GetKrGsModel())
    device->RefreshGraphics();
}

void CKrEditorReactorImpl::On_LAYLOCKFADECTL_Changed()
{
  // The fading of locked layers needs the same redraw under the same conditions.
  On_TRANSPARENCYDISPLAY_Changed();
}

// ---------------------------------------------------------------------------
// Translations

void CKrEditorReactorImpl::SetTranslatorInstaller(TranslatorInstaller newInstaller)
{
  // Takes effect with the next LoadTranslators; a set already installed is not touched. An empty
  // installer brings back the installation done by this class.
  installer() = std::move(newInstaller);
}

QString CKrEditorReactorImpl::MessagesFolder(int languageId)
{
  CKrLanguageManager* languages = CKrUtils::GetLanguageManager();
  // Language 0 stands for the system's language and is resolved before the lookup.
  if (languageId == 0)
    languageId = languages->GetSystemLangId();
  const CKrLanguageInfo& info = languages->GetInfoByLangId(languageId);
  const QString base = CKrUtils::applicationDirPath().toQString() + QDir::separator() +
                       QStringLiteral("../Resources/messages");
  // No separator is put between the two parts, so the language's folder text has to begin with
  // one: "/de" gives messages/de, while "de" would give messagesde.
  const QString folder = QDir::toNativeSeparators(base + info.folder.toQString());
  if (QDir(folder).exists())
    return folder;
  // Without a folder for the language the common messages folder serves; an empty result means
  // that neither exists.
  if (QDir(base).exists())
    return QDir::toNativeSeparators(base);
  return QString();
}

void CKrEditorReactorImpl::LoadTranslators(int languageId)
{
  CKrLanguageManager* languages = CKrUtils::GetLanguageManager();
  if (languageId == 0)
    languageId = languages->GetSystemLangId();
  const CKrLanguageInfo& info = languages->GetInfoByLangId(languageId);
  // Set before the folder check, so number and date formats follow the language even when no
  // messages are found.
  QLocale::setDefault(QLocale(info.qtLanguage, QLocale::AnyCountry));

  const QString folder = MessagesFolder(languageId);
  // Leaves the translators installed so far in place and skips the reload of the languages.
  if (folder.isEmpty())
    return;
  OdArray<QTranslator*> translators;
  for (const char* name : kTranslationFiles)
  {
    QTranslator* translator = new QTranslator();
    // A file that is missing leaves the translator empty.
    translator->load(QString::fromLatin1(name), folder);
    // Empty translators are kept too, so the set always has one entry per name in
    // kTranslationFiles, in the same order. An empty one finds no text, and Qt goes on to the
    // next.
    translators.push_back(translator);
  }
  if (installer())
  {
    // The translators have no parent and are neither remembered nor deleted here afterwards, so
    // the installer has to take ownership of them.
    installer()(translators);
  }
  else
  {
    // The previous set is taken out before the new one goes in, so no text of the old language can
    // still be found. Removing each translator before deleting it keeps Qt from holding a dead
    // pointer.
    for (QTranslator* old : ownTranslators())
    {
      QCoreApplication::removeTranslator(old);
      delete old;
    }
    // Remembered so that the next change of language can remove and delete them.
    ownTranslators() = translators;
    for (QTranslator* translator : translators)
      QCoreApplication::installTranslator(translator);
  }
  // Comes last, when the new translators have been handed over or installed.
  languages->ReloadLanguages();
}
