// The drawing view: the model space of a drawing, or the paper space of its
// current sheet (paper, shadow, the sheet's entities and the model through
// its viewports; each layout keeps its own view), on a device of a given
// size, through a CKrViewImpl. It keeps
// - the display geometry of every entity (made once at regeneration, updated
//   through the database's reactors when an entity changes; put aside when
//   it is erased and brought back when an undo restores it), culled through
//   the drawing's spatial index (CKrEntityIndex);
// - the drawn frame: a frame asked for again without a change of the view
//   is the kept image (where entities changed, erased or came back, only
//   the area they take is drawn again); a pan by whole pixels, or a resize that keeps the
//   scale and moves the drawing by whole pixels, moves the kept image and
//   draws only the strips it does not cover; any other change draws it again.
//
// Overlays (trackers, the rubber band, grips, the cursor) are drawn over the
// kept frame by Paint and never touch it, so moving them costs a copy of the
// frame and their own drawing:
//
//   class MyBand : public CKrViewOverlay
//   {
//     void DrawOverlay(QPainter& painter, const CKrDrawingView& view) override
//     {
//       painter.drawRect(QRectF(view.WorldToDevice(from), view.WorldToDevice(to)));
//     }
//   };
//   canvas->AddOverlay(&band);   // then canvas->UpdateOverlays() after each move
//
// The painter given to DrawOverlay is in device pixels (x to the right, y
// down, (0, 0) the top left corner of the canvas).
//
// Views that are not plan views (looking along the world z axis) are painted
// by the immediate painter every time, without the display geometry.
#pragma once

#include <maker/KrViewImpl.h>

#include <kit/GeExtents3d.h>
#include <kit/SmartPtr.h>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <memory>
#include <vector>

class CKrDrawingView;
class CKrLayoutViews;
class OdDbDatabase;
class OdDbStub;
class QPainter;

namespace KrDisplay
{
class DisplayList;
}

class CKrViewOverlay
{
public:
  virtual ~CKrViewOverlay() = default;
  // Draws over the kept frame; painter is in device pixels.
  virtual void DrawOverlay(QPainter& painter, const CKrDrawingView& view) = 0;
};

class CKrDrawingView
{
public:
  // How the last frame came about.
  enum FrameKind
  {
    kKept,    // the kept image as it was
    kShifted, // the kept image moved (a pan, a resize), the uncovered strips drawn
    kDrawn,   // drawn whole
    kMended,  // the kept image, the area of the entities that changed drawn again
  };

  CKrDrawingView();
  ~CKrDrawingView();
  CKrDrawingView(const CKrDrawingView&) = delete;
  CKrDrawingView& operator=(const CKrDrawingView&) = delete;

  // The drawing shown (null: none). The view follows its changes from now on
  // and lets go of it when it is destroyed.
  void SetDatabase(OdDbDatabase* database);
  // From now on, as the program ends, a view that lets go of its drawing
  // keeps its display geometry to the end instead of taking it apart.
  static void KeepDisplayToTheEnd();
  OdDbDatabase* Database() const { return m_database; }

  CKrViewImpl& View() { return m_view; }
  const CKrViewImpl& View() const { return m_view; }
  void Resize(int width, int height);
  QSize Size() const { return QSize(m_width, m_height); }
  void SetBackground(const QColor& colour);
  QColor Background() const { return m_background; }
  void SetAntialiasing(bool on);

  // Every entity into display geometry again (REGEN); the frame is drawn anew.
  // System variables that change how entities look (LTSCALE, FILLMODE,
  // LWDISPLAY and the like) take effect here: whoever changes one decides
  // whether to regenerate.
  void Regenerate();
  // The regenerations made so far (a Regenerate is made when the geometry is
  // next needed).
  int Regenerations() const { return m_regenerations; }
  // The extents of the display geometry (regenerating first when it is due);
  // invalid when nothing shows.
  OdGeExtents3d Extents();
  // The view of the drawing's current layout, without making the geometry.
  void FollowLayout() { followLayout(); }
  // The frame for the view as it is now: kept, shifted or drawn.
  const QImage& Frame();
  FrameKind LastFrameKind() const { return m_lastKind; }
  // The frame is drawn anew the next time (the drawing changed in a way the
  // reactors do not tell, such as a system variable).
  void Invalidate();

  // Paints the frame and, over it, the overlays onto painter at (0, 0).
  void Paint(QPainter& painter);
  void AddOverlay(CKrViewOverlay* overlay);
  void RemoveOverlay(CKrViewOverlay* overlay);

  // World to device pixels and back for the current view and size (world z
  // is dropped on the way to the device; a device point goes to the plane of
  // the target). PixelSize is the drawing units of one pixel.
  OdGeMatrix3d WorldToDevice() const;
  QPointF WorldToDevice(const OdGePoint3d& point) const;
  OdGePoint3d DeviceToWorld(const QPointF& point) const;
  double PixelSize() const;

  // Heap bytes of the display geometry and its index, and the entities it holds.
  size_t DisplayBytes() const;
  size_t DisplayItems() const;
  // Items drawn from the display geometry's packed storage, not from themselves.
  size_t DisplayPackedItems() const;

  // Called by the view's database reactor.
  void EntityChanged(OdDbStub* id);
  // An entity of the model space was erased or restored (however many, no
  // regeneration: their display geometry is put aside or brought back).
  void EntityErased(OdDbStub* id);
  void DrawingChanged();
  // An entity of a block changed: the entities that show blocks (references,
  // dimensions, leaders and the like) are made again.
  void BlockChanged();
  void DatabaseGone();

private:
  class Reactor;

  void regenerateIfDue();
  void letGoOfDisplay();
  // The view of the drawing's current layout (each layout keeps its own).
  void followLayout();
  void applyChanges();
  void applyErased(std::vector<OdDbStub*>& changed);
  void drawWhole(const OdGeMatrix3d& toDevice);
  void drawArea(const QRect& area, const OdGeMatrix3d& toDevice);

  OdDbDatabase* m_database = nullptr;
  OdSmartPtr<Reactor> m_reactor;
  CKrViewImpl m_view;
  std::unique_ptr<KrDisplay::DisplayList> m_list;
  std::unique_ptr<CKrLayoutViews> m_layoutViews;
  std::vector<OdDbStub*> m_changed;
  std::vector<OdDbStub*> m_erased;
  std::vector<CKrViewOverlay*> m_overlays;
  QImage m_frame;
  OdGeMatrix3d m_frameTransform;
  QColor m_background = Qt::black;
  int m_width = 0;
  int m_height = 0;
  int m_regenerations = 0;
  bool m_antialiased = true;
  bool m_regenDue = true;
  bool m_blocksChanged = false;
  bool m_frameValid = false;
  FrameKind m_lastKind = kDrawn;
};
