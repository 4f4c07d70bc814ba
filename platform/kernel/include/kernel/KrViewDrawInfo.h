// The view a drawable preview is rendered in: the drawing it belongs to, a
// camera (position, target, up direction and the field it shows) and the
// background with the palette that follows from it.
#pragma once

#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <QColor>

class CKrView;
class OdDbDatabase;

class CKrViewDrawInfo
{
public:
  // Starts over for a drawing: no view yet, white background.
  void InitializeDatabase(OdDbDatabase* database);
  // A plan view of the box (looking down the z axis); false for invalid extents.
  bool InitializeViewByExtents(const OdGeExtents3d& extents);
  // The camera of a view of the display; false for null.
  bool InitializeFromKrView(const CKrView* view);
  // false when the camera is degenerate (position at the target, up along
  // the view direction) or a field size is not positive and finite.
  bool InitializeView(const OdGePoint3d& position, const OdGePoint3d& target, const OdGeVector3d& up,
                      double fieldWidth, double fieldHeight);
  // The background; the palette is the standard one for it (dark
  // backgrounds draw colour 7 in white, light ones in black).
  void SetBackground(const QColor& background) { m_background = background; }

  OdDbDatabase* database() const { return m_database; }
  bool hasView() const { return m_hasView; }
  const QColor& background() const { return m_background; }
  double fieldWidth() const { return m_fieldWidth; }
  double fieldHeight() const { return m_fieldHeight; }
  const OdGePoint3d& target() const { return m_target; }

  // World points to the pixels of an image of width x height: the field,
  // kept in shape and centred, fills the image; y runs downwards. The
  // identity without a view.
  OdGeMatrix3d worldToDevice(unsigned int width, unsigned int height) const;

private:
  OdDbDatabase* m_database = nullptr;
  bool m_hasView = false;
  OdGePoint3d m_position;
  OdGePoint3d m_target;
  OdGeVector3d m_up;
  double m_fieldWidth = 0.0;
  double m_fieldHeight = 0.0;
  QColor m_background = Qt::white;
};
