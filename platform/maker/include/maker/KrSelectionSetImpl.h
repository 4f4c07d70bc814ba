// The selection set behind every selection prompt: its content, its modes
// and the selection methods, which test the real geometry of the entities
// that the drawing's spatial index offers.
#pragma once

#include <kernel/KrSelectionSet.h>

#include <maker/KrSelectionSetReactor.h>
#include <maker/KrStubSet.h>

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>

#include <vector>

class CKrDocument;
class CKrUserIO;
class CKrView;
class OdDbDatabase;
struct zpt_resbufW;

// How members joined a set: the method of one selection step, its points
// and, for a nested pick, the path into block references.
struct CKrSelectionRecord
{
  enum Method
  {
    kOther = 0, // all, last, previous, a group, added by name
    kPick = 1,
    kWindow = 2, // also a window polygon
    kCrossing = 3, // also a crossing polygon
    kFence = 4
  };
  Method method = kOther;
  // A pick's point; the outline of a window or polygon, corner by corner;
  // the points of a fence.
  OdArray<OdGePoint3d> points;
  // A nested pick: the reference picked first, each nested reference, then
  // the entity picked (empty for other steps).
  OdDbObjectIdArray path;
};

class CKrSelectionSetImpl : public CKrSelectionSet
{
public:
  virtual OdDbDatabase* GetKrDatabase() const = 0;
  virtual int GetLength() const = 0;
  virtual int GetTotal() const = 0;
  virtual OdDbObjectId GetId(int index) const = 0;
  virtual OdDbObjectIdArray GetIdArray() const = 0;
  virtual bool Contains(const OdDbObjectId& id) const = 0;
  // How the member at the index joined the set; null when not recorded.
  virtual const CKrSelectionRecord* GetEntityData(int index) const { return nullptr; }
  // Adds the ids (or removes them in remove mode, or toggles them in toggle
  // mode); duplicates are counted, not added.
  virtual void SetIdArrayImpl(const OdDbObjectIdArray& ids, bool merge) = 0;
  virtual void SetIdArray(const CKrSelectionSetImpl& other, bool highlight, bool unique) = 0;
  virtual bool IsRemoveMode() const = 0;
  virtual void SetToggleMode(bool toggle) = 0;
  virtual int GetRemoveFlags() const = 0;
  virtual void SetRemoveFlags(int flags) = 0;
  virtual bool IsNestedEntSelect() const = 0;
  virtual void SetNestedEntSelect(bool nested) = 0;
  virtual void SetPickStyle(int style) = 0;
  virtual void ClearObjectFilters() = 0;
  virtual void SetHighlightEnabled(bool enabled) = 0;
  virtual bool IsHighlightEnabled() const { return false; }
  // Watchers of the set; a reactor is told each change until it is taken out.
  virtual void AddReactor(CKrSelectionSetReactor*) {}
  virtual void RemoveReactor(CKrSelectionSetReactor*) {}
  // Objects found by the last selection step, and those it took out.
  virtual int GetFound() const = 0;
  virtual const OdDbObjectIdArray& GetRemoveInfo() const = 0;

  // The selection methods; the view gives the direction of implied windows.
  virtual bool SelectByPoint(const OdGePoint3d& point, double size, CKrView* view, const zpt_resbufW* filter,
                             bool topOnly) = 0;
  virtual void SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second, CKrView* view,
                           const zpt_resbufW* filter) = 0;
  virtual void SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second, CKrView* view,
                              const zpt_resbufW* filter) = 0;
  virtual void SelectByCrossingWindow(const OdGePoint3d& first, const OdGePoint3d& second, CKrView* view,
                                      const zpt_resbufW* filter) = 0;
  virtual void SelectByPolygon(const OdArray<OdGePoint3d>& points, CKrView* view, const zpt_resbufW* filter) = 0;
  virtual void SelectByCrossingPolygon(const OdArray<OdGePoint3d>& points, CKrView* view,
                                       const zpt_resbufW* filter) = 0;
  virtual void SelectByFence(const OdArray<OdGePoint3d>& points, CKrView* view, const zpt_resbufW* filter) = 0;
  virtual bool SelectLast(CKrDocument* document) = 0;
  virtual bool SelectPrevious(CKrDocument* document, const zpt_resbufW* filter) = 0;
  virtual void SelectAll(const zpt_resbufW* filter) = 0;
  // Every entity of the drawing that passes the filter: the model's, then
  // each sheet's, in the order their spaces hold them.
  virtual void SelectEveryLayout(const zpt_resbufW* filter) = 0;
  virtual void SelectGroup(const OdDbObjectId& groupId, const zpt_resbufW* filter) = 0;
  // Takes out what may no longer be selected (flag 0x10: erased objects).
  virtual void Remove(int flags, CKrUserIO* userIO, bool print) = 0;
  // "<n> found" (with duplicates and removed counts) on the command line.
  virtual void PrintResults(CKrUserIO* userIO) = 0;
};

// The implementation of a set, by its kernel interface; null for another kind.
CKrSelectionSetImpl* ss_impl(CKrSelectionSet* set);

class CKrSelectionSetImplPrivate : public CKrSelectionSetImpl
{
public:
  // The database is the document's when it is null.
  CKrSelectionSetImplPrivate(CKrDocument* document, bool nestedEntSelect = false, bool unique = true,
                             OdDbDatabase* database = nullptr);
  ~CKrSelectionSetImplPrivate() override;

  // CKrSelectionSet
  bool IsEmpty() const override { return m_ids.empty(); }
  void Clear() override;
  void SetRemoveMode(bool remove) override { m_removeMode = remove; }
  void SetIdArray_obsolete(const OdDbObjectIdArray& ids, bool highlight, bool unique) override;

  OdDbDatabase* GetKrDatabase() const override;
  int GetLength() const override { return static_cast<int>(m_ids.size()); }
  int GetTotal() const override { return static_cast<int>(m_ids.size()); }
  OdDbObjectId GetId(int index) const override;
  OdDbObjectIdArray GetIdArray() const override;
  bool Contains(const OdDbObjectId& id) const override { return m_members.count(id) != 0; }
  const CKrSelectionRecord* GetEntityData(int index) const override;
  void SetIdArrayImpl(const OdDbObjectIdArray& ids, bool merge) override;
  void SetIdArray(const CKrSelectionSetImpl& other, bool highlight, bool unique) override;
  bool IsRemoveMode() const override { return m_removeMode; }
  void SetToggleMode(bool toggle) override { m_toggleMode = toggle; }
  int GetRemoveFlags() const override { return m_removeFlags; }
  void SetRemoveFlags(int flags) override { m_removeFlags = flags; }
  bool IsNestedEntSelect() const override { return m_nested; }
  void SetNestedEntSelect(bool nested) override { m_nested = nested; }
  void SetPickStyle(int style) override { m_pickStyle = style; }
  void ClearObjectFilters() override {}
  void SetHighlightEnabled(bool enabled) override { m_highlight = enabled; }
  bool IsHighlightEnabled() const override { return m_highlight; }
  void AddReactor(CKrSelectionSetReactor* reactor) override;
  void RemoveReactor(CKrSelectionSetReactor* reactor) override;
  int GetFound() const override { return m_found; }
  const OdDbObjectIdArray& GetRemoveInfo() const override { return m_removed; }

  bool SelectByPoint(const OdGePoint3d& point, double size, CKrView* view, const zpt_resbufW* filter,
                     bool topOnly) override;
  void SelectByBox(const OdGePoint3d& first, const OdGePoint3d& second, CKrView* view,
                   const zpt_resbufW* filter) override;
  void SelectByWindow(const OdGePoint3d& first, const OdGePoint3d& second, CKrView* view,
                      const zpt_resbufW* filter) override;
  void SelectByCrossingWindow(const OdGePoint3d& first, const OdGePoint3d& second, CKrView* view,
                              const zpt_resbufW* filter) override;
  void SelectByPolygon(const OdArray<OdGePoint3d>& points, CKrView* view, const zpt_resbufW* filter) override;
  void SelectByCrossingPolygon(const OdArray<OdGePoint3d>& points, CKrView* view,
                               const zpt_resbufW* filter) override;
  void SelectByFence(const OdArray<OdGePoint3d>& points, CKrView* view, const zpt_resbufW* filter) override;
  bool SelectLast(CKrDocument* document) override;
  bool SelectPrevious(CKrDocument* document, const zpt_resbufW* filter) override;
  void SelectAll(const zpt_resbufW* filter) override;
  void SelectEveryLayout(const zpt_resbufW* filter) override;
  void SelectGroup(const OdDbObjectId& groupId, const zpt_resbufW* filter) override;
  void Remove(int flags, CKrUserIO* userIO, bool print) override;
  void PrintResults(CKrUserIO* userIO) override;

  // Shift+Space: the last pick takes the next object under its pick box
  // instead (KrPickCycle.h); false when it had no other.
  bool CyclePick();
  // Off for a set that only probes what lies under a pick: its picks
  // neither follow nor change the pick cycle.
  void SetPickCycling(bool cycles) { m_cycles = cycles; }

  // Adds the object as a selection step of its own; flag is not read. True.
  virtual bool Append(const OdDbObjectId& id, bool flag);
  // Adds the members of the other set that this one lacks, within the
  // selection that is open (no step of its own, no step notices).
  void MergeImpl(const CKrSelectionSetImplPrivate& other);

protected:
  // A selection opens: the method of the selection modes (0 none), its
  // points and its view (null for none).
  virtual void OnSelectionStarted(bool interactive, int method, const OdArray<OdGePoint3d>& points, CKrView* view)
  {
  }
  // An object joined the set.
  virtual void OnObjectAppended(const OdDbObjectId& id) {}
  // A member left the set (removed, toggled off or cleared).
  virtual void OnObjectRemoved(const OdDbObjectId& id) {}
  // A selection step ended; changed tells whether the content changed.
  virtual void OnSelectionEnded(bool changed) {}

private:
  // The hooks above, and then the reactors.
  void objectAppended(const OdDbObjectId& id);
  void objectRemoved(const OdDbObjectId& id);
  void selectionEnded(bool changed);
  template <class Call>
  void tellReactors(Call call);
  // The layout whose entities the methods see.
  OdDbObjectId space() const;
  // A step of its own record (the method and its points) for what it adds.
  void beginStep(CKrSelectionRecord::Method method = CKrSelectionRecord::kOther,
                 const OdArray<OdGePoint3d>& points = OdArray<OdGePoint3d>());
  void append(const OdDbObjectId& id, int record);
  // Adds, removes or toggles each id by the set's mode.
  void apply(const std::vector<OdDbObjectId>& ids);
  void endStep();
  // The objects inside the polygon, or with crossing also those it touches.
  void selectByPolygon(const OdArray<OdGePoint3d>& points, const zpt_resbufW* filter, bool crossing);
  void removeAt(const OdDbObjectId& id);
  // The pick of one of the ordered hits, by the pick cycle.
  bool pickOne(const OdGePoint2d& p, double size, const std::vector<OdDbObjectId>& hits);

  CKrDocument* m_pDocument;
  OdDbDatabase* m_pDatabase;
  std::vector<CKrSelectionSetReactor*> m_reactors;
  std::vector<OdDbObjectId> m_ids;
  // Beside each member, the index of its record in m_records (-1: none).
  std::vector<int> m_recordOf;
  std::vector<CKrSelectionRecord> m_records;
  int m_record = -1;
  CKrStubSet m_members;
  OdDbObjectIdArray m_removed;
  int m_found = 0;
  int m_duplicates = 0;
  bool m_removeMode = false;
  bool m_toggleMode = false;
  bool m_nested = false;
  bool m_unique = true;
  bool m_highlight = false;
  int m_removeFlags = 0;
  int m_pickStyle = 0;
  bool m_changed = false;
  bool m_cycles = true;
};

// A variable's value as an integer (a bool or short or int), else fallback.
int KrIntVariable(OdDbDatabase* database, const wchar_t* name, int fallback);
