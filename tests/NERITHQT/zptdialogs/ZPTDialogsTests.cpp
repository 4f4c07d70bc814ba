// The interface object's dialog functions on a drawing of a started hub: a
// C add-in module shows a dialog of a dialog file; the A variants convert and
// cut their texts; the LISP engine hears of new dialogs, runs and a term; the
// dialog-engine family answers -5001 and leaves its outputs alone.
#include "DclAddinReport.h"
#include "ZPTFixtures.h"

#include <kernel/KrMessageBox.h>
#include <kernel/KrResultCodes.h>

#include <kit/RxModule.h>

#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace
{
// Tests the dialog functions from three sides: through a loaded add-in that fills a report, by
// direct calls of the 8-bit variants, and through a LISP engine that counts the notices it gets.
// The tests that show a dialog write this small dialog file into the fixture's temporary folder
// and load it from there. Outputs are filled with markers beforehand where a refused or cut call
// must show what it wrote.
const char kDialogFile[] = "addin : dialog { label = \"Add-in\";\n"
                           "  : edit_box { key = \"name\"; label = \"Name\"; }\n"
                           "  ok_cancel;\n}\n";

// The file is closed when the function returns, so the text is complete before the interface loads
// it. The path comes back even if opening failed, and loading the dialog then shows the fault.
QString writeDialogFile(const QTemporaryDir& dir)
{
  const QString path = dir.filePath(QStringLiteral("addin.dcl"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(kDialogFile);
  return path;
}

class ZPTDialogs : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    CKrMessageBox::setTestMode(true);
  }
  // Each test gets a fixture of its own, so the dialog file is never shared, and the folder is
  // deleted with the fixture.
  QTemporaryDir m_dir;
};

TEST_F(ZPTDialogs, AnAddInModuleShowsADialogOfADialogFile)
{
  // The folder has to be known before the next line can load the module by its bare name.
  odrxAddModuleFolder(OdString::fromUtf8(DCL_ADDIN_DIR));
  OdRxModulePtr module = odrxDynamicLinker()->loadApp(L"DclAddin", true);
  ASSERT_FALSE(module.isNull());
  // RTLD_NOLOAD gives a handle only if the library is already loaded, so the function found below
  // belongs to the same copy the linker loaded.
  void* handle = dlopen(DCL_ADDIN_DIR "/DclAddin.tx", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(nullptr, handle);
  auto run = reinterpret_cast<DclAddinRunFn>(dlsym(handle, "DclAddinRun"));
  ASSERT_NE(nullptr, run);

  DclAddinReport report;
  run(api(), writeDialogFile(m_dir).toStdWString().c_str(), &report);
  EXPECT_EQ(kKrResultError, report.engineLoad);
  EXPECT_EQ(kKrResultNormal, report.load);
  EXPECT_GT(report.id, 0);
  EXPECT_EQ(kKrResultNormal, report.create);
  EXPECT_EQ(kKrResultNormal, report.set);
  EXPECT_EQ(kKrResultNormal, report.get);
  EXPECT_EQ(std::wstring(L"typed by the add-in"), report.got);
  EXPECT_EQ(kKrResultNormal, report.getNarrow);
  // The report's buffer has 8 bytes: seven characters and the terminator.
  EXPECT_STREQ("typed b", report.gotNarrow) << "cut to the buffer, terminated";
  EXPECT_EQ(kKrResultNormal, report.action);
  EXPECT_EQ(kKrResultNormal, report.start);
  EXPECT_EQ(3, report.status) << "the test driver pressed OK, whose callback ended with 3";
  EXPECT_EQ(std::wstring(L"typed by the add-in"), report.inAction);
  EXPECT_EQ(1, report.reason);

  // The extra handle and the module pointer are given up before unloading, because the object's
  // code lies in the library.
  dlclose(handle);
  module.release();
  odrxDynamicLinker()->unloadModule(L"DclAddin");
  odrxRemoveModuleFolder(OdString::fromUtf8(DCL_ADDIN_DIR));
}

TEST_F(ZPTDialogs, TheEightBitVariantsConvertTheirTexts)
{
  const QByteArray path = writeDialogFile(m_dir).toLocal8Bit();
  int id = -1;
  ASSERT_EQ(kKrResultNormal, api()->dcl_load_dialogA(path.constData(), &id));
  zpt_hdlg dialog = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->dcl_new_dialogA("addin", id, nullptr, &dialog));
  EXPECT_EQ(kKrResultNormal, api()->dcl_set_tileA(dialog, "name", nullptr)) << "an absent text is an empty one";
  // Filled without a terminator, so the comparison with the empty text holds only if the call
  // wrote one.
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(kKrResultNormal, api()->dcl_get_tileA(dialog, "name", buffer, 4));
  EXPECT_STREQ("", buffer);
  EXPECT_EQ(kKrResultNormal, api()->dcl_set_tileA(dialog, "name", "abcdef"));
  EXPECT_EQ(kKrResultNormal, api()->dcl_get_attrA(dialog, "name", "label", buffer, 4));
  // Four bytes hold "Nam" and the terminator out of the label "Name".
  EXPECT_STREQ("Nam", buffer);
  EXPECT_EQ(kKrResultError, api()->dcl_get_tileA(dialog, "name", buffer, -1)) << "a negative length is refused";
  EXPECT_EQ(kKrResultError, api()->dcl_get_tileA(dialog, "nothing", buffer, 4));
  int status = -100;
  EXPECT_EQ(kKrResultNormal, api()->dcl_start_dialog(dialog, &status));
  // No callback is set for OK here, so the dialog ends with 1 and not with the 3 of the add-in's
  // callback.
  EXPECT_EQ(1, status);
  EXPECT_EQ(kKrResultNormal, api()->dcl_unload_dialog(id));
}

TEST_F(ZPTDialogs, TheDialogEngineFamilyAnswersNothing)
{
  int id = 42;
  // A made-up handle that is only compared, never followed.
  zpt_hdlg handle = reinterpret_cast<zpt_hdlg>(0x1);
  short width = 7, height = 8;
  char buffer[4] = {'k', 'e', 'p', 't'};
  EXPECT_EQ(kKrResultError, api()->dlg_DialogLoadA("x.dcl", &id));
  EXPECT_EQ(kKrResultError, api()->dlg_DialogNewW(L"x", 1, nullptr, &handle));
  EXPECT_EQ(kKrResultError, api()->dlg_TileDimensionsA(nullptr, "k", &width, &height));
  EXPECT_EQ(kKrResultError, api()->dlg_TileGetA(nullptr, "k", buffer, 4));
  EXPECT_EQ(kKrResultError, api()->dlg_DialogTerm());
  EXPECT_EQ(42, id);
  EXPECT_EQ(reinterpret_cast<zpt_hdlg>(0x1), handle);
  EXPECT_EQ(7, width);
  EXPECT_EQ(8, height);
  EXPECT_EQ('k', buffer[0]);
}

// An engine that counts what it hears of the dialogs.
class CountingLISP : public ScriptedLISP
{
public:
  void DialogCreated(void* dialog) override { created.push_back(dialog); }
  void DialogStarted() override { ++started; }
  void DialogsEnded() override { ++ended; }
  std::vector<void*> created;
  int started = 0;
  int ended = 0;
};

class CountingLISPModule : public CKrLISPModule
{
public:
  // Keeps a pointer to the newest engine so that a test can read its counts; ReleaseKrLISP is what
  // deletes it.
  CKrLISP* CreateKrLISP() override { return last = new CountingLISP; }
  void ReleaseKrLISP(CKrLISP* lisp) override
  {
    // Forgets the engine before deleting it, so that last never points to a deleted one.
    if (lisp == last)
      last = nullptr;
    delete lisp;
  }
  CountingLISP* last = nullptr;
};

class ZPTDialogNotices : public ZPTDialogs
{
protected:
  // Puts the counting module in the place of the fixture's own engine. It is a member here, so
  // closeLISP has nothing to close.
  CKrLISPModule* openLISP() override { return &m_counting; }
  void closeLISP() override {}
  CountingLISPModule m_counting;
};

TEST_F(ZPTDialogNotices, TheEngineHearsOfNewDialogsRunsAndTheTerm)
{
  CountingLISP* lisp = m_counting.last;
  ASSERT_NE(nullptr, lisp);
  int id = -1;
  ASSERT_EQ(kKrResultNormal, api()->dcl_load_dialogW(writeDialogFile(m_dir).toStdWString().c_str(), &id));
  zpt_hdlg refused = nullptr;
  // The file defines only "addin", so the dialog is refused and the engine must hear nothing.
  EXPECT_EQ(kKrResultError, api()->dcl_new_dialogW(L"absent", id, nullptr, &refused));
  EXPECT_TRUE(lisp->created.empty()) << "a refused dialog is not told";
  zpt_hdlg dialog = nullptr;
  ASSERT_EQ(kKrResultNormal, api()->dcl_new_positioned_dialogW(L"addin", id, nullptr, -1, -1, &dialog));
  ASSERT_EQ(1u, lisp->created.size());
  EXPECT_EQ(dialog, lisp->created[0]);
  int status = -100;
  EXPECT_EQ(kKrResultNormal, api()->dcl_start_dialog(dialog, &status));
  // The first start ran the dialog to its end, so its handle is no longer valid. The refused start
  // still raises the count to 2.
  EXPECT_EQ(kKrResultError, api()->dcl_start_dialog(dialog, &status)) << "the dialog is gone";
  EXPECT_EQ(2, lisp->started) << "told after every start, whatever it answered";
  EXPECT_EQ(kKrResultNormal, api()->dcl_term_dialog());
  EXPECT_EQ(1, lisp->ended);
  api()->dcl_unload_dialog(id);
}
} // namespace
