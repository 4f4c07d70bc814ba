// Raster images explode into the lines of their clip boundary.
#pragma once

#include <kit/DbEntityOverrule.h>

class CKrRasterImageExplodeOverrule : public OdDbTransformOverrule
{
public:
  // True for raster images only.
  bool isApplicable(const OdRxObject* pOverruledSubject) const override;
  // One line per pair of neighbouring boundary vertices, appended to
  // entitySet; eNotApplicable (and nothing appended) for fewer than two.
  OdResult explode(const OdDbEntity* pSubject, OdRxObjectPtrArray& entitySet) override;
};
