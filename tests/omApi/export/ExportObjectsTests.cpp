// The document's drawing properties, its exporter without a host document,
// the entity helper over line and dictionary wrappers, and the safe
// replacement of output files.
#include "../wrappers/WrapperFixture.h"

#include "export/omDocumentExporter_o.h"
#include "export/omDrawingProperties_o.h"
#include "export/omEntityHelper_o.h"
#include "object/omDictionary_o.h"

#include <maker/KrSafeFile.h>

#include <kit/DbSummaryInfo.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
using DrawingPropertiesTest = WrapperFixture;

// A failed call is reported by the expectation without ending the test, and the null pointer then
// goes back to the caller, so a test that can't go on without the object has to assert on it.
// Callers don't delete the result: two calls on one document give the same object.
omDrawingProperties* propertiesOf(omDocument_o& document)
{
  omDrawingProperties* properties = nullptr;
  EXPECT_EQ(document.GetDrawingProperties(&properties), 1);
  return properties;
}

TEST_F(DrawingPropertiesTest, TextsAreReadAnewAndWrittenIntoTheDrawing)
{
  omDrawingProperties* first = propertiesOf(*document);
  omDrawingProperties* again = propertiesOf(*document);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, again) << "one object per document, kept";
  EXPECT_EQ(first->IsSame(again), 1);
  // Pointers to members let one loop drive all the put and get pairs. A row only has to name a
  // pair with these two signatures.
  typedef int (omDrawingProperties::*Put)(const QString&);
  typedef int (omDrawingProperties::*Get)(QString*);
  const struct
  {
    const char* name;
    Put put;
    Get get;
  } fields[] = {{"title", &omDrawingProperties::put_Title, &omDrawingProperties::get_Title},
                {"subject", &omDrawingProperties::put_Subject, &omDrawingProperties::get_Subject},
                {"author", &omDrawingProperties::put_Author, &omDrawingProperties::get_Author},
                {"keywords", &omDrawingProperties::put_Keywords, &omDrawingProperties::get_Keywords},
                {"comments", &omDrawingProperties::put_Comments, &omDrawingProperties::get_Comments}};
  for (const auto& field : fields)
  {
    SCOPED_TRACE(field.name);
    // Each text carries its field's name, as in "the title é", so a getter that reads another
    // field returns a different text. The accented letter is outside ASCII and has to survive the
    // way into the drawing and back.
    const QString text = QStringLiteral("the %1 \u00e9").arg(QString::fromLatin1(field.name));
    ASSERT_EQ((first->*field.put)(text), 1);
    QString read;
    ASSERT_EQ((again->*field.get)(&read), 1);
    EXPECT_EQ(read, text);
    // Without a place for the text the getter answers 0.
    EXPECT_EQ((first->*field.get)(nullptr), 0);
  }
  // A change made in the drawing is seen by the next call.
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db);
  // The title goes in past the wrapper, through the drawing's summary info. The object in first
  // was made and read before this, so a text it had kept would show up as the old title below.
  info->setTitle(L"changed elsewhere");
  oddbPutSummaryInfo(info);
  QString title;
  first->get_Title(&title);
  EXPECT_EQ(title, QStringLiteral("changed elsewhere"));
}

TEST_F(DrawingPropertiesTest, CustomPropertiesByNameAndByPosition)
{
  omDrawingProperties* properties = propertiesOf(*document);
  // Adding a name that is already there replaces its value. The three calls leave two entries,
  // Client=North at position 0 and Sheet=1 at position 1, and the positions used below rest on
  // that.
  ASSERT_EQ(properties->AddCustomProperty(QStringLiteral("Client"), QStringLiteral("first")), 1);
  ASSERT_EQ(properties->AddCustomProperty(QStringLiteral("Client"), QStringLiteral("North")), 1);
  ASSERT_EQ(properties->AddCustomProperty(QStringLiteral("Sheet"), QStringLiteral("1")), 1);
  EXPECT_EQ(properties->AddCustomProperty(QString(), QStringLiteral("x")), 0) << "a property needs a name";
  long count = 0;
  ASSERT_EQ(properties->GetCustomPropertyCount(&count), 1);
  EXPECT_EQ(count, 2);
  // Starts as true, so the false expected below has to come from the call.
  bool found = true;
  ASSERT_EQ(properties->HasCustomProperty(QStringLiteral("client"), &found), 1);
  EXPECT_FALSE(found) << "names are case-sensitive";
  QString name = QStringLiteral("kept"), value = QStringLiteral("kept");
  // With two entries the valid positions are 0 and 1, so 2 is the first one past the end. A
  // refused position leaves the caller's name as it was.
  EXPECT_EQ(properties->GetCustomPropertyAt(2, &name, &value), 0);
  EXPECT_EQ(name, QStringLiteral("kept"));
  EXPECT_EQ(properties->GetCustomPropertyAt(-1, &name, &value), 0);
  ASSERT_EQ(properties->GetCustomPropertyAt(0, &name, &value), 1);
  EXPECT_EQ(name + QLatin1Char('=') + value, QStringLiteral("Client=North"));
  // An unknown name is no failure here: the call answers 1 and empties value, which still held
  // "North" from the call before.
  ASSERT_EQ(properties->GetCustomProperty(QStringLiteral("Missing"), &value), 1);
  EXPECT_TRUE(value.isEmpty());
  ASSERT_EQ(properties->SetCustomPropertyAt(1, QStringLiteral("2")), 1);
  ASSERT_EQ(properties->GetCustomProperty(QStringLiteral("Sheet"), &value), 1);
  EXPECT_EQ(value, QStringLiteral("2"));
  EXPECT_EQ(properties->SetCustomPropertyAt(2, QStringLiteral("x")), 0);
  // Setting an unknown name also answers 1 but adds no entry. The count of 0 at the end depends on
  // that, since just two entries are removed after this.
  EXPECT_EQ(properties->SetCustomProperty(QStringLiteral("Missing"), QStringLiteral("x")), 1);
  EXPECT_EQ(properties->RemoveCustomPropertyAt(5), 0);
  // Removal closes the gap: Sheet moves from position 1 to 0, where the next two calls find it.
  ASSERT_EQ(properties->RemoveCustomProperty(QStringLiteral("Client")), 1);
  ASSERT_EQ(properties->GetCustomPropertyAt(0, &name, &value), 1);
  EXPECT_EQ(name, QStringLiteral("Sheet"));
  ASSERT_EQ(properties->RemoveCustomPropertyAt(0), 1);
  properties->GetCustomPropertyCount(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(DrawingPropertiesTest, AnObjectWithoutADocumentAnswersZero)
{
  // The parent is a bare omObject, so the properties object has a parent but no document to reach
  // through it.
  omObject parent;
  omDrawingProperties_o properties(nullptr);
  properties.setOmParent(&parent);
  QString text;
  long count = 0;
  EXPECT_EQ(properties.get_Title(&text), 0);
  EXPECT_EQ(properties.put_Title(QStringLiteral("x")), 0);
  EXPECT_EQ(properties.GetCustomPropertyCount(&count), 0);
  EXPECT_EQ(properties.RemoveCustomProperty(QStringLiteral("x")), 0);
  // Unlinks the parent while both locals still exist; properties, declared later, is destroyed
  // first and by then no longer points at it.
  properties.setOmParent(nullptr);
}

using DocumentExporterTest = WrapperFixture;

// A drawing held without a host document: pictures report failure, PDF and
// STL answer 0, and nothing is written.
TEST_F(DocumentExporterTest, WithoutAHostDocumentNothingIsWritten)
{
  omDocumentExporter* exporter = nullptr;
  ASSERT_EQ(document->GetDocumentExporter(&exporter), 1);
  omDocumentExporter* again = nullptr;
  document->GetDocumentExporter(&again);
  EXPECT_EQ(exporter, again);
  EXPECT_EQ(exporter->IsSame(again), 1);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("out.png"));
  bool ok = true;
  // The picture export reports its outcome through the flag alone. Without a flag it answers 0;
  // with one it answers 1 even though the export failed, so a caller must look at ok.
  EXPECT_EQ(exporter->ExportToPng(path, nullptr), 0);
  EXPECT_EQ(exporter->ExportToPng(path, &ok), 1);
  EXPECT_FALSE(ok);
  // Set back to true, because the picture export has just left it false and the next check would
  // prove nothing.
  ok = true;
  EXPECT_EQ(exporter->ExportToStl(path, &ok), 0);
  EXPECT_FALSE(ok);
  QString model = QStringLiteral("Model");
  EXPECT_EQ(exporter->ExportToPdf(path, {&model}, 210, 297, &ok), 0);
  // All the exports above were given this same path, so one check covers them.
  EXPECT_FALSE(QFile::exists(path));
}

// An output file is replaced only by a complete new one.
TEST(SafeFile, TheOldFileStaysUntilTheNewOneIsComplete)
{
  QTemporaryDir folder;
  const QString target = folder.filePath(QStringLiteral("drawing.png"));
  QFile old(target);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old contents");
  old.close();
  // Opens the file anew on each call, so it sees a replaced file. A file that can't be opened
  // reads as empty, which matches none of the contents expected below.
  const auto contents = [&] {
    QFile file(target);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const auto writes = [](const QByteArray& data, bool answer) {
    // Captures by copy, because the returned writer runs after writes has returned and its
    // parameters are gone.
    return [=](const QString& temporary) {
      // The local QFile closes when the writer returns, so the data is flushed to disk before the
      // caller of the writer looks at the result.
      QFile file(temporary);
      file.open(QIODevice::WriteOnly);
      file.write(data);
      return answer;
    };
  };
  EXPECT_FALSE(KrSafeFile::write(target, writes("half", false)));
  EXPECT_EQ(contents(), QByteArray("old contents")) << "a failed writer leaves the old file";
  EXPECT_FALSE(KrSafeFile::write(target, writes(QByteArray(), true)));
  EXPECT_EQ(contents(), QByteArray("old contents")) << "an empty result is a failure";
  EXPECT_FALSE(KrSafeFile::write(folder.filePath(QStringLiteral("missing/x.png")), writes("new", true)));
  EXPECT_TRUE(KrSafeFile::write(target, writes("new contents", true)));
  EXPECT_EQ(contents(), QByteArray("new contents"));
  // Hidden entries are listed too, so a leftover whose name starts with a dot would also fail the
  // comparison.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("drawing.png")}))
      << "no temporary file is left";
}

using EntityHelperTest = WrapperFixture;

TEST_F(EntityHelperTest, ForwardsToTheEntitySideOrTheObjectSide)
{
  omEntityHelper_o* helper = omEntityHelper_o::instance();
  EXPECT_EQ(helper, omEntityHelper_o::instance());
  EXPECT_EQ(helper->IsSame(helper), 1);
  addLayer(L"Walls", false);
  omLine_o* wrapper = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), L"Walls"));
  QString layer;
  ASSERT_EQ(helper->GetLayer(wrapper, &layer), 1);
  EXPECT_EQ(layer, QStringLiteral("Walls"));
  omDictionary_o* dictionary = omDocument_o::getOmObject<omDictionary_o>(db->getNamedObjectsDictionaryId(), document.get());
  ASSERT_NE(dictionary, nullptr);
  // A marker value: the refused call must leave the caller's string alone, not clear it.
  layer = QStringLiteral("unchanged");
  EXPECT_EQ(helper->GetLayer(dictionary, &layer), 0) << "a dictionary is no entity";
  EXPECT_EQ(layer, QStringLiteral("unchanged"));
  QString handle;
  ASSERT_EQ(helper->GetHandle(dictionary, &handle), 1) << "but a database object";
  QString expected;
  dictionary->get_Handle(&expected);
  EXPECT_EQ(handle, expected);
  EXPECT_FALSE(handle.isEmpty());
  bool erased = true;
  ASSERT_EQ(helper->GetErased(wrapper, &erased), 1);
  EXPECT_FALSE(erased);
  EXPECT_EQ(helper->GetLayer(nullptr, &layer), 0);
  EXPECT_EQ(helper->GetLineStyle(wrapper, nullptr), 0);
  omObject plain;
  EXPECT_EQ(helper->GetHandle(&plain, &handle), 0) << "an object that wraps nothing";
}

TEST_F(EntityHelperTest, CompareObjectsFollowsEachClassesIdentity)
{
  omEntityHelper_o* helper = omEntityHelper_o::instance();
  const OdDbObjectId first = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // Shares its start point and layer with the first line but is a separate entity, so the
  // comparison has to tell the two apart.
  const OdDbObjectId second = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  omDictionary_o* dictionary = omDocument_o::getOmObject<omDictionary_o>(db->getNamedObjectsDictionaryId(), document.get());
  struct Case
  {
    const char* name;
    omObject* a;
    omObject* b;
    int result;
    bool equal;
  };
  const Case cases[] = {{"the same line", line(first), line(first), 1, true},
                        {"two lines", line(first), line(second), 1, false},
                        {"a line and a dictionary", line(first), dictionary, 1, false},
                        {"no second object", line(first), nullptr, 0, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected value, so each row proves that the flag was written.
    // In the row without a second object it goes from true to false although the call answers 0.
    bool equal = !c.equal;
    EXPECT_EQ(helper->CompareObjects(c.a, c.b, &equal), c.result);
    EXPECT_EQ(equal, c.equal);
  }
  EXPECT_EQ(helper->CompareObjects(line(first), line(first), nullptr), 0);
  omObject untyped;
  bool equal = true;
  // The same pointer is passed twice and the answer is still "not equal", so identity of the
  // pointers alone doesn't decide.
  EXPECT_EQ(helper->CompareObjects(&untyped, &untyped, &equal), 1) << "type code 0 is never equal";
  EXPECT_FALSE(equal);
  // For this type code the answer is -1, apart from the 0 and 1 seen above, even though both
  // arguments stand for the same line.
  EXPECT_EQ(omEntityHelper_o::SameByType(122, line(first), line(first)), -1);
}
} // namespace
