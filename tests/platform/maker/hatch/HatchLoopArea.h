// The area a loop of a boundary record encloses, as the kit's polyline
// computes it: for the hatch tests and the hatch benchmark alike.
#pragma once

#include <maker/KrHatchEngine.h>

#include <kit/DbPolyline.h>

#include <cmath>

inline double loopArea(const CKrBoundaryData& data, int loop)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  for (unsigned i = 0; i < data.m_vertices[loop].size(); ++i)
    polyline->addVertexAt(i, data.m_vertices[loop][i], data.m_bulges[loop][i]);
  polyline->setClosed(true);
  double area = 0;
  polyline->getArea(area);
  return std::fabs(area);
}
