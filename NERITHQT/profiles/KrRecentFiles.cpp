/*
 * Keeps the recent drawings as absolute paths with native separators, so one file has one spelling
 * in the list. Both notices, a document created from a file and a finished save, end in Add, which
 * does the checking, reordering and trimming. Load and Save carry the list to and from numbered
 * settings entries counted from 1.
 */
#include "profiles/KrRecentFiles.h"

#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrSystemServices.h>

#include <QDir>
#include <QFileInfo>

namespace
{
// The temporary-file extension of the current profile; empty when there is none.
QString tempFileExtension(CKrSystemServices* hub)
{
  CKrProfileManager* profiles = hub->GetKrProfileManager();
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesOpenSave* openSave = preferences ? preferences->OpenSave() : nullptr;
  return openSave ? openSave->GetTempFileExtension().toQString() : QString();
}
}

CKrString CKrRecentFilesImpl::RecentFilesGroupName() { return L"Recent Files"; }

CKrString CKrRecentFilesImpl::RecentFileName(int n) { return CKrString(QStringLiteral("File %1").arg(n)); }

void CKrRecentFilesImpl::Clear() { m_files.clear(); }

void CKrRecentFilesImpl::Add(const CKrString& path)
{
  const QString text = path.toQString();
  if (text.isEmpty())
    return;
  // A path that is not an existing regular file is dropped without notice, so a folder or a
  // deleted drawing never enters through Add.
  const QFileInfo info(text);
  if (!info.isFile())
    return;
  const QString native = QDir::toNativeSeparators(info.absoluteFilePath());
  // Taking a known path out first turns a repeat into a move to the front: with ten entries,
  // re-adding the fourth leaves nine, nothing is cut, and the result is ten again. A new path
  // drops the last entry instead.
  const int index = m_files.indexOf(native);
  if (index >= 0)
    m_files.removeAt(index);
  // A list loaded longer than the limit is cut back to it as well.
  while (m_files.size() >= kMaxEntries)
    m_files.removeLast();
  m_files.prepend(native);
}

void CKrRecentFilesImpl::Remove(const CKrString& path)
{
  // The text is compared as given apart from its separators; unlike Add, a relative path is not
  // made absolute here.
  m_files.removeAll(QDir::toNativeSeparators(path.toQString()));
}

std::vector<CKrString> CKrRecentFilesImpl::GetFileNames() const
{
  std::vector<CKrString> names;
  names.reserve(size_t(m_files.size()));
  for (const QString& file : m_files)
    names.emplace_back(file);
  return names;
}

void CKrRecentFilesImpl::Load(CKrSettingsImpl* settings)
{
  m_files.clear();
  if (!settings)
    return;
  const CKrString group = RecentFilesGroupName();
  // Numbering must have no gaps: with File 1, File 2 and File 4 stored, two entries are read.
  for (int n = 1;; ++n)
  {
    const QString file = settings->Read<QString>(group, RecentFileName(n));
    if (file.isEmpty())
      break;
    m_files.append(file);
  }
}

void CKrRecentFilesImpl::Save(CKrSettingsImpl* settings) const
{
  if (!settings)
    return;
  const CKrString group = RecentFilesGroupName();
  // The old group goes first, or a list shrunk from ten entries to three would leave File 4 to
  // File 10 behind for the next Load.
  if (settings->HasGroup(group))
    settings->RemoveGroup(group);
  for (int i = 0; i < m_files.size(); ++i)
    settings->Write<QString>(group, RecentFileName(i + 1), m_files[i]);
}

void CKrRecentFilesImpl::DocumentCreated(CKrDocument* document)
{
  if (!document)
    return;
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  const CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData();
  if (!fileData || fileData->IsNewDrawing())
    return;
  Add(fileData->GetFileName());
}

void CKrRecentFilesImpl::saveComplete(OdDbDatabase* pDb, const OdString& actualName)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  // Databases saved without belonging to an open document are left out.
  if (!pDb || !documents || !documents->GetKrDocument(pDb))
    return;
  const QString name = CKrString(actualName).toQString();
  const QString extension = tempFileExtension(hub);
  // QFileInfo gives the suffix without its dot, and the comparison is case-sensitive.
  if (!extension.isEmpty() && QFileInfo(name).suffix() == extension)
    return;
  Add(CKrString(name));
}
