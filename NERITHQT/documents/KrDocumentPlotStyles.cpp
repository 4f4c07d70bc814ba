// Opening a drawing of named plot styles as a colour-dependent one, when
// the profile's open and save preferences ask for it.
#include "documents/KrDocumentManagerImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbEntity.h>
#include <kit/DbLayout.h>
#include <kit/DbPlotSettingsValidator.h>

#include <vector>

namespace
{
// Each link of the chain may be null; a missing profile or preference counts as "no", so the
// drawing stays as it is.
bool forceColorDependent(CKrProfileManager* profiles)
{
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesOpenSave* openSave = preferences ? preferences->OpenSave() : nullptr;
  return openSave && openSave->GetForceOpenWithCtbPrintMode();
}

void clearEntityPlotStyles(const OdDbObjectId& blockId)
{
  if (blockId.isNull())
    return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
  if (block.isNull())
    return;
  // The iterator hands out entities for reading, so only those that carry a plot style name are
  // upgraded for writing; the rest stay untouched.
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull() || entity->plotStyleName().isEmpty())
      continue;
    entity->upgradeOpen();
    entity->setPlotStyleName(OdDb::PlotStyleNameType(3), OdDbObjectId::kNull, true);
  }
}
} // namespace

// A drawing whose PSTYLEMODE is already true is colour-dependent and is left alone. Otherwise the
// layouts are changed first, then the entities of model and paper space, and the mode is switched
// last.
void CKrDocumentManagerImpl::ConvertToColorDependentPlotStyles(CKrDatabase* database)
{
  if (!database || !forceColorDependent(m_pProfiles) || database->getPSTYLEMODE())
    return;
  // The layouts are only read in this pass and their ids collected, so that none is opened for
  // writing while the dictionary is being iterated.
  std::vector<OdDbObjectId> named;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject().get());
  for (OdDbDictionaryIteratorPtr it = layouts.isNull() ? OdDbDictionaryIteratorPtr() : layouts->newIterator();
       !it.isNull() && !it->done(); it->next())
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
    if (!layout.isNull() && !layout->getCurrentStyleSheet().isEmpty())
      named.push_back(it->objectId());
  }
  CKrHostAppServices* host = HostServices();
  OdDbPlotSettingsValidator* validator = host ? host->plotSettingsValidator() : nullptr;
  for (const OdDbObjectId& id : named)
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
    if (layout.isNull())
      continue;
    // The validator is the preferred way to change a layout's style sheet; without a host that
    // offers one, the layout is set directly.
    if (validator)
      validator->setCurrentStyleSheet(layout, OdString());
    else
      layout->setCurrentStyleSheet(OdString());
  }
  clearEntityPlotStyles(database->getModelSpaceId());
  clearEntityPlotStyles(database->getPaperSpaceId());
  // Set at the end, since a true mode makes the check at the top skip the whole conversion.
  static_cast<OdDbDatabase*>(database)->setPSTYLEMODE(true);
}
