// The interface object of a document on a started hub: its binding, the
// error number, undo records of LISP evaluations, the application functions
// with the staged LISP library or a scripted engine, the mouse hook through
// "_MOUSEHOOK", notifications and LISP files loaded at start-up.
#include "ZPTFixtures.h"

#include "apps/KrApplicationsImpl.h"
#include "documents/KrCommandContextImpl.h"

#include <kernel/KrApplications.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

#include <QFile>
#include <QTextDocument>

#include <functional>
#include <string>

namespace
{
const int kEnd = 0;

// A command of the command stack that runs a test's body.
class BodyCommand : public OdEdCommand
{
public:
  BodyCommand(const wchar_t* name, std::function<void()> body) : m_name(name), m_body(std::move(body)) {}
  OdString groupName() const override { return L"ZPTTESTS"; }
  OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext*) override
  {
    ++runs;
    m_body();
  }
  void addRef() override {}
  void release() override {}
  int runs = 0;

private:
  OdString m_name;
  std::function<void()> m_body;
};

int modelEntities(CKrDatabase* database)
{
  int n = 0;
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

void appendLine(CKrDatabase* database)
{
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  model->appendOdDbEntity(line);
}

using ZPTBinding = ZPTDrawing;

TEST_F(ZPTBinding, TheProgramsObjectIsBoundToItsDocument)
{
  ASSERT_NE(nullptr, api());
  EXPECT_EQ(m_document, api()->GetKrDocument());
  EXPECT_EQ(database(), api()->GetKrDatabase());
  EXPECT_EQ(m_document->GetKrUserIO(), api()->GetUserIO());
}

TEST_F(ZPTBinding, ErrorNumberResetAndSet)
{
  database()->setERRNO(7);
  api()->ResetZPCERRNO();
  EXPECT_EQ(0, database()->getERRNO());
  EXPECT_TRUE(api()->setERRNO(13));
  EXPECT_EQ(13, database()->getERRNO());
  // Every list operation starts from 0; an unknown code leaves 13.
  EXPECT_EQ(kKrResultNormal, api()->zpt_relrbW(nullptr));
  EXPECT_EQ(0, database()->getERRNO());
  EXPECT_EQ(nullptr, api()->zpt_buildlistW(5005, L"a", 80, 1, kEnd));
  EXPECT_EQ(13, database()->getERRNO());

  api()->SetDatabase(nullptr);
  EXPECT_FALSE(api()->setERRNO(5)) << "no drawing to tell";
  api()->ResetZPCERRNO();
  api()->SetDatabase(static_cast<CKrDocumentImpl*>(m_document));
}

TEST_F(ZPTBinding, TwoDimensionalPointsLieAtTheDrawingsElevation)
{
  database()->setELEVATION(4.5);
  zpt_resbufW* list = nullptr;
  const double flat[2] = {1, 2};
  EXPECT_EQ(0, api()->zpti_resbuf_addW(&list, 5002, flat));
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(4.5, list->value.rvPoint[2]);
  api()->zpt_relrbW(list);
}

TEST_F(ZPTBinding, OneUndoRecordPerLISPEvaluation)
{
  api()->BeginLISP();
  api()->StartUndo();
  appendLine(database());
  api()->StartUndo();
  appendLine(database());
  EXPECT_TRUE(api()->IsUndoStarted());
  api()->EndLISP();
  EXPECT_FALSE(api()->IsUndoStarted());
  ASSERT_EQ(2, modelEntities(database()));
  database()->undo();
  EXPECT_EQ(0, modelEntities(database())) << "both lines belong to the one record";
}

TEST_F(ZPTBinding, NoUndoRecordInsideACommand)
{
  CKrCommandContextImpl* context = static_cast<CKrDocumentImpl*>(m_document)->GetKrCommandContextImpl();
  context->PushToken(CKrCommandToken());
  api()->BeginLISP();
  api()->StartUndo();
  EXPECT_FALSE(api()->IsUndoStarted()) << "the command's record covers the change";
  context->PopToken();
  api()->StartUndo();
  EXPECT_TRUE(api()->IsUndoStarted());
  api()->EndLISP();
}

TEST_F(ZPTBinding, DetachAndAttachClearTheDocumentsHooks)
{
  const zpt_hook_callback hook = [](const OdUInt64*) { return kKrResultNormal; };
  const zpt_mouse_callback mouse = [](int, const double*, const double*) { return kKrResultNormal; };
  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(hook, nullptr));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setselecthookW(hook, nullptr));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(mouse, 7));
  EXPECT_EQ(kKrResultNormal, api()->zpt_isdbmodhook());
  EXPECT_EQ(kKrResultNormal, api()->zpt_isselecthook());

  api()->SetDatabase(nullptr);
  api()->SetDatabase(static_cast<CKrDocumentImpl*>(m_document));
  EXPECT_EQ(kKrResultError, api()->zpt_isdbmodhook());
  EXPECT_EQ(kKrResultError, api()->zpt_isselecthook());
  EXPECT_EQ(7, api()->zpt_ismousehook()) << "the mouse hook is the application's";
  EXPECT_EQ(kKrResultNormal, api()->zpt_delmousehook());
  EXPECT_EQ(0, api()->zpt_ismousehook());
}

TEST_F(ZPTBinding, HookListsKeepOneEntryPerCallbackWithoutApplication)
{
  const zpt_hook_callback hook = [](const OdUInt64*) { return kKrResultNormal; };
  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(hook, nullptr));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(hook, nullptr));
  EXPECT_EQ(kKrResultNormal, api()->zpt_deldbmodhook(hook));
  EXPECT_EQ(kKrResultError, api()->zpt_isdbmodhook()) << "the second registration replaced the first";

  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookA(hook, "A"));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookA(hook, "A"));
  EXPECT_EQ(kKrResultNone, api()->zpt_deldbmodhook(hook)) << "only entries without application are removed";
  EXPECT_EQ(kKrResultNormal, api()->zpt_purgedbmodhooklist());
  EXPECT_EQ(kKrResultError, api()->zpt_isdbmodhook());
}

TEST_F(ZPTBinding, InitialDialogValueOfTheCommandContext)
{
  EXPECT_EQ(kKrResultNormal, api()->zpt_initdialog(1));
  EXPECT_EQ(1, static_cast<CKrDocumentImpl*>(m_document)->GetKrCommandContextImpl()->GetInitdia());
}

// --- The mouse hook

struct MouseCall
{
  int button = 0;
  double first[3] = {};
  double second[3] = {};
  int shortcutMenu = -1;
  int calls = 0;
  bool raise = false;
};
MouseCall g_mouse;
CKrHostAppServices* g_host = nullptr;

int recordMouse(int button, const double* first, const double* second)
{
  ++g_mouse.calls;
  g_mouse.button = button;
  std::copy(first, first + 3, g_mouse.first);
  std::copy(second, second + 3, g_mouse.second);
  g_mouse.shortcutMenu = g_host->getSHORTCUTMENU();
  if (g_mouse.raise)
    throw OdError(eInvalidInput);
  return kKrResultNormal;
}

using ZPTMouseHook = ZPTDrawing;

TEST_F(ZPTMouseHook, CalledThroughTheHiddenCommand)
{
  g_mouse = MouseCall();
  g_host = host();
  host()->setSHORTCUTMENU(11);
  const OdGePoint3d first(1, 2, 3);
  const OdGePoint3d second(4, 5, 6);
  auto press = [&](int button) {
    KrSendCommand(true, m_document, nullptr, OdResBuf::kRtString, L"._MOUSEHOOK ", OdResBuf::kRtInt32, button,
                  OdResBuf::kRtPoint3d, &first, OdResBuf::kRtPoint3d, &second, OdResBuf::kRtNone);
  };

  ASSERT_EQ(kKrResultNormal, api()->zpt_setmousehook(recordMouse, 7));
  press(2);
  ASSERT_EQ(1, g_mouse.calls) << m_document->GetOutputContent()->toPlainText().toStdString();
  EXPECT_EQ(2, g_mouse.button);
  EXPECT_EQ(3, g_mouse.first[2]);
  EXPECT_EQ(4, g_mouse.second[0]);
  EXPECT_EQ(32, g_mouse.shortcutMenu) << "no menu of the hook's own right click";
  EXPECT_EQ(11, host()->getSHORTCUTMENU());

  // A kit error of the hook ends its call; the menu setting comes back all the same.
  g_mouse.raise = true;
  press(1);
  EXPECT_EQ(2, g_mouse.calls);
  EXPECT_EQ(11, host()->getSHORTCUTMENU());
  g_mouse.raise = false;

  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(recordMouse, -1));
  EXPECT_EQ(0, CZPTMouseReactor::GetButton());
  press(1);
  EXPECT_EQ(2, g_mouse.calls) << "mask 0: never called";
  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(recordMouse, 9));
  EXPECT_EQ(7, CZPTMouseReactor::GetButton());
  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(recordMouse, 4));
  press(1);
  EXPECT_EQ(2, g_mouse.calls) << "a button outside the mask";
  press(4);
  EXPECT_EQ(3, g_mouse.calls);
  EXPECT_EQ(kKrResultNormal, api()->zpt_delmousehook());
  press(4);
  EXPECT_EQ(3, g_mouse.calls);
}

// --- The application functions with the staged LISP library

using ZPTLISP = ZPTDrawing;

TEST_F(ZPTLISP, SymbolsInBothCharacterForms)
{
  zpt_resbufW* value = api()->zpt_buildlistW(5001, 2.5, kEnd);
  EXPECT_EQ(kKrResultNormal, api()->zpt_putsymW(L"zpt-w", value));
  api()->zpt_relrbW(value);
  zpt_resbufA* read = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymA("zpt-w", &read));
  ASSERT_NE(nullptr, read);
  EXPECT_EQ(5001, read->type);
  const double real = read->value.rvReal; // packed: read, not bound to a reference
  EXPECT_EQ(2.5, real);
  api()->zpt_relrbA(read);

  zpt_resbufA* text = api()->zpt_buildlistA(5005, "walls", kEnd);
  EXPECT_EQ(kKrResultNormal, api()->zpt_putsymA("zpt-a", text));
  api()->zpt_relrbA(text);
  zpt_resbufW* wide = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymW(L"zpt-a", &wide));
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(5005, wide->type);
  EXPECT_STREQ(L"walls", wide->value.rvString);
  api()->zpt_relrbW(wide);

  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymW(L"zpt-unbound", &wide));
  ASSERT_NE(nullptr, wide);
  EXPECT_EQ(5019, wide->type) << "an unbound symbol is nil";
  api()->zpt_relrbW(wide);
}

TEST_F(ZPTLISP, ExpressionsAndCallLists)
{
  zpt_resbufW* result = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_invoke_lispW(L"(defun zpt-twice (x) (* 2 x))", &result));
  api()->zpt_relrbW(result);
  // At the command prompt the value is printed, not handed back.
  zpt_resbufA* charResult = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_invoke_lispA("(setq zpt-sum (+ 1 2))", &charResult));
  EXPECT_EQ(nullptr, charResult);
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymA("zpt-sum", &charResult));
  ASSERT_NE(nullptr, charResult);
  EXPECT_EQ(5003, charResult->type);
  EXPECT_EQ(3, charResult->value.rvShort);
  api()->zpt_relrbA(charResult);
  EXPECT_EQ(kKrResultError, api()->zpt_invoke_lispW(L"(car 5)", &result));
  EXPECT_EQ(nullptr, result);

  zpt_resbufW* call = api()->zpt_buildlistW(5005, L"zpt-twice", 5003, 21, kEnd);
  EXPECT_EQ(kKrResultNormal, api()->zpt_invokeW(call, &result));
  api()->zpt_relrbW(call);
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(5003, result->type);
  EXPECT_EQ(42, result->value.rvShort);
  api()->zpt_relrbW(result);
}

// A C function called from LISP: its arguments, its value, and an
// expression it evaluates from inside an evaluation.
CZPTWrapper* g_api = nullptr;
int g_nested = 0;
int halfOfFirst()
{
  zpt_resbufW* args = g_api->zpt_getargsW();
  const double value = args && args->type == 5001 ? args->value.rvReal : -1;
  g_api->zpt_relrbW(args);
  zpt_resbufW* ignored = nullptr;
  g_nested = g_api->zpt_invoke_lispW(L"(+ 1 1)", &ignored);
  g_api->zpt_relrbW(ignored);
  return g_api->zpt_retreal(value / 2);
}

TEST_F(ZPTLISP, CFunctionsCalledFromLISP)
{
  g_api = api();
  ASSERT_EQ(kKrResultNormal, api()->zpt_register_funcW(L"zpt-half", halfOfFirst));
  zpt_resbufW* result = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_invoke_lispW(L"(setq zpt-half-value (zpt-half 5.0))", &result));
  api()->zpt_relrbW(result);
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymW(L"zpt-half-value", &result));
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(5001, result->type);
  EXPECT_EQ(2.5, result->value.rvReal);
  api()->zpt_relrbW(result);
  EXPECT_EQ(kKrResultError, g_nested) << "no evaluation inside an evaluation";

  EXPECT_EQ(kKrResultNormal, api()->zpt_unregisterW(L"zpt-half"));
  api()->zpt_invoke_lispW(L"(setq zpt-after (zpt-half 5.0))", &result);
  api()->zpt_relrbW(result);
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymW(L"zpt-after", &result));
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(5019, result->type) << "an unknown function fails the evaluation";
  api()->zpt_relrbW(result);
  g_api = nullptr;
}

TEST_F(ZPTLISP, InvokeByNameOfACancelledCommand)
{
  BodyCommand quit(L"ZPTQUIT", [] { throw OdEdCancel(); });
  odedRegCmds()->addCommand(&quit);
  zpt_resbufW* result = nullptr;
  EXPECT_EQ(-20, api()->Invoke(L"ZPTQUIT ", &result));
  EXPECT_EQ(1, quit.runs);
  EXPECT_EQ(nullptr, result);
  odedRegCmds()->removeGroup(L"ZPTTESTS");
}

TEST_F(ZPTLISP, LoadsFilesAndListsThem)
{
  const QString path = m_home.path() + QStringLiteral("/zpt-load.lsp");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("(setq zpt-loaded 7)\n");
  file.close();
  EXPECT_EQ(kKrResultNormal, api()->zpt_loadA(path.toLocal8Bit().constData()));
  EXPECT_EQ(kKrResultError, api()->zpt_loadW(L"/no/such/file.lsp"));
  zpt_resbufW* value = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymW(L"zpt-loaded", &value));
  ASSERT_NE(nullptr, value);
  EXPECT_EQ(7, value->value.rvShort);
  api()->zpt_relrbW(value);
  zpt_resbufW* loaded = api()->zpt_loadedW();
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ(5005, loaded->type);
  EXPECT_EQ(path.toStdWString(), std::wstring(loaded->value.rvString));
  EXPECT_EQ(nullptr, loaded->next);
  api()->zpt_relrbW(loaded);
}

TEST_F(ZPTLISP, StartUpLISPFilesLoadThroughTheDocumentsObject)
{
  const QString path = m_home.path() + QStringLiteral("/zpt-start.lsp");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("(setq zpt-started \"yes\")\n");
  file.close();
  CKrApplicationsImpl* applications = m_hub->GetKrApplicationsImpl();
  applications->Initialize();
  CKrAppInfo* app = applications->Add(CKrString(path));
  app->SetLoadReasons(CKrAppInfo::kReasonStartup);
  CKrAppInfo* missing = applications->Add(CKrString(L"/no/such/start.lsp"));
  missing->SetLoadReasons(CKrAppInfo::kReasonStartup);
  applications->ExecuteDocumentStartup(m_document);
  EXPECT_EQ(CKrAppInfo::kStatusLoaded, app->GetStatus());
  EXPECT_EQ(CKrAppInfo::kStatusLoadFailed, missing->GetStatus());
  zpt_resbufW* value = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymW(L"zpt-started", &value));
  ASSERT_NE(nullptr, value);
  EXPECT_STREQ(L"yes", value->value.rvString);
  api()->zpt_relrbW(value);
}

// --- The application functions with a scripted engine

using ZPTScripted = ZPTScriptedDrawing;

TEST_F(ZPTScripted, CallListsGoToTheCommandLineOnlyWhenTheEngineLacksTheFunction)
{
  ASSERT_NE(nullptr, engine());
  BodyCommand probe(L"ZPTPROBE", [] {});
  odedRegCmds()->addCommand(&probe);
  zpt_resbufW* call = api()->zpt_buildlistW(5005, L"ZPTPROBE", kEnd);
  zpt_resbufW* result = nullptr;

  engine()->invoke = [](CKrAPI&, const zpt_resbufW*, zpt_resbufW**) { return kKrResultCancel; };
  EXPECT_EQ(kKrResultCancel, api()->zpt_invokeW(call, &result));
  EXPECT_EQ(1, engine()->invoked);
  EXPECT_EQ(0, probe.runs) << "a cancelled evaluation sends no command";

  engine()->invoke = [](CKrAPI&, const zpt_resbufW*, zpt_resbufW**) { return kKrResultError; };
  engine()->isFunction = true;
  EXPECT_EQ(kKrResultError, api()->zpt_invokeW(call, &result));
  EXPECT_EQ(0, probe.runs) << "the engine's own function failed: no command of that name";
  engine()->isFunction = false;
  api()->zpt_invokeW(call, &result);
  EXPECT_EQ(1, probe.runs);
  api()->zpt_relrbW(result);

  engine()->invoke = [](CKrAPI& api, const zpt_resbufW*, zpt_resbufW** out) {
    *out = api.zpt_buildlistW(5021, kEnd);
    return kKrResultNormal;
  };
  EXPECT_EQ(kKrResultNormal, api()->zpt_invokeW(call, &result));
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(5021, result->type);
  api()->zpt_relrbW(result);
  EXPECT_EQ(1, probe.runs);

  api()->zpt_relrbW(call);
  odedRegCmds()->removeGroup(L"ZPTTESTS");
}

struct Notified
{
  int code = 0;
  std::string value;
  int calls = 0;
};
Notified g_charNotified;
Notified g_wideNotified;

int notifiedA(int code, const zpt_resbufA* value)
{
  ++g_charNotified.calls;
  g_charNotified.code = code;
  g_charNotified.value = !value ? "none" : value->type == 5005 ? value->value.rvString : std::to_string(value->value.rvShort);
  return kKrResultNormal;
}
int notifiedW(int code, const zpt_resbufW* value)
{
  ++g_wideNotified.calls;
  g_wideNotified.code = code;
  g_wideNotified.value = !value ? "none" : value->type == 5003 ? std::to_string(value->value.rvShort) : "text";
  return kKrResultNormal;
}

TEST_F(ZPTScripted, NotificationsReachTheEnginesLibraries)
{
  g_charNotified = Notified();
  g_wideNotified = Notified();
  // Two libraries: one with both functions (the char one is called), one with the wide one only.
  engine()->applications = [](CKrAPI& api, zpt_resbufW** list) {
    const OdUInt64 both[2] = {OdUInt64(reinterpret_cast<uintptr_t>(&notifiedA)),
                              OdUInt64(reinterpret_cast<uintptr_t>(&notifiedW))};
    const OdUInt64 wideOnly[2] = {0, OdUInt64(reinterpret_cast<uintptr_t>(&notifiedW))};
    *list = api.zpt_buildlistW(5005, L"one", 5006, both, 5005, L"two", 5006, wideOnly, kEnd);
    return kKrResultNormal;
  };
  EXPECT_EQ(kKrResultNormal, api()->zpti_notify(3, L"saved"));
  EXPECT_EQ(1, g_charNotified.calls);
  EXPECT_EQ(3, g_charNotified.code);
  EXPECT_EQ("saved", g_charNotified.value);
  EXPECT_EQ(1, g_wideNotified.calls);
  EXPECT_EQ("text", g_wideNotified.value);

  EXPECT_EQ(kKrResultNormal, api()->zpti_notify_short(4, 12));
  EXPECT_EQ("12", g_charNotified.value);
  EXPECT_EQ("12", g_wideNotified.value);
  EXPECT_EQ(kKrResultNormal, api()->zpti_notify(5, nullptr));
  EXPECT_EQ("none", g_charNotified.value);
  EXPECT_EQ(3, g_wideNotified.calls);

  // Without libraries the call reaches nobody.
  engine()->applications = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpti_notify(6, L"x"));
  EXPECT_EQ(3, g_charNotified.calls);
}

TEST_F(ZPTScripted, AChangedObjectIsNotifiedWithCodeNine)
{
  g_wideNotified = Notified();
  engine()->applications = [](CKrAPI& api, zpt_resbufW** list) {
    const OdUInt64 wideOnly[2] = {0, OdUInt64(reinterpret_cast<uintptr_t>(&notifiedW))};
    *list = api.zpt_buildlistW(5005, L"one", 5006, wideOnly, kEnd);
    return kKrResultNormal;
  };
  appendLine(database());
  OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
  const OdDbObjectId line = model->newIterator()->objectId();
  model.release();
  g_wideNotified = Notified();
  {
    OdDbLinePtr opened = line.safeOpenObject(OdDb::kForWrite);
    opened->setStartPoint(OdGePoint3d(1, 1, 0));
  }
  EXPECT_EQ(1, g_wideNotified.calls);
  EXPECT_EQ(9, g_wideNotified.code);
  EXPECT_EQ("none", g_wideNotified.value);
  EXPECT_EQ(line, api()->GetCurrentEntity()) << "the changed entity is the current one";
  engine()->applications = nullptr;
}
} // namespace
