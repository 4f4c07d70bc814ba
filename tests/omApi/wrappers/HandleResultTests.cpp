// The line wrapper as an add-in reaches it, through the client handle of the
// interface library: 1 for a success, 0 for a failure, and 2 on every kept
// handle once the document (and with it the wrapper) is gone.
#include "WrapperFixture.h"

#include <om/omColor_c.h>
#include <om/omDictionary_c.h>
#include <om/omHyperLink_c.h>
#include <om/omCustomData_c.h>
#include <om/omLine_c.h>
#include <om/omMathLine_c.h>
#include <om/omMathVector_c.h>
#include <om/omTransparency_c.h>
#include <omi/omRegistry.h>

#include <functional>

namespace
{
// One row of the table: an operation, how to call it on a line's client handle, and the result
// expected in each of the three states a line can be in. A row holds no line of its own; the test
// makes three for it and matches them by index.
struct HandleCase
{
  const char* operation;
  std::function<int(omLine_c*)> call;
  int live;    // on a line of an unlocked layer
  int erased;  // on an erased line
  int locked;  // on a line of a locked layer
};

// Value handles that the setters take, read from a line of their own.
struct Values
{
  // All start null, so the destructor may run whether or not read filled them: deleting a null
  // pointer does nothing.
  omColor_c* color = nullptr;
  omTransparency_c* transparency = nullptr;
  omHyperLink_c* link = nullptr;
  omMathLine_c* math = nullptr;
  omMathVector_c* normal = nullptr;
  omCustomData_c* data = nullptr;
  void read(omLine_c* source)
  {
    // Each getter hands out a new handle that this object then owns, so read is meant to run once
    // per object. A second run would overwrite the pointers without freeing what they held.
    source->get_Color(&color);
    source->get_Transparency(&transparency);
    source->GetHyperLink(&link);
    source->get_MathLine(&math);
    source->GetNormal(&normal);
    source->GetCustomData(omString(L"APP"), &data);
  }
  ~Values()
  {
    delete color, delete transparency, delete link, delete math, delete normal, delete data;
  }
};
// The calls in the table capture nothing and the table outlives the test, so the setters find
// their arguments through this pointer. It must be set before any setter row runs.
Values* g_values = nullptr;

// A handle-returning getter's result; the handle it made is freed.
template <class H, class Get>
int made(Get get)
{
  // A getter that fails may leave this null, and the delete is then harmless. The result is kept
  // first because it is what the row compares; the handle only has to be freed. H is named by the
  // caller, since it can't be deduced from the lambda.
  H* handle = nullptr;
  const int result = get(&handle);
  delete handle;
  return result;
}

// Built on the first call and shared afterwards, so the setup loop and the checking loops see the
// same rows in the same order, and index i means the same operation in all of them.
const std::vector<HandleCase>& handleCases()
{
  // The numbers are live, erased, locked. A setter such as put_Layer is 1, 0, 0: it works on a
  // plain line and is refused on an erased one or on a locked layer. Most getters are 1, 1, 1, but
  // GetHyperLink is 1, 0, 1 because it fails on an erased line. A new row needs no other change:
  // the test makes its lines from the size of this table.
  static const std::vector<HandleCase> cases = {
      {"IsSame", [](omLine_c* h) { return h->IsSame(h); }, 1, 1, 1},
      {"get_Layer", [](omLine_c* h) { omString s; return h->get_Layer(&s); }, 1, 1, 1},
      {"put_Layer", [](omLine_c* h) { return h->put_Layer(omString(L"0")); }, 1, 0, 0},
      {"get_LineStyle", [](omLine_c* h) { omString s; return h->get_LineStyle(&s); }, 1, 1, 1},
      {"put_LineStyle", [](omLine_c* h) { return h->put_LineStyle(omString(L"Continuous")); }, 1, 0, 0},
      {"get_LineScale", [](omLine_c* h) { double v; return h->get_LineScale(&v); }, 1, 1, 1},
      {"put_LineScale", [](omLine_c* h) { return h->put_LineScale(3.0); }, 1, 0, 0},
      {"get_LineWeight", [](omLine_c* h) { omLineWeight_e w; return h->get_LineWeight(&w); }, 1, 1, 1},
      {"put_LineWeight", [](omLine_c* h) { return h->put_LineWeight(omLineWeight_e(25)); }, 1, 0, 0},
      {"get_Visible", [](omLine_c* h) { bool v; return h->get_Visible(&v); }, 1, 1, 1},
      {"put_Visible", [](omLine_c* h) { return h->put_Visible(true); }, 1, 0, 0},
      {"Select (no host document)", [](omLine_c* h) { bool v; return h->Select(true, &v); }, 0, 0, 0},
      {"GetFirstPoint", [](omLine_c* h) { double x, y, z; return h->GetFirstPoint(&x, &y, &z); }, 1, 1, 1},
      {"SetFirstPoint", [](omLine_c* h) { return h->SetFirstPoint(1, 2, 0); }, 1, 0, 0},
      {"GetSecondPoint", [](omLine_c* h) { double x, y, z; return h->GetSecondPoint(&x, &y, &z); }, 1, 1, 1},
      {"SetSecondPoint", [](omLine_c* h) { return h->SetSecondPoint(100, 50, 0); }, 1, 0, 0},
      {"get_Color", [](omLine_c* h) { return made<omColor_c>([h](omColor_c** c) { return h->get_Color(c); }); }, 1, 1, 1},
      {"put_Color", [](omLine_c* h) { return h->put_Color(g_values->color); }, 1, 0, 0},
      {"get_Erased", [](omLine_c* h) { bool v; return h->get_Erased(&v); }, 1, 1, 1},
      {"GetCustomData", [](omLine_c* h) { return made<omCustomData_c>([h](omCustomData_c** d) { return h->GetCustomData(omString(L"APP"), d); }); }, 1, 1, 1},
      // Custom data takes the plain open: no layer test.
      {"SetCustomData", [](omLine_c* h) { return h->SetCustomData(omString(L"APP"), g_values->data); }, 1, 0, 1},
      {"DeleteCustomData", [](omLine_c* h) { return h->DeleteCustomData(omString(L"APP")); }, 1, 0, 1},
      {"get_Handle", [](omLine_c* h) { omString s; return h->get_Handle(&s); }, 1, 1, 1},
      {"GetLength", [](omLine_c* h) { double v; return h->GetLength(&v); }, 1, 1, 1},
      {"GetClosestPointOn", [](omLine_c* h) { double x, y, z; return h->GetClosestPointOn(5, 5, 0, false, &x, &y, &z); }, 1, 1, 1},
      {"GetEndParams", [](omLine_c* h) { double a, b; return h->GetEndParams(&a, &b); }, 1, 1, 1},
      {"EvaluateAtParameter",
       [](omLine_c* h) { double x, y, z, d; omDoubleArray a, b; return h->EvaluateAtParameter(0.5, &x, &y, &z, &d, &a, &b); }, 1, 1, 1},
      {"EvaluateAtPoint",
       [](omLine_c* h) { double t, d; omDoubleArray a, b; return h->EvaluateAtPoint(5, 0, 0, &t, &d, &a, &b); }, 1, 1, 1},
      {"EvaluateAtDistance",
       [](omLine_c* h) { double x, y, z, t; omDoubleArray a, b; return h->EvaluateAtDistance(1, &x, &y, &z, &t, &a, &b); }, 1, 1, 1},
      {"GetHyperLink", [](omLine_c* h) { return made<omHyperLink_c>([h](omHyperLink_c** l) { return h->GetHyperLink(l); }); }, 1, 0, 1},
      {"SetHyperLink", [](omLine_c* h) { return h->SetHyperLink(g_values->link); }, 1, 0, 0},
      {"DeleteHyperLink", [](omLine_c* h) { return h->DeleteHyperLink(); }, 1, 0, 0},
      {"GetBoundingBox", [](omLine_c* h) { double v[6]; return h->GetBoundingBox(v, v + 1, v + 2, v + 3, v + 4, v + 5); }, 1, 1, 1},
      {"get_MathLine", [](omLine_c* h) { return made<omMathLine_c>([h](omMathLine_c** m) { return h->get_MathLine(m); }); }, 1, 1, 1},
      {"put_MathLine", [](omLine_c* h) { return h->put_MathLine(g_values->math); }, 1, 0, 0},
      {"get_Thickness", [](omLine_c* h) { double v; return h->get_Thickness(&v); }, 1, 1, 1},
      {"put_Thickness", [](omLine_c* h) { return h->put_Thickness(2.0); }, 1, 0, 0},
      {"GetNormal", [](omLine_c* h) { return made<omMathVector_c>([h](omMathVector_c** n) { return h->GetNormal(n); }); }, 1, 1, 1},
      {"SetNormal", [](omLine_c* h) { return h->SetNormal(g_values->normal); }, 1, 0, 0},
      {"CreateExtensionDictionary", [](omLine_c* h) { return made<omDictionary_c>([h](omDictionary_c** d) { return h->CreateExtensionDictionary(d); }); }, 1, 0, 0},
      {"GetExtensionDictionary", [](omLine_c* h) { return made<omDictionary_c>([h](omDictionary_c** d) { return h->GetExtensionDictionary(d); }); }, 1, 1, 1},
      {"ReleaseExtensionDictionary", [](omLine_c* h) { bool v; return h->ReleaseExtensionDictionary(&v); }, 1, 0, 1},
      {"get_PrintStyle", [](omLine_c* h) { omString s; return h->get_PrintStyle(&s); }, 1, 1, 1},
      // A new drawing prints by colour: named print styles are refused.
      {"put_PrintStyle", [](omLine_c* h) { return h->put_PrintStyle(omString(L"Normal")); }, 0, 0, 0},
      {"get_Transparency", [](omLine_c* h) { return made<omTransparency_c>([h](omTransparency_c** t) { return h->get_Transparency(t); }); }, 1, 1, 1},
      {"put_Transparency", [](omLine_c* h) { return h->put_Transparency(g_values->transparency); }, 1, 0, 0},
      // Erasing an erased line again leaves it erased: a success.
      {"put_Erased", [](omLine_c* h) { return h->put_Erased(true); }, 1, 1, 0},
  };
  return cases;
}

// Adds to the fixture the way from a wrapper to the handle an add-in holds, so the rows go through
// the interface library instead of calling the wrapper directly.
class HandleResultTest : public WrapperFixture
{
protected:
  omLine_c* handleOf(omLine_o* wrapper)
  {
    // Two steps: the wrapper first gets its interface object, then that object gets its client
    // handle. The cast yields null if the result is not a line handle. The caller owns the
    // returned handle, and the test keeps each one in a unique_ptr.
    omObject* interfaceObject = omGetOmObjectI(omType_Line, wrapper);
    return dynamic_cast<omLine_c*>(omGetOmObjectC(omType_Line, interfaceObject));
  }
};

TEST_F(HandleResultTest, EveryKeptHandleAnswersOneZeroAndTwoWhenTheDocumentIsClosed)
{
  addLayer(L"Locked", false);
  // This line serves only as the source of the setters' arguments. No row is run on it, so no row
  // can change what the others are given.
  std::unique_ptr<omLine_c> source(handleOf(line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0)))));
  Values values;
  values.read(source.get());
  g_values = &values;
  std::vector<std::unique_ptr<omLine_c>> live, erased, locked;
  // Every row gets three fresh lines, because many rows change theirs: put_Erased erases its live
  // line and put_Layer moves it to layer 0. With shared lines the results would depend on the
  // order of the table.
  for (size_t i = 0; i < handleCases().size(); ++i)
  {
    live.emplace_back(handleOf(line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)))));
    // The handle is taken while the line still exists and the line is erased afterwards, so the
    // row tests a handle kept across the erasing.
    const OdDbObjectId gone = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    erased.emplace_back(handleOf(line(gone)));
    erase(gone);
    locked.emplace_back(handleOf(line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), L"Locked"))));
    ASSERT_NE(live.back(), nullptr);
  }
  // Locked only after its lines are drawn and wrapped, so the setup does not work on a locked
  // layer, yet before the first row runs, since the third column depends on it.
  setLocked(L"Locked", true);
  for (size_t i = 0; i < handleCases().size(); ++i)
  {
    const HandleCase& c = handleCases()[i];
    EXPECT_EQ(c.call(live[i].get()), c.live) << c.operation;
    EXPECT_EQ(c.call(erased[i].get()), c.erased) << c.operation << " on an erased line";
    EXPECT_EQ(c.call(locked[i].get()), c.locked) << c.operation << " on a locked layer";
  }
  // The handles in the three vectors and in values stay allocated; only the document behind them
  // goes. From here on they are kept handles without a wrapper.
  document.reset();
  for (size_t i = 0; i < handleCases().size(); ++i)
  {
    const HandleCase& c = handleCases()[i];
    // Here 2 replaces all three columns, even for rows that answered 0 before, such as Select and
    // put_PrintStyle, so a lost wrapper can be told from a plain failure. The list holds pointers
    // to the vectors because vectors of unique_ptr can't be copied.
    for (auto* kept : {&live, &erased, &locked})
      EXPECT_EQ(c.call((*kept)[i].get()), 2) << c.operation;
  }
  g_values = nullptr;
}
} // namespace
