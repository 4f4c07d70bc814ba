// The folders the file dialogs open in, remembered in the host's variables,
// and the default extension of the open dialog.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>

#include <functional>

class CKrFileData;
class CKrHostAppServices;
class CKrProfileManager;

class CKrDialogFolders
{
public:
  using InitialDir = CKrSystemServices::InitialDir;

  // hostServices: the host's services of the moment, or null; profiles: whose
  // current profile gives the file locations and preferences.
  CKrDialogFolders(std::function<CKrHostAppServices*()> hostServices, CKrProfileManager& profiles);

  void GetInitialDirPath(InitialDir kind, CKrString& folder, const CKrFileData* fileData) const;
  void SetInitialDirPath(InitialDir kind, const CKrString& path);
  CKrString GetOpenDefaultExtension() const;

private:
  std::function<CKrHostAppServices*()> m_hostServices;
  CKrProfileManager& m_profiles;
  CKrString m_initialFolder;
  bool m_initialFolderSet = false;
};
