// The interface object of a document on a started hub: its binding, the
// error number, undo records of LISP evaluations, the application functions
// with the staged LISP library or a scripted engine, the mouse hook through
// "_MOUSEHOOK", notifications and LISP files loaded at start-up.
#include "ZPTFixtures.h"

#include "apps/KrApplicationsImpl.h"
#include "documents/KrCommandContextImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrApplications.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <QFile>
#include <QTextDocument>

#include <functional>
#include <string>
#include <vector>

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
    // Counted before the body runs, because a body may leave by an exception, as the one that
    // throws OdEdCancel does.
    ++runs;
    m_body();
  }
  // The command is a local variable of the test, so counting references must not delete it. The
  // test takes its group off the command stack before the variable ends.
  void addRef() override {}
  void release() override {}
  int runs = 0;

private:
  OdString m_name;
  std::function<void()> m_body;
};

// Counts by walking the model. The kit's default iterator passes over erased entities, so lines
// taken back by an undo no longer count.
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
  // Starts from a number other than 0, so that the reset can be seen.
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
  // Without a drawing there is nowhere to keep the number: setting it answers false, and the reset
  // after it simply has nothing to do.
  EXPECT_FALSE(api()->setERRNO(5)) << "no drawing to tell";
  api()->ResetZPCERRNO();
  api()->SetDatabase(static_cast<CKrDocumentImpl*>(m_document));
}

TEST_F(ZPTBinding, TwoDimensionalPointsLieAtTheDrawingsElevation)
{
  database()->setELEVATION(4.5);
  zpt_resbufW* list = nullptr;
  // There are only two numbers here, so the third coordinate has to come from the elevation and
  // not from the caller's array.
  const double flat[2] = {1, 2};
  EXPECT_EQ(0, api()->zpti_resbuf_addW(&list, 5002, flat));
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(4.5, list->value.rvPoint[2]);
  api()->zpt_relrbW(list);

  // Unbound, the wide form takes the active drawing's elevation, the char
  // form none.
  ASSERT_EQ(m_document, ACTIVE_DOCUMENT());
  api()->SetDatabase(nullptr);
  // The adder appends to the list it is given, and the old one has just been freed, so the pointer
  // must be null again before the next call.
  list = nullptr;
  EXPECT_EQ(0, api()->zpti_resbuf_addW(&list, 5002, flat));
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(4.5, list->value.rvPoint[2]);
  api()->zpt_relrbW(list);
  zpt_resbufA* narrow = nullptr;
  EXPECT_EQ(0, api()->zpti_resbuf_addA(&narrow, 5002, flat));
  ASSERT_NE(nullptr, narrow);
  EXPECT_EQ(0.0, narrow->value.rvPoint[2]);
  api()->zpt_relrbA(narrow);
  api()->SetDatabase(static_cast<CKrDocumentImpl*>(m_document));
}

TEST_F(ZPTBinding, OneUndoRecordPerLISPEvaluation)
{
  // BeginLISP and EndLISP enclose one evaluation. Within it the first StartUndo opens the record
  // and the second finds it open and adds nothing, so a single undo takes the count of lines from
  // 2 to 0.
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
  // A token on the context's stack is what makes the document count as being inside a command.
  context->PushToken(CKrCommandToken());
  api()->BeginLISP();
  api()->StartUndo();
  EXPECT_FALSE(api()->IsUndoStarted()) << "the command's record covers the change";
  context->PopToken();
  // The evaluation is still the same one. StartUndo asks for a running command each time, so it
  // can open the record now that the token is gone.
  api()->StartUndo();
  EXPECT_TRUE(api()->IsUndoStarted());
  api()->EndLISP();
}

TEST_F(ZPTBinding, DetachAndAttachClearTheDocumentsHooks)
{
  // The lambdas capture nothing, which lets them turn into the plain function pointers that the
  // hooks take.
  const zpt_hook_callback hook = [](const OdUInt64*) { return kKrResultNormal; };
  const zpt_mouse_callback mouse = [](int, const double*, const double*) { return kKrResultNormal; };
  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(hook, nullptr));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setselecthookW(hook, nullptr));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(mouse, 7));
  EXPECT_EQ(kKrResultNormal, api()->zpt_isdbmodhook());
  EXPECT_EQ(kKrResultNormal, api()->zpt_isselecthook());

  // Unbinding and binding again empties the lists of database and select hooks, which belong to
  // the document. The mouse hook stays, so the test has to remove it itself.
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
  // One removal leaves the list empty although the callback was registered twice, so there was
  // only one entry to remove.
  EXPECT_EQ(kKrResultNormal, api()->zpt_deldbmodhook(hook));
  EXPECT_EQ(kKrResultError, api()->zpt_isdbmodhook()) << "the second registration replaced the first";

  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookA(hook, "A"));
  EXPECT_EQ(kKrResultNormal, api()->zpt_setdbmodhookA(hook, "A"));
  // The entry for application "A" stays after this call, and the purge is needed to get rid of it.
  EXPECT_EQ(kKrResultNone, api()->zpt_deldbmodhook(hook)) << "only entries without application are removed";
  EXPECT_EQ(kKrResultNormal, api()->zpt_purgedbmodhooklist());
  EXPECT_EQ(kKrResultError, api()->zpt_isdbmodhook());
}

namespace
{
// Each hook adds its own number: 1 for the failing one, 2 for the passing one, 3 for the
// application's and 4 for the extended one, so the vector shows who was called and in which order.
std::vector<int> g_hookCalls;
CZPTSelectReactor* g_select = nullptr;
int g_innerResult = 0;
int failingHook(const OdUInt64*)
{
  g_hookCalls.push_back(1);
  return kKrResultError;
}
int passingHook(const OdUInt64*)
{
  g_hookCalls.push_back(2);
  return kKrResultNormal;
}
int applicationHook(const OdUInt64*)
{
  g_hookCalls.push_back(3);
  return kKrResultNormal;
}
// Enters the extended hook again from inside it.
int reenteringProcedure(const OdUInt64* set)
{
  // The name passed in must lead back to the very set that the reactor holds; any other set
  // records -4 and the comparison in the test fails.
  g_hookCalls.push_back(CKrAPI::GetSSPtr(set) == g_select->GetExSelectionSet() ? 4 : -4);
  g_innerResult = g_select->CallHookEx();
  // An arbitrary number, which shows that CallHookEx passes the procedure's own result on instead
  // of a fixed code.
  return 4711;
}
int otherProcedure(const OdUInt64*) { return kKrResultNormal; }

// Adds a line and, if an application is named, gives it extended data: the name under 1001
// followed by a string under 1000. The line must already be in the drawing then, as the name is
// looked up among the applications registered there.
OdDbObjectId appendLineOf(CKrDatabase* database, const wchar_t* application)
{
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId id = model->appendOdDbEntity(line);
  if (application)
  {
    OdResBufPtr data = OdResBuf::newRb(1001, application);
    data->setNext(OdResBuf::newRb(1000, L"x"));
    line->setXData(data.get());
  }
  return id;
}
} // namespace

// Every entry is called in registration order, also after one fails; an entry
// of an application only for entities with that application's data.
TEST_F(ZPTBinding, HookListsCallEachEntryInOrderAndApplicationsOnlyForTheirEntities)
{
  // The application has to be registered before a line can carry data under its name.
  ASSERT_EQ(kKrResultNormal, api()->zpt_regappW(L"A"));
  const OdDbObjectId plain = appendLineOf(database(), nullptr);
  const OdDbObjectId marked = appendLineOf(database(), L"A");
  ASSERT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(failingHook, nullptr));
  ASSERT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(applicationHook, L"A"));
  ASSERT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(passingHook, nullptr));
  const struct
  {
    const char* what;
    OdDbObjectId id;
    int result;
    std::vector<int> calls;
  } cases[] = {{"without data of A", plain, kKrResultError, {1, 2}},
               {"with data of A", marked, kKrResultError, {1, 3, 2}},
               {"no object", OdDbObjectId(), kKrResultError, {}}};
  // The hooks were registered in the order 1, 3, 2. The plain line skips 3, the marked one gets
  // all three, and the null id calls nobody and is an error by itself. The failure of hook 1
  // decides the result but does not stop the hooks after it.
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    g_hookCalls.clear();
    EXPECT_EQ(c.result, api()->GetDatabaseReactor()->CallHook(1, c.id));
    EXPECT_EQ(c.calls, g_hookCalls);
  }
  ASSERT_EQ(kKrResultNormal, api()->zpt_deldbmodhook(failingHook));
  g_hookCalls.clear();
  EXPECT_EQ(kKrResultNormal, api()->GetDatabaseReactor()->CallHook(1, marked)) << "the failing one removed";
  EXPECT_EQ((std::vector<int>{3, 2}), g_hookCalls);
  EXPECT_EQ(kKrResultNormal, api()->zpt_purgedbmodhooklist());
}

// The extended select hook hands back the procedure it replaces, calls its
// procedure with the set's name only for a set with entities, and refuses a
// re-entry with 95.
TEST_F(ZPTBinding, TheExtendedSelectHookHandsBackThePreviousProcedureAndRefusesReentry)
{
  // Set to a real procedure at first, so the null that comes back shows that the call wrote it.
  zpt_ssname_callback previous = otherProcedure;
  ASSERT_EQ(kKrResultNormal, api()->zpt_setselecthookex(otherProcedure, &previous));
  EXPECT_EQ(nullptr, previous);
  ASSERT_EQ(kKrResultNormal, api()->zpt_setselecthookex(reenteringProcedure, &previous));
  EXPECT_EQ(otherProcedure, previous);
  CZPTSelectReactor* select = api()->GetSelectReactor();
  EXPECT_EQ(nullptr, select->GetExSelectionSet());
  g_hookCalls.clear();
  EXPECT_EQ(kKrResultNormal, select->CallHookEx()) << "no set: nothing called";
  zpt_name set = {0, 0}, line = {0, 0};
  CKrAPI::GetADSName(line, appendLineOf(database(), nullptr));
  // Without an entity and without a set, zpt_ssadd makes a new empty set and writes its name into
  // the third argument.
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssadd(nullptr, nullptr, set));
  select->SetExSelectionSet(api()->GetZPTSelectionSets()->GetSS(set));
  EXPECT_EQ(kKrResultNormal, select->CallHookEx()) << "an empty set: nothing called";
  EXPECT_TRUE(g_hookCalls.empty());
  ASSERT_EQ(kKrResultNormal, api()->zpt_ssadd(line, set, set));
  // The procedure uses this pointer, so it must be set before the hook is called with a set that
  // has an entity in it.
  g_select = select;
  EXPECT_EQ(4711, select->CallHookEx());
  // A single 4 means that the inner call was turned away before it reached the procedure a second
  // time. The refusal itself is seen in the inner result and in the error number.
  EXPECT_EQ((std::vector<int>{4}), g_hookCalls);
  EXPECT_EQ(kKrResultError, g_innerResult);
  EXPECT_EQ(95, database()->getERRNO());
  // Removing the hook also drops the selection set and the procedure, as the checks after it show.
  EXPECT_EQ(kKrResultNormal, api()->zpt_delselecthookex());
  EXPECT_EQ(nullptr, select->GetExSelectionSet());
  select->GetExHookProc(&previous);
  EXPECT_EQ(nullptr, previous);
  g_select = nullptr;
}

// The list builder refuses a code of no value kind with the error number 13
// on the bound drawing; the next call resets it.
TEST_F(ZPTBinding, AListWithACodeOfNoKindIsRefusedWithErrorNumber13)
{
  EXPECT_EQ(nullptr, api()->zpt_buildlistW(5005, L"a", 80, 1, kEnd));
  EXPECT_EQ(13, database()->getERRNO());
  EXPECT_EQ(nullptr, api()->zpt_buildlistA(80, 1, kEnd));
  EXPECT_EQ(13, database()->getERRNO());
  zpt_resbufW* list = api()->zpt_buildlistW(5005, L"a", kEnd);
  EXPECT_EQ(0, database()->getERRNO());
  api()->zpt_relrbW(list);
}

// Without a document there is no engine to ask for its libraries, and a
// notification reaches nobody.
TEST_F(ZPTBinding, WithoutADocumentTheLibraryListIsRefused)
{
  // Kept before the binding is cut, because the same document has to be bound again at the end.
  CKrDocumentImpl* document = api()->GetKrDocumentImpl();
  api()->SetDatabase(nullptr);
  zpt_resbufW* list = nullptr;
  EXPECT_EQ(kKrResultError, api()->GetZPTDllInfo(&list));
  EXPECT_EQ(nullptr, list);
  EXPECT_EQ(kKrResultNormal, api()->zpti_notify(3, L"saved"));
  api()->SetDatabase(document);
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
  // The value of SHORTCUTMENU as the hook sees it while it runs; -1 means that it was not called.
  int shortcutMenu = -1;
  int calls = 0;
  bool raise = false;
};
MouseCall g_mouse;
CKrHostAppServices* g_host = nullptr;

// Copies everything it is given, so that the test can look at it after the call has ended. The
// exception comes last, which is why a call that throws is still counted and recorded.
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
  // Sends the hidden command with the button and both points as typed arguments. The blank at the
  // end of the string finishes the command name, and kRtNone closes the argument list.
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
  // The setting is 32 only while the hook runs and 11 again afterwards.
  EXPECT_EQ(32, g_mouse.shortcutMenu) << "no menu of the hook's own right click";
  EXPECT_EQ(11, host()->getSHORTCUTMENU());

  // A kit error of the hook ends its call; the menu setting comes back all the same.
  g_mouse.raise = true;
  press(1);
  // The count shows that the hook was reached and did throw, so the setting of 11 checked next was
  // restored on the way out of an exception.
  EXPECT_EQ(2, g_mouse.calls);
  EXPECT_EQ(11, host()->getSHORTCUTMENU());
  g_mouse.raise = false;

  // The mask is held between 0 and 7: -1 becomes 0, which lets no button through, and 9 becomes 7.
  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(recordMouse, -1));
  EXPECT_EQ(0, CZPTMouseReactor::GetButton());
  press(1);
  EXPECT_EQ(2, g_mouse.calls) << "mask 0: never called";
  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(recordMouse, 9));
  EXPECT_EQ(7, CZPTMouseReactor::GetButton());
  EXPECT_EQ(kKrResultNormal, api()->zpt_setmousehook(recordMouse, 4));
  // A button is compared with the mask bit by bit: 1 has no bit in common with 4 and is dropped,
  // while 4 itself gets through.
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
  // Written through the wide form and read through the char form, so both must work on the same
  // symbol.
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
  // An unbound symbol still gives a list, with one element of type 5019, and this list has to be
  // freed like any other.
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
  // The sum is stored with setq because an evaluation at the command prompt hands back no value;
  // the symbol is then read to find the 3.
  EXPECT_EQ(kKrResultNormal, api()->zpt_invoke_lispA("(setq zpt-sum (+ 1 2))", &charResult));
  EXPECT_EQ(nullptr, charResult);
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymA("zpt-sum", &charResult));
  ASSERT_NE(nullptr, charResult);
  EXPECT_EQ(5003, charResult->type);
  EXPECT_EQ(3, charResult->value.rvShort);
  api()->zpt_relrbA(charResult);
  EXPECT_EQ(kKrResultError, api()->zpt_invoke_lispW(L"(car 5)", &result));
  EXPECT_EQ(nullptr, result);

  // The first element names the function and the rest are its arguments, so this is (zpt-twice 21)
  // with the result 42. Unlike an expression given as text, a call list does hand its value back.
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
// The function takes no parameters: it fetches its arguments as a list, which it must free, and
// gives its value through zpt_retreal. A first argument that is missing or not a real would lead
// to -0.5, so it cannot pass for the expected 2.5.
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
  // The nested zpt_invoke_lispW was refused, yet the outer evaluation went on and produced its
  // 2.5.
  EXPECT_EQ(kKrResultError, g_nested) << "no evaluation inside an evaluation";

  EXPECT_EQ(kKrResultNormal, api()->zpt_unregisterW(L"zpt-half"));
  // The call to the missing function fails before setq can store anything, so the symbol stays
  // unbound and reads as 5019.
  api()->zpt_invoke_lispW(L"(setq zpt-after (zpt-half 5.0))", &result);
  api()->zpt_relrbW(result);
  EXPECT_EQ(kKrResultNormal, api()->zpt_getsymW(L"zpt-after", &result));
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(5019, result->type) << "an unknown function fails the evaluation";
  api()->zpt_relrbW(result);
  // Cleared only after zpt-half has been unregistered, as the C function uses this pointer.
  g_api = nullptr;
}

TEST_F(ZPTLISP, InvokeByNameOfACancelledCommand)
{
  // Throws what the kit throws when the user cancels. Invoke must catch it and answer -20, and the
  // run count proves that the command did start.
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
  // Closing writes the buffered text to the disk; without it the loader could find an empty file.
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
  // The list has one entry, so the file that could not be loaded was not added to it.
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
  // Only the load reason ties an entry to the start of a document, so both files need it to be
  // tried at all.
  app->SetLoadReasons(CKrAppInfo::kReasonStartup);
  CKrAppInfo* missing = applications->Add(CKrString(L"/no/such/start.lsp"));
  missing->SetLoadReasons(CKrAppInfo::kReasonStartup);
  // Tries both files in one pass, and each entry's status then tells how its own file fared: one
  // is loaded, the other has failed.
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

  // The scripted engine answers whatever the test sets here, so each way zpt_invokeW can go is
  // tried without real LISP. A cancel is passed straight on.
  engine()->invoke = [](CKrAPI&, const zpt_resbufW*, zpt_resbufW**) { return kKrResultCancel; };
  EXPECT_EQ(kKrResultCancel, api()->zpt_invokeW(call, &result));
  EXPECT_EQ(1, engine()->invoked);
  EXPECT_EQ(0, probe.runs) << "a cancelled evaluation sends no command";

  engine()->invoke = [](CKrAPI&, const zpt_resbufW*, zpt_resbufW**) { return kKrResultError; };
  // The engine fails both times; whether it knows a function of that name decides what follows. If
  // it does, the error stands, and if not, the list goes to the command line and the probe runs
  // once.
  engine()->isFunction = true;
  EXPECT_EQ(kKrResultError, api()->zpt_invokeW(call, &result));
  EXPECT_EQ(0, probe.runs) << "the engine's own function failed: no command of that name";
  engine()->isFunction = false;
  api()->zpt_invokeW(call, &result);
  EXPECT_EQ(1, probe.runs);
  api()->zpt_relrbW(result);

  // A result built by the engine reaches the caller unchanged and is the caller's to free, and the
  // command line is not used again.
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

// Keeps the last notification as text, "none" when it came without a value, together with the
// number of calls so far.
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
    // The two words of a 5006 element carry the addresses of a library's notify functions, the
    // char one first and the wide one second; 0 stands for a function the library does not have.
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
  // One call, not two: it comes from the second library, because the first was served through its
  // char function alone.
  EXPECT_EQ(1, g_wideNotified.calls);
  EXPECT_EQ("text", g_wideNotified.value);

  // The number arrives as a 5003 element, which both functions turn into the text "12".
  EXPECT_EQ(kKrResultNormal, api()->zpti_notify_short(4, 12));
  EXPECT_EQ("12", g_charNotified.value);
  EXPECT_EQ("12", g_wideNotified.value);
  EXPECT_EQ(kKrResultNormal, api()->zpti_notify(5, nullptr));
  EXPECT_EQ("none", g_charNotified.value);
  EXPECT_EQ(3, g_wideNotified.calls);

  // Without libraries the call reaches nobody.
  engine()->applications = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpti_notify(6, L"x"));
  // Still the 3 from before, so an engine without a list of libraries is no error and calls
  // nobody.
  EXPECT_EQ(3, g_charNotified.calls);
}

// The names of the loaded applications by source: the engine's LISP
// applications (1), the kit's modules (2) and the add-in libraries of the
// application list, upper-cased (4); 0x100 keeps the file names only, and
// without a source bit there is no list.
TEST_F(ZPTScripted, LoadedApplicationsBySource)
{
  engine()->loaded = [](CKrAPI& api) { return api.zpt_buildlistW(5005, L"/lisp/first.lsp", kEnd); };
  CKrApplicationsImpl* applications = m_hub->GetKrApplicationsImpl();
  CKrAppInfo* library = applications->Add(CKrString(L"/addins/Sample.so"));
  ASSERT_NE(nullptr, library);
  // The type makes the entry count as an add-in library, the source that bit 4 asks for.
  library->SetType(CKrAppInfo::kTypeExtendedApi);
  const auto names = [&](int flags) {
    zpt_resbufW* list = nullptr;
    EXPECT_EQ(kKrResultNormal, api()->zpt_loaded_appsW(flags, &list));
    std::vector<std::string> found;
    for (const zpt_resbufW* item = list; item; item = item->next)
      found.push_back(QString::fromWCharArray(item->value.rvString).toStdString());
    api()->zpt_relrbW(list);
    return found;
  };
  // 5 is 1 + 4, so the LISP file comes first and the library second. Only the library's name is
  // turned into upper case.
  EXPECT_EQ((std::vector<std::string>{"/lisp/first.lsp", "/ADDINS/SAMPLE.SO"}), names(0x5));
  EXPECT_EQ((std::vector<std::string>{"first.lsp", "SAMPLE.SO"}), names(0x105));
  EXPECT_TRUE(names(0x100).empty());
  const std::vector<std::string> all = names(0);
  // The kit's modules stand between the two known names and their number is not fixed, so only the
  // size from below, the first entry and the last are checked.
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ("/lisp/first.lsp", all.front()) << "0 counts as 7";
  EXPECT_EQ("/ADDINS/SAMPLE.SO", all.back());
  EXPECT_EQ(all, names(7));
  applications->Remove(library);
  engine()->loaded = nullptr;
}

// What a C function hands back: a list keeps the values between a list
// begin and end and leaves out group-code elements; a value list keeps
// every element as a copy the caller's release does not reach; an integer
// keeps its low 16 bits.
TEST_F(ZPTScripted, ReturnValuesOfCFunctions)
{
  using Texts = std::vector<std::string>;
  zpt_resbufW* list = api()->zpt_buildlistW(5005, L"text", 5001, 2.5, 8, L"layer", kEnd);
  ASSERT_EQ(kKrResultNormal, api()->zpt_retlistW(list));
  // The element with group code 8 is left out, and 5016 and 5017 enclose what remains.
  EXPECT_EQ((Texts{"5016", "5005:text", "5001:2.5", "5017"}), engine()->returned);
  zpt_resbufW* skipped = api()->zpt_buildlistW(8, L"layer", 62, 3, kEnd);
  ASSERT_EQ(kKrResultNormal, api()->zpt_retlistW(skipped));
  // Nothing but group codes gives an empty list, begin and end without content, whereas a null
  // list below gives 5019.
  EXPECT_EQ((Texts{"5016", "5017"}), engine()->returned);
  api()->zpt_relrbW(skipped);
  ASSERT_EQ(kKrResultNormal, api()->zpt_retlistW(nullptr));
  EXPECT_EQ((Texts{"5019"}), engine()->returned);
  ASSERT_EQ(kKrResultNormal, api()->zpt_retvalW(list));
  // The caller's list is freed before the returned values are compared, so they can only be right
  // if they were copied.
  api()->zpt_relrbW(list);
  EXPECT_EQ((Texts{"5005:text", "5001:2.5", "8"}), engine()->returned);
  EXPECT_EQ(kKrResultError, api()->zpt_retvalW(nullptr));
  // 70000 does not fit into 16 bits: 70000 - 65536 leaves 4464.
  ASSERT_EQ(kKrResultNormal, api()->zpt_retint(70000));
  EXPECT_EQ((Texts{"5003:4464"}), engine()->returned);
  EXPECT_EQ(kKrResultError, api()->zpt_retname(nullptr, 0));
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
  // Adding the line may already have raised notifications, so the counter starts again just before
  // the change that is measured.
  g_wideNotified = Notified();
  {
    // The line is closed at the end of this scope, and by then the change must have been notified
    // exactly once.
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
