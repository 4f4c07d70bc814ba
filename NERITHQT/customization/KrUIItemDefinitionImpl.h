// A command definition and the collection of a group's definitions, keyed by id.
#pragma once

#include "customization/KrUIDifferences.h"
#include "customization/KrUIItemImpl.h"

#include <QIcon>

class QAction;
class QWidget;

class CKrUIItemDefinitionImpl : public CKrUIItemImpl<CKrUIItemDefinition>
{
public:
  CKrUIItemDefinitionImpl(const CKrString& id, CKrUIContext* context) : m_id(id), m_context(context) {}
  // Copies every field but the reference count, the UID and the flags.
  CKrUIItemDefinitionImpl& operator=(const CKrUIItemDefinitionImpl& other);

  void SetID(const CKrString& id) override { m_id = id; }
  CKrString GetId() const override { return m_id; }
  CKrUIContext* GetContext() const override { return m_context; }
  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  CKrString GetCommand() const override { return m_command; }
  void SetCommand(const CKrString& command) override;
  QIcon GetSmallIcon() override;
  QIcon GetLargeIcon() override;
  CKrString GetSmallIconInfo() const override { return m_smallIconName; }
  void SetSmallIconInfo(const CKrString& name) override { SetSmallIconInfo(name, m_iconResource); }
  CKrString GetLargeIconInfo() const override { return m_largeIconName; }
  void SetLargeIconInfo(const CKrString& name) override { SetLargeIconInfo(name, m_iconResource); }
  CKrString GetDescription() const override { return m_description; }
  void SetDescription(const CKrString& description) override { m_description = description; }

  void SetSmallIconInfo(const CKrString& name, const CKrString& resource);
  void SetLargeIconInfo(const CKrString& name, const CKrString& resource);
  CKrString GetIconResource() const { return m_iconResource; }
  // Drops the cached icons: they load anew on next use.
  void ResetIcons()
  {
    m_largeIcon = QIcon();
    m_smallIcon = QIcon();
  }

  void AddRef() { ++m_refs; }
  void DelRef()
  {
    if (m_refs)
      --m_refs;
  }
  unsigned NumRefs() const { return m_refs; }
  bool IsDocumentRequired() const;

  bool LoadXML(const QDomElement& element);
  bool SaveXML(QDomElement& parent);
  // Reads one "MenuMacro" element of a CUI file.
  bool LoadCUI(const QDomElement& element);
  bool SaveCUI() { return false; }
  // The icon to use for an icon name of a CUI file: "RCDATA_" names through
  // the program's icon mapping, any other name unchanged.
  static CKrString MapIconName(const CKrString& name);
  // Writes the fields that differ from the base; true when it wrote one.
  bool CreateDiff(QDomElement& element, const CKrUIItemDefinitionImpl* base);
  void ApplyDiff(const QDomElement& element);

  // The Qt objects through which the definition is picked; their data is
  // the definition's address.
  QAction* CreateMenuAction();
  QAction* CreateToolbarAction();
  QAction* CreateAction();
  // The property list of a control definition (the layer, colour, line type
  // and line weight controls); null for any other definition.
  QWidget* CreateControl(QWidget* parent, bool preview);

private:
  QIcon LoadIcon(CKrString& name) const;
  QAction* MakeAction(bool queued);

  CKrString m_id;
  CKrString m_name;
  CKrUIContext* m_context;
  CKrString m_command;
  QIcon m_largeIcon;
  QIcon m_smallIcon;
  CKrString m_iconResource;
  CKrString m_largeIconName;
  CKrString m_smallIconName;
  CKrString m_description;
  unsigned m_refs = 0;
};

// Held by pointer so that an item's definition reference can be tested.
CKrUIItemDefinitionImpl* KrDefinitionImpl(CKrUIItemDefinition* definition);

class CKrUIItemDefinitionCollectionImpl
    : public CKrUICollectionImpl<CKrUIItemDefinitionCollection, CKrUIItemDefinitionImpl>
{
public:
  typedef std::map<CKrString, CKrUIItemDefinitionImpl*> Map;

  ~CKrUIItemDefinitionCollectionImpl() override;

  bool Add(CKrUIItemDefinition* definition) override;
  CKrUIItemDefinitionIterator* CreateIterator() override;
  CKrUIItemDefinition* FindItem(const CKrString& id) const override;
  bool Has(const CKrUIItemDefinition* definition) const override;

  CKrUIItemDefinitionImpl* FindItemImpl(const CKrString& id) const;
  bool Remove(CKrUIItemDefinition* definition);
  CKrUIItemDefinition* FindByCommandName(const CKrString& command) const;
  unsigned GetCount() const { return unsigned(m_map.size()); }
  const Map& GetMap() const { return m_map; }

  bool LoadXML(const QDomElement& section, bool merge);
  bool SaveXML(QDomElement& groupElement);
  // Every "MenuMacro" below the element; always true.
  bool LoadCUI(const QDomElement& element);
  bool SaveCUI() { return false; }
  bool CreateDiff(QDomElement& element, const CKrUIItemDefinitionCollectionImpl* base);
  // Fills the table with the held definitions that the records remove or bring again.
  void ApplyDiff(const QDomElement& element, KrDefinitionReplacements& replacements);
  // Settles the table once the whole patch is applied: a removed definition
  // that nothing points to leaves the collection, a replaced one takes the
  // content of its replacement (so every reference follows), and the newly
  // read definitions are destroyed.
  void ApplyReplacements(KrDefinitionReplacements& replacements);

private:
  // Still referenced when a merge made them obsolete: kept until the group goes.
  void Retire(CKrUIItemDefinitionImpl* definition);

  Map m_map;
  std::vector<CKrUIItemDefinitionImpl*> m_retired;
};

// Keeps an item and its definition in one group: the definition the item
// should point to (the same one, a definition of the same id in the item's
// group, or a copy added to that group).
CKrUIItemDefinitionImpl* KrCheckDefinitionGroup(CKrUIItemDefinitionImpl* definition, CKrUIGroup* group);
// Moves a counted reference from one definition to another.
void KrSwapDefinition(CKrUIItemDefinitionImpl*& held, CKrUIItemDefinitionImpl* next);
