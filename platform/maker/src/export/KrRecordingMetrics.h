// The metrics of a paint device that records what is drawn on it (a slide,
// an enhanced metafile): its size in pixels at a resolution, 32 bits deep.
#pragma once

#include <QPaintDevice>
#include <QSize>

inline int KrRecordingMetric(QPaintDevice::PaintDeviceMetric metric, const QSize& size, int dpi)
{
  switch (metric)
  {
  case QPaintDevice::PdmWidth: return size.width();
  case QPaintDevice::PdmHeight: return size.height();
  case QPaintDevice::PdmDpiX: case QPaintDevice::PdmDpiY: case QPaintDevice::PdmPhysicalDpiX:
  case QPaintDevice::PdmPhysicalDpiY: return dpi;
  case QPaintDevice::PdmWidthMM: return int(size.width() * 25.4 / dpi);
  case QPaintDevice::PdmHeightMM: return int(size.height() * 25.4 / dpi);
  case QPaintDevice::PdmDepth: return 32;
  case QPaintDevice::PdmNumColors: return 0x7fffffff;
  case QPaintDevice::PdmDevicePixelRatio: return 1;
  case QPaintDevice::PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
  default: return 0;
  }
}
