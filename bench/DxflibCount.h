// The comparison parse of the DXF benchmarks: libdxflib reading a file into
// an adapter that only counts what it reports and builds nothing.
#pragma once

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstddef>

class CountingAdapter : public DL_CreationAdapter
{
public:
  void addLine(const DL_LineData&) override { ++entities; }
  void addCircle(const DL_CircleData&) override { ++entities; }
  void addArc(const DL_ArcData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  void addText(const DL_TextData&) override { ++entities; }
  void addPoint(const DL_PointData&) override { ++entities; }
  void addEllipse(const DL_EllipseData&) override { ++entities; }
  void addMText(const DL_MTextData&) override { ++entities; }
  void addInsert(const DL_InsertData&) override { ++entities; }
  void addVertex(const DL_VertexData&) override { ++vertices; }
  size_t entities = 0;
  size_t vertices = 0;
};
