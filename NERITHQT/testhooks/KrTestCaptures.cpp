// Captures of a document's display for tests: the picture as it is, and the
// picture after the trackers followed a mouse move.
#include "testhooks/KrTestUtilsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrView.h>

#include <QImage>
#include <QMouseEvent>

#include <cmath>

namespace
{
// The device position of a world point: the view's eye coordinates over its
// field, y down from the top of the device.
QPoint devicePosition(const CKrView& view, const CKrDisplayDevice& device, const OdGePoint3d& point)
{
  OdGePoint3d eye = point;
  eye.transformBy(view.viewingMatrix());
  const double w = view.fieldWidth() > 0 ? view.fieldWidth() : 1;
  const double h = view.fieldHeight() > 0 ? view.fieldHeight() : 1;
  const double x = (eye.x / w + 0.5) * device.GetWidth();
  const double y = (0.5 - eye.y / h) * device.GetHeight();
  return QPoint(int(std::lround(x)), int(std::lround(y)));
}
}  // namespace

CKrDocument* CKrTestUtilsImpl::TestDocument() const
{
  IKrTestContext* context = Context();
  return context ? context->GetKrDocument() : ACTIVE_DOCUMENT();
}

bool CKrTestUtilsImpl::TestGSCapture(QImage& image)
{
  image = QImage();
  CKrDocument* document = TestDocument();
  CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  if (!device)
    return false;
  device->CaptureImage(image);
  return true;
}

bool CKrTestUtilsImpl::TestGSTrackers(QImage& image, const OdGePoint3d& point, unsigned int flags)
{
  image = QImage();
  CKrDocument* document = TestDocument();
  if (!document)
    return false;
  CKrDisplayDevice* device = document->GetKrDisplayDevice();
  CKrView* view = document->GetActiveKrView();
  const QPoint position = view && device ? devicePosition(*view, *device, point) : QPoint(0, 0);
  QMouseEvent move(QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QEvent* events[] = {&move, nullptr};
  return TestGSTrackers(image, events, flags);
}

// The trackers follow the events; the picture is then the device's own.
bool CKrTestUtilsImpl::TestGSTrackers(QImage& image, QEvent** events, unsigned int)
{
  image = QImage();
  CKrDocument* document = TestDocument();
  CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  if (!device)
    return false;
  if (events && events[0])
  {
    CKrInputPointManager* manager = document->GetKrInputPointManager();
    if (!manager)
      return false;
    manager->AllowAbortOperation(false);
    for (QEvent** e = events; *e; ++e)
      manager->UpdateTrackers(*e);
    manager->AllowAbortOperation(true);
  }
  return device->CaptureImage(image);
}
