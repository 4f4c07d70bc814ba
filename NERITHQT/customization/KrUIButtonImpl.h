// Mouse and tablet buttons: a button number bound to a command definition,
// and the collections of one modifier set, whose difference records are
// keyed by the button number.
#pragma once

#include "customization/KrUISimpleCollectionImpl.h"

class CKrUIItemDefinitionImpl;

class CKrUIButtonImpl : public CKrUIItemImpl<CKrUIButton>
{
public:
  CKrUIButtonImpl(CKrUIItemDefinition* definition, int number, const CKrString& text);
  ~CKrUIButtonImpl() override;
  CKrUIButtonImpl(const CKrUIButtonImpl&) = delete;
  // The definition, the name and the number; never the UID, group or flags.
  CKrUIButtonImpl& operator=(const CKrUIButtonImpl& other);

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  // Counted; an item of another group moves onto a definition of its own group.
  void SetDefinition(CKrUIItemDefinition* definition) override;
  CKrUIItemDefinition* GetDefinition() const override;
  CKrUIItemDefinitionImpl* GetDefinitionImpl() const { return m_definition; }
  int GetButtonNumber() const override { return m_number; }
  void SetButtonNumber(int number) { m_number = number; }
  void SetOwnerGroup(CKrUIGroup* group) override;

  bool LoadXML(const QDomElement& element, CKrUIGroup* group);
  bool SaveXML(QDomElement& parent) const;
  // A CUI "ButtonItem": the definition its macro reference names, under the given number.
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group, int number);
  bool SaveCUI(QDomElement&) const { return false; }
  bool CreateDiff(QDomElement& record, const CKrUIButtonImpl& base) const;
  void ApplyDiff(const QDomElement& record);

  static CKrUIButtonImpl* Make();
  static void Destroy(CKrUIButtonImpl* button);
  void ClearDefinition() { SetDefinition(nullptr); }
  const CKrUIItemDefinition* DiffDefinition() const { return GetDefinition(); }

private:
  void CheckDefinitionGroup();

  CKrUIItemDefinitionImpl* m_definition = nullptr;
  CKrString m_name;
  int m_number;
};

class CKrUIButtonsCollectionImpl
    : public CKrUISimpleCollectionImpl<CKrUIButtonsCollection, CKrUIButton, CKrUIButtonImpl>
{
public:
  CKrString GetCollectionPrefix() const override { return L"MB"; }
  // Stores the group and hands it to every held button.
  void SetOwnerGorup(CKrUIGroup* group) override;

  // The first held button of the number, obsolete or not.
  CKrUIButtonImpl* GetButton(int number) const;

  bool LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge)
  {
    return CKrUISimpleCollectionImpl::LoadXML(section, "click", group, merge);
  }
  // One CUI "ButtonGroup": its items numbered from 2, a dropped item's number going to the next.
  bool LoadCUI(const QDomElement& element, CKrUIGroup* group);
  bool SaveCUI(QDomElement&) const { return false; }
  // Records keyed by "button_number".
  bool CreateDiff(QDomElement& diff, const CKrUIButtonsCollectionImpl& base);
  void ApplyDiff(const QDomElement& diff);
};
