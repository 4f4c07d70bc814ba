// The report of referenced drawings and underlay files that cannot be found:
// one message for all, none when everything is there or the report is off,
// and an end to the walk when drawings reference each other in a circle.
#include "DocumentsTestSupport.h"
#include "NullProfiles.h"

#include <documents/KrMissingReferences.h>
#include <preferences/KrPreferencesSystemImpl.h>

#include <kernel/KrResources.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbUnderlayDefinition.h>
#include <kit/DbXrefGraph.h>

#include <map>

namespace
{
// Holds just the opening of the box's text. messagesShown() compares with startsWith because the
// message goes on to name files, as AMissingPictureIsReported expects.
const QString kMessage = QStringLiteral("One or more externally referenced documents could not be loaded.");

// The drawings that count as loaded, by block name. The map holds bare pointers, so a test must
// keep its smart pointer to a listed drawing alive. It is static because the hook is a plain
// function and has no fixture to ask.
std::map<std::wstring, OdDbDatabase*>& loadedDrawings()
{
  static std::map<std::wstring, OdDbDatabase*> drawings;
  return drawings;
}

// Answers the kit when it wants the drawing behind an external-reference block. The key must be
// the exact name given to reference(). A block that is not listed yields null, so there is no
// drawing behind it to walk into.
OdDbDatabase* loadedDrawing(const OdDbBlockTableRecord* block, bool)
{
  auto it = loadedDrawings().find(block->getName().c_str());
  return it == loadedDrawings().end() ? nullptr : it->second;
}

class ReportPreferences : public NullPreferences
{
public:
  ReportPreferences() { system.SetReportMissingXRefsEnabled(true); }
  CKrPreferencesSystem* System() override { return &system; }
  CKrPreferencesSystemImpl system;
};

class ReportProfile : public NullProfile
{
public:
  CKrPreferences* GetPreferences() override { return &preferences; }
  ReportPreferences preferences;
};

class ReportProfiles : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  ReportProfile profile;
};

// Connects the three things the report depends on: the profile with its switch, the hook that
// supplies loaded drawings, and the recorded message boxes. The base fixture is set up first and
// torn down last, so all of this happens while its hub is in place.
class MissingReferencesTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    m_hub.profiles = &m_profiles;
    odDbSetXrefDatabaseHook(&loadedDrawing);
    // In test mode the boxes can be read back from shownBoxes(), which is what the tests count.
    CKrMessageBox::setTestMode(true);
  }
  void TearDown() override
  {
    CKrMessageBox::setTestMode(false);
    // The hook and the map are global and outlive the fixture. Left set, they would hand the next
    // test pointers to drawings that are gone.
    odDbSetXrefDatabaseHook(nullptr);
    loadedDrawings().clear();
    SetKrResources(nullptr);
    DrawingTest::TearDown();
  }

  // The symbol tables are needed before anything is added, since reference() opens the block table
  // and the model space.
  static CKrDatabaseImplPtr drawing()
  {
    CKrDatabaseImplPtr db(CKrDatabaseImpl::desc()->create());
    db->createDefaultSymbolTables();
    return db;
  }
  // An external-reference block of the drawing, inserted in its model space unless told otherwise.
  static OdDbObjectId reference(OdDbDatabase* db, const OdString& name, const QString& file, bool inserted = true)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setPathName(CKrString(file).toOdString());
    block->setBlockFlags(OdDbBlockTableRecord::kExternalReference);
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite));
    const OdDbObjectId id = table->add(block);
    // A block without an insert merely stands in the table. That is how a nested reference appears
    // in the host: known there, but inserted in another drawing.
    if (!inserted)
      return id;
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(id);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
    model->appendOdDbEntity(insert);
    return id;
  }
  // Files the definition under its file name without the folder, so two files of the same name
  // would share one key. The dictionary is made on first use, as a new drawing may lack it.
  static void underlay(OdDbDatabase* db, const wchar_t* dictionary, OdDbUnderlayDefinition* definition,
                       const QString& file)
  {
    definition->setSourceFileName(CKrString(file).toOdString());
    OdDbDictionaryPtr named = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
    OdDbDictionaryPtr definitions = OdDbDictionary::cast(named->getAt(dictionary).openObject(OdDb::kForWrite));
    if (definitions.isNull())
    {
      definitions = OdDbDictionary::createObject();
      named->setAt(dictionary, definitions);
    }
    definitions->setAt(CKrString(QFileInfo(file).fileName()).toOdString(), definition);
  }
  // Counts the boxes that carry the report's message and passes over others. A test that wants no
  // box of any kind must also look at the size of shownBoxes().
  int messagesShown() const
  {
    int count = 0;
    for (const CKrMessageBoxRecord& box : CKrMessageBox::shownBoxes())
      if (box.text.startsWith(kMessage))
        ++count;
    return count;
  }
  QString existing(const char* name) { return write(QLatin1String(name), "referenced"); }
  // Composes the path without touching the disk. A file written earlier by existing() under the
  // same name would still be there, hence the removals in the tests that loop over cases.
  QString missing(const char* name) const { return path(QLatin1String(name)); }

  ReportProfiles m_profiles;
};
} // namespace

// The last case is the telling one: two files are missing, yet one message is expected, not two.
TEST_F(MissingReferencesTest, OneMessageForEverythingMissingAndNoneWhenAllIsThere)
{
  struct Case
  {
    const char* name;
    bool referenceMissing;
    bool pdfMissing;
    int messages;
  };
  const Case cases[] = {
    {"nothing referenced", false, false, 0},
    {"a drawing moved away", true, false, 1},
    {"a PDF file moved away", false, true, 1},
    {"both moved away", true, true, 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrMessageBox::clearTestState();
    // The cases share one folder. The first writes both files, so without the removal the second
    // would find site.dxf in place and report nothing.
    QFile::remove(missing("site.dxf"));
    QFile::remove(missing("survey.pdf"));
    CKrDatabaseImplPtr db = drawing();
    reference(db, L"Site", c.referenceMissing ? missing("site.dxf") : existing("site.dxf"));
    underlay(db, L"ACAD_PDFDEFINITIONS", OdDbPdfDefinition::createObject(),
             c.pdfMissing ? missing("survey.pdf") : existing("survey.pdf"));
    CheckAndReportXrefFileNotFound(db);
    EXPECT_EQ(messagesShown(), c.messages);
    EXPECT_EQ(int(CKrMessageBox::shownBoxes().size()), c.messages);
  }
  // Boxes are cleared at the start of a pass, not at its end, so the one from "both moved away" is
  // still recorded here.
  ASSERT_FALSE(CKrMessageBox::shownBoxes().empty());
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes().back();
  EXPECT_EQ(box.title, CKrString(m_services->program()).toQString());
  EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// The definition holds the bare name without the folder, so the file has to be found through the
// hub's search. The recorded request proves that the search was asked once, and with which name
// and hint.
TEST_F(MissingReferencesTest, APdfFoundAlongTheSearchPathsIsThere)
{
  existing("found.pdf");
  CKrDatabaseImplPtr db = drawing();
  underlay(db, L"ACAD_PDFDEFINITIONS", OdDbPdfDefinition::createObject(), QStringLiteral("found.pdf"));
  CheckAndReportXrefFileNotFound(db);
  EXPECT_EQ(messagesShown(), 0);
  ASSERT_EQ(m_hub.finds.size(), 1u);
  EXPECT_EQ(m_hub.finds[0].name, QStringLiteral("found.pdf"));
  EXPECT_EQ(m_hub.finds[0].hint, 5);
}

// The same missing drawing gives one message in the first test, so the silence here comes from the
// switch.
TEST_F(MissingReferencesTest, TheReportCanBeSwitchedOff)
{
  m_profiles.profile.preferences.system.SetReportMissingXRefsEnabled(false);
  CKrDatabaseImplPtr db = drawing();
  reference(db, L"Site", missing("site.dxf"));
  CheckAndReportXrefFileNotFound(db);
  EXPECT_EQ(messagesShown(), 0);
}

TEST_F(MissingReferencesTest, ADgnUnderlayCountsOnlyWhereTheProductShowsThem)
{
  for (bool dgn : {false, true})
  {
    SCOPED_TRACE(dgn);
    CKrMessageBox::clearTestState();
    // The resources live for one pass, while SetKrResources() keeps a pointer to them. It is reset
    // before the pass ends so that nothing refers to a destroyed object.
    CKrResourcesImpl resources{QString()};
    resources.SetDGNSupported(dgn);
    SetKrResources(&resources);
    CKrDatabaseImplPtr db = drawing();
    underlay(db, L"ACAD_DGNDEFINITIONS", OdDbDgnDefinition::createObject(), missing("plant.dgn"));
    CheckAndReportXrefFileNotFound(db);
    SetKrResources(nullptr);
    EXPECT_EQ(messagesShown(), dgn ? 1 : 0);
  }
}

// Only the trees are missing, and the host does not insert them itself. The report has to go from
// the host to Site, get the loaded drawing from the hook and find the missing reference there.
TEST_F(MissingReferencesTest, ANestedReferenceThatIsMissingIsReported)
{
  CKrDatabaseImplPtr host = drawing();
  reference(host, L"Site", existing("site.dxf"));
  // The loaded site drawing inserts the trees; the host itself does not.
  reference(host, L"Trees", missing("trees.dxf"), false);
  CKrDatabaseImplPtr site = drawing();
  reference(site, L"Trees", missing("trees.dxf"));
  loadedDrawings()[L"Site"] = site.get();

  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(host, graph);
  EXPECT_TRUE(CheckXRefsFileNotFound(graph.hostDwg()));
  CheckAndReportXrefFileNotFound(host);
  EXPECT_EQ(messagesShown(), 1);
}

// The walk goes host, A, B and then meets A again. Without remembering A it would not end. C comes
// after A in B, so a walk that gave up altogether at the repeated A would miss it, which the
// second case checks.
TEST_F(MissingReferencesTest, DrawingsThatReferenceEachOtherInACircleAreLookedAtOnce)
{
  struct Case
  {
    const char* name;
    bool beyondMissing;
    int messages;
  };
  for (const Case& c : {Case{"all there", false, 0}, Case{"one missing beyond the circle", true, 1}})
  {
    SCOPED_TRACE(c.name);
    CKrMessageBox::clearTestState();
    // The entries of the previous pass point to drawings that were released when that pass ended.
    loadedDrawings().clear();
    QFile::remove(missing("c.dxf"));
    // The host inserts A; A inserts B, B inserts A again, then C.
    CKrDatabaseImplPtr host = drawing();
    reference(host, L"A", existing("a.dxf"));
    reference(host, L"B", existing("b.dxf"), false);
    const QString cFile = c.beyondMissing ? missing("c.dxf") : existing("c.dxf");
    reference(host, L"C", cFile, false);
    CKrDatabaseImplPtr a = drawing();
    reference(a, L"B", existing("b.dxf"));
    CKrDatabaseImplPtr b = drawing();
    reference(b, L"A", existing("a.dxf"));
    reference(b, L"C", cFile);
    loadedDrawings()[L"A"] = a.get();
    loadedDrawings()[L"B"] = b.get();

    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(host, graph);
    EXPECT_EQ(CheckXRefsFileNotFound(graph.hostDwg()), c.beyondMissing);
    CheckAndReportXrefFileNotFound(host);
    EXPECT_EQ(messagesShown(), c.messages);
  }
}

TEST_F(MissingReferencesTest, TheSourceFileIsTakenFromImagesAndUnderlaysOnly)
{
  CKrDatabaseImplPtr db = drawing();
  OdDbRasterImageDefPtr image = OdDbRasterImageDef::createObject();
  image->setSourceFileName(L"photo.png");
  OdDbPdfDefinitionPtr pdf = OdDbPdfDefinition::createObject();
  pdf->setSourceFileName(L"sheet.pdf");
  OdDbDgnDefinitionPtr dgn = OdDbDgnDefinition::createObject();
  dgn->setSourceFileName(L"plant.dgn");
  EXPECT_EQ(getSourceFile(image.get()), OdString(L"photo.png"));
  EXPECT_EQ(getSourceFile(pdf.get()), OdString(L"sheet.pdf"));
  // The fixture sets no resources, so DGN support counts as off and the name is withheld although
  // the definition has one.
  EXPECT_EQ(getSourceFile(dgn.get()), OdString()) << "no DGN without the product's support";
  EXPECT_EQ(getSourceFile(OdDbDictionary::createObject().get()), OdString());
  // A null object is accepted and gives an empty name, the same answer as for an object of another
  // kind.
  EXPECT_EQ(getSourceFile(OdSmartPtr<OdDbObject>()), OdString());
}

// A reference image whose picture file is gone is reported like a drawing.
TEST_F(MissingReferencesTest, AMissingPictureIsReported)
{
  for (bool there : {true, false})
  {
    SCOPED_TRACE(there);
    CKrMessageBox::clearTestState();
    CKrDatabaseImplPtr db = drawing();
    OdDbDictionaryPtr images =
        OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).openObject(OdDb::kForWrite));
    OdDbRasterImageDefPtr picture = OdDbRasterImageDef::createObject();
    images->setAt(L"plan", picture);
    picture->setSourceFileName(CKrString(there ? existing("plan.png") : missing("gone.png")).toOdString());
    // Both pointers are let go before the report runs, so that it does not meet the dictionary and
    // the picture still held for writing.
    picture.release();
    images.release();
    CheckAndReportXrefFileNotFound(db);
    EXPECT_EQ(messagesShown(), there ? 0 : 1);
    if (!there)
    {
      ASSERT_FALSE(CKrMessageBox::shownBoxes().empty());
      EXPECT_TRUE(CKrMessageBox::shownBoxes().back().text.contains(missing("gone.png")))
          << "the message names the file: " << CKrMessageBox::shownBoxes().back().text.toStdString();
    }
  }
}
