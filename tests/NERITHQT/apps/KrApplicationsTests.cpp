/*
 * Checks application records and the list that holds them against fakes of the hub, the document,
 * its LISP interpreter, the settings and the usage service. The first tests build a CKrAppInfoImpl
 * directly; the fixture ApplicationList instead makes its document the active one of a fake hub,
 * so a LISP load through m_list ends in m_api.m_loads. The list pairs records with documents, and
 * the tests read the pairs back through GetApplicationsByDocument. The add-in manager is a global,
 * so a test that sets a local fake there puts null back before the fake ends.
 */
#include "AppsFakes.h"

#include <kernel/KrResultCodes.h>

#include <apps/KrAppInfoImpl.h>
#include <apps/KrApplicationsImpl.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace
{
// ---------------------------------------------------------------------------
// Records

TEST(KrAppInfo, TypeAndNameFollowTheFile)
{
  struct Case
  {
    const char* file;
    CKrAppInfo::_ApplicationType type;
    const char* appName;
  };
  // The type follows the text after the last dot, in either case: "/a/b/Tool.old.lsp" is LISP by
  // "lsp", not by "old". The name is the path without its folder, in capitals and with the ending
  // kept. Without a dot, or with an ending that is not known as a type such as "fas", the type is
  // unknown.
  const Case cases[] = {
    {"/a/b/Tool.old.lsp", CKrAppInfo::kTypeLISP, "TOOL.OLD.LSP"},
    {"Module", CKrAppInfo::kTypeUnknown, "MODULE"},
    {"menu.MNL", CKrAppInfo::kTypeLISP, "MENU.MNL"},
    {"/x/addin.dylib", CKrAppInfo::kTypeDLL, "ADDIN.DYLIB"},
    {"/x/addin.so", CKrAppInfo::kTypeDLL, "ADDIN.SO"},
    {"Mod.Tx", CKrAppInfo::kTypeTX, "MOD.TX"},
    {"code.fas", CKrAppInfo::kTypeUnknown, "CODE.FAS"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    // The record gets a path and nothing else, so the status, the reasons and the managed flag
    // checked below are its starting values.
    CKrAppInfoImpl app{CKrString(c.file)};
    EXPECT_EQ(app.GetType(), c.type);
    EXPECT_EQ(narrow(app.GetAppName()), c.appName);
    EXPECT_EQ(narrow(app.GetFileName()), c.file);
    EXPECT_EQ(app.GetStatus(), CKrAppInfo::kStatusNotLoaded);
    EXPECT_EQ(app.GetLoadReasons(), CKrAppInfo::kReasonLoad);
    EXPECT_FALSE(app.IsManaged());
  }
}

TEST(KrAppInfo, StoredTextsOfTypesAndReasons)
{
  EXPECT_EQ(narrow(CKrAppInfoImpl::ConvertApplicationType(CKrAppInfo::kTypeExtendedApi)), "");
  // Reading a type text minds the case: "lisp" is not "LISP" and gives the unknown type, while
  // "DLL" is matched as stored.
  EXPECT_EQ(CKrAppInfoImpl::ConvertApplicationType(CKrString(L"lisp")), CKrAppInfo::kTypeUnknown);
  EXPECT_EQ(CKrAppInfoImpl::ConvertApplicationType(CKrString(L"DLL")), CKrAppInfo::kTypeDLL);
  struct Case
  {
    int reasons;
    const char* text;
    // Differs from reasons where the text cannot carry the value.
    int readBack;
  };
  // A single reason bit has a text and survives the round trip. A combination has none: 10 is 2 +
  // 8, STARTUP and LOAD, which becomes "" and reads back as 16, DISABLE. No reason at all, 0, ends
  // the same way.
  const Case cases[] = {
    {1, "PROXY", 1}, {2, "STARTUP", 2}, {4, "COMMAND", 4}, {8, "LOAD", 8},
    {16, "DISABLE", 16}, {32, "TRANSPARENT", 32}, {10, "", 16}, {0, "", 16},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.reasons);
    const CKrString text = CKrAppInfoImpl::ConvertLoadReasons(CKrAppInfo::_LoadReasons(c.reasons));
    EXPECT_EQ(narrow(text), c.text);
    EXPECT_EQ(int(CKrAppInfoImpl::ConvertLoadReasons(text)), c.readBack);
  }
}

TEST(KrAppInfo, LoadByType)
{
  FakeAPI api;
  FakeDocument document;
  document.m_pAPI = &api;
  // This document gets no m_pAPI, which is how a document without an interpreter looks to Load.
  FakeDocument noInterpreter;
  FakeOMAPIManager addins;

  struct Case
  {
    const char* name;
    const char* file;
    CKrDocument* document;
    int zptResult;
    bool manager;
    bool managerResult;
    bool loaded;
  };
  // A LISP record with no document or no interpreter counts as loaded even though zptResult is an
  // error here, because there is nobody to ask. An add-in needs the manager and takes over its
  // answer. A kit module and an unknown type fail even with a manager that would agree.
  const Case cases[] = {
    {"LISP loads", "a.lsp", &document, kKrResultNormal, false, false, true},
    {"LISP fails", "a.lsp", &document, kKrResultError, false, false, false},
    {"LISP without document", "a.lsp", nullptr, kKrResultError, false, false, true},
    {"LISP without interpreter", "a.mnl", &noInterpreter, kKrResultError, false, false, true},
    {"add-in loads", "b.dylib", &document, kKrResultNormal, true, true, true},
    {"add-in refused", "b.dylib", &document, kKrResultNormal, true, false, false},
    {"add-in without manager", "b.dylib", &document, kKrResultNormal, false, true, false},
    {"kit module", "c.tx", &document, kKrResultNormal, true, true, false},
    {"unknown", "d.txt", &document, kKrResultNormal, true, true, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // One interpreter and one manager serve all rows, so both answers are set anew before the
    // load.
    api.m_loadResult = c.zptResult;
    addins.m_result = c.managerResult;
    SetKrOMAPIManager(c.manager ? &addins : nullptr);
    CKrAppInfoImpl app{CKrString(c.file)};
    EXPECT_EQ(app.Load(c.document), c.loaded);
    EXPECT_EQ(app.GetStatus(), c.loaded ? CKrAppInfo::kStatusLoaded : CKrAppInfo::kStatusLoadFailed);
  }
  // The manager fake is a local of this test, and the global must not outlive it.
  SetKrOMAPIManager(nullptr);
  // Two of the three "b.dylib" rows had a manager. The row without one, "c.tx" and "d.txt" must
  // not reach it.
  EXPECT_EQ(addins.m_files, (std::vector<std::string>{"b.dylib", "b.dylib"}));
}

TEST(KrAppInfo, UnloadKeepsAddInsAndResetsLISP)
{
  FakeOMAPIManager addins;
  SetKrOMAPIManager(&addins);
  CKrAppInfoImpl addin{CKrString(L"b.dylib")};
  // An add-in is loaded through the manager, so it needs no document.
  ASSERT_TRUE(addin.Load(nullptr));
  // An add-in cannot be unloaded again: the call reports false and the status stays loaded.
  EXPECT_FALSE(addin.Unload(nullptr));
  EXPECT_EQ(addin.GetStatus(), CKrAppInfo::kStatusLoaded);
  SetKrOMAPIManager(nullptr);

  CKrAppInfoImpl lisp{CKrString(L"a.lsp")};
  // With no document there is no interpreter to call, so this load just sets the status, which
  // Unload then sets back.
  ASSERT_TRUE(lisp.Load(nullptr));
  EXPECT_TRUE(lisp.Unload(nullptr));
  EXPECT_EQ(lisp.GetStatus(), CKrAppInfo::kStatusNotLoaded);

  CKrAppInfoImpl failed{CKrString(L"c.tx")};
  // A kit module does not load through a record, which leaves the failed status needed for the
  // next check.
  failed.Load(nullptr);
  EXPECT_TRUE(failed.Unload(nullptr)) << "a record that is not loaded reports true at once";
  // Unload returned before touching the status, so the failure is still visible and is not turned
  // into "not loaded".
  EXPECT_EQ(failed.GetStatus(), CKrAppInfo::kStatusLoadFailed);
}

// ---------------------------------------------------------------------------
// The list

class ApplicationList : public ::testing::Test
{
protected:
  ApplicationList() : m_scope(&m_hub)
  {
    m_document.m_pAPI = &m_api;
    // Profile events carry no document, so the list works on the active one when they arrive.
    m_hub.m_documents.m_pActive = &m_document;
    m_hub.m_documents.m_documents = {&m_document};
  }

  // Turns records into file names so that content and order can be compared at once. The entries
  // are dereferenced, so apps must not hold null.
  std::vector<std::string> names(const std::vector<CKrAppInfo*>& apps)
  {
    std::vector<std::string> result;
    for (CKrAppInfo* app : apps)
      result.push_back(narrow(app->GetFileName()));
    return result;
  }

  // The order of these members matters. m_scope takes the address of m_hub and must follow it, and
  // m_list comes last so that it is destroyed first, while the hub and the document still exist.
  FakeHub m_hub;
  HubScope m_scope;
  FakeAPI m_api;
  FakeDocument m_document;
  CKrApplicationsImpl m_list;
};

TEST_F(ApplicationList, FindsByFileNameThenKitModulesByName)
{
  // Both records share the base name "mymod", so the lookups below show which rule finds which
  // one.
  CKrAppInfo* lisp = m_list.Add(L"/lisp/MYMOD.LSP");
  CKrAppInfo* module = m_list.Add(L"/mods/mymod.tx");
  // The full file name is compared first, without regard to case.
  EXPECT_EQ(m_list.FindApplication(L"/LISP/mymod.lsp"), lisp);
  // "MYMOD" is no file name in the list, but it matches the application name "MYMOD.TX" once the
  // ending is left aside. With the ending it matches too.
  EXPECT_EQ(m_list.FindApplication(L"MYMOD"), module);
  EXPECT_EQ(m_list.FindApplication(L"mymod.TX"), module);
  EXPECT_EQ(m_list.FindApplication(L"MYMOD.LSP"), nullptr) << "only kit modules are found by application name";
  EXPECT_EQ(m_list.FindApplication(L"other"), nullptr);
}

TEST_F(ApplicationList, IndexOutsideTheListGivesNull)
{
  m_list.Add(L"a.lsp");
  EXPECT_EQ(m_list.GetAppInfo(-1), nullptr);
  // The count is 1, so this asks for index 1, one past the last record.
  EXPECT_EQ(m_list.GetAppInfo(m_list.GetAppCount()), nullptr);
  EXPECT_NE(m_list.GetAppInfo(0), nullptr);
}

TEST_F(ApplicationList, LoadApplicationMakesACommandRecordAndPairsItEvenWhenTheLoadFails)
{
  // No record has this name, so one is made, with the command reason in place of the usual load
  // reason. It is returned although the load fails, so callers must look at the status and not
  // just test for null.
  CKrAppInfo* module = m_list.LoadApplication(&m_document, L"/mods/tool.tx");
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->GetStatus(), CKrAppInfo::kStatusLoadFailed);
  EXPECT_EQ(module->GetLoadReasons(), CKrAppInfo::kReasonCommand);
  EXPECT_EQ(module->GetType(), CKrAppInfo::kTypeTX);
  std::vector<CKrAppInfo*> apps;
  m_list.GetApplicationsByDocument(&m_document, apps);
  EXPECT_EQ(apps, std::vector<CKrAppInfo*>{module});

  // A second load finds the record, keeps its reasons and adds no second pair.
  CKrAppInfo* listed = m_list.Add(L"start.lsp");
  // A reason other than command, so that an overwrite by LoadApplication would show.
  listed->SetLoadReasons(CKrAppInfo::kReasonStartup);
  // The name differs in case from the listed one and must still find the same record.
  EXPECT_EQ(m_list.LoadApplication(&m_document, L"START.LSP"), listed);
  EXPECT_EQ(m_list.LoadApplication(&m_document, L"start.lsp"), listed);
  EXPECT_EQ(listed->GetLoadReasons(), CKrAppInfo::kReasonStartup);
  EXPECT_EQ(listed->GetStatus(), CKrAppInfo::kStatusLoaded);
  m_list.GetApplicationsByDocument(&m_document, apps);
  // One pair for the module and one for the LISP file, although the latter was loaded twice. The
  // vector still held the module from the call above, so the call also replaces old content.
  EXPECT_EQ(apps.size(), 2u);
  EXPECT_EQ(m_list.GetAppCount(), 2);
}

TEST_F(ApplicationList, UnloadApplicationDropsThePairAndKeepsTheRecord)
{
  // An unknown name gives false and makes no record, unlike LoadApplication; the count at the end
  // is 1.
  EXPECT_FALSE(m_list.UnloadApplication(&m_document, L"none.lsp"));
  CKrAppInfo* lisp = m_list.LoadApplication(&m_document, L"a.lsp");
  EXPECT_TRUE(m_list.UnloadApplication(&m_document, L"A.LSP"));
  EXPECT_EQ(lisp->GetStatus(), CKrAppInfo::kStatusNotLoaded);
  std::vector<CKrAppInfo*> apps;
  m_list.GetApplicationsByDocument(&m_document, apps);
  EXPECT_TRUE(apps.empty());
  // The record stays in the list, so a later load by the same name can find it again.
  EXPECT_EQ(m_list.GetAppCount(), 1);
}

TEST_F(ApplicationList, SuitesAndExtendedModules)
{
  CKrAppInfo* a = m_list.Add(L"a.lsp");
  CKrAppInfo* b = m_list.Add(L"b.lsp");
  CKrAppInfo* c = m_list.Add(L"c.lsp");
  a->SetLoadReasons(CKrAppInfo::kReasonStartup);
  // Reasons are bits. This record has two of them and still belongs to the startup suite, because
  // the startup bit is tested and not the whole value.
  c->SetLoadReasons(CKrAppInfo::kReasonStartup | CKrAppInfo::kReasonLoad);
  // A set type replaces the one derived from the ending ".lsp".
  b->SetType(CKrAppInfo::kTypeExtendedApi);
  // Filled beforehand to show that the getters clear the vector: b is not in the startup suite and
  // must be gone after the call.
  std::vector<CKrAppInfo*> apps{b};
  m_list.GetStartupSuite(apps);
  EXPECT_EQ(apps, (std::vector<CKrAppInfo*>{a, c}));
  m_list.GetExtendedApiModules(apps);
  EXPECT_EQ(apps, std::vector<CKrAppInfo*>{b});
}

TEST_F(ApplicationList, RemoveDropsPairsAndRemoveAllFollowsTheMask)
{
  CKrAppInfo* a = m_list.LoadApplication(&m_document, L"a.lsp");
  CKrAppInfo* b = m_list.Add(L"b.lsp");
  b->SetLoadReasons(CKrAppInfo::kReasonStartup);
  // A record that was not added to the list. Removing it must change nothing.
  CKrAppInfoImpl stranger(L"x.lsp");
  m_list.Remove(&stranger);
  EXPECT_EQ(m_list.GetAppCount(), 2);
  m_list.Remove(a);
  std::vector<CKrAppInfo*> apps;
  m_list.GetApplicationsByDocument(&m_document, apps);
  EXPECT_TRUE(apps.empty());
  // The remaining record has the startup reason, so a mask of load alone leaves it, and the next
  // call with the startup bit takes it out.
  m_list.RemoveAll(CKrAppInfo::kReasonLoad);
  EXPECT_EQ(m_list.GetAppCount(), 1);
  m_list.RemoveAll(CKrAppInfo::kReasonStartup);
  EXPECT_EQ(m_list.GetAppCount(), 0);
}

TEST_F(ApplicationList, TextsOfTheFileDialog)
{
  // Descriptions and patterns alternate, divided by "&", several patterns by ";", and a double "&"
  // ends the text.
  EXPECT_EQ(narrow(m_list.FormatsFilterString()), "Lisp Files (*.lsp *.mnl)&*.lsp;*.mnl&Add-ins (*.dylib)&*.dylib&&");
  EXPECT_EQ(narrow(m_list.DefaultFormat()), "lsp");
  struct Case
  {
    const char* file;
    const char* description;
  };
  // The ending is compared without regard to case. "vlx" and "fas" are described as Lisp files,
  // though the record type of a "fas" file is unknown. An ending without a description is returned
  // as written, so "a.Dwg" gives "Dwg", and a name without one gives an empty text.
  const Case cases[] = {
    {"a.LSP", "Lisp file"}, {"a.mnl", "Lisp file"}, {"a.vlx", "Lisp file"}, {"a.fas", "Lisp file"},
    {"a.dylib", "ZPT dylib library"}, {"a.Tx", "TX file"}, {"a.Dwg", "Dwg"}, {"noext", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(narrow(m_list.FileDescription(CKrString(c.file))), c.description) << c.file;
}

// ---------------------------------------------------------------------------
// Loading per document

TEST_F(ApplicationList, ModulesLoadOnlyWhileInitialized)
{
  CKrAppInfo* suite = m_list.Add(L"suite.lsp");
  suite->SetLoadReasons(CKrAppInfo::kReasonStartup);

  // A profile change loads the startup suite into the active document, but not until Initialize
  // has been called.
  m_list.currentProfileChanged(L"p");
  EXPECT_EQ(suite->GetStatus(), CKrAppInfo::kStatusNotLoaded) << "before Initialize";
  EXPECT_TRUE(m_api.m_loads.empty());

  m_list.Initialize();
  m_list.currentProfileChanged(L"p");
  EXPECT_EQ(suite->GetStatus(), CKrAppInfo::kStatusLoaded);
  EXPECT_EQ(m_api.m_loads, std::vector<std::string>{"suite.lsp"});
  // The suite is unloaded before the profile changes, and the reset below loads it once more.
  m_list.currentProfileWillChange(L"p");
  EXPECT_EQ(suite->GetStatus(), CKrAppInfo::kStatusNotLoaded);

  m_list.currentProfileReset(L"p");
  EXPECT_EQ(suite->GetStatus(), CKrAppInfo::kStatusLoaded);
  m_list.Uninitialize();
  EXPECT_EQ(suite->GetStatus(), CKrAppInfo::kStatusNotLoaded) << "Uninitialize unloads the active document";
  m_list.currentProfileChanged(L"p");
  EXPECT_EQ(suite->GetStatus(), CKrAppInfo::kStatusNotLoaded) << "after Uninitialize";
  // One load came from the change and one from the reset. The changes before Initialize and after
  // Uninitialize added none.
  EXPECT_EQ(m_api.m_loads.size(), 2u);
}

TEST_F(ApplicationList, LoadModulesFollowsBothMasksInListOrder)
{
  m_list.Initialize();
  m_list.Add(L"one.lsp")->SetLoadReasons(CKrAppInfo::kReasonStartup);
  m_list.Add(L"two.lsp")->SetLoadReasons(CKrAppInfo::kReasonLoad);
  m_list.Add(L"three.tx")->SetLoadReasons(CKrAppInfo::kReasonStartup);
  m_list.Add(L"four.lsp")->SetLoadReasons(CKrAppInfo::kReasonStartup);
  // A record must fit both masks: "two.lsp" fails by its reason and "three.tx" by its type. The
  // other two load in the order in which they were added.
  m_list.LoadModules(&m_document, CKrAppInfo::kTypeLISP, CKrAppInfo::kReasonStartup);
  EXPECT_EQ(m_api.m_loads, (std::vector<std::string>{"one.lsp", "four.lsp"}));
  std::vector<CKrAppInfo*> apps;
  m_list.GetApplicationsByDocument(&m_document, apps);
  EXPECT_EQ(names(apps), (std::vector<std::string>{"one.lsp", "four.lsp"}));
  // The reason mask 63 is the sum of the six reason bits 1 to 32, so no record is spared because
  // of its reason.
  m_list.UnloadModules(&m_document, 15, 63);
  m_list.GetApplicationsByDocument(&m_document, apps);
  EXPECT_TRUE(apps.empty());
}

TEST_F(ApplicationList, DocumentEventsNotifyAndUnload)
{
  // The interpreter is notified just for documents that have a database, so the test supplies one.
  FakeDatabase database;
  m_document.SetDatabase(&database);
  m_list.Initialize();
  CKrAppInfo* lisp = m_list.LoadApplication(&m_document, L"a.lsp");
  CKrAppInfo* module = m_list.LoadApplication(&m_document, L"m.tx");

  // Runs while the document still exists: the LISP file is unloaded and loses its pair, whereas
  // the module keeps its own.
  m_list.DocumentToBeDestroyed(&m_document);
  EXPECT_EQ(lisp->GetStatus(), CKrAppInfo::kStatusNotLoaded);
  std::vector<CKrAppInfo*> apps;
  m_list.GetApplicationsByDocument(&m_document, apps);
  EXPECT_EQ(apps, std::vector<CKrAppInfo*>{module}) << "only LISP files and add-ins are unloaded";

  // Drops the pairs that are left. The file name is passed in, since the document can no longer be
  // asked for it.
  m_list.DocumentDestroyed(&m_document, L"/d/plan.dwg");
  m_list.GetApplicationsByDocument(&m_document, apps);
  EXPECT_TRUE(apps.empty());
  EXPECT_EQ(m_api.m_notices, (std::vector<std::string>{"6 ", "7 /d/plan.dwg"})) << "a new drawing has no file name yet";
  // The document is a fixture member and outlives the local database, so the link is cut here.
  m_document.SetDatabase(nullptr);

  QWidget window;
  window.setCursor(Qt::WaitCursor);
  m_document.m_pWindow = &window;
  // A new document ends the wait cursor of its window.
  m_list.DocumentCreated(&m_document);
  EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ApplicationList, DocumentWithoutDatabaseIsNotNotified)
{
  // The fixture gives its document no database, and that alone must keep the notice back.
  m_list.DocumentToBeDestroyed(&m_document);
  EXPECT_TRUE(m_api.m_notices.empty());
}

// ---------------------------------------------------------------------------
// The profile

TEST_F(ApplicationList, SaveSkipsCommandRecordsAndNumbersTheRest)
{
  FakeSettings settings;
  // A group left by an earlier save. It must disappear, since saving replaces the whole set and
  // does not merge into it.
  KrWriteSettingsText(&settings, L"/Applications/Item9", L"Name", L"stale.lsp");
  CKrAppInfo* first = m_list.Add(L"/l/first.lsp");
  first->SetLoadReasons(CKrAppInfo::kReasonStartup);
  first->SetAppDesc(L"The first");
  // Records made by a command are not saved. The numbers close the gap, so the third record
  // becomes "Item2".
  m_list.Add(L"/l/asked.lsp")->SetLoadReasons(CKrAppInfo::kReasonCommand);
  m_list.Add(L"/m/third.tx")->SetLoadReasons(CKrAppInfo::kReasonStartup | CKrAppInfo::kReasonLoad);

  m_list.currentProfileWillBeSaved(L"p", &settings);
  EXPECT_EQ(settings.GetGroups(L"/Applications"), (std::vector<CKrString>{L"Item1", L"Item2"}));
  EXPECT_EQ(settings.text(L"/Applications/Item1", L"Name"), "/l/first.lsp");
  EXPECT_EQ(settings.text(L"/Applications/Item1", L"Type"), "LISP");
  EXPECT_EQ(settings.text(L"/Applications/Item1", L"Reasons"), "STARTUP");
  EXPECT_EQ(settings.text(L"/Applications/Item1", L"File"), "/l/first.lsp");
  EXPECT_EQ(settings.text(L"/Applications/Item1", L"Description"), "The first");
  EXPECT_EQ(settings.text(L"/Applications/Item2", L"Type"), "TX");
  EXPECT_EQ(settings.text(L"/Applications/Item2", L"Reasons"), "") << "two reasons have no text";
  EXPECT_EQ(settings.text(L"/Applications/Item2", L"Description"), "<none>");

  // Reading back keeps the command record and replaces the others.
  CKrApplicationsImpl other;
  other.Add(L"/l/kept.lsp")->SetLoadReasons(CKrAppInfo::kReasonCommand);
  other.Add(L"/l/dropped.lsp")->SetLoadReasons(CKrAppInfo::kReasonLoad);
  other.currentProfileWillBeLoaded(L"p", &settings);
  // The command record stays in front. "dropped.lsp" is removed before reading, and the two stored
  // records follow, which makes three.
  ASSERT_EQ(other.GetAppCount(), 3);
  EXPECT_EQ(narrow(other.GetAppInfo(0)->GetFileName()), "/l/kept.lsp");
  CKrAppInfo* read1 = other.GetAppInfo(1);
  EXPECT_EQ(narrow(read1->GetAppName()), "FIRST.LSP");
  EXPECT_EQ(read1->GetLoadReasons(), CKrAppInfo::kReasonStartup);
  EXPECT_EQ(narrow(read1->GetAppDesc()), "The first");
  CKrAppInfo* read2 = other.GetAppInfo(2);
  EXPECT_EQ(read2->GetType(), CKrAppInfo::kTypeTX);
  // STARTUP and LOAD together were stored as an empty text, so the record comes back disabled.
  EXPECT_EQ(read2->GetLoadReasons(), CKrAppInfo::kReasonDisable);
  std::vector<CKrAppInfo*> apps;
  other.GetApplicationsByDocument(&m_document, apps);
  EXPECT_EQ(apps, (std::vector<CKrAppInfo*>{read1, read2})) << "read records are paired with the active document";
}

// A module of "startup.rx" lives as long as the file names it: its path is
// never written into the profile, and one an earlier version kept there is
// not read back (it would run at every start, the file gone or not).
TEST_F(ApplicationList, ModulesOfTheStartFileAreNeitherSavedNorReadFromTheProfile)
{
  FakeSettings settings;
  CKrAppInfo* module = m_list.Add(L"Planted.tx");
  module->SetType(CKrAppInfo::kTypeTX);
  // Type TX with LOAD as the sole reason is what marks such a module. The module in the test above
  // had STARTUP as well and was saved.
  module->SetLoadReasons(CKrAppInfo::kReasonLoad);
  module->SetFileName(L"/shared/folder/Planted.tx");
  m_list.Add(L"/l/first.lsp")->SetLoadReasons(CKrAppInfo::kReasonStartup);
  m_list.currentProfileWillBeSaved(L"p", &settings);
  EXPECT_EQ(settings.GetGroups(L"/Applications"), (std::vector<CKrString>{L"Item1"}));
  EXPECT_EQ(settings.text(L"/Applications/Item1", L"File"), "/l/first.lsp");

  // Written by hand, since saving would leave this group out. Reading must skip it by the same
  // type and reason.
  KrWriteSettingsText(&settings, L"/Applications/Item2", L"Name", L"/shared/folder/Planted.tx");
  KrWriteSettingsText(&settings, L"/Applications/Item2", L"Type", L"TX");
  KrWriteSettingsText(&settings, L"/Applications/Item2", L"Reasons", L"LOAD");
  KrWriteSettingsText(&settings, L"/Applications/Item2", L"File", L"/shared/folder/Planted.tx");
  CKrApplicationsImpl other;
  other.currentProfileWillBeLoaded(L"p", &settings);
  ASSERT_EQ(other.GetAppCount(), 1);
  EXPECT_EQ(narrow(other.GetAppInfo(0)->GetFileName()), "/l/first.lsp");
}

TEST_F(ApplicationList, GroupsWithoutKeysReadAsEmptyDisabledRecords)
{
  FakeSettings settings;
  // The group has none of the expected keys and is not named "Item" with a number, yet it makes a
  // record.
  KrWriteSettingsText(&settings, L"/applications/Odd", L"Unrelated", L"x");
  m_list.Load(&settings, CKrApplicationsImpl::GetKeyName());
  ASSERT_EQ(m_list.GetAppCount(), 1);
  CKrAppInfo* app = m_list.GetAppInfo(0);
  EXPECT_EQ(narrow(app->GetFileName()), "");
  EXPECT_EQ(app->GetType(), CKrAppInfo::kTypeUnknown);
  // The missing reasons read as an empty text, which stands for disabled, so the record is not
  // part of the startup suite.
  EXPECT_EQ(app->GetLoadReasons(), CKrAppInfo::kReasonDisable);
  // Without settings there is nothing to read, but the old records are still cleared. Their reason
  // is not command, so none is kept.
  m_list.Load(nullptr, CKrApplicationsImpl::GetKeyName());
  EXPECT_EQ(m_list.GetAppCount(), 0);
}

// ---------------------------------------------------------------------------
// Usage records of loaded applications

TEST_F(ApplicationList, SuccessfulLoadsAreRecordedOnce)
{
  // Held by pointer so that the list can be ended inside the scope below, while the service is
  // still set.
  std::unique_ptr<CKrApplicationsImpl> list(new CKrApplicationsImpl);
  // Loaded before a service exists. It must not turn up later in the written records.
  list->LoadApplication(&m_document, L"early.lsp");
  FakeCIP cip;
  {
    CIPScope scope(&cip);
    list->LoadApplication(&m_document, L"/l/tool.lsp");
    ASSERT_EQ(cip.m_recorders.size(), 1u);
    EXPECT_EQ(cip.m_recorders[0], list->GetPluginRecorder());
    EXPECT_TRUE(list->GetPluginRecorder()->IsRecording());
    // From here on LISP loads fail, and the kit module fails anyway, so the number of changes
    // stays at 1.
    m_api.m_loadResult = kKrResultError;
    list->LoadApplication(&m_document, L"/l/broken.lsp");
    list->LoadApplication(&m_document, L"/m/mod.tx");
    EXPECT_EQ(cip.m_changes, 1);
    EXPECT_EQ(cip.writeAll(), "<records><plugin><filename>TOOL.LSP</filename><type>LISP</type></plugin></records>");
    EXPECT_EQ(cip.writeAll(), "<records/>") << "records are written once";
    list.reset();
    EXPECT_TRUE(cip.m_recorders.empty()) << "the list's end unregisters its recorder";
  }
}

TEST(KrApplicationsNoService, NoRecorderWithoutTheService)
{
  CKrApplicationsImpl list;
  EXPECT_EQ(list.GetPluginRecorder(), nullptr);
}
}
