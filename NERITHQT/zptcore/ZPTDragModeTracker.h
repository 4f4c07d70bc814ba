// The drag an add-in switches on for its own point reading (grread): a
// rubber line (mode 1) or a rubber rectangle (mode 2) from a base point to
// the cursor, drawn in the trackers' overlay until the mode ends.
#pragma once

#include <kernel/KrTracker.h>

#include <kit/GePoint3d.h>

class CKrInputPointManager;

class CZPTDragModeTracker : public CKrTracker
{
public:
  enum Mode
  {
    kNone = -1,
    kLine = 1,
    kRectangle = 2
  };

  ~CZPTDragModeTracker() override;

  // Starts the mode from the base point (world) over the manager's view.
  void Start(Mode mode, const OdGePoint3d& base, CKrInputPointManager* manager);
  void End();
  Mode GetMode() const { return m_mode; }
  const OdGePoint3d& GetBase() const { return m_base; }

  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  bool IsEager() const override { return true; }
  CKrString GetName() const override { return CKrString(L"ZPTDragMode"); }

private:
  Mode m_mode = kNone;
  OdGePoint3d m_base;
  CKrInputPointManager* m_pManager = nullptr;
};
