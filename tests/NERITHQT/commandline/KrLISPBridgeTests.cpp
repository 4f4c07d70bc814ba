// The LISP bridge: the LISP library opened and closed by the module, the
// document's LISP host with its interpreter on a started hub, commands
// defined in LISP, and expressions at the command prompt and inside a command.
#include "KrStartedHub.h"

#include "app/KrApplication.h"

#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "commandline/KrLISPCommand.h"
#include "commandline/KrLISPKernelImpl.h"
#include "commandline/KrLISPModule.h"
#include "documents/KrDocumentImpl.h"
#include "documents/KrDocumentManagerImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrLISP.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbLine.h>
#include <kit/EdCommandStack.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QKeyEvent>
#include <QWidget>
#include <QTemporaryDir>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace
{
// The stage folder comes in as a macro and is joined to the rest at compile time, which makes this
// a path with a folder. That matters because LoadLibraryInternal looks up a bare file name
// elsewhere, as the test of both forms shows.
const CKrString kStagedLibrary(QStringLiteral(OMBREL_STAGE_DIR "/Frameworks/libKRLISP.so"));

// The interpreter is released before Unload here, so the library can close at once. The next test
// swaps those two steps and gets a delayed close.
TEST(LISPModule, OpensMakesFreesAndForgetsTheLibrary)
{
  CKrLISPModule module;
  EXPECT_EQ(nullptr, module.CreateKrLISP()) << "nothing is made before the library is open";
  ASSERT_TRUE(module.LoadFrom(kStagedLibrary)) << module.LoadError().toQString().toStdString();
  CKrLISP* lisp = module.CreateKrLISP();
  ASSERT_NE(nullptr, lisp);
  module.ReleaseKrLISP(lisp);
  module.Unload();
  EXPECT_FALSE(module.IsLoaded()) << "the handle is cleared when the library is closed";
  EXPECT_EQ(nullptr, module.CreateKrLISP()) << "nothing is called through a closed library";
  // Nothing is asserted afterwards: the call only has to return, with a null interpreter and the
  // library already closed.
  module.ReleaseKrLISP(nullptr);
}

// Unload with an interpreter alive only marks the module as unloading, because the interpreter's
// code lies in the library and its release still has to run there. Until then IsLoaded stays true
// while CreateKrLISP already refuses, so the count of live interpreters can only fall.
TEST(LISPModule, KeepsTheLibraryOpenWhileAnInterpreterLives)
{
  CKrLISPModule module;
  ASSERT_TRUE(module.LoadFrom(kStagedLibrary));
  CKrLISP* lisp = module.CreateKrLISP();
  ASSERT_NE(nullptr, lisp);
  module.Unload();
  EXPECT_TRUE(module.IsLoaded());
  EXPECT_EQ(nullptr, module.CreateKrLISP()) << "no new interpreter once unloading";
  module.ReleaseKrLISP(lisp);
  EXPECT_FALSE(module.IsLoaded()) << "the last release closes it";
}

TEST(LISPModule, LibrariesByPathOrInTheFrameworksFolder)
{
  void* byPath = CKrLISPModule::LoadLibraryInternal(kStagedLibrary);
  EXPECT_NE(nullptr, byPath);
  // The test program's folder has no Frameworks folder beside it.
  EXPECT_EQ(nullptr, CKrLISPModule::LoadLibraryInternal(CKrString(L"libKRLISP.so")));
  CKrLISPModule missing;
  EXPECT_FALSE(missing.LoadFrom(CKrString(L"/no/such/libKRLISP.so")));
  EXPECT_FALSE(missing.LoadError().isEmpty());
}

// A host built on a null document must still answer each call: the error number is 74 rather than
// 0, and registering or removing a command returns -1.
TEST(LISPHost, WithoutADocumentOrInterpreter)
{
  CKrLISPKernelImpl host(nullptr);
  EXPECT_EQ(74, host.GetZPCERRNO());
  // The buffer starts with a type of its own, so an evaluation that wrote even an empty value into
  // it would be noticed.
  OdResBufPtr result = OdResBuf::newRb(OdResBuf::kRtNorm);
  host.ExecuteLISP(CKrString(L"(+ 1 2)"), result, true);
  EXPECT_EQ(OdResBuf::kRtNorm, result->restype()) << "without an interpreter the result stays as it was";
  EXPECT_EQ(-1, host.ZPCCO_RegisterCmd(nullptr, 0));
  EXPECT_EQ(-1, host.ZPCCO_UnregisterCmd(L""));
}

// A started hub whose documents get interpreters from the staged library.
class LISPDrawing : public KrStartedHub
{
protected:
  void SetUp() override
  {
    // A failed ASSERT in the base SetUp returns from that function alone. Without the check after
    // it, this one would go on to ask for a drawing from a hub that may not have started.
    KrStartedHub::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_NE(nullptr, newDrawing());
  }
  // The fixture keeps the module and only lends its address. EXPECT is used because gtest's ASSERT
  // macros need a void function; a failed load is therefore reported and then passed on as null.
  CKrLISPModule* openLISP() override
  {
    EXPECT_TRUE(m_lisp.LoadFrom(kStagedLibrary));
    return m_lisp.IsLoaded() ? &m_lisp : nullptr;
  }
  // If an interpreter is still alive at this point, the library stays open until that interpreter
  // is released.
  void closeLISP() override { m_lisp.Unload(); }

  // What the user types, as the command window sends it.
  OdResBufPtr type(const wchar_t* text)
  {
    // The text goes in raw, so a blank or line feed outside a LISP expression ends an answer and
    // ^C cancels. Callers therefore end their text with one of them, or the last word would not be
    // finished.
    CKrSystemServices::CKrExpressionParserData data;
    data.m_bLispResultWanted = true;
    return KrSendCommand(true, m_document, &data, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
  }
  // This is the whole transcript since the document was made, not just the latest answer, so a
  // check has to look for text that no earlier step could have printed.
  QString output() const { return m_document->GetOutputContent()->toPlainText(); }
  // The cast is unchecked and relies on the document's processor being this class; a null
  // processor stays null.
  CKrLISPKernelImpl* host() { return static_cast<CKrLISPKernelImpl*>(m_document->GetLISPProcessor()); }

  template <class T>
  std::vector<OdSmartPtr<T>> modelEntities()
  {
    // The cast inside the loop yields null for entities of other classes, which are skipped. The
    // rest keep the block's order, so tests can index them in the order they were drawn.
    std::vector<OdSmartPtr<T>> found;
    OdDbBlockTableRecordPtr model = m_document->GetKrDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      if (OdSmartPtr<T> entity = T::cast(it->entity().get()))
        found.push_back(entity);
    return found;
  }

  CKrLISPModule m_lisp;
};
} // namespace

TEST_F(LISPDrawing, AnExpressionAtTheCommandPromptPrintsItsValue)
{
  ASSERT_NE(nullptr, host());
  ASSERT_NE(nullptr, m_document->GetKrLISP()) << "the document's interpreter comes with its drawing";
  type(L"(+ 1 2)\n");
  EXPECT_TRUE(output().contains(QStringLiteral("\n3"))) << output().toStdString();
  type(L"(car 5)\n");
  EXPECT_TRUE(output().contains(QStringLiteral("; error: bad argument type for CAR: listp: 5"))) << output().toStdString();
}

// LINE starts at 0,0. Its next prompt evaluates (getpoint), which itself prompts and takes 5,5
// from the same text, and that value becomes the second point. (list 10 0) then gives the third,
// with z filled in as 0, so the two lines end at (5,5,0) and (10,0,0).
TEST_F(LISPDrawing, AnExpressionAtAPromptGivesTheCommandItsValue)
{
  type(L"_LINE 0,0 (getpoint) 5,5 (list 10 0) \n");
  const auto lines = modelEntities<OdDbLine>();
  ASSERT_EQ(2u, lines.size()) << output().toStdString();
  EXPECT_EQ(OdGePoint3d(5, 5, 0), lines[0]->endPoint());
  EXPECT_EQ(OdGePoint3d(10, 0, 0), lines[1]->endPoint());
}

TEST_F(LISPDrawing, ACommandDefinedInLISPDrawsAndReadsVariables)
{
  // The counter runs 0, 1, 2, 3, which puts the centres at x = 0, 10, 20 and 30; circles[3] is
  // therefore the one at 30,0.
  type(L"(defun c:row (/ i) (setvar \"CIRCLERAD\" 2.5) (setq i 0) "
       L"(repeat 4 (command \"_CIRCLE\" (list (* i 10) 0) \"\") (setq i (1+ i))) (princ)) ");
  // The c: prefix is dropped and the rest is stored in upper case, so c:row is found as ROW.
  OdEdCommandPtr command = host()->FindLISPCommand(CKrString(L"ROW"));
  ASSERT_FALSE(command.isNull());
  EXPECT_EQ(CKrLISPCommand::GetLISPGroupName(m_document).toOdString(), command->groupName());
  type(L"row\n");
  const auto circles = modelEntities<OdDbCircle>();
  ASSERT_EQ(4u, circles.size()) << output().toStdString();
  EXPECT_EQ(OdGePoint3d(30, 0, 0), circles[3]->center());
  EXPECT_DOUBLE_EQ(2.5, circles[3]->radius()) << "CIRCLERAD gave the default radius";
  type(L"(getvar \"CIRCLERAD\")\n");
  EXPECT_TRUE(output().contains(QStringLiteral("2.5"))) << output().toStdString();
}

TEST_F(LISPDrawing, RegisteringReplacesAndUnregisteringRemoves)
{
  ASSERT_EQ(0, host()->ZPCCO_RegisterCmd(L"myCmd", 3));
  OdEdCommandPtr first = host()->FindLISPCommand(CKrString(L"MYCMD"));
  ASSERT_FALSE(first.isNull()) << "the name is kept in upper case";
  EXPECT_EQ(3, static_cast<CKrLISPCommand*>(first.get())->GetType());
  EXPECT_EQ(CKrLISPCommand::kFlags, first->flags());
  // The same name in another case replaces the command with a new object. The smart pointer first
  // keeps the old one alive, so its address cannot be reused and the comparison below means
  // something.
  ASSERT_EQ(0, host()->ZPCCO_RegisterCmd(L"MYCMD", 4));
  OdEdCommandPtr second = host()->FindLISPCommand(CKrString(L"MYCMD"));
  EXPECT_NE(first.get(), second.get());
  // Here -1 does not mean that nothing happened: both texts are stored, as the next two checks
  // show.
  EXPECT_EQ(-1, host()->ZPCCO_SetExtCmdHelp(L"mycmd", L"help.chm", L"key"));
  EXPECT_EQ(CKrString(L"help.chm").str(), static_cast<CKrLISPCommand*>(second.get())->GetHelpFile().str());
  EXPECT_EQ(CKrString(L"key").str(), static_cast<CKrLISPCommand*>(second.get())->GetHelpKey().str());
  // The result is 1 for an ignored state as well as for an applied one, so only the command's own
  // flag tells whether anything changed.
  EXPECT_EQ(1, host()->ZPCCO_SetCommandState(L"MYCMD", 2));
  EXPECT_FALSE(second->isUndefined()) << "a state other than 0 or 1 changes nothing";
  EXPECT_EQ(1, host()->ZPCCO_SetCommandState(L"MYCMD", 0));
  EXPECT_TRUE(odedRegCmds()->lookupCmd(L"MYCMD").isNull()) << "undefined: no look-up finds it";
  // State 2 is tried again from the undefined side, to show that it neither defines nor undefines.
  EXPECT_EQ(1, host()->ZPCCO_SetCommandState(L"MYCMD", 2));
  EXPECT_TRUE(second->isUndefined());
  EXPECT_EQ(1, host()->ZPCCO_SetCommandState(L"MYCMD", 1));
  EXPECT_EQ(odedRegCmds()->lookupCmd(L"MYCMD").get(), second.get()) << "defined again";
  EXPECT_EQ(-1, host()->ZPCCO_SetCommandState(L"NOSUCHCOMMAND", 0));
  EXPECT_EQ(0, host()->ZPCCO_UnregisterCmd(L"mycmd"));
  EXPECT_TRUE(host()->FindLISPCommand(CKrString(L"MYCMD")).isNull());
  EXPECT_EQ(-1, host()->ZPCCO_UnregisterCmd(L"mycmd"));
  EXPECT_EQ(-1, host()->ZPCCO_UnregisterCmd(L""));
  EXPECT_EQ(-1, host()->ZPCCO_RegisterCmd(L"", 0));
}

TEST_F(LISPDrawing, ACancelledLISPCommandEndsWithTheKitsCancel)
{
  // The command stack hears how the command ended.
  struct Heard : OdEdCommandStackReactor
  {
    void commandCancelled(OdEdCommand* command, OdEdCommandContext*) override
    {
      cancelled.push_back(CKrString(command->globalName()).str());
    }
    // The reactor lives on the stack, so counting references must never delete it.
    void addRef() override {}
    void release() override {}
    std::vector<std::wstring> cancelled;
  } heard;
  odedRegCmds()->addReactor(&heard);
  // *error* is listed as a local and so is bound only while the command runs; got is global and
  // can still be read afterwards.
  type(L"(defun c:askpoint (/ *error*) (defun *error* (m) (setq got m) (princ)) (getpoint \"Pick: \") (princ)) ");
  const OdResBufPtr result = type(L"askpoint ^C ");
  // The reactor is removed before the first ASSERT, since a failing one would leave the test with
  // the stack still pointing at a dead object.
  odedRegCmds()->removeReactor(&heard);
  ASSERT_FALSE(result.isNull());
  EXPECT_EQ(std::vector<std::wstring>{L"ASKPOINT"}, heard.cancelled);
  type(L"(princ got)\n");
  EXPECT_TRUE(output().contains(QStringLiteral("Function cancelled"))) << output().toStdString();
  type(L"(+ 20 22)\n");
  EXPECT_TRUE(output().contains(QStringLiteral("42"))) << "the document still evaluates: " << output().toStdString();
}

TEST_F(LISPDrawing, EscEndsAnEndlessLoopAndErrorHearsTheCancel)
{
  // This handler is global, because the loop below is a bare expression with no command to hold a
  // local one.
  type(L"(defun *error* (msg) (setq got msg) (princ)) ");
  // Keys pressed while the loop runs wait in the event queue until the loop
  // looks: Esc ends it, another key is handed on afterwards.
  struct KeyReceiver : QWidget
  {
    bool event(QEvent* event) override
    {
      if (event->type() == QEvent::KeyPress)
        keys.push_back(static_cast<QKeyEvent*>(event)->key());
      return QWidget::event(event);
    }
    std::vector<int> keys;
  } receiver;
  // The queue takes ownership of posted events, hence the new. The A goes in ahead of Esc, so the
  // loop has to get past an unrelated key to find the one that ends it.
  QCoreApplication::postEvent(&receiver,
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
  QCoreApplication::postEvent(&receiver, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  // The loop has no end of its own; this call returns only because the evaluation looks for Esc.
  const OdResBufPtr result = type(L"(while T (setq x 1))\n");
  ASSERT_FALSE(result.isNull());
  EXPECT_TRUE(receiver.keys.empty()) << "no key reached a widget during the evaluation";
  // The A was put back for its receiver and arrives now, while Esc was used up by the cancel.
  QCoreApplication::sendPostedEvents(&receiver, QEvent::KeyPress);
  EXPECT_EQ(std::vector<int>{Qt::Key_A}, receiver.keys);
  type(L"(princ (strcat \"got: \" got))\n");
  EXPECT_TRUE(output().contains(QStringLiteral("got: Function cancelled"))) << output().toStdString();
}

TEST_F(LISPDrawing, PromptFunctionsTakeTheTypedAnswers)
{
  type(L"(defun c:ask (/ k n r s d) (initget 1 \"Yes No\") (setq k (getkword \"Go [Yes/No]: \")) "
       L"(setq n (getint \"N: \") r (getreal \"R: \") s (getstring \"S: \") d (getdist '(0 0) \"D: \")) "
       L"(setq a (getangle \"A: \") c (getcorner '(0 0) \"C: \")) "
       L"(setq answers (list k n r s d a c)) (princ)) ");
  // Each answer feeds one prompt in turn: n matches the keyword No, the point 3,4 lies 5.0 from
  // the origin, 90 degrees becomes 1.5708 radians, and 4,5 gains a z of 0.0.
  type(L"ask n 7 2.5 hello 3,4 90 4,5\n");
  type(L"(prin1 answers)\n");
  EXPECT_TRUE(output().contains(QStringLiteral("(\"No\" 7 2.5 \"hello\" 5.0 1.5708 (4.0 5.0 0.0))")))
      << output().toStdString();
  // A cancelled prompt cancels the evaluation: nothing after it runs.
  type(L"(progn (setq after nil) (getint \"N: \") (setq after T)) ^C ");
  // The variable was set to nil before the prompt and would be T had evaluation gone on. Checking
  // the end of the transcript ties the nil to this last print.
  type(L"(prin1 after)\n");
  EXPECT_TRUE(output().endsWith(QStringLiteral("nil"))) << output().toStdString();
}

TEST_F(LISPDrawing, TheErrorNumberIsTheDrawingsERRNO)
{
  // The number is set through the host and read back through LISP, which shows that both use one
  // stored value.
  host()->SetZPCERRNO(52);
  EXPECT_EQ(52, host()->GetZPCERRNO());
  type(L"(getvar \"ERRNO\")\n");
  EXPECT_TRUE(output().contains(QStringLiteral("\n52"))) << output().toStdString();
  host()->SetZPCERRNO(0);
  EXPECT_EQ(0, host()->GetZPCERRNO());
}

TEST_F(LISPDrawing, EachDocumentHasItsOwnLISPCommands)
{
  CKrDocument* other = m_hub->GetKrDocumentManagerImpl()->NewDocument(CKrString(), 0, OdString(), CKrString());
  ASSERT_NE(nullptr, other);
  ASSERT_NE(m_document->GetKrLISP(), other->GetKrLISP()) << "one interpreter per document";
  type(L"(defun c:mark () (setq marked \"first\") (princ)) ");
  CKrSystemServices::CKrExpressionParserData data;
  data.m_bLispResultWanted = true;
  KrSendCommand(true, other, &data, OdResBuf::kRtRawText, L"mark\n", OdResBuf::kRtNone);
  EXPECT_TRUE(other->GetOutputContent()->toPlainText().contains(QStringLiteral("Unrecognized command MARK")))
      << other->GetOutputContent()->toPlainText().toStdString();
  type(L"(princ marked)\n");
  // The whole transcript is searched, so this also depends on the typed definition, which contains
  // the same word, not being echoed there.
  EXPECT_FALSE(output().contains(QStringLiteral("first"))) << "the first document's definition did not run";
  // The other document's own definition runs there.
  KrSendCommand(true, other, &data, OdResBuf::kRtRawText,
                L"(defun c:mark () (princ \"second's\") (princ)) mark\n", OdResBuf::kRtNone);
  EXPECT_TRUE(other->GetOutputContent()->toPlainText().contains(QStringLiteral("second's")))
      << other->GetOutputContent()->toPlainText().toStdString();
  // A closed document takes its commands with it.
  m_hub->GetKrDocumentManagerImpl()->CloseDocument(m_document);
  // The closed document must not be reached through the fixture any more. Both documents had
  // defined MARK, so the look-up that follows shows whose command remains.
  m_document = nullptr;
  OdEdCommandPtr left = odedRegCmds()->lookupCmd(OdString(L"MARK"));
  ASSERT_FALSE(left.isNull());
  EXPECT_EQ(CKrLISPCommand::GetLISPGroupName(other).toOdString(), left->groupName());
  // The fixture is handed the document that is still open, so that later use of m_document has a
  // live one.
  m_document = other;
}
