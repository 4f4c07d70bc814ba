/*
 * Replaces an image by separate line entities: isApplicable() picks the subjects, and explode()
 * turns the vertices of each into lines.
 */
#include "KrRasterImageExplodeOverrule.h"

#include <kit/DbLine.h>
#include <kit/DbRasterImage.h>

bool CKrRasterImageExplodeOverrule::isApplicable(const OdRxObject* pOverruledSubject) const
{
  return pOverruledSubject && pOverruledSubject->isKindOf(OdDbRasterImage::desc());
}

OdResult CKrRasterImageExplodeOverrule::explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet)
{
  OdDbRasterImagePtr pImage = OdDbRasterImage::cast(pSubject);
  if (pImage.isNull())
    return eNotApplicable;
  OdGePoint3dArray vertices;
  pImage->getVertices(vertices);
  if (vertices.size() < 2)
    return eNotApplicable;
  // No closing line is added. Five vertices give four lines, so the outline closes only if the
  // last vertex repeats the first.
  for (unsigned int i = 1; i < vertices.size(); ++i)
  {
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setStartPoint(vertices[i - 1]);
    pLine->setEndPoint(vertices[i]);
    entitySet.append(OdRxObjectPtr(pLine.get()));
  }
  return eOk;
}
