/*
 * Swaps plot settings into a set of layouts on construction and copies the saved ones back on
 * destruction. m_layouts and m_backups run in parallel, and an empty backup marks a layout that
 * was not changed and must not be restored.
 */
#include "printpreview/KrLayoutState.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayoutManager.h>
#include <kit/OdError.h>

namespace
{
OdDbLayoutManager* layoutManager()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* services = hub ? hub->GetHostAppServices() : nullptr;
  return services ? services->layoutManager() : odDbLayoutManager();
}

OdDbLayoutPtr openForWrite(const OdDbObjectId& id)
{
  try
  {
    // A layout that cannot be opened gives null, and both loops pass over it.
    return OdDbLayout::cast(id.openObject(OdDb::kForWrite));
  }
  catch (const OdError&)
  {
    return OdDbLayoutPtr();
  }
}
} // namespace

CKrLayoutState::CKrLayoutState(OdArray<OdDbObjectId> layouts, const CKrPlPlotInfo& info)
    : m_layouts(std::move(layouts))
{
  const CKrPlotSettingsArray& overrides = info.overrideSettingsArray();
  // Overrides are matched by index only when the counts agree; with three layouts and one
  // override, all three take the validated settings.
  const bool onePerLayout = overrides.size() == m_layouts.size();
  const OdDbPlotSettingsPtr validated = info.validatedSettings();
  m_backups.resize(m_layouts.size());
  for (unsigned i = 0; i < m_layouts.size(); ++i)
  {
    OdDbLayoutPtr layout = openForWrite(m_layouts[i]);
    if (layout.isNull())
      continue;
    const OdDbPlotSettings* settings = onePerLayout ? overrides[i].get() : validated.get();
    // Without settings to apply (an info that did not validate) the layout stays as it is.
    if (!settings)
      continue;
    try
    {
      OdDbLayoutPtr backup = OdDbLayout::createObject();
      backup->copyFrom(layout.get());
      // The backup is stored before the settings are applied, so the handler below has something
      // to put back if the copy raises.
      m_backups[i] = backup;
      KrCopyPlotSettings(settings, layout.get());
    }
    catch (const OdError&)
    {
      // A layout that could not take the settings gets its own back at once.
      if (!m_backups[i].isNull())
      {
        try
        {
          layout->copyFrom(m_backups[i].get());
        }
        catch (const OdError&)
        {
        }
      }
      // Emptying the slot keeps the destructor from restoring this layout a second time.
      m_backups[i].release();
    }
  }
  krSetLayoutReactorsEnabled(layoutManager(), false);
}

CKrLayoutState::~CKrLayoutState()
{
  for (unsigned i = 0; i < m_layouts.size() && i < m_backups.size(); ++i)
  {
    if (m_backups[i].isNull())
      continue;
    OdDbLayoutPtr layout = openForWrite(m_layouts[i]);
    if (layout.isNull())
      continue;
    try
    {
      layout->copyFrom(m_backups[i].get());
    }
    catch (const OdError&)
    {
      // The others are restored all the same.
    }
  }
  // The reactors come back only after the last layout is restored, so the restoring goes unheard
  // too.
  krSetLayoutReactorsEnabled(layoutManager(), true);
  m_backups.clear();
}
