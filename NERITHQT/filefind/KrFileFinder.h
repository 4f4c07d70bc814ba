// Where a file is: resolves bare, relative, absolute, wrongly cased and web
// names to an absolute path, through the kit's default search, the folder of
// the active drawing, the current profile's folders, a per-drawing cache for
// images and external references, a cache of earlier answers and downloads.
// The service hub owns one finder and forwards FindFile and IsValidFileName.
#pragma once

#include <filefind/KrCodeFolderTrust.h>

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class CKrDatabase;
class CKrSystemFiles;
class CKrSystemServices;
class OdDbDatabase;
class QTemporaryDir;

class CKrFileFinder
{
public:
  // One lookup of the file-name cache.
  struct ResolvedFile
  {
    CKrString requestedName;
    CKrString resolvedPath;
    bool found = false;
    // The lookup asked for the not-found message.
    bool reported = false;
  };

  // services: the hub that owns the finder; null means the registered hub.
  explicit CKrFileFinder(CKrSystemServices* services = nullptr);
  ~CKrFileFinder();
  CKrFileFinder(const CKrFileFinder&) = delete;
  CKrFileFinder& operator=(const CKrFileFinder&) = delete;

  // The absolute path with native separators, or an empty text. hint is the
  // kit's find-file hint; report writes one not-found line per missing name.
  CKrString FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint);
  // True when a file of that name exists or could be created there.
  bool IsValidFileName(const CKrString& name);
  // A file of code to run by name: an absolute name as it stands; a relative
  // one in the support folders and the application's folder, then in the
  // active drawing's folder and the working folder only when the user trusts
  // that folder (CodeFolderTrust). Files only; report writes the not-found line.
  CKrString FindCodeFile(const CKrString& name, bool report);
  // Code at a path someone else chose: in a support folder or the
  // application's folder, or in a folder the user trusts.
  bool TrustsCodeAt(const CKrString& path);
  CKrCodeFolderTrust& CodeFolderTrust() { return m_codeTrust; }

  bool IsFileNameCacheEnabled() const { return m_fileNameCacheEnabled; }
  void SetFileNameCacheEnabled(bool enabled) { m_fileNameCacheEnabled = enabled; }

  // The drawing into which an external reference is being attached, or null
  // (the editor reactor's record of the outermost attach).
  void SetXrefRootDatabaseSource(std::function<OdDbDatabase*()> source) { m_xrefRoot = std::move(source); }

  // Deletes the local copies of downloaded files (and their private folder).
  void RemoveDownloadedFiles();
  // Web address -> local copy.
  const std::map<CKrString, CKrString>& DownloadCache() const { return m_downloads; }

  // Folder search of one name: 0 when found (out set), -1 when not. mode 0
  // accepts any entry, 1 and 2 files only and add the profile's menu (1) or
  // font (2) folders; exact false compares names without regard to case.
  short FCU_file_find(const CKrString& name, CKrString& out, int mode);
  short FCU_file_find(const CKrString& name, CKrString& out, int mode, bool exact);

  // Downloads a web reference (http or https) once: 0 with out the local copy,
  // or 0x80004005 with out the reference itself.
  OdInt32 GetFileByHTTPRef(const CKrString& reference, CKrString& out);

  // path is in-out: without exact it becomes the spelling on disk.
  static bool FileExists(CKrString& path, bool exact);
  // 0 when the file exists or can be created, 5 otherwise.
  static int FCUI_Valid_File_Name(const CKrString& name, bool exact);
  static CKrString GetCleanPath(const CKrString& name);
  static CKrString GetCleanFileName(const CKrString& name);
  static CKrString GetTempLocation();
  // False for the few names whose absence is normal.
  static bool ShowErrorMessage(const CKrString& name);

  // The per-drawing cache of images and external references.
  static CKrString LookInDatabaseCache(CKrDatabase* database, const CKrString& name);
  static void AddToDatabaseCache(CKrDatabase* database, const CKrString& name, const CKrString& path);

  // The file-name cache record for name as asked with hint by the drawings in
  // view, or null when the cache is off or holds none.
  const ResolvedFile* GetFileData(const CKrString& name, int hint, const OdRxObject* hintObject) const;

private:
  // Clean name, hint, and the drawing folders a search of it depends on.
  typedef std::tuple<CKrString, int, CKrString> Key;

  CKrSystemServices* Services() const;
  Key CacheKey(const CKrString& name, int hint, const OdRxObject* hintObject) const;
  void StoreFileData(const Key& key, const ResolvedFile& record);
  CKrString CachedAnswer(const Key& key, const CKrString& name, bool perDrawing, CKrDatabase* drawing);
  // The name prepared by hint (download, suffix), searched in the folders.
  CKrString SearchByHint(const CKrString& name, int hint);
  void ReportMissing(const Key& key, const CKrString& name, int hint, bool report);
  CKrSystemFiles* CurrentSystemFiles() const;
  CKrString KitDefaultSearch(const CKrString& name, const OdRxObject* hintObject, int hint) const;
  CKrString ActiveDrawingFolder() const;
  CKrDatabase* XrefRootDatabase() const;
  std::vector<CKrString> SearchFolders(int mode) const;
  // The support folders and the application's folder, each folder by itself.
  std::vector<CKrString> CodeFolders() const;
  // The first folder of the list that holds the name as a file, in one pass.
  static bool FindIn(const std::vector<CKrString>& folders, const CKrString& name, bool exact, CKrString& out);
  bool Accept(CKrString& candidate, int mode, bool exact) const;
  CKrString DownloadTarget(const CKrString& reference);

  CKrSystemServices* m_services = nullptr;
  std::map<CKrString, CKrString> m_downloads;
  std::map<Key, ResolvedFile> m_fileNames;
  bool m_fileNameCacheEnabled = true;
  std::function<OdDbDatabase*()> m_xrefRoot;
  std::unique_ptr<QTemporaryDir> m_downloadFolder;
  int m_downloadCount = 0;
  CKrCodeFolderTrust m_codeTrust;
};
