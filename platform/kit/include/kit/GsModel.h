// The display system as the database sees it: the node that a display model
// keeps for a drawable object, the model itself and its views. The kit draws
// nothing; a host's display system implements these and hangs its node on
// each object it shows (OdDbObject::setGsNode).
#pragma once

#include <kit/GeExtents3d.h>
#include <kit/RxObject.h>

class OdDbFullSubentPath;
class OdDbObject;
class OdGsModel;

// The display node of one drawable.
class KIT_EXPORT OdGsCache : public OdRxObject
{
public:
  // The model that holds the node; null when it belongs to none.
  virtual OdGsModel* model() const = 0;
  // The drawable goes away: the node lets go of it.
  virtual void setDrawableNull() = 0;
  // Whether the node has measured the drawable, and whether that measure
  // found nothing drawn.
  virtual bool extentsValid() const = 0;
  virtual bool extentsEmpty() const = 0;
  // The measured box in world coordinates; kind 0 is the whole drawable.
  virtual bool extents(OdGeExtents3d& extents, int kind = 0) const = 0;
};

// A display model: the nodes of the drawables it shows, and their highlight
// state. setFlags are switched on, clearFlags off (2 is the highlight).
class KIT_EXPORT OdGsModel : public OdRxObject
{
public:
  virtual void highlight(const OdDbFullSubentPath& path, OdUInt32 setFlags, OdUInt32 clearFlags) = 0;
  virtual void highlight(const OdDbObject* pDrawable, OdUInt32 setFlags, OdUInt32 clearFlags) = 0;
};

// A view of a display device; a host's display system makes them, and the
// view protocol (OdAbstractViewPE) a host attaches to this class reads and
// sets their camera.
class KIT_EXPORT OdGsView : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdGsView);
};
typedef OdSmartPtr<OdGsView> OdGsViewPtr;
