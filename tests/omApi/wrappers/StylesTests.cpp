// Layers, text styles, line styles, rich line styles, dictionaries, xrecords
// and groups over real kit drawings, and the table of their slots: every one
// is the wrapper's own but those on the waiting list.
#include "WrapperFixture.h"

#include <algorithm>

#include "document/omDocumentManagers.h"
#include "object/omDictionary_o.h"
#include "records/omGroup_o.h"
#include "records/omLayer_o.h"
#include "values/omValueObjects.h"
#include "object/omXRecord_o.h"

#include "omApiUnbuilt.h"
#include "omEverySlot.h"
#include "omSlotLists.h"

#include <kit/DbDictionary.h>
#include <kit/DbGroup.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbMlineStyle.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbXrecord.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

namespace
{
// Checks the style, dictionary, xrecord and group wrappers in two ways. The slot table is judged
// without a drawing: its rows come from the slot lists, and a row fails when its operation is
// unbuilt and not waiting, or built and still waiting. The fixture tests call the wrappers through
// the document and compare the answers with the kit's own records in db. A call answers 1 when
// done and 0 when refused; creating, loading and renaming styles or layers also give a result
// code, where 1 is made, 2 is name taken and 3 is name not allowed.
struct Slot
{
  // Class and operation joined as in "omLayer::put_Color". Entries of kWaiting must be spelled the
  // same way, since they are matched as whole strings. The text is a string literal, so the
  // pointer stays valid for the whole run.
  const char* name;
  // Worked out by omSlotBuilt from the class ending in _u and the member as the class ending in _o
  // has it.
  bool built;
};

// Pastes the class name C into both implementation names, so a row for omLayer compares omLayer_u
// with omLayer_o. A name N that omLayer_o lacks does not compile. The comma at the end belongs to
// the macro, because the lists put the rows one after another.
#define OM_STYLES_ROW(C, N, S) Slot{#C "::" #N, omSlotBuilt<C##_u, S>(&C##_o::N)},

// A class has rows here only through its own OM_SLOTS line; without that line the test below does
// not look at its operations.
const Slot kSlots[] = {
    OM_SLOTS_omLayer(OM_STYLES_ROW)
    OM_SLOTS_omLayerManager(OM_STYLES_ROW)
    OM_SLOTS_omLineStyle(OM_STYLES_ROW)
    OM_SLOTS_omLineStyleManager(OM_STYLES_ROW)
    OM_SLOTS_omShapeManager(OM_STYLES_ROW)
    OM_SLOTS_omRichLineStyle(OM_STYLES_ROW)
    OM_SLOTS_omRichLineStyleManager(OM_STYLES_ROW)
    OM_SLOTS_omTextStyle(OM_STYLES_ROW)
    OM_SLOTS_omTextStyleManager(OM_STYLES_ROW)
    OM_SLOTS_omDictionary(OM_STYLES_ROW)
    OM_SLOTS_omXRecord(OM_STYLES_ROW)
    OM_SLOTS_omGroup(OM_STYLES_ROW)
};

// Operations left to a later part of the object model. The list may only shrink.
const std::set<std::string> kWaiting = {
};

// Gathers the offending names first and asserts afterwards, so one run reports them together
// instead of stopping at the first.
TEST(StylesClasses, EveryOperationIsTheWrappersOwn)
{
  std::vector<std::string> unbuilt, builtWhileWaiting;
  for (const Slot& slot : kSlots)
  {
    // Built and not waiting passes, and so does unbuilt and waiting; the other two pairings are
    // errors. While kWaiting is empty this is false for each row, so an unbuilt slot always fails.
    const bool waiting = kWaiting.count(slot.name) != 0;
    if (!slot.built && !waiting)
      unbuilt.push_back(slot.name);
    // Without this second list a finished operation could stay on the waiting list, and a later
    // loss of it would go unnoticed.
    if (slot.built && waiting)
      builtWhileWaiting.push_back(slot.name);
  }
  EXPECT_TRUE(unbuilt.empty()) << "left to the default base: " << ::testing::PrintToString(unbuilt);
  EXPECT_TRUE(builtWhileWaiting.empty()) << "built, take them off the waiting list: "
                                         << ::testing::PrintToString(builtWhileWaiting);
}

// Adds short ways to the layer manager, a fresh layer and the named objects dictionary; document
// and db come from the base fixture.
class StylesTest : public WrapperFixture
{
protected:
  omLayerManager* layers()
  {
    omLayerManager* manager = nullptr;
    document->GetLayerManager(&manager);
    return manager;
  }
  // Expects a name not yet in the drawing: an existing one gives result 2 and fails here. It uses
  // EXPECT because GoogleTest's ASSERT macros return without a value and do not compile in a
  // function that returns a pointer. A caller that depends on the layer has to test it for null
  // itself.
  omLayer* newLayer(const QString& name)
  {
    omLayer* layer = nullptr;
    omCreateObjectResult_e result = omCreateObjectResult_e(0);
    EXPECT_EQ(layers()->CreateLayer(name, &layer, &result), 1);
    EXPECT_EQ(static_cast<int>(result), 1);
    return layer;
  }
  omDictionary* named()
  {
    omDictionary* dictionary = nullptr;
    document->GetNamedObjectsDictionary(&dictionary);
    return dictionary;
  }
};

TEST_F(StylesTest, ALayerKeepsItsStateAndTheCurrentLayerIsNotFrozen)
{
  omLayer* layer = newLayer(QStringLiteral("L1"));
  ASSERT_NE(layer, nullptr);
  omLayer* again = nullptr;
  // 0 is none of the codes expected in these tests, so a later match shows that the call wrote the
  // result.
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  // Creating a taken name still answers 1; the code 2 tells that the layer was there already. The
  // same pointer comes back, so wrappers of one object can be compared by address.
  ASSERT_EQ(layers()->CreateLayer(QStringLiteral("L1"), &again, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 2);
  EXPECT_EQ(again, layer);

  // Both values lie outside what a layer takes, and the read that follows shows that neither was
  // stored.
  EXPECT_EQ(layer->put_Transparency(91), 0);
  EXPECT_EQ(layer->put_Transparency(-1), 0);
  long percent = -1;
  // While the transparency is by layer the getter answers 0 and still writes 0 to percent, which
  // is why percent starts at -1.
  EXPECT_EQ(layer->get_Transparency(&percent), 0);  // by layer
  EXPECT_EQ(percent, 0);
  ASSERT_EQ(layer->put_Transparency(50), 1);
  ASSERT_EQ(layer->get_Transparency(&percent), 1);
  EXPECT_EQ(percent, 50);

  // The refused name must leave the line style alone, so the new layer still reads Continuous.
  EXPECT_EQ(layer->put_LineStyle(QStringLiteral("NoSuchStyle")), 0);
  QString style;
  ASSERT_EQ(layer->get_LineStyle(&style), 1);
  EXPECT_EQ(style, QStringLiteral("Continuous"));
  omColor_o byLayer(nullptr);
  OdCmColor kit;
  kit.setColorMethod(OdCmEntityColor::kByLayer);
  byLayer.SetOdColor(kit);
  // A layer is what ByLayer refers to, so it cannot itself have that colour; a plain RGB value is
  // taken.
  EXPECT_EQ(layer->put_Color(&byLayer), 0);
  omColor_o rgb(nullptr);
  rgb.SetRGBColor(10, 20, 30);
  ASSERT_EQ(layer->put_Color(&rgb), 1);

  bool done = false;
  ASSERT_EQ(layer->Activate(&done), 1);
  EXPECT_TRUE(done);
  // omLayer does not offer the object id, so a cross cast to omDbObject fetches it. The comparison
  // with CLAYER proves that the drawing changed and not just the wrapper.
  EXPECT_EQ(db->getCLAYER(), dynamic_cast<omDbObject*>(layer)->GetObjectId());
  // On the current layer both freezing and thawing are refused, so the answer depends on the layer
  // and not on the value. Hiding and locking it remain allowed.
  EXPECT_EQ(layer->put_Frozen(true), 0);
  EXPECT_EQ(layer->put_Frozen(false), 0);
  EXPECT_EQ(layer->put_FrozenInNewViewport(true), 0);
  EXPECT_EQ(layer->put_Shown(false), 1);
  EXPECT_EQ(layer->put_Locked(true), 1);

  omLayer* other = newLayer(QStringLiteral("Frozen"));
  ASSERT_EQ(other->put_Frozen(true), 1);
  // The call itself answers 1, and done tells whether the layer became current. done was true from
  // the earlier activation, so false here was written by this call.
  ASSERT_EQ(other->Activate(&done), 1);
  EXPECT_FALSE(done);
  EXPECT_EQ(other->Rename(QStringLiteral("L1"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  ASSERT_EQ(other->Rename(QStringLiteral("Cold"), &result), 1);
  QString name;
  other->get_Name(&name);
  EXPECT_EQ(name, QStringLiteral("Cold"));

  QList<omLayer*> all;
  ASSERT_EQ(layers()->GetLayers(&all), 1);
  // Layer 0, which each drawing has, together with L1 and Cold.
  EXPECT_EQ(all.size(), 3);
  // Starts as the opposite of the expected answer, so the check also proves that a refused removal
  // writes false.
  bool removed = true;
  EXPECT_EQ(layers()->RemoveLayer(QStringLiteral("L1"), &removed), 0);  // the current layer is needed
  EXPECT_FALSE(removed);
  ASSERT_EQ(layers()->RemoveLayer(QStringLiteral("Cold"), &removed), 1);
  EXPECT_TRUE(removed);
  omLayer* gone = nullptr;
  // A missing layer is answered with 0 and a null pointer, unlike a hidden text style, which gives
  // 1 and null.
  EXPECT_EQ(layers()->GetLayer(QStringLiteral("Cold"), &gone), 0);
  EXPECT_EQ(gone, nullptr);
}

TEST_F(StylesTest, TextStylesRefuseValuesOutOfTheirRangeAndHideShapeFiles)
{
  omTextStyleManager* manager = nullptr;
  ASSERT_EQ(document->GetTextStyleManager(&manager), 1);
  omTextStyle* style = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(manager->CreateTextStyle(QStringLiteral("TS1"), &style, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  // The limit is 85 degrees in radians, and the limit itself is allowed; a billionth of a radian
  // more is refused, so no tolerance is added.
  EXPECT_EQ(style->put_Angle(1.4835298641951802), 1);
  EXPECT_EQ(style->put_Angle(1.4835298641951802 + 1e-9), 0);
  EXPECT_EQ(style->put_Height(0.0), 1);
  // Height may be zero but not below, and even -1e-12 is not rounded up to zero. Spacing is
  // stricter and refuses zero itself.
  EXPECT_EQ(style->put_Height(-1e-12), 0);
  EXPECT_EQ(style->put_Spacing(0.0), 0);
  EXPECT_EQ(style->put_Spacing(0.75), 1);
  double factor = 0;
  style->get_Spacing(&factor);
  EXPECT_DOUBLE_EQ(factor, 0.75);
  ASSERT_EQ(style->SetFontParameters(QStringLiteral("Sans"), true, false, 0, 34), 1);
  QString face;
  bool bold = false, italic = true;
  long charset = -1, pitch = -1;
  ASSERT_EQ(style->GetFontParameters(&face, &bold, &italic, &charset, &pitch), 1);
  EXPECT_EQ(face, QStringLiteral("Sans"));
  EXPECT_TRUE(bold);
  EXPECT_EQ(pitch, 34);
  ASSERT_EQ(style->Activate(), 1);
  omTextStyle* active = nullptr;
  ASSERT_EQ(manager->GetActiveTextStyle(&active), 1);
  EXPECT_EQ(active, style);

  omTextStyle* standard = nullptr;
  ASSERT_EQ(manager->GetTextStyle(QStringLiteral("Standard"), &standard), 1);
  // Two refusals with different codes: Standard may not be renamed at all, which is 3, while
  // taking the name Standard for another style collides with an existing record, which is 2.
  EXPECT_EQ(standard->Rename(QStringLiteral("Other"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3);
  EXPECT_EQ(style->Rename(QStringLiteral("Standard"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);

  OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  // The record is added through the kit, past the manager, so that the table holds a shape file
  // for the manager to hide.
  OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
  shapes->setName(L"shapes.shx");
  shapes->setIsShapeFile(true);
  const OdDbObjectId shapesId = table->add(shapes);
  // Starts with a live pointer, so the null afterwards must come from the call. The answer is 1
  // all the same; a caller has to test the pointer.
  omTextStyle* shapeStyle = style;
  ASSERT_EQ(manager->GetTextStyle(QStringLiteral("shapes.shx"), &shapeStyle), 1);
  EXPECT_EQ(shapeStyle, nullptr);
  QList<omTextStyle*> listed;
  ASSERT_EQ(manager->GetTextStyles(&listed), 1);
  EXPECT_EQ(listed.size(), 2);  // Standard and TS1

  // The font kind: a text style 1 with or without a big font; a shape file
  // with a big font 3.
  double angle = 0;
  ASSERT_EQ(style->get_Angle(&angle), 1);
  EXPECT_DOUBLE_EQ(angle, 1.4835298641951802) << "a refused angle keeps the one before";
  ASSERT_EQ(style->put_BigFont(QStringLiteral("big.shx")), 1);
  omTextStyleFontType_e kind = omTextStyleFontType_e(0);
  ASSERT_EQ(style->get_TextStyleFontType(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 1);
  shapes->setBigFontFileName(L"big.shx");
  // Dropping the smart pointers closes the record and the table, which were open for writing; the
  // wrapper below opens the same record by its id.
  shapes = nullptr, table = nullptr;
  omObjectType_e type = omObjectType_e(0);
  // The manager does not hand out this record, so its wrapper is asked for by object id.
  omTextStyle* shapeRecord = dynamic_cast<omTextStyle*>(document->WrapperOf(shapesId, &type));
  ASSERT_NE(shapeRecord, nullptr);
  ASSERT_EQ(shapeRecord->get_TextStyleFontType(&kind), 1);
  EXPECT_EQ(static_cast<int>(kind), 3);

  // A name whose only record is erased makes a new record; a style a text uses
  // stays.
  const OdDbObjectId ts1 = dynamic_cast<omDbObject*>(style)->GetObjectId();
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextStyle(ts1);
  addEntity(text.get());
  bool removed = true;
  EXPECT_EQ(manager->RemoveTextStyle(QStringLiteral("TS1"), &removed), 0);
  EXPECT_FALSE(removed);
  omTextStyle* second = nullptr;
  ASSERT_EQ(manager->CreateTextStyle(QStringLiteral("TS2"), &second, &result), 1);
  // Erased through the kit behind the manager's back. The erased record keeps its name and id, and
  // the temporary pointer closes it at the end of the statement.
  dynamic_cast<omDbObject*>(second)->GetObjectId().safeOpenObject(OdDb::kForWrite)->erase(true);
  omTextStyle* again = nullptr;
  ASSERT_EQ(manager->CreateTextStyle(QStringLiteral("TS2"), &again, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  // The erased record is not revived: the new style has an id of its own.
  EXPECT_NE(dynamic_cast<omDbObject*>(again)->GetObjectId(), dynamic_cast<omDbObject*>(second)->GetObjectId());

  // The styles and layers of an external reference are never removed here.
  OdDbTextStyleTableRecord::cast(dynamic_cast<omDbObject*>(again)->GetObjectId().safeOpenObject(OdDb::kForWrite))
      ->setIsDependent(true);
  // TS2 is neither current nor used by a text, so the dependent flag alone is the reason for the
  // refusal. Setting the flag through the kit spares the test a real external reference.
  EXPECT_EQ(manager->RemoveTextStyle(QStringLiteral("TS2"), &removed), 0);
  EXPECT_FALSE(removed);
  omLayer* foreign = newLayer(QStringLiteral("Foreign"));
  OdDbLayerTableRecord::cast(dynamic_cast<omDbObject*>(foreign)->GetObjectId().safeOpenObject(OdDb::kForWrite))
      ->setIsDependent(true);
  EXPECT_EQ(layers()->RemoveLayer(QStringLiteral("Foreign"), &removed), 0);
  EXPECT_FALSE(removed);
}

TEST_F(StylesTest, LineStylesLoadFromAFileAndTheFixedOnesKeepTheirNames)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("own.lin"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Each style is a header line with name and description, then a pattern line. In DASHED 0.6 is a
  // dash and -0.2 a gap, 0.8 in all; in DOTS the 0 is a dot.
  file.write("*DASHED,Dashed __  __\nA,0.6,-0.2\n*DOTS,Dots . .\nA,0,-0.2\n");
  file.close();
  omLineStyleManager* manager = nullptr;
  ASSERT_EQ(document->GetLineStyleManager(&manager), 1);
  omLineStyle* style = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  // The file has no entry of this name, and the code is 3, as for the other names that are not
  // allowed.
  EXPECT_EQ(manager->LoadLineStyle(QStringLiteral("NONE"), path, &style, &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3);
  ASSERT_EQ(manager->LoadLineStyle(QStringLiteral("DASHED"), path, &style, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  // Loading over an existing style is not an error, and the style read below must still carry the
  // file's description.
  ASSERT_EQ(manager->LoadLineStyle(QStringLiteral("DASHED"), path, &style, &result), 1);  // again: replaced
  QString text;
  ASSERT_EQ(style->get_Description(&text), 1);
  EXPECT_EQ(text, QStringLiteral("Dashed __  __"));

  omLineStyle* continuous = nullptr;
  ASSERT_EQ(manager->GetLineStyle(QStringLiteral("Continuous"), &continuous), 1);
  EXPECT_EQ(continuous->Rename(QStringLiteral("Solid"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3);
  EXPECT_EQ(style->Rename(QStringLiteral("Continuous"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 2);
  ASSERT_EQ(style->Activate(), 1);
  omLineStyle* active = nullptr;
  ASSERT_EQ(manager->GetActiveLineStyle(&active), 1);
  EXPECT_EQ(active, style);

  omLayer* layer = newLayer(QStringLiteral("Dashes"));
  ASSERT_EQ(layer->put_LineStyle(QStringLiteral("DASHED")), 1);
  bool removed = true;
  EXPECT_EQ(manager->RemoveLineStyle(QStringLiteral("DASHED"), &removed), 0);  // the layer uses it
  EXPECT_FALSE(removed);

  // ByLayer and ByBlock keep their names too; an empty name is refused.
  for (const char* fixed : {"ByLayer", "ByBlock"})
  {
    omLineStyle* kept = nullptr;
    ASSERT_EQ(manager->GetLineStyle(QString::fromLatin1(fixed), &kept), 1) << fixed;
    EXPECT_EQ(kept->Rename(QStringLiteral("Other"), &result), 0) << fixed;
    EXPECT_EQ(static_cast<int>(result), 3) << fixed;
  }
  EXPECT_EQ(style->Rename(QString(), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3);
  // An unused style goes and is listed no more; the list is the table's order.
  omLineStyle* dots = nullptr;
  // Nothing refers to DOTS and it is not current, so its removal goes through where that of DASHED
  // was refused.
  ASSERT_EQ(manager->LoadLineStyle(QStringLiteral("DOTS"), path, &dots, &result), 1);
  ASSERT_EQ(manager->RemoveLineStyle(QStringLiteral("DOTS"), &removed), 1);
  EXPECT_TRUE(removed);
  QList<omLineStyle*> all;
  ASSERT_EQ(manager->GetLineStyles(&all), 1);
  QStringList names, tableOrder;
  for (omLineStyle* each : all)
  {
    QString name;
    each->get_Name(&name);
    names << name;
  }
  OdDbLinetypeTablePtr table = db->getLinetypeTableId().safeOpenObject();
  // The kit's iterator skips erased records by default, so DOTS is missing on this side too. The
  // lists are compared element by element, and a different order fails.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    tableOrder << QString::fromWCharArray(it->getRecord()->getName().c_str());
  EXPECT_EQ(names, tableOrder);
  EXPECT_FALSE(names.contains(QStringLiteral("DOTS")));
}

TEST_F(StylesTest, ARichLineStyleTakesTheStandardLineAndRefusesBadIndexes)
{
  omRichLineStyleManager* manager = nullptr;
  ASSERT_EQ(document->GetRichLineStyleManager(&manager), 1);
  omRichLineStyle* style = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  ASSERT_EQ(manager->CreateRichLineStyle(QStringLiteral("ML1"), &style, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 1);
  long count = -1;
  ASSERT_EQ(style->GetLinesCount(&count), 1);
  OdDbMlineStylePtr standard =
      OdDbDictionary::cast(db->getMLStyleDictionaryId().safeOpenObject())->getAt(L"Standard", OdDb::kForRead);
  // The new style starts with at most one line, however many Standard has: with two elements there
  // the count is 1, with none it is 0.
  EXPECT_EQ(count, standard->numElements() > 0 ? 1 : 0);

  omColor_o red(nullptr);
  red.SetColorByIndex(1);
  ASSERT_EQ(style->AddLine(0.25, &red, QStringLiteral("ByLayer")), 1);
  EXPECT_EQ(style->AddLine(0.5, &red, QStringLiteral("NoSuchStyle")), 0);
  // Read again because one line was added and the one with the unknown style was not. With one
  // line taken from Standard the count is now 2, valid indexes are 0 and 1, and the loop tries -1
  // and 2.
  style->GetLinesCount(&count);
  for (long bad : {-1L, count})
  {
    double offset = 0;
    EXPECT_EQ(style->GetLineOffset(bad, &offset), 0) << bad;
    EXPECT_EQ(style->DeleteLine(bad), 0) << bad;
    EXPECT_EQ(style->SetLineOffset(bad, 1.0), 0) << bad;
  }
  long after = -1;
  style->GetLinesCount(&after);
  // An unchanged count shows that the refused deletions took no line away.
  EXPECT_EQ(after, count);
  EXPECT_EQ(style->DeleteLine(count - 1), 1);

  EXPECT_EQ(style->put_AngleStart(0.0), 0);
  EXPECT_EQ(style->put_AngleStart(1.2), 1);
  EXPECT_EQ(style->put_LineStart(false), 0);
  ASSERT_EQ(style->put_LineStart(true), 1);
  bool on = false;
  style->get_LineStart(&on);
  EXPECT_TRUE(on);
  // The fixed name is recognised in lower case as well. The code is 3 and not 2, so this name is
  // turned down as not allowed rather than as taken; text styles answer 2 for theirs.
  EXPECT_EQ(style->Rename(QStringLiteral("standard"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3);
  bool removed = true;
  EXPECT_EQ(manager->RemoveRichLineStyle(QStringLiteral("STANDARD"), &removed), 0);
  EXPECT_FALSE(removed);

  // A none colour unfills the style and reads back as none.
  omColor_o none(nullptr);
  OdCmColor kitNone;
  kitNone.setColorMethod(OdCmEntityColor::kNone);
  none.SetOdColor(kitNone);
  ASSERT_EQ(style->put_Color(&none), 1);
  omColor* fill = nullptr;
  ASSERT_EQ(style->get_Color(&fill), 1);
  EXPECT_TRUE(dynamic_cast<omColor_o*>(fill)->GetOdColor().isNone());
  // The getter hands over a colour object that the caller must delete. Style wrappers are not
  // deleted by these tests.
  delete fill;
  // Reads the kit's own flag, since a none colour read back through the wrapper would not prove
  // that filling is off.
  EXPECT_FALSE(OdDbMlineStylePtr(dynamic_cast<omDbObject*>(style)->GetObjectId().safeOpenObject())->filled());
  // The name taken gives the style there with 2; "Standard" keeps its name;
  // the styles come sorted by name.
  omRichLineStyle* again = nullptr;
  ASSERT_EQ(manager->CreateRichLineStyle(QStringLiteral("ML1"), &again, &result), 1);
  EXPECT_EQ(static_cast<int>(result), 2);
  EXPECT_EQ(again, style);
  omRichLineStyle *standardStyle = nullptr, *early = nullptr;
  ASSERT_EQ(manager->GetRichLineStyle(QStringLiteral("Standard"), &standardStyle), 1);
  EXPECT_EQ(standardStyle->Rename(QStringLiteral("Other"), &result), 0);
  EXPECT_EQ(static_cast<int>(result), 3);
  // Made last but due first, so a list in order of creation would fail: the expected order is AA,
  // ML1, Standard.
  ASSERT_EQ(manager->CreateRichLineStyle(QStringLiteral("AA"), &early, &result), 1);
  QList<omRichLineStyle*> all;
  ASSERT_EQ(manager->GetRichLineStyles(&all), 1);
  QStringList names;
  for (omRichLineStyle* each : all)
  {
    QString name;
    each->get_Name(&name);
    names << name;
  }
  QStringList sorted = names;
  // The comparison ignores case, and the list from the manager has to follow the same rule.
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(names, sorted);
  EXPECT_EQ(names.first(), QStringLiteral("AA"));
}

// A removed entry is erased, not left in the drawing without an owner; an
// object that is no entry has no name in the dictionary.
TEST_F(StylesTest, ARemovedEntryIsErasedAndAStrangerHasNoName)
{
  omDictionary* dictionary = named();
  ASSERT_NE(dictionary, nullptr);
  omXRecord* record = nullptr;
  ASSERT_EQ(dictionary->CreateXRecord(QStringLiteral("XR2"), &record), 1);
  // Taken before the removal, because the id can still be asked about its object once that is
  // erased.
  const OdDbObjectId id = dynamic_cast<omDbObject*>(record)->GetObjectId();
  QString name;
  ASSERT_EQ(dictionary->GetNameOf(record, &name), 1);
  EXPECT_EQ(name, QStringLiteral("XR2"));
  ASSERT_EQ(dictionary->RemoveEntry(QStringLiteral("XR2")), 1);
  EXPECT_TRUE(id.isErased());
  bool has = true;
  ASSERT_EQ(dictionary->HasEntry(QStringLiteral("XR2"), &has), 1);
  EXPECT_FALSE(has);
  // A second removal finds no entry and answers 0, so removing is not silently repeatable.
  EXPECT_EQ(dictionary->RemoveEntry(QStringLiteral("XR2")), 0);

  omDictionary* sub = nullptr;
  // The bar is a forbidden character for a new dictionary, although the xrecord below may have a
  // comma in its name. Renaming does test the new name: "c,d" is refused and "cd" is taken.
  EXPECT_EQ(dictionary->CreateDictionary(QStringLiteral("a|b"), &sub), 0);
  ASSERT_EQ(dictionary->CreateDictionary(QStringLiteral("Sub"), &sub), 1);
  omXRecord* inner = nullptr;
  ASSERT_EQ(sub->CreateXRecord(QStringLiteral("a,b"), &inner), 1);  // not tested for forbidden characters
  name = QStringLiteral("kept");
  // The record is an entry of Sub, and the search does not descend from the outer dictionary into
  // it.
  EXPECT_EQ(dictionary->GetNameOf(inner, &name), 0);
  bool renamed = false;
  EXPECT_EQ(sub->RenameEntry(QStringLiteral("a,b"), QStringLiteral("c,d"), &renamed), 0);
  ASSERT_EQ(sub->RenameEntry(QStringLiteral("a,b"), QStringLiteral("cd"), &renamed), 1);
  EXPECT_TRUE(renamed);
  omObjectType_e type = omObjectType_e(0);
  omObject* entry = nullptr;
  ASSERT_EQ(sub->GetEntry(QStringLiteral("cd"), &type, &entry), 1);
  // An xrecord reports 99; the dictionary Sub shows up as 98 in the list further down.
  EXPECT_EQ(static_cast<int>(type), 99);
  EXPECT_EQ(entry, static_cast<omObject*>(inner));
  // A missing entry is no failure: the answer is 1 and the pointer is set to null, so it is the
  // pointer that has to be tested.
  ASSERT_EQ(sub->GetEntry(QStringLiteral("none"), &type, &entry), 1);
  EXPECT_EQ(entry, nullptr);
  QList<long> types = {7};
  QList<omObject*> objects = {nullptr};
  ASSERT_EQ(dictionary->GetEntries(&types, &objects), 1);
  EXPECT_EQ(types.first(), 7);  // appended to
  EXPECT_TRUE(types.contains(98));

  // A dictionary's handle is written in lower-case digits (the first new one
  // whose handle holds a letter shows it).
  QString handle;
  // An empty handle equals its upper case, so the loop starts, and it ends at the first handle
  // with a letter. If handles run on by one, sixteen of them pass through each last digit: from 90
  // the letter comes at 9a.
  for (int i = 0; i < 16 && handle.toUpper() == handle; ++i)
  {
    omDictionary* made = nullptr;
    ASSERT_EQ(sub->CreateDictionary(QStringLiteral("D%1").arg(i), &made), 1);
    ASSERT_EQ(made->get_Handle(&handle), 1);
    EXPECT_EQ(handle,
              QString::number(static_cast<qulonglong>(dynamic_cast<omDbObject*>(made)->GetObjectId().getHandle().value()), 16));
  }
  EXPECT_NE(handle.toUpper(), handle) << handle.toStdString();
  // A non-null marker that is never dereferenced; it shows that the call itself writes the null.
  omDictionary* extension = reinterpret_cast<omDictionary*>(1);
  ASSERT_EQ(sub->GetExtensionDictionary(&extension), 1);
  EXPECT_EQ(extension, nullptr) << "no extension dictionary";
}

// An xrecord's rows are flat: a string row holding "{" is data. Binary rows
// take binary group codes only, and a row index outside the rows is refused.
TEST_F(StylesTest, XRecordRowsAreFlatAndKeepTheirKinds)
{
  omXRecord* record = nullptr;
  ASSERT_EQ(named()->CreateXRecord(QStringLiteral("XR"), &record), 1);
  // The arguments are position, group code and value. The setters further down take a position and
  // a value without a code.
  ASSERT_EQ(record->InsertStringData(0, 1, QStringLiteral("{")), 1);
  ASSERT_EQ(record->InsertInteger16Data(1, 70, 5), 1);
  long count = 0;
  ASSERT_EQ(record->GetDataCount(&count), 1);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(record->SetInteger16Data(1, 7), 1);
  long marker = 0, value = 0;
  ASSERT_EQ(record->GetDataMarker(0, &marker), 1);
  EXPECT_EQ(marker, 1);
  QString text;
  ASSERT_EQ(record->GetStringData(0, &text), 1);
  EXPECT_EQ(text, QStringLiteral("{"));
  ASSERT_EQ(record->GetInteger16Data(1, &value), 1);
  EXPECT_EQ(value, 7);
  // Counts the items in the kit's record, so the two rows are known to be stored without extra
  // rows around the brace.
  OdDbXrecordPtr kit = dynamic_cast<omDbObject*>(record)->GetObjectId().safeOpenObject();
  EXPECT_EQ(kit->numItems(), 2u);

  const QList<unsigned char> bytes = {1, 2, 3};
  // Group code 70 is for integers and is refused for bytes; 310 is a binary code.
  EXPECT_EQ(record->InsertByteData(0, 70, bytes), 0);
  EXPECT_EQ(record->InsertByteData(0, 310, bytes), 1);
  QList<unsigned char> tooMany;
  // One row does not take 128 bytes, even under a binary code.
  for (int i = 0; i < 128; ++i)
    tooMany.append(0);
  EXPECT_EQ(record->InsertByteData(0, 310, tooMany), 0);
  EXPECT_EQ(record->InsertStringData(0, 10, QStringLiteral("x")), 0);  // a point code
  // There are three rows by now, the bytes at 0, the string at 1 and the integer at 2, so 3 is the
  // first position past the end.
  for (long bad : {-1L, 3L, 4L})
  {
    EXPECT_EQ(record->SetInteger16Data(bad, 1), 0) << bad;
    EXPECT_EQ(record->Delete(bad), 0) << bad;
    double real = 5;
    EXPECT_EQ(record->GetDoubleData(bad, &real), 0) << bad;
    // A refused read still clears its output: 5 becomes 0, and the point pointer is null.
    EXPECT_EQ(real, 0.0);
    omMathPoint* point = nullptr;
    EXPECT_EQ(record->GetPointData(bad, &point), 0) << bad;
    EXPECT_EQ(point, nullptr);
  }
  // Inserting allows one position more than reading does. With rows 0 to 2, position 3 appends and
  // 4 would leave a gap.
  EXPECT_EQ(record->InsertInteger32Data(4, 90, 1), 0);  // count plus one
  ASSERT_EQ(record->InsertInteger32Data(3, 90, -2), 1);  // count: appended
  ASSERT_EQ(record->GetInteger32Data(3, &value), 1);
  EXPECT_EQ(value, -2);
  ASSERT_EQ(record->Empty(), 1);
  record->GetDataCount(&count);
  EXPECT_EQ(count, 0);

  // Each kind by its marker: 8-bit and 64-bit rows, the type read back; the
  // last position deleted shortens the rows by one.
  ASSERT_EQ(record->InsertInteger32Data(0, 90, 7), 1);
  ASSERT_EQ(record->InsertInteger8Data(1, 280, -5), 1);
  // The value is far beyond the 32-bit range, which ends near 2.1 billion, so it needs the 64-bit
  // operation.
  ASSERT_EQ(record->InsertInteger64Data(2, 160, 1000000000000LL), 1);
  const struct { long position, marker, type; } rows[] = {{0, 90, 3}, {1, 280, 10}, {2, 160, 11}};
  for (const auto& row : rows)
  {
    omCustomDataType_e kind = omCustomDataType_e(0);
    ASSERT_EQ(record->GetDataMarker(row.position, &marker), 1);
    EXPECT_EQ(marker, row.marker);
    ASSERT_EQ(record->GetDataType(row.position, &kind), 1);
    EXPECT_EQ(static_cast<long>(kind), row.type) << row.marker;
  }
  ASSERT_EQ(record->GetInteger8Data(1, &value), 1);
  // The sign survives the widening to long; read as unsigned, the byte would give 251.
  EXPECT_EQ(value, -5);
  ASSERT_EQ(record->Delete(2), 1);
  record->GetDataCount(&count);
  EXPECT_EQ(count, 2);
}

// The group's undo record comes first, so undo takes the whole group.
TEST_F(StylesTest, UndoTakesTheWholeGroupAndMembersAreCheckedByPosition)
{
  omLine_o* first = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  omLine_o* second = line(addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0)));
  // In the drawing but never put into the group, which makes it the entity the member checks must
  // refuse.
  omLine_o* stranger = line(addLine(OdGePoint3d(0, 2, 0), OdGePoint3d(1, 2, 0)));
  omGroup* group = nullptr;
  ASSERT_EQ(document->CreateGroup(QStringLiteral("G1"), false, QString(), {first, second}, &group), 1);
  long position = 5;
  EXPECT_EQ(group->GetIndex(stranger, &position), 0);
  // A failed search overwrites the 5 with -1, so an old position cannot be mistaken for a match.
  EXPECT_EQ(position, -1);
  ASSERT_EQ(group->GetIndex(second, &position), 1);
  EXPECT_EQ(position, 1);
  // Two members have the positions 0 and 1, so 2 is already outside. For inserting, 3 is refused
  // as lying past the end.
  EXPECT_EQ(group->RemoveEntityAt(2), 0);
  EXPECT_EQ(group->InsertEntitiesAt(3, {stranger}), 0);
  EXPECT_EQ(group->Reorder(1, 0, 2), 0);
  // One stranger makes the whole request fail. The count of 2 below shows that first was not taken
  // out before the refusal.
  EXPECT_EQ(group->RemoveEntities({first, stranger}), 0);
  long count = 0;
  ASSERT_EQ(group->GetEntitiesCount(&count), 1);
  EXPECT_EQ(count, 2);
  QList<long> types;
  QList<omObject*> members;
  ASSERT_EQ(group->GetEntities(&types, &members), 1);
  EXPECT_EQ(types, (QList<long>{21, 21}));
  // The group's own name counts as taken too, so renaming to the same name answers 0.
  EXPECT_EQ(group->Rename(QStringLiteral("G1")), 0);
  EXPECT_EQ(group->Rename(QStringLiteral("a*b")), 0);

  omGroup* undone = nullptr;
  ASSERT_EQ(document->CreateGroup(QStringLiteral("G2"), false, QString(), {first}, &undone), 1);
  // A single undo has to take G2 away while G1, made just before it, stays.
  db->undo();
  OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
  EXPECT_FALSE(groups->has(L"G2"));
  EXPECT_TRUE(groups->has(L"G1"));

  ASSERT_EQ(group->Explode(), 1);
  EXPECT_FALSE(groups->has(L"G1"));
  bool erased = false;
  // The wrapper outlives its group and still answers after the erasure.
  ASSERT_EQ(group->get_Erased(&erased), 1);
  EXPECT_TRUE(erased);
}
// Only entity wrappers join a group; negative places are refused; a group
// is renamed only to a free name and an unnamed one not at all; exploding
// it leaves its members in the drawing.
TEST_F(StylesTest, AGroupTakesOnlyEntitiesAndKeepsThemWhenExploded)
{
  omLine_o* first = line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  omGroup* group = nullptr;
  ASSERT_EQ(document->CreateGroup(QStringLiteral("G1"), false, QString(), {}, &group), 1);
  QList<long> types = {7};
  QList<omObject*> members = {nullptr};
  // The lists start with one stale element each and come back empty, so this call replaces their
  // contents; the dictionary's GetEntries appends instead.
  ASSERT_EQ(group->GetEntities(&types, &members), 1);
  EXPECT_TRUE(types.isEmpty() && members.isEmpty());
  // Layer 0 gives a valid wrapper of a drawing object that is not an entity.
  omLayer_o layer(document.get(), db->getLayerZeroId());
  // Unsuitable items are passed over without refusing the call: of the layer, the null and the
  // line, just the line joins, which gives the count of 1. An empty list is accepted as well.
  ASSERT_EQ(group->AddEntities({&layer, nullptr, first}), 1);
  ASSERT_EQ(group->AddEntities({}), 1);
  long count = 0;
  ASSERT_EQ(group->GetEntitiesCount(&count), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(group->InsertEntitiesAt(-1, {first}), 0);
  EXPECT_EQ(group->RemoveEntityAt(-1), 0);
  EXPECT_EQ(group->Reorder(0, -1, 1), 0);

  omGroup* other = nullptr;
  ASSERT_EQ(document->CreateGroup(QStringLiteral("G2"), false, QString(), {}, &other), 1);
  EXPECT_EQ(other->Rename(QStringLiteral("G1")), 0);
  ASSERT_EQ(other->Rename(QStringLiteral("G3")), 1);
  QString name;
  ASSERT_EQ(other->get_Name(&name), 1);
  EXPECT_EQ(name, QStringLiteral("G3"));
  omGroup* unnamed = nullptr;
  ASSERT_EQ(document->CreateGroup(QStringLiteral("*"), true, QString(), {}, &unnamed), 1);
  bool anonymous = false;
  ASSERT_EQ(unnamed->get_Unnamed(&anonymous), 1);
  EXPECT_TRUE(anonymous);
  EXPECT_EQ(unnamed->Rename(QStringLiteral("G4")), 0);

  ASSERT_EQ(group->Explode(), 1);
  // Exploding erases the group object and its dictionary entry, while the line's own record stays
  // alive.
  EXPECT_FALSE(first->GetObjectId().isErased());
  OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
  EXPECT_FALSE(groups->has(L"G1"));
}

// The recorder is a plain function pointer and cannot carry a reference to the test, so both share
// this list. It is returned by reference for the test to clear and the recorder to fill.
QStringList& unbuiltStyleCalls()
{
  static QStringList calls;
  return calls;
}

// Copies the label into a QString, so the list does not depend on how long the caller's text
// lives.
void recordUnbuiltStyleCall(const char* label)
{
  unbuiltStyleCalls().append(QString::fromLatin1(label));
}

// Every operation of the classes, called with null pointers and empty
// values on wrappers of real objects, answers without reaching a default
// base (the waiting list aside) and without crashing.
TEST_F(StylesTest, EveryOperationTakesNullsAndEmptyValues)
{
  omLayer* layer = newLayer(QStringLiteral("Plain"));
  omTextStyleManager* texts = nullptr;
  omLineStyleManager* lines = nullptr;
  omRichLineStyleManager* rich = nullptr;
  omShapeManager* shapes = nullptr;
  // The answers are not checked during this setup; an object that could not be fetched stays null
  // and is caught by the assertion in the loop.
  document->GetTextStyleManager(&texts);
  document->GetLineStyleManager(&lines);
  document->GetRichLineStyleManager(&rich);
  document->GetShapeManager(&shapes);
  omTextStyle* text = nullptr;
  omLineStyle* lineStyle = nullptr;
  omRichLineStyle* style = nullptr;
  texts->GetTextStyle(QStringLiteral("Standard"), &text);
  lines->GetLineStyle(QStringLiteral("Continuous"), &lineStyle);
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  rich->CreateRichLineStyle(QStringLiteral("Plain"), &style, &result);
  omXRecord* record = nullptr;
  named()->CreateXRecord(QStringLiteral("Plain"), &record);
  omGroup* group = nullptr;
  document->CreateGroup(QStringLiteral("Plain"), false, QString(),
                        {line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)))}, &group);
  // One object for each of the twelve classes in the slot table. A class added there needs an
  // object here as well, or its operations are not called with nulls.
  const QList<omObject*> objects = {layer,  layers(), texts, text,    lines,  lineStyle,
                                    shapes, rich,     style, named(), record, group};
  // True for a slot that is not on the waiting list under either layer class, so with the empty
  // list it is true for each name.
  auto waiting = [](const char* slot) { return kWaiting.count(std::string("omLayer::") + slot) == 0 &&
                                               kWaiting.count(std::string("omLayerManager::") + slot) == 0; };
  // Set after the objects are made, so calls during the setup are not recorded.
  omApiSetUnbuiltRecorder(&recordUnbuiltStyleCall);
  for (omObject* object : objects)
  {
    ASSERT_NE(object, nullptr);
    // Adds the object's type number to a failure message, as the same loop body serves all twelve
    // objects.
    SCOPED_TRACE(static_cast<int>(object->getOmType()));
    // Emptied for each object, so a recorded label belongs to the object being traced.
    unbuiltStyleCalls().clear();
    ASSERT_TRUE(omCallEverySlot(object, waiting));
    EXPECT_TRUE(unbuiltStyleCalls().isEmpty()) << unbuiltStyleCalls().join(QLatin1Char(' ')).toStdString();
  }
  // The recorder is set through a free function and not on the document, so it is taken off here
  // to keep calls of later tests out of this list.
  omApiSetUnbuiltRecorder(nullptr);
}
} // namespace
