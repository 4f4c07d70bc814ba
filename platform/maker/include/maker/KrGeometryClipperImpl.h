// The rendering library's geometry clipper (CreateGeometryClipper of the hub).
#pragma once

#include <kernel/KrGeometryClipper.h>

class CKrGeometryClipperImpl : public CKrGeometryClipper
{
  ODRX_DECLARE_MEMBERS(CKrGeometryClipperImpl);

public:
  void SetBoundary(const OdGePoint2dArray& boundary) override { m_boundary = boundary; }
  bool Clip(const OdGePoint3dArray& polyline, std::vector<OdGePoint3dArray>& inside) const override;

private:
  OdGePoint2dArray m_boundary;
};
