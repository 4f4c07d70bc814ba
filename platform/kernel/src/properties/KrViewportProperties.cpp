// Sheet viewports: where the viewport lies on the sheet, its scale (a
// standard one or any), and whether its view is locked.
#include "KrPropertyTables.h"

#include <kit/DbViewport.h>

#include <cmath>

namespace
{
using D = CKrPropertyDescription;
using V = OdDbViewport;

// Pairs each standard scale code with its label. standardScaleOf searches this table and the
// Standard scale property offers it as its choices, so a scale added here becomes both recognised
// and selectable.
std::vector<std::pair<int, CKrString>> standardScales()
{
  return {{V::kCustomScale, KrPropertyText("Custom")}, {V::k1_1, CKrString("1:1")},     {V::k1_2, CKrString("1:2")},
          {V::k1_4, CKrString("1:4")},       {V::k1_5, CKrString("1:5")},       {V::k1_8, CKrString("1:8")},
          {V::k1_10, CKrString("1:10")},     {V::k1_16, CKrString("1:16")},     {V::k1_20, CKrString("1:20")},
          {V::k1_30, CKrString("1:30")},     {V::k1_40, CKrString("1:40")},     {V::k1_50, CKrString("1:50")},
          {V::k1_100, CKrString("1:100")},   {V::k2_1, CKrString("2:1")},       {V::k4_1, CKrString("4:1")},
          {V::k8_1, CKrString("8:1")},       {V::k10_1, CKrString("10:1")},     {V::k100_1, CKrString("100:1")}};
}

// The standard scale the viewport's view matches; Custom for any other.
int standardScaleOf(const V* viewport)
{
  // The match is worked out from the numeric scale, not from a stored scale type, so a viewport
  // whose custom scale was typed as 0.5 still reads as 1:2.
  const double scale = viewport->customScale();
  for (const auto& choice : standardScales())
  {
    // Custom stands for no fixed factor, so it takes no part in the search and serves only as the
    // fallback result.
    if (choice.first == V::kCustomScale)
      continue;
    const double factor = V::standardScaleFactor(V::StandardScaleType(choice.first));
    // The tolerance is relative to the factor: 1:100 accepts a deviation of 1e-11 and 100:1 one of
    // 1e-7.
    if (std::fabs(scale - factor) <= 1e-9 * factor)
      return choice.first;
  }
  return V::kCustomScale;
}

KrPropertyList viewportProperties()
{
  const CKrString geometry = KrCategoryText("Geometry");
  const CKrString misc = KrCategoryText("Misc");
  KrPropertyList list;
  list.push_back(KrProperty<V>(
      geometry, KrPropertyText("Center"), D::kPoint, [](const V* v) { return v->centerPoint(); },
      [](V* v, const CKrVariant& value) { v->setCenterPoint(value.toPoint()); }));
  list.push_back(KrProperty<V>(
      geometry, KrPropertyText("Width"), D::kDistance, [](const V* v) { return v->width(); },
      [](V* v, const CKrVariant& value) { v->setWidth(value.toDouble()); }));
  // list.back() is the property pushed just before, so each limit must stay directly behind its
  // own push_back.
  list.back()->minimum(0.0, true);
  list.push_back(KrProperty<V>(
      geometry, KrPropertyText("Height"), D::kDistance, [](const V* v) { return v->height(); },
      [](V* v, const CKrVariant& value) { v->setHeight(value.toDouble()); }));
  list.back()->minimum(0.0, true);
  list.push_back(KrProperty<V>(
      misc, KrPropertyText("On"), D::kBool, [](const V* v) { return v->isOn(); },
      [](V* v, const CKrVariant& value) { value.toBool() ? v->setOn() : v->setOff(); }));
  list.push_back(KrProperty<V>(
      misc, KrPropertyText("Display locked"), D::kBool, [](const V* v) { return v->isLocked(); },
      [](V* v, const CKrVariant& value) { value.toBool() ? v->setLocked() : v->setUnlocked(); }));
  list.push_back(KrProperty<V>(
      misc, KrPropertyText("Standard scale"), D::kChoice, [](const V* v) { return standardScaleOf(v); },
      [](V* v, const CKrVariant& value) {
        // Choosing Custom writes nothing and the viewport keeps its scale. At 1:2 the property
        // therefore still reads 1:2 afterwards, until Custom scale is given a value that matches
        // no entry.
        if (value.toInt() != V::kCustomScale)
          v->setStandardScale(V::StandardScaleType(value.toInt()));
      }));
  list.back()->choices(standardScales());
  // This is the same value that Standard scale reads: entering 0.02 here makes that property show
  // 1:50.
  list.push_back(KrProperty<V>(
      misc, KrPropertyText("Custom scale"), D::kReal, [](const V* v) { return v->customScale(); },
      [](V* v, const CKrVariant& value) { v->setCustomScale(value.toDouble()); }));
  list.back()->minimum(0.0, true);
  return list;
}
} // namespace

std::vector<KrPropertyRegistration> KrViewportProperties() { return {{OdDbViewport::desc(), viewportProperties()}}; }
