// The registry of the system variables: every variable filed by name with the
// documented type, read-only mark and default; access by name through the
// bindings; the setter pipeline with its notices and undo record; profile
// load and save of the application-level variables.
#include "../documents/DrawingClasses.h"
#include "ExpectedVariables.h"
#include "KrInterfaceStubs.h"

#include <documents/KrDatabaseImpl.h>
#include <hostservices/KrHostAppServicesImpl.h>
#include <settings/KrSettingsImpl.h>
#include <variables/KrVariableImpl.h>

#include <kernel/KrReactors.h>
#include <kernel/KrResBufVariant.h>

#include <kit/EditorImpl.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace
{
// Holds the table of system variables and its bindings against lists kept apart from them in
// ExpectedVariables, which are parsed once into rows. RegistryTest points a stub hub at a fresh
// host, runs the registration and hangs a logging reactor on the editor. Values then go in and out
// by name or through the host's own setters, and the log shows which changes were announced.
// CountingDatabase adds the undo records to the picture, and ProfileTest adds settings files in a
// temporary folder.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
// Keeps the low byte of each character, which suits ASCII names and values only: U+20AC would come
// out as the byte AC.
std::string narrow(const OdString& s)
{
  std::string out;
  for (const OdChar* p = s.c_str(); *p; ++p)
    out.push_back(char(*p));
  return out;
}

// --- The reference lists, read into rows ---

struct Expected
{
  std::string name;
  int id;
  KrSysVarKind kind;
  KrSysVarType type;
  bool readOnly;
};

KrSysVarKind kindOf(const std::string& word)
{
  static const std::map<std::string, KrSysVarKind> kinds = {{"app", KrSysVarKind::kApp},
                                                          {"drawing", KrSysVarKind::kDrawing},
                                                          {"computed", KrSysVarKind::kComputed},
                                                          {"kit", KrSysVarKind::kKit}};
  // at() throws on a word it does not know, so a misspelt kind in the lists ends the test instead
  // of passing as some default.
  return kinds.at(word);
}

// The remark's type word; no type word is a 16-bit integer.
KrSysVarType typeOf(const std::string& remark)
{
  // The first hit wins, so the order matters: "unsigned 32-bit" also contains "32-bit" and has to
  // stand before it. A map would sort the words and lose that order.
  static const std::vector<std::pair<std::string, KrSysVarType>> words = {
      {"unsigned 32-bit", KrSysVarType::kUInt}, {"32-bit", KrSysVarType::kInt},
      {"8-bit", KrSysVarType::kSChar},          {"string", KrSysVarType::kString},
      {"boolean", KrSysVarType::kBool},         {"real", KrSysVarType::kReal},
      {"3-D point", KrSysVarType::kPoint3d},    {"2-D point", KrSysVarType::kPoint2d},
      {"3-D vector", KrSysVarType::kVector3d},  {"object id", KrSysVarType::kObjectId},
      {"code page", KrSysVarType::kCodePage},   {"date", KrSysVarType::kDate},
      {"line weight", KrSysVarType::kLineWeight}, {"proxy image", KrSysVarType::kProxyImage}};
  for (const auto& w : words)
    if (remark.find(w.first) != std::string::npos)
      return w.second;
  return KrSysVarType::kShort;
}

std::vector<std::string> splitNames(const std::string& text)
{
  std::vector<std::string> names;
  // Any other character separates names, a hyphen too: "RE-INIT" would fall into two names, so the
  // lists have to spell it RE_INIT.
  const std::regex word("[A-Za-z0-9_]+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
    names.push_back(it->str());
  return names;
}

const std::vector<Expected>& expectedRows()
{
  static const std::vector<Expected> rows = [] {
    std::vector<Expected> out;
    // MENUNAME belongs to no group of the lists; it has a kind of its own and the id -1.
    out.push_back({"MENUNAME", -1, KrSysVarKind::kMenuName, KrSysVarType::kString, true});
    // A name, perhaps a remark in brackets, then a comma or the end. "A (real, read-only), B"
    // gives A with the remark "real, read-only" and B with none; the comma inside the brackets
    // does not split the remark.
    const std::regex item("([A-Za-z0-9_]+)(?: \\(([^)]*)\\))?(, |$)");
    for (const ExpectedVariables::Group& g : ExpectedVariables::kGroups)
    {
      const std::string text = g.names;
      int id = g.firstId;
      for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
      {
        const std::string remark = (*it)[2].str();
        // Ids count up from the group's first id in list order, so a name put into the middle of a
        // list shifts the expected id of each name after it.
        out.push_back({(*it)[1].str(), id++, kindOf(g.kind), typeOf(remark),
                       remark.find("read-only") != std::string::npos});
      }
    }
    return out;
  }();
  return rows;
}

const KrSysVarRow* tableRow(const std::string& name)
{
  // The comparison minds letter case, so names such as AcisProxyMode have to be spelt as in the
  // table. The pointer goes into the table itself.
  for (const KrSysVarRow& row : kKrSysVarRows)
    if (narrow(OdString(row.name)) == name)
      return &row;
  return nullptr;
}

// The store matches keys without regard to case and lists them in lower case.
std::string upper(std::string s)
{
  // toupper is undefined for negative values other than EOF, and a plain char above 127 may be
  // negative; hence the cast.
  for (char& c : s)
    c = char(toupper(static_cast<unsigned char>(c)));
  return s;
}

// The table and the C++ names say RE_INIT, as an identifier cannot hold a hyphen; the registry's
// key has one.
std::string keyOf(const std::string& name) { return name == "RE_INIT" ? "RE-INIT" : name; }

// Gives null for a name that is not filed.
OdSysVarInfoPtr record(const std::string& name) { return odSysVarLookup(OdString(wide(name).c_str())); }

// --- Fixture: a hub with the host services, and the registration done ---

class TestDocument : public NullDocument
{
public:
  void AttachDatabase(OdSmartPtr<CKrDatabase> database) override { m_pKrDatabase = database; }
  void DetachDatabase() override { m_pKrDatabase.release(); }
};

class TestDocuments : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  CKrDocument* active = nullptr;
};

class TestHub : public NullSystemServices
{
public:
  CKrHostAppServices* GetHostAppServices() override { return host; }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  void WriteLine(const CKrString& text, CKrDocument*) override { lines.push_back(text.toQString()); }
  CKrHostAppServices* host = nullptr;
  TestDocuments documents;
  std::vector<QString> lines;
};

typedef std::vector<std::string> Log;

class LoggingEditorReactor : public OdEditorReactor
{
public:
  explicit LoggingEditorReactor(Log& log) : m_log(log) {}
  void sysVarWillChange(OdDbDatabase* pDb, const OdString& name) override
  {
    // A notice that comes with a database is marked: "drawing will X" against "will X". Tests that
    // expect the short form thereby also check that a host variable is announced without a
    // drawing.
    m_log.push_back(std::string(pDb ? "drawing " : "") + "will " + narrow(name));
  }
  void sysVarChanged(OdDbDatabase* pDb, const OdString& name) override
  {
    m_log.push_back(std::string(pDb ? "drawing " : "") + "changed " + narrow(name));
  }

private:
  Log& m_log;
};

// Counts the variable records an undo plays back.
class CountingDatabase : public CKrDatabaseImpl
{
public:
  void applyPartialUndo(OdDbDwgFiler* pFiler, OdRxClass* pClass) override
  {
    // Only records filed under the database's own class count, so entity changes do not disturb
    // the number.
    if (pClass == OdDbDatabase::desc())
      ++records;
    // Passed on, so the undo really takes effect and tests can look at the restored value as well.
    CKrDatabaseImpl::applyPartialUndo(pFiler, pClass);
  }
  int records = 0;
};

// The database's records that an undo step with no change plays back (its label).
int recordsOfAnEmptyStep(CountingDatabase& db)
{
  db.records = 0;
  db.StartUndoRecord(L"EMPTY");
  db.undo();
  // Tests compare with this number instead of 0, so a single recorded change shows as one more
  // than an empty step. The counter goes back to 0 for the caller.
  const int count = db.records;
  db.records = 0;
  return count;
}

class RegistryTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Built before the host and any drawing, and taken down last in TearDown, when the document
    // has let its drawing go.
    m_classes.emplace();
    m_host = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    m_hub.host = m_host.get();
    CKrVariableImpl::Initialize();
    m_editor = OdEditorImpl::cast(odedEditor().get());
    // The cast gives null if the editor is of another class, and without the editor no reactor
    // could be hung on it.
    ASSERT_FALSE(m_editor.isNull());
    m_editor->addReactor(&m_reactor);
  }
  void TearDown() override
  {
    // The editor outlives the fixture while the reactor is one of its members, so a reactor left
    // behind would be called after its end.
    m_editor->removeReactor(&m_reactor);
    // The document must stop being the active one before its database is taken away, so that
    // nothing finds an active document without a drawing.
    m_hub.documents.active = nullptr;
    m_document.DetachDatabase();
    m_classes.reset();
  }

  // An open drawing that records undo, active in the test hub.
  OdSmartPtr<CountingDatabase> openDrawing()
  {
    OdSmartPtr<CountingDatabase> db(new CountingDatabase, kOdRxObjAttach);
    // The document holds a reference of its own until TearDown, so the drawing stays open even if
    // the test drops the returned pointer.
    m_document.AttachDatabase(OdSmartPtr<CKrDatabase>(db.get()));
    m_hub.documents.active = &m_document;
    return db;
  }

  static void setByName(const char* name, const OdResBufPtr& value, OdDbDatabase* pDb = nullptr)
  {
    odSysVarSet(pDb, OdString(wide(name).c_str()), value.get());
  }
  static OdResBufPtr getByName(const char* name, const OdDbDatabase* pDb = nullptr)
  {
    return odSysVarGet(pDb, OdString(wide(name).c_str()));
  }

  TestHub m_hub;
  HubScope m_scope{&m_hub};
  OdSmartPtr<CKrHostAppServicesImpl> m_host;
  OdStaticRxObject<TestDocument> m_document;
  Log m_log;
  // Holds a reference to m_log, which therefore has to be declared before it.
  OdStaticRxObject<LoggingEditorReactor> m_reactor{m_log};
  OdEditorImplPtr m_editor;
  // An optional, so that SetUp and TearDown decide when the classes come and go, not the
  // construction of the fixture.
  std::optional<DrawingClasses> m_classes;
};

OdResBufPtr int16(int v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v)); }
OdResBufPtr real(double v) { return OdResBuf::newRb(OdResBuf::kRtDouble, v); }
OdResBufPtr text(const wchar_t* v) { return OdResBuf::newRb(OdResBuf::kRtString, OdString(v)); }

// --- Registration ---

TEST_F(RegistryTest, EveryVariableIsFiledByNameWithItsDocumentedKindTypeAndReadOnlyMark)
{
  const std::vector<Expected>& rows = expectedRows();
  // The pattern passes over text it cannot read without complaint, so a malformed list entry would
  // quietly drop a check; the fixed count catches that.
  ASSERT_EQ(rows.size(), 484u);
  EXPECT_EQ(kKrSysVarCount, 484);
  int readOnly = 0;
  for (const Expected& e : rows)
  {
    SCOPED_TRACE(e.name);
    OdSysVarInfoPtr info = record(keyOf(e.name));
    ASSERT_FALSE(info.isNull()) << "not filed";
    EXPECT_NE(info->m_pGetFn, nullptr);
    // A read-only variable is filed without a setter; the missing function is the mark.
    EXPECT_EQ(info->m_pSetFn == nullptr, e.readOnly) << "read-only mark";
    EXPECT_EQ(info->m_pMapTypeFn != nullptr, e.name == "CTAB") << "only CTAB maps its type";
    const KrSysVarRow* row = tableRow(e.name);
    ASSERT_NE(row, nullptr) << "not in the table";
    EXPECT_EQ(row->id, e.id);
    EXPECT_EQ(row->kind, e.kind);
    EXPECT_EQ(row->type, e.type);
    EXPECT_EQ(row->readOnly, e.readOnly);
    readOnly += e.readOnly ? 1 : 0;
  }
  // Counted apart from the comparison by row, so a remark lost from the list and from the table
  // alike still shows.
  EXPECT_EQ(readOnly, 97);
  EXPECT_TRUE(record("RE_INIT").isNull()) << "RE_INIT answers only as RE-INIT";
}

// Each type of value is answered in the buffer type callers read it from,
// for an open drawing and for none.
TEST_F(RegistryTest, EveryVariableIsAnsweredInTheBufferTypeOfItsValueType)
{
  using T = KrSysVarType;
  // Small types share the 16-bit buffer, booleans and line weights among them. An unsigned value
  // travels in the signed 32-bit buffer, where 4294967295 reads as -1, so a caller has to turn it
  // back.
  const std::map<T, int> bufferType = {
      {T::kShort, OdResBuf::kRtInt16},      {T::kSChar, OdResBuf::kRtInt16},    {T::kBool, OdResBuf::kRtInt16},
      {T::kCodePage, OdResBuf::kRtInt16},   {T::kLineWeight, OdResBuf::kRtInt16},
      {T::kProxyImage, OdResBuf::kRtInt16}, {T::kInt, OdResBuf::kRtInt32},      {T::kUInt, OdResBuf::kRtInt32},
      {T::kReal, OdResBuf::kRtDouble},      {T::kDate, OdResBuf::kRtDouble},    {T::kString, OdResBuf::kRtString},
      {T::kPoint2d, OdResBuf::kRtPoint2d},  {T::kPoint3d, OdResBuf::kRtPoint3d},
      {T::kVector3d, OdResBuf::kRtPoint3d}, {T::kObjectId, OdResBuf::kRtEntName}};
  OdSmartPtr<CountingDatabase> db = openDrawing();
  // The casts give both entries one type; a null pointer and a smart pointer could not share the
  // list otherwise.
  for (const OdDbDatabase* pDb : {static_cast<const OdDbDatabase*>(nullptr), static_cast<const OdDbDatabase*>(db.get())})
  {
    for (const Expected& e : expectedRows())
    {
      const KrSysVarRow* row = tableRow(e.name);
      ASSERT_NE(row, nullptr) << e.name;
      if (e.name == "CTAB")
        continue; // answered as its layout's name
      SCOPED_TRACE(e.name + (pDb ? " with a drawing" : " without a drawing"));
      OdResBufPtr value = odSysVarGet(pDb, OdString(wide(keyOf(e.name)).c_str()));
      ASSERT_FALSE(value.isNull());
      EXPECT_EQ(value->restype(), bufferType.at(row->type));
    }
  }
}

// The three fakes take the place of the kit's functions, and the checks compare their addresses to
// see who is left in the record.
OdResBufPtr fakeGet(const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(-7)); }
void fakeSet(OdDbDatabase*, const OdResBuf*) {}
OdResult fakeMap(OdDbDatabase*, OdResBuf*, int) { return eOk; }

TEST_F(RegistryTest, ANameTheKitFiledKeepsItsRecordObjectWithTheBindingsFunctions)
{
  struct Case
  {
    const char* name;
    bool sameObject; // the kit's record stays filed
    bool keepsSetter;
  };
  const Case cases[] = {
      {"ATTREQ", true, true},   // kit registry variable: taken over in place
      {"ACADVER", true, false}, // read-only: no setter is left, not even the kit's
      {"DWGNAME", false, false}, // computed: a new record; the kit's functions are kept aside
      {"CTAB", false, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Files the fakes over the record from SetUp, as if the kit had registered the name itself.
    // The second Initialize then has to treat it as a kit record.
    OdSysVarInfoPtr kit = odSysVarRegister(OdString(wide(c.name).c_str()), &fakeGet, &fakeSet, &fakeMap);
    CKrVariableImpl::Initialize();
    OdSysVarInfoPtr now = record(c.name);
    // Compares addresses of the record objects, since code that had looked the record up earlier
    // would still hold the old one if it were replaced.
    EXPECT_EQ(now.get() == kit.get(), c.sameObject);
    EXPECT_NE(now->m_pGetFn, &fakeGet);
    EXPECT_NE(now->m_pSetFn, &fakeSet);
    EXPECT_EQ(now->m_pSetFn != nullptr, c.keepsSetter);
    EXPECT_EQ(now->m_pMapTypeFn != nullptr, std::string(c.name) == "CTAB");
  }
  // The functions of a replaced record are kept in static members of the binding, one pair per
  // variable.
  EXPECT_EQ((CKrQuasiVariable<KrSysVarId::kDWGNAME, OdString>::s_oldGetFn), &fakeGet);
  EXPECT_EQ((CKrQuasiVariable<KrSysVarId::kDWGNAME, OdString>::s_oldSetFn), &fakeSet);
  // A second registration is no kit record: what was kept stays kept.
  CKrVariableImpl::Initialize();
  EXPECT_EQ((CKrQuasiVariable<KrSysVarId::kDWGNAME, OdString>::s_oldGetFn), &fakeGet);
  // These statics outlive the test; left as they are, later tests in the same process would find
  // the fakes there.
  CKrQuasiVariable<KrSysVarId::kDWGNAME, OdString>::s_oldGetFn = nullptr;
  CKrQuasiVariable<KrSysVarId::kDWGNAME, OdString>::s_oldSetFn = nullptr;
  CKrQuasiVariable<KrSysVarId::kCTAB, OdDbObjectId>::s_oldGetFn = nullptr;
  CKrQuasiVariable<KrSysVarId::kCTAB, OdDbObjectId>::s_oldSetFn = nullptr;
}

TEST_F(RegistryTest, RE_INITIsReachedAsRE_INITOfTheHost)
{
  setByName("RE-INIT", int16(4));
  EXPECT_EQ(m_host->getRE_INIT(), 4);
  EXPECT_EQ(getByName("RE-INIT")->getInt16(), 4);
  // The notices carry the name with the underscore, not the key the caller used.
  EXPECT_EQ(m_log, (Log{"will RE_INIT", "changed RE_INIT"}));
}

// --- Defaults ---

// The value of every host binding, by name.
std::map<std::string, OdResBufPtr> hostValues(const CKrHostAppServicesImpl& host)
{
  std::map<std::string, OdResBufPtr> values;
// Pastes the name into the member m_var_NAME and turns it into the map key; the lists expand this
// once per variable. It reads the stored value and not the getter, because a getter may answer
// something else, as FILETABSTATE does while SDI is on.
#define KR_VALUE_OF(NAME, TYPE, ID, RO) values[#NAME] = CKrResBufVariant(host.m_var_##NAME.m_value).GetResBuf();
  KR_SYSVARS_APP(KR_VALUE_OF)
  KR_SYSVARS_KIT(KR_VALUE_OF)
#undef KR_VALUE_OF
  return values;
}

void expectValue(const OdResBufPtr& rb, const std::string& type, const std::string& value)
{
  // A failing ASSERT leaves only this helper, and the caller's loop goes on to the next name.
  ASSERT_FALSE(rb.isNull());
  // getInt64 is used for the 16-bit and the 32-bit buffer alike, so both whole-number types share
  // one branch.
  if (type == "short" || type == "int")
    EXPECT_EQ(rb->getInt64(), std::stoll(value));
  else if (type == "bool")
    EXPECT_EQ(rb->getInt64() != 0, value == "true");
  else if (type == "real")
    EXPECT_DOUBLE_EQ(rb->getDouble(), std::stod(value));
  else
    EXPECT_EQ(narrow(rb->getString()), value);
}

TEST_F(RegistryTest, TheProgramsVariablesStartAtTheirDocumentedDefaults)
{
  const std::map<std::string, OdResBufPtr> values = hostValues(*m_host);
  int count = 0;
  for (const ExpectedVariables::DefaultRow& d : ExpectedVariables::kDefaults)
    for (const std::string& name : splitNames(d.names))
    {
      SCOPED_TRACE(name);
      // Checked first, because at() below would throw on a name without a host binding and end the
      // whole loop.
      ASSERT_EQ(values.count(name), 1u);
      expectValue(values.at(name), d.type, d.value);
      ++count;
    }
  // A point has no form among the text values of the lists, so SCREENSIZE is checked by itself:
  // 350 and 1 make 351.
  EXPECT_EQ(count, 350) << "with SCREENSIZE, every one of the 351";
  EXPECT_EQ(m_host->getSCREENSIZE(), OdGePoint2d(0, 0));
}

TEST_F(RegistryTest, TheKitsVariablesTakeTheirDocumentedFallbacksFromAnEmptyProfile)
{
  QTemporaryDir folder;
  CKrSettingsImpl::OnCreate();
  // Nothing has written this file in the new folder, so each variable has to fall back on its
  // default.
  CKrSettingsImpl store(QSettings::UserScope, CKrString(folder.filePath(QStringLiteral("empty.xml"))), false);
  m_host->LoadVariables(&store);
  ASSERT_EQ(ExpectedVariables::kKitFallbacks.size(), 58u);
  for (const ExpectedVariables::KitFallback& f : ExpectedVariables::kKitFallbacks)
  {
    SCOPED_TRACE(f.name);
    const KrSysVarRow* row = tableRow(f.name);
    ASSERT_NE(row, nullptr);
    OdResBufPtr rb = getByName(f.name);
    const std::string value = f.value;
    // The table's type decides how the text is read. Booleans are known by the words "true" and
    // "false", and the rest is compared as whole numbers.
    if (row->type == KrSysVarType::kString)
      EXPECT_EQ(narrow(rb->getString()), value);
    else if (row->type == KrSysVarType::kReal)
      EXPECT_DOUBLE_EQ(rb->getDouble(), std::stod(value));
    else if (value == "true" || value == "false")
      EXPECT_EQ(rb->getInt64() != 0, value == "true");
    else
      EXPECT_EQ(rb->getInt64(), std::stoll(value));
  }
  EXPECT_TRUE(m_host->RefusedProfileValues().empty());
}

// --- Access by name ---

struct ValueCase
{
  const char* name;
  OdResBufPtr value;
  bool accepted;
};

bool sameBuffer(const OdResBufPtr& a, const OdResBufPtr& b)
{
  if (a->restype() != b->restype())
    return false;
  // Doubles and strings are compared as such and the rest as whole numbers, which is enough for
  // the variables of the boundary cases; a point would need a branch of its own.
  switch (a->restype())
  {
  case OdResBuf::kRtDouble: return a->getDouble() == b->getDouble();
  case OdResBuf::kRtString: return a->getString() == b->getString();
  default: return a->getInt64() == b->getInt64();
  }
}

TEST_F(RegistryTest, ValuesByNameAreTestedAtTheirBoundaries)
{
  // Accepted rows leave their value behind, so the refused row after them starts from it: PICKBOX
  // takes 50, then refuses 51 and must still hold 50. LWDEFAULT is no plain range, as 25 is taken
  // and 24 is not.
  const std::vector<ValueCase> cases = {
      {"PICKBOX", int16(50), true},
      {"PICKBOX", int16(51), false},
      {"PICKBOX", int16(-1), false},
      {"LWDEFAULT", int16(25), true},
      {"LWDEFAULT", int16(24), false},
      {"LWDEFAULT", int16(-3), true},
      {"LWDEFAULT", int16(212), false},
      {"LWDISPSCALE", real(0.1), true},
      {"LWDISPSCALE", real(1.01), false},
      {"LWDISPSCALE", real(std::numeric_limits<double>::quiet_NaN()), false},
      {"GRIPDYNCOLOR", int16(0), false},
      {"GRIPDYNCOLOR", int16(3), true},
      {"GRIPDYNCOLOR", int16(256), false},
      {"AcisProxyMode", int16(-1), false},
      {"MtMode", int16(3), false},
      {"MAXHATCHDENSITY", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(-1)), true}, // 4294967295
      {"OSMODE", int16(32767), true},
      {"APERTURE", int16(0), false},
      {"EXPERT", OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(6)), false},
      {"AUTONEWNAME", text(L"Zeichnung\u00E4"), true},
      {"LOGFILEPATH", text(L"/no/such/folder/for/logs"), false},
      {"LOGFILEPATH", text(L""), true}, // the working folder
  };
  for (const ValueCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.name) + (c.accepted ? " accepted" : " refused"));
    const OdResBufPtr before = getByName(c.name);
    m_log.clear();
    if (c.accepted)
    {
      EXPECT_NO_THROW(setByName(c.name, c.value));
      continue;
    }
    // Caught by hand instead of with EXPECT_THROW, so that the name inside the error can be
    // compared too.
    try
    {
      setByName(c.name, c.value);
      ADD_FAILURE() << "taken";
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
      EXPECT_EQ(narrow(e.name()), c.name);
    }
    // The value is tested before the first notice goes out; otherwise listeners would hear of a
    // change that never comes.
    EXPECT_TRUE(m_log.empty()) << "a refused value is announced";
    EXPECT_TRUE(sameBuffer(getByName(c.name), before)) << "the value changed";
  }
}

// The by-name setter of every host binding, read-only ones included.
const std::map<std::string, OdSysVarSetFn>& hostSetters()
{
  // Takes the address of each binding's static Set function. The registry cannot serve here, since
  // it files no setter for read-only variables.
  static const std::map<std::string, OdSysVarSetFn> setters = {
#define KR_SETTER_OF(NAME, TYPE, ID, RO) {#NAME, &CKrSysVariable<ID, TYPE>::Set},
      KR_SYSVARS_APP(KR_SETTER_OF) KR_SYSVARS_KIT(KR_SETTER_OF)
#undef KR_SETTER_OF
  };
  return setters;
}

// The bounds of the application-level variables' tests, written apart from
// the table: each value is set through the host's own setter (read-only
// variables too), from a neighbouring value that the test accepts.
TEST_F(RegistryTest, TheHostSettersTakeTheirBoundsAndRefuseTheValuesJustOutside)
{
  struct Bounds
  {
    // Names separated by blanks share the same bounds.
    const char* names;
    std::vector<double> accepted;
    std::vector<double> refused;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Not every row is a range: ACISOUTVER takes 21 and 70 but refuses 22. Rows without refused
  // values cover the full span of their type, such as -32768 to 32767 for R12SaveAccuracy.
  const Bounds cases[] = {
      {"PICKBOX", {0, 50}, {51, -1}},
      {"GRIPCOLOR GRIPDYNCOLOR GRIPHOT GRIPSIZE GRIPHOVER", {1, 255}, {0, 256}},
      {"OSMODE GRIPOBJLIMIT MAXSORT", {0, 32767}, {-1}},
      {"LWDEFAULT", {-3, 25, 211}, {-4, 24, 212}},
      {"LWDISPSCALE", {0.1, 1.0}, {0.09, 1.01, nan}},
      {"AcisProxyMode", {0, 1}, {2, -1}},
      {"MAXHATCHDENSITY DGNIMPORTMAX POINTCLOUDPOINTMAX", {0, 4294967295.0}, {}},
      {"R12SaveAccuracy SELECTSIMILARMODE CMDINPUTHISTORYMAX DRAGP1 DRAGP2 UCSAXISANG VSHIDEPRECISION", {-32768, 32767},
       {}},
      {"3DMSENSITIVITY", {0, 100}, {101, -1}},
      {"3DMVELOCITY", {1, 100}, {0}},
      {"APERTURE", {1, 50}, {0, 51}},
      {"DYNMODE", {-3, 3}, {-4, 4}},
      {"ACISOUTVER", {21, 70}, {16, 22, 71}},
      {"ABORTINTERVALMIN ABORTINTERVALMAX", {0, 10000}, {10001}},
      {"CONSTRAINTBARMODE", {4095}, {4096}},
      {"CDEFAULTCOLOR COPTIONSCOLOR", {0, 16777215}, {16777216, -1}},
      {"GFCLRLUM", {0.0, 1.0}, {-0.001, 1.001}},
      {"DTTOOLAREA DTTOOLAREASTYLE", {0}, {1, -1}},
      {"DEVOPTIONS HPOBJWARNING OSNAPZ TREEMAX DEBUGMODE DEBUGMODE2 DISPLAYOPTIONS", {-2147483648.0, 2147483647.0}, {}},
      {"HIGHLIGHTCOLOR", {0, 254}, {255, -1}},
      {"LAYLOCKFADECTL", {-90, 90}, {-91, 91}},
      {"POLYSIDES", {3, 1024}, {2, 1025}},
      {"RCLICKCONTEXTMENUTIME", {100, 10000}, {99, 10001}},
      {"RASTERDPI", {100, 32767}, {99}},
      {"SAVETIME", {0, 600}, {601, -1}},
      {"SAVEFILTERINDEX", {29}, {30}},
      {"OPENFILTERINDEX", {6}, {7}},
      {"PREVIEWCREATIONTRANSPARENCY", {90}, {91}},
      {"RASTERTHRESHOLD", {2000}, {2001}},
      {"MENUECHO RE_INIT", {16}, {17}},
      {"INSUNITSDEFSOURCE INSUNITSDEFTARGET", {20}, {21}},
      {"HPGAPTOL", {0.0, 5000.0}, {-0.001, 5000.001}},
      {"PANSCALE POLARDIST", {0.0, 1e9}, {-0.001}},
      {"STARTUP", {0}, {-1}},
      {"TRAYTIMEOUT", {0, 10}, {11}},
      {"VSEDGEJITTER", {-3, 3}, {-4, 4}},
      {"VSEDGEOVERHANG VSFACEHIGHLIGHT VSFACEOPACITY", {-100, 100}, {-101, 101}},
      {"SSMPOLLTIME", {20, 600}, {19, 601}},
      {"ZOOMFACTOR", {3, 100}, {2, 101}},
      {"WINDOWAREACOLOR", {1, 255}, {0, 256}},
      {"APILANGUAGE APILEVEL VSTALANGUAGE", {0, 32767}, {-1}},
      {"TRANSPARENCYDISPLAY", {0, 1}, {-1, 2}},
      {"TSPACEFAC", {0.25, 4.0}, {0.24, 4.01}},
      {"POLARANG", {0, 360}, {-0.5, 360.5}},
      {"ZINSCALE ZOUTSCALE", {0.0, -0.0}, {-0.001}},
      {"EXPERT", {0, 5}, {-1, 6}},
      {"CONSTRAINTRELAX", {0, 1}, {2, -1}},
  };
  for (const Bounds& c : cases)
    for (const std::string& name : splitNames(c.names))
    {
      const KrSysVarRow* row = tableRow(name);
      ASSERT_NE(row, nullptr) << name;
      auto set = [&](double v) {
        // The setter expects the buffer type of its variable, so the number from the table is put
        // into the matching one first.
        OdResBufPtr value;
        switch (row->type)
        {
        case KrSysVarType::kReal: value = real(v); break;
        case KrSysVarType::kInt:
        // The step over 64 bits is needed for the unsigned variables: 4294967295 becomes -1 in the
        // buffer, whereas turning the double straight into 32 bits would be undefined.
        case KrSysVarType::kUInt: value = OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(OdInt64(v))); break;
        default: value = int16(int(v)); break;
        }
        hostSetters().at(name)(nullptr, value.get());
      };
      const double start = c.accepted.front();
      for (double v : c.accepted)
        EXPECT_NO_THROW(set(v)) << name << " " << v;
      // Each refused value is tried from an accepted one. A value equal to the held one is taken
      // without a test, so starting elsewhere could hide a missing bound.
      for (double v : c.refused)
      {
        set(start);
        EXPECT_THROW(set(v), OdError_InvalidSysvarValue) << name << " " << v;
      }
    }
}

TEST_F(RegistryTest, AReadOnlyVariableIsReadByNameButNeverWritten)
{
  // The host's own setter works for a read-only variable; only the way by name is closed.
  m_host->setACADVER(OdString(L"17.0"));
  EXPECT_EQ(getByName("ACADVER")->getString(), OdString(L"17.0"));
  EXPECT_THROW(setByName("ACADVER", text(L"99")), OdError);
  EXPECT_EQ(m_host->getACADVER(), OdString(L"17.0"));
}

TEST_F(RegistryTest, AnAcceptedKitVariableReachesTheKitsOwnCopyToo)
{
  setByName("MtMode", int16(2));
  EXPECT_EQ(m_host->getMtMode(), 2);
  // The qualified call goes past the override and reads the value held by the kit's base class.
  EXPECT_EQ(m_host->OdDbHostAppServices::getMtMode(), 2) << "the kit's copy";
  // A single pair of notices, so passing the value on to the kit must not announce it a second
  // time.
  EXPECT_EQ(m_log, (Log{"will MtMode", "changed MtMode"}));
  EXPECT_THROW(m_host->setMtMode(5), OdError_InvalidSysvarValue);
  // The refusal comes before the value is passed on, so the two copies cannot drift apart.
  EXPECT_EQ(m_host->OdDbHostAppServices::getMtMode(), 2);
  m_host->setFONTALT(OdString(L"txt.shx"));
  EXPECT_EQ(m_host->OdDbHostAppServices::getFONTALT(), OdString(L"txt.shx"));
}

TEST_F(RegistryTest, ABufferThatDoesNotConvertReachesNoSetter)
{
  // By name, text is not turned into a number even if it reads as one. The profile is more
  // generous and takes PICKADD from the text "1".
  EXPECT_THROW(setByName("PICKBOX", text(L"4")), OdError);
  EXPECT_THROW(setByName("AUTONEWNAME", OdResBufPtr()), OdError);
  // 3 is the default, so neither attempt reached the variable.
  EXPECT_EQ(m_host->getPICKBOX(), 3);
  EXPECT_TRUE(m_log.empty());
}

TEST_F(RegistryTest, TheHostsVariablesAreTheSameForEveryDrawingAndForNone)
{
  OdSmartPtr<CountingDatabase> one = openDrawing();
  CKrDatabaseImplPtr two = CKrDatabaseImplPtr(CKrDatabaseImpl::desc()->create());
  m_host->setSDI(true);
  for (const OdDbDatabase* db : {static_cast<const OdDbDatabase*>(nullptr), static_cast<const OdDbDatabase*>(one.get()),
                                 static_cast<const OdDbDatabase*>(two.get())})
    EXPECT_EQ(getByName("SDI", db)->getInt64(), 1);
}

TEST_F(RegistryTest, DrawingVariablesWithoutADrawingAnswerTheirDefaultAndRefuseWrites)
{
  // Reading needs no drawing and gives the default, while writing has nowhere to store the value
  // and is refused as an invalid one.
  EXPECT_DOUBLE_EQ(getByName("CIRCLERAD")->getDouble(), 0.0);
  EXPECT_EQ(getByName("MENUNAME")->getString(), OdString());
  try
  {
    setByName("CIRCLERAD", real(1.0));
    ADD_FAILURE() << "taken without a drawing";
  }
  catch (const OdError_InvalidSysvarValue& e)
  {
    EXPECT_EQ(narrow(e.name()), "CIRCLERAD");
  }
}

TEST_F(RegistryTest, AValueTheDrawingRefusesByNameIsReportedWithTheName)
{
  OdSmartPtr<CountingDatabase> db = openDrawing();
  const double pi2 = 6.283185307179586;
  // The upper bound of HPANG belongs to the range: the full turn is taken and 1e-9 more is
  // refused, so the test allows no tolerance of that size. NaN is refused as well, though it is
  // neither below nor above a bound.
  const std::vector<ValueCase> cases = {
      {"CIRCLERAD", real(-1.0), false},
      {"CIRCLERAD", real(2.5), true},
      {"HPANG", real(pi2), true},
      {"HPANG", real(pi2 + 1e-9), false},
      {"HPANG", real(std::numeric_limits<double>::quiet_NaN()), false},
  };
  for (const ValueCase& c : cases)
  {
    SCOPED_TRACE(std::string(c.name) + (c.accepted ? " accepted" : " refused"));
    if (c.accepted)
    {
      EXPECT_NO_THROW(setByName(c.name, c.value, db.get()));
      // Read back through the registry from the same drawing, so the value has to arrive there and
      // not in the host.
      EXPECT_DOUBLE_EQ(getByName(c.name, db.get())->getDouble(), c.value->getDouble());
    }
    else
      EXPECT_THROW(setByName(c.name, c.value, db.get()), OdError_InvalidSysvarValue);
  }
}

TEST_F(RegistryTest, MENUNAMEIsTheDrawingsOwn)
{
  CKrDatabaseImplPtr db = CKrDatabaseImplPtr(CKrDatabaseImpl::desc()->create());
  EXPECT_EQ(getByName("MENUNAME", db.get())->getString(), db->getMENUNAME());
  EXPECT_TRUE(record("MENUNAME")->isReadOnly());
}

TEST_F(RegistryTest, CTABMapsALayoutNameToItsIdAndBack)
{
  CKrDatabaseImplPtr db = CKrDatabaseImplPtr(CKrDatabaseImpl::desc()->create());
  OdSysVarInfoPtr ctab = record("CTAB");
  ASSERT_NE(ctab->m_pMapTypeFn, nullptr);
  OdResBufPtr unknown = text(L"NoSuchLayout");
  EXPECT_EQ(ctab->m_pMapTypeFn(db.get(), unknown.get(), 1), eKeyNotFound);
  // false asks for the id without creating the dictionary, so the check cannot bring about what it
  // looks for.
  EXPECT_FALSE(db->getLayoutDictionaryId(false).isNull()) << "the mapping made the layout dictionary";
}

// --- The setter pipeline ---

TEST_F(RegistryTest, TheSameValueIsTakenSilentlyAndADifferentOneIsAnnouncedAroundItsStore)
{
  OdSmartPtr<CountingDatabase> db = openDrawing();
  Log seen;
  class ReadingReactor : public OdEditorReactor
  {
  public:
    ReadingReactor(Log& log, CKrHostAppServicesImpl& host) : m_log(log), m_host(host) {}
    void sysVarWillChange(OdDbDatabase*, const OdString&) override
    {
      // Reads the host during the notice: the old value must still be there at the first notice
      // and the new one already at the second.
      m_log.push_back("before " + std::to_string(m_host.getPICKBOX()));
    }
    void sysVarChanged(OdDbDatabase*, const OdString&) override
    {
      m_log.push_back("after " + std::to_string(m_host.getPICKBOX()));
    }
    Log& m_log;
    CKrHostAppServicesImpl& m_host;
  };
  OdStaticRxObject<ReadingReactor> reading(seen, *m_host);
  m_editor->addReactor(&reading);

  // Measured on the same drawing before the real steps, so the counts below can be given as a
  // difference.
  const int emptyStep = recordsOfAnEmptyStep(*db);
  db->StartUndoRecord(L"SAME");
  // 3 is the default and therefore held already.
  setByName("PICKBOX", int16(3));
  db->undo();
  EXPECT_EQ(db->records, emptyStep) << "the unchanged set left a record";
  db->records = 0;
  db->StartUndoRecord(L"SET");
  EXPECT_TRUE(m_log.empty()) << "the held value";
  setByName("PICKBOX", int16(10));
  EXPECT_EQ(m_log, (Log{"will PICKBOX", "changed PICKBOX"}));
  EXPECT_EQ(seen, (Log{"before 3", "after 10"}));
  // The reactor lives on this function's stack and has to leave the editor before the function
  // ends.
  m_editor->removeReactor(&reading);

  // Cleared, so the notices compared below can only come from the undo.
  m_log.clear();
  db->undo();
  EXPECT_EQ(db->records, emptyStep + 1) << "one record for the change";
  EXPECT_EQ(m_host->getPICKBOX(), 3);
  EXPECT_EQ(m_log, (Log{"will PICKBOX", "changed PICKBOX"})) << "the undo goes through the setter";
}

TEST_F(RegistryTest, TheValueRulesOfTheSetter)
{
  struct Case
  {
    const char* label;
    std::function<void(CKrHostAppServicesImpl&)> set;
    bool announced;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Equality decides before anything else. -0.0 equals 0.0 and is silent; NaN does not equal even
  // itself and is announced each time; text is compared with its letter case; a point 1e-12 away
  // counts as the same. The last row plants 0 in APERTURE behind the setter's back: setting 0
  // again matches the held value and returns before the range test could refuse it.
  const std::vector<Case> cases = {
      {"-0.0 over 0.0", [](CKrHostAppServicesImpl& h) { h.setHPGAPTOL(-0.0); }, false},
      {"NaN", [nan](CKrHostAppServicesImpl& h) { h.setR12SaveDeviation(nan); }, true},
      {"NaN again", [nan](CKrHostAppServicesImpl& h) { h.setR12SaveDeviation(nan); }, true},
      {"text in another case", [](CKrHostAppServicesImpl& h) { h.setAUTONEWNAME(L"noname_"); }, true},
      {"point within the tolerance", [](CKrHostAppServicesImpl& h) { h.setSCREENSIZE(OdGePoint2d(1e-12, 0)); }, false},
      {"refused value that is held", [](CKrHostAppServicesImpl& h) { h.m_var_APERTURE.m_value = 0; h.setAPERTURE(0); }, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    m_log.clear();
    EXPECT_NO_THROW(c.set(*m_host));
    EXPECT_EQ(!m_log.empty(), c.announced);
  }
  EXPECT_EQ(m_host->getSCREENSIZE(), OdGePoint2d(0, 0)) << "the held point stays";
}

TEST_F(RegistryTest, TheLastPromptLeavesNoUndoRecord)
{
  OdSmartPtr<CountingDatabase> db = openDrawing();
  const int emptyStep = recordsOfAnEmptyStep(*db);
  db->StartUndoRecord(L"PROMPT");
  // Two changes in one step, of which only the second may be recorded. The undo then takes
  // APERTURE from 12 back to 10 and leaves the prompt text as it is.
  m_host->setLASTPROMPT(OdString(L"Command:"));
  m_host->setAPERTURE(12);
  db->undo();
  EXPECT_EQ(db->records, emptyStep + 1) << "APERTURE only";
  EXPECT_EQ(m_host->getLASTPROMPT(), OdString(L"Command:"));
  EXPECT_EQ(m_host->getAPERTURE(), 10);
}

TEST_F(RegistryTest, WithoutAnActiveDrawingAChangeIsAnnouncedAndStoredWithoutRecord)
{
  // No drawing is active, so there is no undo log to write to; the change itself must not depend
  // on one.
  m_host->setAPERTURE(20);
  EXPECT_EQ(m_host->getAPERTURE(), 20);
  EXPECT_EQ(m_log, (Log{"will APERTURE", "changed APERTURE"}));
}

// --- Profile ---

class ProfileTest : public RegistryTest
{
protected:
  void SetUp() override
  {
    RegistryTest::SetUp();
    CKrSettingsImpl::OnCreate();
  }
  // Each call opens a store of its own on the file, so a test can write with one and read with
  // another.
  std::unique_ptr<CKrSettingsImpl> store(const char* file)
  {
    return std::make_unique<CKrSettingsImpl>(QSettings::UserScope,
                                             CKrString(m_folder.filePath(QString::fromLatin1(file))), false);
  }
  // Lists all keys in the file and not only those of this save, so a test should pass a file name
  // it has not used before.
  std::set<std::string> savedKeys(const char* file)
  {
    auto s = store(file);
    m_host->SaveVariables(s.get());
    std::set<std::string> keys;
    for (const CKrString& key : s->GetKeys(L"variables"))
      keys.insert(upper(narrow(key.toOdString())));
    return keys;
  }
  // A profile file as a user may write it: one entry per (name, type, value).
  struct Entry
  {
    const char* name;
    const char* type;
    const char* value;
  };
  void writeProfile(const char* file, const std::vector<Entry>& entries)
  {
    // Written as plain text and not through the store, which lets a test pair any type with any
    // value. Values go in unescaped, so they must not contain quotes, ampersands or angle
    // brackets.
    QFile out(m_folder.filePath(QString::fromLatin1(file)));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings>\n    <group name=\"variables\">\n");
    for (const Entry& e : entries)
      out.write(QStringLiteral("        <setting name=\"%1\" type=\"%2\" value=\"%3\"/>\n")
                    .arg(QLatin1String(e.name), QLatin1String(e.type), QLatin1String(e.value))
                    .toUtf8());
    out.write("    </group>\n</settings>\n");
  }
  // The "type" attribute of each setting in the file's group "variables", by upper-case name.
  std::map<std::string, std::string> writtenTypes(const char* file)
  {
    QFile in(m_folder.filePath(QString::fromLatin1(file)));
    QDomDocument document;
    std::map<std::string, std::string> types;
    // A file that cannot be read gives an empty map, so callers check that a name is there before
    // they look up its type.
    if (!in.open(QIODevice::ReadOnly) || !document.setContent(&in))
      return types;
    for (QDomElement group = document.documentElement().firstChildElement(); !group.isNull();
         group = group.nextSiblingElement())
      if (group.attribute(QStringLiteral("name")) == QLatin1String("variables"))
        for (QDomElement e = group.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
          types[e.attribute(QStringLiteral("name")).toUpper().toStdString()] = e.attribute(QStringLiteral("type")).toStdString();
    return types;
  }
  // The loaded value of a host binding as text.
  std::string loaded(const std::string& name)
  {
    const OdResBufPtr rb = hostValues(*m_host).at(name);
    const KrSysVarRow* row = tableRow(name);
    // The buffer is signed: 4294967295 would come out as -1 if it were read like the other whole
    // numbers.
    if (row && row->type == KrSysVarType::kUInt)
      return std::to_string(CKrResBufVariant(rb.get(), nullptr).as<unsigned int>());
    if (rb->restype() == OdResBuf::kRtString)
      return narrow(rb->getString());
    if (rb->restype() == OdResBuf::kRtDouble)
    {
      // A stream prints six significant digits, so 0.3 gives "0.3" and the text can be compared
      // directly.
      std::ostringstream text;
      text << rb->getDouble();
      return text.str();
    }
    return std::to_string(rb->getInt64());
  }
  QTemporaryDir m_folder;
};

// Entries of every type the format has, read into variables of every type
// (converted where the value fits), then written back with each variable's
// own type.
TEST_F(ProfileTest, EntriesOfEveryTypeLoadWhereTheyFitAndAreSavedWithTheVariablesType)
{
  struct Case
  {
    Entry entry;
    const char* loaded;
    const char* written;
  };
  // The last column is the variable's own type and not that of the entry: CDEFAULTCOLOR is read
  // from a short and written as an int. "oN" counts as true whatever its letter case, while "yes"
  // is no word for true and gives 0 without a refusal.
  const Case cases[] = {
      {{"APERTURE", "short", "20"}, "20", "short"},
      {{"AUDITCTL", "bool", "true"}, "1", "short"},
      {{"CMDDIA", "int", "1"}, "1", "short"},
      {{"CURSORSIZE", "qlonglong", "7"}, "7", "short"},
      {{"CDEFAULTCOLOR", "short", "2"}, "2", "int"},
      {{"TREEMAX", "qlonglong", "123456"}, "123456", "int"},
      {{"COPTIONSCOLOR", "uint", "77"}, "77", "int"},
      {{"AUTONEW", "bool", "false"}, "0", "bool"},
      {{"ACADLSPASDOC", "short", "0"}, "0", "bool"},
      {{"PANSCALE", "double", "0.125"}, "0.125", "double"},
      {{"FACETRATIO", "int", "1"}, "1", "short"},
      {{"AUTONEWNAME", "QString", "Plan"}, "Plan", "QString"},
      // The kit's variables: the entry's text through the converter of the type.
      {{"ATTDIA", "bool", "true"}, "1", "bool"},
      {{"BLIPMODE", "QString", "oN"}, "1", "bool"},
      {{"PICKFIRST", "QString", "yes"}, "0", "bool"},
      {{"DELOBJ", "int", "0"}, "0", "bool"},
      {{"OSMODE", "uint", "7"}, "7", "short"},
      {{"PICKBOX", "bool", "true"}, "1", "short"},
      {{"MAXHATCHDENSITY", "uint", "5000"}, "5000", "uint"},
      {{"DGNIMPORTMAX", "qlonglong", "4294967295"}, "4294967295", "uint"},
      {{"LWDISPSCALE", "double", "0.3"}, "0.3", "double"},
      {{"FONTALT", "QString", "txt.shx"}, "txt.shx", "QString"},
      {{"AcisProxyMode", "short", "0"}, "0", "int"},
      {{"LWDEFAULT", "short", "211"}, "211", "int"},
      {{"PROXYSHOW", "int", "2"}, "2", "int"},
  };
  std::vector<Entry> entries;
  for (const Case& c : cases)
    entries.push_back(c.entry);
  writeProfile("typed.xml", entries);
  {
    auto s = store("typed.xml");
    m_host->LoadVariables(s.get());
  }
  EXPECT_TRUE(m_host->RefusedProfileValues().empty());
  {
    // The block ends the store's life before the file is parsed directly below.
    auto s = store("written.xml");
    m_host->SaveVariables(s.get());
  }
  const std::map<std::string, std::string> types = writtenTypes("written.xml");
  for (const Case& c : cases)
  {
    const std::string name = c.entry.name;
    SCOPED_TRACE(name + " from " + c.entry.type + " " + c.entry.value);
    EXPECT_EQ(loaded(name), c.loaded);
    ASSERT_EQ(types.count(upper(name)), 1u);
    EXPECT_EQ(types.at(upper(name)), c.written);
  }
}

TEST_F(ProfileTest, AWholeNumberThatDoesNotFitTheVariableIsNotCutButReportedAndTheDefaultTaken)
{
  // Each value's low bits would make a value the variable's test accepts.
  writeProfile("wide.xml", {{"APERTURE", "uint", "65556"},
                            {"CDEFAULTCOLOR", "qlonglong", "4294967298"},
                            {"OSMODE", "uint", "65543"},
                            {"MAXHATCHDENSITY", "qlonglong", "4294968296"},
                            {"AcisProxyMode", "int", "256"},
                            {"PICKADD", "QString", "65537"}});
  // Both are moved off their defaults first, so 37 and 2 below prove that the default was put in
  // and not merely that the entry was ignored.
  m_host->setOSMODE(5);
  m_host->setPICKADD(0);
  {
    auto s = store("wide.xml");
    m_host->LoadVariables(s.get());
  }
  // Cut to the variable's width these entries would look valid: 65556 is 65536 + 20, which leaves
  // 20 for APERTURE; 4294967298 leaves 2, 65543 leaves 7, and 256 leaves 0 in the 8-bit
  // AcisProxyMode.
  EXPECT_EQ(m_host->getAPERTURE(), 10);
  EXPECT_EQ(m_host->getCDEFAULTCOLOR(), 16291880);
  EXPECT_EQ(m_host->getOSMODE(), 37);
  EXPECT_EQ(m_host->getMAXHATCHDENSITY(), 1000000u);
  EXPECT_EQ(m_host->getAcisProxyMode(), 1);
  EXPECT_EQ(m_host->getPICKADD(), 2);
  std::vector<std::string> refused;
  for (const CKrString& name : m_host->RefusedProfileValues())
    refused.push_back(narrow(name.toOdString()));
  // The names come in the order of the load and not of the file: PICKADD is the last entry written
  // but stands before MAXHATCHDENSITY.
  EXPECT_EQ(refused, (std::vector<std::string>{"APERTURE", "CDEFAULTCOLOR", "OSMODE", "PICKADD", "MAXHATCHDENSITY",
                                               "AcisProxyMode"}));
  EXPECT_EQ(m_hub.lines.size(), refused.size());
}

TEST_F(ProfileTest, SavingWritesTheProgramsKeysAndTheKitsKeys)
{
  std::set<std::string> expected;
  for (const std::string& name : splitNames(ExpectedVariables::kSavedProgramKeys))
    expected.insert(name);
  // A set swallows duplicates, so the size also shows whether a name was listed twice.
  ASSERT_EQ(expected.size(), 296u);
  for (const ExpectedVariables::KitFallback& f : ExpectedVariables::kKitFallbacks)
    expected.insert(upper(f.name));
  // 354 in all; a smaller number would mean that a kit variable also stands in the program's list.
  ASSERT_EQ(expected.size(), 296u + 58);
  EXPECT_EQ(savedKeys("keys.xml"), expected);
}

// EXPERT and WSCURRENT come from the profile when it has them and are never
// written back: a change lasts for the session.
TEST_F(ProfileTest, ExpertAndTheWorkspaceAreReadFromTheProfileButNotWritten)
{
  auto s = store("state.xml");
  s->Write<int>(L"variables", L"EXPERT", 3);
  m_host->LoadVariables(s.get());
  EXPECT_EQ(m_host->getEXPERT(), 3);
  // Differs from the entry's 3, so a save that wrote EXPERT would show in the next check, and the
  // load after it has something to restore.
  m_host->setEXPERT(5);
  m_host->SaveVariables(s.get());
  EXPECT_EQ(s->Read<int>(L"variables", L"EXPERT"), 3) << "the entry keeps its value";
  EXPECT_FALSE(s->HasKey(L"variables", L"WSCURRENT"));
  m_host->LoadVariables(s.get());
  EXPECT_EQ(m_host->getEXPERT(), 3);
  auto empty = store("none.xml");
  m_host->LoadVariables(empty.get());
  EXPECT_EQ(m_host->getEXPERT(), 0) << "no entry: the default";
}

TEST_F(ProfileTest, ValuesOfEveryTypeComeBackFromTheProfile)
{
  m_host->setAPERTURE(33);
  m_host->setTREEMAX(123456);
  m_host->setAUTONEW(false);
  m_host->setPANSCALE(0.125);
  m_host->setAUTONEWNAME(L"Pl\u00E4ne \u20AC\u4E2D");
  m_host->setLASTOPENFOLDER(L"/home/u/Zeichnungen/");
  // The largest unsigned value, which a signed reading or writing on the way would turn into -1.
  m_host->setMAXHATCHDENSITY(4294967295u);
  m_host->setLWDEFAULT(OdDb::LineWeight(211));
  m_host->setPROXYSHOW(OdDb::ProxyImage(2));
  m_host->setAcisProxyMode(0);
  m_host->setR12SaveDeviation(0.3);
  m_host->setATTDIA(true);
  m_host->setFONTALT(L"\u00FCbersicht.shx");
  {
    auto s = store("trip.xml");
    m_host->SaveVariables(s.get());
  }
  // A second host starts from its defaults, so the values compared below can only come from the
  // file.
  OdSmartPtr<CKrHostAppServicesImpl> other = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
  m_hub.host = other.get();
  {
    auto s = store("trip.xml");
    other->LoadVariables(s.get());
  }
  EXPECT_EQ(other->getAPERTURE(), 33);
  EXPECT_EQ(other->getTREEMAX(), 123456);
  EXPECT_FALSE(other->getAUTONEW());
  EXPECT_DOUBLE_EQ(other->getPANSCALE(), 0.125);
  EXPECT_EQ(other->getAUTONEWNAME(), OdString(L"Pl\u00E4ne \u20AC\u4E2D"));
  EXPECT_EQ(other->getLASTOPENFOLDER(), OdString(L"/home/u/Zeichnungen/"));
  EXPECT_EQ(other->getMAXHATCHDENSITY(), 4294967295u);
  EXPECT_EQ(int(other->getLWDEFAULT()), 211);
  EXPECT_EQ(int(other->getPROXYSHOW()), 2);
  EXPECT_EQ(other->getAcisProxyMode(), 0);
  EXPECT_DOUBLE_EQ(other->getR12SaveDeviation(), 0.3);
  EXPECT_TRUE(other->getATTDIA());
  EXPECT_EQ(other->getFONTALT(), OdString(L"\u00FCbersicht.shx"));
  EXPECT_EQ(other->OdDbHostAppServices::getFONTALT(), OdString(L"\u00FCbersicht.shx"));
  EXPECT_TRUE(other->RefusedProfileValues().empty());
  // The second host ends with this test while the hub lives on into TearDown, so the hub gets its
  // first host back.
  m_hub.host = m_host.get();
}

TEST_F(ProfileTest, ResetVariablesTakeTheirDefaultsWhateverTheProfileHolds)
{
  const std::vector<std::string> reset = splitNames(ExpectedVariables::kResetVariables);
  ASSERT_EQ(reset.size(), 53u);
  m_host->setCPROFILE(L"Work");
  // Stored directly, past the setter, to give the variable a value other than the 3 it has to
  // return to.
  m_host->m_var_SCREENMODE.m_value = 1;
  m_host->setSCREENSIZE(OdGePoint2d(800, 600));
  m_host->setLASTPROMPT(L"Command:");
  {
    auto s = store("reset.xml");
    m_host->SaveVariables(s.get());
    // The save leaves these keys out, so they are put in by hand; otherwise the load would have
    // nothing to ignore.
    s->Write<QString>(L"variables", L"CPROFILE", QStringLiteral("Other"));
    s->Write<int>(L"variables", L"SCREENMODE", 2);
    m_host->LoadVariables(s.get());
  }
  EXPECT_EQ(m_host->m_var_CPROFILE.m_value, OdString(L"<<Unnamed Profile>>"));
  EXPECT_EQ(m_host->getSCREENMODE(), 3);
  EXPECT_EQ(m_host->m_var_SCREENSIZE.m_value, OdGePoint2d(0, 0));
  EXPECT_TRUE(m_host->getLASTPROMPT().isEmpty());
  // A new file, because reset.xml contains the CPROFILE and SCREENMODE entries written by hand
  // above.
  const std::set<std::string> saved = savedKeys("reset2.xml");
  for (const std::string& name : reset)
    EXPECT_EQ(saved.count(name), 0u) << name << " is saved";
}

TEST_F(ProfileTest, AValueTheProfileCannotGiveIsReportedOnceAndTakesItsDefault)
{
  {
    auto s = store("bad.xml");
    // 99 is a number but lies beyond PICKBOX's 50, and "abc" for APERTURE is no number at all;
    // both have to end at the default. PICKADD's "1" is text as well, yet it converts and is
    // taken.
    s->Write<QString>(L"variables", L"PICKBOX", QStringLiteral("99"));
    s->Write<QString>(L"variables", L"PICKADD", QStringLiteral("1"));
    s->Write<QString>(L"variables", L"APERTURE", QStringLiteral("abc"));
    s->Write<int>(L"variables", L"OSMODE", 7);
    s->Write<QString>(L"variables", L"firstrun", QString());
    // Away from the default of 3, so the later 3 shows that the refused entry reset the variable
    // and did not leave the 20 standing.
    m_host->setPICKBOX(20);
    m_host->LoadVariables(s.get());
    // The load removes this key, so its absence shows that two refused values did not stop it
    // halfway.
    EXPECT_FALSE(s->HasKey(L"variables", L"firstrun")) << "the load went on to its end";
  }
  EXPECT_EQ(m_host->getPICKBOX(), 3);
  EXPECT_EQ(m_host->getPICKADD(), 1);
  EXPECT_EQ(m_host->getAPERTURE(), 10);
  EXPECT_EQ(m_host->getOSMODE(), 7);
  std::vector<std::string> refused;
  for (const CKrString& name : m_host->RefusedProfileValues())
    refused.push_back(narrow(name.toOdString()));
  EXPECT_EQ(refused, (std::vector<std::string>{"APERTURE", "PICKBOX"}));
  ASSERT_EQ(m_hub.lines.size(), 2u);
  EXPECT_TRUE(m_hub.lines[1].contains(QStringLiteral("PICKBOX")));
}

TEST_F(ProfileTest, TheFirstRunChoosesTheTemplateByTheLocaleOnce)
{
  // The expected template follows the locale of the machine, so one run checks only the branch
  // that applies there.
  const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  {
    auto s = store("first.xml");
    s->Write<QString>(L"variables", L"firstrun", QStringLiteral("0"));
    s->Write<QString>(L"variables", L"ZPCTEMPLATE", QStringLiteral("mine.dwt"));
    s->Write<QString>(L"preferences_opensave", L"metrictemplate", QStringLiteral("metric.dwt"));
    m_host->LoadVariables(s.get());
    // During the first run the choice by locale wins over the profile's own "mine.dwt".
    EXPECT_EQ(m_host->getZPCTEMPLATE(), OdString(us ? L"standard.dwt" : L"metric.dwt"));
    EXPECT_FALSE(s->HasKey(L"variables", L"firstrun"));
    // The key "firstrun" is gone now and the entry was not overwritten, so the same store gives
    // the user's template.
    m_host->LoadVariables(s.get());
    EXPECT_EQ(m_host->getZPCTEMPLATE(), OdString(L"mine.dwt")) << "no second first run";
  }
}
} // namespace
