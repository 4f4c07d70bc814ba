// What the print-preview tests share: the shared sample drawings, their
// sheets, and a hub with the kit and the commands module started.
#pragma once

#include "../support/HubFixture.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "hub/KrSystemServicesImpl.h"
#include "profiles/KrProfileManagerImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResources.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace printpreview_test
{
inline QString samplePath(const char* relative)
{
  return QStringLiteral(OMBREL_SHARED_DIR "/dxf/") + QString::fromLatin1(relative);
}

// The sample drawing with a sheet of a paper size and viewports.
inline const char* sheetSample() { return "examples/VP4.dxf"; }

inline OdDbDatabasePtr load(const QString& path)
{
  OdStreamBufPtr in = odSystemServices()->createFile(OdString(path.toStdWString().c_str()), Oda::kFileRead,
                                                     Oda::kShareDenyNo, Oda::kOpenExisting);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(in.get());
  return db;
}

// The layouts of the drawing by tab order: the model first, then the sheets.
inline OdArray<OdDbObjectId> layoutsOf(OdDbDatabase* db)
{
  std::vector<std::pair<int, OdDbObjectId>> ordered;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject());
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject());
    if (!layout.isNull())
      ordered.emplace_back(layout->getTabOrder(), it->objectId());
  }
  std::sort(ordered.begin(), ordered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  OdArray<OdDbObjectId> ids;
  for (const auto& entry : ordered)
    ids.append(entry.second);
  return ids;
}

// The first sheet that has a paper size.
inline OdDbObjectId firstSheet(OdDbDatabase* db)
{
  for (const OdDbObjectId& id : layoutsOf(db))
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject());
    double width = 0.0, height = 0.0;
    layout->getPlotPaperSize(width, height);
    if (layout->getBlockTableRecordId() != db->getModelSpaceId() && width > 0.0 && height > 0.0)
      return id;
  }
  return OdDbObjectId();
}

using hub_test::settle;

// The real hub with the kit, the profile and the runtime modules, in a home of its own.
using HubTest = hub_test::HubFixture;

// Whether two pictures match: at most maxShare of the pixels differ, a pixel
// differing when no pixel of the other picture within one pixel of it has
// every channel within tolerance (antialiasing moves edges by less than a
// pixel; a missing line or a wrong colour does not pass).
// With inkOnly, the share is of the pixels that are not white in either
// picture, so that a sparse drawing cannot lose a line unnoticed.
inline double differingShare(const QImage& a, const QImage& b, int tolerance, bool inkOnly = false)
{
  if (a.size() != b.size() || a.isNull())
    return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  auto close = [tolerance](QRgb p, QRgb q) {
    return std::abs(qRed(p) - qRed(q)) <= tolerance && std::abs(qGreen(p) - qGreen(q)) <= tolerance &&
           std::abs(qBlue(p) - qBlue(q)) <= tolerance;
  };
  auto matched = [&](const QImage& from, const QImage& to, int px, int py) {
    const QRgb p = from.pixel(px, py);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
      {
        const int qx = px + dx, qy = py + dy;
        if (qx >= 0 && qy >= 0 && qx < to.width() && qy < to.height() && close(p, to.pixel(qx, qy)))
          return true;
      }
    return false;
  };
  auto ink = [tolerance](QRgb p) { return qRed(p) < 255 - tolerance || qGreen(p) < 255 - tolerance || qBlue(p) < 255 - tolerance; };
  long differing = 0, inked = 0;
  for (int py = 0; py < x.height(); ++py)
    for (int px = 0; px < x.width(); ++px)
    {
      if (ink(x.pixel(px, py)) || ink(y.pixel(px, py)))
        ++inked;
      if (!matched(x, y, px, py) || !matched(y, x, px, py))
        ++differing;
    }
  if (inkOnly)
    return inked ? double(differing) / double(inked) : 0.0;
  return double(differing) / (double(x.width()) * x.height());
}
} // namespace printpreview_test
