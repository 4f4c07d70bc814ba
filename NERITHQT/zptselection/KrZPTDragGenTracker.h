// The tracker of an add-in's drag: on every input event it calls the
// add-in's scan function with the cursor point and an identity matrix and
// keeps the matrix the function leaves; the dragged objects are drawn
// transformed by it while DRAGMODE is automatic (2).
#pragma once

#include <kernel/KrResultCodes.h>
#include <kernel/KrTracker.h>

#include <kit/DbObjectId.h>
#include <kit/GeMatrix3d.h>

#include <vector>

class OdDbDatabase;

class CKrZPTDragGenTracker : public CKrTracker
{
public:
  typedef int (*ScanFunction)(double*, double (*)[4]);

  // The objects are not owned; the database gives DRAGMODE.
  CKrZPTDragGenTracker(std::vector<OdDbObjectId> objects, ScanFunction scan, OdDbDatabase* database);

  void DisableCursor() { m_cursorDisabled = true; }
  // The scan function's last answer; 5000 before it was called.
  int GetScanFunctionResult() const { return m_scanResult; }
  const OdGeMatrix3d& GetMatrix() const { return m_matrix; }

  void Update(CKrTrackerContext* context, CKrHitTestInfo* info) override;
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  // The objects under the matrix: curves as polylines, other entities as
  // the frame of their extents; objects that do not open are skipped.
  void DrawDDTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  CKrString GetName() const override { return CKrString(L"ZPTDragGen"); }

private:
  std::vector<OdDbObjectId> m_objects;
  ScanFunction m_scan;
  OdDbDatabase* m_pDatabase;
  bool m_cursorDisabled = false;
  OdGeMatrix3d m_matrix;
  int m_scanResult = kKrResultNone;
};
