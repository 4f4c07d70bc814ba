// What sheets keep in a drawing and bring back from its file: a layer's
// colour, line weight and transparency in one viewport, a view's background
// (owned by the drawing's background dictionary), coordinate system and
// layout, the layout's viewports, the active tile, and the current print style.
#include <kit/DbBackground.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbLine.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

namespace
{
// Sets up layers, views, layouts and print styles in a database and checks what a copy read from
// its DXF holds. The fixture makes a new db for each test; reloaded() writes it to memory and
// reads that into a second database, so a value that is not filed is missing there. Object ids
// belong to one database, so sameHandle() finds an object's counterpart in the copy by its handle.
// Tests close the objects they have open for writing before they reload.
class NamedStream : public OdMemoryStream
{
public:
  OdString fileName() override { return L"sheets.dxf"; }
};

class SheetObjects : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // Another suite in the same process may have initialised the library already, so this runs
    // only if none did.
    if (!odIsInitialized())
      odInitialize(OdRxObjectImpl<OdRxSystemServices>::createObject());
  }

  // The copy is independent of db, which stays as it was: a test can reload and then still undo in
  // the original.
  OdDbDatabasePtr reloaded()
  {
    // Attaching takes over the reference that new gives the object; adding another would leak the
    // stream.
    OdSmartPtr<NamedStream> out(new OdRxObjectImpl<NamedStream>(), kOdRxObjAttach);
    db->writeFile(out.get(), OdDb::kDxf, OdDb::vAC32);
    OdSmartPtr<NamedStream> in(new OdRxObjectImpl<NamedStream>(), kOdRxObjAttach);
    // A second stream gets the written bytes, so reading does not depend on where writing left the
    // first one.
    in->setData(out->data());
    OdDbDatabasePtr copy = OdDbDatabase::createObject();
    copy->readFile(in.get());
    return copy;
  }

  // A viewport on a new sheet S2; its handle, to find it in a reloaded copy.
  OdDbObjectId addViewport()
  {
    odDbLayoutManager()->createLayout(L"S2", db.get());
    OdDbLayoutPtr layout = OdDbLayout::cast(db->findLayoutNamed(L"S2").openObject());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject(OdDb::kForWrite));
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    // Defaults come first, so that they cannot replace the centre and size set next.
    viewport->setDatabaseDefaults(db.get());
    viewport->setCenterPoint(OdGePoint3d(60, 45, 0));
    viewport->setWidth(100);
    viewport->setHeight(70);
    // Layout, block and viewport close on return, so the caller gets an id it can open in any
    // mode.
    return block->appendOdDbEntity(viewport);
  }

  OdDbObjectId addLayer(const OdString& name)
  {
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite));
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return layers->add(layer);
  }

  static OdSmartPtr<OdDbHostAppServices> services()
  {
    // Made at the first call and shared by the databases of all tests, so it has to outlive each
    // of them.
    static OdSmartPtr<OdDbHostAppServices> host = OdRxObjectImpl<OdDbHostAppServices>::createObject();
    return host;
  }

  // Runs when the fixture of a test is constructed, which is after SetUpTestSuite, so the library
  // is ready by then.
  OdDbDatabasePtr db = services()->createDatabase(true, OdDb::kMetric);
};

OdDbObjectId sameHandle(OdDbDatabase* copy, const OdDbObjectId& id)
{
  // The handle is what the file keeps; the id itself still refers to the object in the first
  // database.
  return copy->getOdDbObjectId(id.getHandle());
}

TEST_F(SheetObjects, ALayerKeepsItsOwnValuesInOneViewportThroughTheFile)
{
  const OdDbObjectId viewport = addViewport();
  const OdDbObjectId none;
  const OdDbObjectId layerId = addLayer(L"L1");
  {
    // The inner scope closes the layer before the drawing is written.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject(OdDb::kForWrite));
    OdCmColor red;
    red.setColorIndex(1);
    layer->setColor(red, viewport);
    layer->setLineWeight(OdDb::kLnWt050, viewport);
    layer->setTransparency(OdCmTransparency(OdUInt8(127)), viewport);
    // The layer's own value is no override.
    layer->setLineWeight(layer->lineWeight(), OdDbObjectId(viewport));
    // An override needs a viewport to belong to, so a null id is refused.
    EXPECT_THROW(layer->setColor(red, none), OdError);
  }
  OdDbDatabasePtr copy = reloaded();
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(copy->getLayerTableId().openObject());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layers->getAt(L"L1", OdDb::kForWrite));
  const OdDbObjectId there = sameHandle(copy.get(), viewport);
  bool overridden = false;
  EXPECT_EQ(layer->color(there, &overridden).colorIndex(), 1);
  EXPECT_TRUE(overridden);
  // The 0.50 override was followed by the layer's own weight for the same viewport, which takes
  // the override away: the value is the layer's and the flag is false.
  EXPECT_EQ(layer->lineWeight(there, &overridden), layer->lineWeight());
  EXPECT_FALSE(overridden);
  EXPECT_EQ(layer->transparency(there).alpha(), 127);
  // An id that is no viewport with overrides, here that of paper space, is answered with the
  // layer's own colour.
  EXPECT_EQ(layer->color(copy->getPaperSpaceId(), &overridden), layer->color());
  EXPECT_FALSE(overridden);
  // Removes the colour alone. The transparency of 127 is still overridden, so hasOverrides() stays
  // true until the next removal.
  layer->removeViewportOverrides(there, OdDbLayerTableRecord::kColorOverride);
  layer->color(there, &overridden);
  EXPECT_FALSE(overridden);
  EXPECT_TRUE(layer->hasOverrides(there));
  // Unlike in setColor, a null id is accepted here, and the viewport's remaining overrides go.
  layer->removeViewportOverrides(OdDbObjectId());
  EXPECT_FALSE(layer->hasOverrides(there));
}

TEST_F(SheetObjects, AViewsBackgroundIsOwnedByTheBackgroundDictionaryAndComesBackWithItsLayout)
{
  OdDbSolidBackgroundPtr solid = OdDbSolidBackground::createObject();
  solid->setColorSolid(OdCmEntityColor(10, 20, 30));
  const OdDbObjectId backgroundId = oddbAddBackground(db.get(), solid.get());
  OdDbGradientBackgroundPtr gradient = OdDbGradientBackground::createObject();
  // A gradient without a middle colour: none has to come back as none and not as some colour.
  gradient->setColorMiddle(OdCmEntityColor(OdCmEntityColor::kNone));
  // The second background added, so it is the entry looked up as "Background2" in the copy.
  oddbAddBackground(db.get(), gradient.get());
  OdDbUCSTablePtr systems = OdDbUCSTable::cast(db->getUCSTableId().openObject(OdDb::kForWrite));
  OdDbUCSTableRecordPtr u1 = OdDbUCSTableRecord::createObject();
  u1->setName(L"U1");
  u1->setOrigin(OdGePoint3d(10, 0, 0));
  const OdDbObjectId u1Id = systems->add(u1);
  OdDbViewTablePtr views = OdDbViewTable::cast(db->getViewTableId().openObject(OdDb::kForWrite));
  OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
  view->setName(L"V1");
  // The view joins the table before it gets its background, coordinate system and layout, so these
  // references are set on a record that is in the database.
  views->add(view);
  view->setBackground(backgroundId);
  view->setUcs(u1Id);
  odDbLayoutManager()->createLayout(L"S2", db.get());
  const OdDbObjectId s2 = db->findLayoutNamed(L"S2");
  view->setLayout(s2);
  // Closes everything still open, tables included, before the drawing is written.
  views.release(), view.release(), systems.release(), u1.release(), solid.release(), gradient.release();

  OdDbDatabasePtr copy = reloaded();
  OdDbViewTablePtr copyViews = OdDbViewTable::cast(copy->getViewTableId().openObject());
  OdDbViewTableRecordPtr v1 = OdDbViewTableRecord::cast(copyViews->getAt(L"V1", OdDb::kForRead));
  ASSERT_FALSE(v1.isNull());
  OdDbSolidBackgroundPtr back = OdDbSolidBackground::cast(v1->background().openObject());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back->colorSolid().red(), 10);
  // With false the dictionary is only looked up, not created, so the check cannot pass on one made
  // just now.
  EXPECT_EQ(back->ownerId(), oddbGetBackgroundDictionaryId(copy.get(), false));
  EXPECT_TRUE(v1->isUcsAssociatedToView());
  OdDbUCSTableRecordPtr named = OdDbUCSTableRecord::cast(v1->ucsName().openObject());
  ASSERT_FALSE(named.isNull());
  EXPECT_EQ(named->getName(), OdString(L"U1"));
  // Found in two ways, by handle and by name, to show that the view refers to the sheet's own
  // layout and not to a second one.
  EXPECT_EQ(v1->getLayout(), sameHandle(copy.get(), s2));
  EXPECT_EQ(v1->getLayout(), copy->findLayoutNamed(L"S2"));
  OdDbDictionaryPtr folder = OdDbDictionary::cast(oddbGetBackgroundDictionaryId(copy.get(), false).openObject());
  ASSERT_EQ(folder->numEntries(), 2u);
  OdDbGradientBackgroundPtr two = OdDbGradientBackground::cast(folder->getAt(L"Background2", OdDb::kForRead));
  ASSERT_FALSE(two.isNull());
  EXPECT_TRUE(two->colorMiddle().isNone());
}

TEST_F(SheetObjects, ALayoutListsItsViewportsWithItsOwnFirstAndTheActiveTileCanBeChosen)
{
  const OdDbObjectId viewport = addViewport();
  OdDbLayoutPtr layout = OdDbLayout::cast(db->findLayoutNamed(L"S2").openObject());
  OdDbObjectIdArray ids;
  layout->getViewportArray(ids);
  ASSERT_FALSE(ids.empty());
  // The viewport added by the test comes after the sheet's own one, which is first and is what
  // overallVportId() returns.
  EXPECT_EQ(ids.last(), viewport);
  EXPECT_EQ(layout->overallVportId(), ids.first());
  OdDbLayoutPtr model = OdDbLayout::cast(db->findLayoutNamed(L"Model").openObject());
  // The array still holds the viewports of S2, so an empty result shows both that the call
  // replaces old content and that the model layout lists none.
  model->getViewportArray(ids);
  EXPECT_TRUE(ids.empty());

  OdDbViewportTablePtr tiles = OdDbViewportTable::cast(db->getViewportTableId().openObject(OdDb::kForWrite));
  OdDbViewportTableRecordPtr second = OdDbViewportTableRecord::createObject();
  // Bearing this name does not make a tile the active one: adding it changes nothing until
  // setActiveViewportId() names its id.
  second->setName(L"*Active");
  const OdDbObjectId secondId = tiles->add(second);
  EXPECT_NE(db->getActiveViewportId(), secondId);
  db->setActiveViewportId(secondId);
  EXPECT_EQ(db->getActiveViewportId(), secondId);
  // The id must be that of a tile; a layer's is refused.
  EXPECT_THROW(db->setActiveViewportId(db->getLayerZeroId()), OdError);
}

// CPLOTSTYLE names the print style of new entities: by layer, by block, the
// default entry, or an entry of "ACAD_PLOTSTYLENAME" (made for a new name).
TEST_F(SheetObjects, TheCurrentPrintStyleIsKeptByTypeAndEntryThroughTheFileAndUndo)
{
  auto current = [](OdDbDatabase* d) { return d->getSysVar(L"CPLOTSTYLE")->getString(); };
  auto set = [this](const OdString& name) { db->setSysVar(L"CPLOTSTYLE", OdResBuf::newRb(OdResBuf::kRtString, name)); };
  // Colour-dependent print styles have no names.
  EXPECT_EQ(current(db.get()), OdString(L"ByColor"));
  set(L"bycolor");
  // While styles depend on colour, ByColor is accepted in any case of letters and other names are
  // refused.
  EXPECT_THROW(set(L"ByBlock"), OdError);
  db->setPSTYLEMODE(false);
  EXPECT_EQ(current(db.get()), OdString(L"ByLayer"));
  // Names match without regard to case and read back in their standard spelling, so "normal" gives
  // "Normal" and type 2. Keep BYLAYER last: the checks after the loop and after the undo expect
  // type 0.
  const struct
  {
    const wchar_t* name;
    const wchar_t* read;
    int type;
  } cases[] = {{L"ByBlock", L"ByBlock", 1}, {L"normal", L"Normal", 2}, {L"Hidden", L"Hidden", 3}, {L"BYLAYER", L"ByLayer", 0}};
  for (const auto& c : cases)
  {
    set(c.name);
    EXPECT_EQ(current(db.get()), OdString(c.read)) << c.type;
    EXPECT_EQ(db->getCEPSNTYPE(), c.type);
    // Only type 3 refers to a dictionary entry; the other types leave the id null.
    EXPECT_EQ(db->getCEPSNID().isNull(), c.type != 3);
  }
  EXPECT_THROW(set(L""), OdError);
  EXPECT_THROW(db->setCEPSNTYPE(4), OdError);
  // Both refused calls left the type as the last case set it.
  EXPECT_EQ(db->getCEPSNTYPE(), 0);

  // All changes to db from here to undo() belong to this record, the new line included.
  db->startUndoRecord();
  set(L"Hidden");
  OdDbDictionaryPtr names = OdDbDictionary::cast(
      OdDbDatabaseObjects::standardDictionaryId(db.get(), OdDbStandardDictionaries::kPlotStyleNames, false).openObject());
  ASSERT_FALSE(names.isNull());
  EXPECT_EQ(db->getCEPSNID(), names->getAt(L"Hidden"));
  EXPECT_TRUE(names->has(L"Normal"));
  names.release();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db.get());
  EXPECT_EQ(line->plotStyleName(), OdString(L"Hidden"));
  // A style named on the entity takes the drawing's entry of the name.
  line->setPlotStyleName(L"ByBlock");
  // ByBlock first takes the line off the entry, so this call has to find it again by name, in
  // other letters. It must give the existing entry and not make a second one.
  line->setPlotStyleName(L"hidden");
  OdDbObjectId entry;
  EXPECT_EQ(line->getPlotStyleNameId(entry), OdDb::kPlotStyleNameById);
  EXPECT_EQ(entry, db->getCEPSNID());
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  const OdDbObjectId lineId = model->appendOdDbEntity(line);
  model.release(), line.release();

  OdDbDatabasePtr copy = reloaded();
  EXPECT_EQ(copy->getCEPSNTYPE(), 3);
  EXPECT_EQ(current(copy.get()), OdString(L"Hidden"));
  // Ids of two databases cannot be compared directly, so the entry is matched by handle.
  EXPECT_EQ(copy->getCEPSNID(), sameHandle(copy.get(), db->getCEPSNID()));
  OdDbEntityPtr there = OdDbEntity::cast(sameHandle(copy.get(), lineId).openObject());
  ASSERT_FALSE(there.isNull());
  EXPECT_EQ(there->plotStyleName(), OdString(L"Hidden"));

  db->undo();
  // Back to the style set by the last case of the loop, with no entry referred to.
  EXPECT_EQ(current(db.get()), OdString(L"ByLayer"));
  EXPECT_TRUE(db->getCEPSNID().isNull());
  // Colour-dependent drawings take no print style for new entities.
  set(L"ByBlock");
  db->setPSTYLEMODE(true);
  OdDbLinePtr plain = OdDbLine::createObject();
  plain->setDatabaseDefaults(db.get());
  // ByBlock was current when the mode changed, yet the new line gets ByLayer.
  EXPECT_EQ(plain->plotStyleName(), OdString(L"ByLayer"));
}
} // namespace
