// The command window and its input line on real documents of a started hub:
// lines finished into the document's output content and LASTPROMPT, the
// command prompt, typed text sent once it holds a token, the keys of the
// input line, recall, Tab completion, postponed output and the escaping of
// what the user typed.
#include "../../platform/kernel/helpers/StagedModuleFolder.h"
#include "hub/KrSystemServicesImpl.h"

#include "app/KrApplication.h"

#include "commandline/KrCommandLine.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandParser.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrCommandsHistoryImpl.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "documents/KrDocumentManagerImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrTracker.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRange.h>
#include <kernel/KrUserIO.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/EdCommandStack.h>
#include <kit/RxModule.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// What reached the command entry: the first value of each chain.
struct Sent
{
  int type;
  QString text;
};
// recordingEntry is a free function with no fixture to write into, so the chains are kept here.
// They outlive a test, which is why SetUp and openWindow clear them.
std::vector<Sent>& sent()
{
  static std::vector<Sent> chains;
  return chains;
}

// Takes the place of the real command entry: it runs nothing, notes the first value of the chain
// and reports a normal result. A value that is not text, such as a cancel, is recorded by its type
// with an empty text. A null chain leaves no record.
OdResBufPtr recordingEntry(bool, CKrDocument*, const CKrSystemServices::CKrExpressionParserData*,
                           const OdResBufPtr& chain)
{
  if (!chain.isNull())
    sent().push_back({chain->restype(),
                      chain->restype() == OdResBuf::kRtRawText || chain->restype() == OdResBuf::kRtString
                          ? QString::fromStdWString(chain->getString().str())
                          : QString()});
  return OdResBuf::newRb(kKrResultNormal);
}

QStringList sentTexts()
{
  QStringList texts;
  for (const Sent& s : sent())
    texts << s.text;
  return texts;
}

// A command of the command stack that does nothing.
class NamedCommand : public OdEdCommand
{
public:
  explicit NamedCommand(const wchar_t* name) : m_name(name) {}
  OdString groupName() const override { return L"COMMANDWINDOWTESTS"; }
  OdString globalName() const override { return m_name; }
  void execute(OdEdCommandContext*) override {}
  // Reference counting is switched off because tests create these commands as local variables; a
  // release by the command stack must not try to delete them.
  void addRef() override {}
  void release() override {}

private:
  OdString m_name;
};

// A command token that keeps a document's command context busy.
class BusyToken : public CKrCommandToken
{
};

// Runs while it lives, with a parser that holds more input: the answers of
// the prompts are at hand, as in a script.
class InputAtHand : public CKrExecutionContext
{
public:
  explicit InputAtHand(const wchar_t* rest)
      : m_parser(nullptr, OdResBuf::newRb(OdResBuf::kRtRawText, OdString(rest)))
  {
    // Paired with LeaveRun in the destructor, so the scope of the object decides which prompts
    // find a running context with input left.
    EnterRun();
  }
  ~InputAtHand() override { LeaveRun(); }
  CKrExpressionParser* GetKrExpressionParser() const override { return const_cast<CKrCommandParser*>(&m_parser); }
  // Has nothing to do here: the constructor enters the run by itself, and the prompts look at the
  // parser.
  OdResBufPtr Run(CKrExpressionParser*) override { return OdResBufPtr(); }

private:
  CKrCommandParser m_parser;
};

// Starts a real hub for each test and takes it down afterwards. Tests that check what the line
// sends use openWindow, which puts the recorder in as command entry. Tests that run commands
// create the window themselves and keep the real entry.
class CommandWindow : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Has to come before the hub starts, so that folders looked up through these variables lie in
    // the temporary folder and not in the home of whoever runs the tests.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    {
      const QString folder = m_home.path() + QLatin1Char('/') + QString::fromLatin1(variable);
      QDir().mkpath(folder);
      qputenv(variable, folder.toLocal8Bit());
    }
    m_resources = std::make_unique<CKrResourcesImpl>(QStringLiteral(OMBREL_STAGE_DIR "/bin"));
    SetKrResources(m_resources.get());
    CKrMessageBox::setTestMode(true);
    m_modules = std::make_unique<StagedModuleFolder>();
    KrSetProfileConnections(KrApplicationProfileConnections());
    m_hub = std::make_unique<CKrSystemServicesImpl>();
    m_hub->InitializeDWGDirect(nullptr, nullptr, nullptr);
    ASSERT_FALSE(m_hub->IsApplicationExiting());
    KrInstallCommandLine(m_filter, QCoreApplication::instance(), CKrCommandLineConnections());
    KrInstallCommandWindowOutput();
    // Read once the command line is installed, so that newDrawing can bring this entry back after
    // openWindow has replaced it.
    m_realEntry = GetKrCommandEntry();
    // The prompt is this text with a colon and a blank behind it, hence the "Command: " that the
    // tests expect.
    host()->setCMDLNTEXT(OdString(L"Command"));
    sent().clear();
  }
  void TearDown() override
  {
    SetKrCommandEntry(nullptr);
    // The order matters: the window goes before the documents it shows, and the documents are
    // closed while the hub and its document manager still exist.
    m_window.reset();
    // Calls the manager directly, because close() would erase from the vector this loop walks.
    for (CKrDocument* document : m_documents)
      manager()->CloseDocument(document);
    KrUninstallCommandLine(m_filter);
    m_hub->UninitializeDWGDirect();
    m_hub.reset();
    KrSetProfileConnections(CKrProfileConnections());
    m_modules.reset();
    CKrMessageBox::clearTestState();
    CKrMessageBox::setTestMode(false);
    // SetUp handed over a raw pointer to m_resources, so it is withdrawn before the fixture
    // destroys the object.
    SetKrResources(nullptr);
  }

  CKrDocumentManagerImpl* manager() { return m_hub->GetKrDocumentManagerImpl(); }
  CKrHostAppServices* host() { return m_hub->GetHostAppServices(); }

  CKrDocument* newDrawing()
  {
    // The start-up command of a new drawing runs through the real entry.
    const KrCommandEntryFn entry = GetKrCommandEntry();
    SetKrCommandEntry(m_realEntry);
    CKrDocument* document = manager()->NewDocument(CKrString(), 0, OdString(), CKrString());
    SetKrCommandEntry(entry);
    if (document)
      m_documents.push_back(document);
    return document;
  }
  void close(CKrDocument* document)
  {
    // Taken off the list first, or TearDown would close the same document a second time.
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), document), m_documents.end());
    manager()->CloseDocument(document);
  }
  // A main command window following a new document; the command entry then records.
  CKrDocument* openWindow()
  {
    // The window is there before the drawing is made, so that it can follow the new document as it
    // becomes active.
    m_window = std::make_unique<CKrCommandWindow>(false);
    CKrDocument* document = newDrawing();
    // Recording starts after the drawing exists, since its start-up command needs the real entry.
    SetKrCommandEntry(&recordingEntry);
    sent().clear();
    // On a quiescent document an empty text opens the command prompt, so tests begin with
    // "Command: " on the line.
    m_window->AddPrompt(CKrString(), document);
    return document;
  }
  CKrCommandLine* line() { return m_window->GetCommandLine(); }
  // Gives the live record, not a copy. Tests that write to it call AddPrompt or UpdateCommandLine
  // afterwards to bring the change onto the line.
  CKrCommandWindowContext::CKrLineData& lineOf(CKrDocument* document)
  {
    return KrCommandLineContext(document)->GetLineData();
  }
  static QString output(CKrDocument* document) { return document->GetOutputContent()->toPlainText(); }
  QString lastPrompt() { return QString::fromStdWString(host()->getLASTPROMPT().str()); }
  // The text of the input line, prompt included.
  QString shownLine() { return line()->toPlainText().replace(QChar(0xA0), QLatin1Char(' ')); }

  QTemporaryDir m_home;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  std::unique_ptr<StagedModuleFolder> m_modules;
  std::unique_ptr<CKrSystemServicesImpl> m_hub;
  CKrEventFilter m_filter;
  std::unique_ptr<CKrCommandWindow> m_window;
  std::vector<CKrDocument*> m_documents;
  KrCommandEntryFn m_realEntry = nullptr;
};

// AddText calls back with the lines it finishes; the rest stays in the context's line data, where
// the caller checks it.
std::vector<QString> collect(CKrCommandWindowContext& context, const CKrString& text)
{
  std::vector<QString> lines;
  context.AddText(text, [&lines](const CKrString& line) { lines.push_back(line.toQString()); });
  return lines;
}
} // namespace

// ---------------------------------------------------------------------------
// Lines of the open line record

TEST(CommandWindowContext, LineFeedsFinishLinesAndTheRestStaysOpen)
{
  // The open line is made of prefix, typed input and suffix. With prefix "Command: ", typed "ab"
  // and the text "c d\nNext: ", the line feed finishes "Command: abc d" and "Next: " becomes the
  // new prefix, with nothing typed. Without a line feed, "Next: " goes into the suffix and "ab"
  // stays typed.
  struct Case
  {
    const char* label;
    // Rich text, passed on as it is, while the typed part beside it is plain text and is escaped
    // when the line is finished.
    const wchar_t* prefix;
    const wchar_t* typed;
    // A string object and not a pointer, because one case holds null characters; its length of 7
    // is given explicitly, as a pointer would end at the first of them.
    std::wstring text;
    std::vector<QString> lines;
    QString prefixAfter;
    QString suffixAfter;
    QString typedAfter;
  };
  // A carriage return takes effect through the character behind it. "10%\r20%" leaves "20%", but
  // "10%\r\n" still finishes "10%", and a carriage return at the end of the text leaves "10%"
  // open. When it does restart the line, the prefix and the typed input go as well.
  const Case cases[] = {
      {"a run of line feeds counts as one", L"", L"", L"word\n\n\nsecond", {"word"}, "second", "", ""},
      {"the open prompt starts the finished line", L"Command: ", L"", L"\nnext", {"Command:"}, "next", "", ""},
      {"typed text joins the line, escaped", L"Command: ", L"<b>&", L"\n", {"Command: &lt;b&gt;&amp;"}, "", "", ""},
      {"prompt text stays rich text", L"<b>Point</b> ", L"1,2", L"\n", {"<b>Point</b> 1,2"}, "", "", ""},
      {"trailing blanks are cut, blank lines dropped", L"Prompt:   ", L"", L"\n  \n", {"Prompt:"}, "  ", "", ""},
      {"a carriage return restarts the line", L"", L"", L"10%\r20%", {}, "20%", "", ""},
      {"a carriage return and a character empty the typed input", L"Command: ", L"ab", L"\rX", {}, "X", "", ""},
      {"text arriving while typing goes behind the typed text", L"Command: ", L"ab", L"Next: ", {}, "Command: ",
       "Next: ", "ab"},
      {"text before a line feed ends the line behind the typed text", L"Command: ", L"ab", L"c d\nNext: ",
       {"Command: abc d"}, "Next: ", "", ""},
      {"several lines in one text", L"", L"", L"\none\ntwo \nthree\n", {"one", "two", "three"}, "", "", ""},
      {"a carriage return before the line feed keeps the line", L"", L"", L"10%\r\n", {"10%"}, "", "", ""},
      {"text before a closing carriage return stays open", L"Wait: ", L"", L"10%\r", {}, "Wait: 10%", "", ""},
      {"a null character is text like the others", L"", L"", std::wstring(L"a\0b\nc\0d", 7),
       {QString::fromWCharArray(L"a\0b", 3)}, QString::fromWCharArray(L"c\0d", 3), "", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    // The context works without a window, hub or document, so the record can be filled by hand and
    // read back.
    CKrCommandWindowContext context;
    context.GetLineData().m_prefix = c.prefix;
    context.GetLineData().m_userInput = c.typed;
    EXPECT_EQ(c.lines, collect(context, c.text));
    EXPECT_EQ(c.prefixAfter, context.GetLineData().m_prefix.toQString());
    EXPECT_EQ(c.suffixAfter, context.GetLineData().m_suffix.toQString());
    EXPECT_EQ(c.typedAfter, context.GetLineData().m_userInput.toQString());
  }
}

// ---------------------------------------------------------------------------
// Output, prompt and LASTPROMPT

TEST_F(CommandWindow, FinishedLinesLandInTheOutputContentAndLastPrompt)
{
  CKrDocument* document = openWindow();
  // With a token on its stack the document is not quiescent, so the unfinished "Specify point: "
  // stays on the line and no command prompt is opened.
  BusyToken busy;
  document->GetKrCommandContext()->PushToken(&busy);
  m_window->AddPrompt(L"\nfirst\nsecond\nSpecify point: ", document);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("first\nsecond")));
  // LASTPROMPT takes the last finished line, not the prompt that is still open.
  EXPECT_EQ(QStringLiteral("second"), lastPrompt());
  EXPECT_EQ(QStringLiteral("Specify point: "), shownLine()) << "the unfinished rest is the prompt";
  // The output window shows the document's own content object, so text written while another
  // document is shown needs no copying later.
  EXPECT_EQ(document->GetOutputContent(), m_window->GetCommandOutputWindow()->document());
  document->GetKrCommandContext()->PopToken();
}

// While the answers are at hand the line is built, arranged and painted once
// the events run; then it shows the last prompt at its full height.
TEST_F(CommandWindow, APromptWithItsAnswerAtHandIsArrangedOnceTheEventsRun)
{
  CKrDocument* document = openWindow();
  m_window->resize(360, 300);
  m_window->show();
  QCoreApplication::processEvents();
  // Measured with the short command prompt showing, as the height the wrapped prompt must exceed.
  const int oneLine = line()->height();
  BusyToken busy;
  document->GetKrCommandContext()->PushToken(&busy);
  QString prompt;
  // Ten words of 6 characters and thirty of 7, blanks included, make 270 characters, and "point: "
  // adds 7 more. That is far too long for one line in a window 360 pixels wide.
  for (int i = 0; i < 40; ++i)
    prompt += QStringLiteral("word%1 ").arg(i);
  prompt += QStringLiteral("point: ");
  {
    // The parser still holds "0,0\n", so both prompts are written while their answer is at hand.
    // The first is overtaken by the second before anything has to be painted.
    InputAtHand script(L"0,0\n");
    m_window->AddPrompt(L"\nSpecify first point: ", document);
    m_window->AddPrompt(CKrString(L"\n") + CKrString(prompt), document);
    // Run inside the scope, so the delayed arranging has to happen while input is still at hand
    // and may not wait for the script to end.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(prompt, shownLine());
  EXPECT_GT(line()->height(), oneLine) << "the long prompt wraps";
  // The line grows with its text but no higher than the window.
  EXPECT_EQ(line()->height(), std::min(line()->CalculateHeight(), m_window->height()));
  // QRect::bottom() is top + height - 1, so a line that sits on the window's lower edge ends at
  // height() - 1.
  EXPECT_EQ(line()->geometry().bottom(), m_window->height() - 1);
  document->GetKrCommandContext()->PopToken();
}

TEST_F(CommandWindow, AQuiescentDocumentShowsTheCommandPrompt)
{
  CKrDocument* document = openWindow();
  // Wipes the open line, so that the empty text below has to build the command prompt anew.
  lineOf(document) = CKrCommandWindowContext::CKrLineData();
  m_window->AddPrompt(L"", document);
  EXPECT_EQ(QStringLiteral("Command: "), shownLine());

  const QString before = output(document);
  m_window->AddPrompt(L"", document);
  EXPECT_EQ(before, output(document)) << "an open prompt is left alone";

  // The text holds no line feed, yet the line is finished: it joins the open "Command: ", goes to
  // the output, and a fresh command prompt opens because nothing is running.
  m_window->AddPrompt(L"Regenerating.", document);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("Command: Regenerating.")));
  EXPECT_EQ(QStringLiteral("Command: "), shownLine());
  EXPECT_EQ(QStringLiteral("Command: Regenerating."), lastPrompt());
}

TEST_F(CommandWindow, WithoutAWindowTheHubsOutputReachesTheDocument)
{
  CKrDocument* document = newDrawing();
  ASSERT_EQ(nullptr, CKrCommandWindow::GetMain());
  m_hub->WriteLine(L"Hello", document);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("Hello"))) << "the command prompt finished the line";
  // The leading line feed finishes the open "Command: ", whose trailing blank is cut. That is why
  // a bare "Command:" stands between the two lines.
  m_hub->Write(L"\nSecond line\n", document);
  const QString text = output(document);
  EXPECT_TRUE(text.endsWith(QStringLiteral("Hello\nCommand:\nSecond line"))) << text.toStdString();
  EXPECT_EQ(QStringLiteral("Second line"), lastPrompt());
  // The open line is kept for the document even though no window shows it.
  EXPECT_EQ(QStringLiteral("Command: "), lineOf(document).m_prefix.toQString());
}

TEST_F(CommandWindow, TheHubsOutputReachesTheMainCommandWindow)
{
  CKrDocument* document = openWindow();
  m_hub->WriteLine(L"Through the hub", document);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("Through the hub")));
  EXPECT_EQ(QStringLiteral("Command: "), shownLine());
}

TEST_F(CommandWindow, ALineForAnotherDocumentWaitsInItsContent)
{
  CKrDocument* first = openWindow();
  CKrDocument* second = newDrawing();
  ASSERT_EQ(second, m_window->GetKrDocument());
  m_window->AddPrompt(L"\nshown\n", second);
  // first is not shown at this point: its text must land in its own content and leave the window
  // and LASTPROMPT as they are.
  m_window->AddPrompt(L"\nwaiting\n", first);
  EXPECT_TRUE(output(first).endsWith(QStringLiteral("waiting")));
  EXPECT_FALSE(output(second).contains(QStringLiteral("waiting")));
  EXPECT_EQ(QStringLiteral("shown"), lastPrompt()) << "only the current document sets LASTPROMPT";

  manager()->SetActiveDocument(first);
  EXPECT_EQ(first, m_window->GetKrDocument());
  EXPECT_EQ(first->GetOutputContent(), m_window->GetCommandOutputWindow()->document());
  // Since "waiting" was finished, first has had an open "Command: ". The line feed here finishes
  // that too, so "Command:" comes between the two texts.
  m_window->AddPrompt(L"\nnow shown\n", first);
  EXPECT_TRUE(output(first).endsWith(QStringLiteral("waiting\nCommand:\nnow shown")));
  EXPECT_FALSE(output(second).contains(QStringLiteral("now shown")));
  EXPECT_EQ(QStringLiteral("now shown"), lastPrompt());
}

TEST_F(CommandWindow, AClosedDocumentLeavesNoOpenLineBehind)
{
  CKrDocument* first = openWindow();
  CKrDocument* second = newDrawing();
  // Makes second the document in the background, so its prompt is held in its own context while
  // the window shows first.
  manager()->SetActiveDocument(first);
  BusyToken busy;
  second->GetKrCommandContext()->PushToken(&busy);
  m_window->AddPrompt(L"\nSpecify point: ", second);
  second->GetKrCommandContext()->PopToken();
  ASSERT_EQ(QStringLiteral("Specify point: "), m_window->GetContext(second)->GetLineData().m_prefix.toQString());
  close(second);
  // Memory of a closed document can be given to a later one, so the record found under this
  // address must not still hold "Specify point: ".
  EXPECT_TRUE(m_window->GetContext(second)->GetLineData().m_prefix.isEmpty())
      << "a drawing made later at the same place starts with a line of its own";
  EXPECT_EQ(QStringLiteral("Command: "), m_window->GetContext(first)->GetLineData().m_prefix.toQString());
}

TEST_F(CommandWindow, ClosingDocumentsSwitchesToTheActiveOneThenDisables)
{
  CKrDocument* first = openWindow();
  CKrDocument* second = newDrawing();
  ASSERT_EQ(second, m_window->GetKrDocument());
  close(second);
  // The window has to follow the manager's choice of the next active document, and with two
  // drawings that is first.
  EXPECT_EQ(manager()->GetActiveDocument(), m_window->GetKrDocument());
  EXPECT_EQ(first, m_window->GetKrDocument());
  EXPECT_TRUE(m_window->isEnabled());
  close(first);
  EXPECT_EQ(nullptr, m_window->GetKrDocument());
  EXPECT_FALSE(m_window->isEnabled());
  // Text without a document has no content to go to; the output window must stay empty and the
  // call must do no harm.
  m_window->AddPrompt(L"\nnobody\n", nullptr);
  EXPECT_TRUE(m_window->GetCommandOutputWindow()->document()->isEmpty());
}

TEST_F(CommandWindow, OutputDuringARecoveryOpenIsWrittenWhenItEnds)
{
  CKrDocument* document = openWindow();
  // The two commands differ in nothing but their global name, so the name is what makes the window
  // hold output back.
  NamedCommand recover(L"ROPEN");
  NamedCommand other(L"LINE");
  // The reactor functions are called directly, in the order the command stack would use:
  // commandWillStart, then output, then commandEnded.
  m_window->commandWillStart(&other, nullptr);
  m_window->AddPrompt(L"\nat once\n", document);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("at once")));

  m_window->commandWillStart(&recover, nullptr);
  m_window->AddPrompt(L"\nheld one\nheld two\n", document);
  EXPECT_FALSE(output(document).contains(QStringLiteral("held")));
  // The end of the command writes the held lines in the order they came, and LASTPROMPT is set
  // then, to the last of them.
  m_window->commandEnded(&recover, nullptr);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("held one\nheld two")));
  EXPECT_EQ(QStringLiteral("held two"), lastPrompt());
  EXPECT_TRUE(KrCommandLineContext(document)->GetPostponedOutput().empty());
}

TEST_F(CommandWindow, TypedMarkupIsShownAsTypedNeverAsRichText)
{
  CKrDocument* document = openWindow();
  QTest::keyClicks(line(), QStringLiteral("<b>x"));
  EXPECT_EQ(QStringLiteral("Command: <b>x"), shownLine());
  // The leading line feed finishes the line with the typed text in it; this is where the text
  // would turn into markup if it were not escaped.
  m_window->AddPrompt(L"\nUnknown command.", document);
  EXPECT_TRUE(output(document).contains(QStringLiteral("Command: <b>x\n")));
  // toHtml writes bold text with a font weight, so a tag taken as markup would show up here.
  EXPECT_FALSE(document->GetOutputContent()->toHtml().contains(QStringLiteral("font-weight:600")))
      << "the typed tag made no bold text";

  host()->setCMDLNTEXT(OdString(L"<i>Ready"));
  // Two texts are needed. The first still joins the line opened with the old prompt, and finishing
  // it opens the new one; the second then stands behind "<i>Ready: ".
  m_window->AddPrompt(L"first", document);
  m_window->AddPrompt(L"done", document);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("<i>Ready: done")));

  // an empty variable shows no bare colon
  host()->setCMDLNTEXT(OdString(L""));
  // As above, the first text ends the line opened with the former prompt, and the second shows the
  // new one.
  m_window->AddPrompt(L"again", document);
  m_window->AddPrompt(L"over", document);
  EXPECT_TRUE(output(document).endsWith(QStringLiteral("\nCommand: over"))) << output(document).right(40).toStdString();
}

// ---------------------------------------------------------------------------
// Keys of the input line

TEST_F(CommandWindow, TypedTextIsSentOnceItHoldsAToken)
{
  openWindow();
  struct Case
  {
    const char* label;
    QString keys;
    bool enter;
    QStringList expected;
  };
  // Text goes out when a blank or Enter ends a token. The blank in "(setq a 1 " ends none, because
  // the parenthesis is still open; once it is closed, the next blank sends the expression.
  const Case cases[] = {
      {"a word alone waits", QStringLiteral("line"), false, {}},
      {"a blank ends the word", QStringLiteral("line "), false, {QStringLiteral("line ")}},
      {"Enter sends the line with its line feed", QStringLiteral("circle"), true, {QStringLiteral("circle\n")}},
      {"Enter on an empty line sends a bare line feed", QString(), true, {QStringLiteral("\n")}},
      {"an open expression waits for its end", QStringLiteral("(setq a 1 "), false, {}},
      {"a closed expression is sent", QStringLiteral("(setq a 1) "), false, {QStringLiteral("(setq a 1) ")}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    // Some cases leave text on the line, such as "line" or the open expression. It is removed
    // first, and the record is cleared after that, so that a case starts from nothing.
    line()->SetUserInput(CKrString(), true);
    sent().clear();
    QTest::keyClicks(line(), c.keys);
    if (c.enter)
      QTest::keyClick(line(), Qt::Key_Return);
    EXPECT_EQ(c.expected, sentTexts());
    // The line sends raw text and leaves the cutting into tokens to the receiver.
    for (const Sent& s : sent())
      EXPECT_EQ(int(OdResBuf::kRtRawText), s.type);
  }
}

TEST_F(CommandWindow, ShiftSpaceInsertsNothingAndShiftLettersType)
{
  openWindow();
  QTest::keyClicks(line(), QStringLiteral("li"));
  // Taken as an ordinary blank, this key would end the word and send "li ".
  QTest::keyClick(line(), Qt::Key_Space, Qt::ShiftModifier);
  QTest::keyClick(line(), 'N', Qt::ShiftModifier);
  EXPECT_EQ(QStringLiteral("liN"), line()->GetUserInput().toQString());
  EXPECT_TRUE(sent().empty());
}

TEST_F(CommandWindow, EscapeCancelsEvenWithTextTyped)
{
  openWindow();
  QTest::keyClicks(line(), QStringLiteral("ab"));
  QTest::keyClick(line(), Qt::Key_Escape);
  // One chain goes out: the cancel. The typed "ab" is not sent along with it.
  ASSERT_EQ(1u, sent().size());
  EXPECT_EQ(int(OdResBuf::kRtCancel), sent()[0].type);
}

TEST_F(CommandWindow, HoldingEnterSendsTheFirstPressAndFourRepeats)
{
  openWindow();
  auto press = [this](bool repeat) {
    // Built by hand because the test needs the auto-repeat flag, which marks a held key.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
    QCoreApplication::sendEvent(line(), &key);
  };
  press(false);
  // Seven repeats arrive, and four of them are sent: 1 + 4 = 5 chains.
  for (int i = 0; i < 7; ++i)
    press(true);
  EXPECT_EQ(5u, sent().size());
  // A press without the flag starts the count again, so it and its repeat both go out: 5 + 2 = 7.
  press(false);
  press(true);
  EXPECT_EQ(7u, sent().size()) << "a new press starts counting again";
}

TEST_F(CommandWindow, TheCursorStaysInsideTheTypedInput)
{
  openWindow();
  QTest::keyClicks(line(), QStringLiteral("abc"));
  // The first position behind the prompt; Home, Left and Backspace must not go past it.
  const int first = line()->GetFirstCursorPosition();
  QTest::keyClick(line(), Qt::Key_Home);
  EXPECT_EQ(first, line()->textCursor().position());
  QTest::keyClick(line(), Qt::Key_Left);
  EXPECT_EQ(first, line()->textCursor().position()) << "Left at the start does nothing";
  QTest::keyClick(line(), Qt::Key_Backspace);
  EXPECT_EQ(QStringLiteral("Command: abc"), shownLine()) << "the prompt cannot be erased";
  QTest::keyClick(line(), Qt::Key_End);
  QTest::keyClick(line(), Qt::Key_Right);
  EXPECT_EQ(line()->GetLastCursorPosition(), line()->textCursor().position());
  // From the end of the input Backspace works as usual and makes "abc" into "ab".
  QTest::keyClick(line(), Qt::Key_Backspace);
  EXPECT_EQ(QStringLiteral("ab"), line()->GetUserInput().toQString());
  EXPECT_TRUE(sent().empty());
}

TEST_F(CommandWindow, BackspaceAtTheStartTakesBackWhatIsPending)
{
  CKrDocument* document = openWindow();
  // The pending text is what waits to be executed, and the echo is the part of it that the line
  // shows. Here they differ: "_LI" is pending and "LI" is shown.
  KrPendingExecutionText(document) = L"_LI";
  lineOf(document).m_echoText = L"LI";
  line()->UpdateCommandLine(true);
  ASSERT_EQ(QStringLiteral("Command: LI"), shownLine());
  // Nothing is typed, so Backspace takes the last character from both: "_LI" becomes "_L" and "LI"
  // becomes "L".
  QTest::keyClick(line(), Qt::Key_Backspace);
  EXPECT_EQ(QStringLiteral("_L"), KrPendingExecutionText(document).toQString());
  EXPECT_EQ(QStringLiteral("Command: L"), shownLine());
  QTest::keyClicks(line(), QStringLiteral("x"));
  EXPECT_EQ(QStringLiteral("x"), line()->GetUserInput().toQString()) << "the echo is no typed input";
  // Removes the typed "x", which the next Backspace would otherwise erase in place of the pending
  // text.
  line()->SetUserInput(CKrString(), true);
  lineOf(document).m_echoText = CKrString();
  line()->UpdateCommandLine(true);
  QTest::keyClick(line(), Qt::Key_Backspace);
  EXPECT_EQ(QStringLiteral("_"), KrPendingExecutionText(document).toQString()) << "without an echo only the pending text";
  EXPECT_EQ(QStringLiteral("Command: "), shownLine());
  EXPECT_TRUE(sent().empty());
}

TEST_F(CommandWindow, ALeftClickInThePromptPutsTheCursorAtTheEndOfTheInput)
{
  openWindow();
  QTest::keyClicks(line(), QStringLiteral("abc"));
  // Moves the cursor away from the end, so that finding it there afterwards is the work of the
  // click.
  QTest::keyClick(line(), Qt::Key_Home);
  // A cursor made from the document stands at position 0, which is the first character of the
  // prompt.
  const QRect start = line()->cursorRect(QTextCursor(line()->document()));
  QTest::mouseClick(line()->viewport(), Qt::LeftButton, Qt::NoModifier, start.center());
  EXPECT_EQ(line()->GetLastCursorPosition(), line()->textCursor().position());
  EXPECT_FALSE(line()->textCursor().hasSelection());
}

// Which keys the input line claims before the application's shortcuts may take them.
TEST_F(CommandWindow, TheLineClaimsOnlyItsOwnShortcutKeys)
{
  openWindow();
  auto claimed = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Qt offers a key as ShortcutOverride before it looks for a shortcut. A widget that accepts
    // the event gets the key as an ordinary press, and the shortcut does not fire.
    QKeyEvent event(QEvent::ShortcutOverride, key, modifiers);
    QCoreApplication::sendEvent(line(), &event);
    return event.isAccepted();
  };
  // The labels say Command because Qt's ControlModifier stands for that key on macOS. Copy and cut
  // stay unclaimed even with text typed, while paste is claimed when the clipboard has text to
  // give.
  const struct
  {
    const char* label;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* typed;
    const char* clipboard;
    bool claimed;
  } cases[] = {
      {"Command+Z", Qt::Key_Z, Qt::ControlModifier, "", "", true},
      {"Command+A", Qt::Key_A, Qt::ControlModifier, "ab", "", true},
      {"Command+C", Qt::Key_C, Qt::ControlModifier, "ab", "", false},
      {"Command+X", Qt::Key_X, Qt::ControlModifier, "ab", "", false},
      {"Command+Insert", Qt::Key_Insert, Qt::ControlModifier, "ab", "", false},
      {"Command+V with text", Qt::Key_V, Qt::ControlModifier, "", "line", true},
      {"Command+V without text", Qt::Key_V, Qt::ControlModifier, "", "", false},
      {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier, "", "", true},
      {"Delete with nothing typed", Qt::Key_Delete, Qt::NoModifier, "", "", false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.label);
    // Set for each case, since the answer for paste depends on the clipboard and its content would
    // otherwise carry over.
    QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
    line()->SetUserInput(CKrString(QString::fromLatin1(c.typed)), true);
    EXPECT_EQ(c.claimed, claimed(c.key, c.modifiers));
  }
  // A list of files that also carries text must not count as text. The clipboard takes ownership
  // of the object, so the test does not delete it.
  auto* files = new QMimeData;
  files->setText(QStringLiteral("line"));
  files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.dxf"))});
  QApplication::clipboard()->setMimeData(files);
  EXPECT_FALSE(claimed(Qt::Key_V, Qt::ControlModifier)) << "files on the clipboard";
  QApplication::clipboard()->clear();
}

TEST_F(CommandWindow, UpAndDownRecallEarlierInput)
{
  CKrDocument* document = openWindow();
  auto* history = dynamic_cast<CKrCommandsHistoryImpl*>(document->GetHistory());
  ASSERT_NE(nullptr, history);
  // Filled directly, oldest first, without sending anything through the line.
  for (const wchar_t* text : {L"LINE", L"CIRCLE"})
    history->GetParamHistory(CKrCommandsHistoryImpl::kQuiescent)->Add(OdResBuf::newRb(OdResBuf::kRtString, OdString(text)));
  // Puts the recall position behind the newest entry, so the first Up gives CIRCLE.
  history->Reset();
  // Up stops at the oldest entry, so the third press shows LINE again. Down beyond the newest
  // entry gives an empty line.
  const struct
  {
    Qt::Key key;
    const char* shown;
  } steps[] = {{Qt::Key_Up, "CIRCLE"}, {Qt::Key_Up, "LINE"}, {Qt::Key_Up, "LINE"},
               {Qt::Key_Down, "CIRCLE"}, {Qt::Key_Down, ""}};
  for (const auto& step : steps)
  {
    QTest::keyClick(line(), step.key);
    EXPECT_EQ(QString::fromLatin1(step.shown), line()->GetUserInput().toQString());
  }
  EXPECT_TRUE(sent().empty()) << "a recalled text waits for Enter";
  QTest::keyClick(line(), Qt::Key_Up);
  QTest::keyClick(line(), Qt::Key_Return);
  EXPECT_EQ(QStringList{QStringLiteral("CIRCLE\n")}, sentTexts());
}

TEST_F(CommandWindow, TabCompletesAndCyclesCommandNames)
{
  openWindow();
  NamedCommand beam(L"ZQTBEAM"), beta(L"ZQTBETA"), alpha(L"ZQTALPHA");
  OdEdCommandStackPtr stack = odedRegCmds();
  // Added out of alphabetical order, so that getting ZQTBEAM before ZQTBETA shows that the matches
  // are sorted.
  for (NamedCommand* command : {&beta, &alpha, &beam})
    stack->addCommand(command);
  // Drops the names gathered earlier, so that the next completion sees the commands just added.
  KrCommandLineAutocomplete().Clear();

  QTest::keyClicks(line(), QStringLiteral("zqtb"));
  // Two names begin with the typed letters, so the third Tab comes round to the first again. The
  // letters are matched without regard to case.
  const char* expected[] = {"ZQTBEAM", "ZQTBETA", "ZQTBEAM"};
  for (const char* name : expected)
  {
    QTest::keyClick(line(), Qt::Key_Tab);
    EXPECT_EQ(QString::fromLatin1(name), line()->GetUserInput().toQString());
  }
  line()->SetUserInput(L"zqta", true);
  QTest::keyClick(line(), Qt::Key_Tab);
  EXPECT_EQ(QStringLiteral("ZQTALPHA"), line()->GetUserInput().toQString()) << "a unique prefix completes";
  line()->SetUserInput(L"zqtx", true);
  QTest::keyClick(line(), Qt::Key_Tab);
  EXPECT_EQ(QStringLiteral("zqtx"), line()->GetUserInput().toQString()) << "no match leaves the letters";
  EXPECT_TRUE(sent().empty()) << "a completed name is not sent before it is ended";

  // The commands are local variables without reference counting, so they have to leave the stack
  // before they go out of scope. The gathered names are dropped for the same reason.
  stack->removeGroup(L"COMMANDWINDOWTESTS");
  KrCommandLineAutocomplete().Clear();
}

TEST(CommandLineAliases, RecordsAreReadInOrderAndAMissingFileGivesNone)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("alias.xml"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Aliases are taken from record elements and keep their case, "l" and "C"; the element named
  // other is passed over although it has an alias too.
  file.write("<aliases><record alias=\"l\" command=\"LINE\"/><other alias=\"x\"/>"
             "<record alias=\"C\" command=\"CIRCLE\"/></aliases>");
  // Closed before reading, so that the buffered text is in the file.
  file.close();
  const std::vector<CKrString> aliases = CKrCommandLineAutocompleteHelper::ReadAliases(CKrString(path));
  ASSERT_EQ(2u, aliases.size());
  EXPECT_EQ(QStringLiteral("l"), aliases[0].toQString());
  EXPECT_EQ(QStringLiteral("C"), aliases[1].toQString());
  EXPECT_TRUE(CKrCommandLineAutocompleteHelper::ReadAliases(CKrString(folder.filePath(QStringLiteral("none.xml"))))
                  .empty());
}

// ---------------------------------------------------------------------------
// A command typed through the command line

namespace
{
// Types each piece at the line from a timer, one piece a turn of the event
// loop, as a person would: the wait loop of a prompt runs the timers; "\r" is Enter.
// A piece waits until a prompt waits for it and the line holds nothing typed.
bool readyForInput(CKrCommandLine* line)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  // Text left on the line means that the piece before has not been taken yet; typing now would run
  // the two together.
  return io && io->IsPending() && line->GetUserInput().isEmpty();
}

void typeLater(CKrCommandLine* line, QStringList pieces)
{
  if (pieces.isEmpty())
    return;
  // A guarded pointer, since the timer may fire after the window and its line are gone.
  QPointer<CKrCommandLine> target = line;
  // The lambda is mutable because it takes the first piece off its own copy of the list.
  QTimer::singleShot(20, [target, pieces]() mutable {
    if (!target)
      return;
    // Tries again 20 ms later with the same list. This goes on until a prompt is ready or the line
    // has been destroyed.
    if (!readyForInput(target.data()))
    {
      typeLater(target.data(), pieces);
      return;
    }
    const QString piece = pieces.takeFirst();
    // The next piece is scheduled before this one is typed. The key clicks below may run the
    // command on to its next prompt, whose wait loop starts inside that call, and then the timer
    // must already be there to answer it.
    typeLater(target.data(), pieces);
    QString text = piece;
    const bool enter = text.endsWith(QLatin1Char('\r'));
    if (enter)
      text.chop(1);
    QTest::keyClicks(target.data(), text);
    if (enter)
      QTest::keyClick(target.data(), Qt::Key_Return);
  });
}

// Counts the line entities in model space. Callers compare the count before and after a command,
// so a drawing need not start empty.
int linesIn(CKrDocument* document)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(document->GetKrDatabase()->getModelSpaceId().openObject());
  int lines = 0;
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (!OdDbLine::cast(it->entity()).isNull())
      ++lines;
  return lines;
}

// Adds the real user input to the fixture, so that prompts wait for what is typed at the command
// line.
class TypedCommand : public CommandWindow
{
protected:
  void SetUp() override
  {
    CommandWindow::SetUp();
    // Installed before a test makes its first drawing, so that the documents get a user-input
    // object that can prompt.
    KrInstallUserInput();
  }
  void TearDown() override
  {
    CommandWindow::TearDown();
    // The factory is static and would reach into later tests. It is cleared last, after the base
    // class has closed the documents.
    CKrDocumentImpl::SetUserIOFactory(nullptr);
  }
};
} // namespace

// A tracker that handles a key press asks that the line leave it alone.
TEST_F(TypedCommand, AKeyATrackerTookGoesNoFurther)
{
  CKrDocument* document = openWindow();
  struct KeyTaker : CKrTracker
  {
    void Update(CKrTrackerContext*, CKrHitTestInfo* info) override
    {
      // Asks for "q" to be skipped and leaves other keys alone, so "a" and "b" still arrive at the
      // line.
      if (info->IsKeyboardEvent() && info->GetKeyboardText() == CKrString(L"q"))
        info->SetSkipKeyboardInput(true);
    }
  } taker;
  CKrInputPointManager* points = document->GetKrInputPointManager();
  ASSERT_NE(nullptr, points);
  points->AddTracker(&taker, true);
  QTest::keyClicks(line(), QStringLiteral("aqb"));
  // taker is a local variable and must be off the list before it goes out of scope. With it gone,
  // "q" is typed like other letters.
  points->RemoveTracker(&taker);
  EXPECT_EQ(QStringLiteral("ab"), line()->GetUserInput().toQString());
  QTest::keyClicks(line(), QStringLiteral("q"));
  EXPECT_EQ(QStringLiteral("abq"), line()->GetUserInput().toQString());
}

TEST_F(TypedCommand, LineTwoPointsAndEnterDrawOneLine)
{
  // Does not use openWindow, because the recorder it puts in would keep LINE from running.
  m_window = std::make_unique<CKrCommandWindow>(false);
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  ASSERT_NE(nullptr, document->GetKrUserIO());
  m_window->AddPrompt(CKrString(), document);
  const int before = linesIn(document);

  // Should a prompt never get its answer, Escape ends the command.
  QPointer<CKrCommandLine> input = line();
  QTimer::singleShot(10000, [input]() {
    if (input)
      QTest::keyClick(input.data(), Qt::Key_Escape);
  });
  // Queued before the command is typed: the keyClicks call below returns after LINE has ended, so
  // answers given after it would come too late. The two points make one segment, and the empty
  // Enter ends the command.
  typeLater(line(), {QStringLiteral("0,0\r"), QStringLiteral("10,5\r"), QStringLiteral("\r")});
  QTest::keyClicks(line(), QStringLiteral("line "));

  const QString text = output(document);
  EXPECT_EQ(before + 1, linesIn(document)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Command: line\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(": 0,0\n"))) << "the typed answer stays on its prompt's line";
  EXPECT_FALSE(text.contains(QStringLiteral("*Cancel*"))) << text.toStdString();
  EXPECT_EQ(QStringLiteral("Command: "), shownLine());
}

// ---------------------------------------------------------------------------
// Prompts of every kind answered at the command line

namespace
{
// What a prompt answered: its result code and its value as text.
struct PromptAnswer
{
  int code = 0;
  QString value;
};

// A command that runs one prompt of the document's user input and keeps the answer.
class PromptCommand : public OdEdCommand
{
public:
  explicit PromptCommand(std::function<PromptAnswer(CKrUserIO*)> ask) : m_ask(std::move(ask)) {}
  OdString groupName() const override { return L"COMMANDWINDOWTESTS"; }
  OdString globalName() const override { return L"ASKONCE"; }
  void execute(OdEdCommandContext*) override
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
    if (io)
      answer = m_ask(io);
    // Set even when there is no user input, so the test can tell a command that did not run from
    // one whose answer is still the default.
    ran = true;
  }
  void addRef() override {}
  void release() override {}

  PromptAnswer answer;
  bool ran = false;

private:
  std::function<PromptAnswer(CKrUserIO*)> m_ask;
};

// Values below 1e-9 count as zero. For "@10<90" x is 10 times the cosine of 90 degrees, about
// 6e-16 in floating point, and would otherwise be printed as that.
QString number(double value) { return QString::number(std::abs(value) < 1e-9 ? 0.0 : value, 'g', 10); }

// Guards every typed test: a prompt that never gets its answer is cancelled.
void cancelAfter(CKrCommandLine* line, int ms)
{
  // The timer is not stopped when a test ends early, so the line may be gone when it fires.
  QPointer<CKrCommandLine> input = line;
  QTimer::singleShot(ms, [input]() {
    if (input)
      QTest::keyClick(input.data(), Qt::Key_Escape);
  });
}
} // namespace

namespace
{
// Made when asked: the kernel strings come after the kit starts.
CKrString answerPrompt() { return CKrString(L"\nAnswer: "); }
// The askers capture the addresses of these values and not the values, so they have to outlive the
// lambdas kept in the case table.
const CKrRange<int> kOneToThree(1, 3);
const int kFive = 5;
const double kHalf = 0.5;

using Asker = std::function<PromptAnswer(CKrUserIO*)>;

// Returns a function that runs the prompt later, inside the command. The value starts at 0, which
// is what the cancel case expects to find unchanged.
Asker askInteger(const int* defaultValue, const CKrRange<int>* range)
{
  return [=](CKrUserIO* io) {
    int value = 0;
    const int code = io->GetInt(answerPrompt(), defaultValue, &value, range, nullptr, CKrString(), nullptr);
    return PromptAnswer{code, QString::number(value)};
  };
}

Asker askReal(int flags, const double* defaultValue)
{
  return [=](CKrUserIO* io) {
    // Has to come before the prompt, since it sets the limits that the next prompt checks its
    // answer against.
    io->Initget(flags);
    double value = 0;
    const int code = io->GetDouble(answerPrompt(), defaultValue, &value, nullptr, nullptr, CKrString(), nullptr);
    return PromptAnswer{code, number(value)};
  };
}

Asker askDistance(int flags)
{
  return [=](CKrUserIO* io) {
    io->Initget(flags);
    double value = 0;
    const int code =
        io->GetDist(answerPrompt(), nullptr, nullptr, &value, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
    return PromptAnswer{code, number(value)};
  };
}

PromptAnswer askAngle(CKrUserIO* io)
{
  double value = 0;
  const int code =
      io->GetAngle(answerPrompt(), nullptr, nullptr, &value, nullptr, nullptr, CKrString(), false, nullptr, nullptr);
  // The prompt returns radians: a typed 45 comes back as a quarter of pi and is turned into
  // degrees again for the comparison.
  return PromptAnswer{code, number(value * 180.0 / M_PI)};
}

PromptAnswer askKeyword(CKrUserIO* io)
{
  // The two lists run in the same order, names with an underscore first and the names as typed
  // second. The capital letters are the abbreviation, so "x" picks eXit and "u" picks Undo, while
  // "q" fits none.
  io->Initget(0, std::vector<CKrString>{CKrString(L"_Close"), CKrString(L"_Undo"), CKrString(L"_eXit")},
              std::vector<CKrString>{CKrString(L"Close"), CKrString(L"Undo"), CKrString(L"eXit")});
  CKrString value;
  const int code = io->GetKeyword(answerPrompt(), CKrString(), &value, nullptr, nullptr);
  CKrString typed;
  // The keyword is read back from here in its underscore form, so a typed "x" is compared as
  // "_eXit".
  io->GetUserInput(&typed);
  return PromptAnswer{code, typed.toQString()};
}

PromptAnswer askText(CKrUserIO* io)
{
  CKrString value;
  // The first argument lets the answer contain blanks, so "two words" is one answer and ends at
  // Enter.
  const int code = io->GetString(true, answerPrompt(), CKrString(), &value, nullptr, nullptr);
  return PromptAnswer{code, value.toQString()};
}

PromptAnswer askPoint(CKrUserIO* io)
{
  OdGePoint3d value;
  const int code = io->GetPoint(answerPrompt(), nullptr, nullptr, &value, nullptr, CKrString(), false, nullptr, nullptr);
  return PromptAnswer{code, number(value.x) + QLatin1Char(',') + number(value.y)};
}

struct TypedCase
{
  const char* name;
  Asker ask;
  // A second piece is there for prompts that refuse the first and ask again; typeLater holds it
  // back until that new prompt waits.
  QStringList typed;
  PromptAnswer expected;
  QString shown; // a message the command line must show, or empty
};

// Each kind of prompt with what is typed at it and the answer it gives.
std::vector<TypedCase> typedCases()
{
  // Some answers traced: at the range 1 to 3, "7" is refused with a message and "2" is taken. 1'6"
  // is 12 + 6 = 18 inches. "@10<90" goes 10 units at 90 degrees from the last point, here the
  // origin, and gives 0,10. "^C" typed as text cancels, so the code changes and the value stays 0.
  return {
      {"integer default", askInteger(&kFive, nullptr), {QStringLiteral("\r")}, {kKrResultNormal, QStringLiteral("5")}, QString()},
      {"integer range", askInteger(nullptr, &kOneToThree), {QStringLiteral("7\r"), QStringLiteral("2\r")},
       {kKrResultNormal, QStringLiteral("2")}, QStringLiteral("Requires an integer between 1 and 3.")},
      {"integer refuses text", askInteger(nullptr, nullptr), {QStringLiteral("abc\r"), QStringLiteral("4\r")},
       {kKrResultNormal, QStringLiteral("4")}, QStringLiteral("Requires an integer value.")},
      {"real default", askReal(0, &kHalf), {QStringLiteral("\r")}, {kKrResultNormal, QStringLiteral("0.5")}, QString()},
      {"real no zero", askReal(0x02, nullptr), {QStringLiteral("0\r"), QStringLiteral("1.25\r")},
       {kKrResultNormal, QStringLiteral("1.25")}, QString()},
      {"distance no negative", askDistance(0x04), {QStringLiteral("-5\r"), QStringLiteral("5\r")},
       {kKrResultNormal, QStringLiteral("5")}, QStringLiteral("Value must be positive.")},
      {"distance feet and inches", askDistance(0), {QStringLiteral("1'6\"\r")}, {kKrResultNormal, QStringLiteral("18")}, QString()},
      {"angle", askAngle, {QStringLiteral("45\r")}, {kKrResultNormal, QStringLiteral("45")}, QString()},
      {"keyword abbreviation", askKeyword, {QStringLiteral("x\r")}, {kKrResultNormal, QStringLiteral("_eXit")}, QString()},
      {"keyword refused", askKeyword, {QStringLiteral("q\r"), QStringLiteral("u\r")}, {kKrResultNormal, QStringLiteral("_Undo")},
       QStringLiteral("Invalid option keyword.")},
      {"string with blanks", askText, {QStringLiteral("two words\r")}, {kKrResultNormal, QStringLiteral("two words")}, QString()},
      {"point relative polar", askPoint, {QStringLiteral("@10<90\r")}, {kKrResultNormal, QStringLiteral("0,10")}, QString()},
      {"cancel", askInteger(nullptr, nullptr), {QStringLiteral("^C\r")}, {kKrResultCancel, QStringLiteral("0")}, QString()},
  };
}
} // namespace

TEST_F(TypedCommand, EveryPromptKindTakesItsTypedAnswer)
{
  const std::vector<TypedCase> cases = typedCases();
  m_window = std::make_unique<CKrCommandWindow>(false);
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  m_window->AddPrompt(CKrString(), document);
  for (const TypedCase& c : cases)
  {
    // The command lives for one pass of the loop. The next one has the same name, so this one is
    // taken off the stack below before it is destroyed.
    PromptCommand command(c.ask);
    odedRegCmds()->addCommand(&command);
    // Emptied so that a message found afterwards comes from this case and not from an earlier one.
    document->GetOutputContent()->clear();
    cancelAfter(line(), 10000);
    // Answers are queued first, since typing "askonce " runs the command and its prompt to the end
    // before it returns.
    typeLater(line(), c.typed);
    QTest::keyClicks(line(), QStringLiteral("askonce "));
    odedRegCmds()->removeCmd(L"COMMANDWINDOWTESTS", L"ASKONCE");
    const QString shown = output(document);
    // Stops the test here if the command did not run, because the comparisons below would then be
    // made against a default answer.
    ASSERT_TRUE(command.ran) << c.name << ": " << shown.toStdString();
    EXPECT_EQ(c.expected.code, command.answer.code) << c.name << ": " << shown.toStdString();
    EXPECT_EQ(c.expected.value, command.answer.value) << c.name << ": " << shown.toStdString();
    if (!c.shown.isEmpty())
    {
      EXPECT_TRUE(shown.contains(c.shown)) << c.name << ": " << shown.toStdString();
    }
  }
  odedRegCmds()->removeGroup(L"COMMANDWINDOWTESTS");
}

// A view command typed with an apostrophe inside LINE runs in place; LINE goes on.
TEST_F(TypedCommand, TransparentZoomInsideLineResumesIt)
{
  m_window = std::make_unique<CKrCommandWindow>(false);
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  m_window->AddPrompt(CKrString(), document);
  const int before = linesIn(document);
  cancelAfter(line(), 10000);
  // "0,0" answers LINE, "'zoom" starts the view command at LINE's second prompt, and "2x" answers
  // that command. "10,5" then goes to the resumed LINE, and the empty Enter ends it.
  typeLater(line(), {QStringLiteral("0,0\r"), QStringLiteral("'zoom\r"), QStringLiteral("2x\r"),
                     QStringLiteral("10,5\r"), QStringLiteral("\r")});
  QTest::keyClicks(line(), QStringLiteral("line "));
  const QString text = output(document);
  EXPECT_TRUE(text.contains(QStringLiteral("Resuming LINE command."))) << text.toStdString();
  // One new line shows that the first point outlived the zoom and that "2x" was not taken as an
  // answer to LINE.
  EXPECT_EQ(before + 1, linesIn(document)) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("*Cancel*"))) << text.toStdString();
}

// Escape at a prompt cancels the command: the points given so far make no line.
TEST_F(TypedCommand, EscapeCancelsTheRunningCommand)
{
  m_window = std::make_unique<CKrCommandWindow>(false);
  CKrDocument* document = newDrawing();
  ASSERT_NE(nullptr, document);
  m_window->AddPrompt(CKrString(), document);
  const int before = linesIn(document);
  // Escape must come after the first point, which is typed within a few turns of 20 ms. At 600 ms
  // the prompt for the second point is waiting with nothing queued to answer it.
  cancelAfter(line(), 600);
  typeLater(line(), {QStringLiteral("0,0\r")});
  QTest::keyClicks(line(), QStringLiteral("line "));
  const QString text = output(document);
  EXPECT_TRUE(text.contains(QStringLiteral("*Cancel*"))) << text.toStdString();
  EXPECT_EQ(before, linesIn(document));
  // The cancelled command has to take its token off the stack, or the document would go on
  // counting as busy.
  EXPECT_TRUE(document->GetKrCommandContext()->IsQuiescent());
}
