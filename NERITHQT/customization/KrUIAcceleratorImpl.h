// Keyboard shortcuts: the items that bind a key to a definition, their
// collection, and the live Qt shortcuts that the items keep on the windows.
#pragma once

#include "customization/KrUIItemImpl.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

#include <vector>

class CKrUIItemDefinitionImpl;

// One live shortcut of an item, named after the portable text of its key.
class CKrShortcut : public QShortcut
{
  Q_OBJECT
public:
  CKrShortcut(CKrUIItemDefinitionImpl* definition, const QKeySequence& keys, QWidget* parent,
              Qt::ShortcutContext context);
  CKrUIItemDefinitionImpl* GetDefinition() const { return m_definition; }
  void SetDefinition(CKrUIItemDefinitionImpl* definition) { m_definition = definition; }

signals:
  void executeShortcut(QKeySequence keys);

public slots:
  // Sends the definition's command string to the active drawing.
  void OnShortcut();

private:
  CKrUIItemDefinitionImpl* m_definition;
};

class CKrUIAcceleratorImpl : public CKrUIItemImpl<CKrUIAccelerator>
{
public:
  explicit CKrUIAcceleratorImpl(const CKrString& uid) { m_uid = uid; }
  ~CKrUIAcceleratorImpl() override;
  CKrUIAcceleratorImpl(const CKrUIAcceleratorImpl&) = delete;
  CKrUIAcceleratorImpl& operator=(const CKrUIAcceleratorImpl&) = delete;

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  void SetDefinition(CKrUIItemDefinition* definition) override;
  CKrUIItemDefinition* GetDefinition() const override;
  CKrUIItemDefinitionImpl* GetDefinitionImpl() const { return m_definition; }
  QKeySequence GetKeySequence() const override { return m_keys; }
  // Replaces this item's own live shortcuts; an obsolete item or an empty key makes none.
  void SetKeySequence(const QKeySequence& keys) override;
  void SetOwnerGroup(CKrUIGroup* group) override;
  void SetObsolete(bool obsolete) override;

  bool LoadXML(const QDomElement& element, CKrUIGroup* group);
  bool SaveXML(QDomElement& parent) const;
  // Reads one "MenuAccelerator" of a CUI file; false when its macro is not in the group.
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI() { return false; }
  bool CreateDiff(QDomElement& element, const CKrUIAcceleratorImpl* base) const;
  void ApplyDiff(const QDomElement& element);
  // Makes this item's live shortcut on one more window.
  void CreateShortcutFor(QWidget* window);
  unsigned LiveShortcutCount() const;
  // Deletes this item's live shortcuts only.
  void RemoveOwnShortcuts();

  // The windows on which live shortcuts are made: the main window, and the
  // second command window when there is one.
  static std::vector<QWidget*> GetAcceleratorWindows();

  // Made and destroyed through the root when there is one; Destroy drops the definition first.
  static CKrUIAcceleratorImpl* Make();
  static void Destroy(CKrUIAcceleratorImpl* item);

private:
  void CheckDefinitionGroup();

  CKrUIItemDefinitionImpl* m_definition = nullptr;
  CKrString m_name;
  QKeySequence m_keys;
  std::vector<QPointer<CKrShortcut>> m_live;
};

class CKrUIAcceleratorsCollectionImpl : public CKrUICollectionImpl<CKrUIAcceleratorsCollection, CKrUIAcceleratorImpl>
{
public:
  CKrUIAcceleratorsCollectionImpl() = default;
  // A new item per held item, with its fields, group and flags but no UID;
  // each copy holds its own reference to the definition.
  CKrUIAcceleratorsCollectionImpl(const CKrUIAcceleratorsCollectionImpl& other);
  CKrUIAcceleratorsCollectionImpl& operator=(const CKrUIAcceleratorsCollectionImpl&) = delete;
  ~CKrUIAcceleratorsCollectionImpl() override;

  bool Add(CKrUIAccelerator* item) override;
  bool Remove(CKrUIAccelerator* item) override;
  unsigned int GetCount() const override { return unsigned(m_items.size()); }
  // Raises the kit's invalid-index error beyond the count.
  CKrUIAccelerator* GetItem(unsigned int index) const override;
  CKrString GetCollectionPrefix() const override { return L"MA"; }

  CKrUIAcceleratorImpl* GetItemImpl(unsigned index) const { return index < m_items.size() ? m_items[index] : nullptr; }
  // The key of the first item bound to the definition.
  bool ResolveDefinition(const CKrUIItemDefinition* definition, QKeySequence& keys) const;
  bool LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge);
  bool SaveXML(QDomElement& section) const;
  // The "MenuAccelerator" children of a CUI accelerator root.
  bool LoadCUI(const QDomElement& root, CKrUIGroup* group);
  bool SaveCUI() { return false; }
  bool CreateDiff(QDomElement& element, const CKrUIAcceleratorsCollectionImpl* base);
  void ApplyDiff(const QDomElement& element);

private:
  std::vector<CKrUIAcceleratorImpl*> m_items;
};
