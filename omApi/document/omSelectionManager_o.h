// A document's selection as an add-in sees it: the host's current set and
// the last selection, selections by point, window, polygon and fence, the
// entity-type filter and the two selection events.
#pragma once

#include "omSelectionManager_u.h"

#include "omSelectionFilter_o.h"

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>

#include <QList>

class CKrDocument;
class CKrSelectionSet;
class omDocument_o;
class omSelectionSetReactor;

class omSelectionManager_o : public omSelectionManager_u
{
public:
  explicit omSelectionManager_o(omDocument_o* document);
  ~omSelectionManager_o() override;

  int IsSame(omSelectionManager* other) override;
  int RegisterEvents(omSelectionManagerEvents* sink) override;
  // Removes the sink whatever the argument; 0.
  int UnRegisterEvents(omSelectionManagerEvents* sink) override;
  int GetSelectedObjectCount(omSelectionSetType_e kind, long* count) override;
  int GetSelectedObject(omSelectionSetType_e kind, long index, omObjectType_e* type, omObject** object) override;
  int ClearSelections(omSelectionSetType_e kind) override;
  int GetSelectionFilter(omSelectionFilter** filter) override;
  int SelectByPoint(omMathPoint* point, bool* ok) override;
  int SelectByWindow(omMathPoint* corner, omMathPoint* other, bool crossing, bool* ok) override;
  int SelectByPolygon(const QList<double>& coordinates, bool crossing, bool* ok) override;
  int SelectByCrossline(const QList<double>& coordinates, bool* ok) override;
  int GetPickPoints(omSelectionSetType_e kind, QList<double>* coordinates) override;
  int GetSelectedObjects(omSelectionSetType_e kind, QList<long>* types, QList<omObject*>* objects) override;
  int get_PaperSpaceSelectionEnabled(bool* enabled) override;
  int put_PaperSpaceSelectionEnabled(bool enabled) override;
  int get_RemoveOptions(long* options) override;
  int put_RemoveOptions(long options) override;

  void UpdateSelection(const QList<OdDbObjectId>& ids);
  // The last selection becomes what the set holds, with its pick points; the
  // end of the selection is told to the sink.
  void UpdateSelection(CKrSelectionSet* set);
  // A selection of the manager or of a selection prompt begins: the sink hears it.
  void SelectionStarting();
  omDocument_o* GetomDoc() const;
  omSelectionFilter_o* GetFilter() const { return m_filter; }
  // Selects or deselects one object in the current set and tells the sink.
  int SelectEntity(const OdDbObjectId& id, bool select, bool* ok);
  // One selection through the host; its result code.
  int DoSSGet(int mode, const OdArray<OdGePoint3d>& points);
  // A selection prompt's own set while it runs: watched instead of the main
  // set when that is empty.
  int AttachTemporarySelectionSet(CKrSelectionSet* set);
  int DetachTemporarySelectionSet(CKrSelectionSet* set);
  // Held around a selection the manager runs itself (its own and the
  // command message's prompts), which hands its whole set over when it
  // ends: the set is then not watched as a prompt's.
  class OwnSelection
  {
  public:
    explicit OwnSelection(omSelectionManager_o* manager) : m_manager(manager)
    {
      if (m_manager != nullptr)
        ++m_manager->m_ownSelections;
    }
    ~OwnSelection()
    {
      if (m_manager != nullptr)
        --m_manager->m_ownSelections;
    }
    OwnSelection(const OwnSelection&) = delete;
    OwnSelection& operator=(const OwnSelection&) = delete;

  private:
    omSelectionManager_o* m_manager;
  };
  bool runsOwnSelection() const { return m_ownSelections > 0; }
  // Whether an add-in listens to the manager's events.
  bool hasSink() const { return m_sink != nullptr; }

private:
  friend class omSelectionSetReactor;
  CKrDocument* host() const;
  void deliverStarting();
  CKrSelectionSet* currentSet() const;
  QList<OdDbObjectId> currentIds() const;
  void deliverChanged();
  int selectBy(int mode, const OdArray<OdGePoint3d>& points, bool* ok);

  bool m_notifying = false;
  omSelectionManagerEvents* m_sink = nullptr;
  omSelectionFilter_o* m_filter;
  QList<OdDbObjectId> m_last;
  QList<OdDbObjectId> m_pending;
  int m_pendingSign = 0;
  QList<OdGePoint3d> m_pickPoints;
  bool m_paperSpace = false;
  int m_removeOptions = 121;
  omSelectionSetReactor* m_reactor;
  bool m_temporaryAttached = false;
  bool m_listeningToTemporary = false;
  int m_ownSelections = 0;
};
