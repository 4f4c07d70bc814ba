// The bitmap device of the rendering library: it renders drawables of one
// drawing into a framework image through a world-to-device transform, for
// the previews of the hub (GetKrGDIDevice). CKrGiXForm is the transform a
// drawing is put through on its way to a device.
#pragma once

#include <maker/KrVectorizeDevice.h>

#include <kit/GeMatrix3d.h>
#include <kit/OdArray.h>

#include <QColor>
#include <QImage>

class OdDbDatabase;
class OdGiDrawable;

class CKrGiXForm : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrGiXForm);

public:
  // A transform of the registered class; eNotInitializedYet before that.
  static OdSmartPtr<CKrGiXForm> Create(const OdGeMatrix3d& xform);
  void SetXForm(const OdGeMatrix3d& xform) { m_xform = xform; }
  const OdGeMatrix3d& XForm() const { return m_xform; }

private:
  OdGeMatrix3d m_xform;
};
typedef OdSmartPtr<CKrGiXForm> CKrGiXFormPtr;

class CKrBitmapDevice : public CKrVectorizeDevice
{
  ODRX_DECLARE_MEMBERS(CKrBitmapDevice);

public:
  // A new picture of that size filled with the background; false (no
  // picture) for a size of 0 or above 16384 pixels.
  virtual bool Begin(unsigned int width, unsigned int height, const QColor& background) = 0;
  // World points to the picture's pixels (y downwards); the identity until set.
  virtual void SetXForm(const OdGeMatrix3d& worldToDevice) = 0;
  // Draws the drawables (entities, block records for all their entities) in order.
  virtual void Draw(OdDbDatabase* database, const OdArray<OdGiDrawable*>& drawables) = 0;
  virtual const QImage& Image() const = 0;
};
typedef OdSmartPtr<CKrBitmapDevice> CKrBitmapDevicePtr;

class CKrBitmapDeviceImpl : public CKrBitmapDevice
{
  ODRX_DECLARE_MEMBERS(CKrBitmapDeviceImpl);

public:
  // A new device; null while the class is not registered (outside the running kit).
  static OdSmartPtr<CKrBitmapDevice> createObject();

  bool Begin(unsigned int width, unsigned int height, const QColor& background) override;
  void SetXForm(const OdGeMatrix3d& worldToDevice) override { m_xform = worldToDevice; }
  void Draw(OdDbDatabase* database, const OdArray<OdGiDrawable*>& drawables) override;
  const QImage& Image() const override { return m_image; }

private:
  QImage m_image;
  QColor m_background = Qt::white;
  OdGeMatrix3d m_xform;
};
