#include "documents/KrTabBar.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDictionary.h>
#include <kit/DbLayout.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
bool layoutTabsShown()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  return !display || display->GetDisplayLayoutTabs();
}
}

CKrTabBar::CKrTabBar(CKrDocument* document, QWidget* parent) : QTabBar(parent), m_pDocument(document)
{
  setDrawBase(false);
  setExpanding(false);
  addTab(tr("Model"));
  setVisible(layoutTabsShown());
}

QSize CKrTabBar::tabSizeHint(int index) const
{
  return QTabBar::tabSizeHint(index);
}

void CKrTabBar::CreateLayoutTabs()
{
  CKrDatabase* database = m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
  if (!database)
    return;
  std::vector<std::pair<int, QString>> layouts;
  OdDbObjectPtr object = database->getLayoutDictionaryId(false).openObject();
  if (OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get()))
  {
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
      if (layout)
        layouts.emplace_back(layout->getTabOrder(), QString::fromStdWString(layout->getLayoutName().str()));
    }
  }
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const std::pair<int, QString>& a, const std::pair<int, QString>& b) { return a.first < b.first; });
  const bool blocked = blockSignals(true);
  while (count() > 0)
    removeTab(0);
  for (const auto& layout : layouts)
    addTab(layout.second);
  if (count() == 0)
    addTab(tr("Model"));
  blockSignals(blocked);
}
