// Double-click actions: an object class name bound to a command definition,
// and the collection of a group's actions.
#pragma once

#include "customization/KrUISimpleCollectionImpl.h"

class CKrUIItemDefinitionImpl;

class CKrUIDoubleClickActionImpl : public CKrUIItemImpl<CKrUIDoubleClickAction>
{
public:
  // The name is taken only with a class name.
  CKrUIDoubleClickActionImpl(const CKrString& dxfClassName, const CKrString& name);
  ~CKrUIDoubleClickActionImpl() override;
  CKrUIDoubleClickActionImpl(const CKrUIDoubleClickActionImpl&) = delete;
  // The definition, the name and the class name; never the UID, group or flags.
  CKrUIDoubleClickActionImpl& operator=(const CKrUIDoubleClickActionImpl& other);

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  CKrString GetDxfClassName() const override { return m_className; }
  // Counted. The definition may belong to another group (the base group).
  void SetDefinition(CKrUIItemDefinition* definition) override;
  CKrUIItemDefinition* GetDefinition() const override;
  CKrUIItemDefinitionImpl* GetDefinitionImpl() const { return m_definition; }

  bool LoadXML(const QDomElement& element, CKrUIGroup* group);
  bool SaveXML(QDomElement& section) const;
  // A CUI "DoubleClickAction": its name and the definition of its macro reference; no class name.
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI(QDomElement&) const { return false; }
  bool CreateDiff(QDomElement& record, const CKrUIDoubleClickActionImpl& base) const;
  void ApplyDiff(const QDomElement& record);

  static CKrUIDoubleClickActionImpl* Make();
  static void Destroy(CKrUIDoubleClickActionImpl* action);
  void ClearDefinition() { SetDefinition(nullptr); }
  const CKrUIItemDefinition* DiffDefinition() const { return GetDefinition(); }

private:
  CKrUIItemDefinitionImpl* m_definition = nullptr;
  CKrString m_name;
  CKrString m_className;
};

class CKrUIDoubleClickActionsCollectionImpl
    : public CKrUISimpleCollectionImpl<CKrUIDoubleClickActionsCollection, CKrUIDoubleClickAction,
                                       CKrUIDoubleClickActionImpl>
{
public:
  CKrString GetCollectionPrefix() const override { return L"DCA"; }
  using CKrUISimpleCollectionImpl::GetItem;
  using CKrUISimpleCollectionImpl::GetItemImpl;
  // The first action of exactly that class name; none for an empty name.
  CKrUIDoubleClickAction* GetItem(const CKrString& dxfClassName) const override;
  CKrUIDoubleClickActionImpl* GetItemImpl(const CKrString& dxfClassName) const;

  // Every "action" element is read, also after one that failed; the result is that of the last.
  bool LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge)
  {
    return CKrUISimpleCollectionImpl::LoadXML(section, "action", group, merge, true);
  }
  // The "DoubleClickAction" children of a CUI "DoubleClickRoot".
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group)
  {
    return CKrUISimpleCollectionImpl::LoadCUI(element, "DoubleClickAction", group);
  }
  bool SaveCUI(QDomElement&) const { return false; }
  // Records keyed by "id", the UID.
  bool CreateDiff(QDomElement& diff, const CKrUIDoubleClickActionsCollectionImpl& base)
  {
    return CKrUISimpleCollectionImpl::CreateDiff(diff, base);
  }
  void ApplyDiff(const QDomElement& diff) { CKrUISimpleCollectionImpl::ApplyDiff(diff, "action"); }
};
