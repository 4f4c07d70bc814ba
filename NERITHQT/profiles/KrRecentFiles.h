// The list of drawings most recently opened or saved, newest first. It fills
// itself from the documents created from a file and from the kit's finished
// saves, and lives in the fixed profile's settings under "Recent Files".
#pragma once

#include <kernel/KrProfileManager.h>
#include <kernel/KrReactors.h>

#include <QStringList>

#include <vector>

class CKrSettingsImpl;

class CKrRecentFilesImpl : public CKrRecentFiles, public CKrDocumentManagerReactor, public CKrEditorReactor
{
public:
  // Add keeps no more entries than this.
  static const int kMaxEntries = 10;

  CKrRecentFilesImpl() = default;
  CKrRecentFilesImpl(const CKrRecentFilesImpl&) = delete;
  CKrRecentFilesImpl& operator=(const CKrRecentFilesImpl&) = delete;

  // Held by value in its profile; references count nothing.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // CKrRecentFiles
  void Clear() override;
  void Add(const CKrString& path) override;
  void Remove(const CKrString& path) override;
  std::vector<CKrString> GetFileNames() const override;

  // A document made from a file of its own adds that file.
  void DocumentCreated(CKrDocument* document) override;
  // A finished save of an open drawing adds the file, unless it is an
  // automatic save (the temporary-file extension of the open/save preferences).
  void saveComplete(OdDbDatabase* pDb, const OdString& actualName) override;

  // Entries as stored, up to the first missing one; Save makes the group hold
  // exactly the list, and removes it for an empty list.
  void Load(CKrSettingsImpl* settings);
  void Save(CKrSettingsImpl* settings) const;

  static CKrString RecentFilesGroupName();
  // "File " followed by n in decimal.
  static CKrString RecentFileName(int n);

private:
  QStringList m_files;
};
