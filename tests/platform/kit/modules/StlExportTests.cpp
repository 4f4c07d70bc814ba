// The STL export module: binary and text STL of 3-D faces and solids, and
// what it refuses.
#include "StagedKitModule.h"

#include <kit/DbFace.h>
#include <kit/DbLine.h>
#include <kit/DbSolid.h>
#include <kit/StlExportModule.h>

#include <cstring>

namespace kitmodules
{
class StlExport : public StagedKitModule
{
protected:
  // The loader gets this exact name in SetUp, and again in TearDown to unload the module.
  StlExport() : StagedKitModule(L"TD_STLExport") {}
  // Casts again on each call and stores nothing, so the fixture keeps no second reference that
  // would outlive m_module.release() in TearDown.
  OdStlExportModulePtr stl() const { return OdStlExportModule::cast(m_module.get()); }
};

// Builds a square in the z = 0 plane, or a triangle by repeating the third corner: with size 10
// both last corners are (10, 10, 0), and the exporter must then give one facet instead of two.
OdDbEntityPtr face(double size, bool triangle)
{
  OdDbFacePtr face = OdDbFace::createObject();
  face->setVertexAt(0, OdGePoint3d(0, 0, 0));
  face->setVertexAt(1, OdGePoint3d(size, 0, 0));
  face->setVertexAt(2, OdGePoint3d(size, size, 0));
  face->setVertexAt(3, triangle ? OdGePoint3d(size, size, 0) : OdGePoint3d(0, size, 0));
  return face;
}

// A solid's corners 0, 1, 3, 2 run around it: the two triangles cover the square.
OdDbEntityPtr solid()
{
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setPointAt(0, OdGePoint3d(0, 0, 5));
  solid->setPointAt(1, OdGePoint3d(2, 0, 5));
  solid->setPointAt(2, OdGePoint3d(0, 2, 5));
  solid->setPointAt(3, OdGePoint3d(2, 2, 5));
  return solid;
}

// Copies the bytes because the offset need not be aligned for a float. There is no bounds check,
// so callers assert the size first, and the value is read in the host's byte order.
float floatAt(const std::string& data, size_t at)
{
  float value = 0;
  std::memcpy(&value, data.data() + at, 4);
  return value;
}

TEST_F(StlExport, WritesTheTrianglesOfFacesAndSolidsAsBinarySTL)
{
  ASSERT_FALSE(stl().isNull());
  struct Case
  {
    const char* name;
    OdArray<OdDbEntityPtr> entities;
    unsigned int triangles;
  };
  OdArray<OdDbEntityPtr> square, triangle, both;
  square.append(face(10, false));
  triangle.append(face(10, true));
  both.append(face(10, false));
  both.append(OdDbLine::createObject());
  both.append(solid());
  // The line adds no facets and does not fail the export: 2 for the face, 0 for the line and 2 for
  // the solid make 4.
  const Case cases[] = {{"square face", square, 2}, {"three-cornered face", triangle, 1}, {"with a line", both, 4}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdStreamBufPtr out = OdRxObjectImpl<OdMemoryStream>::createObject();
    ASSERT_EQ(stl()->exportStl(nullptr, c.entities, out.get(), false, 0.0001), eOk);
    const std::string& data = static_cast<OdMemoryStream*>(out.get())->data();
    // Binary STL has an 80-byte header, a 4-byte count and 50 bytes a facet, so two triangles take
    // 184 bytes. This must be an ASSERT, as the reads below rely on the length.
    ASSERT_EQ(data.size(), 84u + 50u * c.triangles);
    OdUInt32 count = 0;
    std::memcpy(&count, data.data() + 80, 4);
    EXPECT_EQ(count, c.triangles);
    // The first facet's normal is the face's: up the z axis.
    EXPECT_FLOAT_EQ(floatAt(data, 84 + 8), 1.0f);
    // The facet starts at 84 with a 12-byte normal and a 12-byte first corner, so offset 108 is
    // the second corner's x. The face comes first in each list, which makes it 10 in all three
    // cases.
    EXPECT_FLOAT_EQ(floatAt(data, 84 + 12 + 12), 10.0f) << "second corner x";
  }
}

TEST_F(StlExport, WritesTextSTLAndRefusesWhatHasNoTriangles)
{
  OdArray<OdDbEntityPtr> entities;
  entities.append(solid());
  OdStreamBufPtr out = OdRxObjectImpl<OdMemoryStream>::createObject();
  ASSERT_EQ(stl()->exportStl(nullptr, entities, out.get(), true, 0.0001), eOk);
  const std::string& text = static_cast<OdMemoryStream*>(out.get())->data();
  EXPECT_EQ(text.rfind("solid ", 0), 0u);
  EXPECT_NE(text.find("vertex 2 2 5"), std::string::npos) << text;
  EXPECT_NE(text.find("endsolid"), std::string::npos);

  OdArray<OdDbEntityPtr> lines;
  lines.append(OdDbLine::createObject());
  OdStreamBufPtr empty = OdRxObjectImpl<OdMemoryStream>::createObject();
  // Unlike the mixed list above, a list holding nothing but a line has no triangle to write and is
  // reported as an error.
  EXPECT_EQ(stl()->exportStl(nullptr, lines, empty.get(), false, 0.0001), eNotApplicable);
  EXPECT_EQ(empty->length(), 0u) << "nothing is written";
  // The solid was exported above, so the null stream alone accounts for this error.
  EXPECT_EQ(stl()->exportStl(nullptr, entities, nullptr, false, 0.0001), eInvalidInput);
  EXPECT_TRUE(stl()->isExportable(entities[0].get()));
  EXPECT_FALSE(stl()->isExportable(lines[0].get()));
}
} // namespace kitmodules
