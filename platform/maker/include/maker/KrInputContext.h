// One input context of a document's prompts: what a single prompt keeps while
// it runs (its selection set, primary point, wait count and the switches of
// the point calculations).
#pragma once

#include <kit/GePoint3d.h>

#include <vector>

class CKrDocument;
class CKrSelectionSet;

class CKrInputContext
{
public:
  // The point calculations that a context switches on and off.
  enum Calculation
  {
    kOsnap = 0,
    kOtrack,
    kOrtho,
    kGrips,
    kSnap,
    kPolar,
    kCalculationCount
  };

  explicit CKrInputContext(CKrDocument* document);
  virtual ~CKrInputContext();
  CKrInputContext(const CKrInputContext&) = delete;
  CKrInputContext& operator=(const CKrInputContext&) = delete;

  // Called right before the context is taken off the stack.
  virtual void FinalRelease();

  CKrDocument* GetDocument() const { return m_pDocument; }
  // Null while the context has no selection set of its own.
  CKrSelectionSet* GetSelectionSet() const { return m_pSelectionSet; }
  void SetSelectionSet(CKrSelectionSet* set) { m_pSelectionSet = set; }
  // Whether a running selection of the context may be aborted.
  bool IsAbortAllowed() const { return m_abortAllowed; }
  void SetIsAbortAllowed(bool allowed) { m_abortAllowed = allowed; }

  const OdGePoint3d& GetPrimaryPoint() const { return m_primaryPoint; }
  void SetPrimaryPoint(const OdGePoint3d& point) { m_primaryPoint = point; }

  // Above 0 while a prompt of the context waits.
  int GetPendingCount() const { return m_pending; }
  void AddPending(int delta) { m_pending += delta; }

  // The object-snap points found for the context.
  std::vector<OdGePoint3d>& OsnapPointNodes() { return m_osnapNodes; }
  void ClearOsnapPointNodes() { m_osnapNodes.clear(); }

  bool IsCalculationEnabled(Calculation which) const { return m_enabled[which]; }
  // A change of the object-snap, tracking or ortho switch marks the point
  // cached for that calculation as not computed; the others keep none.
  void EnableCalculation(Calculation which, bool enable);
  bool IsCalculationComputed(Calculation which) const { return m_computed[which]; }
  void SetCalculationComputed(Calculation which, bool computed) { m_computed[which] = computed; }

private:
  CKrDocument* m_pDocument;
  CKrSelectionSet* m_pSelectionSet = nullptr;
  bool m_abortAllowed = true;
  OdGePoint3d m_primaryPoint;
  int m_pending = 0;
  std::vector<OdGePoint3d> m_osnapNodes;
  bool m_enabled[kCalculationCount] = {true, true, true, true, true, true};
  bool m_computed[kCalculationCount] = {};
};
