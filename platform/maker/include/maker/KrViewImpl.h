// The view of a drawing canvas: a parallel (or perspective) view with its
// field of view, and the drawing's extents as far as the canvas has read them.
#pragma once

#include <kernel/KrView.h>

#include <kit/GeExtents3d.h>

class CKrViewImpl : public CKrView
{
public:
  CKrViewImpl();

  OdGePoint3d position() const override { return m_position; }
  OdGePoint3d target() const override { return m_target; }
  OdGeVector3d upVector() const override { return m_up; }
  double fieldWidth() const override { return m_fieldWidth; }
  double fieldHeight() const override { return m_fieldHeight; }
  bool isPerspective() const override { return m_projection == kPerspective; }
  OdGeMatrix3d viewingMatrix() const override;
  bool viewExtents(OdGeBoundBlock3d& extents) const override;
  void setView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& upVector,
               double fieldWidth, double fieldHeight, Projection projection = kParallel) override;

  // The drawing's extents in world coordinates; invalid extents show nothing.
  void SetWorldExtents(const OdGeExtents3d& extents) { m_worldExtents = extents; }
  // Asks the source first (see SetExtentsSource).
  const OdGeExtents3d& WorldExtents() const;
  // As last set, without asking the source.
  const OdGeExtents3d& LastWorldExtents() const { return m_worldExtents; }

  // Brings the world extents up to date when they are about to be read.
  class ExtentsSource
  {
  public:
    virtual void RefreshExtents() = 0;

  protected:
    ~ExtentsSource() = default;
  };
  // WorldExtents and viewExtents (and ZoomExtents through it) ask the source
  // first; a copy of the view has no source.
  void SetExtentsSource(ExtentsSource* source) { m_source.source = source; }

  // World to device pixels for a device of that size: the target at the
  // centre, the whole field of view inside, y downwards.
  OdGeMatrix3d WorldToDevice(int width, int height) const;
  // Looks at the whole drawing from the current direction, the field of view
  // a little larger than the drawing and shaped like the device; false when
  // the drawing shows nothing.
  bool ZoomExtents(int width, int height);

private:
  OdGePoint3d m_position;
  OdGePoint3d m_target;
  OdGeVector3d m_up;
  double m_fieldWidth = 1.0;
  double m_fieldHeight = 1.0;
  Projection m_projection = kParallel;
  OdGeExtents3d m_worldExtents;
  struct Source
  {
    ExtentsSource* source = nullptr;
    Source() = default;
    Source(const Source&) {}
    Source& operator=(const Source&) { return *this; }
  } m_source;
};
