// The interface's commands (typed sequences, lists, commands switched off and
// on, name translation), the database hooks raised by the document, the curve
// functions over each kind of curve, and system variables and viewports.
#include "ZPTFixtures.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbArc.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>
#include <kit/DbText.h>
#include <kit/DbViewportTable.h>
#include <kit/EdCommandStack.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// As an int it has the size the variable arguments are read with, and it closes each list of codes
// and values.
const int kEnd = 0;
const double kPi = 3.14159265358979323846;

// A command that counts its runs. It lives on the test's stack, so the counting methods do nothing
// and can never delete it; in return each test must remove the group before the object goes out of
// scope.
class CountedCommand : public OdEdCommand
{
public:
  CountedCommand(const wchar_t* global, const wchar_t* local) : m_global(global), m_local(local) {}
  OdString groupName() const override { return L"ZPTCMDTESTS"; }
  OdString globalName() const override { return m_global; }
  OdString localName() const override { return m_local; }
  void execute(OdEdCommandContext*) override { ++runs; }
  void addRef() override {}
  void release() override {}
  int runs = 0;

private:
  OdString m_global, m_local;
};

// Adds the entity to the model and gives its id. The entity stays open as long as the caller holds
// a pointer to it, which matters where closing it is what raises an event.
OdDbObjectId append(CKrDatabase* database, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return model->appendOdDbEntity(entity);
}

// Builds an entity name by hand: the first word is 0 and the second is the address of the stub
// behind the id.
void nameOf(const OdDbObjectId& id, zpt_name name)
{
  name[0] = 0;
  name[1] = reinterpret_cast<OdUInt64>(static_cast<OdDbStub*>(id));
}
} // namespace

using ZPTCommands = ZPTDrawing;

TEST_F(ZPTCommands, SequencesThatSendNothing)
{
  CountedCommand probe(L"ZPTRUN", L"ZPTLAUFEN");
  odedRegCmds()->addCommand(&probe);
  const std::wstring tooLong(300, L'x');
  struct Case
  {
    const char* name;
    std::function<int()> send;
    int result;
    int errorNumber;
  };
  // Each row holds the call as a lambda, so nothing is sent until the loop reaches it and the
  // error number read afterwards belongs to that row. Only the unknown code 5015 sets 13; the
  // other refusals leave 0.
  const Case cases[] = {
      {"first code 0", [&] { return api()->zpt_commandW(0); }, 5000, 0},
      {"unknown code", [&] { return api()->zpt_commandW(5005, L"ZPTRUN", 5015, kEnd); }, kKrResultError, 13},
      {"open bracket", [&] { return api()->zpt_commandW(5005, L"ZPTRUN", 5016, kEnd); }, kKrResultError, 0},
      {"string beyond the buffer", [&] { return api()->zpt_commandW(5005, tooLong.c_str(), kEnd); }, kKrResultError, 0},
      {"char form, unknown code", [&] { return api()->zpt_commandA(5005, "ZPTRUN", 5015, kEnd); }, kKrResultError, 13},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.send());
    EXPECT_EQ(c.errorNumber, database()->getERRNO());
  }
  // Several rows name ZPTRUN before the element that is refused. No run at all means that a
  // sequence is checked to its end before any part of it is sent.
  EXPECT_EQ(0, probe.runs);
  odedRegCmds()->removeGroup(L"ZPTCMDTESTS");
}

TEST_F(ZPTCommands, UndefinedCommandsDoNotRunUntilDefinedAgain)
{
  CountedCommand probe(L"ZPTRUN", L"ZPTLAUFEN");
  odedRegCmds()->addCommand(&probe);
  // The underscore marks the global name; the command is registered without it, so it has to be
  // taken off for the lookup.
  EXPECT_EQ(kKrResultNormal, api()->zpt_commandW(5005, L"_ZPTRUN", kEnd));
  EXPECT_EQ(1, probe.runs);

  EXPECT_EQ(kKrResultNormal, api()->zpt_delcmdW(L"_ZPTRUN"));
  // The second undefine uses the local name and the char form, and still succeeds: undefining a
  // command that is already undefined is no error, in contrast to ZPTNOSUCH below, which was never
  // registered.
  EXPECT_EQ(kKrResultNormal, api()->zpt_delcmdA("ZPTLAUFEN")) << "undefining twice";
  EXPECT_EQ(kKrResultError, api()->zpt_commandW(5005, L"_ZPTRUN", kEnd)) << "the failure is reported";
  EXPECT_EQ(1, probe.runs) << "an undefined command does not run";
  wchar_t* other = nullptr;
  EXPECT_EQ(kKrResultError, api()->zpt_getcnameW(L"_ZPTRUN", &other)) << "nor is it found by name";
  EXPECT_EQ(kKrResultNormal, api()->zpt_actcmdW(L"ZPTLAUFEN")) << "found by its local name while undefined";
  EXPECT_EQ(kKrResultNormal, api()->zpt_commandW(5005, L"ZPTRUN", kEnd));
  // The count goes from 1 to 2 only now, so neither the refused call nor defining the command
  // again ran it.
  EXPECT_EQ(2, probe.runs);
  EXPECT_EQ(kKrResultError, api()->zpt_delcmdW(L"ZPTNOSUCH"));
  EXPECT_EQ(kKrResultError, api()->zpt_actcmdW(L""));
  odedRegCmds()->removeGroup(L"ZPTCMDTESTS");
}

TEST_F(ZPTCommands, GlobalAndLocalNamesTranslate)
{
  CountedCommand probe(L"ZPTRUN", L"ZPTLAUFEN");
  odedRegCmds()->addCommand(&probe);
  wchar_t* other = nullptr;
  // The answer is the other name of the pair: a global name gives the local one and a local name,
  // in whatever case it is typed, gives the global one.
  EXPECT_EQ(kKrResultNormal, api()->zpt_getcnameW(L"_ZPTRUN", &other));
  ASSERT_NE(nullptr, other);
  EXPECT_STREQ(L"ZPTLAUFEN", other);
  // The string belongs to the caller and goes back through the free function of its own form,
  // zpt_strfreeW for wide and zpt_strfreeA for char strings.
  api()->zpt_strfreeW(other);
  EXPECT_EQ(kKrResultNormal, api()->zpt_getcnameW(L"zptlaufen", &other));
  ASSERT_NE(nullptr, other);
  EXPECT_STREQ(L"ZPTRUN", other);
  api()->zpt_strfreeW(other);
  char* narrow = nullptr;
  EXPECT_EQ(kKrResultNormal, api()->zpt_getcnameA("ZPTLAUFEN", &narrow));
  ASSERT_NE(nullptr, narrow);
  EXPECT_STREQ("ZPTRUN", narrow) << "the char form always answers the global name";
  api()->zpt_strfreeA(narrow);
  // The pointer still holds the address of the string freed above, so the check for null shows
  // that a failed lookup clears it.
  EXPECT_EQ(kKrResultError, api()->zpt_getcnameW(L"ZPTNOSUCH", &other));
  EXPECT_EQ(nullptr, other);
  odedRegCmds()->removeGroup(L"ZPTCMDTESTS");
}

TEST_F(ZPTCommands, ListsChangeTheirFlatPointsAndAnEmptyListCancels)
{
  // The temporary vector lives until the end of this statement, which is long enough for the
  // builder to read the point from it.
  zpt_resbufW* list = api()->zpt_buildlistW(5005, L"ZPTNOSUCH", 5002, std::vector<double>{1, 2, 0}.data(), kEnd);
  ASSERT_NE(nullptr, list);
  // The third coordinate is set to 99 so that the change below can be seen: the call turns the
  // 5002 element into 5009 in the caller's own list and writes the elevation 4.5 over the 99, even
  // though the command does not exist.
  list->next->value.rvPoint[2] = 99;
  database()->setELEVATION(4.5);
  EXPECT_EQ(kKrResultError, api()->zpt_cmdW(list)) << "no such command";
  EXPECT_EQ(5009, list->next->type);
  EXPECT_EQ(4.5, list->next->value.rvPoint[2]);
  api()->zpt_relrbW(list);
  EXPECT_NE(kKrResultNormal, api()->zpt_cmdW(nullptr)) << "a cancel with nothing running";
}

// --- Database hooks

namespace
{
// The hook is a plain function without a context argument, so it reaches the interface object
// through this global. It must be set before the hook is registered and stay set until the hook is
// removed.
CZPTWrapper* g_api = nullptr;
std::vector<int> g_modes;

// A hook that changes the entity it is told about. It reads the entity as a list, adds colour 3
// under group code 62 and writes the list back, using the forms of entget and entmod meant for use
// inside a hook.
int recolour(const zpt_name entity)
{
  g_modes.push_back(g_api->zpt_entmod_type());
  // Ends the recursion if the hook's own change were reported to it again, so that the test fails
  // on its counts rather than running without end.
  if (g_modes.size() > 20)
    return kKrResultError;
  zpt_resbufW* list = g_api->zpt_entget_dbhookW(entity, 0);
  if (!list)
    return kKrResultError;
  zpt_resbufW* last = list;
  while (last->next)
    last = last->next;
  // The new element is linked into the list, so the one zpt_relrbW below frees it together with
  // the rest.
  last->next = g_api->zpt_buildlistW(62, 3, kEnd);
  const int result = g_api->zpt_entmod_dbhookW(list);
  g_api->zpt_relrbW(list);
  return result;
}
} // namespace

TEST_F(ZPTCommands, DatabaseHooksHearEachEventOnceAlsoWhenTheyChangeTheirEntity)
{
  g_api = api();
  g_modes.clear();
  ASSERT_EQ(kKrResultNormal, api()->zpt_setdbmodhookW(recolour, nullptr));
  OdDbLinePtr made = OdDbLine::createObject();
  made->setEndPoint(OdGePoint3d(5, 0, 0));
  const OdDbObjectId id = append(database(), made);
  // The line is still open for writing until this pointer lets go of it. The checks below open it
  // again and look at the events, so it has to be closed first.
  made.release();
  ASSERT_FALSE(g_modes.empty());
  EXPECT_EQ(4, g_modes.front()) << "appended first";
  // The append may be heard in one or two calls, so the later checks count from this number and
  // not from a fixed one.
  const size_t afterAppend = g_modes.size();
  EXPECT_LE(afterAppend, 2u) << "the hook's own change is not reported again";
  EXPECT_EQ(3, OdDbEntityPtr(id.safeOpenObject())->colorIndex());
  EXPECT_EQ(id, api()->GetCurrentEntity());

  {
    // The inner scope closes the line at its end, and the modification must have been reported by
    // the check after it. The hook recolours the line during that call, yet the count rises by
    // just one.
    OdDbLinePtr line = id.safeOpenObject(OdDb::kForWrite);
    line->setStartPoint(OdGePoint3d(1, 0, 0));
  }
  ASSERT_EQ(afterAppend + 1, g_modes.size()) << "one modification, one call";
  EXPECT_EQ(1, g_modes.back());
  {
    OdDbEntityPtr line = id.safeOpenObject(OdDb::kForWrite);
    line->erase();
  }
  EXPECT_EQ(2, g_modes.back());
  // An erased entity cannot remain the current one, so the id is cleared together with the report
  // of mode 2.
  EXPECT_TRUE(api()->GetCurrentEntity().isNull());
  EXPECT_EQ(0, api()->zpt_entmod_type()) << "idle again";
  // The hook has to be gone before g_api is set to null, because it uses that pointer without a
  // check.
  EXPECT_EQ(kKrResultNormal, api()->zpt_deldbmodhook(recolour));
  g_api = nullptr;
}

// --- LISP functions that fail

TEST_F(ZPTCommands, AFailingLISPFunctionIsNotSentAsACommand)
{
  // The command carries the same name as the LISP function, so a call that fell back to the
  // command line would show in its run count.
  CountedCommand same(L"ZPT-FAILS", L"ZPT-FAILS");
  odedRegCmds()->addCommand(&same);
  zpt_resbufW* result = nullptr;
  // The function can be defined without an error; it fails only when called, because 5 is not a
  // list and car cannot take it.
  ASSERT_EQ(kKrResultNormal, api()->zpt_invoke_lispW(L"(defun zpt-fails () (car 5))", &result));
  api()->zpt_relrbW(result);
  zpt_resbufW* call = api()->zpt_buildlistW(5005, L"zpt-fails", kEnd);
  EXPECT_EQ(kKrResultError, api()->zpt_invokeW(call, &result));
  EXPECT_EQ(0, same.runs);
  api()->zpt_relrbW(call);
  call = api()->zpt_buildlistW(5005, L"ZPT-FAILS-NOT-DEFINED", kEnd);
  api()->zpt_invokeW(call, &result);
  api()->zpt_relrbW(result);
  api()->zpt_relrbW(call);
  odedRegCmds()->removeGroup(L"ZPTCMDTESTS");
}

// --- Curves

namespace
{
// What one curve must answer. The entity comes from a function, so it is created only when its row
// is reached, and closed and periodic are ints because the interface writes its yes or no into
// ints.
struct CurveCase
{
  const char* name;
  std::function<OdDbEntityPtr()> make;
  OdGePoint3d start, end;
  double length; // NAN: not checked
  int closed, periodic;
};

// A 3-4-5 triangle's long side, which makes the expected length exactly 5.
OdDbEntityPtr line()
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(0, 0, 0));
  l->setEndPoint(OdGePoint3d(3, 4, 0));
  return l;
}

// A quarter of a circle of radius 2 around the origin: it runs from (2,0) to (0,2) and is 2 times
// pi / 2 = pi long.
OdDbEntityPtr arc()
{
  OdDbArcPtr a = OdDbArc::createObject();
  a->setRadius(2);
  a->setStartAngle(0);
  a->setEndAngle(kPi / 2);
  return a;
}

OdDbEntityPtr circle()
{
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setRadius(1);
  return c;
}

// A bulge is the tangent of a quarter of the arc's angle, so 1 stands for 180 degrees. Over the
// chord of 2 that gives a length of pi, and the straight piece from (2,0) to (2,3) adds 3.
OdDbEntityPtr bulgedPolyline()
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(0, 0), 1.0); // a half circle of radius 1
  p->addVertexAt(1, OdGePoint2d(2, 0));
  p->addVertexAt(2, OdGePoint2d(2, 3));
  return p;
}

// The long half axis is 4 and the ratio 0.5 makes the short one 2. Ramanujan's formula is then pi
// * (3 * 6 - sqrt(14 * 10)), the value in the table.
OdDbEntityPtr ellipse()
{
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5);
  return e;
}

// With a tolerance of 0 the spline passes through its fit points, so its ends are the first and
// the last of them. Its length has no simple formula, hence the NAN in the table.
OdDbEntityPtr spline()
{
  OdDbSplinePtr s = OdDbSpline::createObject();
  OdGePoint3dArray points;
  points.push_back(OdGePoint3d(0, 0, 0));
  points.push_back(OdGePoint3d(5, 5, 0));
  points.push_back(OdGePoint3d(10, 0, 0));
  s->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  return s;
}
} // namespace

TEST_F(ZPTCommands, CurveFunctionsOverEachKindOfCurve)
{
  const CurveCase cases[] = {
      {"line", line, {0, 0, 0}, {3, 4, 0}, 5.0, 0, 0},
      {"arc", arc, {2, 0, 0}, {0, 2, 0}, kPi, 0, 0},
      {"circle", circle, {1, 0, 0}, {1, 0, 0}, 2 * kPi, 1, 1},
      {"polyline with a bulge", bulgedPolyline, {0, 0, 0}, {2, 3, 0}, kPi + 3, 0, 0},
      // Ramanujan's perimeter of the 4 by 2 ellipse
      {"ellipse", ellipse, {4, 0, 0}, {4, 0, 0}, kPi * (18 - std::sqrt(140.0)), 1, 1},
      {"spline", spline, {0, 0, 0}, {10, 0, 0}, NAN, 0, 0},
  };
  for (const CurveCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    zpt_name name;
    nameOf(append(database(), c.make()), name);
    zpt_point start{}, end{};
    ASSERT_EQ(kKrResultNormal, api()->zpt_curve_getstartpoint(name, start));
    ASSERT_EQ(kKrResultNormal, api()->zpt_curve_getendpoint(name, end));
    EXPECT_NEAR(0, OdGePoint3d(start[0], start[1], start[2]).distanceTo(c.start), 1e-6);
    EXPECT_NEAR(0, OdGePoint3d(end[0], end[1], end[2]).distanceTo(c.end), 1e-6);
    double endParam = 0, length = 0, back = 0;
    ASSERT_EQ(kKrResultNormal, api()->zpt_curve_getendparam(name, &endParam));
    // The distance at the end parameter is the length of the whole curve, so no separate length
    // function is needed.
    ASSERT_EQ(kKrResultNormal, api()->zpt_curve_getdistatparam(name, endParam, &length));
    // NAN must be kept out of the comparison, as nothing is near it and the check would fail.
    if (!std::isnan(c.length))
      EXPECT_NEAR(c.length, length, 1e-3);
    // half way along and back again
    zpt_point middle{};
    ASSERT_EQ(kKrResultNormal, api()->zpt_curve_getpointatdist(name, length / 2, middle));
    // A point found by distance must give the same distance back; the middle is used because on a
    // closed curve the start and the end are the same point.
    ASSERT_EQ(kKrResultNormal, api()->zpt_curve_getdistatpoint(name, middle, &back));
    EXPECT_NEAR(length / 2, back, 1e-6);
    // No valid answer is -1, so a flag the call did not write fails the checks.
    int closed = -1, periodic = -1, planar = -1;
    EXPECT_EQ(kKrResultNormal, api()->zpt_curve_isclosed(name, &closed));
    EXPECT_EQ(kKrResultNormal, api()->zpt_curve_isperiodic(name, &periodic));
    EXPECT_EQ(kKrResultNormal, api()->zpt_curve_isplanar(name, &planar));
    EXPECT_EQ(c.closed, closed);
    EXPECT_EQ(c.periodic, periodic);
    EXPECT_EQ(1, planar);
    zpt_point derivative{};
    EXPECT_EQ(kKrResultNormal, api()->zpt_curve_getfirstderiv(name, endParam / 2, derivative));
    // The size of the derivative depends on how each kind of curve counts its parameter, so the
    // check asks only that it is not zero.
    EXPECT_GT(OdGeVector3d(derivative[0], derivative[1], derivative[2]).length(), 0);
  }
}

TEST_F(ZPTCommands, CurveEdgesAndObjectsThatAreNoCurves)
{
  zpt_name name;
  nameOf(append(database(), line()), name);
  // The point is twice the line's end (3,4), so it lies on the line's extension: with extending
  // allowed it is its own nearest point, without it the end point is.
  const zpt_point beyond = {6, 8, 0};
  zpt_point found{};
  EXPECT_EQ(kKrResultNormal, api()->zpt_curve_getclosestpointto(name, beyond, 1, found));
  EXPECT_NEAR(8, found[1], 1e-9) << "on the extension";
  EXPECT_EQ(kKrResultNormal, api()->zpt_curve_getclosestpointto(name, beyond, 0, found));
  EXPECT_NEAR(4, found[1], 1e-9) << "the end point";
  // seen from above, a point high over the line's middle lands on it
  const zpt_point above = {1.5, 2, 50}, down = {0, 0, -1};
  EXPECT_EQ(kKrResultNormal, api()->zpt_curve_getclosestpointtoprojection(name, above, down, 0, found));
  EXPECT_NEAR(0, OdGePoint3d(found[0], found[1], found[2]).distanceTo(OdGePoint3d(1.5, 2, 0)), 1e-9);
  zpt_point untouched = {7, 7, 7};
  // The line is only 5 long, so the parameter 99 lies beyond its end.
  EXPECT_EQ(kKrResultError, api()->zpt_curve_getpointatparam(name, 99.0, untouched));
  EXPECT_EQ(7, untouched[0]);

  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(L"not a curve");
  // From here the name designates the text, and each curve function must refuse it and leave the
  // caller's 42 and 7 as they were.
  nameOf(append(database(), text), name);
  double area = 42;
  int closed = 42;
  EXPECT_EQ(kKrResultError, api()->zpt_curve_getarea(name, &area));
  EXPECT_EQ(kKrResultError, api()->zpt_curve_isclosed(name, &closed));
  EXPECT_EQ(kKrResultError, api()->zpt_curve_getstartpoint(name, untouched));
  EXPECT_EQ(42, area);
  EXPECT_EQ(42, closed);
  EXPECT_EQ(7, untouched[0]);
  const zpt_name garbage = {0, 0};
  EXPECT_EQ(kKrResultError, api()->zpt_curve_getarea(garbage, &area));
  EXPECT_EQ(kKrResultError, api()->zpt_curve_getarea(name, nullptr));
}

// --- Names of nothing

// A name whose second word designates no object of the drawing (a stale or
// made-up name) is refused by every function that takes an entity name; none
// of them opens what the word points at.
TEST_F(ZPTCommands, NamesOfNoObjectAreRefusedEverywhere)
{
  const zpt_name stale = {0, 12345};
  zpt_point minimum = {7, 7, 7}, maximum = {7, 7, 7}, out = {7, 7, 7};
  const zpt_point origin = {0, 0, 0};
  double area = 7;
  zpt_name next = {0, 0};
  // The 5006 element stands for the coordinate system of an entity, which makes zpt_transW look up
  // the stale name as well.
  zpt_resbufW entity{};
  entity.type = 5006;
  entity.value.rvName[0] = stale[0];
  entity.value.rvName[1] = stale[1];
  zpt_resbufW world{};
  world.type = 5003;
  world.value.rvShort = 0;
  const struct
  {
    const char* what;
    std::function<int()> call;
  } cases[] = {
      {"curve_getarea", [&] { return api()->zpt_curve_getarea(stale, &area); }},
      {"boundingbox", [&] { return api()->zpt_boundingbox(stale, minimum, maximum); }},
      {"entnext_dbhook", [&] { return api()->zpt_entnext_dbhook(stale, next); }},
      {"entget_dbhook", [&] { return api()->zpt_entget_dbhookW(stale, 0) ? kKrResultNormal : kKrResultError; }},
      {"trans from an entity system", [&] { return api()->zpt_transW(origin, &entity, &world, 0, out); }},
      {"poly2bspline", [&] { return api()->zpt_poly2bspline(stale, 0); }},
      {"bspline2poly", [&] { return api()->zpt_bspline2poly(stale); }},
      {"poly2catrom_2d", [&] { return api()->zpt_poly2catrom_2d(stale, 4, 0.5); }},
  };
  for (const auto& c : cases)
    EXPECT_NE(kKrResultNormal, c.call()) << c.what;
  // The refused calls have not touched their outputs. The names are checked before anything is
  // written.
  EXPECT_EQ(7, area);
  EXPECT_EQ(7, minimum[0]);
  EXPECT_EQ(kKrResultNormal, api()->zpt_redraw(stale, 3)) << "no object named: the whole drawing is redrawn";
}

// --- Variables and viewports

TEST_F(ZPTCommands, VariablesByName)
{
  zpt_resbufW value{};
  // The name is typed in lower case on purpose, as variables are found in whatever case they are
  // written.
  ASSERT_EQ(kKrResultNormal, api()->zpt_getvarW(L"clayer", &value));
  ASSERT_EQ(5005, value.type);
  EXPECT_STREQ(L"0", value.value.rvString);
  // The element itself is on the stack, so only its string is freed; zpt_relrbW is for lists that
  // the interface allocated.
  api()->zpt_strfreeW(value.value.rvString);

  zpt_resbufW* real = api()->zpt_buildlistW(5001, 2.5, kEnd);
  EXPECT_EQ(kKrResultNormal, api()->zpt_setvarW(L"TEXTSIZE", real));
  api()->zpt_relrbW(real);
  ASSERT_EQ(kKrResultNormal, api()->zpt_getvarW(L"TEXTSIZE", &value));
  EXPECT_EQ(5001, value.type);
  EXPECT_EQ(2.5, value.value.rvReal);

  // TEXTSIZE holds a real number, so the integer 3 is converted and stored as 3.0.
  zpt_resbufW* integer = api()->zpt_buildlistW(5003, 3, kEnd);
  EXPECT_EQ(kKrResultNormal, api()->zpt_setvarW(L"TEXTSIZE", integer)) << "an integer for a real";
  EXPECT_EQ(3.0, database()->getTEXTSIZE());
  // A read-only variable refuses on purpose with the nil code, not with an error.
  EXPECT_EQ(5019, api()->zpt_setvarW(L"ACADVER", integer));
  EXPECT_EQ(kKrResultError, api()->zpt_setvarW(L"ZPTNOSUCHVARIABLE", integer));
  EXPECT_EQ(kKrResultError, api()->zpt_getvarW(L"ZPTNOSUCHVARIABLE", &value));
  api()->zpt_relrbW(integer);
  // CLAYER takes only the name of a layer that the drawing has, so a string of the right type is
  // still refused.
  zpt_resbufW* bad = api()->zpt_buildlistW(5005, L"NOSUCHLAYER", kEnd);
  EXPECT_EQ(kKrResultError, api()->zpt_setvarW(L"CLAYER", bad));
  api()->zpt_relrbW(bad);
}

// CTAB, the current layout, reads as its layout's name and is set by one;
// a name of no layout is refused and changes nothing.
TEST_F(ZPTCommands, TheCurrentLayoutIsReadAndSetByName)
{
  // Copies the string before freeing it. Any failure comes back as "?", which is none of the
  // layout names compared below.
  const auto current = [&] {
    zpt_resbufW value{};
    if (api()->zpt_getvarW(L"CTAB", &value) != kKrResultNormal || value.type != 5005)
      return std::wstring(L"?");
    const std::wstring name = value.value.rvString;
    api()->zpt_strfreeW(value.value.rvString);
    return name;
  };
  EXPECT_EQ(current(), L"Model");
  // The refused name is tried while Layout1 is current, so an unwanted fall back to Model would be
  // noticed. The last row then returns to Model, where the test began.
  for (const auto& c : {std::make_pair(L"Layout1", kKrResultNormal), std::make_pair(L"No such layout", kKrResultError),
                        std::make_pair(L"Model", kKrResultNormal)})
  {
    const std::wstring before = current();
    zpt_resbufW* name = api()->zpt_buildlistW(5005, c.first, kEnd);
    EXPECT_EQ(api()->zpt_setvarW(L"CTAB", name), c.second) << c.first;
    api()->zpt_relrbW(name);
    EXPECT_EQ(current(), c.second == kKrResultNormal ? std::wstring(c.first) : before) << c.first;
  }
}

TEST_F(ZPTCommands, ActiveViewportRoundTripsInTheModel)
{
  short document = 0, viewport = 0;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getactvport(&document, &viewport));
  EXPECT_EQ(short(m_document->GetKrNumber()), document);
  EXPECT_EQ(kKrResultNormal, api()->zpt_setactvport(document, viewport));
  // The start value -7 cannot be mistaken for the viewport read before, should the second call
  // write nothing.
  short again = -7;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getactvport(&document, &again));
  EXPECT_EQ(viewport, again);
  EXPECT_EQ(kKrResultError, api()->zpt_setactvport(short(document + 100), 0)) << "no such document";
}

// The view index names a tiled viewport of the model: one the display does
// not show takes the camera into its record; an index beyond them is refused
// and changes nothing.
TEST_F(ZPTCommands, ThreeDViewActsOnTheViewportItsIndexNames)
{
  OdDbViewportTablePtr table = database()->getViewportTableId().safeOpenObject(OdDb::kForWrite);
  OdDbViewportTableRecordPtr second = OdDbViewportTableRecord::createObject();
  // A drawing's tiled viewports are the records that share the name *Active, so a second one
  // splits the model in two. It is 20 by 10, a shape the width check below relies on.
  second->setName(L"*Active");
  second->setHeight(10.0);
  second->setWidth(20.0);
  const OdDbObjectId secondId = table->add(second);
  // The table is open for writing until it is released here, and the interface has to open it for
  // itself.
  table.release();
  second.release();
  short document = 0, viewport = 0;
  ASSERT_EQ(kKrResultNormal, api()->zpt_getactvport(&document, &viewport));
  std::vector<OdDbObjectId> tiled;
  OdDbViewportTablePtr read = database()->getViewportTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = read->newIterator(); !it->done(); it->step())
    if (it->getRecord()->getName() == L"*Active")
      tiled.push_back(it->getRecordId());
  std::sort(tiled.begin(), tiled.end());
  ASSERT_EQ(2u, tiled.size());
  // The interface counts the tiled viewports in the order of their ids. The list is sorted the
  // same way, so the position of the new record is the index to pass.
  const short index = short(std::find(tiled.begin(), tiled.end(), secondId) - tiled.begin());

  const double direction[3] = {0, 0, 2}, up[3] = {-1, 0, 0}, target[3] = {5, 6, 0};
  EXPECT_EQ(kKrResultNormal, api()->zpt_set3dview(document, index, direction, up, target, 40.0));
  OdDbViewportTableRecordPtr aimed = secondId.safeOpenObject();
  // The direction was given with length 2 and is stored with length 1.
  EXPECT_TRUE(aimed->viewDirection().isEqualTo(OdGeVector3d(0, 0, 1)));
  EXPECT_TRUE(aimed->target().isEqualTo(OdGePoint3d(5, 6, 0)));
  EXPECT_DOUBLE_EQ(40.0, aimed->height());
  // The record was twice as wide as high, so a height of 40 makes the width 80.
  EXPECT_DOUBLE_EQ(80.0, aimed->width()) << "the viewport's shape is kept";
  EXPECT_NEAR(0.0, aimed->viewTwist(), 1e-12) << "up is (-1,0,0) x (0,0,1): the plan view's own Y";
  // Closed again, because the calls below may need the record for writing.
  aimed.release();

  // With two viewports, 1 - index is the other one, which none of the calls may move. The valid
  // indices are 0 and 1, so 2, 7 and -1 are all refused.
  const OdGePoint3d before = OdDbViewportTableRecordPtr(tiled[size_t(1 - index)].safeOpenObject())->target();
  for (const short refused : {short(2), short(7), short(-1)})
    EXPECT_EQ(kKrResultError, api()->zpt_set3dview(document, refused, direction, up, target, 40.0)) << refused;
  EXPECT_TRUE(OdDbViewportTableRecordPtr(tiled[size_t(1 - index)].safeOpenObject())->target().isEqualTo(before));
  EXPECT_EQ(kKrResultError, api()->zpt_set3dview(short(document + 100), index, direction, up, target, 40.0));
  const double none[3] = {0, 0, 0};
  EXPECT_EQ(kKrResultError, api()->zpt_set3dview(document, index, none, up, target, 40.0)) << "no direction";
  // An up vector along the view direction leaves no way to tell how the view is turned, so it is
  // refused just like a direction of length 0.
  EXPECT_EQ(kKrResultError, api()->zpt_set3dview(document, index, direction, direction, target, 40.0)) << "up along it";
}

// No tablet, no font compiler and no cursor to read: each refuses, after
// resetting the error number as every interface function does.
TEST_F(ZPTCommands, TabletFontCompilingAndCursorAreRefused)
{
  zpt_resbufA tabletA{};
  zpt_resbufW tabletW{};
  const std::vector<std::pair<const char*, std::function<int()>>> calls = {
      {"tabletinfoA", [&] { return api()->zpt_tabletinfoA(&tabletA); }},
      {"tabletinfoW", [&] { return api()->zpt_tabletinfoW(&tabletW); }},
      {"compfontA", [&] { return api()->zpt_compfontA("a.shp", "a.shx"); }},
      {"compfontA of nothing", [&] { return api()->zpt_compfontA(nullptr, nullptr); }},
      {"compfontW", [&] { return api()->zpt_compfontW(L"a.shp", L"a.shx"); }},
      {"getcursor", [&] { return api()->zpt_getcursor(short(m_document->GetKrNumber()), nullptr); }},
      {"getcursor of no document", [&] { return api()->zpt_getcursor(short(m_document->GetKrNumber() + 100), nullptr); }},
  };
  for (const auto& call : calls)
  {
    // A 7 is left over in advance, so the 0 read after the call can only come from the reset
    // inside it.
    database()->setERRNO(7);
    EXPECT_EQ(kKrResultError, call.second()) << call.first;
    EXPECT_EQ(0, database()->getERRNO()) << call.first;
  }
}
