// Inference points: temporary point entities a drawing carries so that the
// cursor can snap and track to them while a point prompt follows it.
#pragma once

#include <kit/GePoint3d.h>

class CKrHitTestInfo;
class CKrView;
class OdDbDatabase;

class CKrInferencePointManager
{
public:
  // The locked layer the points lie on, the application that marks them in
  // their extended data, and the dictionary older drawings keep them in.
  static constexpr const wchar_t* KR_POINTS_LAYER = L"KR_INFERENCE_POINTS";
  static constexpr const wchar_t* KR_POINTS_XDATA_APP = L"KR_INFERENCE_POINT";
  static constexpr const wchar_t* KR_INFERENCE_POINTS = L"KR_INFERENCE_POINTS";

  // Creates one point at the position in the drawing's active space.
  virtual void Add(const OdDbDatabase* database, const OdGePoint3d& position) = 0;
  // Offers the visible points to the hit test's input-point manager as
  // object-tracking base points.
  virtual void AddTempPoints(const OdDbDatabase* database, const CKrView* view, CKrHitTestInfo* hitTest) = 0;
  // Erases every point of the drawing and the older dictionary.
  virtual void Clear(const OdDbDatabase* database) = 0;
  // Makes the points visible and offers them as tracking base points.
  virtual void Show(const OdDbDatabase* database, const CKrView* view) = 0;
  virtual void Hide(const OdDbDatabase* database) = 0;
  virtual ~CKrInferencePointManager() = default;
};
