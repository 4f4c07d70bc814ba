/*
 * Finds out whether files a drawing depends on are missing and tells the user in one message. The
 * references are walked as a graph from the host drawing; PDF, image and, where supported, DGN
 * definitions are read from their dictionaries and their files looked up through the hub. All
 * checks run before the box is shown. A missing drawing only brings the message up, while missing
 * underlay and image files are also listed by name.
 */
#include "KrMissingReferences.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbBaseHostAppServices.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbRasterImageDef.h>
#include <kit/DbUnderlayDefinition.h>
#include <kit/DbXrefGraph.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
// Without a current profile the report is on.
bool reportEnabled()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesSystem* system = preferences ? preferences->System() : nullptr;
  return !system || system->GetReportMissingXRefsEnabled();
}

bool dgnSupported()
{
  CKrResources* resources = GetKrResources();
  return resources && resources->IsDGNSupported();
}

QString productName()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* services = hub ? hub->GetHostAppServices() : nullptr;
  return services ? CKrString(services->program()).toQString() : QString();
}
} // namespace

OdString getSourceFile(OdSmartPtr<OdDbObject> object)
{
  if (object.isNull())
    return OdString();
  if (OdDbRasterImageDefPtr image = OdDbRasterImageDef::cast(object.get()))
    return image->activeFileName();
  if (OdDbPdfDefinitionPtr pdf = OdDbPdfDefinition::cast(object.get()))
    return pdf->getActiveFileName();
  // DGN definitions are looked at only where the product supports them; elsewhere they give an
  // empty name like any unknown object.
  if (dgnSupported())
    if (OdDbDgnDefinitionPtr dgn = OdDbDgnDefinition::cast(object.get()))
      return dgn->getActiveFileName();
  return OdString();
}

bool CheckXRefsFileNotFound(OdDbXrefGraphNode* node)
{
  std::set<const OdDbGraphNode*> visited;
  return CheckXRefsFileNotFound(node, visited);
}

bool CheckXRefsFileNotFound(OdDbXrefGraphNode* node, std::set<const OdDbGraphNode*>& visited)
{
  // insert reports false for a node already in the set, so with A referencing B and B referencing
  // A the walk stops when it would come back to A.
  if (!node || !visited.insert(node).second)
    return false;
  for (int i = 0; i < node->numOut(); ++i)
  {
    OdDbXrefGraphNode* reference = dynamic_cast<OdDbXrefGraphNode*>(node->out(i));
    if (!reference || visited.count(reference))
      continue;
    // A reference whose block cannot be opened does not count as missing, and its own references
    // are not followed.
    if (reference->btrId().openObject().isNull())
    {
      visited.insert(reference);
      continue;
    }
    // The status is read from the referenced node, never from the node the walk starts at, so the
    // host drawing's own status plays no part. The first missing file ends the search.
    if (reference->xrefStatus() == OdDb::kXrfFileNotFound)
      return true;
    if (CheckXRefsFileNotFound(reference, visited))
      return true;
  }
  return false;
}

bool CheckUnderlaysFileNotFound(OdSmartPtr<CKrDatabase> database, const char* dictionaryName)
{
  QStringList missing;
  return CheckUnderlaysFileNotFound(database, dictionaryName, missing);
}

bool CheckUnderlaysFileNotFound(OdSmartPtr<CKrDatabase> database, const char* dictionaryName, QStringList& missing)
{
  if (database.isNull() || !dictionaryName)
    return false;
  OdDbDictionaryPtr named = OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject());
  if (named.isNull())
    return false;
  // A drawing without this dictionary has nothing to miss and gives false.
  OdDbDictionaryPtr definitions = OdDbDictionary::cast(named->getAt(OdString(dictionaryName)).openObject());
  if (definitions.isNull())
    return false;
  CKrSystemServices* hub = GetKrSystemServices();
  bool any = false;
  for (OdDbDictionaryIteratorPtr it = definitions->newIterator(OdRx::kDictSorted); !it->done(); it->next())
  {
    OdDbObjectPtr definition = it->objectId().openObject();
    if (definition.isNull())
      continue;
    const CKrString name(getSourceFile(definition));
    // Without the hub the stored name is tested as it stands, so a relative one is taken from the
    // current directory.
    const CKrString found =
        hub ? hub->FindFile(name, false, database.get(), OdDbBaseHostAppServices::kXRefDrawing) : name;
    // The search may give back nothing or a path that does not exist; both count as not found.
    if (found.isEmpty() || !QFileInfo::exists(found.toQString()))
    {
      any = true;
      // A definition without a file name counts as missing but adds no line, and a file used twice
      // is listed once: unfound "a.pdf", "a.pdf" and "" give true and the single entry "a.pdf".
      if (!name.isEmpty() && !missing.contains(name.toQString()))
        missing << name.toQString();
    }
  }
  return any;
}

void CheckAndReportXrefFileNotFound(OdSmartPtr<CKrDatabase> database)
{
  if (database.isNull() || !reportEnabled())
    return;
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(database.get(), graph, false);
  OdDbXrefGraphNode* root = graph.hostDwg();
  if (!root)
    return;
  // The files of pictures and underlays not found are named in the message.
  QStringList files;
  bool missing = CheckXRefsFileNotFound(root);
  // The call stands left of the || on purpose: with missing first, an earlier hit would skip the
  // check and its files would not be listed.
  missing = CheckUnderlaysFileNotFound(database, "ACAD_PDFDEFINITIONS", files) || missing;
  missing = CheckUnderlaysFileNotFound(database, "ACAD_IMAGE_DICT", files) || missing;
  if (dgnSupported())
    missing = CheckUnderlaysFileNotFound(database, "ACAD_DGNDEFINITIONS", files) || missing;
  if (!missing)
    return;
  QString text =
      QCoreApplication::translate("CKrDatabase", "One or more externally referenced documents could not be loaded.");
  // When only referenced drawings are missing the list is empty and the general sentence stands
  // alone.
  if (!files.isEmpty())
    text += QLatin1String("\n\n") + QCoreApplication::translate("CKrDatabase", "Files not found:") +
            QLatin1String("\n") + files.join(QLatin1Char('\n'));
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  CKrMessageBox::information(
      frame ? frame->GetQWidget() : nullptr, productName(), text, QMessageBox::Ok, QMessageBox::NoButton);
}
