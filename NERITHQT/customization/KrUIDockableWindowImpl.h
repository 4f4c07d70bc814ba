// The dock-palette records of a workspace, tied to the main window's live
// palettes by object name.
#pragma once

#include <kernel/KrUIItems.h>

#include "mainwindow/KrDockWidget.h"

#include <QDomElement>

#include <vector>

// Holds the wanted state of one palette apart from the widget: the inline setters change only the
// record, GetData merges the visibility into the palette's state, and hideWidget acts on the
// widget directly.
class CKrUIDockableWindowImpl : public CKrUIDockableWindow
{
public:
  explicit CKrUIDockableWindowImpl(const CKrString& objectName);
  explicit CKrUIDockableWindowImpl(CKrDockWidgetImpl* palette);

  bool GetShow() const override { return m_show; }
  void SetShow(bool show) override { m_show = show; }
  int GetAvailableOrientations() const override;
  CKrUI::_Orientation GetOrientation() const override { return CKrUI::_Orientation(m_orientation); }
  // Drops the result, so a refused orientation passes silently; callers that must know use
  // SetOrientationChecked.
  void SetOrientation(CKrUI::_Orientation orientation) override { SetOrientationChecked(orientation); }
  bool SetOrientationChecked(int orientation);
  bool GetAllowDocking() const override { return m_allowDocking; }
  void SetAllowDocking(bool allow) override { m_allowDocking = allow; }
  CKrString GetName() const override { return m_name; }
  CKrString GetObjectName() const override { return m_objectName; }

  void SetWidget(const CKrString& objectName);
  void SetWidget(CKrDockWidgetImpl* palette);
  CKrDockWidgetImpl* GetWidget() const { return m_palette; }
  bool LoadXML(const QDomElement& element, const CKrString& objectName, bool visibilityOnly);
  bool SaveXML(QDomElement& parent, bool visibilityOnly) const;
  // The palette's saved state with this record's visibility.
  DockWidgetData GetData() const;
  void hideWidget();
  bool CreateDiff(QDomElement& element, const CKrUIDockableWindowImpl* base) const;
  void ApplyDiff(const QDomElement& element);

private:
  // Not owned, and null until a palette with the object name is found.
  CKrDockWidgetImpl* m_palette = nullptr;
  // The palette's title once bound, else the name from the file. Merging compares this name,
  // ignoring case.
  CKrString m_name;
  // The key for binding and for GetByObjectName, compared exactly.
  CKrString m_objectName;
  // The starting value is set directly and does not pass through the orientation check.
  int m_orientation = CKrUI::kOrientationFloating;
  bool m_allowDocking = true;
  bool m_show = true;
};

// Owns its records through raw pointers, so copying is deleted: two collections would otherwise
// delete the same records.
class CKrUIDockableWindowCollectionImpl : public CKrUIDockableWindowCollection
{
public:
  CKrUIDockableWindowCollectionImpl() = default;
  ~CKrUIDockableWindowCollectionImpl() override;
  CKrUIDockableWindowCollectionImpl(const CKrUIDockableWindowCollectionImpl&) = delete;
  CKrUIDockableWindowCollectionImpl& operator=(const CKrUIDockableWindowCollectionImpl&) = delete;

  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  CKrUIDockableWindow* GetItem(unsigned int index) const override { return GetItemImpl(index); }
  // Does nothing; Synchronize is what renews the bindings.
  void UpdateCurrentState() override {}

  // A negative index turns into a large unsigned one and so also gives null.
  CKrUIDockableWindowImpl* GetItemImpl(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  CKrUIDockableWindowImpl* GetByObjectName(const CKrString& objectName) const;
  bool Add(CKrUIDockableWindowImpl* record);
  bool LoadXML(const QDomElement& element, bool merge);
  bool SaveXML(QDomElement& element) const;
  // Binds the records to the main window's palettes and adds one for each palette without a record.
  void Synchronize();
  // True when the element holds a record afterwards.
  bool CreateDiff(QDomElement& element, const CKrUIDockableWindowCollectionImpl* base) const;
  void ApplyDiff(const QDomElement& element);

private:
  std::vector<CKrUIDockableWindowImpl*> m_items;
};
