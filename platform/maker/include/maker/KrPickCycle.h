// Which of the objects under a pick box a pick takes. The hits are ordered
// nearest first, and of those about as near (within a quarter of the box,
// so that an edge two objects share counts as one distance) the last drawn
// first, a hatch after the other objects. A pick again at the same spot (within the box) over the same hits,
// into the same set, takes the next of them, round again after the last;
// Shift+Space cycles the last pick in the same way without a click.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>

#include <vector>

struct CKrPickHit
{
  OdDbObjectId id;
  double distance = 0.0;
};

// Orders the hits of a pick of the box size as described above: the draw
// order is the space's draw-order table where it has one, else the order
// the objects were made in (their handles).
void KrOrderPickHits(std::vector<CKrPickHit>& hits, double size, const OdDbObjectId& space);

class CKrPickCycle
{
public:
  // The one cycle of the program: picks come one at a time from the person.
  static CKrPickCycle& Instance();

  // The hit a pick into the set (compared, never used) takes of the ordered
  // hits: the first, or the one after the last pick's when this pick repeats
  // it. previous becomes what that last pick took when the pick repeats it
  // and that pick added it to the set (null otherwise).
  OdDbObjectId Take(const void* set, const OdGePoint2d& point, double size, const std::vector<OdDbObjectId>& ordered,
                    OdDbObjectId& previous);
  // Whether the last pick added what it took to the set.
  void SetAdded(bool added) { m_added = added; }
  // Shift+Space: the next hit of the last pick into the set (which becomes
  // the taken one); false when the set made no pick with two or more hits.
  // previous as for Take.
  bool Next(const void* set, OdDbObjectId& next, OdDbObjectId& previous);
  // The set was emptied or goes: its picks start again at the top.
  void Forget(const void* set);

private:
  const void* m_set = nullptr;
  OdGePoint2d m_point;
  double m_size = 0.0;
  std::vector<OdDbObjectId> m_hits;
  size_t m_taken = 0;
  bool m_added = false;
};
