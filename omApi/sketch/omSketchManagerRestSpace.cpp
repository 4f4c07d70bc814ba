// The sketch manager's attribute definitions, tables, regions and
// hyperlink areas, the listing and extents of its space, and the detaching
// of external references and pictures.
#include "omSketchManager_o.h"

#include "omSketchEditSupport.h"

#include "document/omDocument_o.h"
#include "document/omSelectionFilter_o.h"
#include "document/omWrapperDispatch.h"
#include "object/omWrapperLookup.h"
#include "object/omDbObject.h"
#include "curves/omPolyLine_o.h"
#include "areas/omRegion_o.h"
#include "text/omTable_o.h"
#include "text/omTextWrappers.h"
#include "values/omValueObjects.h"

#include <om/omBlockDefinition.h>
#include <om/omExternalReference.h>
#include <om/omReferenceImage.h>

#include <kit/Db3dPolyline.h>
#include <kit/DbArc.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockTable.h>
#include <kit/DbCircle.h>
#include <kit/DbDictionary.h>
#include <kit/DbEllipse.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbRegion.h>
#include <kit/DbSpline.h>
#include <kit/DbTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>
#include <kit/SysVarInfo.h>

#include <cmath>

using omSketchEdit::entityOf;
using omSketchEdit::inTemporaryEntityMode;

namespace
{
// Shared last step of the attribute definition, region and hyperlink area methods. The entity must
// be fully set up beforehand, since this either wraps it as a temporary object or appends it and
// wraps it by its new id. A null result means no block or no wrapper.
template <class T>
T* wrapSpace(omSketchManager_o* sketch, const OdDbEntityPtr& entity, const wchar_t* name)
{
  if (inTemporaryEntityMode())
    return omDocument_o::getOmObject<T>(entity, nullptr);
  sketch->StartUndoRecord(CKrString(name));
  OdDbBlockTableRecordPtr block = sketch->GetBlockTableRecord();
  if (block.isNull())
    return nullptr;
  const OdDbObjectId id = block->appendOdDbEntity(entity.get());
  block = nullptr;
  return omDocument_o::getOmObject<T>(id, sketch->GetomDoc());
}

// The current coordinate system's plane to world: the working plane of
// the drawing (model or sheet by TILEMODE).
OdGeMatrix3d workingPlaneToWorld(OdDbDatabase* database)
{
  // TILEMODE is nonzero in model space. The sheet keeps its own coordinate system in the variables
  // with the P prefix, so origin and both axes must come from the same set.
  const bool model = database->getSysVar(L"TILEMODE")->getInt16() != 0;
  const OdGePoint3d origin = database->getSysVar(model ? L"UCSORG" : L"PUCSORG")->getPoint3d();
  // The axis directions are stored as points and are turned into vectors when the plane is built.
  const OdGePoint3d x = database->getSysVar(model ? L"UCSXDIR" : L"PUCSXDIR")->getPoint3d();
  const OdGePoint3d y = database->getSysVar(model ? L"UCSYDIR" : L"PUCSYDIR")->getPoint3d();
  // The kit's matrix leads from world to plane, so it is inverted. With an origin of (10, 0, 0)
  // and world axes, the plane point (1, 2, 0) comes out at (11, 2, 0).
  return OdGeMatrix3d::worldToPlane(OdGePlane(origin, x.asVector(), y.asVector())).inverse();
}

// The kit's horizontal and vertical modes of a text justification 1 to 15;
// false outside.
bool justificationModes(int value, OdDb::TextHorzMode* horizontal, OdDb::TextVertMode* vertical)
{
  // Each pair is horizontal mode, then vertical mode, and the row is the value less one:
  // justification 8 reads row 7 and gives horizontal 1 and vertical 3.
  static const int kModes[15][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 3}, {1, 3},
                                    {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};
  // Outside the range the two outputs keep what the caller put in them.
  if (value < 1 || value > 15)
    return false;
  *horizontal = static_cast<OdDb::TextHorzMode>(kModes[value - 1][0]);
  *vertical = static_cast<OdDb::TextVertMode>(kModes[value - 1][1]);
  return true;
}

// The last attribute definition of the space that is not erased; null when none.
OdDbAttributeDefinitionPtr lastDefinition(const OdDbBlockTableRecordPtr& block)
{
  OdDbAttributeDefinitionPtr last;
  // The walk goes through the whole space and overwrites its result at each definition, so the one
  // left at the end is the last in space order.
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
  {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->entity().get());
    if (!definition.isNull())
      last = definition;
  }
  return last;
}

// The new definition takes the previous one's style, modes, normal, height
// and rotation and lies 1.5 of its heights below it.
void placeBelow(OdDbAttributeDefinition* definition, const OdDbAttributeDefinition* previous)
{
  // These calls replace the style, justification, height and rotation that
  // InsertAttributeDefinition has just set from its arguments. Tag, prompt, value and the mode
  // flags stay as the caller gave them.
  definition->setTextStyle(previous->textStyle());
  definition->setVerticalMode(previous->verticalMode());
  definition->setHorizontalMode(previous->horizontalMode());
  definition->setNormal(previous->normal());
  definition->setHeight(previous->height());
  definition->setRotation(previous->rotation());
  // The slant is taken from the text style record, not from the previous definition; if the style
  // cannot be opened, the slant is left as it was.
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(previous->textStyle().openObject().get());
  if (!style.isNull())
    definition->setOblique(style->obliquingAngle());
  // Down in the text's own sense: the negative Y axis is turned by the text's rotation and then
  // carried into the plane of its normal. At rotation 0 it points down, at a quarter turn it
  // points along positive X.
  OdGeVector3d d = -OdGeVector3d::kYAxis;
  d.rotateBy(previous->rotation(), OdGeVector3d::kZAxis);
  d.transformBy(OdGeMatrix3d::planeToWorld(previous->normal()));
  // With a previous height of 2 the step is 3, so an unrotated text at (5, 10, 0) puts the new one
  // at (5, 7, 0).
  d = d.normalize() * (1.5 * previous->height());
  // Both points move by the same vector, so the new text keeps the previous one's relation between
  // position and alignment point.
  definition->setPosition(previous->position() + d);
  definition->setAlignmentPoint(previous->alignmentPoint() + d);
}

// One of the region's boundary kinds.
bool regionCurve(const OdDbEntity* entity)
{
  // InsertRegion passes only these kinds to the kit; anything else in the caller's list is ignored
  // instead of failing the call.
  return entity->isKindOf(OdDb3dPolyline::desc()) || entity->isKindOf(OdDbArc::desc()) ||
         entity->isKindOf(OdDbCircle::desc()) || entity->isKindOf(OdDbLine::desc()) ||
         entity->isKindOf(OdDbPolyline::desc()) || entity->isKindOf(OdDbSpline::desc()) ||
         entity->isKindOf(OdDbEllipse::desc());
}

// The layer of the hyperlink areas, made in red when missing.
bool hyperlinkLayer(OdDbDatabase* database, const OdString& name)
{
  // Opened for writing from the start, because a missing layer is added through this same pointer.
  OdDbLayerTablePtr table = OdDbLayerTable::cast(database->getLayerTableId().openObject(OdDb::kForWrite).get());
  if (table.isNull())
    return false;
  // A layer that already exists keeps its colour and other settings.
  if (!table->has(name))
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdCmColor red;
    red.setColorIndex(1);
    layer->setColor(red);
    table->add(layer);
  }
  return true;
}
} // namespace

int omSketchManager_o::InsertAttributeDefinition(const QString& tag, const QString& prompt, const QString& value,
                                                 double x, double y, double z, const QString& style,
                                                 omTextJustification_e justification, double height,
                                                 double rotation, bool constant, bool invisible, bool preset,
                                                 bool verifiable, bool lockPosition, bool below,
                                                 omAttributeDefinition** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  OdDb::TextHorzMode horizontal = OdDb::kTextLeft;
  OdDb::TextVertMode vertical = OdDb::kTextBase;
  // Comes last in the chain because the justification check also fills in the two modes used
  // further down. The negated height test refuses zero, negative values and NaN alike.
  if (!(height > 0) || tag.isEmpty() || database == nullptr || GetBlockTableRecord().isNull() ||
      !std::isfinite(height) || !std::isfinite(rotation) || !std::isfinite(x) || !std::isfinite(y) ||
      !std::isfinite(z) || !justificationModes(static_cast<int>(justification), &horizontal, &vertical))
    return 0;
  try
  {
    OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(database->getTextStyleTableId().safeOpenObject());
    // An empty style name and a name not in the table both end as a null id, so the caller must
    // name an existing text style; there is no fallback to the current one.
    const OdDbObjectId named = style.isEmpty() ? OdDbObjectId() : styles->getAt(CKrString(style).toOdString());
    if (named.isNull())
      return 0;
    // If the drawing's current text style no longer opens, it is set to the standard style before
    // the new definition takes its defaults from the drawing. This changes the drawing itself, not
    // just the definition.
    if (OdDbTextStyleTableRecord::cast(database->getTEXTSTYLE().openObject().get()).isNull())
      database->setTEXTSTYLE(database->getTextStyleStandardId());
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setDatabaseDefaults(database, false);
    definition->setTag(CKrString(tag).toOdString());
    definition->setPrompt(CKrString(prompt).toOdString());
    definition->setTextString(CKrString(value).toOdString());
    definition->setRotation(rotation);
    // Applied while the definition has no position of its own yet: it turns the text into the
    // working plane, and x, y and z are then set as given. Run after setPosition, it would move
    // the point as well.
    definition->transformBy(workingPlaneToWorld(database));
    definition->setVerticalMode(vertical);
    definition->setHorizontalMode(horizontal);
    definition->setPosition(OdGePoint3d(x, y, z));
    // Which of the two points places the text depends on the justification, so both get the same
    // coordinates.
    definition->setAlignmentPoint(OdGePoint3d(x, y, z));
    definition->setInvisible(invisible);
    definition->setConstant(constant);
    definition->setVerifiable(verifiable);
    definition->setPreset(preset);
    definition->setLockPositionInBlock(lockPosition);
    definition->setHeight(height);
    definition->setTextStyle(named);
    if (below)
    {
      // Looked up before the new definition is appended, otherwise it would find itself. In a
      // space with no definition the text stays at x, y, z.
      OdDbAttributeDefinitionPtr previous = lastDefinition(GetBlockTableRecord());
      if (!previous.isNull())
        placeBelow(definition.get(), previous.get());
    }
    *out = wrapSpace<omAttributeDefinition_o>(this, OdDbEntityPtr(definition.get()), L"InsertAttributeDefinition");
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}

// Rows: 0 the title, 1 the header, the rest data; a row of type 1 (title)
// is one merged cell. A table of no rows is appended plainly.
int omSketchManager_o::InsertTable(double x, double y, long rows, long columns, double rowHeight,
                                   double columnWidth, omTableCellType_e title, omTableCellType_e header,
                                   omTableCellType_e data, omTable** out)
{
  if (rows < 0 || columns < 0 || out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  // The upper limit of 32767 rows and columns, with the test for negatives above, keeps the later
  // conversion to unsigned within range.
  if (database == nullptr || GetBlockTableRecord().isNull() || rows > 0x7fff || columns > 0x7fff ||
      !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rowHeight) || !std::isfinite(columnWidth))
    return 0;
  try
  {
    OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(database);
    table->setPosition(OdGePoint3d(x, y, 0.0));
    // Columns and rows are set before the width and height, which are then given once for the
    // whole table.
    table->setNumColumns(static_cast<OdUInt32>(columns));
    table->setNumRows(static_cast<OdUInt32>(rows));
    table->setColumnWidth(columnWidth);
    table->setRowHeight(rowHeight);
    // A temporary table is handed out at this point, so the three row types and the drawing's
    // table style play no part in it.
    if (inTemporaryEntityMode())
    {
      *out = omDocument_o::getOmObject<omTable_o>(OdDbObjectPtr(table.get()), nullptr);
      return *out != nullptr ? 1 : 0;
    }
    StartUndoRecord(CKrString(L"InsertTable"));
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    const OdDbObjectId id = block->appendOdDbEntity(table.get());
    block = nullptr;
    // The last column index is forced to 0 for a table without columns, since subtracting one from
    // an unsigned zero would wrap to a huge number.
    const OdUInt32 n = table->numRows(), last = table->numColumns() > 0 ? table->numColumns() - 1 : 0;
    if (n > 0 && table->numColumns() > 0)
    {
      // Row 1 exists only from two rows on. With three columns the call merges columns 0 to 2 of
      // that row into one cell.
      if (static_cast<int>(header) == 1 && n >= 2)
        table->mergeCells(1, 1, 0, last);
      // Data rows start at 2, and each is merged by itself; a single call over the whole range
      // would make one large cell of them.
      if (static_cast<int>(data) == 1)
        for (OdUInt32 row = 2; row < n; ++row)
          table->mergeCells(row, row, 0, last);
      // The first row is handled the other way round: it is left as it is for a title and split
      // into separate cells for the other types.
      if (static_cast<int>(title) != 1)
        table->unmergeCells(0, 0, 0, last);
    }
    table->setTableStyle(database->tablestyle());
    OdDbTableStylePtr style = OdDbTableStyle::cast(database->tablestyle().openObject().get());
    if (!style.isNull())
    {
      table->setFlowDirection(style->flowDirection());
      // Indexed by the cell type's value, 1 to 3; any other value takes the data style in the
      // function below.
      static const OdDb::RowType kRow[4] = {OdDb::kUnknownRow, OdDb::kTitleRow, OdDb::kHeaderRow, OdDb::kDataRow};
      auto nameOf = [&](omTableCellType_e type) {
        const int v = static_cast<int>(type);
        return style->cellStyleName(v >= 1 && v <= 3 ? kRow[v] : OdDb::kDataRow);
      };
      // Cell styles are given cell by cell. In a table of 4 rows, row 0 takes the title type, row
      // 1 the header type, and rows 2 and 3 the data type.
      for (OdUInt32 row = 0; row < n; ++row)
        for (OdUInt32 column = 0; column < table->numColumns(); ++column)
          table->setCellStyle(row, column, nameOf(row == 0 ? title : row == 1 ? header : data));
    }
    // The table is released before it is wrapped by id, so the wrapper does not meet it still held
    // by this method.
    table = nullptr;
    *out = omDocument_o::getOmObject<omTable_o>(id, GetomDoc());
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}

// Regions from the closed loops of the curves; other elements are skipped.
// With DELOBJ on, the curves of regions put in the drawing are erased.
int omSketchManager_o::InsertRegion(const QList<omObject*>& entities, QList<omRegion*>* out)
{
  OdDbDatabase* database = GetDatabase();
  // The caller's list is not emptied: new regions are added after whatever it already holds.
  if (out == nullptr || database == nullptr || GetBlockTableRecord().isNull())
    return 0;
  try
  {
    OdRxObjectPtrArray curves, regions;
    OdDbObjectIdArray curveIds;
    for (omObject* element : entities)
    {
      omEntity* entity = element != nullptr ? entityOf(element) : nullptr;
      OdDbEntityPtr kit = entity != nullptr ? entity->GetEntityPtr(false) : OdDbEntityPtr();
      if (kit.isNull() || !regionCurve(kit.get()))
        continue;
      // The curves are kept open for the kit, and their ids are kept separately so that they can
      // be erased once these pointers are gone.
      curves.push_back(OdRxObjectPtr(kit.get()));
      curveIds.push_back(kit->objectId());
    }
    // A list without usable curves, an error from the kit and an empty result are treated alike:
    // the call gives 0 and the drawing is unchanged.
    if (curves.isEmpty() || OdDbRegion::createFromCurves(curves, regions) != eOk || regions.isEmpty())
      return 0;
    // Releases the curves; the deletion further down opens them again for writing, which could
    // fail while they are still held here.
    curves.clear();
    const bool temporary = inTemporaryEntityMode();
    int made = 0;
    // One set of curves can give several regions. Each is wrapped by itself, and one that yields
    // no wrapper is skipped without losing the rest.
    for (const OdRxObjectPtr& object : regions)
    {
      OdDbRegionPtr region = OdDbRegion::cast(object.get());
      if (region.isNull())
        continue;
      region->setDatabaseDefaults(database);
      omRegion_o* wrapper = wrapSpace<omRegion_o>(this, OdDbEntityPtr(region.get()), L"InsertRegion");
      if (wrapper != nullptr)
        out->append(wrapper), ++made;
    }
    // Without a single wrapped region the source curves are kept, whatever DELOBJ says.
    if (made == 0)
      return 0;
    // DELOBJ is read from the host's services. Temporary regions never cost the drawing its
    // curves.
    if (!temporary && database->appServices() != nullptr && database->appServices()->getDELOBJ())
      for (const OdDbObjectId& id : curveIds)
      {
        OdDbObjectPtr curve = id.openObject(OdDb::kForWrite);
        if (!curve.isNull())
          curve->erase(true);
      }
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// A closed rectangle on the layer URLLAYER carrying the hyperlink; a link
// that does not take removes the rectangle again.
int omSketchManager_o::AttachLinkToArea(double x1, double y1, double z1, double x2, double y2, double z2,
                                        const QString& target, const QString& description, omPolyLine3D** area,
                                        omHyperLink** link)
{
  if (area == nullptr || link == nullptr)
    return 0;
  *area = nullptr, *link = nullptr;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr || GetBlockTableRecord().isNull() || !std::isfinite(x1) || !std::isfinite(y1) ||
      !std::isfinite(z1) || !std::isfinite(x2) || !std::isfinite(y2) || !std::isfinite(z2))
    return 0;
  try
  {
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    polyline->setDatabaseDefaults(database);
    // The first edge lies at z1 and the opposite one at z2. From (0, 0, 0) and (10, 5, 2) the
    // corners are (0, 0, 0), (10, 0, 0), (10, 5, 2) and (0, 5, 2), which is still a flat
    // rectangle, only tilted.
    const OdGePoint3d corners[4] = {{x1, y1, z1}, {x2, y1, z1}, {x2, y2, z2}, {x1, y2, z2}};
    for (const OdGePoint3d& corner : corners)
    {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(corner);
      polyline->appendVertex(vertex.get());
    }
    // Closing joins the fourth corner to the first, so no fifth vertex is added.
    polyline->makeClosed();
    const OdString layer(L"URLLAYER");
    // The layer has to be in the table before the polyline can be put on it by name.
    if (!hyperlinkLayer(database, layer))
      return 0;
    polyline->setLayer(layer, true);
    omPolyLine3D_o* wrapper = wrapSpace<omPolyLine3D_o>(this, OdDbEntityPtr(polyline.get()), L"AttachLinkToArea");
    polyline = nullptr;
    omHyperLink* value = nullptr;
    // The link object is obtained from the new wrapper, filled in, and only takes effect when it
    // is handed back through SetHyperLink below.
    if (wrapper == nullptr || wrapper->GetHyperLink(&value) != 1 || value == nullptr)
      return 0;
    value->SetFileOrWebPage(target, QString());
    value->put_Description(description);
    if (wrapper->SetHyperLink(value) != 1)
    {
      // The caller gets the link only on success, so it has to be freed here.
      delete value;
      OdDbEntityPtr made = wrapper->GetEntityPtr(true);
      // Only a rectangle with an object id is erased; a temporary one without an id has nothing in
      // the drawing to remove.
      if (!made.isNull() && !made->objectId().isNull())
        made->erase(true);
      return 0;
    }
    *area = wrapper, *link = value;
    return 1;
  }
  catch (const OdError&)
  {
    *area = nullptr, *link = nullptr;
    return 0;
  }
}

// The space's entities in space order, by the filter's classes when it is
// active and by layer names (with case) when any are given.
int omSketchManager_o::GetEntities(omSelectionFilter* filter, const QList<QString*>& layers, QList<long>* types,
                                   QList<omObject*>* objects)
{
  if (types == nullptr || objects == nullptr)
    return 0;
  omSelectionFilter_o* own = dynamic_cast<omSelectionFilter_o*>(filter);
  // No filter, an inactive one, or a filter object of another implementation all mean that every
  // class is accepted.
  const bool filtered = own != nullptr && own->IsActive();
  try
  {
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    if (block.isNull())
      return 0;
    const QList<OdRxClass*> classes = filtered ? own->getObjectFilter() : QList<OdRxClass*>();
    // Null names are dropped. If nothing is left, the layer test is off, just as with an empty
    // list.
    QStringList names;
    for (const QString* name : layers)
      if (name != nullptr)
        names << *name;
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
    {
      OdDbEntityPtr entity = it->entity();
      if (entity.isNull())
        continue;
      omObjectType_e type = static_cast<omObjectType_e>(0);
      // The type written here serves the filter call only; the type reported to the caller is
      // asked from the wrapper further down.
      if (filtered && !own->IsContains(entity->isA(), classes, &type))
        continue;
      if (!names.isEmpty() && !names.contains(CKrString(entity->layer()).toQString(), Qt::CaseSensitive))
        continue;
      // An entity for which no wrapper can be made is left out of both lists, so that types and
      // objects always match by index.
      omObject* wrapper = omWrapperByClass(OdDbObjectPtr(entity.get()), GetomDoc());
      if (wrapper == nullptr)
        continue;
      types->append(static_cast<long>(wrapper->getOmType()));
      objects->append(wrapper);
    }
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The extents of the drawing's entities, computed from them: the kit's
// EXTMIN and EXTMAX are not kept up to date. An empty space gives the
// stored values (the empty extents).
int omSketchManager_o::GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY,
                                      double* maxZ)
{
  OdDbDatabase* database = GetDatabase();
  if (minX == nullptr || minY == nullptr || minZ == nullptr || maxX == nullptr || maxY == nullptr ||
      maxZ == nullptr || getOmParent() == nullptr || database == nullptr)
    return 0;
  try
  {
    // The stored extents are the fallback and are replaced only if at least one entity yields a
    // valid box.
    OdGePoint3d low = database->getEXTMIN(), high = database->getEXTMAX();
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    if (!block.isNull())
    {
      OdGeExtents3d all;
      for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
      {
        OdDbEntityPtr entity = it->entity();
        OdGeExtents3d one;
        // Entities that cannot give extents are passed over and do not spoil the total. Boxes from
        // (0, 0, 0) to (2, 1, 0) and from (5, -3, 0) to (6, 4, 0) add up to (0, -3, 0) to (6, 4,
        // 0).
        if (!entity.isNull() && entity->getGeomExtents(one) == eOk && one.isValidExtents())
          all.addExt(one);
      }
      if (all.isValidExtents())
        low = all.minPoint(), high = all.maxPoint();
    }
    *minX = low.x, *minY = low.y, *minZ = low.z;
    *maxX = high.x, *maxY = high.y, *maxZ = high.z;
    // The six outputs are written together after the walk, so a call that throws on the way leaves
    // them as they were.
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// A name no longer in the block table gives 1 with false; a block that is
// no external reference is left alone (1 with false).
int omSketchManager_o::DetachExternalReference(omExternalReference* reference, bool* detached)
{
  if (reference == nullptr || detached == nullptr)
    return 0;
  *detached = false;
  OdDbDatabase* database = GetDatabase();
  QString name;
  // The reference is found through its name alone, so a wrapper that cannot tell its name ends the
  // call here.
  if (database == nullptr || reference->get_Name(&name) != 1)
    return 0;
  try
  {
    OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
    const OdDbObjectId id = table->getAt(CKrString(name).toOdString());
    // The block table is released before the detach, which works on the drawing's blocks itself.
    table = nullptr;
    if (id.isNull())
      return 1;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (block.isNull())
      return 0;
    // The status and the flag answer different questions: 1 means the request was carried through,
    // the flag whether a reference was detached. A detach refused by the kit therefore also gives
    // 1 with false.
    if (block->isFromExternalReference())
      *detached = OdDbXRefMan::detach(block.get()) == eOk;
    return 1;
  }
  catch (const OdError&)
  {
    *detached = false;
    return 0;
  }
}

// The picture is erased; its definition goes too unless another picture
// still uses it.
int omSketchManager_o::DetachReferenceImage(omReferenceImage* picture, bool* erased)
{
  if (picture == nullptr || erased == nullptr)
    return 0;
  *erased = false;
  omDbObject* wrapper = dynamic_cast<omDbObject*>(picture);
  if (wrapper == nullptr)
    return 0;
  try
  {
    OdDbRasterImagePtr image = OdDbRasterImage::cast(wrapper->GetObjectPtr(true, false).get());
    if (image.isNull())
      return 0;
    // The definition's id and the picture's own id are both read while the picture is open, as
    // they are needed after it has been erased and released.
    const OdDbObjectId defId = image->imageDefId();
    // Opened before the picture is erased, so a missing definition ends the call with the picture
    // still in place.
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(defId.openObject(OdDb::kForWrite).get());
    if (def.isNull())
      return 0;
    const OdDbObjectId imageId = image->objectId();
    *erased = image->erase(true) == eOk;
    // Released before the search, which walks every block and opens the entities in it, including
    // the block this picture lies in.
    image = nullptr;
    // The picture's own id is passed along so that it cannot count as a user of its definition.
    if (!imageStillUsed(defId, imageId))
      def->erase(true);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// True when a picture other than the one given, not erased, in any block of
// the drawing uses the definition.
bool omSketchManager_o::imageStillUsed(const OdDbObjectId& definition, const OdDbObjectId& except)
{
  OdDbDatabase* database = GetDatabase();
  // Failing to open the table throws, and DetachReferenceImage catches that and returns 0, so the
  // definition is not erased on an unfinished search.
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
  // Layouts are block records too, so this covers model space, the sheets and pictures nested in
  // block definitions.
  for (OdDbSymbolTableIteratorPtr blocks = table->newIterator(); !blocks->done(); blocks->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blocks->getRecord().get());
    if (block.isNull())
      continue;
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
    {
      OdDbRasterImagePtr other = OdDbRasterImage::cast(it->entity().get());
      // One other user is enough to keep the definition, so the search stops at the first match;
      // only a full walk without a match gives false.
      if (!other.isNull() && other->objectId() != except && other->imageDefId() == definition)
        return true;
    }
  }
  return false;
}
