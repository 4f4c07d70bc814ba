// The block definition, block instance, attribute, attribute definition,
// note, simple note and external reference wrappers and the sketch
// manager's block and note insertions over a real drawing; and the table of
// those classes whose every operation must be built.
#include "WrapperFixture.h"

#include <kit/DbDatabaseReactor.h>

#include <algorithm>

#include "omApiUnbuilt.h"
#include "omEverySlot.h"
#include "sketch/omSketchManager_o.h"
#include "blocks/omBlockWrappers.h"
#include "text/omNote_o.h"
#include "text/omTextWrappers.h"
#include "base/omWrapperLinks.h"
#include "values/omValueObjects.h"
#include "object/omUtility.h"

#include <kernel/KrString.h>

#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbCircle.h>
#include <kit/DbRegAppTable.h>
#include <kit/ResBuf.h>
#include <kit/DbLine.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/RxSystemServices.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace
{
QStringList& unbuiltCalls()
{
  static QStringList calls;
  return calls;
}

void recordUnbuilt(const char* label)
{
  unbuiltCalls().append(QString::fromLatin1(label));
}

class BlockWrapperTest : public WrapperFixture
{
protected:
  template <class T>
  T* wrapperOf(const OdDbObjectId& id)
  {
    omObjectType_e type;
    return dynamic_cast<T*>(document->WrapperOf(id, &type));
  }
  // A block of a circle and an attribute definition TAG (height 2.5) 10 units right of the base point.
  OdDbObjectId addBlock(const OdString& name, bool explodable = true)
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(name);
    record->setExplodable(explodable);
    const OdDbObjectId id = table->add(record);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1);
    record->appendOdDbEntity(circle);
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag(L"TAG");
    definition->setHeight(2.5);
    definition->setPosition(OdGePoint3d(10, 0, 0));
    record->appendOdDbEntity(definition);
    return id;
  }
  OdDbObjectId addInstance(const OdDbObjectId& block, const OdGePoint3d& at = OdGePoint3d())
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    reference->setPosition(at);
    const OdDbObjectId id = addEntity(reference.get());
    OdDbBlockTableRecordPtr record = block.safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
    {
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->entity().get());
      if (definition.isNull())
        continue;
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setAttributeFromBlock(definition, reference->blockTransform());
      OdDbBlockReferencePtr open = id.safeOpenObject(OdDb::kForWrite);
      open->appendAttribute(attribute);
    }
    return id;
  }
  omAttribute_o* firstAttribute(omBlockInstance_o* instance)
  {
    QList<omAttributeInstance*> attributes;
    instance->GetAttributeInstances(&attributes);
    return attributes.isEmpty() ? nullptr : dynamic_cast<omAttribute_o*>(attributes.first());
  }
  static QString saveDrawing(OdDbDatabase* drawing, const QString& folder, const QString& name)
  {
    const QString path = folder + QLatin1Char('/') + name;
    drawing->writeFile(odSystemServices()->createFile(CKrString(path).toOdString(), Oda::kFileWrite,
                                                      Oda::kShareDenyNo, Oda::kCreateAlways),
                       OdDb::kDxf, OdDb::kDHL_CURRENT);
    return path;
  }
  // A drawing that inserts a reference of the path.
  static OdDbDatabasePtr nestingDrawing(const OdString& path, const OdString& name)
  {
    OdDbDatabasePtr drawing = newDrawing();
    OdDbBlockTableRecordPtr block = OdDbXRefManExt::addNewXRefDefBlock(drawing, path, name, false);
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(block->objectId());
    OdDbBlockTableRecordPtr model = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    model->appendOdDbEntity(insert);
    return drawing;
  }
  // A line type of the name: a dash of the length and a gap.
  static OdDbObjectId addLinetype(OdDbDatabase* drawing, const OdString& name, double dash)
  {
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(name);
    record->setNumDashes(2);
    record->setDashLengthAt(0, dash);
    record->setDashLengthAt(1, -0.25);
    record->setPatternLength(dash + 0.25);
    OdDbLinetypeTablePtr table = drawing->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    return table->add(record);
  }
  // other/B.dxf, a DASHED circle, and parts/A.dxf, which nests it; gives B's path.
  static QString writeNestedPair(const QString& folder)
  {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/parts"));
    QDir().mkpath(folder + QStringLiteral("/other"));
    OdDbDatabasePtr b = newDrawing();
    {
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setRadius(2);
      circle->setLinetype(addLinetype(b, L"DASHED", 0.5));
      OdDbBlockTableRecordPtr model = b->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
      model->appendOdDbEntity(circle);
    }
    saveDrawing(nestingDrawing(L"../other/B.dxf", L"B"), folder, QStringLiteral("parts/A.dxf"));
    return saveDrawing(b, folder, QStringLiteral("other/B.dxf"));
  }
  // The circles of the block.
  static int circlesOf(const OdDbObjectId& block)
  {
    OdDbBlockTableRecordPtr record = block.safeOpenObject();
    int circles = 0;
    for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
      circles += OdDbCircle::cast(it->entity().get()).isNull() ? 0 : 1;
    return circles;
  }
  OdDbObjectId addNote(const OdString& text)
  {
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents(text);
    note->setTextHeight(2.5);
    note->setWidth(30);
    note->setLocation(OdGePoint3d(0, 50, 0));
    return addEntity(note.get());
  }
};

// Every operation of these classes is built (the sketch manager: its block
// and note insertions); a call with null pointers and empty values reaching
// the default base names the operation.
TEST_F(BlockWrapperTest, NoOperationOfTheBlocksAttributesNotesOrReferencesIsLeftToTheDefaultBase)
{
  const auto all = [](const char*) { return true; };
  const QSet<QString> insertions = {"InsertBlock", "InsertExternalReference", "InsertSimpleNote", "InsertNote",
                                    "InsertNoteWithParameters"};
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId instance = addInstance(block);
  OdDbBlockTableRecordPtr reference = OdDbXRefManExt::addNewXRefDefBlock(db, L"part.dxf", L"part", false);
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(L"t");
  const OdDbObjectId simple = addEntity(text.get());
  const struct
  {
    const char* name;
    std::function<omObject*()> make;
    std::function<bool(const char*)> wanted;
  } rows[] = {
    {"omBlockDefinition", [&] { return omDocument_o::getOmObject<omBlockDefinition_o>(block, document.get()); }, all},
    {"omBlockInstance", [&] { return wrapperOf<omObject>(instance); }, all},
    {"omAttributeInstance", [&] { return firstAttribute(wrapperOf<omBlockInstance_o>(instance)); }, all},
    {"omAttributeDefinition",
     [&] {
       QList<omAttributeDefinition*> definitions;
       omDocument_o::getOmObject<omBlockDefinition_o>(block, document.get())->GetAttributeDefinitions(&definitions);
       return definitions.isEmpty() ? nullptr : definitions.first();
     },
     all},
    {"omNote", [&] { return wrapperOf<omObject>(addNote(L"one")); }, all},
    {"omSimpleNote", [&] { return wrapperOf<omObject>(simple); }, all},
    {"omExternalReference", [&] { return wrapperOf<omObject>(reference->objectId()); }, all},
    {"omSketchManager", [&] { return sketch(); }, [&](const char* slot) { return insertions.contains(slot); }},
  };
  omApiSetUnbuiltRecorder(&recordUnbuilt);
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omObject* object = row.make();
    ASSERT_NE(object, nullptr);
    unbuiltCalls().clear();
    ASSERT_TRUE(omCallEverySlot(object, row.wanted));
    const QString prefix = QString::fromLatin1(row.name) + QStringLiteral("::");
    EXPECT_TRUE(unbuiltCalls().filter(prefix).isEmpty()) << unbuiltCalls().join(QLatin1Char(' ')).toStdString();
  }
  omApiSetUnbuiltRecorder(nullptr);
}

// An empty definition lists no entities, has no attribute definitions (0, the
// list kept) and the empty box; insertion units pass unchanged; the link is
// stored as the nine rows of "PE_URL", sub-location first, and read by row.
TEST_F(BlockWrapperTest, ABlockDefinitionKeepsItsLinkInNineRowsAndAnEmptyOneHasNothing)
{
  OdDbObjectId id;
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"Empty");
    id = table->add(record);
  }
  omBlockDefinition_o* block = omDocument_o::getOmObject<omBlockDefinition_o>(id, document.get());
  QList<long> types = {7};
  QList<omObject*> entities;
  ASSERT_EQ(block->GetEntities(&types, &entities), 1);
  EXPECT_EQ(types, QList<long>({7})) << "appended to, nothing to append";
  QList<omAttributeDefinition*> definitions = {nullptr};
  EXPECT_EQ(block->GetAttributeDefinitions(&definitions), 0);
  EXPECT_EQ(definitions.size(), 1);
  double box[6] = {};
  ASSERT_EQ(block->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]), 1);
  EXPECT_EQ(std::vector<double>(box, box + 6), std::vector<double>({1e20, 1e20, 1e20, -1e20, -1e20, -1e20}));
  ASSERT_EQ(block->put_BlockInsertUnits(static_cast<omBlockInsertUnits_e>(17)), 1);
  omBlockInsertUnits_e units = omBlockInsertUnits_e(0);
  ASSERT_EQ(block->get_BlockInsertUnits(&units), 1);
  EXPECT_EQ(static_cast<int>(units), 17);
  omExternalReference* reference = reinterpret_cast<omExternalReference*>(1);
  EXPECT_EQ(block->GetExternalReference(&reference), 0);
  EXPECT_EQ(reference, nullptr);

  omHyperLink* read = nullptr;
  ASSERT_EQ(block->GetHyperLink(&read), 1);
  omHyperLink_o* none = dynamic_cast<omHyperLink_o*>(read);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->name().isEmpty() && none->description().isEmpty() && none->subLocation().isEmpty());
  EXPECT_FALSE(none->flag());
  delete read;
  EXPECT_EQ(block->DeleteHyperLink(), 1) << "nothing to delete";
  EXPECT_FALSE(OdDbSymbolTable::cast(db->getRegAppTableId().safeOpenObject())->has(L"PE_URL"));

  omHyperLink_o link(omWrapperLinks::application(), CKrString(L"http://x"), CKrString(L"desc"), CKrString(L"#a"), true);
  ASSERT_EQ(block->SetHyperLink(&link), 1);
  EXPECT_TRUE(OdDbSymbolTable::cast(db->getRegAppTableId().safeOpenObject())->has(L"PE_URL"));
  {
    OdDbBlockTableRecordPtr record = id.safeOpenObject();
    std::vector<std::pair<int, std::wstring>> rows;
    for (OdResBufPtr row = record->xData(L"PE_URL"); !row.isNull(); row = row->next())
      rows.push_back({row->restype(), row->restype() == 1071 ? std::to_wstring(row->getInt32()) : std::wstring(row->getString().c_str())});
    const std::vector<std::pair<int, std::wstring>> nine = {{1001, L"PE_URL"}, {1000, L"#a"}, {1002, L"{"},
                                                            {1000, L"http://x"}, {1000, L"desc"}, {1002, L"{"},
                                                            {1071, L"1"}, {1002, L"}"}, {1002, L"}"}};
    EXPECT_EQ(rows, nine);
  }
  ASSERT_EQ(block->GetHyperLink(&read), 1);
  omHyperLink_o* back = dynamic_cast<omHyperLink_o*>(read);
  EXPECT_EQ(back->name().toQString(), QStringLiteral("http://x"));
  EXPECT_EQ(back->description().toQString(), QStringLiteral("desc"));
  EXPECT_EQ(back->subLocation().toQString(), QStringLiteral("#a"));
  EXPECT_TRUE(back->flag());
  delete read;

  // Rows read by position: one string is the sub-location; a flag row that is
  // no integer leaves the flag false.
  {
    OdDbBlockTableRecordPtr record = id.safeOpenObject(OdDb::kForWrite);
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"PE_URL"));
    head->setNext(OdResBuf::newRb(1000, OdString(L"only")).get());
    record->setXData(head.get());
  }
  ASSERT_EQ(block->GetHyperLink(&read), 1);
  back = dynamic_cast<omHyperLink_o*>(read);
  EXPECT_EQ(back->subLocation().toQString(), QStringLiteral("only"));
  EXPECT_TRUE(back->name().isEmpty());
  EXPECT_FALSE(back->flag());
  delete read;
  {
    OdDbBlockTableRecordPtr record = id.safeOpenObject(OdDb::kForWrite);
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"PE_URL"));
    OdResBufPtr tail = head;
    for (const wchar_t* text : {L"#b", L"{", L"name", L"desc", L"{", L"1"})
    {
      OdResBufPtr next = OdResBuf::newRb(text[0] == L'{' ? 1002 : 1000, OdString(text));
      tail->setNext(next.get()), tail = next;
    }
    record->setXData(head.get());
  }
  ASSERT_EQ(block->GetHyperLink(&read), 1);
  back = dynamic_cast<omHyperLink_o*>(read);
  EXPECT_EQ(back->name().toQString(), QStringLiteral("name"));
  EXPECT_FALSE(back->flag()) << "a text flag row";
  delete read;
  ASSERT_EQ(block->DeleteHyperLink(), 1);
  EXPECT_TRUE(OdDbBlockTableRecordPtr(id.safeOpenObject())->xData(L"PE_URL").isNull());
}

// Millimetres per insertion unit; codes outside the table are 1.
TEST(UnitScaling, EachInsertionUnitHasItsMillimetres)
{
  const std::pair<int, double> kRows[] = {{0, 1.0},     {2, 304.79999999999995}, {8, 2.5399999999999997e-05},
                                          {17, 1e12},   {18, 1.5e14},            {19, 9.5e18},
                                          {20, 3.1e19}, {21, 1.0},               {-1, 1.0}};
  for (const auto& row : kRows)
    EXPECT_EQ(omUnitScalingFactor(row.first), row.second) << row.first;
}

// A block is found by its name or brought in from a drawing file named by its
// base name; the definition brought in takes the drawing's insertion units.
TEST_F(BlockWrapperTest, ABlockDefinitionComesFromTheTableOrFromADrawingFile)
{
  QTemporaryDir folder;
  QFile file(folder.filePath("window.DXF"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
             "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n0\nENDSEC\n0\nEOF\n");
  file.close();
  QDir(folder.path()).mkdir("folder.dxf");
  db->setINSUNITS(6);
  EXPECT_TRUE(omUtility::getBlockDefinitionIdFromTableOrFile(folder.filePath("folder.dxf"), db.get()).isNull());
  EXPECT_TRUE(omUtility::getBlockDefinitionIdFromTableOrFile(QStringLiteral("window"), db.get()).isNull())
      << "a plain name reaches no file";
  const OdDbObjectId brought = omUtility::getBlockDefinitionIdFromTableOrFile(file.fileName(), db.get());
  ASSERT_FALSE(brought.isNull());
  OdDbBlockTableRecordPtr record = brought.safeOpenObject();
  EXPECT_EQ(OdString(record->getName()), OdString(L"window"));
  EXPECT_EQ(record->blockInsertUnits(), 6) << "metres, as the drawing, not the file's inches";
  record.release();
  EXPECT_EQ(omUtility::getBlockDefinitionIdFromTableOrFile(QStringLiteral("window"), db.get()), brought);
  EXPECT_EQ(omUtility::getBlockDefinitionIdFromTableOrFile(QStringLiteral("/nowhere/window.dwg"), db.get()), brought)
      << "a definition of the base name is taken before any file is looked for";
}

// The attributes follow the ratio of the new scale to the old: a second
// change scales them from where the first left them, not again from 1.
TEST_F(BlockWrapperTest, ScalingAnInstanceCarriesItsAttributesByTheRatioOfTheScales)
{
  omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(addInstance(addBlock(L"B"), OdGePoint3d(1, 1, 0)));
  ASSERT_NE(instance, nullptr);
  const struct
  {
    double scale, height, x;
  } steps[] = {{2, 5, 21}, {3, 7.5, 31}, {3, 7.5, 31}, {1, 2.5, 11}};
  for (const auto& step : steps)
  {
    SCOPED_TRACE(step.scale);
    ASSERT_EQ(instance->SetScales(step.scale, step.scale, step.scale), 1);
    omAttribute_o* attribute = firstAttribute(instance);
    ASSERT_NE(attribute, nullptr);
    double height = 0, x = 0, y = 0, z = 0;
    attribute->get_Height(&height);
    attribute->GetPosition(&x, &y, &z);
    EXPECT_DOUBLE_EQ(height, step.height);
    EXPECT_DOUBLE_EQ(x, step.x);
  }
  double sx = 0, sy = 0, sz = 0;
  EXPECT_EQ(instance->SetScales(0, 0, 0), 0);
  ASSERT_EQ(instance->SetScales(0, 4, 0), 1);
  instance->GetScales(&sx, &sy, &sz);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(sy, 4);
  EXPECT_EQ(sz, 1);
}

// Scales are shown in the drawing's units: a block in millimetres placed in
// metres at a stored 0.001 shows 1; the shown values given back keep the
// stored factors exactly.
TEST_F(BlockWrapperTest, ScalesAreShownWithoutTheConversionOfInsertionUnits)
{
  const OdDbObjectId block = addBlock(L"MM");
  OdDbBlockTableRecord::cast(block.safeOpenObject(OdDb::kForWrite))->setBlockInsertUnits(4);
  db->setINSUNITS(6);
  const OdDbObjectId id = addInstance(block);
  OdDbBlockReference::cast(id.safeOpenObject(OdDb::kForWrite))->setScaleFactors(OdGeScale3d(0.001, 0.001, 0.003));
  omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(id);
  double sx = 0, sy = 0, sz = 0;
  ASSERT_EQ(instance->GetScales(&sx, &sy, &sz), 1);
  EXPECT_DOUBLE_EQ(sx, 1.0);
  EXPECT_DOUBLE_EQ(sz, 3.0);
  ASSERT_EQ(instance->SetScales(sx, sy, sz), 1);
  OdGeScale3d stored = OdDbBlockReference::cast(id.safeOpenObject())->scaleFactors();
  EXPECT_EQ(stored.sx, 0.001);
  EXPECT_EQ(stored.sz, 0.003);
  ASSERT_EQ(instance->SetScales(2, 0, 0), 1);
  stored = OdDbBlockReference::cast(id.safeOpenObject())->scaleFactors();
  EXPECT_DOUBLE_EQ(stored.sx, 0.002);
  EXPECT_EQ(stored.sy, 0.001);
  EXPECT_EQ(instance->GetScales(&sx, nullptr, &sz), 0);
}

// The space of an instance: the model, a sheet or the block definition
// that nests it; its attributes are appended to the list, erased ones left out.
TEST_F(BlockWrapperTest, AnInstanceNamesItsSpaceAndAppendsItsAttributes)
{
  const OdDbObjectId block = addBlock(L"B");
  OdDbBlockReferencePtr nested = OdDbBlockReference::createObject();
  nested->setBlockTableRecord(block);
  OdDbBlockTableRecordPtr outer = OdDbBlockTableRecord::createObject();
  outer->setName(L"OUTER");
  OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(outer);
  const OdDbObjectId nestedId = outer->appendOdDbEntity(nested.get());
  outer = nullptr, nested = nullptr;
  OdDbBlockReferencePtr onSheet = OdDbBlockReference::createObject();
  onSheet->setBlockTableRecord(block);
  const OdDbObjectId sheetId =
      OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(onSheet.get());
  onSheet = nullptr;
  const struct
  {
    const char* name;
    OdDbObjectId id;
    int type;
  } rows[] = {{"model", addInstance(block), 3}, {"sheet", sheetId, 4}, {"block definition", nestedId, 6}};
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(row.id);
    ASSERT_NE(instance, nullptr);
    omObjectType_e type = static_cast<omObjectType_e>(0);
    omObject* space = nullptr;
    ASSERT_EQ(instance->GetWorkingSpace(&type, &space), 1);
    EXPECT_EQ(static_cast<int>(type), row.type);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(static_cast<int>(space->getOmType()), row.type);
  }

  omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(rows[0].id);
  QList<omAttributeInstance*> attributes = {nullptr, nullptr};
  ASSERT_EQ(instance->GetAttributeInstances(&attributes), 1);
  ASSERT_EQ(attributes.size(), 3);
  EXPECT_NE(attributes[2], nullptr);
  erase(dynamic_cast<omAttribute_o*>(attributes[2])->GetObjectId());
  attributes.clear();
  ASSERT_EQ(instance->GetAttributeInstances(&attributes), 1);
  EXPECT_TRUE(attributes.isEmpty());
  EXPECT_EQ(instance->GetAttributeInstances(nullptr), 0);
}

// The texts of an attribute and of its definition: a new justification
// keeps the anchor, values outside 1 to 15 and widths not above 0 are
// refused, a left text ignores an alignment point, an unknown style changes
// nothing, and only the attribute's own lock stops a move.
TEST_F(BlockWrapperTest, AttributeTextsKeepTheirAnchorAndRefuseWhatTheyCannotHold)
{
  const OdDbObjectId block = addBlock(L"B");
  omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(addInstance(block, OdGePoint3d(1, 1, 0)));
  omAttribute_o* attribute = firstAttribute(instance);
  OdDbObjectId definitionId;
  OdDbBlockTableRecordPtr record = block.safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
    if (!OdDbAttributeDefinition::cast(it->entity().get()).isNull())
      definitionId = it->objectId();
  record = nullptr;
  omAttributeDefinition_o* definition = omDocument_o::getOmObject<omAttributeDefinition_o>(definitionId, document.get());
  ASSERT_TRUE(attribute != nullptr && definition != nullptr);
  const auto kit = [](omDbObject* w) { return OdDbText::cast(w->GetObjectId().safeOpenObject()); };
  for (omDbObject* w : {static_cast<omDbObject*>(attribute), static_cast<omDbObject*>(definition)})
  {
    SCOPED_TRACE(w == attribute ? "attribute" : "definition");
    omAttributeInstance* a = w == attribute ? attribute : nullptr;
    omAttributeDefinition* d = w == definition ? definition : nullptr;
    const OdGePoint3d p = kit(w)->position(), aligned = kit(w)->alignmentPoint();
    const auto call = [&](auto onA, auto onD) { return a != nullptr ? onA(a) : onD(d); };
    EXPECT_EQ(call([](auto* t) { return t->SetAlignmentPoint(50, 50, 0); }, [](auto* t) { return t->SetAlignmentPoint(50, 50, 0); }), 1);
    EXPECT_TRUE(kit(w)->alignmentPoint().isEqualTo(aligned));
    EXPECT_TRUE(kit(w)->position().isEqualTo(p));
    const omTextJustification_e middleCenter = static_cast<omTextJustification_e>(11);
    ASSERT_EQ(call([&](auto* t) { return t->put_Justification(middleCenter); }, [&](auto* t) { return t->put_Justification(middleCenter); }), 1);
    EXPECT_EQ(kit(w)->horizontalMode(), OdDb::kTextCenter);
    EXPECT_EQ(kit(w)->verticalMode(), OdDb::kTextVertMid);
    EXPECT_TRUE(kit(w)->alignmentPoint().isEqualTo(p));
    for (int outside : {0, 16})
    {
      const omTextJustification_e j = static_cast<omTextJustification_e>(outside);
      EXPECT_EQ(call([&](auto* t) { return t->put_Justification(j); }, [&](auto* t) { return t->put_Justification(j); }), 0);
    }
    omTextJustification_e read = static_cast<omTextJustification_e>(0);
    ASSERT_EQ(call([&](auto* t) { return t->get_Justification(&read); }, [&](auto* t) { return t->get_Justification(&read); }), 1);
    EXPECT_EQ(static_cast<int>(read), 11);
    for (double width : {0.0, -1.0})
      EXPECT_EQ(call([&](auto* t) { return t->put_Spacing(width); }, [&](auto* t) { return t->put_Spacing(width); }), 0);
    ASSERT_EQ(call([](auto* t) { return t->put_Spacing(0.8); }, [](auto* t) { return t->put_Spacing(0.8); }), 1);
    EXPECT_EQ(kit(w)->widthFactor(), 0.8);
    const OdDbObjectId style = kit(w)->textStyle();
    EXPECT_EQ(call([](auto* t) { return t->put_TextStyle(QStringLiteral("NoSuchStyle")); },
                   [](auto* t) { return t->put_TextStyle(QStringLiteral("NoSuchStyle")); }), 0);
    EXPECT_EQ(kit(w)->textStyle(), style);
  }
  OdDbText::cast(definitionId.safeOpenObject(OdDb::kForWrite))->setVerticalMode(OdDb::kTextTop);
  OdDbText::cast(definitionId.safeOpenObject(OdDb::kForWrite))->setHorizontalMode(OdDb::kTextMid);
  omTextJustification_e read = static_cast<omTextJustification_e>(0);
  ASSERT_EQ(definition->get_Justification(&read), 1);
  EXPECT_EQ(static_cast<int>(read), 5);  // middle, whatever the vertical mode

  EXPECT_EQ(definition->put_Name(QString()), 0);
  ASSERT_EQ(definition->put_Caption(QString()) + definition->put_Value(QString()), 2);
  QString caption = QStringLiteral("x"), value = QStringLiteral("x");
  ASSERT_EQ(definition->get_Caption(&caption) + definition->get_Value(&value), 2);
  EXPECT_TRUE(caption.isEmpty() && value.isEmpty());

  OdDbAttribute::cast(attribute->GetObjectId().safeOpenObject(OdDb::kForWrite))->setLockPositionInBlock(true);
  EXPECT_EQ(attribute->SetPosition(40, 0, 0), 0);
  ASSERT_EQ(definition->put_LockPosition(true), 1);
  ASSERT_EQ(definition->SetPosition(40, 0, 0), 1);
  EXPECT_TRUE(OdDbText::cast(definitionId.safeOpenObject())->position().isEqualTo(OdGePoint3d(40, 0, 0)));
}

// An attribute's text follows the layer lock and the erasure; over an object
// that does not open the definition's number getters write 0, the
// attribute's leave theirs.
TEST_F(BlockWrapperTest, AttributeValuesFollowTheLockAndAFailedReadIsZeroOnlyForTheDefinition)
{
  addLayer(L"Locked", false);
  omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(addInstance(addBlock(L"B")));
  omAttribute_o* attribute = firstAttribute(instance);
  ASSERT_NE(attribute, nullptr);
  ASSERT_EQ(attribute->put_Value(QStringLiteral("first")), 1);
  ASSERT_EQ(attribute->put_Layer(QStringLiteral("Locked")), 1);
  setLocked(L"Locked", true);
  EXPECT_EQ(attribute->put_Value(QStringLiteral("second")), 0);
  QString value;
  ASSERT_EQ(attribute->get_Value(&value), 1);
  EXPECT_EQ(value, QStringLiteral("first"));
  setLocked(L"Locked", false);
  erase(attribute->GetObjectId());
  EXPECT_EQ(attribute->put_Value(QStringLiteral("second")), 0);

  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  omAttributeDefinition_o definitionOfALine(document.get(), line);
  omAttribute_o attributeOfALine(document.get(), line);
  double height = 7;
  EXPECT_EQ(definitionOfALine.get_Height(&height), 0);
  EXPECT_EQ(height, 0.0);
  height = 7;
  EXPECT_EQ(attributeOfALine.get_Height(&height), 0);
  EXPECT_EQ(height, 7.0);
}

// Backwards is the mirror in X, upside down the mirror in Y, for the
// attribute, its definition and the simple note alike.
TEST_F(BlockWrapperTest, BackwardsIsTheMirrorInXForEveryText)
{
  const OdDbObjectId block = addBlock(L"B");
  omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(addInstance(block));
  QList<omAttributeDefinition*> definitions;
  omDocument_o::getOmObject<omBlockDefinition_o>(block, document.get())->GetAttributeDefinitions(&definitions);
  OdDbTextPtr text = OdDbText::createObject();
  const OdDbObjectId simple = addEntity(text.get());
  ASSERT_EQ(definitions.size(), 1);
  omAttribute_o* attribute = firstAttribute(instance);
  omAttributeDefinition_o* definition = dynamic_cast<omAttributeDefinition_o*>(definitions.first());
  omSimpleNote_o* note = wrapperOf<omSimpleNote_o>(simple);
  ASSERT_TRUE(attribute && definition && note);
  EXPECT_EQ(attribute->put_Backwards(true), 1);
  EXPECT_EQ(definition->put_Backwards(true), 1);
  EXPECT_EQ(note->put_UpsideDown(true), 1);
  const OdDbObjectId ids[] = {attribute->GetObjectId(), definition->GetObjectId()};
  for (const OdDbObjectId& id : ids)
  {
    OdDbTextPtr kit = id.safeOpenObject();
    EXPECT_TRUE(kit->isMirroredInX());
    EXPECT_FALSE(kit->isMirroredInY());
  }
  OdDbTextPtr kit = simple.safeOpenObject();
  EXPECT_TRUE(kit->isMirroredInY());
  bool backwards = true;
  EXPECT_EQ(note->get_Backwards(&backwards), 1);
  EXPECT_FALSE(backwards);
}

// What the kit really did: a refused explode answers 0 and leaves the instance.
TEST_F(BlockWrapperTest, ExplodeAnswersWhatTheKitDid)
{
  omBlockInstance_o* fixed = wrapperOf<omBlockInstance_o>(addInstance(addBlock(L"FIXED", false)));
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->Explode(), 0);
  bool erased = true;
  fixed->get_Erased(&erased);
  EXPECT_FALSE(erased);

  const OdDbObjectId id = addInstance(addBlock(L"B"), OdGePoint3d(5, 0, 0));
  omBlockInstance_o* instance = wrapperOf<omBlockInstance_o>(id);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  const int before = static_cast<int>(model->entityIds().size());
  model = nullptr;
  ASSERT_EQ(instance->Explode(), 1);
  EXPECT_TRUE(id.isErased());
  model = db->getModelSpaceId().safeOpenObject();
  EXPECT_EQ(static_cast<int>(model->entityIds().size()), before + 2);  // the circle and the attribute definition
}

// A block may not be defined from entities that insert it, directly or
// through another block; an instance that replaces entities stays in their space.
TEST_F(BlockWrapperTest, ABlockIsNotDefinedFromItsOwnInstances)
{
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId direct = addInstance(block);
  omBlockDefinition* out = nullptr;
  QList<omObject*> objects = {wrapperOf<omObject>(direct)};
  EXPECT_EQ(document->CreateBlockDefinition(QStringLiteral("B"), QString(), 0, 0, 0, {}, objects,
                                            omBlockDefinitionEntitiesStay, &out),
            0);
  // OUTER holds an instance of B: a list holding OUTER's instance cannot redefine B either
  OdDbObjectId outer;
  {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"OUTER");
    outer = table->add(record);
    OdDbBlockReferencePtr nested = OdDbBlockReference::createObject();
    nested->setBlockTableRecord(block);
    record->appendOdDbEntity(nested);
  }
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(outer);
  objects = {wrapperOf<omObject>(addEntity(reference.get()))};
  EXPECT_EQ(document->CreateBlockDefinition(QStringLiteral("B"), QString(), 0, 0, 0, {}, objects,
                                            omBlockDefinitionEntitiesStay, &out),
            0);
  EXPECT_EQ(document->CreateBlockDefinition(QStringLiteral("C"), QString(), 0, 0, 0, {}, objects,
                                            omBlockDefinitionEntitiesStay, &out),
            1);
}

// A block defined again from new entities marks every existing instance as
// changed, so that each is drawn again with the new contents.
TEST_F(BlockWrapperTest, RedefiningABlockMarksItsInstancesForRedraw)
{
  struct Changes : OdDbDatabaseReactor
  {
    std::vector<OdDbObjectId> modified;
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override { modified.push_back(object->objectId()); }
  };
  const OdDbObjectId block = addBlock(L"B");
  const OdDbObjectId first = addInstance(block, OdGePoint3d(1, 0, 0));
  const OdDbObjectId second = addInstance(block, OdGePoint3d(2, 0, 0));
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0));
  OdStaticRxObject<Changes> changes;
  db->addReactor(&changes);
  omBlockDefinition* out = nullptr;
  EXPECT_EQ(document->CreateBlockDefinition(QStringLiteral("B"), QString(), 0, 0, 0, {}, {wrapperOf<omObject>(line)},
                                            omBlockDefinitionEntitiesStay, &out),
            1);
  db->removeReactor(&changes);
  for (const OdDbObjectId& instance : {first, second})
    EXPECT_NE(std::find(changes.modified.begin(), changes.modified.end(), instance), changes.modified.end());
}

// A kit error while the entities go into the block (a line listed twice is
// erased the second time) answers 0 and leaves no transaction open.
TEST_F(BlockWrapperTest, AKitErrorInsideTheBlockMakerClosesItsTransaction)
{
  const OdDbObjectId line = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0));
  omBlockDefinition* out = nullptr;
  EXPECT_EQ(document->CreateBlockDefinition(QStringLiteral("TWICE"), QString(), 0, 0, 0, {},
                                            {wrapperOf<omObject>(line), wrapperOf<omObject>(line)},
                                            omBlockDefinitionEntitiesErased, &out),
            0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(db->numActiveTransactions(), 0);
}

// The model is the active space; the sheet's line is replaced in the sheet.
TEST_F(BlockWrapperTest, AnInstanceThatReplacesEntitiesStaysInTheirSpace)
{
  ASSERT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(5, 0, 0));
  OdDbObjectId id;
  {
    OdDbBlockTableRecordPtr sheet = db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    id = sheet->appendOdDbEntity(line);
  }
  line = nullptr;
  omBlockDefinition* out = nullptr;
  ASSERT_EQ(document->CreateBlockDefinition(QStringLiteral("L"), QString(), 0, 0, 0, {}, {wrapperOf<omObject>(id)},
                                            omBlockDefinitionEntitiesReplaced, &out),
            1);
  EXPECT_TRUE(id.isErased());
  const auto instances = [](const OdDbObjectId& space) {
    int count = 0;
    OdDbBlockTableRecordPtr record = space.safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(); !it->done(); it->step())
      count += OdDbBlockReference::cast(it->entity().get()).isNull() ? 0 : 1;
    return count;
  };
  EXPECT_EQ(instances(db->getPaperSpaceId()), 1);
  EXPECT_EQ(instances(db->getModelSpaceId()), 0);
}

TEST_F(BlockWrapperTest, ANoteJustifiedAnewStaysWhereItIsDrawn)
{
  const OdDbObjectId id = addNote(L"one line");
  omNote_o* note = wrapperOf<omNote_o>(id);
  ASSERT_NE(note, nullptr);
  double minX, minY, minZ, maxX, maxY, maxZ;
  ASSERT_EQ(note->GetBoundingBox(&minX, &minY, &minZ, &maxX, &maxY, &maxZ), 1);
  ASSERT_EQ(note->put_Justify(omNoteJustificationBottomRight), 1);
  double x, y, z;
  note->GetPosition(&x, &y, &z);
  EXPECT_DOUBLE_EQ(x, 30);
  EXPECT_DOUBLE_EQ(y, 50 - 2.5);
  double after[6];
  note->GetBoundingBox(&after[0], &after[1], &after[2], &after[3], &after[4], &after[5]);
  EXPECT_DOUBLE_EQ(after[0], minX);
  EXPECT_DOUBLE_EQ(after[4], maxY);
  EXPECT_EQ(note->put_Justify(static_cast<omNoteJustification_e>(10)), 1);  // changes nothing
  omNoteJustification_e justification = omNoteJustificationTopLeft;
  note->get_Justify(&justification);
  EXPECT_EQ(justification, omNoteJustificationBottomRight);
  // the background mask's factor is refused outside 1 to 5
  EXPECT_EQ(note->put_BackgroundBorderOffsetFactor(0.99), 0);
  EXPECT_EQ(note->put_BackgroundBorderOffsetFactor(5), 1);
  EXPECT_EQ(note->put_LineSpaceDistance(0.5), 0);
  EXPECT_EQ(note->put_LineSpaceDistance(4.166666666666667), 1);
}

// A note's factors by row: bounds included, values outside refused with 0;
// values outside an enumeration change nothing and answer 1; the line
// distance is derived from the factor and the text height.
TEST_F(BlockWrapperTest, ANotesFactorsAndEnumerationsTakeOnlyWhatTheyCanHold)
{
  const struct
  {
    const char* name;
    std::function<int(omNote_o*)> change;
    int result;
    std::function<bool(OdDbMText*)> holds;
  } rows[] = {
    {"factor 0.25", [](omNote_o* n) { return n->put_LineSpaceFactor(0.25); }, 1, [](OdDbMText* m) { return m->lineSpacingFactor() == 0.25; }},
    {"factor 4", [](omNote_o* n) { return n->put_LineSpaceFactor(4); }, 1, [](OdDbMText* m) { return m->lineSpacingFactor() == 4.0; }},
    {"factor 4.0001", [](omNote_o* n) { return n->put_LineSpaceFactor(4.0001); }, 0, [](OdDbMText* m) { return m->lineSpacingFactor() == 1.0; }},
    {"distance of factor 2", [](omNote_o* n) { return n->put_LineSpaceDistance(2 * 4.166666666666667); }, 1,
     [](OdDbMText* m) { return std::fabs(m->lineSpacingFactor() - 2.0) < 1e-12; }},
    {"border 1", [](omNote_o* n) { return n->put_BackgroundBorderOffsetFactor(1); }, 1, [](OdDbMText* m) { return m->getBackgroundScaleFactor() == 1.0; }},
    {"border 5.01", [](omNote_o* n) { return n->put_BackgroundBorderOffsetFactor(5.01); }, 0, [](OdDbMText* m) { return m->getBackgroundScaleFactor() != 5.01; }},
    {"justification 0", [](omNote_o* n) { return n->put_Justify(static_cast<omNoteJustification_e>(0)); }, 1,
     [](OdDbMText* m) { return m->attachment() == OdDbMText::kTopLeft && m->location().isEqualTo(OdGePoint3d(0, 50, 0)); }},
    {"spacing style 3", [](omNote_o* n) { return n->put_LineSpacingStyle(static_cast<omNoteLineSpacingStyle_e>(3)); }, 1,
     [](OdDbMText* m) { return static_cast<int>(m->lineSpacingStyle()) == 1; }},
    {"direction 4", [](omNote_o* n) { return n->put_Direction(static_cast<omNoteDirection_e>(4)); }, 1,
     [](OdDbMText* m) { return m->flowDirection() == OdDbMText::kLtoR; }},
    {"an unknown style", [](omNote_o* n) { return n->put_TextStyle(QStringLiteral("NoSuchStyle")); }, 0,
     [](OdDbMText* m) { return m->textStyle() == m->database()->getTextStyleStandardId(); }},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    const OdDbObjectId id = addNote(L"two\\Plines");
    {
      OdDbMTextPtr kit = OdDbMText::cast(id.safeOpenObject(OdDb::kForWrite));
      kit->setLineSpacingFactor(1.0);
      kit->setLineSpacingStyle(static_cast<OdDb::LineSpacingStyle>(1));
      kit->setTextStyle(db->getTextStyleStandardId());
    }
    omNote_o* note = wrapperOf<omNote_o>(id);
    EXPECT_EQ(row.change(note), row.result);
    EXPECT_TRUE(row.holds(OdDbMText::cast(id.safeOpenObject()).get()));
  }

  const OdDbObjectId id = addNote(L"flow");
  OdDbMText::cast(id.safeOpenObject(OdDb::kForWrite))->setFlowDirection(OdDbMText::kRtoL);
  omNote_o* note = wrapperOf<omNote_o>(id);
  omNoteDirection_e direction = omNoteDirectionByStyle;
  ASSERT_EQ(note->get_Direction(&direction), 1);
  EXPECT_EQ(direction, omNoteDirectionLeftToRight);
  ASSERT_EQ(note->put_Direction(direction), 1);
  EXPECT_EQ(OdDbMText::cast(id.safeOpenObject())->flowDirection(), OdDbMText::kLtoR);
  double distance = 0;
  ASSERT_EQ(note->get_LineSpaceDistance(&distance), 1);
  EXPECT_DOUBLE_EQ(distance, 4.166666666666667 * OdDbMText::cast(id.safeOpenObject())->lineSpacingFactor());
  EXPECT_EQ(note->GetNormal(nullptr), 0);
  omNote_o ofALine(document.get(), addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  omMathVector* normal = reinterpret_cast<omMathVector*>(note);
  EXPECT_EQ(ofALine.GetNormal(&normal), 0);
  EXPECT_EQ(normal, nullptr);
}

// Justifications 1 to 15 keep the text's anchor; 0 and 16 are refused.
TEST_F(BlockWrapperTest, ASimpleNoteKeepsItsAnchorAcrossJustifications)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(1, 1, 0));
  omSimpleNote_o* note = wrapperOf<omSimpleNote_o>(addEntity(text.get()));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->put_Justify(static_cast<omTextJustification_e>(0)), 0);
  EXPECT_EQ(note->put_Justify(static_cast<omTextJustification_e>(16)), 0);
  for (int j = 15; j >= 1; --j)
  {
    SCOPED_TRACE(j);
    ASSERT_EQ(note->put_Justify(static_cast<omTextJustification_e>(j)), 1);
    omTextJustification_e read = static_cast<omTextJustification_e>(0);
    ASSERT_EQ(note->get_Justify(&read), 1);
    EXPECT_EQ(static_cast<int>(read), j);
  }
  double x, y, z;
  note->GetPosition(&x, &y, &z);
  EXPECT_DOUBLE_EQ(x, 1);
  EXPECT_DOUBLE_EQ(y, 1);
  EXPECT_EQ(note->put_Spacing(0), 0);
  EXPECT_EQ(note->put_Spacing(0.5), 1);
}

// A simple note moves by its justification: a fitted one takes the point as
// its first point only, a left one is moved whole; a backwards note keeps its
// flags; a note that does not open reads 0.
TEST_F(BlockWrapperTest, ASimpleNoteMovesByItsJustification)
{
  const auto make = [&](OdDb::TextHorzMode h, bool backwards) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(L"note");
    text->setPosition(OdGePoint3d(1, 1, 0));
    text->setHorizontalMode(h);
    text->setAlignmentPoint(OdGePoint3d(9, 1, 0));
    text->mirrorInX(backwards);
    const OdDbObjectId id = addEntity(text.get());
    return std::make_pair(id, wrapperOf<omSimpleNote_o>(id));
  };
  const auto points = [](const OdDbObjectId& id) {
    OdDbTextPtr text = OdDbText::cast(id.safeOpenObject());
    return std::make_pair(text->position(), text->alignmentPoint());
  };
  auto [fitId, fit] = make(OdDb::kTextFit, false);
  ASSERT_EQ(fit->SetPosition(3, 3, 0), 1);
  EXPECT_TRUE(points(fitId).first.isEqualTo(OdGePoint3d(3, 3, 0)));
  EXPECT_TRUE(points(fitId).second.isEqualTo(OdGePoint3d(9, 1, 0)));
  ASSERT_EQ(fit->SetAlignmentPoint(5, 5, 0), 1);
  EXPECT_TRUE(points(fitId).first.isEqualTo(OdGePoint3d(5, 5, 0)));
  EXPECT_TRUE(points(fitId).second.isEqualTo(OdGePoint3d(5, 5, 0)));

  auto [leftId, left] = make(OdDb::kTextLeft, true);
  ASSERT_EQ(left->SetPosition(4, 0, 0), 1);
  bool backwards = false;
  ASSERT_EQ(left->get_Backwards(&backwards), 1);
  EXPECT_TRUE(backwards);
  EXPECT_TRUE(points(leftId).first.isEqualTo(OdGePoint3d(4, 0, 0)));
  ASSERT_EQ(left->SetAlignmentPoint(7, 7, 0), 1);
  EXPECT_TRUE(points(leftId).first.isEqualTo(OdGePoint3d(7, 7, 0)));
  EXPECT_TRUE(points(leftId).second.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_EQ(left->put_Spacing(-1), 0);

  omSimpleNote_o ofALine(document.get(), addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  double height = 7;
  EXPECT_EQ(ofALine.get_Height(&height), 0);
  EXPECT_EQ(height, 0.0);
}

TEST_F(BlockWrapperTest, TheSketchManagerInsertsBlocksWithTheirAttributes)
{
  omSketchManager_o* manager = dynamic_cast<omSketchManager_o*>(sketch());
  ASSERT_NE(manager, nullptr);
  addBlock(L"B");
  omBlockInstance* out = nullptr;
  EXPECT_EQ(manager->InsertBlock(QString(), 0, 0, 0, 1, 0, &out), 0);
  EXPECT_EQ(manager->InsertBlock(QStringLiteral("NONE"), 0, 0, 0, 1, 0, &out), 0);
  EXPECT_EQ(out, nullptr);
  // a path names the block of its complete base name
  ASSERT_EQ(manager->InsertBlock(QStringLiteral("/somewhere/B.dwg"), 5, 0, 0, 2, 0, &out), 1);
  omBlockInstance_o* instance = dynamic_cast<omBlockInstance_o*>(out);
  ASSERT_NE(instance, nullptr);
  omAttribute_o* attribute = firstAttribute(instance);
  ASSERT_NE(attribute, nullptr);
  double height = 0, x = 0, y = 0, z = 0;
  attribute->get_Height(&height);
  attribute->GetPosition(&x, &y, &z);
  EXPECT_DOUBLE_EQ(height, 5);
  EXPECT_DOUBLE_EQ(x, 25);
  omObjectType_e type = static_cast<omObjectType_e>(0);
  omObject* space = nullptr;
  ASSERT_EQ(instance->GetWorkingSpace(&type, &space), 1);
  EXPECT_EQ(static_cast<int>(type), 3);
}

TEST_F(BlockWrapperTest, NotesGoInWithTheirBoxAndParameters)
{
  omSketchManager_o* manager = dynamic_cast<omSketchManager_o*>(sketch());
  ASSERT_NE(manager, nullptr);
  QString first = QStringLiteral("first"), second = QStringLiteral("second");
  const QList<QString*> lines = {&first, &second};
  omNote* out = nullptr;
  ASSERT_EQ(manager->InsertNote(10, 20, 0, 4, 5, 7, lines, &out), 1);
  omNote_o* note = dynamic_cast<omNote_o*>(out);
  ASSERT_NE(note, nullptr);
  double x, y, z, width = 0;
  note->GetPosition(&x, &y, &z);
  note->get_Width(&width);
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_DOUBLE_EQ(y, 20);
  EXPECT_DOUBLE_EQ(z, 0);
  EXPECT_DOUBLE_EQ(width, 6);
  QString text;
  note->get_Text(&text);
  EXPECT_EQ(text, QStringLiteral("first\\Psecond"));
  const struct
  {
    double height, spacing;
    const char* style;
    int result;
  } cases[] = {{2.5, 4.1667, "Standard", 1}, {2.5, 1, "Standard", 0}, {0, 4.1667, "Standard", 0},
               {2.5, 4.1667, "NO_SUCH_STYLE", 1}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.spacing);
    out = nullptr;
    EXPECT_EQ(manager->InsertNoteWithParameters(0, 10, 0, 20, 0, 0, lines, 0, c.height, omNoteJustificationMiddleCenter,
                                                omNoteLineSpacingStyleExactly, c.spacing,
                                                QString::fromLatin1(c.style), 12, &out),
              c.result);
    EXPECT_EQ(out != nullptr, c.result == 1);
  }
  omSimpleNote* simple = nullptr;
  EXPECT_EQ(manager->InsertSimpleNote(0, 0, 0, 2.5, 0, QString(), &simple), 0);
  ASSERT_EQ(manager->InsertSimpleNote(1, 2, 0, 2.5, 0, QStringLiteral("t"), &simple), 1);
}

// A reference is refused for a missing file, a file of the host drawing's
// own name, a file that is no drawing, and a block name an ordinary block has.
TEST_F(BlockWrapperTest, ExternalReferencesThatCannotBeMadeAreRefused)
{
  omSketchManager_o* manager = dynamic_cast<omSketchManager_o*>(sketch());
  ASSERT_NE(manager, nullptr);
  const QString folder = QDir::temp().filePath(QStringLiteral("om-block-wrapper-refs"));
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const auto write = [&](const QString& name) {
    QFile file(folder + QLatin1Char('/') + name);
    file.open(QIODevice::WriteOnly);
    file.write("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n0\nENDSEC\n0\nEOF\n");
    return file.fileName();
  };
  addBlock(L"B");
  const struct
  {
    QString path;
    int result;
  } cases[] = {{folder + QStringLiteral("/missing.dxf"), 0}, {write(QStringLiteral("notes.txt")), 0},
               {write(QStringLiteral("B.dxf")), 0}, {QStringLiteral("relative.dxf"), 0},
               {write(QStringLiteral("part.dxf")), 1}, {folder + QStringLiteral("/part.dxf"), 1}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.path.toStdString());
    omBlockInstance* out = nullptr;
    EXPECT_EQ(manager->InsertExternalReference(c.path, 0, 0, 0, 1, 0, &out), c.result);
    EXPECT_EQ(out != nullptr, c.result == 1);
  }
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  EXPECT_FALSE(table->has(L"missing"));
  OdDbBlockTableRecordPtr part = table->getAt(L"part", OdDb::kForRead);
  ASSERT_FALSE(part.isNull());
  OdDbObjectIdArray references;
  part->getBlockReferenceIds(references);
  EXPECT_EQ(references.size(), 2u);  // the second reuses the definition
  QDir(folder).removeRecursively();
}

// A reference whose file is missing is found nowhere (an empty path, 1) and
// is not reloaded (0, the block as it was); its block definition wrapper is
// another wrapper of the same record; an id that is no reference has no
// place in the graph and empties the list all the same.
TEST_F(BlockWrapperTest, AReferenceToAMissingFileIsFoundNowhereAndNotReloaded)
{
  const QString missing = QDir::temp().filePath(QStringLiteral("om-block-wrapper-gone/none.dxf"));
  const OdDbObjectId id =
      OdDbXRefManExt::addNewXRefDefBlock(db.get(), CKrString(missing).toOdString(), L"GONE", false)->objectId();
  omExternalReference_o* reference = omDocument_o::getOmObject<omExternalReference_o>(id, document.get());
  ASSERT_NE(reference, nullptr);
  QString found = QStringLiteral("x");
  ASSERT_EQ(reference->GetFoundInPath(&found), 1);
  EXPECT_TRUE(found.isEmpty());
  EXPECT_EQ(reference->Reload(), 0);
  EXPECT_EQ(circlesOf(id), 0);
  omBlockDefinition* definition = nullptr;
  ASSERT_EQ(reference->GetBlockDefinition(&definition), 1);
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(static_cast<int>(definition->getOmType()), 6);
  EXPECT_NE(static_cast<omObject*>(definition), static_cast<omObject*>(reference));
  QString path;
  ASSERT_EQ(reference->get_PathName(&path), 1);
  EXPECT_EQ(path, QDir::toNativeSeparators(missing));

  omExternalReference_o notInTheGraph(document.get(), addBlock(L"PLAIN"));
  QList<omExternalReference*> parents = {nullptr, nullptr};
  EXPECT_EQ(notInTheGraph.GetParents(&parents), 0);
  EXPECT_TRUE(parents.isEmpty());
}

// A reference that nests another kept in a folder of its own: the nested one
// is a reference of the drawing too, a child of the first and not at the top
// level, found where the first one's drawing finds it; the styles of the
// first are named after it beside the host's own. A drawing that nests the
// host drawing is refused.
TEST_F(BlockWrapperTest, NestedReferencesAnswerWhatTheDrawingHolds)
{
  const QString folder = QDir::temp().filePath(QStringLiteral("om-block-wrapper-nested"));
  const auto save = [&](OdDbDatabase* drawing, const QString& name) { return saveDrawing(drawing, folder, name); };
  const QString bPath = writeNestedPair(folder);
  const QString aPath = folder + QStringLiteral("/parts/A.dxf");

  const OdDbObjectId hostDashed = addLinetype(db, L"DASHED", 2);
  omSketchManager_o* manager = dynamic_cast<omSketchManager_o*>(sketch());
  omBlockInstance* out = nullptr;
  ASSERT_EQ(manager->InsertExternalReference(aPath, 0, 0, 0, 1, 0, &out), 1);
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  ASSERT_TRUE(table->has(L"A") && table->has(L"B"));
  auto* a = omDocument_o::getOmObject<omExternalReference_o>(table->getAt(L"A"), document.get());
  auto* nested = omDocument_o::getOmObject<omExternalReference_o>(table->getAt(L"B"), document.get());
  QList<omExternalReference*> children;
  ASSERT_EQ(a->GetChildren(&children), 1);
  ASSERT_EQ(children.size(), 1);
  EXPECT_EQ(children[0]->IsSame(nested), 1);
  QList<omExternalReference*> parents = {nullptr};
  ASSERT_EQ(nested->GetParents(&parents), 1);
  ASSERT_EQ(parents.size(), 1);
  EXPECT_EQ(parents[0]->IsSame(a), 1);
  ASSERT_EQ(a->GetParents(&parents), 1);
  EXPECT_TRUE(parents.isEmpty());  // the host drawing is no reference
  bool top = true;
  ASSERT_EQ(nested->IsTopLevel(&top), 1);
  EXPECT_FALSE(top);
  ASSERT_EQ(a->IsTopLevel(&top), 1);
  EXPECT_TRUE(top);
  QString found;
  ASSERT_EQ(nested->GetFoundInPath(&found), 1);
  EXPECT_EQ(QFileInfo(found).canonicalFilePath().toStdString(), QFileInfo(bPath).canonicalFilePath().toStdString());
  EXPECT_EQ(circlesOf(table->getAt(L"B")), 1);
  // The host's records beside those named after the references; the
  // built-in line types stay the host's alone.
  const struct
  {
    OdDbObjectId table;
    std::vector<const wchar_t*> present, absent;
  } records[] = {
      {db->getTextStyleTableId(), {L"Standard", L"A|Standard", L"B|Standard"}, {}},
      {db->getLinetypeTableId(),
       {L"DASHED", L"B|DASHED", L"Continuous", L"ByLayer"},
       {L"A|DASHED", L"B|Continuous", L"B|ByLayer", L"B|ByBlock"}},
  };
  for (const auto& row : records)
  {
    OdDbSymbolTablePtr opened = OdDbSymbolTable::cast(row.table.safeOpenObject());
    for (const wchar_t* name : row.present)
      EXPECT_TRUE(opened->has(name)) << QString::fromWCharArray(name).toStdString();
    for (const wchar_t* name : row.absent)
      EXPECT_FALSE(opened->has(name)) << QString::fromWCharArray(name).toStdString();
  }
  {
    OdDbBlockTableRecordPtr b = table->getAt(L"B").safeOpenObject();
    OdDbBlockTableRecordIteratorPtr circle = b->newIterator();
    EXPECT_EQ(circle->entity()->linetype(), OdString(L"B|DASHED"));
    EXPECT_NE(circle->entity()->linetypeId(), hostDashed);
  }

  // The host saved as a file, and a drawing that nests it.
  table = nullptr;
  const QString hostPath = save(db, QStringLiteral("host.dxf"));
  const QString loopPath =
      save(nestingDrawing(CKrString(hostPath).toOdString(), L"host"), QStringLiteral("parts/loop.dxf"));
  document.reset();
  db = OdDbDatabasePtr(db->appServices()->readFile(CKrString(hostPath).toOdString()));
  document = std::make_unique<omDocument_o>(nullptr, db.get());
  manager = dynamic_cast<omSketchManager_o*>(sketch());
  EXPECT_EQ(manager->InsertExternalReference(loopPath, 0, 0, 0, 1, 0, &out), 0);
  table = db->getBlockTableId().safeOpenObject();
  EXPECT_FALSE(table->has(L"loop"));
  QDir(folder).removeRecursively();
}

// A block brought in from a drawing file that nests a reference kept in
// another folder: the reference arrives as a reference of the drawing,
// found where the file finds it, loaded once.
TEST_F(BlockWrapperTest, ABlockFromAFileBringsTheReferencesItNestsLoaded)
{
  const QString folder = QDir::temp().filePath(QStringLiteral("om-block-wrapper-file-nesting"));
  const QString bPath = writeNestedPair(folder);
  omSketchManager_o* manager = dynamic_cast<omSketchManager_o*>(sketch());
  for (int i = 0; i < 2; ++i)
  {
    omBlockInstance* out = nullptr;
    ASSERT_EQ(manager->InsertBlock(folder + QStringLiteral("/parts/A.dxf"), i * 10, 0, 0, 1, 0, &out), 1);
  }
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  ASSERT_TRUE(table->has(L"A") && table->has(L"B"));
  OdDbBlockTableRecordPtr a = table->getAt(L"A").safeOpenObject();
  EXPECT_FALSE(a->isFromExternalReference());
  OdDbBlockTableRecordPtr b = table->getAt(L"B").safeOpenObject();
  EXPECT_EQ(b->xrefStatus(), OdDb::kXrfResolved);
  EXPECT_EQ(circlesOf(b->objectId()), 1);
  QString found;
  ASSERT_EQ(omDocument_o::getOmObject<omExternalReference_o>(b->objectId(), document.get())->GetFoundInPath(&found), 1);
  EXPECT_EQ(QFileInfo(found).canonicalFilePath().toStdString(), QFileInfo(bPath).canonicalFilePath().toStdString());
  QDir(folder).removeRecursively();
}
} // namespace
