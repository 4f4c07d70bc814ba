// The stack of test contexts and what it switches on: the LISP functions of
// every document (also of one opened later), the trackers command, the
// default context's reports and folders.
#include "TestHooksFixture.h"

#include "testhooks/KrTestCommands.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <kit/EdCommandStack.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
// Drives the context stack through CKrTestUtilsImpl and watches its effects from outside, by LISP
// calls, the kit's command table and the files written. The first context installed switches the
// LISP functions and the KRATF_TR command on, and removing the last one switches them off. The
// functions answer from the context on top and through its document, so a context needs a document
// before LISP is evaluated. The command finds the utilities by the global pointer that the fixture
// sets, and the tests that change this pointer or the current directory put it back. 5005 is the
// result type of a string, the one for which evaluate fills in text.
const short kText = 5005;

bool commandKnown()
{
  // Asks the kit's own command stack rather than the utilities, so it shows what a user of the
  // command line would find.
  return !odedRegCmds()->lookupCmd(L"KRATF_TR").isNull();
}

TEST_F(TestHooks, NothingIsOfferedWithoutAContext)
{
  EXPECT_EQ(nullptr, m_utils->Context());
  // evaluate sets r to nil first, so an unknown function cannot leave an older string there. The
  // check is for "not a string" because r may read as nil or give no value at all.
  EXPECT_NE(kText, evaluate("(kratf_getdestinationfolder)").type);
  EXPECT_FALSE(commandKnown());
  m_utils->InstallTestContext(nullptr);
  EXPECT_EQ(nullptr, m_utils->Context()) << "a null context is ignored";
  EXPECT_FALSE(m_utils->IsRegistered());
}

TEST_F(TestHooks, TheLastContextInstalledIsCurrent)
{
  // The fixture gives a document to m_context alone, and the functions answer through the document
  // of the current context, so the second one needs it too.
  m_second.document = m_document;
  m_second.destination = CKrString(L"/second/out");
  m_utils->InstallTestContext(&m_context);
  EXPECT_EQ(&m_context, m_utils->Context());
  EXPECT_TRUE(m_utils->IsRegistered());
  EXPECT_TRUE(commandKnown());
  EXPECT_EQ("/tests/out", evaluate("(kratf_getdestinationfolder)").text);
  EXPECT_EQ("/tests/in", evaluate("(kratf_getsourcefolder)").text);

  m_utils->InstallTestContext(&m_second);
  EXPECT_EQ(&m_second, m_utils->Context());
  EXPECT_EQ("/second/out", evaluate("(kratf_getdestinationfolder)").text);
  // The stack goes from first, second to second, first. If the first were entered twice instead,
  // the single removal below would uncover it again and not the second.
  m_utils->InstallTestContext(&m_context);
  EXPECT_EQ(&m_context, m_utils->Context()) << "installed again, it moves to the top";
  m_utils->RemoveTestContext(&m_context);
  EXPECT_EQ(&m_second, m_utils->Context()) << "it was in the stack once";
  EXPECT_TRUE(m_utils->IsRegistered());

  m_utils->RemoveTestContext(&m_second);
  EXPECT_EQ(nullptr, m_utils->Context());
  EXPECT_FALSE(m_utils->IsRegistered());
  EXPECT_FALSE(commandKnown());
  EXPECT_NE(kText, evaluate("(kratf_getdestinationfolder)").type) << "the functions are gone";
}

TEST_F(TestHooks, ADocumentOpenedLaterOffersTheFunctions)
{
  // Kept so that m_document, the drawing evaluate falls back to, is surely the first one again at
  // the end.
  CKrDocument* first = m_document;
  m_utils->InstallTestContext(&m_context);
  CKrDocument* second = newDrawing();
  ASSERT_NE(nullptr, second);
  // The functions answer through the interface of the context's document.
  m_context.document = second;
  const Evaluation e = evaluate("(kratf_getdestinationfolder)", second);
  EXPECT_EQ("/tests/out", e.text) << e.printed.toStdString();
  // The context still points to the second document, so it leaves the stack before that document
  // is closed.
  m_utils->RemoveTestContext(&m_context);
  EXPECT_NE(kText, evaluate("(kratf_getdestinationfolder)", second).type);
  m_hub->GetKrDocumentManagerImpl()->CloseDocument(second);
  m_document = first;
}

TEST_F(TestHooks, TheDefaultContextReportsToTheCommandLine)
{
  m_utils->InstallDefaultContext();
  IKrTestContext* context = m_utils->Context();
  ASSERT_NE(nullptr, context);
  // The default context has no document or folders set by the test: it takes the active document,
  // the system's temporary folder and the drawing's DWGPREFIX.
  EXPECT_EQ(ACTIVE_DOCUMENT(), context->GetKrDocument());
  EXPECT_EQ(QDir::tempPath(), context->GetDestinationFolder().toQString());
  EXPECT_EQ(CKrString(database()->getDWGPREFIX()).toQString(), context->GetSourceFolder().toQString());

  const Evaluation passed = evaluate("(kratf_reportteststatus \"report\" \"SUCCESS\" \"first <check>\")");
  EXPECT_TRUE(passed.printed.contains("SUCCESS: first <check>")) << passed.printed.toStdString();
  // A status word other than success is reported as FAILURE, and the %s in the comment must come
  // out as written.
  const Evaluation failed = evaluate("(kratf_reportteststatus \"report\" \"bad\" \"second %s\")");
  EXPECT_TRUE(failed.printed.contains("FAILURE: second %s")) << failed.printed.toStdString();

  m_utils->InstallDefaultContext();
  EXPECT_EQ(context, m_utils->Context()) << "one default context";
  // Two installs were made, but the context is in the stack once, so one removal empties it.
  m_utils->RemoveDefaultContext();
  EXPECT_EQ(nullptr, m_utils->Context());
  EXPECT_FALSE(m_utils->IsRegistered());
}

TEST_F(TestHooks, TheTrackersCommandNeedsADocumentWithADisplay)
{
  QTemporaryDir folder;
  const QString previous = QDir::currentPath();
  // The command writes kratf_tr.png into the current directory, so the test moves to a folder of
  // its own where the file cannot be left over from another run.
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  SetKrTestUtils(nullptr);
  EXPECT_EQ(kKrResultError, KrTestCmds::g_commandKRATF.Execute(nullptr)) << "no test utilities";
  SetKrTestUtils(m_utils.get());
  m_context.document = nullptr;
  m_utils->InstallTestContext(&m_context);
  EXPECT_EQ(kKrResultError, KrTestCmds::g_commandKRATF.Execute(nullptr)) << "the context has no document";
  // Starts with a real picture so that the null check below proves something: a failed capture
  // must clear what it was given.
  QImage image(4, 4, QImage::Format_RGB32);
  EXPECT_FALSE(m_utils->TestGSCapture(image));
  EXPECT_TRUE(image.isNull());
  EXPECT_FALSE(QFile::exists("kratf_tr.png"));
  EXPECT_EQ(0x5840003u, KrTestCmds::g_commandKRATF.flags());
  // Leaves the folder before its destructor deletes it at the end of the test.
  QDir::setCurrent(previous);
}

TEST_F(TestHooks, TextFileMismatchesAreReportedToTheCurrentContext)
{
  QTemporaryDir folder;
  QFile a(folder.filePath("a.xml"));
  a.open(QIODevice::WriteOnly);
  a.write("<x/>\n");
  a.close();
  QFile b(folder.filePath("b.xml"));
  b.open(QIODevice::WriteOnly);
  b.write("<y/>\n");
  b.close();
  EXPECT_FALSE(m_utils->CompareXML(CKrString(a.fileName()), CKrString(b.fileName()), CKrString()))
      << "no context: nothing reported";
  m_utils->InstallTestContext(&m_context);
  EXPECT_TRUE(m_utils->CompareXML(CKrString(a.fileName()), CKrString(a.fileName()), CKrString()));
  EXPECT_FALSE(m_utils->CompareXML(CKrString(a.fileName()), CKrString(b.fileName()), CKrString()));
  // One report in all: the comparison made before the install and the one of a file with itself
  // have added none.
  ASSERT_EQ(1u, m_context.reports.size());
  EXPECT_EQ("FAILURE The files are different. @CKrTestUtils::CompareXML", m_context.reports[0]);
}

TEST(KrTestUtilsLifetime, InitializeOnceAndUninitialize)
{
  // Runs without the fixture and needs the global pointer to be null at the start, as the
  // fixture's TearDown leaves it.
  ASSERT_EQ(nullptr, GetKrTestUtils());
  KrTestUtilsInitialize();
  CKrTestUtils* utils = GetKrTestUtils();
  ASSERT_NE(nullptr, utils);
  KrTestUtilsInitialize();
  EXPECT_EQ(utils, GetKrTestUtils()) << "made once";
  RecordingTestContext context;
  utils->InstallTestContext(&context);
  EXPECT_EQ(&context, utils->Context()) << "no document manager: installed, nothing registered";
  utils->RemoveTestContext(&context);
  KrTestUtilsUninitialize();
  EXPECT_EQ(nullptr, GetKrTestUtils());
  // A second call finds the utilities already gone and must do no harm.
  KrTestUtilsUninitialize();
}
}  // namespace

namespace
{
// The drawing's display as the captures see it: a picture of the device's
// size, kept in the files named, and the trackers command's own file.
TEST_F(TestHooks, CapturesOfTheDrawingsDisplay)
{
  ASSERT_NE(nullptr, m_document->GetKrDisplayDevice());
  m_utils->InstallTestContext(&m_context);
  QImage direct;
  ASSERT_TRUE(m_utils->TestGSCapture(direct));
  QTemporaryDir folder;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  const Evaluation capture = evaluate(QStringLiteral("(kratf_statistics \"GS\" \"Capture\" \"%1\")")
                                          .arg(folder.filePath("capture.png")));
  EXPECT_TRUE(capture.errors().isEmpty()) << capture.printed.toStdString();
  const Evaluation trackers = evaluate(QStringLiteral("(kratf_statistics \"gs\" \"trackers\" '(1.0 2.0 0.0) \"%1\")")
                                           .arg(folder.filePath("trackers.png")));
  EXPECT_TRUE(trackers.errors().isEmpty()) << trackers.printed.toStdString();
  EXPECT_TRUE(evaluate("(kratf_statistics \"gs\" \"redraw\")").errors().isEmpty());
  EXPECT_TRUE(evaluate("(kratf_statistics \"gs\" \"REGEN\")").errors().isEmpty());
  const int command = KrTestCmds::g_commandKRATF.Execute(nullptr);
  QImage tracked;
  // Whether trackers can be drawn depends on the display, so the utilities are asked directly, and
  // the command's result and its file have to agree with their answer.
  const bool drawn = m_utils->TestGSTrackers(tracked, OdGePoint3d(0, 0, 0), 0);
  EXPECT_EQ(drawn ? kKrResultNormal : kKrResultError, command);
  EXPECT_EQ(drawn, QFile::exists("kratf_tr.png"));
  // The capture may answer true and still give a null picture; the kept files are then not looked
  // at.
  if (!direct.isNull())
  {
    const QImage kept(folder.filePath("capture.png"));
    EXPECT_EQ(direct.size(), kept.size());
    EXPECT_TRUE(QFile::exists(folder.filePath("trackers.png")));
  }
  QDir::setCurrent(previous);
}
}  // namespace
