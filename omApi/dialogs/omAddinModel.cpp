/*
 * Fills the dialog's tree with up to two groups, one from the add-in list it is given and one from
 * the host's LISP applications. The items keep pointers to the records, so edits reach the add-in
 * list's records or m_lispAddins directly. UpdateLispAddinsSettings later carries the LISP choices
 * to the host.
 */
#include "omAddinModel.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrApplications.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>

#include <algorithm>

#include "manager/omAddin.h"
#include "manager/omAddinMgr.h"

namespace
{
QString modelText(const char* text) { return QCoreApplication::translate("omAddinModel", text); }
} // namespace

omAddinModel::omAddinModel(omAddinMgr* addins, QObject* parent) : QStandardItemModel(parent), m_addins(addins)
{
  std::vector<omAddinGroup*> groups;
  makeAddinsGroups(groups, m_addins->addins());
  // Must come before the group is made: the items point at elements of m_lispAddins, so the vector
  // may not grow or be cleared while they are in use.
  getLispAddins();
  makeLispAddinsGroup(groups, m_lispAddins);
  for (omAddinGroup* group : groups)
    appendRow(group);
}

// The root holds one-item group rows, so its own count would be 1 and the view would lack the
// other two columns.
int omAddinModel::columnCount(const QModelIndex&) const { return 3; }

QVariant omAddinModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QVariant();
  switch (section)
  {
  case 0: return modelText("Active");
  case 1: return modelText("Name");
  case 2: return modelText("Start Up");
  default: return QVariant();
  }
}

void omAddinModel::makeAddinsGroups(std::vector<omAddinGroup*>& groups, const QList<omAddin*>& addins)
{
  omAddinGroup* group = nullptr;
  for (omAddin* addin : addins)
  {
    if (addin->isHidden())
      continue;
    // Made at the first visible add-in, so a list that is empty or wholly hidden gives no group.
    if (group == nullptr)
      group = new omAddinGroup(modelText("C++ Add-ins"));
    group->appendRow({new omAddinItemActive(addin), new omAddinItemDescription(addin), new omAddinItemLoadOnStartUp(addin)});
  }
  if (group != nullptr)
    groups.push_back(group);
}

void omAddinModel::getLispAddins()
{
  m_lispAddins.clear();
  CKrSystemServices* hub = GetKrSystemServices();
  CKrApplications* applications = hub != nullptr ? hub->GetKrApplications() : nullptr;
  // Without the host's services the list stays empty and no LISP group appears.
  if (applications == nullptr)
    return;
  std::vector<CKrAppInfo*> active;
  applications->GetApplicationsByDocument(ACTIVE_DOCUMENT(), active);
  for (int i = 0; i < applications->GetAppCount(); ++i)
  {
    CKrAppInfo* info = applications->GetAppInfo(i);
    if (info == nullptr || info->GetType() != CKrAppInfo::kTypeLISP)
      continue;
    // Active means found among the applications of the active document.
    m_lispAddins.emplace_back(info, std::find(active.begin(), active.end(), info) != active.end());
  }
}

// Takes the vector by reference because the addresses of its elements outlive the call.
void omAddinModel::makeLispAddinsGroup(std::vector<omAddinGroup*>& groups, std::vector<LispAddin>& addins)
{
  if (addins.empty())
    return;
  omAddinGroup* group = new omAddinGroup(modelText("Lisp Add-ins"));
  for (LispAddin& addin : addins)
    group->appendRow({new omLispAddinItemActive(&addin), new omAddinLispDescription(&addin),
                      new omAddinLispItemStartUp(&addin)});
  groups.push_back(group);
}

void omAddinModel::UpdateLispAddinsSettings()
{
  // Each application is written, whether its box was touched or not.
  for (const LispAddin& addin : m_lispAddins)
    LispAddin::updateLoadOnStartUp(addin.getLoadOnStartUp(), addin.getAddin());
}
