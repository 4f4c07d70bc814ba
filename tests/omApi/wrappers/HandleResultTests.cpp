// The line wrapper as an add-in reaches it, through the client handle of the
// interface library: 1 for a success, 0 for a failure, and 2 on every kept
// handle once the document (and with it the wrapper) is gone.
#include "WrapperFixture.h"

#include <om/omColor_c.h>
#include <om/omDictionary_c.h>
#include <om/omHyperLink_c.h>
#include <om/omLine_c.h>
#include <om/omTransparency_c.h>
#include <omi/omRegistry.h>

#include <functional>

namespace
{
struct HandleCase
{
  const char* operation;
  std::function<int(omLine_c*)> call;
  int live;    // on a line of an unlocked layer
  int locked;  // on a line of a locked layer
};

const std::vector<HandleCase>& handleCases()
{
  static const std::vector<HandleCase> cases = {
      {"get_Layer", [](omLine_c* h) { omString s; return h->get_Layer(&s); }, 1, 1},
      {"put_Layer", [](omLine_c* h) { return h->put_Layer(omString(L"0")); }, 1, 0},
      {"get_LineScale", [](omLine_c* h) { double v; return h->get_LineScale(&v); }, 1, 1},
      {"put_LineScale", [](omLine_c* h) { return h->put_LineScale(3.0); }, 1, 0},
      {"get_Visible", [](omLine_c* h) { bool v; return h->get_Visible(&v); }, 1, 1},
      {"put_Visible", [](omLine_c* h) { return h->put_Visible(true); }, 1, 0},
      {"GetFirstPoint", [](omLine_c* h) { double x, y, z; return h->GetFirstPoint(&x, &y, &z); }, 1, 1},
      {"SetFirstPoint", [](omLine_c* h) { return h->SetFirstPoint(1, 2, 0); }, 1, 0},
      {"SetSecondPoint", [](omLine_c* h) { return h->SetSecondPoint(100, 50, 0); }, 1, 0},
      {"get_Erased", [](omLine_c* h) { bool v; return h->get_Erased(&v); }, 1, 1},
      {"get_Handle", [](omLine_c* h) { omString s; return h->get_Handle(&s); }, 1, 1},
      {"GetLength", [](omLine_c* h) { double v; return h->GetLength(&v); }, 1, 1},
      {"GetEndParams", [](omLine_c* h) { double a, b; return h->GetEndParams(&a, &b); }, 1, 1},
      {"GetClosestPointOn", [](omLine_c* h) { double x, y, z; return h->GetClosestPointOn(5, 5, 0, false, &x, &y, &z); }, 1, 1},
      {"EvaluateAtDistance",
       [](omLine_c* h) { double x, y, z, t; omDoubleArray a, b; return h->EvaluateAtDistance(1, &x, &y, &z, &t, &a, &b); }, 1, 1},
      {"GetBoundingBox", [](omLine_c* h) { double v[6]; return h->GetBoundingBox(v, v + 1, v + 2, v + 3, v + 4, v + 5); }, 1, 1},
      {"get_Color", [](omLine_c* h) { omColor_c* c = nullptr; int r = h->get_Color(&c); delete c; return r; }, 1, 1},
      {"GetHyperLink", [](omLine_c* h) { omHyperLink_c* l = nullptr; int r = h->GetHyperLink(&l); delete l; return r; }, 1, 1},
      {"DeleteHyperLink", [](omLine_c* h) { return h->DeleteHyperLink(); }, 1, 0},
      {"get_Thickness", [](omLine_c* h) { double v; return h->get_Thickness(&v); }, 1, 1},
      {"put_Thickness", [](omLine_c* h) { return h->put_Thickness(2.0); }, 1, 0},
      {"ReleaseExtensionDictionary", [](omLine_c* h) { bool v; return h->ReleaseExtensionDictionary(&v); }, 1, 1},
      {"put_Erased", [](omLine_c* h) { return h->put_Erased(true); }, 1, 0},
  };
  return cases;
}

class HandleResultTest : public WrapperFixture
{
protected:
  omLine_c* handleOf(omLine_o* wrapper)
  {
    omObject* interfaceObject = omGetOmObjectI(omType_Line, wrapper);
    return dynamic_cast<omLine_c*>(omGetOmObjectC(omType_Line, interfaceObject));
  }
};

TEST_F(HandleResultTest, EveryKeptHandleAnswersOneZeroAndTwoWhenTheDocumentIsClosed)
{
  addLayer(L"Locked", false);
  std::vector<std::unique_ptr<omLine_c>> live, locked;
  for (size_t i = 0; i < handleCases().size(); ++i)
  {
    live.emplace_back(handleOf(line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)))));
    locked.emplace_back(handleOf(line(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), L"Locked"))));
    ASSERT_NE(live.back(), nullptr);
  }
  setLocked(L"Locked", true);
  for (size_t i = 0; i < handleCases().size(); ++i)
  {
    const HandleCase& c = handleCases()[i];
    EXPECT_EQ(c.call(live[i].get()), c.live) << c.operation;
    EXPECT_EQ(c.call(locked[i].get()), c.locked) << c.operation << " on a locked layer";
  }
  document.reset();
  for (size_t i = 0; i < handleCases().size(); ++i)
  {
    const HandleCase& c = handleCases()[i];
    EXPECT_EQ(c.call(live[i].get()), 2) << c.operation;
    EXPECT_EQ(c.call(locked[i].get()), 2) << c.operation;
  }
}
} // namespace
