/*
 * Checks CODASystemServices in three groups: message texts, file access, and modules together with
 * warnings and the code page. The message tests pass arguments through a variadic helper, while
 * the file tests work in a temporary folder and register the file-buffer class before they create
 * a stream. The module tests install a hub as the global system services; its frame leads to a
 * status bar that records each text, and this record tells a real load from one answered out of
 * the map. Global state such as the hub, the assertion handler, the translator and the kit's
 * initialisation has to be put back before the objects behind it go away.
 */
#include "KrInterfaceStubs.h"
#include "NullMainFrame.h"

#include <services/ODASystemServices.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrFile.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>

#include <utime.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace
{
// Turns its arguments into the list that formatMessage takes by pointer. Nothing checks them
// against the text: "%ls" needs a wide string and a number conversion a double. The last named
// parameter is an unsigned int, a type that default promotion leaves alone, as va_start requires.
OdString format(CODASystemServices& services, unsigned int code, ...)
{
  va_list args;
  va_start(args, code);
  // The result is held in a local because va_end has to run after the list was read and before the
  // return.
  OdString s = services.formatMessage(code, reinterpret_cast<va_list*>(&args));
  va_end(args);
  return s;
}

// ---------------------------------------------------------------------------
// Message texts

TEST(ODASystemServicesMessages, TextsOfTheTable)
{
  OdStaticRxObject<CODASystemServices> services;
  struct Case
  {
    const char* name;
    unsigned int code;
    bool withArgs;
    const wchar_t* expected;
  };
  // Filling depends on a list being given: code 456 stays "%ls Dictionary" without one and becomes
  // "Named Dictionary" with one. Code 150 lies inside the table but has no text, so it gives an
  // empty string, while 839 lies past the table and gives the unknown message. That message prints
  // the code as signed, so 4294967295, with all 32 bits set, appears as -1.
  const Case cases[] = {
    {"success without list", 0, false, L"No error"},
    {"plain text without list", 57, false, L"File not found"},
    {"plain text with list", 57, true, L"File not found"},
    {"conversion left unfilled without list", 456, false, L"%ls Dictionary"},
    {"conversion filled from the list", 456, true, L"Named Dictionary"},
    {"line break kept", 838, true, L"Modeling operation error:\nNamed"},
    {"code without text", 150, true, L""},
    {"code without text, no list", 150, false, L""},
    {"untranslated text filled", 508, true, L"Set to default layer \"Named\""},
    {"untranslated text filled", 509, true, L"Set to default line style \"Named\""},
    // "%1" is no conversion: the one argument goes to "%ls".
    {"placeholder reads no argument", 469, true, L"LineStyle %1 has invalid name \"Named\""},
    {"placeholders kept", 524, true, L"Not 1..255, %1, or %2"},
    {"placeholder at the end kept", 549, true, L"Set to %1"},
    {"first code past the table", 839, true, L"Unknown message (code: 839)"},
    {"largest code", 4294967295u, false, L"Unknown message (code: -1)"},
  };
  for (const Case& c : cases)
  {
    // Each case with a list passes the same single argument. A text without a conversion, such as
    // that of code 57, leaves it unread.
    OdString text = c.withArgs ? format(services, c.code, L"Named") : services.formatMessage(c.code);
    EXPECT_EQ(text, OdString(c.expected)) << c.name << " (code " << c.code << ")";
  }
}

TEST(ODASystemServicesMessages, NumbersAreFilledInOrder)
{
  OdStaticRxObject<CODASystemServices> services;
  // The numbers are written as doubles on purpose: a plain 0 would travel as an int and be misread
  // by a floating-point conversion. The output drops trailing zeros, so 2.0 appears as 2.
  EXPECT_EQ(format(services, 700, 1.5, 0.0, 2.0), OdString(L"Scale has zero component (1.5 0 2)"));
}

// Answers every text of the services' context with a marked copy.
class MarkingTranslator : public QTranslator
{
public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
  {
    // A null string means "no translation" to Qt, so texts of other contexts keep their source
    // form.
    if (QLatin1String(context) != QLatin1String("CODASystemServices"))
      return QString();
    return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
  }
  // installTranslator answers false for a translator that reports itself empty, as one without a
  // loaded catalogue does. The assertion in the test below rests on this override.
  bool isEmpty() const override { return false; }
};

TEST(ODASystemServicesMessages, TranslatedUnderTheContextBeforeFilling)
{
  OdStaticRxObject<CODASystemServices> services;
  MarkingTranslator translator;
  ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
  EXPECT_EQ(services.formatMessage(0), OdString(L"<No error>"));
  EXPECT_EQ(format(services, 456, L"Named"), OdString(L"<Named Dictionary>"));
  // From here on no marks appear: the texts of 508 and 273 and the unknown message don't come back
  // from the translator, and the missing text of 150 stays empty rather than becoming "<>".
  EXPECT_EQ(format(services, 508, L"Named"), OdString(L"Set to default layer \"Named\""));
  EXPECT_EQ(services.formatMessage(273), OdString(L"eGuidNoAddress"));
  EXPECT_EQ(services.formatMessage(150), OdString());
  EXPECT_EQ(services.formatMessage(839), OdString(L"Unknown message (code: 839)"));
  // Once the translator is gone the plain text is back, so a translated text must not be kept
  // between calls.
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(services.formatMessage(0), OdString(L"No error"));
}

TEST(ODASystemServicesMessages, KitErrorsTakeTheHostTexts)
{
  OdStaticRxObject<CODASystemServices> services;
  // Makes the object the kit's global services, from which OdError gets its description. The
  // matching odUninitialize has to run before the local object is destroyed.
  odInitialize(&services);
  EXPECT_EQ(OdError(eCantOpenFile).description(), OdString(L"Can't open file"));
  odUninitialize();
}

// ---------------------------------------------------------------------------
// Files

class ODASystemServicesFiles : public ::testing::Test
{
protected:
  // A fatal failure here keeps the test body from running without a folder.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

  OdString path(const char* name) const { return CKrString(m_dir.filePath(QString::fromUtf8(name))).toOdString(); }

  // Returns the full path, so a call can be used directly as an argument. The QFile closes on
  // leaving the function, so the data is on disk by the time the caller has the path.
  OdString write(const char* name, const QByteArray& data) const
  {
    QFile file(m_dir.filePath(QString::fromUtf8(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    return path(name);
  }

  QTemporaryDir m_dir;
  OdStaticRxObject<CODASystemServices> m_services;
};

OdResult createError(CODASystemServices& services, const OdString& path, Oda::FileAccessMode access,
                     Oda::FileCreationDisposition disposition)
{
  // Turns the outcome into a code that a table can compare: the code of the thrown error, or eOk.
  // The returned stream is a temporary, so a file that did open is let go at once and doesn't
  // disturb the next case.
  try
  {
    services.createFile(path, access, Oda::kShareDenyNo, disposition);
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}

TEST_F(ODASystemServicesFiles, CreateFileErrors)
{
  OdString existing = write("a.dxf", "0\nEOF\n");
  // Without the kernel's file-buffer class the buffer cannot be made, whatever the path.
  EXPECT_EQ(createError(m_services, OdString(), Oda::kFileRead, Oda::kOpenExisting), eNotInitializedYet);
  EXPECT_EQ(createError(m_services, existing, Oda::kFileRead, Oda::kOpenExisting), eNotInitializedYet);

  // Registered only after the two checks above, which need the class to be absent.
  CKrFileBuf::rxInit();
  struct Case
  {
    const char* name;
    OdString path;
    Oda::FileAccessMode access;
    Oda::FileCreationDisposition disposition;
    OdResult expected;
  };
  // An empty path has a code of its own; the other refusals share eCantOpenFile. The last case
  // opens the file that the create-new case refused, so that refusal must leave it in place.
  const Case cases[] = {
    {"empty path", OdString(), Oda::kFileRead, Oda::kOpenExisting, eNoFileName},
    {"missing file, open existing", path("missing.dxf"), Oda::kFileRead, Oda::kOpenExisting, eCantOpenFile},
    {"existing file, create new", existing, Oda::kFileWrite, Oda::kCreateNew, eCantOpenFile},
    {"folder", CKrString(m_dir.path()).toOdString(), Oda::kFileRead, Oda::kOpenExisting, eCantOpenFile},
    {"existing file, open existing", existing, Oda::kFileRead, Oda::kOpenExisting, eOk},
  };
  for (const Case& c : cases)
    EXPECT_EQ(createError(m_services, c.path, c.access, c.disposition), c.expected) << c.name;
  // Taken away again because CreateFileErrors starts by relying on the class not being registered.
  CKrFileBuf::rxUninit();
}

TEST_F(ODASystemServicesFiles, CreatedStreamWritesAndReads)
{
  CKrFileBuf::rxInit();
  OdString name = path("out.bin");
  {
    OdStreamBufPtr out = m_services.createFile(name, Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
    // One reference means the returned pointer is the sole owner, so the end of this block
    // destroys the stream before the file is opened for reading.
    EXPECT_EQ(out->numRefs(), 1);
    EXPECT_EQ(out->getShareMode(), OdUInt32(Oda::kShareDenyNo));
    out->putBytes("abc", 3);
  }
  OdStreamBufPtr in = m_services.createFile(name, Oda::kFileRead, Oda::kShareDenyWrite, Oda::kOpenExisting);
  char data[3] = {};
  in->getBytes(data, 3);
  // The buffer has no terminating zero, so the length is given explicitly.
  EXPECT_EQ(std::string(data, 3), "abc");
  EXPECT_EQ(in->getShareMode(), OdUInt32(Oda::kShareDenyWrite));
  // The stream must be gone before its class is unregistered below.
  in.release();
  CKrFileBuf::rxUninit();
}

TEST_F(ODASystemServicesFiles, AccessFileModes)
{
  OdString existing = write("a.dxf", "x");
  OdString missing = path("missing.dxf");
  OdString folder = CKrString(m_dir.path()).toOdString();
  struct Case
  {
    const char* name;
    OdString path;
    OdUInt32 mode;
    bool expected;
  };
  // A missing file in a writable folder may be created: only a test without
  // the read bit passes for it.
  const Case cases[] = {
    {"existing, read", existing, 0x80000000u, true},
    {"existing, write", existing, 0x40000000u, true},
    {"existing, both", existing, 0xC0000000u, true},
    {"existing, none", existing, 0u, true},
    {"missing, read", missing, 0x80000000u, false},
    {"missing, write", missing, 0x40000000u, true},
    {"missing, both", missing, 0xC0000000u, false},
    {"missing, none", missing, 0u, false},
    {"missing, other bits only", missing, 1u, false},
    {"missing, write with other bits", missing, 0x40000001u, true},
    {"folder, read", folder, 0x80000000u, false},
    {"folder, none", folder, 0u, true},
  };
  // 0x80000000 does not fit a positive int; the cast passes on its bit pattern. With 0x40000001
  // the extra low bit changes nothing, so a missing file passes just as with 0x40000000, while the
  // low bit alone fails.
  for (const Case& c : cases)
    EXPECT_EQ(m_services.accessFile(c.path, int(c.mode)), c.expected) << c.name;
}

TEST_F(ODASystemServicesFiles, TimesAndSizes)
{
  OdString missing = path("missing.dxf");
  // A missing file gives -1, which keeps it apart from an empty one with size 0.
  EXPECT_EQ(m_services.getFileSize(missing), -1);
  EXPECT_EQ(m_services.getFileMTime(missing), -1);
  EXPECT_EQ(m_services.getFileCTime(missing), -1);

  EXPECT_EQ(m_services.getFileSize(write("empty.dxf", QByteArray())), 0);
  OdString five = write("five.dxf", "12345");
  EXPECT_EQ(m_services.getFileSize(five), 5);
  // Access and modification time are set to the same fixed second, so the modification time can be
  // compared exactly.
  struct utimbuf times = {1000000000, 1000000000};
  ASSERT_EQ(::utime(QFile::encodeName(CKrString(five).toQString()).constData(), &times), 0);
  EXPECT_EQ(m_services.getFileMTime(five), 1000000000);
  // utime does not set this time, so a lower bound is all that can be checked.
  EXPECT_GE(m_services.getFileCTime(five), 1000000000);
}

// ---------------------------------------------------------------------------
// Modules, code page and warnings

class RecordingStatusBar : public NullStatusBar
{
public:
  CKrString GetText(bool) const override { return m_text; }
  void SetText(const CKrString& text, bool) override
  {
    // The current text is overwritten while the history grows. A load that announces itself and
    // then restores the old text adds two entries and leaves "Ready" as the current text.
    m_text = text;
    m_history.push_back(text);
  }
  QWidget* GetQWidget() override { return &m_widget; }

  CKrString m_text = L"Ready";
  std::vector<CKrString> m_history;
  // A real widget, so a QApplication must exist before a test makes this bar, and it belongs to
  // the GUI thread.
  QWidget m_widget;
};

class Frame : public NullMainFrame
{
public:
  CKrStatusBar* GetStatusBar() override { return m_bar; }

  CKrStatusBar* m_bar = nullptr;
};

class Hub : public NullSystemServices
{
public:
  CKrMainFrame* GetMainFrame() override { return m_frame; }
  void WriteLine(const CKrString& text, CKrDocument* document) override
  {
    // The two lists are filled together: entry i of the documents belongs to line i.
    m_lines.push_back(text);
    m_documents.push_back(document);
  }
  OdCodePageId GetSystemCodepage() override { return CP_ANSI_1251; }

  CKrMainFrame* m_frame = nullptr;
  std::vector<CKrString> m_lines;
  std::vector<CKrDocument*> m_documents;
};

// A module object that only reports a name; unloading it deletes nothing.
class NamedModule : public OdStaticRxObject<OdRxModule>
{
public:
  explicit NamedModule(const OdString& name) : m_name(name) {}
  void* sysData() override { return nullptr; }
  void initApp() override {}
  void uninitApp() override {}
  OdString moduleName() const override { return m_name; }
  void deleteModule() override {}

private:
  OdString m_name;
};

int g_asserts = 0;
// The tests compare this function's address with the handler in force after a load. As a handler
// it simply returns, so a kit assertion doesn't stop the run.
void countAssert(const char*, const char*, int) { ++g_asserts; }

class ODASystemServicesModules : public ::testing::Test
{
protected:
  void SetUp() override
  {
    odrxAddModuleFolder(OdString(TEST_MODULE_DIR));
    // The chain from hub to frame to bar is complete before the hub becomes visible through the
    // global pointer.
    m_frame.m_bar = &m_bar;
    m_hub.m_frame = &m_frame;
    SetKrSystemServices(&m_hub);
  }
  void TearDown() override
  {
    // The hub is a member of the fixture, so the global pointer must be cleared before it is
    // destroyed. Tests that have already cleared it lose nothing.
    SetKrSystemServices(nullptr);
    odrxRemoveModuleFolder(OdString(TEST_MODULE_DIR));
  }

  // Counts the announcements of one name by their exact text. A load answered from the map
  // announces nothing, so this is the number of real attempts.
  size_t loadingShown(const wchar_t* name) const
  {
    CKrString text = CKrString(L"Loading ") + name + L"...";
    return size_t(std::count(m_bar.m_history.begin(), m_bar.m_history.end(), text));
  }

  RecordingStatusBar m_bar;
  Frame m_frame;
  Hub m_hub;
  OdStaticRxObject<CODASystemServices> m_services;
};

TEST_F(ODASystemServicesModules, SecondLoadOfANameComesFromTheMap)
{
  OdRxModule* first = m_services.loadModule(L"KitTestModule", true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(m_bar.m_history, (std::vector<CKrString>{L"Loading KitTestModule...", L"Ready"}));
  // The history tells the two routes apart: it stays at 2 entries for a name already in the map,
  // goes to 4 for the path, and to 6 for the load after the unloading.
  EXPECT_EQ(m_services.loadModule(L"KitTestModule", true), first);
  EXPECT_EQ(m_bar.m_history.size(), 2u);

  // The same module by its path is another name: the kit loads it again.
  OdString path = m_services.findModule(L"KitTestModule");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(m_services.loadModule(path, true), first);
  EXPECT_EQ(m_bar.m_history.size(), 4u);

  // Unloading clears both names: neither hands out the unloaded module.
  m_services.unloadModule(first);
  OdRxModule* again = m_services.loadModule(path, true);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(m_bar.m_history.size(), 6u);
  m_services.unloadModule(again);
  EXPECT_EQ(m_bar.m_text, CKrString(L"Ready"));
}

TEST_F(ODASystemServicesModules, DestroyingTheServicesLeavesModulesLoaded)
{
  auto services = std::make_unique<OdStaticRxObject<CODASystemServices>>();
  OdRxModule* module = services->loadModule(L"KitTestModule", true);
  ASSERT_NE(module, nullptr);
  // Destroys the map but must not touch the module, whose pointer is used on the next line. The
  // fixture's services, which didn't load it, then unload it.
  services.reset();
  EXPECT_EQ(module->moduleName(), OdString(L"KitTestModule"));
  m_services.unloadModule(module);
}

TEST_F(ODASystemServicesModules, UnloadFallsBackToTheFileNamePart)
{
  OdRxModule* module = m_services.loadModule(L"KitTestModule", true);
  ASSERT_NE(module, nullptr);
  // A module reporting a full path leaves the entry under its file name.
  NamedModule byPath(OdString(TEST_MODULE_DIR) + L"/KitTestModule");
  m_services.unloadModule(&byPath);
  EXPECT_EQ(m_services.loadModule(L"KitTestModule", true), module);
  EXPECT_EQ(loadingShown(L"KitTestModule"), 2u);
  m_services.unloadModule(module);
}

TEST_F(ODASystemServicesModules, FailedLoadsAreNotCached)
{
  EXPECT_EQ(m_services.loadModule(L"NoSuchModule", true), nullptr);
  EXPECT_EQ(m_services.loadModule(L"NoSuchModule", true), nullptr);
  // Two attempts, two announcements: the null result of the first was not remembered.
  EXPECT_EQ(loadingShown(L"NoSuchModule"), 2u);
  EXPECT_EQ(m_bar.m_text, CKrString(L"Ready"));

  // A loud failure passes the kit's error on with the text and the assertion handler back.
  OdAssertFuncPtr previous = odSetAssertFunc(&countAssert);
  EXPECT_THROW(m_services.loadModule(L"NoSuchModule", false), OdError);
  EXPECT_EQ(m_bar.m_text, CKrString(L"Ready"));
  // odSetAssertFunc returns the handler it replaces, so one call both restores the old handler and
  // shows which one the failed load left behind.
  EXPECT_EQ(odSetAssertFunc(previous), &countAssert);
}

TEST_F(ODASystemServicesModules, AssertionHandlerIsKeptAcrossALoad)
{
  OdAssertFuncPtr previous = odSetAssertFunc(&countAssert);
  OdRxModule* module = m_services.loadModule(L"KitTestModule", true);
  // Comes before the fatal check, so the previous handler is restored even when the load fails.
  EXPECT_EQ(odSetAssertFunc(previous), &countAssert);
  ASSERT_NE(module, nullptr);
  m_services.unloadModule(module);
}

TEST_F(ODASystemServicesModules, NoStatusTextOffTheGuiThreadOrWithoutAStatusBar)
{
  OdRxModule* module = nullptr;
  // The join comes before the result is read. Widgets belong to the GUI thread, so a load on the
  // worker must leave the bar alone.
  std::thread worker([&] { module = m_services.loadModule(L"KitTestModule", true); });
  worker.join();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(m_bar.m_history.empty());
  m_services.unloadModule(module);

  // The chain is cut at two places, first the bar and then the whole hub; the module must still
  // load each time.
  m_frame.m_bar = nullptr;
  module = m_services.loadModule(L"KitTestModule", true);
  ASSERT_NE(module, nullptr);
  m_services.unloadModule(module);
  SetKrSystemServices(nullptr);
  module = m_services.loadModule(L"KitTestModule", true);
  ASSERT_NE(module, nullptr);
  m_services.unloadModule(module);
  EXPECT_TRUE(m_bar.m_history.empty());
}

TEST_F(ODASystemServicesModules, LoadsThroughTheKitsLinker)
{
  odInitialize(&m_services);
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(L"KitTestModule", true);
  ASSERT_FALSE(module.isNull());
  EXPECT_EQ(loadingShown(L"KitTestModule"), 1u);
  // Let go before the unloading, so that no pointer into the module outlives it.
  module.release();
  EXPECT_TRUE(odrxDynamicLinker()->unloadModule(L"KitTestModule"));
  EXPECT_TRUE(odrxDynamicLinker()->getModule(L"KitTestModule").isNull());
  odUninitialize();
}

TEST_F(ODASystemServicesModules, WarningsGoToTheCommandLine)
{
  m_services.warning("FNTSUBST", L"Font txt substituted");
  EXPECT_TRUE(m_hub.m_lines.empty());
  m_services.warning(nullptr, L"AUDIT of AcDbLine: AcDbCircle");
  m_services.warning("", L"plain");
  m_services.warning("OTHER", L"other");
  m_services.warning(L"one-argument form");
  // The first warning, of category "FNTSUBST", is dropped; the rest arrive with a line end and
  // without their category. "AUDIT" becomes "CHECK" and the "AcDb" prefix goes from each class
  // name, so "AcDbLine" reads "Line".
  EXPECT_EQ(m_hub.m_lines, (std::vector<CKrString>{L"CHECK of Line: Circle\n", L"plain\n", L"other\n",
                                                   L"one-argument form\n"}));
  EXPECT_EQ(m_hub.m_documents, std::vector<CKrDocument*>(4, nullptr));
  SetKrSystemServices(nullptr);
  m_services.warning(nullptr, L"dropped");
  EXPECT_EQ(m_hub.m_lines.size(), 4u);
}

TEST_F(ODASystemServicesModules, CodePageAndModelerHooks)
{
  EXPECT_EQ(m_services.systemCodePage(), CP_ANSI_1251);
  SetKrSystemServices(nullptr);
  // Without a hub the answer is that of the kit's base class. It is asked for here instead of
  // written down, since it may depend on the platform.
  EXPECT_EQ(m_services.systemCodePage(), OdStaticRxObject<OdRxSystemServices>().systemCodePage());
  EXPECT_EQ(m_services.initModelerLibrary(), eNotImplementedYet);
  EXPECT_EQ(m_services.uninitModelerLibrary(), eNotImplementedYet);
}
}
