// A spatial index of the entities of a drawing's model space and layouts,
// built on first use and kept current through the drawing's reactors; while
// its trees are packed on a thread, a grid over the boxes answers. One
// per drawing: the view culls through it (and makes it when it regenerates),
// the selection, the snaps and the tools that search the drawing ask it.
#pragma once



#include <kit/DbObjectId.h>
#include <kit/GeExtents2d.h>
#include <kit/GePoint2d.h>

#include <memory>
#include <vector>

class OdDbDatabase;
class OdDbEntity;
class OdGeExtents3d;

class CKrEntityIndex
{
public:
  // The model space's entities as a caller that opens each of them in turn
  // anyway (the view's regeneration) met them: their ids, and what their
  // extents come from (lines, circles, arcs and light-weight polylines
  // copied, to be worked out on threads; the others' extents taken there).
  class Gathering
  {
  public:
    // Room for so many entities.
    explicit Gathering(size_t expected);
    ~Gathering();
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;
    // The entity of id, open for reading (null when it did not open).
    void Add(OdDbStub* id, const OdDbEntity* entity);
    // The entity of id in its turn, its extents given later (worked out by
    // a thread that reads it meanwhile); the number to give them by, its
    // place among the entities given (from 0).
    size_t Defer(OdDbStub* id);
    // The extents of the entity deferred as number, as getGeomExtents gave
    // them (invalid: it has none).
    void Give(size_t deferred, const OdGeExtents3d& extents);
    struct Data;

  private:
    friend class CKrEntityIndex;
    std::unique_ptr<Data> m_data;
  };

  // The index of the drawing (made and filled when first asked for); it
  // lives until the drawing says goodbye.
  static CKrEntityIndex* Of(OdDbDatabase* database);
  // The same; when the index is made, the model space is filled from what
  // was gathered if it holds the entities of the block in their order (else
  // the entities are opened again).
  static CKrEntityIndex* Of(OdDbDatabase* database, Gathering& gathered);
  // The drawing's index when it was made, else null.
  static CKrEntityIndex* Find(const OdDbDatabase* database);
  // Forgets the drawing's index (the next Of builds it again).
  static void Drop(OdDbDatabase* database);
  // As the program ends with the drawing kept to the end: its index, once
  // packed, is kept too instead of being taken apart.
  static void KeepToTheEnd(const OdDbDatabase* database);

  ~CKrEntityIndex();
  CKrEntityIndex(const CKrEntityIndex&) = delete;
  CKrEntityIndex& operator=(const CKrEntityIndex&) = delete;

  // The entities of the space (a layout's block) whose extents meet the
  // rectangle (corners in any order), in the order of their ids in memory
  // (walking them reads the drawing's memory in order).
  void Query(const OdDbObjectId& space, const OdGePoint2d& a, const OdGePoint2d& b,
             std::vector<OdDbObjectId>& ids) const;
  // The same, with the extents the index holds for each (those the entity
  // had when last changed), one to each id.
  void Query(const OdDbObjectId& space, const OdGePoint2d& a, const OdGePoint2d& b, std::vector<OdDbObjectId>& ids,
             std::vector<OdGeExtents2d>& extents) const;
  // The entities of the space whose extents lie inside the rectangle, in
  // the same order.
  void QueryInside(const OdDbObjectId& space, const OdGePoint2d& a, const OdGePoint2d& b,
                   std::vector<OdDbObjectId>& ids) const;
  // The count entities of the space whose extents come nearest the point
  // (distance zero inside them), in no particular order.
  void Nearest(const OdDbObjectId& space, const OdGePoint2d& point, unsigned count,
               std::vector<OdDbObjectId>& ids) const;
  // Every entity of the space, in the order of their ids in memory.
  void All(const OdDbObjectId& space, std::vector<OdDbObjectId>& ids) const;
  // The box round the extents of the space's entities (erased ones may
  // count, and while the index is made the places changed entities had);
  // false for a space without entities.
  bool Bounds(const OdDbObjectId& space, OdGePoint2d& min, OdGePoint2d& max) const;
  // The entities it holds that are not erased (a walk over all of them).
  size_t Size() const;

  // For tests: run on the packing thread once the lists are ready, before
  // the trees are packed from them (null: nothing).
  static void SetBeforePacking(void (*hook)());
  // For tests: run on the packing thread once the trees are packed and the
  // first of the entries were put into the order of their leaves, before
  // the rest (null: nothing).
  static void SetWhileMoving(void (*hook)());

  class Impl;

private:
  CKrEntityIndex(OdDbDatabase* database, Gathering* gathered);
  std::unique_ptr<Impl> m_pImpl;
};
