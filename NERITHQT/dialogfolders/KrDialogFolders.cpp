/*
 * Chooses the folder a file dialog starts in and records the folder the user ends up with. A
 * lookup tries the host's remembered folder for that kind of dialog and then the locations of the
 * current profile, while saving takes the drawing's own folder or a default. Recording writes the
 * folder back to the same host variables, so the next lookup finds it. The first recording also
 * ends the use of the process's working folder for the life of the object. Host and profile are
 * fetched anew at each use, and either may be null.
 */
#include "dialogfolders/KrDialogFolders.h"

#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemFiles.h>

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace
{
CKrSystemFiles* currentSystemFiles(CKrProfileManager& profiles)
{
  CKrProfile* profile = profiles.ProfileGetCurrent();
  return profile ? profile->GetSystemFiles() : nullptr;
}

// An empty list gives an empty string, since front() on an empty vector is undefined.
CKrString firstOf(const std::vector<CKrString>& folders) { return folders.empty() ? CKrString() : folders.front(); }
}

CKrDialogFolders::CKrDialogFolders(std::function<CKrHostAppServices*()> hostServices, CKrProfileManager& profiles)
    : m_hostServices(std::move(hostServices)), m_profiles(profiles)
{
}

// Leaves folder as the caller passed it for a kind outside the two branches, and for saving
// without file data.
void CKrDialogFolders::GetInitialDirPath(InitialDir kind, CKrString& folder, const CKrFileData* fileData) const
{
  CKrHostAppServices* host = m_hostServices ? m_hostServices() : nullptr;
  CKrSystemFiles* files = currentSystemFiles(m_profiles);
  // The working folder counts only until the first SetInitialDirPath call, and only while
  // REMEMBERFOLDERS is 1. After that the remembered variables decide.
  const bool workingFolder = !m_initialFolderSet && host && host->getREMEMBERFOLDERS() == 1;

  // The range test relies on the order of the enumerators: a new kind placed between open and Lisp
  // lands in this branch and, unless given a case, is treated as Lisp by the switch below.
  if (kind >= CKrSystemServices::kInitialDirOpen && kind <= CKrSystemServices::kInitialDirLisp)
  {
    CKrString candidate;
    if (workingFolder)
      candidate = QDir::currentPath();
    else if (host)
    {
      switch (kind)
      {
      case CKrSystemServices::kInitialDirOpen:
        candidate = host->getLASTOPENFOLDER();
        break;
      case CKrSystemServices::kInitialDirAttach:
        candidate = host->getLASTATTACHFOLDER();
        break;
      case CKrSystemServices::kInitialDirInsert:
        candidate = host->getLASTINSERTFOLDER();
        break;
      case CKrSystemServices::kInitialDirShape:
        candidate = host->getLASTSHAPEFOLDER();
        break;
      case CKrSystemServices::kInitialDirScript:
        candidate = host->getLASTSCRIPTFOLDER();
        break;
      default:
        candidate = host->getLASTLISPFOLDER();
        break;
      }
    }
    if (!candidate.isEmpty())
    {
      folder = candidate;
      return;
    }
    folder.empty();
    if (!files)
      return;
    // Nothing is remembered, so the profile decides: the first drawings folder for open and
    // insert, the external reference path for attach, and the first support folder for shape,
    // script and Lisp.
    switch (kind)
    {
    case CKrSystemServices::kInitialDirOpen:
    case CKrSystemServices::kInitialDirInsert:
      folder = firstOf(files->GetDrawingsPath());
      break;
    case CKrSystemServices::kInitialDirAttach:
      folder = files->GetXRefPath();
      break;
    default:
      folder = firstOf(files->GetSupportPath());
      break;
    }
    return;
  }

  if (kind == CKrSystemServices::kInitialDirSave)
  {
    if (!fileData)
      return;
    if (!fileData->IsNewDrawing())
    {
      const QFileInfo info(fileData->GetFileName().toQString());
      // A drawing that has a file is saved beside it. The folder is created when missing, so this
      // const lookup can change the disk.
      QDir().mkpath(info.absolutePath());
      folder = info.absolutePath();
      return;
    }
    CKrProfile* profile = m_profiles.ProfileGetCurrent();
    CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
    // Missing preferences count as the default setting, so m_initialFolder is used only when the
    // preferences exist and switch the default off.
    const bool useDefault =
        !preferences || !preferences->System() || preferences->System()->GetUseDefaultFileLocationSetting() != 0;
    if (!useDefault && !m_initialFolder.isEmpty())
      folder = m_initialFolder;
    else
      folder = files ? firstOf(files->GetDrawingsPath()) : CKrString();
  }
}

void CKrDialogFolders::SetInitialDirPath(InitialDir kind, const CKrString& path)
{
  if (kind >= CKrSystemServices::kInitialDirOpen && kind <= CKrSystemServices::kInitialDirSave)
  {
    QString folder;
    if (!path.isEmpty())
    {
      // The last component is taken as a file name and dropped: /work/plans/a.dwg gives
      // /work/plans/. A folder passed without a trailing slash would therefore yield its parent.
      // An empty path stays empty and clears the remembered folder.
      folder = QFileInfo(path.toQString()).absolutePath();
      if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    }
    // Open and save share one remembered folder, both in this member and in LASTOPENFOLDER.
    if (kind == CKrSystemServices::kInitialDirOpen || kind == CKrSystemServices::kInitialDirSave)
    {
      if (m_initialFolder.isEmpty() || QDir(m_initialFolder.toQString()).absolutePath() != folder)
        m_initialFolder = folder;
    }
    const CKrString native = QDir::toNativeSeparators(folder);
    if (CKrHostAppServices* host = m_hostServices ? m_hostServices() : nullptr)
    {
      switch (kind)
      {
      case CKrSystemServices::kInitialDirOpen:
      case CKrSystemServices::kInitialDirSave:
        host->setLASTOPENFOLDER(native);
        break;
      case CKrSystemServices::kInitialDirAttach:
        host->setLASTATTACHFOLDER(native);
        break;
      case CKrSystemServices::kInitialDirInsert:
        host->setLASTINSERTFOLDER(native);
        break;
      case CKrSystemServices::kInitialDirShape:
        host->setLASTSHAPEFOLDER(native);
        break;
      case CKrSystemServices::kInitialDirScript:
        host->setLASTSCRIPTFOLDER(native);
        break;
      case CKrSystemServices::kInitialDirLisp:
        host->setLASTLISPFOLDER(native);
        break;
      }
      // Here the host gets the full path with the file name, not just the folder.
      if (kind == CKrSystemServices::kInitialDirSave)
        host->setSAVENAME(path);
    }
  }
  // Set for any kind, even one outside the range above.
  m_initialFolderSet = true;
}

CKrString CKrDialogFolders::GetOpenDefaultExtension() const
{
  CKrHostAppServices* host = m_hostServices ? m_hostServices() : nullptr;
  const int index = host ? host->getOPENFILTERINDEX() : 0;
  switch (index)
  {
  case 1:
    return L".dxf";
  case 2:
    return L".dwf";
  case 3:
    return L".dws";
  case 4:
    return L".dwt";
  case 5:
    // The own format's extension needs the resources, the format enabled and a non-empty
    // extension. If one is lacking, the answer falls back to .dwg.
    if (CKrResources* resources = GetKrResources())
      if (resources->IsOwnFormatEnabled() && !resources->GetOwnFormatExtension().isEmpty())
        return resources->GetOwnFormatExtension();
    return L".dwg";
  default:
    return L".dwg";
  }
}
