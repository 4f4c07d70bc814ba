// DXF filing of dimensions, leaders and tolerances: the entities of real
// drawings read and written back give the same groups, and what they measure
// is what the files say; memory and release 12 forms round trip.
#include "support/Filing.h"
#include "support/SampleDrawings.h"

#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArcDimension.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbFcf.h>
#include <kit/DbLeader.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace
{
// The marker that follows AcDbDimension and the group 70 of its section.
void dimensionKey(const Groups& groups, std::string& marker, OdInt16& flags)
{
  // Set by the AcDbDimension marker, so the marker after it is the one that names the kind. A
  // section with no such marker leaves marker and flags as the caller set them, and a 70 filed
  // before the section is passed over.
  bool inDimension = false;
  for (const Group& g : groups)
  {
    if (g.code == 100)
    {
      // Tested before the flag is set below, so AcDbDimension itself is not taken for the kind.
      if (inDimension)
      {
        marker = g.value;
        return;
      }
      inDimension = g.value == "AcDbDimension";
    }
    else if (inDimension && g.code == 70)
      flags = OdInt16(std::atoi(g.value.c_str()));
  }
}

// The groups an entity files from its first subclass marker on.
Groups filedGroups(const OdDbObject* p)
{
  // The filer has no database, so this serves entities that are not in a drawing.
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  p->dxfOutFields(f);
  return fromSubclass(drain(f));
}

// The proxy graphics groups, not compared.
const std::set<int> kProxyGraphics = {160, 310, 92};

// Each name starts with a slash, because it is appended straight to the OMBREL_DXF_SAMPLES
// directory.
const char* const kSamples[] = {"/examples/uncommon.dxf", "/examples/dimension_in_block.dxf",
                                "/examples/dimension_in_nested_blocks.dxf"};

TEST(DimensionsOfRealDrawings, ComeBackWithTheSameGroupsAndMeasureWhatTheFilesSay)
{
  // Counted by class name over the samples together, so a kind needs to occur in just one of them.
  std::map<std::string, int> checked;
  for (const char* sample : kSamples)
  {
    const std::string path = std::string(OMBREL_DXF_SAMPLES) + sample;
    const Groups all = readGroups(path);
    // The skip returns from the whole test: one unreadable sample also drops the samples after it
    // and the counts at the end.
    if (all.empty())
      GTEST_SKIP() << "no sample drawing " << path;
    const OdDb::DwgVersion version = versionOf(all);
    ASSERT_NE(version, OdDb::kDHL_Unknown) << path;
    // A new database for each sample, since the entities keep the handles of their file and two
    // files may use the same one.
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    // BLOCKS is searched too, as dimensions inside block definitions are filed there. Arc length
    // and jogged dimensions have record names of their own.
    for (const EntityGroups& entity :
         itemsOf(all, {"ENTITIES", "BLOCKS"}, {"DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION"}))
    {
      const Groups& source = entity.groups;
      const std::string where = path + " " + entity.type + " " + valueOf(source, 5);
      std::string marker;
      OdInt16 flags = 0;
      dimensionKey(source, marker, flags);
      OdRxClass* pClass = OdDbDimension::classForDxf(OdString::fromUtf8(marker), flags);
      ASSERT_NE(pClass, nullptr) << where;
      // The class found through marker and flags must lead back to the record name in the file,
      // such as ARC_DIMENSION for an arc length dimension.
      EXPECT_EQ(pClass->dxfName(), OdString::fromUtf8(entity.type)) << where;

      OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      feed(source, in, db);
      // Feeding leaves the filer at its end, so it goes back to the start before the dimension
      // reads.
      in->rewind();
      OdDbDimensionPtr dim = OdDbDimension::cast(pClass->create());
      ASSERT_FALSE(dim.isNull()) << where;
      // The dimension joins the database under the handle of its own group 5 before it reads its
      // groups.
      db->addOdDbObject(dim, OdDbObjectId(), OdDbHandle(valueOf(source, 5).c_str()));
      ASSERT_EQ(eOk, dim->dxfIn(in)) << where;
      // Group 42 holds the measurement stored in the file; measurement() must agree with it to
      // 1e-9.
      EXPECT_NEAR(dim->measurement(), std::atof(valueOf(source, 42).c_str()), 1e-9) << where;
      EXPECT_EQ(dim->dimBlockName(), OdString::fromUtf8(valueOf(source, 2))) << where;

      OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      // The groups written can depend on the version, so the output uses that of the sample;
      // otherwise the comparison could show a change of version and not a filing error.
      out->setDwgVersion(version);
      dim->dxfOut(out);
      dim.release();
      // Both sides start at the first subclass marker and leave out the proxy graphics. An empty
      // string means that no group differs.
      EXPECT_EQ(firstDifference(fromSubclass(normal(source), kProxyGraphics), fromSubclass(drain(out), kProxyGraphics)),
                "")
        << where;
      ++checked[OdAnsiString(pClass->name()).c_str()];
    }
  }
  for (const auto& c : checked)
    std::cout << c.first << ": " << c.second << "\n";
  // every kind the samples hold
  for (const char* name : {"AcDbRotatedDimension", "AcDbAlignedDimension", "AcDbRadialDimension",
                           "AcDbDiametricDimension", "AcDbRadialDimensionLarge", "AcDb2LineAngularDimension",
                           "AcDbArcDimension", "AcDbOrdinateDimension"})
    EXPECT_GT(checked[name], 0) << name;
}

TEST(DimensionAssociationsOfRealDrawings, ComeBackWithTheSameGroups)
{
  // The totals run over the three samples and are checked at the end, so that the test cannot pass
  // by finding nothing.
  int checked = 0, references = 0;
  for (const char* sample : kSamples)
  {
    const std::string path = std::string(OMBREL_DXF_SAMPLES) + sample;
    const Groups all = readGroups(path);
    if (all.empty())
      GTEST_SKIP() << "no sample drawing " << path;
    // The entities that the associations point to are not loaded: the database takes in the
    // DIMASSOC objects alone.
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    for (const EntityGroups& object : itemsOf(all, {"OBJECTS"}, {"DIMASSOC"}))
    {
      const Groups& source = object.groups;
      const std::string where = path + " DIMASSOC " + valueOf(source, 5);
      OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      feed(source, in, db);
      in->rewind();
      OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
      db->addOdDbObject(assoc, OdDbObjectId(), OdDbHandle(valueOf(source, 5).c_str()));
      ASSERT_EQ(eOk, assoc->dxfIn(in)) << where;
      // Group 90 is the set of point references in use, one bit for each index; 10, for example,
      // means references 1 and 3.
      EXPECT_EQ(assoc->assocFlag(), std::atoi(valueOf(source, 90).c_str())) << where;
      // Unused indices give null and are passed over. A reference that is there must name at least
      // one object.
      for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i)
        if (const OdDbOsnapPointRef* ref = assoc->pointRef(i))
        {
          EXPECT_FALSE(ref->mainEntity().objectIds().isEmpty()) << where;
          ++references;
        }
      OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
      out->setDwgVersion(versionOf(all));
      assoc->dxfOut(out);
      assoc.release();
      EXPECT_EQ(firstDifference(fromSubclass(normal(source), kProxyGraphics), fromSubclass(drain(out), kProxyGraphics)),
                "")
        << where;
      ++checked;
    }
  }
  EXPECT_GE(checked, 10);
  EXPECT_GE(references, 20);
}

TEST(DimensionAssociations, KeepCopiesOfTheirReferencesByIndex)
{
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  ref->setOsnapType(OdDb::kOsModeCen);
  ref->setPoint(OdGePoint3d(1, 2, 3));
  ref->mainEntity().subentId().setType(OdDb::kVertexSubentType);
  // Index 1 sets bit 1 of the flag, which is why assocFlag() is 2 further down.
  assoc->setPointRef(1, ref);
  ref->setOsnapType(OdDb::kOsModeEnd); // the association holds its own copy
  ASSERT_NE(assoc->pointRef(1), nullptr);
  EXPECT_EQ(assoc->pointRef(1)->osnapType(), OdDb::kOsModeCen);
  EXPECT_EQ(assoc->pointRef(1)->mainEntity().subentId().type(), OdDb::kVertexSubentType);
  EXPECT_EQ(assoc->pointRef(0), nullptr);
  EXPECT_EQ(assoc->assocFlag(), 2);
  // Index 3 adds 8 to the 2 already there, giving 10. Clearing index 1 with null then takes the 2
  // away and leaves 8.
  assoc->setPointRef(3, ref);
  EXPECT_EQ(assoc->assocFlag(), 10);
  assoc->setPointRef(1, nullptr);
  EXPECT_EQ(assoc->assocFlag(), 8);
  // The indices run from 0 to 3. One past the end and a negative one both throw, for reading and
  // for setting alike.
  EXPECT_THROW(assoc->pointRef(4), OdError);
  EXPECT_THROW(assoc->setPointRef(-1, ref), OdError);
  // The clone must carry the reference as well as the flag: the point (1, 2, 3) is read through
  // the copy at the same index 3.
  OdDbDimAssocPtr copy = OdDbDimAssoc::cast(assoc->clone());
  ASSERT_FALSE(copy.isNull());
  ASSERT_NE(copy->pointRef(3), nullptr);
  EXPECT_EQ(copy->pointRef(3)->point(), OdGePoint3d(1, 2, 3));
  EXPECT_EQ(copy->assocFlag(), 8);
  EXPECT_EQ(OdDbDimAssoc::desc()->dxfName(), OdString(L"DIMASSOC"));
}

TEST(DimensionClasses, AreNamedByTheirFileClassNamesAndTheMarkerOrType)
{
  // The lookups below expect the classes in the class dictionary, so they are initialised first.
  odDbInitDimensionClasses();
  struct Case
  {
    const char* marker;
    OdInt16 flags;
    OdRxClass* (*expected)();
  };
  // The low three bits of the flags are the type: 32 & 7 is 0 and 33 & 7 is 1, which tells rotated
  // from aligned under their shared marker. Elsewhere the marker decides: 37 & 7 is 5 for both
  // three-point angular and arc length, and 169 & 7 is 1 although the kind is the jogged radial.
  const Case cases[] = {
    {"AcDbAlignedDimension", 32, &OdDbRotatedDimension::desc},
    {"AcDbAlignedDimension", 33, &OdDbAlignedDimension::desc},
    {"AcDbRadialDimension", 164, &OdDbRadialDimension::desc},
    {"AcDbDiametricDimension", 163, &OdDbDiametricDimension::desc},
    {"AcDbRadialDimensionLarge", 169, &OdDbRadialDimensionLarge::desc},
    {"AcDb2LineAngularDimension", 34, &OdDb2LineAngularDimension::desc},
    {"AcDb3PointAngularDimension", 37, &OdDb3PointAngularDimension::desc},
    {"AcDbArcDimension", 37, &OdDbArcDimension::desc},
    {"AcDbOrdinateDimension", 102, &OdDbOrdinateDimension::desc},
    // release 12: no markers, the type decides
    {"", 0, &OdDbRotatedDimension::desc},
    {"", 1, &OdDbAlignedDimension::desc},
    {"", 2 | 128, &OdDb2LineAngularDimension::desc},
    {"", 3, &OdDbDiametricDimension::desc},
    {"", 4, &OdDbRadialDimension::desc},
    {"", 5, &OdDb3PointAngularDimension::desc},
    {"", 6 | 64, &OdDbOrdinateDimension::desc},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.marker) + " " + std::to_string(c.flags));
    OdRxClass* pClass = OdDbDimension::classForDxf(OdString::fromUtf8(c.marker), c.flags);
    // An assertion, because the lines below go through the pointer.
    ASSERT_EQ(pClass, c.expected());
    // The dictionary must hold this very class object, since pointers are compared here and not
    // names.
    EXPECT_EQ(odrxClassDictionary()->getAt(pClass->name()).get(), static_cast<OdRxObject*>(pClass));
    EXPECT_TRUE(pClass->isDerivedFrom(OdDbDimension::desc()));
    EXPECT_FALSE(pClass->create().isNull());
  }
  // An unknown marker is refused even though type 1 would be valid alone, and type 7 without a
  // marker names no kind. Both give null and do not throw.
  EXPECT_EQ(OdDbDimension::classForDxf(L"AcDbSomethingElse", 1), nullptr);
  EXPECT_EQ(OdDbDimension::classForDxf(L"", 7), nullptr);
  // the kinds are siblings: a rotated dimension is not an aligned one, a jogged one not a radial one
  EXPECT_FALSE(OdDbRotatedDimension::desc()->isDerivedFrom(OdDbAlignedDimension::desc()));
  EXPECT_FALSE(OdDbRadialDimensionLarge::desc()->isDerivedFrom(OdDbRadialDimension::desc()));
  EXPECT_TRUE(OdDbLeader::desc()->isDerivedFrom(OdDbCurve::desc()));
  EXPECT_FALSE(OdDbFcf::desc()->isDerivedFrom(OdDbCurve::desc()));
  // The base class cannot be created. A reader has to pick the kind with classForDxf first.
  EXPECT_EQ(OdDbDimension::desc()->create().get(), nullptr);
  EXPECT_EQ(OdDbLeader::desc()->dxfName(), OdString(L"LEADER"));
  EXPECT_EQ(OdDbFcf::desc()->dxfName(), OdString(L"TOLERANCE"));
  EXPECT_EQ(OdDbArcDimension::desc()->dxfName(), OdString(L"ARC_DIMENSION"));
  EXPECT_EQ(OdDbRadialDimensionLarge::desc()->dxfName(), OdString(L"LARGE_RADIAL_DIMENSION"));
}

// One dimension of each kind with every field away from its default.
struct KindCase
{
  const char* name;
  // Builds a new dimension on each call, so no test sees what another did to it.
  std::function<OdDbDimensionPtr()> make;
  // The type expected in the low three bits of group 70, the only sign of the kind in a release 12
  // file.
  OdInt16 r12Type;
};

OdDbDimensionPtr withCommonFields(OdDbDimension* p)
{
  p->setDimensionText(L"<> mm");
  // Setting a position also turns off the default text position, which the round trip test checks
  // after reading.
  p->setTextPosition(OdGePoint3d(3, 4, 0));
  p->setTextRotation(0.25);
  p->setHorizontalRotation(0.5);
  p->setColorIndex(3);
  // The returned pointer keeps the dimension alive when the caller's own p goes out of scope.
  return OdDbDimensionPtr(p);
}

const KindCase kKinds[] = {
  {"rotated",
   [] {
     OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
     p->setXLine1Point(OdGePoint3d(0, 0, 0));
     p->setXLine2Point(OdGePoint3d(10, 2, 0));
     p->setDimLinePoint(OdGePoint3d(5, 5, 0));
     p->setRotation(0.3);
     p->setOblique(1.2);
     return withCommonFields(p);
   },
   0},
  {"aligned",
   [] {
     OdDbAlignedDimensionPtr p = OdDbAlignedDimension::createObject();
     p->setXLine1Point(OdGePoint3d(1, 1, 0));
     p->setXLine2Point(OdGePoint3d(4, 5, 0));
     p->setDimLinePoint(OdGePoint3d(0, 6, 0));
     return withCommonFields(p);
   },
   1},
  {"radial",
   [] {
     OdDbRadialDimensionPtr p = OdDbRadialDimension::createObject();
     p->setCenter(OdGePoint3d(1, 2, 0));
     p->setChordPoint(OdGePoint3d(4, 6, 0));
     p->setLeaderLength(2.0);
     return withCommonFields(p);
   },
   4},
  {"diametric",
   [] {
     OdDbDiametricDimensionPtr p = OdDbDiametricDimension::createObject();
     p->setChordPoint(OdGePoint3d(4, 6, 0));
     p->setFarChordPoint(OdGePoint3d(-2, -2, 0));
     p->setLeaderLength(1.5);
     return withCommonFields(p);
   },
   3},
  {"two-line angular",
   [] {
     OdDb2LineAngularDimensionPtr p = OdDb2LineAngularDimension::createObject();
     p->setXLine1Start(OdGePoint3d(0, 0, 0));
     p->setXLine1End(OdGePoint3d(5, 0, 0));
     p->setXLine2Start(OdGePoint3d(0, 0, 0));
     p->setXLine2End(OdGePoint3d(3, 3, 0));
     p->setArcPoint(OdGePoint3d(4, 1, 0));
     return withCommonFields(p);
   },
   2},
  {"three-point angular",
   [] {
     OdDb3PointAngularDimensionPtr p = OdDb3PointAngularDimension::createObject();
     p->setCenterPoint(OdGePoint3d(1, 1, 0));
     p->setXLine1Point(OdGePoint3d(5, 1, 0));
     p->setXLine2Point(OdGePoint3d(1, 5, 0));
     p->setArcPoint(OdGePoint3d(3, 3, 0));
     return withCommonFields(p);
   },
   5},
  {"ordinate",
   [] {
     OdDbOrdinateDimensionPtr p = OdDbOrdinateDimension::createObject();
     p->setOrigin(OdGePoint3d(1, 1, 0));
     p->setDefiningPoint(OdGePoint3d(5, 3, 0));
     p->setLeaderEndPoint(OdGePoint3d(5, 8, 0));
     p->useXAxis();
     return withCommonFields(p);
   },
   6},
};

// googletest finds this by argument type and names the case in its failure messages. Without it
// the raw bytes of the struct would be printed.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Adds nothing to the base; it gives the two parameterised tests below a common name and KindCase
// as their parameter.
class DimensionKindFiling : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(DimensionKindFiling, RoundTripsThroughFileCopyAndUndoFilers)
{
  // The same fields go through three kinds of filer, each time from a newly made dimension.
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbDimensionPtr p = GetParam().make();
    OdDbDimensionPtr q = OdDbDimension::cast(dxfRoundTrip(p, type));
    ASSERT_FALSE(q.isNull());
    // Comparing the copy filing as bytes covers the fields it files in one step. The checks below
    // name a few of them, so that a failure is easier to read.
    EXPECT_EQ(filedBytes(q, OdDb::kCopyFiler), filedBytes(p, OdDb::kCopyFiler));
    // Compared exactly, not within a tolerance: the points must come back bit for bit.
    EXPECT_EQ(q->measurement(), p->measurement());
    EXPECT_EQ(q->dimensionText(), OdString(L"<> mm"));
    EXPECT_FALSE(q->isUsingDefaultTextPosition());
  }
}

TEST_P(DimensionKindFiling, RoundTripsTheReleaseTwelveFormWithoutMarkers)
{
  OdDbDimensionPtr p = GetParam().make();
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  p->dxfOutFields_R12(f);
  f->rewind();
  // No 70 would leave -1, and -1 & 7 is 7, a type that no case expects, so a missing group fails
  // the check below.
  OdInt16 type = -1;
  // The filer reports -9999 as the current code once its items are used up.
  while (f->currentGroupCode() != -9999)
  {
    const int code = f->nextItem();
    // Group 100 is the subclass marker, which this form must not contain.
    EXPECT_NE(code, 100);
    if (code == 70)
      type = f->rdInt16();
  }
  // The bits above the type are flags, such as 128 for a text position set by the user, so they
  // are masked off before comparing.
  EXPECT_EQ(type & 7, GetParam().r12Type);
  OdRxClass* pClass = OdDbDimension::classForDxf(OdString(), type);
  ASSERT_EQ(pClass, p->isA());
  // The loop above read to the end, so the same items are rewound for the dimension to read.
  f->rewind();
  OdDbDimensionPtr q = OdDbDimension::cast(pClass->create());
  ASSERT_EQ(q->dxfInFields_R12(f), eOk);
  EXPECT_EQ(filedBytes(q, OdDb::kCopyFiler), filedBytes(p, OdDb::kCopyFiler));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DimensionKindFiling, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                           std::string n = info.param.name;
                           // Test names may hold only letters, digits and underscores, so
                           // "two-line angular" becomes two_line_angular.
                           for (char& c : n)
                             if (c == ' ' || c == '-')
                               c = '_';
                           return n;
                         });

TEST(DimensionFiling, RefusesKindFieldsWithoutTheirMarker)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrString(8, L"0");
  f->wrSubclassMarker(L"AcDbDimension");
  f->wrString(2, L"*D1");
  // 33 is type 1, aligned, with the flag 32. The marker that follows is also that of an aligned
  // dimension, so just one of the two readers below finds its own section.
  f->wrInt16(70, 33);
  f->wrSubclassMarker(L"AcDbAlignedDimension");
  f->wrPoint3d(13, OdGePoint3d(1, 0, 0));
  f->rewind();
  EXPECT_EQ(OdDbRadialDimension::createObject()->dxfInFields(f), eBadDxfSequence);
  // The refused read has moved the filer, so the second reader starts again from the top. Its
  // success shows that the groups were sound and that the class was what did not fit.
  f->rewind();
  OdDbAlignedDimensionPtr a = OdDbAlignedDimension::createObject();
  EXPECT_EQ(a->dxfInFields(f), eOk);
  EXPECT_EQ(a->xLine1Point(), OdGePoint3d(1, 0, 0));
  // There is no database to look the block up in, so its name must be kept as text.
  EXPECT_EQ(a->dimBlockName(), OdString(L"*D1"));
}

TEST(LeaderFiling, ReadsTheGroupsOfAFileAndWritesThemBack)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrString(8, L"Notes");
  f->wrSubclassMarker(L"AcDbLeader");
  f->wrString(3, L"ISO-25");
  f->wrInt16(71, 1);
  f->wrInt16(72, 1);
  f->wrInt16(73, 3);
  f->wrInt16(74, 0);
  f->wrInt16(75, 1);
  f->wrDouble(40, 2.5);
  f->wrDouble(41, 12.0);
  // Group 76 is the number of vertices and comes before them; it has to match the three 10 groups
  // that follow.
  f->wrInt16(76, 3);
  f->wrPoint3d(10, OdGePoint3d(0, 0, 0));
  f->wrPoint3d(10, OdGePoint3d(4, 3, 0));
  f->wrPoint3d(10, OdGePoint3d(9, 3, 0));
  f->wrVector3d(210, OdGeVector3d(0, 0, 1));
  f->wrVector3d(211, OdGeVector3d(1, 0, 0));
  f->wrVector3d(212, OdGeVector3d(0, 0, 0));
  f->wrVector3d(213, OdGeVector3d(0.5, -0.25, 0));
  // Taken before the leader reads, as the reference for what it writes later. The rewind follows
  // because draining reads the items too.
  const Groups written = drain(f);
  f->rewind();
  OdDbLeaderPtr p = OdDbLeader::createObject();
  ASSERT_EQ(p->dxfInFields(f), eOk);
  EXPECT_EQ(p->numVertices(), 3);
  EXPECT_EQ(p->vertexAt(1), OdGePoint3d(4, 3, 0));
  EXPECT_TRUE(p->hasArrowHead());
  EXPECT_TRUE(p->isSplined());
  EXPECT_TRUE(p->hasHookLine());
  // Comes from the 0 in group 74, while hasHookLine() comes from the 1 in group 75.
  EXPECT_FALSE(p->isHookLineOnHorizontalDirection());
  EXPECT_EQ(p->annoType(), OdDbLeader::kNoAnno);
  EXPECT_EQ(p->annoHeight(), 2.5);
  EXPECT_EQ(p->annoWidth(), 12.0);
  EXPECT_EQ(p->dimensionStyleName(), OdString(L"ISO-25"));
  EXPECT_EQ(p->annotationOffset(), OdGeVector3d(0.5, -0.25, 0));
  // The groups must come back with the same codes and values and in the same order as they were
  // put in above.
  EXPECT_EQ(firstDifference(filedGroups(p), written), "");
  // as a curve: one parameter per segment
  double end = 0.0, dist = 0.0;
  ASSERT_EQ(p->getEndParam(end), eOk);
  EXPECT_EQ(end, 2.0);
  ASSERT_EQ(p->getDistAtParam(2.0, dist), eOk);
  // (0, 0) to (4, 3) is 5 long and (4, 3) to (9, 3) is 5 more. The length is taken along the
  // straight segments although the leader is marked as splined.
  EXPECT_NEAR(dist, 10.0, 1e-12);
  OdDbLeaderPtr q = OdDbLeader::cast(dxfRoundTrip(p, OdDb::kCopyFiler));
  EXPECT_EQ(filedBytes(q, OdDb::kCopyFiler), filedBytes(p, OdDb::kCopyFiler));
}

TEST(FcfFiling, ReadsTheGroupsOfAFileAndGivesItsLines)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrString(8, L"0");
  f->wrSubclassMarker(L"AcDbFcf");
  f->wrString(3, L"Standard");
  f->wrPoint3d(10, OdGePoint3d(10, 20, 0));
  // ^J separates the lines of the tolerance: text(0) and text(1) give the parts on either side,
  // and text() gives the whole string with ^J still in it.
  f->wrString(1, L"{\\Fgdt;j}%%v0.1%%vA^J{\\Fgdt;u}%%v0.05");
  f->wrVector3d(210, OdGeVector3d(0, 0, 1));
  f->wrVector3d(11, OdGeVector3d(0, 1, 0));
  const Groups written = drain(f);
  f->rewind();
  OdDbFcfPtr p = OdDbFcf::createObject();
  ASSERT_EQ(p->dxfInFields(f), eOk);
  EXPECT_EQ(p->location(), OdGePoint3d(10, 20, 0));
  EXPECT_EQ(p->direction(), OdGeVector3d(0, 1, 0));
  EXPECT_EQ(p->text(0), OdString(L"{\\Fgdt;j}%%v0.1%%vA"));
  EXPECT_EQ(p->text(1), OdString(L"{\\Fgdt;u}%%v0.05"));
  // Asking for a line past the last one gives an empty string, not an error.
  EXPECT_EQ(p->text(2), OdString());
  EXPECT_EQ(p->text(), OdString(L"{\\Fgdt;j}%%v0.1%%vA^J{\\Fgdt;u}%%v0.05"));
  EXPECT_EQ(firstDifference(filedGroups(p), written), "");
  // The two vectors are parallel, so they leave no plane to lie in. The call throws before it
  // changes anything, and the old direction is still there afterwards.
  EXPECT_THROW(p->setOrientation(OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 2)), OdError);
  EXPECT_EQ(p->direction(), OdGeVector3d(0, 1, 0));
}
}
