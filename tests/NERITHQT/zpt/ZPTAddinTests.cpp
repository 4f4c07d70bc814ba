// A C add-in (the kit module UcsAddinChecks, kernel and kit headers only)
// calls the interface as add-ins do: the character classes and geometry
// answer real values, a cyclic units file ends, conversions that cannot be
// made are errors, and polylines with too few points are left alone.
#include "ZPTFixtures.h"

#include "ucsaddin/UcsAddinCalls.h"

#include <kernel/KrResultCodes.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbBlockTableRecord.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace
{
const OdString kModule = L"UcsAddinChecks";

// The fixture loads the add-in through the kit for each test and then takes a second hold on the
// same library, so that its exported C functions can be looked up by name. Both holds are given
// back before the module is unloaded.
class CAddin : public ZPTDrawing
{
protected:
  void SetUp() override
  {
    ZPTDrawing::SetUp();
    // A fatal failure in the base class only returns from the base SetUp, so it has to be asked
    // for here, or the module would be loaded without a drawing.
    if (HasFatalFailure())
      return;
    odrxAddModuleFolder(OdString::fromUtf8(UCS_ADDIN_DIR));
    m_module = odrxDynamicLinker()->loadApp(kModule, true);
    ASSERT_FALSE(m_module.isNull());
    // RTLD_NOLOAD gives a handle only when the library is already in the process. It proves that
    // loadApp mapped this very file and adds a reference, which dlclose returns.
    m_handle = dlopen(UCS_ADDIN_DIR "/UcsAddinChecks.tx", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, m_handle) << dlerror();
  }
  void TearDown() override
  {
    // TearDown also runs after a SetUp that stopped early, when there may be no handle yet.
    if (m_handle)
      dlclose(m_handle);
    m_module.release();
    odrxDynamicLinker()->unloadModule(kModule);
    odrxRemoveModuleFolder(OdString::fromUtf8(UCS_ADDIN_DIR));
    ZPTDrawing::TearDown();
  }
  // The cast checks nothing, so Call has to be the pointer type that UcsAddinCalls.h declares for
  // exactly this export.
  template <class Call>
  Call call(const char* name)
  {
    Call f = reinterpret_cast<Call>(dlsym(m_handle, name));
    EXPECT_NE(nullptr, f) << name;
    return f;
  }
  // Builds a polyline through (0,0), (1,2) and so on in the model. The local pointers close their
  // objects on return, so the add-in can open the polyline by its name.
  OdDbObjectId polyline(int points, bool closed)
  {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDb2dPolylinePtr pline = OdDb2dPolyline::createObject();
    for (int k = 0; k < points; ++k)
    {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      v->setPosition(OdGePoint3d(k, 2 * k, 0));
      pline->appendVertex(v);
    }
    if (closed)
      pline->makeClosed();
    return model->appendOdDbEntity(pline);
  }
  unsigned int vertices(const OdDbObjectId& id) { return OdDb2dPolylinePtr(id.safeOpenObject())->numVertices(); }

  OdRxModulePtr m_module;
  void* m_handle = nullptr;
};

TEST_F(CAddin, CharacterClassesAndGeometryAnswerValuesNotResultCodes)
{
  int results[13];
  call<UcsAddinClasses>("ucsAddinClasses")('a', results);
  // The last two answers are characters, not flags: 'a' gives 'A' and 'a', while '%' has no case
  // and comes back twice unchanged.
  const int letter[13] = {1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 'A', 'a'};
  for (int k = 0; k < 13; ++k)
    EXPECT_EQ(letter[k], results[k]) << k;
  call<UcsAddinClasses>("ucsAddinClasses")('%', results);
  const int sign[13] = {0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, '%', '%'};
  for (int k = 0; k < 13; ++k)
    EXPECT_EQ(sign[k], results[k]) << k;

  // From p1 to p2 is (-3,4), hence the angle in the second quadrant and the distance 5. Going 2
  // from p1 at angle 0 gives (3,1,0), the last three values.
  const double p1[3] = {1, 1, 0}, p2[3] = {-2, 5, 0};
  double out[5] = {-1, -1, -1, -1, -1};
  call<UcsAddinGeometry>("ucsAddinGeometry")(p1, p2, 0.0, 2.0, out);
  EXPECT_NEAR(std::atan2(4.0, -3.0), out[0], 1e-12);
  EXPECT_DOUBLE_EQ(5.0, out[1]);
  EXPECT_DOUBLE_EQ(3.0, out[2]);
  EXPECT_DOUBLE_EQ(1.0, out[3]);
  EXPECT_DOUBLE_EQ(0.0, out[4]);

  const double a[3] = {0, 0, 0}, b[3] = {4, 0, 0}, c[3] = {1, -1, 0}, d[3] = {1, 1, 0};
  double crossing[3] = {0, 0, 0};
  EXPECT_EQ(kKrResultNormal, call<UcsAddinInters>("ucsAddinInters")(a, b, c, d, 1, crossing));
  EXPECT_DOUBLE_EQ(1.0, crossing[0]);
  // a-b lies on y = 0 and e-f on y = 1, so these parallels do not meet however far they are
  // extended.
  const double e[3] = {0, 1, 0}, f[3] = {4, 1, 0};
  EXPECT_EQ(kKrResultError, call<UcsAddinInters>("ucsAddinInters")(a, b, e, f, 0, crossing));
}

TEST_F(CAddin, ACycleInTheUnitsFileEndsWithAnError)
{
  // The units file of the working folder: alpha and beta defined in each other.
  QTemporaryDir folder;
  QFile file(folder.path() + QStringLiteral("/zpcad.unt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("$alpha\n=2 beta\n$beta\n=3 alpha\n$gamma\n=4 delta\n");
  file.close();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  double out = 0.0;
  const int cycle = call<UcsAddinConvert>("ucsAddinConvert")(1.0, "alpha", "gamma", &out);
  const int direct = call<UcsAddinConvert>("ucsAddinConvert")(1.0, "beta", "alpha", &out);
  // The working folder belongs to the whole process, so it is put back before the temporary folder
  // is deleted at the end of the scope.
  QDir::setCurrent(before);
  EXPECT_EQ(kKrResultError, cycle);
  // The first record that joins the two names decides: one alpha is two beta.
  EXPECT_EQ(kKrResultNormal, direct);
  // One beta is half an alpha by the first record; going by beta's own record would give 3.
  EXPECT_DOUBLE_EQ(0.5, out);
}

TEST_F(CAddin, AConversionThatCannotBeMadeIsAnErrorWithAZeroResult)
{
  // The model is active: there is no sheet display to convert to or from.
  const double p[3] = {3, 4, 5};
  for (int other : {0, 1, 2})
  {
    // Starting from 9, a sum of 0 shows that the failing call itself cleared the result.
    double out[3] = {9, 9, 9};
    EXPECT_EQ(kKrResultError, call<UcsAddinTrans>("ucsAddinTrans")(p, other, 3, 0, out)) << other;
    EXPECT_EQ(0.0, out[0] + out[1] + out[2]) << other;
    EXPECT_EQ(kKrResultError, call<UcsAddinTrans>("ucsAddinTrans")(p, 3, other, 0, out)) << other;
  }
  double out[3] = {9, 9, 9};
  EXPECT_EQ(kKrResultError, call<UcsAddinTrans>("ucsAddinTrans")(p, 0, 7, 0, out));
  // A turned user system converts both ways through the char interface.
  database()->setUCSORG(OdGePoint3d(1, 0, 0));
  database()->setUCSXDIR(OdGeVector3d(0, 1, 0));
  database()->setUCSYDIR(OdGeVector3d(-1, 0, 0));
  // User X is world Y and user Y is world -X, so (3,4,5) becomes (-4,3,5), and the origin at x = 1
  // moves it to (-3,3,5).
  ASSERT_EQ(kKrResultNormal, call<UcsAddinTrans>("ucsAddinTrans")(p, 1, 0, 0, out));
  EXPECT_NEAR(-3.0, out[0], 1e-12);
  EXPECT_NEAR(3.0, out[1], 1e-12);
  EXPECT_NEAR(5.0, out[2], 1e-12);
}

TEST_F(CAddin, PolylinesWithTooFewPointsAreLeftAlone)
{
  const OdDbObjectId open = polyline(1, false), closed = polyline(1, true), pair = polyline(2, false);
  std::uint64_t name[2];
  zptNameOf(open, reinterpret_cast<OdUInt64*>(name));
  EXPECT_EQ(kKrResultError, call<UcsAddinCatrom>("ucsAddinCatrom")(name, 4, 0.5));
  EXPECT_EQ(kKrResultError, call<UcsAddinBspline>("ucsAddinBspline")(name));
  EXPECT_EQ(1u, vertices(open));
  zptNameOf(closed, reinterpret_cast<OdUInt64*>(name));
  EXPECT_EQ(kKrResultError, call<UcsAddinCatrom>("ucsAddinCatrom")(name, 4, 0.5));
  EXPECT_EQ(1u, vertices(closed));
  zptNameOf(pair, reinterpret_cast<OdUInt64*>(name));
  EXPECT_EQ(kKrResultNormal, call<UcsAddinBspline>("ucsAddinBspline")(name));
  // Two points are enough for the B-spline, and the conversion adds vertices to the polyline.
  EXPECT_LT(2u, vertices(pair));
}
} // namespace
