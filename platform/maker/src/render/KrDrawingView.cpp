#include <maker/KrDrawingView.h>

#include <maker/KrDrawingPainter.h>

#include "KrDisplayList.h"
#include "KrGridPainting.h"
#include "KrLayoutViews.h"
#include "KrSheetPainting.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseReactor.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbEntity.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbSortentsTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbViewportTable.h>

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_map>

namespace
{
// A pan shifts the kept frame only by whole pixels, to within this.
const double kWholePixel = 1e-3;
// Changes to more than this share of the entities regenerate everything.
const size_t kChangesPerRegen = 8;

// Whether a change of the object changes how entities look (their layer,
// line type, text style, dimension style or draw order).
bool shapesEntities(const OdDbObject* object)
{
  return OdDbLayerTableRecord::cast(object).get() || OdDbLinetypeTableRecord::cast(object).get() ||
         OdDbTextStyleTableRecord::cast(object).get() || OdDbDimStyleTableRecord::cast(object).get() ||
         OdDbSortentsTable::cast(object).get();
}
// Equal to well within a pixel (entries of device transforms are pixels or pixels a unit).
bool same(const OdGeMatrix3d& a, const OdGeMatrix3d& b)
{
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
    {
      const double x = a[row][column], y = b[row][column];
      if (std::fabs(x - y) > 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)}))
        return false;
    }
  return true;
}
} // namespace

class CKrDrawingView::Reactor : public OdDbDatabaseReactor
{
public:
  CKrDrawingView* view = nullptr;

  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override { changed(db, object); }
  void objectUnAppended(const OdDbDatabase* db, const OdDbObject* object) override { changed(db, object); }
  void objectReAppended(const OdDbDatabase* db, const OdDbObject* object) override { changed(db, object); }
  // An erased entity changes nothing that shows until it comes back (the
  // close after its erase says it was modified).
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override
  {
    if (object && object->isErased())
      erased(db, object);
    else
      changed(db, object);
  }
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool) override { erased(db, object); }
  void goodbye(const OdDbDatabase*) override
  {
    if (view)
      view->DatabaseGone();
  }

private:
  // Whether the block is a layout's (its entities are not in the model space
  // the view shows); a block keeps what it is.
  bool isLayout(const OdDbObjectId& blockId)
  {
    auto found = m_layouts.find(blockId);
    if (found == m_layouts.end())
    {
      OdDbObjectPtr object = blockId.openObject();
      const OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(object.get()).get();
      found = m_layouts.emplace(blockId, block && block->isLayout()).first;
    }
    return found->second;
  }

  std::unordered_map<OdDbStub*, bool> m_layouts;

  void erased(const OdDbDatabase* db, const OdDbObject* object)
  {
    if (view && object && OdDbEntity::cast(object).get() && object->ownerId() == db->getModelSpaceId())
      view->EntityErased(object->objectId());
    else
      changed(db, object);
  }

  void changed(const OdDbDatabase* db, const OdDbObject* object)
  {
    if (!view || !object)
      return;
    if (OdDbEntity::cast(object).get())
    {
      const OdDbObjectId owner = object->ownerId();
      if (owner == db->getModelSpaceId() || owner.isNull())
        view->EntityChanged(object->objectId());
      else if (!isLayout(owner))
        view->BlockChanged(); // inside a block (or a reference): what shows it changes
      else
        view->Invalidate(); // on a sheet, painted afresh with the frame
    }
    else if (shapesEntities(object))
      view->DrawingChanged();
    else if (OdDbViewportTableRecord::cast(object).get() || OdDbLayout::cast(object).get())
      view->Invalidate(); // the grid, a sheet's paper
  }
};

CKrDrawingView::CKrDrawingView() : m_list(new KrDisplay::DisplayList), m_layoutViews(new CKrLayoutViews) {}

namespace
{
bool s_keepDisplayToTheEnd = false;
} // namespace

void CKrDrawingView::KeepDisplayToTheEnd() { s_keepDisplayToTheEnd = true; }

void CKrDrawingView::letGoOfDisplay()
{
  if (!s_keepDisplayToTheEnd || m_list->size() == 0)
  {
    m_list->clear();
    return;
  }
  // Reachable from here until the process ends, which frees it at once.
  static auto* kept = new std::vector<KrDisplay::DisplayList*>();
  kept->push_back(m_list.release());
  m_list.reset(new KrDisplay::DisplayList);
}

CKrDrawingView::~CKrDrawingView() { SetDatabase(nullptr); }

void CKrDrawingView::SetDatabase(OdDbDatabase* database)
{
  if (database == m_database)
    return;
  if (m_database && m_reactor)
  {
    m_reactor->view = nullptr;
    m_database->removeReactor(m_reactor.get());
  }
  m_reactor.release();
  m_database = database;
  m_layoutViews->Clear();
  letGoOfDisplay();
  m_changed.clear();
  m_erased.clear();
  m_regenDue = true;
  m_frameValid = false;
  if (m_database)
  {
    m_reactor = OdRxObjectImpl<Reactor>::createObject();
    m_reactor->view = this;
    m_database->addReactor(m_reactor.get());
  }
}

void CKrDrawingView::DatabaseGone()
{
  if (m_reactor)
    m_reactor->view = nullptr;
  m_reactor.release();
  m_database = nullptr;
  m_layoutViews->Clear();
  letGoOfDisplay();
  m_changed.clear();
  m_erased.clear();
  m_frameValid = false;
}

void CKrDrawingView::Resize(int width, int height)
{
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == m_width && height == m_height)
    return;
  // The kept frame stays: Frame moves it when the scale stays the same.
  m_width = width;
  m_height = height;
}

void CKrDrawingView::SetBackground(const QColor& colour)
{
  if (colour == m_background)
    return;
  m_background = colour;
  // Colours that follow the background (white on black, black on white) are resolved at regeneration.
  m_regenDue = true;
  m_frameValid = false;
}

void CKrDrawingView::SetAntialiasing(bool on)
{
  if (on != m_antialiased)
    m_frameValid = false;
  m_antialiased = on;
}

void CKrDrawingView::Regenerate()
{
  m_regenDue = true;
  m_frameValid = false;
}

void CKrDrawingView::Invalidate() { m_frameValid = false; }

void CKrDrawingView::EntityChanged(OdDbStub* id)
{
  if (m_changed.size() <= m_list->size() / kChangesPerRegen + 64)
    m_changed.push_back(id);
  else
  {
    m_regenDue = true;
    m_frameValid = false;
  }
}

// The kept frame stays: the area of what changed is drawn again (Frame).
// An erase tells it twice in a row (the erase, then the close).
void CKrDrawingView::EntityErased(OdDbStub* id)
{
  if (m_erased.empty() || m_erased.back() != id)
    m_erased.push_back(id);
}

void CKrDrawingView::DrawingChanged()
{
  m_regenDue = true;
  m_frameValid = false;
}

void CKrDrawingView::BlockChanged()
{
  m_blocksChanged = true;
  m_frameValid = false;
}

void CKrDrawingView::regenerateIfDue()
{
  if (!m_regenDue)
    return;
  m_regenDue = false;
  m_blocksChanged = false;
  m_changed.clear();
  m_erased.clear();
  m_list->regenerate(m_database, m_background, PixelSize());
  ++m_regenerations;
  m_frameValid = false;
}

void CKrDrawingView::applyChanges()
{
  if (m_blocksChanged)
  {
    m_blocksChanged = false;
    m_list->updateGroups(m_database, PixelSize());
    m_frameValid = false;
  }
  if (m_changed.empty() && m_erased.empty())
    return;
  std::vector<OdDbStub*> changed;
  changed.swap(m_changed);
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  applyErased(changed);
  for (OdDbStub* id : changed)
    m_list->update(m_database, id, PixelSize());
}

void CKrDrawingView::applyErased(std::vector<OdDbStub*>& changed)
{
  if (m_erased.empty())
    return;
  std::vector<OdDbStub*> erased;
  erased.swap(m_erased);
  if (!std::is_sorted(erased.begin(), erased.end()))
    std::sort(erased.begin(), erased.end());
  erased.erase(std::unique(erased.begin(), erased.end()), erased.end());
  // Entities also changed otherwise are made again; the rest go aside or
  // come back as they were, or are made when nothing was put aside.
  if (!changed.empty())
  {
    std::vector<OdDbStub*> kept;
    kept.reserve(erased.size());
    std::set_difference(erased.begin(), erased.end(), changed.begin(), changed.end(), std::back_inserter(kept));
    erased.swap(kept);
  }
  m_list->setErased(erased, changed);
}

OdGeExtents3d CKrDrawingView::Extents()
{
  regenerateIfDue();
  applyChanges();
  followLayout();
  // A sheet's extents are its paper.
  if (!m_layoutViews->Shown().isNull())
    return KrSheetPainting::paperExtents(m_database, m_layoutViews->Shown());
  return m_list->extents();
}

void CKrDrawingView::followLayout()
{
  if (m_layoutViews->Follow(m_database, m_view, m_width, m_height))
    m_frameValid = false;
}

OdGeMatrix3d CKrDrawingView::WorldToDevice() const
{
  return m_view.WorldToDevice(std::max(m_width, 1), std::max(m_height, 1));
}

QPointF CKrDrawingView::WorldToDevice(const OdGePoint3d& point) const
{
  const OdGePoint3d device = WorldToDevice() * point;
  return QPointF(device.x, device.y);
}

OdGePoint3d CKrDrawingView::DeviceToWorld(const QPointF& point) const
{
  // Device z 0 is the plane of the target.
  const OdGeMatrix3d toDevice = WorldToDevice();
  const double z = (toDevice * m_view.target()).z;
  return toDevice.inverse() * OdGePoint3d(point.x(), point.y(), z);
}

double CKrDrawingView::PixelSize() const
{
  const double scale = KrDisplay::Affine::of(WorldToDevice()).pixelsPerUnit();
  return scale > 0.0 ? 1.0 / scale : 1.0;
}

size_t CKrDrawingView::DisplayBytes() const { return m_list->bytes(); }

size_t CKrDrawingView::DisplayItems() const { return m_list->size(); }

size_t CKrDrawingView::DisplayPackedItems() const { return m_list->packedItems(); }

void CKrDrawingView::drawArea(const QRect& area, const OdGeMatrix3d& toDevice)
{
  if (!m_layoutViews->Shown().isNull())
  {
    KrSheetPainting::paintSheet(m_frame, area, m_database, m_layoutViews->Shown(), toDevice, m_antialiased);
    return;
  }
  OdGePoint2d gridBase;
  OdGeVector2d gridSpacing;
  if (!KrGridPainting::gridOf(m_database, gridBase, gridSpacing))
  {
    // No grid under the entities: the drawing threads fill their rows.
    m_list->draw(m_database, m_frame, area, toDevice, m_antialiased, &m_background);
    return;
  }
  {
    QPainter painter(&m_frame);
    painter.fillRect(area, m_background);
    KrGridPainting::paintModelGrid(painter, area, m_database, toDevice, m_background);
  }
  m_list->draw(m_database, m_frame, area, toDevice, m_antialiased);
}

void CKrDrawingView::drawWhole(const OdGeMatrix3d& toDevice)
{
  m_list->takeDamage(toDevice);
  if (m_frame.size() != QSize(m_width, m_height))
    m_frame = QImage(m_width, m_height, QImage::Format_RGB32);
  const KrDisplay::Affine affine = KrDisplay::Affine::of(toDevice);
  if (!affine.isPlan(toDevice) && m_layoutViews->Shown().isNull())
  {
    // Not looking along z: the display geometry does not hold this view.
    m_frame.fill(m_background);
    QPainter painter(&m_frame);
    painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
    painter.setRenderHint(QPainter::TextAntialiasing, m_antialiased);
    CKrDrawingPainter::PaintModelSpace(painter, m_database, toDevice, m_background);
    return;
  }
  drawArea(m_frame.rect(), toDevice);
}

namespace
{
// Moves the picture by (dx, dy) pixels within itself; what comes in is left as it was.
void shift(QImage& image, int dx, int dy)
{
  const int width = image.width(), height = image.height();
  const int stride = image.bytesPerLine();
  const size_t pixel = size_t(image.depth() / 8);
  uchar* bits = image.bits();
  const size_t run = size_t(width - std::abs(dx)) * pixel;
  const size_t to = size_t(std::max(dx, 0)) * pixel, from = size_t(std::max(-dx, 0)) * pixel;
  if (dy > 0)
    for (int y = height - 1; y >= dy; --y)
      std::memmove(bits + size_t(y) * stride + to, bits + size_t(y - dy) * stride + from, run);
  else
    for (int y = 0; y < height + dy; ++y)
      std::memmove(bits + size_t(y) * stride + to, bits + size_t(y - dy) * stride + from, run);
}
} // namespace

const QImage& CKrDrawingView::Frame()
{
  regenerateIfDue();
  applyChanges();
  if (m_width <= 0 || m_height <= 0)
  {
    m_frame = QImage();
    m_lastKind = kDrawn;
    return m_frame;
  }
  followLayout();
  const OdGeMatrix3d toDevice = WorldToDevice();
  const QSize size(m_width, m_height);
  const bool kept = m_frameValid && m_frame.size() == size && same(toDevice, m_frameTransform);
  if (kept || m_list->damaged())
  {
    // Changed entities: the area they take (before and after) is drawn
    // again into the kept frame; a frame that moves is drawn whole.
    const QRect damage = m_list->takeDamage(m_frameTransform) & m_frame.rect();
    m_frameValid = kept && KrDisplay::Affine::of(toDevice).isPlan(toDevice);
    if (m_frameValid && !damage.isEmpty())
    {
      drawArea(damage, m_frameTransform);
      m_lastKind = kMended;
      return m_frame;
    }
  }
  if (kept && m_frameValid)
  {
    m_lastKind = kKept;
    return m_frame;
  }
  m_lastKind = kDrawn;
  if (m_frameValid && !m_frame.isNull())
  {
    // The same scale and turn, moved by whole pixels (a pan, or a resize
    // that keeps the scale): the kept picture moves, what it does not cover
    // is drawn.
    OdGeMatrix3d moved = m_frameTransform;
    const double dx = toDevice[0][3] - moved[0][3], dy = toDevice[1][3] - moved[1][3];
    moved[0][3] = toDevice[0][3];
    moved[1][3] = toDevice[1][3];
    const double wholeX = std::round(dx), wholeY = std::round(dy);
    const QRect kept = QRect(QPoint(int(wholeX), int(wholeY)), m_frame.size()) & QRect(QPoint(0, 0), size);
    if (same(moved, toDevice) && std::fabs(dx - wholeX) < kWholePixel && std::fabs(dy - wholeY) < kWholePixel &&
        std::fabs(wholeX) < 1e6 && std::fabs(wholeY) < 1e6 && !kept.isEmpty() &&
        KrDisplay::Affine::of(toDevice).isPlan(toDevice))
    {
      const int sx = int(wholeX), sy = int(wholeY);
      if (m_frame.size() == size)
        shift(m_frame, sx, sy);
      else
      {
        QImage resized(size, QImage::Format_RGB32);
        QPainter(&resized).drawImage(sx, sy, m_frame);
        m_frame = resized;
      }
      // Drawn for the whole pixels moved, so that the strips meet the kept part.
      OdGeMatrix3d snapped = m_frameTransform;
      snapped[0][3] += sx;
      snapped[1][3] += sy;
      for (const QRect& strip : QRegion(m_frame.rect()).subtracted(kept))
        drawArea(strip, snapped);
      m_frameTransform = snapped;
      m_lastKind = kShifted;
      return m_frame;
    }
  }
  drawWhole(toDevice);
  m_frameTransform = toDevice;
  m_frameValid = true;
  return m_frame;
}

void CKrDrawingView::Paint(QPainter& painter)
{
  const QImage& frame = Frame();
  if (!frame.isNull())
    painter.drawImage(0, 0, frame);
  if (m_overlays.empty())
    return;
  // Over a copy: an overlay may add or remove one.
  const std::vector<CKrViewOverlay*> overlays = m_overlays;
  for (CKrViewOverlay* overlay : overlays)
    if (std::find(m_overlays.begin(), m_overlays.end(), overlay) != m_overlays.end())
    {
      painter.save();
      overlay->DrawOverlay(painter, *this);
      painter.restore();
    }
}

void CKrDrawingView::AddOverlay(CKrViewOverlay* overlay)
{
  if (overlay && std::find(m_overlays.begin(), m_overlays.end(), overlay) == m_overlays.end())
    m_overlays.push_back(overlay);
}

void CKrDrawingView::RemoveOverlay(CKrViewOverlay* overlay)
{
  m_overlays.erase(std::remove(m_overlays.begin(), m_overlays.end(), overlay), m_overlays.end());
}
