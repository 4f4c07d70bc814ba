#include <kernel/KrPaperProperties.h>

#include <kit/DbPlotSettings.h>

#include <utility>

namespace
{
void rectangle(OdArray<OdGePoint3d>& corners, double left, double bottom, double right, double top)
{
  corners.append(OdGePoint3d(left, bottom, 0.0));
  corners.append(OdGePoint3d(right, bottom, 0.0));
  corners.append(OdGePoint3d(right, top, 0.0));
  corners.append(OdGePoint3d(left, top, 0.0));
}
} // namespace

void GetPaperProperties(const OdDbPlotSettings* settings, OdArray<OdGePoint3d>& paper,
                        OdArray<OdGePoint3d>& printable)
{
  if (!settings)
    return;
  double width = 0.0, height = 0.0;
  settings->getPlotPaperSize(width, height);
  if (!(width > 0.0) || !(height > 0.0))
    return;
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
  settings->getPlotPaperMargins(left, bottom, right, top);
  const OdDbPlotSettings::PlotRotation rotation = settings->plotRotation();
  if (rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees)
  {
    std::swap(width, height);
    std::swap(left, bottom);
    std::swap(right, top);
  }
  // The kit keeps paper sizes in millimetres.
  const double scale = settings->plotPaperUnits() == OdDbPlotSettings::kInches ? 1.0 / 25.4 : 1.0;
  rectangle(paper, -left * scale, -bottom * scale, (width - left) * scale, (height - bottom) * scale);
  rectangle(printable, 0.0, 0.0, (width - left - right) * scale, (height - bottom - top) * scale);
}
