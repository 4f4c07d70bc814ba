// A base for trackers of outside components that show an image of their own
// in a rectangle of the drawing: the rectangle's two corners (world
// coordinates), the document it belongs to and the image's size in pixels
// for the view it is drawn in. Its user registers it with the document
// manager (the constructor does not), so that it forgets the document when
// the document goes.
#pragma once

#include <kernel/KrReactors.h>
#include <kernel/KrTracker.h>

#include <kit/GePoint3d.h>
#include <kit/RxObject.h>

class CKrDocument;
class CKrView;

class CKrUserImageTracker : public CKrTracker, public OdStaticRxObject<CKrDocumentManagerReactor>
{
public:
  explicit CKrUserImageTracker(CKrDocument* document) : m_pDocument(document) {}

  void Update(CKrTrackerContext*, CKrHitTestInfo*) override {}
  void DrawTracker(CKrTrackerContext*, const CKrHitTestInfo*) const override {}

  // Its document is going: attached is cleared and the document forgotten.
  void DocumentToBeDestroyed(CKrDocument* document) override;

  virtual void CreateOwnerDrawDC() {}
  virtual void DestroyOwnerDrawDC() {}

  // The image size for the view of the context (the active view of the
  // document): the rectangle's width and height in device pixels, each at
  // most 2048; -1 and -1 when the rectangle does not stand upright in the
  // view (a twisted or a 3-D view) or is less than 10 pixels either way.
  void CalculateImageSize(CKrTrackerContext* context);
  // The same for a view of the context's mapping to device pixels.
  void CalculateImageSize(CKrTrackerContext* context, const CKrView& view);

  CKrDocument* GetDocument() const { return m_pDocument; }
  bool IsAttached() const { return m_attached; }
  void SetAttached(bool attached) { m_attached = attached; }
  void SetCorners(const OdGePoint3d& first, const OdGePoint3d& second)
  {
    m_first = first;
    m_second = second;
  }
  const OdGePoint3d& FirstCorner() const { return m_first; }
  const OdGePoint3d& SecondCorner() const { return m_second; }
  int ImageWidth() const { return m_imageWidth; }
  int ImageHeight() const { return m_imageHeight; }

protected:
  CKrDocument* m_pDocument;
  bool m_attached = false;
  OdGePoint3d m_first;
  OdGePoint3d m_second;
  int m_imageWidth = -1;
  int m_imageHeight = -1;
};
