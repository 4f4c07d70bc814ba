// The classes of hatches, regions and pictures are known by their file
// class names once the kit starts, under their parent classes.
#include <kit/DbCurve.h>
#include <kit/DbHatch.h>
#include <kit/DbHatchWatcherPE.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbRegion.h>
#include <kit/RxDictionary.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

namespace
{
// Starts the kit with a bare services object, then looks each class up by name and checks its file
// name, its ancestry and that create() gives an object of it. The kit has to be started before the
// lookups, and odUninitialize() follows the last check.
struct ClassCase
{
  const wchar_t* name;
  const wchar_t* dxfName;
  OdRxClass* (*parent)();
};

TEST(HatchClasses, AreKnownByTheirFileNamesOnceTheKitStarts)
{
  struct Services : OdRxObjectImpl<OdRxSystemServices>
  {
  };
  // kOdRxObjAttach takes over the reference that new already gave, so it is not counted twice.
  OdSmartPtr<OdRxSystemServices> services(new Services(), kOdRxObjAttach);
  odInitialize(services.get());
  const ClassCase cases[] = {
    {L"AcDbHatch", L"HATCH", &OdDbEntity::desc},
    {L"AcDbRegion", L"REGION", &OdDbEntity::desc},
    {L"AcDbRasterImage", L"IMAGE", &OdDbEntity::desc},
    {L"AcDbWipeout", L"WIPEOUT", &OdDbRasterImage::desc},
    {L"AcDbRasterImageDef", L"IMAGEDEF", &OdDbObject::desc},
    {L"AcDbRasterImageDefReactor", L"IMAGEDEF_REACTOR", &OdDbObject::desc},
  };
  for (const ClassCase& c : cases)
  {
    SCOPED_TRACE(OdAnsiString(OdString(c.name)).c_str());
    OdRxClassPtr cls = OdRxClass::cast(odrxClassDictionary()->getAt(c.name));
    ASSERT_FALSE(cls.isNull());
    EXPECT_EQ(cls->dxfName(), OdString(c.dxfName));
    // isDerivedFrom accepts a more distant ancestor too, so parent need not be the direct base.
    EXPECT_TRUE(cls->isDerivedFrom(c.parent()));
    OdRxObjectPtr obj = cls->create();
    ASSERT_FALSE(obj.isNull());
    EXPECT_TRUE(obj->isKindOf(cls));
  }
  EXPECT_FALSE(OdDbHatch::desc()->isDerivedFrom(OdDbCurve::desc()));
  EXPECT_TRUE(OdDbHatchWatcherPE::desc()->isDerivedFrom(OdDbEvalWatcherPE::desc()));
  odUninitialize();
}
}
