// The add-in module of the toolkit checks, loaded into a started hub whose
// documents have the program's interface object: each case prepares the
// drawing, runs one check of the add-in and looks at the drawing after it.
#include "ZPTFixtures.h"
#include "toolkit/ZptToolkitChecks.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>
#include <kit/RxModule.h>

#include <QTemporaryDir>

#include <functional>
#include <string>

namespace
{
// Runs each entry of kCases as one parameterized test: the fixture loads the add-in module, the
// entry's before step prepares the drawing, the add-in runs the named check and answers a text
// that has to be empty, and the after step looks at the drawing. The steps are free functions and
// reach the drawing, the interface and the host through the fixture's public accessors. What
// before leaves for after travels in the drawing, in the temporary folder or in m_before. The
// module has to stay loaded from SetUp to TearDown, because run calls into it.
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
  line->setEndPoint(OdGePoint3d(10, 0, 0));
  model->appendOdDbEntity(line);
}

class ZPTToolkit;

struct ToolkitCase
{
  const char* check;
  std::function<void(ZPTToolkit&)> before;
  std::function<void(ZPTToolkit&)> after;
};

class ZPTToolkit : public ZPTDrawing, public ::testing::WithParamInterface<ToolkitCase>
{
protected:
  static OdString moduleFolder() { return OdString::fromUtf8(ZPT_TOOLKIT_MODULE_DIR); }
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be asked
    // for here before anything is loaded.
    if (HasFatalFailure())
      return;
    odrxAddModuleFolder(moduleFolder());
    m_module = odrxDynamicLinker()->loadApp(L"ZptToolkitChecks", true);
    ASSERT_FALSE(m_module.isNull());
    ASSERT_TRUE(m_folder.isValid());
  }
  void TearDown() override
  {
    // The reference goes before the unload: a pointer still held would later release an object
    // whose code is gone.
    m_module.release();
    odrxDynamicLinker()->unloadModule(L"ZptToolkitChecks");
    odrxRemoveModuleFolder(moduleFolder());
    ZPTDrawing::TearDown();
  }

public:
  std::string run(const char* check)
  {
    return static_cast<CZptToolkitChecks*>(m_module.get())->Run(*api(), check, folder());
  }
  std::string folder() const { return m_folder.path().toStdString(); }
  CKrDatabase* drawing() { return database(); }
  CZPTWrapper* interface() { return api(); }
  CKrHostAppServices* hostServices() { return host(); }

  OdRxModulePtr m_module;
  QTemporaryDir m_folder;
  OdSmartPtr<CKrDatabase> m_before;
};

// The smart pointer holds a reference, so the old database stays alive and a replacement can't get
// the same address; only then does comparing pointers in sameDrawing prove anything.
void keepDrawing(ZPTToolkit& t) { t.m_before = OdSmartPtr<CKrDatabase>(t.drawing()); }
void sameDrawing(ZPTToolkit& t) { EXPECT_EQ(t.m_before.get(), t.drawing()) << "the drawing was replaced"; }

// A saved drawing, then a change that is not saved.
void savedThenChanged(ZPTToolkit& t)
{
  CKrFileDataPtr target = CKrFileData::Create(CKrString());
  target->CopyFrom(t.drawing()->GetFileData());
  target->SetFileName(CKrString(t.folder() + "/saved.dxf"));
  target->SetFileType(CKrFileData::kDXF);
  ASSERT_TRUE(t.drawing()->SaveFile(target.get(), true));
  appendLine(t.drawing());
  // Marks the drawing as modified by hand, so the case doesn't depend on the appended line raising
  // the mark.
  t.drawing()->setDBMOD(1);
  keepDrawing(t);
}

void changesKept(ZPTToolkit& t)
{
  sameDrawing(t);
  // The line was appended after the save, so a drawing read back from saved.dxf would count 0
  // here.
  EXPECT_EQ(1, modelEntities(t.drawing())) << "the unsaved line went";
  // With the mark cleared, opening the file has to succeed, which ties the earlier refusal to the
  // unsaved change.
  t.drawing()->setDBMOD(0);
  const std::wstring saved = CKrString(t.folder() + "/saved.dxf").str();
  EXPECT_EQ(kKrResultNormal, t.interface()->zpt_flxropenW(saved.c_str(), 0)) << "a drawing without changes is replaced";
}

// Two lines of an earlier evaluation, then the check's evaluation.
void twoLinesBefore(ZPTToolkit& t)
{
  t.interface()->BeginLISP();
  t.interface()->StartUndo();
  appendLine(t.drawing());
  appendLine(t.drawing());
  t.interface()->EndLISP();
  // This evaluation stays open for the check to run in; oneUndoBringsThemBack ends it.
  t.interface()->BeginLISP();
}

// The counts run 0 after the check, 2 after the first undo and 0 after the second, which takes
// back the record that drew the lines.
void oneUndoBringsThemBack(ZPTToolkit& t)
{
  t.interface()->EndLISP();
  EXPECT_EQ(0, modelEntities(t.drawing()));
  ASSERT_TRUE(t.drawing()->hasUndo()) << "the undo history was cleared";
  t.drawing()->undo();
  EXPECT_EQ(2, modelEntities(t.drawing())) << "one undo brings every erased entity back";
  ASSERT_TRUE(t.drawing()->hasUndo()) << "the earlier record went";
  t.drawing()->undo();
  EXPECT_EQ(0, modelEntities(t.drawing()));
}

void nothing(ZPTToolkit&) {}

// Relative targets then go to the first drawings folder.
void noLastOpenFolder(ZPTToolkit& t) { t.hostServices()->setLASTOPENFOLDER(OdString()); }

const ToolkitCase kCases[] = {
    {"findfile long path", nothing, nothing},
    {"configuration stored", nothing, nothing},
    {"environment bounded", nothing, nothing},
    {"free variable", nothing, nothing},
    {"delete scope", nothing, nothing},
    {"targets joined", noLastOpenFolder, nothing},
    {"file sizes", nothing, nothing},
    {"replace refused", keepDrawing, sameDrawing},
    {"replace modified", savedThenChanged, changesKept},
    {"remove all", twoLinesBefore, oneUndoBringsThemBack},
    {"printer lists", nothing, nothing},
    {"support path case", nothing, nothing},
    {"registry round trip", nothing, nothing},
};

// Test names may hold letters, digits and underscores only, and must differ: "file sizes" becomes
// file_sizes.
std::string caseName(const ::testing::TestParamInfo<ToolkitCase>& info)
{
  std::string name = info.param.check;
  for (char& c : name)
    if (c == ' ')
      c = '_';
  return name;
}
} // namespace

TEST_P(ZPTToolkit, AddinCheck)
{
  const ToolkitCase& c = GetParam();
  c.before(*this);
  // An ASSERT that fails inside a before step leaves only that step, so the test has to stop here
  // itself.
  if (HasFatalFailure())
    return;
  // An EXPECT, so that after still runs when the check fails; for "remove all" it also ends the
  // open evaluation.
  EXPECT_EQ("", run(c.check));
  c.after(*this);
}

INSTANTIATE_TEST_SUITE_P(Checks, ZPTToolkit, ::testing::ValuesIn(kCases), caseName);
