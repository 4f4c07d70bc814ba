// The variables whose accessors read or act on other state, read and written
// by name: the current profile's values, names for other variables, the
// documents and workspaces, views of windows and of the active drawing, the
// environment, and the per-drawing ones with accessors of their own. Each
// group is tried with its state present and missing.
#include "../documents/DrawingClasses.h"
#include "KrInterfaceStubs.h"
#include "NullMainFrame.h"
#include "NullProfiles.h"
#include "NullUI.h"

#include <documents/KrDatabaseImpl.h>
#include <histories/KrRefEditHistory.h>
#include <hostservices/KrHostAppServicesImpl.h>
#include <variables/KrVariableImpl.h>

#include <kernel/KrActionRecorder.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrCommandsHistory.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrUtils.h>

#include <maker/KrObjectAnnotationContext.h>

#include <kit/EdCommandStack.h>
#include <kit/EditorImpl.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Ends in UTF-8 by way of QString, so names and messages with letters outside ASCII can be
// compared as std::string.
std::string narrow(const OdString& s) { return QString::fromStdWString(s.str()).toStdString(); }
OdString od(const QString& s) { return CKrString(s).toOdString(); }

typedef std::vector<std::string> Log;

// Writes both notices into one list, so a test can check their order as well as their number. The
// database argument is ignored: the log tells which variable changed, not in which drawing.
class LoggingEditorReactor : public OdEditorReactor
{
public:
  explicit LoggingEditorReactor(Log& log) : m_log(log) {}
  void sysVarWillChange(OdDbDatabase*, const OdString& name) override { m_log.push_back("will " + narrow(name)); }
  void sysVarChanged(OdDbDatabase*, const OdString& name) override { m_log.push_back("changed " + narrow(name)); }

private:
  // A reference to the fixture's log, which has to outlive the reactor.
  Log& m_log;
};

// --- The state the accessors read, each part settable by the tests ---

class Files : public NullSystemFiles
{
public:
  std::vector<CKrString> GetSupportPath() const override { return support; }
  std::vector<CKrString> GetDriversPath() const override { return drivers; }
  CKrString GetTempPath() const override { return temp; }
  // The four texts are keyed by the name of the variable that shows them, so a test can loop over
  // variable names and look into the same map.
  CKrString GetTextEditor() const override { return text["MTEXTED"]; }
  void SetTextEditor(const CKrString& v) override { text["MTEXTED"] = v; }
  CKrString GetMainDictionary() const override { return text["DCTMAIN"]; }
  void SetMainDictionary(const CKrString& v) override { text["DCTMAIN"] = v; }
  CKrString GetCustomDictionary() const override { return text["DCTCUST"]; }
  void SetCustomDictionary(const CKrString& v) override { text["DCTCUST"] = v; }
  CKrString GetFontFileMap() const override { return text["FONTMAP"]; }
  void SetFontFileMap(const CKrString& v) override { text["FONTMAP"] = v; }
  std::vector<CKrString> support, drivers;
  CKrString temp;
  // Mutable because operator[] in the const getters inserts an empty text for a key not yet set.
  // An untouched entry therefore reads as the empty text and not as an error.
  mutable std::map<std::string, CKrString> text;
};

// Keeps just the two annotation scale values; the other settings read 0 and drop what is written.
class Drafting : public CKrPreferencesDrafting
{
public:
  int GetDynaSnapMarkerColor() const override { return 0; }
  void SetDynaSnapMarkerColor(const int&) override {}
  int GetDynaSnapMarkerSize() const override { return 0; }
  void SetDynaSnapMarkerSize(const int&) override {}
  int GetAlignmentPointAcquisition() const override { return 0; }
  void SetAlignmentPointAcquisition(const int&) override {}
  int GetModelAnnoautoscaleValue() const override { return model; }
  void SetModelAnnoautoscaleValue(const int& v) override { model = v; }
  int GetSheetAnnoautoscaleValue() const override { return sheet; }
  void SetSheetAnnoautoscaleValue(const int& v) override { sheet = v; }
  // The start values 1 and 2 differ, so a read shows whether it took the model or the sheet value.
  int model = 1;
  int sheet = 2;
};

class Preferences : public NullPreferences
{
public:
  // The member below is declared as ::Drafting because this method's name hides the class of the
  // same name inside Preferences.
  CKrPreferencesDrafting* Drafting() override { return &drafting; }
  ::Drafting drafting;
};

class Profile : public NullProfile
{
public:
  CKrString GetName() const override { return name; }
  // With withFiles off the profile exists but has no file locations, a different case from having
  // no current profile at all.
  CKrSystemFiles* GetSystemFiles() override { return withFiles ? &files : nullptr; }
  CKrPreferences* GetPreferences() override { return &preferences; }
  CKrString name = L"Entw\u00fcrfe";
  bool withFiles = true;
  Files files;
  Preferences preferences;
};

class Profiles : public NullProfileManager
{
public:
  // Null until a test calls useProfile(), so "no profile" is the starting state of each test.
  CKrProfile* ProfileGetCurrent() override { return current; }
  // The roamable root test creates a folder of this very name below the product folder; the two
  // have to stay equal.
  CKrString GetUserVersion() const override { return L"1.0"; }
  CKrProfile* current = nullptr;
};

class Recorder : public CKrActionRecorder
{
public:
  bool IsRecording() const override { return recording; }
  bool IsPlaying() const override { return playing; }
  bool recording = false, playing = false;
};

class Device : public CKrDisplayDevice
{
public:
  void OnCommandEnded() override {}
  void UpdateView() override {}
  void RefreshGraphics() override {}
  // Width and height differ, so swapped coordinates in SCREENSIZE would show.
  int GetWidth() const override { return 1280; }
  int GetHeight() const override { return 720; }
  bool IsViewportMaximized() const override { return maximized; }
  bool maximized = false;
};

// A command stack of tokens, each kept in its place.
class Context : public CKrCommandContext
{
public:
  void PushToken(CKrCommandToken* token) override { tokens.push_back(token); }
  void PopToken() override { tokens.pop_back(); }
  // The end of the vector is the top of the stack; an empty stack has no active token.
  CKrCommandToken* GetActiveCommandToken() const override { return tokens.empty() ? nullptr : tokens.back(); }
  int GetCommandStackDepth() const override { return int(tokens.size()); }
  CKrCommandToken* GetCommandToken(int index) const override
  {
    // Index 0 is the oldest command. Null has two causes: an index outside the stack, or a place
    // that holds no token, which the CMDACTIVE cases use.
    return index >= 0 && index < int(tokens.size()) ? tokens[size_t(index)] : nullptr;
  }
  bool IsLISPActive() const override { return false; }
  bool IsTransparentCommandActive() const override { return false; }
  CKrString GetActiveCommandName() const override { return {}; }
  bool IsMultipleActive() const override { return repeating; }
  void SetMultipleActive(bool active) override { repeating = active; }
  std::vector<CKrCommandToken*> tokens;
  bool repeating = false;
};

class History : public CKrCommandsHistory
{
public:
  std::vector<CKrHistoryObject*> GetRecords() const override { return {}; }
  // Two different names, so the result tells which way the caller asked: PREVCMD has to yield
  // KREIS, the answer for stepping back.
  CKrString GetLastCommandName(bool stepBack) override { return stepBack ? CKrString(L"KREIS") : CKrString(L"LINIE"); }
};

class Document : public NullDocument
{
public:
  // Sets the number directly, so tests can pick numbers that are not list positions.
  explicit Document(OdUInt16 number) { m_krNumber = number; }
  void AttachDatabase(OdSmartPtr<CKrDatabase> database) override { m_pKrDatabase = database; }
  void DetachDatabase() override { m_pKrDatabase.release(); }
  CKrActionRecorder* GetActionRecorder() override { return recorder; }
  CKrCommandContext* GetKrCommandContext() const override { return context; }
  CKrCommandsHistory* GetHistory() const override { return history; }
  // The device is not owned. A test that passes a local one has to set null again before it ends,
  // since the document lives until TearDown.
  void setDevice(CKrDisplayDevice* device) { m_pKrDisplayDevice = device; }
  CKrActionRecorder* recorder = nullptr;
  CKrCommandContext* context = nullptr;
  CKrCommandsHistory* history = nullptr;
};

class Documents : public NullDocumentManager
{
public:
  CKrDocument* GetActiveDocument() override { return active; }
  // Returns the document it was given, so a change of the active document succeeds here whatever
  // is passed, null included.
  CKrDocument* SetActiveDocument(CKrDocument* document) override { return active = document; }
  OdUInt16 GetDocumentCount() override { return OdUInt16(open.size()); }
  CKrDocument* GetDocumentByKrNumber(OdUInt16 number) override
  {
    for (CKrDocument* d : open)
      if (d->GetKrNumber() == number)
        return d;
    return nullptr;
  }
  CKrDocument* GetKrDocument(const OdDbDatabase* pDb) override
  {
    // The test of pDb keeps a null database from matching a document that has none attached; the
    // answer is then null.
    for (CKrDocument* d : open)
      if (pDb && d->GetKrDatabase().get() == pDb)
        return d;
    return nullptr;
  }
  std::vector<CKrDocument*> open;
  CKrDocument* active = nullptr;
};

class Workspace : public NullUIWorkspace
{
public:
  explicit Workspace(const wchar_t* name) : m_name(name) {}
  CKrString GetName() const override { return m_name; }

private:
  CKrString m_name;
};

// Walks its own copy of the list. GetItem() has no bounds check, so Done() must be asked first.
class Workspaces : public CKrUIWorkspaceIterator
{
public:
  explicit Workspaces(std::vector<CKrUIWorkspace*> all) : m_all(std::move(all)) {}
  bool Done() const override { return m_at >= m_all.size(); }
  void Next() override { ++m_at; }
  void Rewind() override { m_at = 0; }
  CKrUIWorkspace* GetItem() override { return m_all[m_at]; }

private:
  std::vector<CKrUIWorkspace*> m_all;
  size_t m_at = 0;
};

class UI : public NullUI
{
public:
  // A new iterator for each call, placed on the first workspace, so one search does not depend on
  // where the last one stopped.
  CKrUIWorkspaceIterator* CreateWorkspaceIterator() override { return new Workspaces(all); }
  CKrUIWorkspace* GetCurrentWorkspace() override { return current; }
  void SetCurrentWorkspace(CKrUIWorkspace* workspace) override { current = workspace; }
  // Counted so a test can tell a real switch of workspace from a request that changed nothing.
  void Update(bool) override { ++updates; }
  bool GetCleanScreenState() const override { return cleanScreen; }
  std::vector<CKrUIWorkspace*> all;
  CKrUIWorkspace* current = nullptr;
  int updates = 0;
  bool cleanScreen = false;
};

// The QWidget is a member and not a heap object. A Qt parent deletes its children, so the widget
// has to be taken out of its parent before that parent is destroyed.
class Dock : public CKrDockWidget
{
public:
  explicit Dock(const char* name) : m_name(name) {}
  QWidget* GetQWidget() override { return &widget; }
  CKrString GetObjectName() const override { return CKrString(m_name); }
  bool IsOnTop() const override { return onTop; }
  QWidget widget;
  bool onTop = true;

private:
  // Only the pointer is kept; the tests pass string literals, which last for the whole run.
  const char* m_name;
};

class Frame : public NullMainFrame
{
public:
  QWidget* GetCommandLine() override { return &commandLine; }
  CKrDockWidget* GetPropertiesDock() override { return properties; }
  std::vector<CKrDockWidget*> GetDockWidgetList() override { return docks; }
  QWidget commandLine;
  CKrDockWidget* properties = nullptr;
  std::vector<CKrDockWidget*> docks;
};

// The services the variables under test reach. Interface and main frame start as null, so a test
// that does not set them runs the "state missing" branch.
class Hub : public NullSystemServices
{
public:
  CKrHostAppServices* GetHostAppServices() override { return host; }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  CKrProfileManager* GetKrProfileManager() override { return &profiles; }
  CKrUI* GetKrUI() override { return ui; }
  CKrMainFrame* GetMainFrame() override { return frame; }
  using NullSystemServices::GetVersion;
  // An override hides the base's functions of the same name; the using line above keeps them
  // callable. BUILDVERSION is compared with this text.
  CKrString GetVersion() override { return L"3.1.4.1"; }
  // Keeps messages instead of showing them, so the language test can check the exact wording and
  // that there was one line only.
  void WriteLine(const CKrString& text, CKrDocument*) override { lines.push_back(text.toQString()); }
  CKrHostAppServices* host = nullptr;
  Documents documents;
  Profiles profiles;
  CKrUI* ui = nullptr;
  CKrMainFrame* frame = nullptr;
  std::vector<QString> lines;
};

// --- Fixture: the registration done, a hub whose parts the tests switch on ---

class VariableViewsTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Comes before the host and the drawings are created, and TearDown resets it after the
    // documents are gone, so the drawings live inside its lifetime.
    m_classes.emplace();
    m_host = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    // The hub holds a raw pointer; m_host keeps the object alive.
    m_hub.host = m_host.get();
    CKrVariableImpl::Initialize();
    m_editor = OdEditorImpl::cast(odedEditor().get());
    ASSERT_FALSE(m_editor.isNull());
    // Added after Initialize(), so notices from the registration itself would not reach the log.
    m_editor->addReactor(&m_reactor);
  }
  void TearDown() override
  {
    // The reactor is a member of the fixture while the editor is not tied to it, so it is taken
    // off before the fixture goes.
    m_editor->removeReactor(&m_reactor);
    // The hub's raw pointers are dropped before the documents they point to, and each database is
    // released before its document is destroyed.
    m_hub.documents.active = nullptr;
    m_hub.documents.open.clear();
    for (auto& document : m_documents)
      document->DetachDatabase();
    m_documents.clear();
    m_classes.reset();
  }

  // An open document with a drawing of its own; the first one opened is active.
  Document& open(OdUInt16 number)
  {
    m_documents.emplace_back(new OdStaticRxObject<Document>(number));
    Document& document = *m_documents.back();
    // Created through the class description, as an object of the implementation class; drawingOf()
    // relies on that for its cast.
    document.AttachDatabase(OdSmartPtr<CKrDatabase>(CKrDatabaseImpl::desc()->create()));
    m_hub.documents.open.push_back(&document);
    // A second document does not take over: after open(3) and open(7) the active one is 3.
    if (!m_hub.documents.active)
      m_hub.documents.active = &document;
    return document;
  }
  CKrDatabaseImpl* drawingOf(Document& document)
  {
    // Valid for documents made by open(), which attaches a CKrDatabaseImpl.
    return static_cast<CKrDatabaseImpl*>(document.GetKrDatabase().get());
  }
  // Makes the fixture's profile current; setting the pointer to null again brings back the case
  // without one.
  void useProfile() { m_hub.profiles.current = &m_profile; }

  // Reads by name, as a caller outside the host would. Without pDb no drawing is handed over,
  // which the per-drawing variables treat differently from an active document.
  static OdResBufPtr get(const char* name, const OdDbDatabase* pDb = nullptr)
  {
    return odSysVarGet(pDb, od(QString::fromLatin1(name)));
  }
  static void set(const char* name, const OdResBufPtr& value, OdDbDatabase* pDb = nullptr)
  {
    odSysVarSet(pDb, od(QString::fromLatin1(name)), value.get());
  }
  static QString text(const char* name, const OdDbDatabase* pDb = nullptr)
  {
    return QString::fromStdWString(get(name, pDb)->getString().str());
  }
  static OdInt64 number(const char* name, const OdDbDatabase* pDb = nullptr) { return get(name, pDb)->getInt64(); }

  // The name the invalid-value error carries, or "" when the change went through.
  static std::string refusal(const std::function<void()>& change)
  {
    try
    {
      change();
    }
    catch (const OdError_InvalidSysvarValue& e)
    {
      return narrow(e.name());
    }
    return "";
  }

  // The order of the members matters: m_hub comes before m_scope, which takes its address, and
  // m_log before m_reactor, which refers to it. Members are destroyed in reverse, so the users go
  // first.
  Hub m_hub;
  HubScope m_scope{&m_hub};
  OdSmartPtr<CKrHostAppServicesImpl> m_host;
  Profile m_profile;
  std::vector<std::unique_ptr<OdStaticRxObject<Document>>> m_documents;
  Log m_log;
  OdStaticRxObject<LoggingEditorReactor> m_reactor{m_log};
  OdEditorImplPtr m_editor;
  std::optional<DrawingClasses> m_classes;
};

// The type code makes the buffer a 16-bit one although the number is passed as OdInt32, the width
// newRb is given here.
OdResBufPtr int16(int v) { return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v)); }
OdResBufPtr int32(int v) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(v)); }
OdResBufPtr string(const QString& v) { return OdResBuf::newRb(OdResBuf::kRtString, od(v)); }

// --- The current profile's values ---

TEST_F(VariableViewsTest, ProfileFilesAreTheCurrentProfilesAndKeepTheirLettersIntact)
{
  // Accents, umlauts and Chinese letters in one path: a conversion through a narrow code page
  // would damage at least one of them.
  const QString value = QStringLiteral("/home/\u00e9l\u00e8ve/W\u00f6rterb\u00fccher/\u6587\u5b57.dct");
  const char* names[] = {"DCTCUST", "DCTMAIN", "FONTMAP", "MTEXTED"};
  for (const char* name : names)
  {
    SCOPED_TRACE(name);
    // The end of the loop body switches the file locations off, so each name has to switch them on
    // again.
    m_profile.withFiles = true;
    m_hub.profiles.current = nullptr;
    EXPECT_EQ(text(name), QString()) << "no profile";
    EXPECT_EQ(refusal([&] { set(name, string(value)); }), name) << "no profile to keep it";

    useProfile();
    EXPECT_NO_THROW(set(name, string(value)));
    // Looks into the profile itself and then reads by name, so an error that cancels out between
    // setter and getter is still found.
    EXPECT_EQ(m_profile.files.text[name].toQString(), value);
    EXPECT_EQ(text(name), value);
    EXPECT_NO_THROW(set(name, string(QString())));
    EXPECT_EQ(text(name), QString()) << "the empty text is a value";

    m_profile.withFiles = false;
    EXPECT_EQ(text(name), QString()) << "a profile without file locations";
    EXPECT_EQ(refusal([&] { set(name, string(value)); }), name);
  }
  EXPECT_TRUE(m_log.empty()) << "no variable change is announced";
}

TEST_F(VariableViewsTest, AnnotationScaleIsTheModelOrSheetValueOfTheActiveDrawing)
{
  useProfile();
  Drafting& drafting = m_profile.preferences.drafting;
  // Without a drawing the read falls back to the model value while the write is refused, so the
  // two directions are checked apart.
  EXPECT_EQ(number("ANNOAUTOSCALE"), 1) << "the model value without a drawing";
  EXPECT_EQ(refusal([&] { set("ANNOAUTOSCALE", int16(3)); }), "ANNOAUTOSCALE") << "no drawing";
  EXPECT_EQ(drafting.model, 1);

  CKrDatabaseImpl* drawing = drawingOf(open(0));
  // The rows build on each other: after 4 in model space and -4 on a sheet, the refused 5 and -5
  // must leave both values as they were. The accepted range reaches to 4 and -4 at its ends.
  const struct
  {
    const char* what;
    bool tilemode;
    int value;
    bool refused;
    int model;
    int sheet;
  } cases[] = {
      {"model space", true, 4, false, 4, 2},
      {"a sheet", false, -4, false, 4, -4},
      {"above the range", false, 5, true, 4, -4},
      {"below the range", true, -5, true, 4, -4},
  };
  for (const auto& c : cases)
  {
    // TILEMODE picks the value that is read and written: on for the model one, off for the sheet
    // one.
    drawing->setTILEMODE(c.tilemode);
    EXPECT_EQ(refusal([&] { set("ANNOAUTOSCALE", int16(c.value)); }), c.refused ? "ANNOAUTOSCALE" : "") << c.what;
    EXPECT_EQ(drafting.model, c.model) << c.what;
    EXPECT_EQ(drafting.sheet, c.sheet) << c.what;
    EXPECT_EQ(number("ANNOAUTOSCALE"), c.tilemode ? c.model : c.sheet) << c.what;
  }
  m_hub.profiles.current = nullptr;
  EXPECT_EQ(refusal([&] { set("ANNOAUTOSCALE", int16(1)); }), "ANNOAUTOSCALE") << "no profile";
}

// --- Names for other variables ---

TEST_F(VariableViewsTest, DimensionFitIsTheActiveDrawings)
{
  EXPECT_EQ(number("DIMFIT"), 3) << "its default without a drawing";
  EXPECT_EQ(refusal([&] { set("DIMFIT", int16(2)); }), "DIMFIT") << "nobody to keep it";

  CKrDatabaseImpl* drawing = drawingOf(open(0));
  // Checked in both directions: a write by name lands in the drawing, and a change made in the
  // drawing shows in the next read by name.
  EXPECT_NO_THROW(set("DIMFIT", int16(1)));
  EXPECT_EQ(drawing->dimfit(), 1);
  drawing->setDimfit(4);
  EXPECT_EQ(number("DIMFIT"), 4);
  // 6 is refused, and the 4 set just before must still be there.
  EXPECT_EQ(refusal([&] { set("DIMFIT", int16(6)); }), "DIMFIT");
  EXPECT_EQ(drawing->dimfit(), 4);
}

TEST_F(VariableViewsTest, HatchSnappingIsBitOneOfTheSnapOptions)
{
  // The bit is the reverse of the value: bit set means 0, bit clear means 1. Other bits have to
  // stay: options 2 with value 0 give 3, and options 3 with value 1 give 2. A value other than 0
  // or 1 leaves the options alone.
  const struct
  {
    int options;
    int value;
    const char* refused;
    int optionsAfter;
  } cases[] = {
      {0, 0, "", 1}, {1, 1, "", 0}, {2, 0, "", 3}, {3, 1, "", 2}, {0, 1, "", 0}, {1, 2, "OSNAPHATCH", 1},
      {2, -1, "OSNAPHATCH", 2},
  };
  for (const auto& c : cases)
  {
    m_host->setOSOPTIONS(c.options);
    EXPECT_EQ(number("OSNAPHATCH"), (c.options & 1) ? 0 : 1) << c.options;
    EXPECT_EQ(refusal([&] { set("OSNAPHATCH", int32(c.value)); }), c.refused) << c.options << " " << c.value;
    EXPECT_EQ(m_host->getOSOPTIONS(), c.optionsAfter) << c.options << " " << c.value;
  }
  // The loop has filled the log too, so it is emptied after the options are reset; just the one
  // write that follows is judged.
  m_host->setOSOPTIONS(0);
  m_log.clear();
  set("OSNAPHATCH", int32(0));
  EXPECT_EQ(m_log, (Log{"will OSOPTIONS", "changed OSOPTIONS"})) << "the change is one of OSOPTIONS";
}

TEST_F(VariableViewsTest, SelectionBoxIsThePickBoxAndRefusesWhatThePickBoxCannotBe)
{
  // The accepted rows come first, so the pick box stands at 50 when the refused values arrive and
  // any slip changes it. 65541 is 65536 + 5: cut to 16 bits before the range check it would pass
  // as 5.
  const struct
  {
    int value;
    const char* refused;
    int pickbox;
  } cases[] = {
      {5, "", 5}, {0, "", 0}, {50, "", 50}, {51, "SELECTBOX", 50}, {-1, "SELECTBOX", 50},
      {65541, "SELECTBOX", 50}, // its low 16 bits are 5
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(refusal([&] { set("SELECTBOX", int32(c.value)); }), c.refused) << c.value;
    EXPECT_EQ(m_host->getPICKBOX(), c.pickbox) << c.value;
    EXPECT_EQ(number("SELECTBOX"), c.pickbox) << c.value;
  }
}

TEST_F(VariableViewsTest, ALanguageWithoutItsTranslationsIsRefusedWithItsName)
{
  const CKrLanguageManager* languages = CKrUtils::GetLanguageManager();
  ASSERT_NE(languages, nullptr);
  int missing = -1;
  // Starts above id 0 and stops at the first language marked as not supported; which one it is
  // depends on the installation.
  for (int id = 1; id <= CKrLanguageManager::kLastLangId && missing < 0; ++id)
    if (!languages->GetInfoByLangId(id).supported)
      missing = id;
  ASSERT_GE(missing, 0) << "the test program has no translations installed";

  // English is set first, so the read after the refusal shows that the old language was kept.
  EXPECT_NO_THROW(set("LANGUAGE", int32(CKrLanguageManager::kEnglishLangId)));
  EXPECT_EQ(refusal([&] { set("LANGUAGE", int32(missing)); }), "LANGUAGE");
  EXPECT_EQ(number("LANGUAGE"), CKrLanguageManager::kEnglishLangId);
  const QString name = languages->GetInfoByLangId(missing).name.toQString();
  // The whole list is compared: the accepted change wrote no line and the refused one wrote
  // exactly one, with the language's name and not its number.
  EXPECT_EQ(m_hub.lines, std::vector<QString>{QStringLiteral("Specified language: %1 is not supported.").arg(name)});
  EXPECT_EQ(refusal([&] { set("LANGUAGE", int32(21)); }), "LANGUAGE") << "outside 0 to 20";
}

// --- Documents, the in-place edit and the workspace ---

TEST_F(VariableViewsTest, TheActiveDocumentByNumber)
{
  EXPECT_EQ(number("ACTDB"), -1) << "no document";
  // The host's setter is called directly because writing ACTDB by name is an error of its own,
  // checked on the next line.
  EXPECT_EQ(refusal([&] { m_host->setACTDB(0); }), "ACTDB");
  EXPECT_THROW(set("ACTDB", int16(0)), OdError) << "not writable by name";

  // Numbers 3 and 7 cannot be mistaken for list positions, which would be 0 and 1.
  Document& first = open(3);
  Document& second = open(7);
  EXPECT_EQ(number("ACTDB"), 3);
  m_log.clear();
  m_host->setACTDB(7);
  EXPECT_EQ(m_hub.documents.active, &second);
  EXPECT_EQ(number("ACTDB"), 7);
  EXPECT_EQ(m_log, (Log{"will ACTDB", "changed ACTDB"}));

  m_log.clear();
  // Choosing the document that is already active still announces the change, unlike WSCURRENT,
  // which stays silent in that case.
  m_host->setACTDB(7);
  EXPECT_EQ(m_log, (Log{"will ACTDB", "changed ACTDB"})) << "the active one again";
  EXPECT_EQ(refusal([&] { m_host->setACTDB(5); }), "ACTDB") << "no document of that number";
  EXPECT_EQ(m_hub.documents.active, &second);
  m_hub.documents.active = nullptr;
  EXPECT_EQ(number("ACTDB"), -1) << "none active";
  (void)first;
}

TEST_F(VariableViewsTest, TheNamesOfTheInPlaceEditAreTheActiveDrawingsHistory)
{
  // Both names share one history object but not their notices: REFEDITNAME announces its change
  // and BEDITNAME does not, hence the empty list.
  const struct
  {
    const char* name;
    std::function<void(const OdString&)> setter;
    std::function<OdString(CKrRefEditHistory&)> stored;
    Log notices;
  } cases[] = {
      {"REFEDITNAME", [this](const OdString& v) { m_host->setREFEDITNAME(v); },
       [](CKrRefEditHistory& h) { return h.GetREFEDITNAME(); }, {"will REFEDITNAME", "changed REFEDITNAME"}},
      {"BEDITNAME", [this](const OdString& v) { m_host->setBEDITNAME(v); },
       [](CKrRefEditHistory& h) { return h.GetBEDITNAME(); }, {}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.documents.active = nullptr;
    EXPECT_EQ(text(c.name), QString()) << "no drawing";
    EXPECT_EQ(refusal([&] { c.setter(OdString(L"T\u00fcr")); }), c.name);
  }
  CKrDatabaseImpl* drawing = drawingOf(open(0));
  // The history is fetched from the drawing under the key REFEDIT and read directly, so the test
  // proves where the names are stored and not just that they can be read back.
  CKrRefEditHistory* history = dynamic_cast<CKrRefEditHistory*>(drawing->GetDatabaseHistory()->Get(L"REFEDIT"));
  ASSERT_NE(history, nullptr);
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_log.clear();
    c.setter(OdString(L"T\u00fcr"));
    EXPECT_EQ(c.stored(*history), OdString(L"T\u00fcr"));
    EXPECT_EQ(text(c.name), QStringLiteral("T\u00fcr"));
    EXPECT_EQ(m_log, c.notices);
  }
}

TEST_F(VariableViewsTest, TheWorkspaceIsChosenByNameInAnyLetterCase)
{
  EXPECT_EQ(text("WSCURRENT"), QString()) << "no interface";
  EXPECT_EQ(refusal([&] { set("WSCURRENT", string("Zeichnen")); }), "WSCURRENT");

  UI ui;
  Workspace drafting(L"Zeichnen"), modelling(L"Modellieren \u00e4");
  ui.all = {&drafting, &modelling};
  m_hub.ui = &ui;
  // The name is in the list, yet the change is refused as long as no workspace is current.
  EXPECT_EQ(refusal([&] { set("WSCURRENT", string("Zeichnen")); }), "WSCURRENT") << "no current workspace";
  ui.current = &drafting;

  const struct
  {
    const char* what;
    QString value;
    const char* refused;
    CKrUIWorkspace* current;
    Log notices;
  } cases[] = {
      {"the current one in other case", "ZEICHNEN", "", &drafting, {}},
      {"another in other case", QStringLiteral("modellieren \u00c4"), "", &modelling,
       {"will WSCURRENT", "changed WSCURRENT"}},
      {"an unknown name", "Rendern", "WSCURRENT", &modelling, {}},
  };
  for (const auto& c : cases)
  {
    m_log.clear();
    EXPECT_EQ(refusal([&] { set("WSCURRENT", string(c.value)); }), c.refused) << c.what;
    EXPECT_EQ(ui.current, c.current) << c.what;
    EXPECT_EQ(m_log, c.notices) << c.what;
  }
  // One real switch in three requests, so one update.
  EXPECT_EQ(ui.updates, 1);
  // The answer is the workspace's own spelling, not the letters typed in the request.
  EXPECT_EQ(text("WSCURRENT"), QStringLiteral("Modellieren \u00e4"));
  m_hub.ui = nullptr;
}

// --- Views of windows and of the active drawing ---

TEST_F(VariableViewsTest, WindowStatesReadZeroWithoutTheirWindows)
{
  // Read twice: first with neither window nor document, then with a frame that has no docks, an
  // interface and a document without display device or recorder. Both times the answer has to be 0
  // and not an error.
  const char* names[] = {"CLEANSCREENSTATE", "OPMSTATE", "ADCSTATE", "DRSTATE", "CLISTATE",
                         "VPMAXIMIZEDSTATE", "ACTRECORDERSTATE", "DIMANNO"};
  for (const char* name : names)
    EXPECT_EQ(number(name), 0) << name;
  EXPECT_TRUE(get("SCREENSIZE")->getPoint2d().isEqualTo(OdGePoint2d(0.0, 0.0))) << "no document";

  Frame frame;
  UI ui;
  m_hub.frame = &frame;
  m_hub.ui = &ui;
  open(0);
  for (const char* name : names)
    EXPECT_EQ(number(name), 0) << name << " with a window and a document";
  EXPECT_TRUE(get("SCREENSIZE")->getPoint2d().isEqualTo(OdGePoint2d(0.0, 0.0))) << "no display device";
  // The hub must not keep pointers to objects local to the test.
  m_hub.frame = nullptr;
  m_hub.ui = nullptr;
}

TEST_F(VariableViewsTest, PaletteStatesFollowTheirDocks)
{
  Frame frame;
  m_hub.frame = &frame;
  Dock properties("Properties");
  Dock other("Tool Palettes"), resourcesHidden("Design Resources"), resources("design resources");
  frame.properties = &properties;

  QWidget mainWindow;
  // A parent makes the dock count as docked, no parent as floating.
  properties.widget.setParent(&mainWindow);
  // A child widget is visible only while its parents are shown, so without this the docked rows
  // would read as hidden.
  mainWindow.show();
  // Being on top matters for a docked palette alone: behind another it reads 0, while a floating
  // one reads 1 with onTop off. Hidden gives 0 in both positions.
  const struct
  {
    const char* what;
    bool floating;
    bool shown;
    bool onTop;
    short expected;
  } cases[] = {
      {"docked on top", false, true, true, 1},
      {"docked behind another", false, true, false, 0},
      {"docked and hidden", false, false, true, 0},
      {"floating", true, true, false, 1},
      {"floating and hidden", true, false, true, 0},
  };
  for (const auto& c : cases)
  {
    // Changing the parent hides a widget in Qt, so the visibility is set after it.
    properties.widget.setParent(c.floating ? nullptr : &mainWindow);
    properties.widget.setVisible(c.shown);
    properties.onTop = c.onTop;
    EXPECT_EQ(number("OPMSTATE"), c.expected) << c.what;
  }

  // The first dock with the wanted name is hidden and a later one is shown. The result 1 below
  // needs a search that goes on past a hidden match and ignores letter case.
  frame.docks = {&other, &resourcesHidden};
  other.widget.show();
  EXPECT_EQ(number("ADCSTATE"), 0) << "the palette of that name is hidden";
  frame.docks.push_back(&resources);
  resources.widget.show();
  EXPECT_EQ(number("ADCSTATE"), 1) << "a shown one in other letter case";
  EXPECT_EQ(number("DRSTATE"), 1);

  frame.commandLine.setParent(&mainWindow);
  frame.commandLine.show();
  EXPECT_EQ(number("CLISTATE"), 1);
  frame.commandLine.hide();
  EXPECT_EQ(number("CLISTATE"), 0);
  // The widgets are members of frame and properties, and mainWindow, declared later, is destroyed
  // first. It would delete them as its children, so they are taken out before that.
  frame.commandLine.setParent(nullptr);
  properties.widget.setParent(nullptr);
  m_hub.frame = nullptr;
}

TEST_F(VariableViewsTest, DrawingStatesComeFromTheActiveDocument)
{
  UI ui;
  m_hub.ui = &ui;
  ui.cleanScreen = true;
  EXPECT_EQ(number("CLEANSCREENSTATE"), 1);

  Document& document = open(0);
  Device device;
  document.setDevice(&device);
  EXPECT_TRUE(get("SCREENSIZE")->getPoint2d().isEqualTo(OdGePoint2d(1280.0, 720.0)));
  EXPECT_EQ(number("VPMAXIMIZEDSTATE"), 0);
  device.maximized = true;
  EXPECT_EQ(number("VPMAXIMIZEDSTATE"), 1);

  Recorder recorder;
  document.recorder = &recorder;
  const struct
  {
    bool recording, playing;
    // Recording wins over playing: with both on the state is 1, and 2 needs playing alone.
    short expected;
  } states[] = {{false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 1}};
  for (const auto& s : states)
  {
    recorder.recording = s.recording;
    recorder.playing = s.playing;
    EXPECT_EQ(number("ACTRECORDERSTATE"), s.expected) << s.recording << s.playing;
  }
  // The device ends with this function while the document lives until TearDown.
  document.setDevice(nullptr);
  m_hub.ui = nullptr;
}

TEST_F(VariableViewsTest, AnnotativeDimensionStyleIsMarkedOnTheStyle)
{
  CKrDatabaseImpl* drawing = drawingOf(open(0));
  drawing->createDefaultSymbolTables();
  // The style is read through DIMSTYLE, so the drawing needs one; the standard style stands in
  // when none is set.
  if (drawing->getDIMSTYLE().isNull())
    drawing->setDIMSTYLE(drawing->getDimStyleStandardId());
  EXPECT_EQ(number("DIMANNO"), 0);
  // Attaches extended data to the current dimension style: 1001 carries the application name and
  // has to lead, 1070 carries a 16-bit flag. The style is opened for writing and let go when the
  // lambda ends, before the next read.
  const auto mark = [drawing](OdInt16 flag) {
    OdDbObjectPtr style = drawing->getDIMSTYLE().safeOpenObject(OdDb::kForWrite);
    OdResBufPtr data = OdResBuf::newRb(1001, OdString(CKrObjectAnnotationContext::kAnnotativeApp));
    data->setNext(OdResBuf::newRb(1070, OdInt32(flag)));
    style->setXData(data.get());
  };
  mark(1);
  EXPECT_EQ(number("DIMANNO"), 1);
  // The data is still there with flag 0, so the flag decides and not the mere presence of the
  // entry.
  mark(0);
  EXPECT_EQ(number("DIMANNO"), 0);
}

// --- The environment ---

TEST_F(VariableViewsTest, PrefixFoldersListOnlyFoldersThatExist)
{
  EXPECT_EQ(text("ACADPREFIX"), QString()) << "no profile";
  useProfile();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString support = root.path() + QStringLiteral("/St\u00fctzen");
  const QString drivers = root.path() + QStringLiteral("/\u9a71\u52a8");
  ASSERT_TRUE(QDir().mkpath(support));
  ASSERT_TRUE(QDir().mkpath(drivers));
  QFile file(root.path() + "/file.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  // Support folders come before driver folders, joined by ";" with no separator left at the end
  // when the last ones drop out. A file does not count as a folder, and a folder named in both
  // lists appears twice.
  const struct
  {
    const char* what;
    std::vector<QString> support, drivers;
    QString expected;
  } cases[] = {
      {"both lists", {support, root.path() + "/missing"}, {drivers}, support + ";" + drivers},
      {"the last ones missing", {support}, {root.path() + "/file.txt", root.path() + "/gone"}, support},
      {"none exists", {root.path() + "/gone"}, {}, QString()},
      {"twice", {support}, {support}, support + ";" + support},
  };
  auto strings = [](const std::vector<QString>& list) {
    std::vector<CKrString> out;
    for (const QString& s : list)
      out.emplace_back(s);
    return out;
  };
  for (const auto& c : cases)
  {
    m_profile.files.support = strings(c.support);
    m_profile.files.drivers = strings(c.drivers);
    EXPECT_EQ(text("ACADPREFIX"), c.expected) << c.what;
  }
}

TEST_F(VariableViewsTest, EnvironmentVariablesAnswerWithAndWithoutAProfile)
{
  CKrResourcesImpl resources(CKrString(L"/nonexistent"));
  resources.SetProductName(L"Ombrel \u00c9dition");
  // Registers a pointer to a local object, so it is set back to null at the end of the test.
  SetKrResources(&resources);

  // CPROFILE and TEMPPREFIX depend on the profile and are empty without one; the other rows must
  // give the same answer both times.
  const struct
  {
    const char* name;
    QString withoutProfile;
    QString withProfile;
  } cases[] = {
      {"CPROFILE", QString(), QStringLiteral("Entw\u00fcrfe")},
      {"TEMPPREFIX", QString(), QStringLiteral("/tmp/\u00fcbrig/")},
      {"LOCALE", QLocale::system().name(), QLocale::system().name()},
      {"PRODUCT", QStringLiteral("Ombrel \u00c9dition"), QStringLiteral("Ombrel \u00c9dition")},
      {"PROGRAM", QStringLiteral("Ombrel \u00c9dition"), QStringLiteral("Ombrel \u00c9dition")},
      {"BUILDVERSION", "3.1.4.1", "3.1.4.1"},
  };
  m_profile.files.temp = CKrString(QStringLiteral("/tmp/\u00fcbrig/"));
  for (const auto& c : cases)
  {
    m_hub.profiles.current = nullptr;
    EXPECT_EQ(text(c.name), c.withoutProfile) << c.name;
    useProfile();
    EXPECT_EQ(text(c.name), c.withProfile) << c.name;
  }
  // The expected folder is asked from Qt in the same way, since it differs between machines;
  // platform and memory size are tested only for being present.
  const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
  EXPECT_EQ(text("MYDOCUMENTSPREFIX"), documents.isEmpty() ? QString() : documents.front());
  EXPECT_FALSE(text("PLATFORM").isEmpty());
  EXPECT_GT(number("MEMORYSIZE"), 0);
  EXPECT_THROW(set("PLATFORM", string("x")), OdError) << "read-only by name";
  SetKrResources(nullptr);
}

TEST_F(VariableViewsTest, TheRoamableRootIsTheVersionsConfigurationFolderOrNothing)
{
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  // The environment belongs to the whole process, so the old value is kept and put back. The
  // temporary folder keeps the test away from the user's own configuration.
  const QByteArray before = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  CKrResourcesImpl resources(CKrString(L"/nonexistent"));
  SetKrResources(&resources);
  const QString product = resources.GetProductFolderName().toQString();

  // The product folder has not been created yet; a prefix made from a missing folder must be empty
  // and not a bare separator.
  EXPECT_EQ(text("ROAMABLEROOTPREFIX"), QString()) << "no folder yet, and not the root of the file system";
  ASSERT_TRUE(QDir(config.path()).mkpath(product + "/1.0"));
  // The result ends in a separator, so a file name can be appended directly.
  EXPECT_EQ(text("ROAMABLEROOTPREFIX"), QDir::toNativeSeparators(config.path() + "/" + product + "/1.0/"));

  SetKrResources(nullptr);
  // qgetenv gives an empty array for an unset variable, and an empty one is unset here as well.
  if (before.isEmpty())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", before);
}

// --- Per-drawing variables with accessors of their own ---

TEST_F(VariableViewsTest, CommandStateOfADrawingComesFromItsDocument)
{
  Document& document = open(0);
  CKrDatabaseImpl* drawing = drawingOf(document);
  Context context;
  History history;

  // The document is open and active, yet without a database argument both variables give their
  // empty answer.
  EXPECT_EQ(number("CMDACTIVE"), 0) << "by name without a drawing";
  EXPECT_EQ(text("PREVCMD"), QString()) << "by name without a drawing";
  EXPECT_EQ(number("CMDACTIVE", drawing), 0) << "a document without command context";
  EXPECT_EQ(text("PREVCMD", drawing), QString()) << "a document without history";

  document.context = &context;
  document.history = &history;
  EXPECT_EQ(text("PREVCMD", drawing), QStringLiteral("KREIS")) << "the name before the recall position";

  // Tokens of a command of the kit's command stack.
  struct ViewsCommand : OdEdCommand
  {
    OdString groupName() const override { return L"VIEWSTESTS"; }
    OdString globalName() const override { return L"VIEWSLINE"; }
    void execute(OdEdCommandContext*) override {}
  };
  // The attach flag hands the new object's first reference to the smart pointer instead of adding
  // another, so the object is freed when the last holder lets go.
  odedRegCmds()->addCommand(OdSmartPtr<ViewsCommand>(new OdRxObjectImpl<ViewsCommand>, kOdRxObjAttach));
  // The first two tokens share one global name and differ only in the LISP mark, so the mark alone
  // explains a different result. The third names no registered command.
  CKrCommandToken command(L"VIEWSLINE", nullptr), lisp(L"VIEWSLINE", nullptr), expression(L"(princ)", nullptr);
  lisp.SetLISPRegisteredCommand(true);
  // The whole stack is looked at, not just its top: a LISP-defined command above an ordinary one
  // still gives 1. Places without a token are passed over.
  const struct
  {
    const char* what;
    std::vector<CKrCommandToken*> tokens;
    short expected;
  } cases[] = {
      {"quiescent", {}, 0},
      {"a command", {&command}, 1},
      {"only LISP-defined commands", {&lisp, &lisp}, 0},
      {"a LISP-defined command over a command", {&command, &lisp}, 1},
      {"a stack place without token", {nullptr, &command}, 1},
      {"a LISP expression: no command", {&expression}, 0},
  };
  for (const auto& c : cases)
  {
    context.tokens = c.tokens;
    EXPECT_EQ(number("CMDACTIVE", drawing), c.expected) << c.what;
  }
  // The command stack is shared by the process, so the group is removed again for the tests that
  // follow.
  odedRegCmds()->removeGroup(L"VIEWSTESTS");

  // Setting DIASTAT to 0 ends the repeat mode, also when it is 0 already.
  for (short value : {short(1), short(0), short(0)})
  {
    // Switched on anew in each round, so the second 0 has something to end.
    context.repeating = true;
    EXPECT_TRUE(drawing->setDIASTAT(value));
    EXPECT_EQ(context.repeating, value != 0) << value;
  }
  // Context and history are locals; the document outlives them and must not keep the pointers.
  document.context = nullptr;
  document.history = nullptr;
}

// --- The registry's own checks ---

TEST_F(VariableViewsTest, AForeignEntryStopsTheRegistrationBeforeAnyVariableIsFiled)
{
  OdRxDictionaryPtr dictionary = odSysVarDictionary();
  // A function that is not the program's own getter. Put into an entry that is already filed, it
  // shows later whether Initialize() wrote to that entry.
  static OdResBufPtr (*const marker)(const OdDbDatabase*) = [](const OdDbDatabase*) { return OdResBufPtr(); };
  OdSysVarInfoPtr first = odSysVarLookup(L"3DMSENSITIVITY");
  ASSERT_FALSE(first.isNull());
  // Kept for the repair below, because the dictionary outlives this test.
  const OdSysVarGetFn filed = first->m_pGetFn;
  first->m_pGetFn = marker;
  OdResBufPtr foreign = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(1));
  // The genuine SDI entry is held by this pointer while a result buffer, an object of the wrong
  // class, takes its key.
  OdRxObjectPtr sdi = dictionary->remove(L"SDI");
  dictionary->putAt(L"SDI", foreign.get());

  EXPECT_THROW(CKrVariableImpl::Initialize(), OdError);
  // The marker is still in place, so the registration gave up before it filed this variable.
  EXPECT_EQ(first->m_pGetFn, marker) << "nothing of the program's was filed";

  // Both entries are restored before Initialize() is called again. That second call must succeed,
  // which also shows that the registration can be repeated after a refusal.
  dictionary->putAt(L"SDI", sdi.get());
  first->m_pGetFn = filed;
  EXPECT_NO_THROW(CKrVariableImpl::Initialize());
  EXPECT_EQ(number("SDI"), 0);
}

// Needs no fixture: the function is static and gets its path as an argument. The empty path counts
// as the working folder and therefore exists.
TEST(VariableDirectoryTest, AFolderExistsOnlyWhereThereIsOne)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString folder = root.path() + QStringLiteral("/Pl\u00e4ne \u56fe\u7eb8");
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(folder + "/haus.dwg");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const struct
  {
    QString path;
    bool expected;
  } cases[] = {
      {folder, true},
      {folder + "/", true},
      {folder + "/haus.dwg", false},
      {folder + "/fehlt", false},
      {QString(), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CKrVariableImpl::IsDirExists(CKrString(c.path)), c.expected) << c.path.toStdString();
}
}
