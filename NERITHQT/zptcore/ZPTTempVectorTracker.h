// Paints the temporary vectors of grdraw and grvecs over the drawing's view,
// in the trackers' overlay: they stay until a redraw drops them.
#pragma once

#include <kernel/KrTracker.h>

#include <kit/GePoint3d.h>

#include <vector>

class CKrInputPointManager;

class CZPTTempVectorTracker : public CKrTracker
{
public:
  // A segment in world coordinates with its colour index (a negative one
  // is drawn in the complement of the background).
  struct Vector
  {
    OdGePoint3d from, to;
    int color;
  };

  ~CZPTTempVectorTracker() override;

  const std::vector<Vector>& Vectors() const { return m_vectors; }
  // Adds the segments and shows them over the manager's view.
  void Add(const std::vector<Vector>& vectors, CKrInputPointManager* manager);
  // Drops every segment and leaves the overlay.
  void Clear();

  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  CKrString GetName() const override { return CKrString(L"ZPTTempVectors"); }

private:
  std::vector<Vector> m_vectors;
  // The manager that draws the overlay while there are segments; not owned.
  CKrInputPointManager* m_pManager = nullptr;
};
