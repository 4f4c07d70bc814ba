// Small helpers that several item kinds share: menu and toolbar items made
// and destroyed through the root, the definition a saved item names, and the
// attribute writes of difference records.
#pragma once

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIToolbarItemImpl.h"

#include <QDomElement>

// A plain menu item of the UID, from the root's factory when there is a root.
inline CKrUIMenuItemImpl* KrMakeMenuItem(const CKrString& uid = CKrString())
{
  if (CKrUIImpl* root = KrUIRoot())
    return KrMenuItemImpl(root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), uid));
  return new CKrUIMenuItemImpl(CKrUI::kMenuPlain, CKrString(), CKrString(), uid);
}
// Drops the item's definition, then destroys it through the root when there is one.
inline void KrDestroyMenuItem(CKrUIMenuItemImpl* item)
{
  item->SetDefinition(nullptr);
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyMenuItem(item);
  else
    delete item;
}
inline CKrUIToolbarItemImpl* KrMakeToolbarItem()
{
  if (CKrUIImpl* root = KrUIRoot())
    return KrToolbarItemImpl(root->CreateToolbarItem(CKrUI::kToolbarItem, CKrString()));
  return new CKrUIToolbarItemImpl();
}
inline void KrDestroyToolbarItem(CKrUIToolbarItemImpl* item)
{
  item->SetDefinition(nullptr);
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyToolbarItem(item);
  else
    delete item;
}

// The definition of the id in the group, else in the root's base group; none when neither holds it.
inline CKrUIItemDefinitionImpl* KrFindOwnOrBaseDefinition(CKrUIGroupImpl* group, const CKrString& id)
{
  CKrUIItemDefinitionImpl* definition = group->GetUIItemDefinitionsImpl()->FindItemImpl(id);
  CKrUIImpl* root = KrUIRoot();
  CKrUIGroupImpl* base = root ? root->GetBaseGroupImpl() : nullptr;
  if (!definition && base && base != group)
    definition = base->GetUIItemDefinitionsImpl()->FindItemImpl(id);
  return definition;
}

// Writes the attribute with the new value when the two differ; whether it wrote.
inline bool KrPutChanged(QDomElement& record, const char* name, const QString& mine, const QString& theirs)
{
  if (mine == theirs)
    return false;
  record.setAttribute(QString::fromLatin1(name), mine);
  return true;
}
inline bool KrPutChanged(QDomElement& record, const char* name, const CKrString& mine, const CKrString& theirs)
{
  if (mine == theirs)
    return false;
  record.setAttribute(QString::fromLatin1(name), mine.toQString());
  return true;
}
