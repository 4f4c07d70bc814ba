/*
 * Checks what the application list runs when a document starts: the LISP startup, the startup
 * suite, the modules named in "startup.rx", the LSPALOAD file, the script from the command line
 * and the .mnl files beside the menu files. The fixture connects a fake document, hub and user
 * interface to an initialized list, and ExecuteDocumentStartup is the usual way in. Its effects
 * are read from logs: m_context for the command token, m_api for loads and expressions, m_hub for
 * file searches and sent commands. The last test checks the two text helpers without the fixture.
 */
#include "AppsFakes.h"
#include "NullUI.h"

#include <apps/KrApplicationsImpl.h>
#include <appinterface/KrStartupSwitches.h>

#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace
{
class Group : public NullUIGroup
{
public:
  explicit Group(const QString& file) : m_file(file) {}
  CKrString GetFileName() const override { return CKrString(m_file); }
  QString m_file;
};

class GroupIterator : public CKrUIGroupIterator
{
public:
  // The counter belongs to the caller and must outlive the iterator, because the destructor writes
  // to it.
  explicit GroupIterator(std::vector<Group*> groups, int* deleted) : m_groups(std::move(groups)), m_deleted(deleted) {}
  ~GroupIterator() override { ++*m_deleted; }
  bool Done() const override { return m_index >= m_groups.size(); }
  void Next() override { ++m_index; }
  void Rewind() override { m_index = 0; }
  // Valid only while Done is false; the index is not checked.
  CKrUIGroup* GetItem() override { return m_groups[m_index]; }

  std::vector<Group*> m_groups;
  size_t m_index = 0;
  int* m_deleted;
};

class UI : public NullUI
{
public:
  // The caller receives a new iterator and has to delete it, which m_iteratorsDeleted makes
  // visible. The groups stay owned by this object.
  CKrUIGroupIterator* CreateGroupIterator() override
  {
    std::vector<Group*> groups;
    for (auto& g : m_groups)
      groups.push_back(g.get());
    return new GroupIterator(groups, &m_iteratorsDeleted);
  }
  std::vector<std::unique_ptr<Group>> m_groups;
  int m_iteratorsDeleted = 0;
};

// ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper but not the
// calling test. The file is closed on return, so the content can be read at once.
void writeFile(const QString& path, const QByteArray& content)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

class DocumentStartup : public ::testing::Test
{
protected:
  // m_lisp is built on m_context, which is therefore declared before it.
  DocumentStartup() : m_scope(&m_hub), m_lisp(m_context), m_switches(makeSwitches())
  {
    m_api.m_pDatabase = &m_database;
    m_document.m_pAPI = &m_api;
    m_document.m_pContext = &m_context;
    m_document.m_pLISP = &m_lisp;
    m_document.SetDatabase(&m_database);
    m_hub.m_documents.m_pActive = &m_document;
    m_hub.m_documents.m_documents = {&m_document};
    m_hub.m_pUI = &m_ui;
    // The list works on this very object: a script run is later seen as an empty script in
    // m_switches. The switches are declared before the list and so outlive it.
    m_list.SetStartupSwitches(&m_switches);
    m_list.Initialize();
  }

  static CKrStartupSwitches makeSwitches()
  {
    // Static, so that the argument pointers stay valid after this function returns. The program
    // name is the sole argument, so no switch is set.
    static char program[] = "ombrel";
    static char* arguments[] = {program, nullptr};
    int count = 1;
    return CKrStartupSwitches(count, arguments);
  }

  void setScript(const char* script)
  {
    m_switches.SetScript(CKrString(script));
    // The text alone is not enough; the field must also be marked as given.
    m_switches.SetHasValid(CKrStartupSwitches::kFieldScript);
  }

  // A "startup.rx" in the temporary folder that the hub finds.
  void setStartupRx(const QByteArray& content)
  {
    const QString path = m_folder.filePath(QStringLiteral("startup.rx"));
    writeFile(path, content);
    // The hub looks files up by the name asked for and answers with this path. Names that are not
    // entered count as not found.
    m_hub.m_files["startup.rx"] = path.toStdString();
  }

  std::vector<std::string> sentTexts()
  {
    std::vector<std::string> texts;
    for (const SentCommand& sent : m_hub.m_sent)
      texts.push_back(sent.text);
    return texts;
  }

  QTemporaryDir m_folder;
  FakeHub m_hub;
  HubScope m_scope;
  FakeAPI m_api;
  FakeDatabase m_database;
  FakeCommandContext m_context;
  FakeLISPKernel m_lisp;
  FakeDocument m_document;
  UI m_ui;
  CKrStartupSwitches m_switches;
  CKrApplicationsImpl m_list;
};

TEST_F(DocumentStartup, ADocumentWithoutDatabaseRunsNothing)
{
  // Gives the startup something to run, so that the empty logs below mean something.
  setScript("/s/run.scr");
  m_document.SetDatabase(nullptr);
  m_list.ExecuteDocumentStartup(&m_document);
  m_list.ExecuteDocumentStartup(nullptr);
  EXPECT_TRUE(m_context.m_log.empty());
  EXPECT_TRUE(m_hub.m_sent.empty());
  EXPECT_TRUE(m_hub.m_finds.empty());
}

TEST_F(DocumentStartup, RunsTheSequenceInOrder)
{
  ASSERT_TRUE(m_folder.isValid());
  m_list.Add(L"/l/suite.lsp")->SetLoadReasons(CKrAppInfo::kReasonStartup);
  // Has the load reason but not the startup one, so it must not be loaded.
  m_list.Add(L"/l/other.lsp")->SetLoadReasons(CKrAppInfo::kReasonLoad);
  m_list.Add(L"/m/known.tx");
  // ".tx" is appended unless the line ends in it already, in either case: "Mod.arx" asks for
  // "Mod.arx.tx", "Twice.TX" stays. "known" has a record already, "missing" is not found, and
  // "Twice" leads to the name TWICE.TX, which the line before has just taken, so these three add
  // no record.
  setStartupRx("Mod\nMod.arx\n\nknown\nmissing\nTwice.TX\nTwice\n");
  m_hub.m_files["Mod.tx"] = "/m/Mod.tx";
  m_hub.m_files["Mod.arx.tx"] = "/m/Mod.arx.tx";
  m_hub.m_files["known.tx"] = "/m/known.tx";
  m_hub.m_files["Twice.TX"] = "/m/Twice.TX";
  m_hub.m_files["Twice.tx"] = "/m/Twice.tx";
  m_database.m_lspaload = L"C:\\lisp\\a\"b.lsp";
  const QString mnl = m_folder.filePath(QStringLiteral("base.mnl"));
  writeFile(mnl, "; menu LISP");
  // The .mnl name is cut at the first dot, so "base.custom.xml" leads to "base.mnl". The second
  // group has no such file and must send nothing.
  m_ui.m_groups.emplace_back(new Group(m_folder.filePath(QStringLiteral("base.custom.xml"))));
  m_ui.m_groups.emplace_back(new Group(m_folder.filePath(QStringLiteral("nomnl.xml"))));
  setScript("/s/run.scr");

  m_list.ExecuteDocumentStartup(&m_document);

  // The depth of 1 shows that the token was active while the LISP startup ran.
  EXPECT_EQ(m_context.m_log, (std::vector<std::string>{"push", "RunStartup depth 1", "pop"}));
  EXPECT_EQ(m_api.m_loads, std::vector<std::string>{"/l/suite.lsp"});
  // "startup.rx": one record per new module, in the order of the lines.
  std::vector<std::string> modules;
  for (int i = 0; i < m_list.GetAppCount(); ++i)
  {
    CKrAppInfo* app = m_list.GetAppInfo(i);
    if (app->GetType() == CKrAppInfo::kTypeTX)
      modules.push_back(narrow(app->GetAppName()) + " " + narrow(app->GetFileName()) + " " +
                        std::to_string(app->GetLoadReasons()) + " " + std::to_string(app->GetStatus()));
  }
  // "KNOWN.TX" comes first because it was added before the file was read. The 8 is the load
  // reason.
  EXPECT_EQ(modules, (std::vector<std::string>{"KNOWN.TX /m/known.tx 8 4", "MOD.TX /m/Mod.tx 8 4",
                                               "MOD.ARX.TX /m/Mod.arx.tx 8 4", "TWICE.TX /m/Twice.TX 8 4"}));
  EXPECT_EQ(std::count(m_hub.m_finds.begin(), m_hub.m_finds.end(), ".tx report"), 1) << "a blank line asks for .tx";
  std::vector<CKrAppInfo*> apps;
  m_list.GetApplicationsByDocument(&m_document, apps);
  // The suite file and four modules. "other.lsp" is listed but was not run, so it has no pair.
  EXPECT_EQ(apps.size(), 5u) << "the suite and every kit module are paired with the document";

  // Backslashes and quotes in the path are escaped, or LISP would read another path or end the
  // string early.
  EXPECT_EQ(m_api.m_expressions, std::vector<std::string>{"(load \"C:\\\\lisp\\\\a\\\"b.lsp\")"});
  // The result of the one expression is given back.
  EXPECT_EQ(m_api.m_released, 1);

  ASSERT_EQ(m_hub.m_sent.size(), 2u);
  EXPECT_EQ(m_hub.m_sent[0].text, "_LOADSCRIPT /s/run.scr\n");
  // The script is sent without naming a document, whereas the .mnl load below is tied to the one
  // that is starting.
  EXPECT_EQ(m_hub.m_sent[0].document, nullptr);
  EXPECT_TRUE(m_hub.m_sent[0].options.m_bSuppressSystemOutput);
  EXPECT_TRUE(m_hub.m_sent[0].options.m_bSuppressCommandOutput);
  EXPECT_FALSE(m_hub.m_sent[0].options.m_bSuppressCommandNames);

  const SentCommand& load = m_hub.m_sent[1];
  EXPECT_EQ(load.document, &m_document);
  EXPECT_EQ(load.text, "5005 (load \"" + mnl.toStdString() + "\");5000;");
  EXPECT_TRUE(load.options.m_bPlainParser);
  EXPECT_TRUE(load.options.m_bSuppressCommandNames);
  EXPECT_TRUE(load.options.m_bDisableHistory);
  EXPECT_TRUE(load.options.m_bHiddenCommandAllowed);
  EXPECT_FALSE(load.options.m_bLispResultWanted);
  EXPECT_FALSE(load.options.m_bSuppressSystemOutput);
  EXPECT_EQ(m_ui.m_iteratorsDeleted, 1);
}

TEST_F(DocumentStartup, TheScriptRunsForTheFirstDocumentOnly)
{
  setScript("/s/run.scr");
  m_ui.m_groups.emplace_back(new Group(m_folder.filePath(QStringLiteral("base.xml"))));
  // An empty file is enough; its existence decides whether it is loaded.
  writeFile(m_folder.filePath(QStringLiteral("base.mnl")), "");
  m_database.m_lspaload = L"auto.lsp";
  m_list.ExecuteDocumentStartup(&m_document);
  // A second call with the same document plays the part of a second document.
  m_list.ExecuteDocumentStartup(&m_document);
  const std::vector<std::string> sent = sentTexts();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "_LOADSCRIPT /s/run.scr\n"), 1);
  // One script and two .mnl loads.
  EXPECT_EQ(m_hub.m_sent.size(), 3u) << "the .mnl file loads for both";
  EXPECT_EQ(m_api.m_expressions.size(), 2u) << "LSPALOAD runs for both";
  // The script is taken out of the switches when it runs, which leaves nothing for later
  // documents.
  EXPECT_TRUE(m_switches.GetScript().isEmpty());
}

TEST_F(DocumentStartup, ScriptNamesAreQuotedOrRefused)
{
  struct Case
  {
    const char* script;
    // Null means that the script is refused.
    const char* sent;
  };
  // A space or tab would split the name, so it is put in quotes. A line break would end the
  // command and start "_ERASE" as the next one, and a quote would end the quoted name, so these
  // two names are refused.
  const Case cases[] = {
    {"/s/my run.scr", "_LOADSCRIPT \"/s/my run.scr\"\n"},
    {"/s/tab\there.scr", "_LOADSCRIPT \"/s/tab\there.scr\"\n"},
    {"/s/plain.scr", "_LOADSCRIPT /s/plain.scr\n"},
    {"/s/a.scr\n_ERASE", nullptr},
    {"/s/quote\".scr", nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.script);
    // All rows share one hub, so its logs are emptied. The script is set anew because a run uses
    // it up.
    m_hub.m_sent.clear();
    m_hub.m_lines.clear();
    setScript(c.script);
    m_list.ExecuteDocumentStartup(&m_document);
    if (c.sent)
    {
      EXPECT_EQ(sentTexts(), std::vector<std::string>{c.sent});
      EXPECT_TRUE(m_hub.m_lines.empty());
    }
    else
    {
      EXPECT_TRUE(m_hub.m_sent.empty());
      // A refusal is not silent: the user gets one line about it.
      ASSERT_EQ(m_hub.m_lines.size(), 1u);
      EXPECT_NE(m_hub.m_lines[0].find("was not run"), std::string::npos);
    }
  }
}

TEST_F(DocumentStartup, AHiddenStartRunsOnlyTheScript)
{
  // The steps below all get something to run, so a step that is not skipped would leave a trace in
  // a log.
  m_switches.SetIsHidden();
  setScript("/s/run.scr");
  setStartupRx("Mod\n");
  m_hub.m_files["Mod.tx"] = "/m/Mod.tx";
  m_list.Add(L"/l/suite.lsp")->SetLoadReasons(CKrAppInfo::kReasonStartup);
  m_database.m_lspaload = L"auto.lsp";
  m_ui.m_groups.emplace_back(new Group(m_folder.filePath(QStringLiteral("base.xml"))));
  writeFile(m_folder.filePath(QStringLiteral("base.mnl")), "");

  m_list.ExecuteDocumentStartup(&m_document);
  EXPECT_TRUE(m_context.m_log.empty());
  EXPECT_TRUE(m_api.m_loads.empty());
  EXPECT_TRUE(m_api.m_expressions.empty());
  EXPECT_EQ(sentTexts(), std::vector<std::string>{"_LOADSCRIPT /s/run.scr\n"});
  EXPECT_TRUE(m_hub.m_finds.empty()) << "startup.rx is not read";

  FakeSettings settings;
  // Loading the list from the settings reads "startup.rx" too, and a hidden start must suppress
  // that as well.
  m_list.Load(&settings, CKrApplicationsImpl::GetKeyName());
  EXPECT_TRUE(m_hub.m_finds.empty()) << "not from the profile either";
}

TEST_F(DocumentStartup, StartupRxReportsOnlyForADrawing)
{
  setStartupRx("Mod\n");
  m_list.LoadStartupRx(nullptr);
  // Without a database both searches are silent; with one, the second call asks the hub to report
  // files that are missing.
  EXPECT_EQ(m_hub.m_finds, (std::vector<std::string>{"startup.rx", "Mod.tx"}));
  m_hub.m_finds.clear();
  m_list.LoadStartupRx(&m_database);
  EXPECT_EQ(m_hub.m_finds, (std::vector<std::string>{"startup.rx report", "Mod.tx report"}));
  EXPECT_EQ(m_list.GetAppCount(), 0) << "modules that are not found make no record";
}

TEST_F(DocumentStartup, TheLISPStartupPopsItsTokenWhenItThrows)
{
  class Throwing : public CKrLISPKernel
  {
  public:
    // Throws while the token is pushed, which is the moment under test.
    void RunStartup() override { throw OdError(eNotImplementedYet); }
  } throwing;
  m_document.m_pLISP = &throwing;
  // The exception reaches the caller, but the token is popped on the way out. Otherwise a command
  // would seem to be active from then on.
  EXPECT_THROW(m_list.ExecuteDocumentStartup(&m_document), OdError);
  EXPECT_EQ(m_context.m_log, (std::vector<std::string>{"push", "pop"}));
  EXPECT_EQ(m_context.GetActiveCommandToken(), nullptr);
}

TEST(KrDocumentStartupTexts, LispLiteralsAndMnlPaths)
{
  struct LiteralCase
  {
    const char* text;
    const char* literal;
  };
  // The quotes around the text are part of the result. In the third row the inner quotes are
  // escaped, so the text stays one string and cannot close it and begin an expression of its own.
  const LiteralCase literals[] = {
    {"a.lsp", "\"a.lsp\""},
    {"C:\\a\\b.lsp", "\"C:\\\\a\\\\b.lsp\""},
    {"x\") (command \"_ERASE", "\"x\\\") (command \\\"_ERASE\""},
    {"", "\"\""},
  };
  for (const LiteralCase& c : literals)
    EXPECT_EQ(narrow(CKrApplicationsImpl::LispStringLiteral(CKrString(c.text))), c.literal) << c.text;

  struct MnlCase
  {
    const char* file;
    const char* mnl;
  };
  // The name is cut at its first dot, and without a dot the ending is appended. A bare file name
  // gets the folder ".", so "base.xml" becomes "./base.mnl".
  const MnlCase mnls[] = {
    {"/u/Menus/base.custom.xml", "/u/Menus/base.mnl"},
    {"base.xml", "./base.mnl"},
    {"/u/plain", "/u/plain.mnl"},
  };
  for (const MnlCase& c : mnls)
    EXPECT_EQ(narrow(CKrApplicationsImpl::MnlFileOf(CKrString(c.file))), c.mnl) << c.file;
}
}
