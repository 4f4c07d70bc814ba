#include "omWrapperDispatch.h"

#include "omDocument_o.h"

#include "omCoordinateSystems.h"
#include "blocks/omModel_o.h"
#include "omNamedViews.h"
#include "blocks/omViewTile_o.h"
#include "object/omWrapperLookup.h"
#include "blocks/omBlockWrappers.h"
#include "curves/omCircle_o.h"
#include "object/omDictionary_o.h"
#include "dimensions/omDimensionStyle_o.h"
#include "blocks/omDrawingCollections.h"
#include "areas/omEmbeddedObject_o.h"
#include "curves/omEllipseArc_o.h"
#include "areas/omHatch_o.h"
#include "records/omLayer_o.h"
#include "dimensions/omLeaderTolerance_o.h"
#include "records/omLineStyle_o.h"
#include "curves/omLine_o.h"
#include "areas/omMesh_o.h"
#include "text/omNote_o.h"
#include "areas/omPlanar_o.h"
#include "curves/omPoint_o.h"
#include "curves/omPolyLine_o.h"
#include "curves/omRay_o.h"
#include "areas/omReferenceImage_o.h"
#include "areas/omRegion_o.h"
#include "records/omRichLineStyle_o.h"
#include "areas/omRichLine_o.h"
#include "areas/omShape_o.h"
#include "curves/omSpline_o.h"
#include "text/omTableStyle_o.h"
#include "text/omTable_o.h"
#include "records/omTextStyle_o.h"
#include "text/omTextWrappers.h"
#include "dimensions/omTypedDimensions.h"
#include "blocks/omViewport_o.h"
#include "object/omXRecord_o.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3dPolyline.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbDictionary.h>
#include <kit/DbEllipse.h>
#include <kit/DbGroup.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbBackground.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/DbText.h>
#include <kit/DbXline.h>
#include <kit/DbLayout.h>

namespace
{
template <class T>
omObject* byId(const OdDbObjectPtr& object, omDocument_o* document)
{
  return omDocument_o::getOmObject<T>(object->objectId(), document);
}

// Block table records: the model, sheets, external references and block
// definitions.
omObject* blockRecord(const OdDbObjectPtr& object, omDocument_o* document)
{
  const OdDbBlockTableRecord& record = static_cast<const OdDbBlockTableRecord&>(*object);
  switch (static_cast<int>(omBlockRecordType(record, object->database())))
  {
  case 3: return byId<omModel_o>(object, document);
  case 4: return byId<omSheet_o>(object, document);
  case 9: return byId<omExternalReference_o>(object, document);
  default: return byId<omBlockDefinition_o>(object, document);
  }
}

// A view saved on a sheet, or in the model.
omObject* namedView(const OdDbObjectPtr& object, omDocument_o* document)
{
  if (static_cast<const OdDbViewTableRecord&>(*object).isPaperspaceView())
    return byId<omSheetNamedView_o>(object, document);
  return byId<omModelNamedView_o>(object, document);
}

// Rows are added where their wrapper class is built, in the dispatch's order.
const omWrapperRow kRows[] = {
    // Tables, table styles, fills, surfaces, meshes, rich lines, shapes, images
    // and embedded objects (a table before any block reference row; an image
    // row of its class alone: a wipeout is no reference image).
    {&OdDbTable::desc, false, &byId<omTable_o>},
    {&OdDbTableStyle::desc, false, &byId<omTableStyle_o>},
    {&OdDbHatch::desc, false, &byId<omHatch_o>},
    {&OdDbRegion::desc, false, &byId<omRegion_o>},
    {&OdDbFace::desc, false, &byId<omFace_o>},
    {&OdDbSolid::desc, false, &byId<omSolid_o>},
    {&OdDbTrace::desc, false, &byId<omTrace_o>},
    {&OdDbPolygonMesh::desc, false, &byId<omPolygonMesh_o>},
    {&OdDbPolyFaceMesh::desc, false, &byId<omPolyFaceMesh_o>},
    {&OdDbMline::desc, false, &byId<omRichLine_o>},
    {&OdDbShape::desc, false, &byId<omShape_o>},
    {&OdDbRasterImage::desc, true, &byId<omReferenceImage_o>},
    {&OdDbOle2Frame::desc, false, &byId<omEmbeddedObject_o>},
    {&OdDbLine::desc, false, &byId<omLine_o>},
    {&OdDbCircle::desc, false, &byId<omCircle_o>},
    {&OdDbArc::desc, false, &byId<omCircleArc_o>},
    {&OdDbEllipse::desc, false, &byId<omEllipseArc_o>},
    {&OdDbSpline::desc, false, &byId<omSpline_o>},
    {&OdDbPoint::desc, false, &byId<omPoint_o>},
    {&OdDbRay::desc, false, &byId<omRay_o>},
    {&OdDbXline::desc, false, &byId<omInfiniteLine_o>},
    {&OdDbPolyline::desc, false, &byId<omPolyLine_o>},
    {&OdDb2dPolyline::desc, false, &byId<omPolyLine_o>},
    {&OdDb3dPolyline::desc, false, &byId<omPolyLine3D_o>},
    {&OdDb2LineAngularDimension::desc, false, &byId<omAngularDimension_o>},
    {&OdDb3PointAngularDimension::desc, false, &byId<omAngularDimension_o>},
    {&OdDbArcDimension::desc, false, &byId<omArcLengthDimension_o>},
    {&OdDbRotatedDimension::desc, false, &byId<omRotatedDimension_o>},
    {&OdDbAlignedDimension::desc, false, &byId<omAlignedDimension_o>},
    {&OdDbDiametricDimension::desc, false, &byId<omDiameterDimension_o>},
    {&OdDbRadialDimension::desc, false, &byId<omRadialDimension_o>},
    {&OdDbRadialDimensionLarge::desc, false, &byId<omJoggedDimension_o>},
    {&OdDbOrdinateDimension::desc, false, &byId<omOrdinateDimension_o>},
    {&OdDbDimStyleTableRecord::desc, false, &byId<omDimensionStyle_o>},
    {&OdDbLeader::desc, false, &byId<omLeader_o>},
    {&OdDbFcf::desc, false, &byId<omTolerance_o>},
    {&OdDbBlockTableRecord::desc, false, &blockRecord},
    {&OdDbDictionary::desc, false, &byId<omDictionary_o>},
    {&OdDbGroup::desc, false, &byId<omGroup_o>},
    // Sheets, views and coordinate systems.
    {&OdDbViewport::desc, false, &byId<omViewport_o>},
    {&OdDbViewportTableRecord::desc, false, &byId<omViewTile_o>},
    {&OdDbUCSTableRecord::desc, false, &byId<omCustomCoordinateSystem_o>},
    {&OdDbViewTableRecord::desc, false, &namedView},
    {&OdDbSolidBackground::desc, false, &byId<omSolidBackground_o>},
    {&OdDbGradientBackground::desc, false, &byId<omGradientBackground_o>},
    {&OdDbImageBackground::desc, false, &byId<omImageBackground_o>},
    // Blocks and texts: an attribute and an attribute definition before the text they derive from.
    {&OdDbBlockReference::desc, true, &byId<omBlockInstance_o>},
    {&OdDbAttribute::desc, false, &byId<omAttribute_o>},
    {&OdDbAttributeDefinition::desc, false, &byId<omAttributeDefinition_o>},
    {&OdDbText::desc, false, &byId<omSimpleNote_o>},
    {&OdDbMText::desc, false, &byId<omNote_o>},
    {&OdDbLayerTableRecord::desc, false, &byId<omLayer_o>},
    {&OdDbTextStyleTableRecord::desc, false, &byId<omTextStyle_o>},
    {&OdDbLinetypeTableRecord::desc, false, &byId<omLineStyle_o>},
    {&OdDbMlineStyle::desc, false, &byId<omRichLineStyle_o>},
    {&OdDbXrecord::desc, false, &byId<omXRecord_o>},
};

// A sheet is a layout's own block: its layout opens and names it back, so a
// paper space block left without a layout is a block definition.
bool isSheetBlock(const OdDbBlockTableRecord& record)
{
  const OdDbObjectId layoutId = record.getLayoutId();
  OdDbObjectPtr object = layoutId.isNull() ? OdDbObjectPtr() : layoutId.openObject();
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  return !layout.isNull() && layout->getBlockTableRecordId() == record.objectId();
}

bool matches(const omWrapperRow& row, const OdRxObject& object)
{
  OdRxClass* kitClass = row.kitClass();
  if (kitClass == nullptr)
    return false;
  return row.exactClass ? object.isA() == kitClass : object.isKindOf(kitClass);
}
} // namespace

const omWrapperRow* omWrapperRows(int* count)
{
  *count = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
  return kRows;
}

omObject* omWrapperByClass(const OdDbObjectPtr& object, omDocument_o* document)
{
  if (object.isNull())
    return nullptr;
  for (const omWrapperRow& row : kRows)
    if (matches(row, *object))
      return row.wrap(object, document);
  return nullptr;
}

omObjectType_e omBlockRecordType(const OdDbBlockTableRecord& record, const OdDbDatabase* database)
{
  if (database != nullptr && record.objectId() == database->getModelSpaceId())
    return static_cast<omObjectType_e>(3);
  if (isSheetBlock(record))
    return static_cast<omObjectType_e>(4);
  if (record.isFromExternalReference())
    return static_cast<omObjectType_e>(9);
  return static_cast<omObjectType_e>(6);
}
