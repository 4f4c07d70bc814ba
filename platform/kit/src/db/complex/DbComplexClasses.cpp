/*
 * Calls desc() on the complex entity classes, then attaches the view data and view protocols to
 * viewports, tiles and named views. The classes are looked up before the extensions are added to
 * them.
 */
#include <kit/AbstractViewPE.h>
#include <kit/DbMline.h>
#include <kit/DbOle2Frame.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbShape.h>
#include <kit/DbTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>

void odDbInitComplexEntityClasses()
{
  OdDbTable::desc();
  OdDbViewport::desc();
  OdDbMline::desc();
  OdDbShape::desc();
  OdDbOle2Frame::desc();
  OdDbPolygonMesh::desc();
  OdDbPolygonMeshVertex::desc();
  OdDbPolyFaceMesh::desc();
  OdDbPolyFaceMeshVertex::desc();
  OdDbFaceRecord::desc();
  // the kit's own view data and view protocol of viewports and view records
  for (OdRxClass* pProtocol : {OdDbAbstractViewportData::desc(), OdAbstractViewPE::desc()})
  {
    // One instance of each protocol serves all three classes, so it must hold no state of a single
    // view.
    OdRxObjectPtr pExtension = pProtocol->create();
    // An extension already present is left in place, so repeated calls do not replace it.
    for (OdRxClass* pClass : {OdDbViewport::desc(), OdDbViewportTableRecord::desc(), OdDbViewTableRecord::desc()})
      if (pClass->getX(pProtocol).isNull())
        pClass->addX(pProtocol, pExtension);
  }
}
