#include <filefind/KrFileFinder.h>

#include <filefind/HTTPServices.h>
#include <filefind/KrFindFileDatabaseCache.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace
{
// Suffix added to a name without one, and the search mode, by find-file hint.
struct HintRule
{
  const wchar_t* suffix;
  int mode;
};

HintRule hintRule(int hint)
{
  switch (hint)
  {
  case OdDbBaseHostAppServices::kFontFile:
  case OdDbBaseHostAppServices::kCompiledShapeFile:
    return {L".SHX", 2};
  case OdDbBaseHostAppServices::kTrueTypeFontFile:
    return {L".TTF", 2};
  case OdDbBaseHostAppServices::kPatternFile:
    return {L".PAT", 0};
  case OdDbBaseHostAppServices::kFontMapFile:
    return {L".FMP", 2};
  default:
    return {nullptr, 0};
  }
}

CKrString absoluteNative(const CKrString& path)
{
  return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path.toQString()).absoluteFilePath()));
}

bool endsInSeparator(const CKrString& folder)
{
  const wchar_t last = folder.getAt(folder.getLength() - 1);
  return last == L'/' || last == QDir::separator().unicode();
}

CKrString joined(const CKrString& folder, const CKrString& name)
{
  return endsInSeparator(folder) ? folder + name : folder + static_cast<wchar_t>(QDir::separator().unicode()) + name;
}

CKrFindFileDatabaseData* databaseCacheData(CKrDatabase* database)
{
  CKrDatabaseHistory* history = database ? database->GetDatabaseHistory() : nullptr;
  CKrHistoryStack* stack = history ? history->Get(CKrFindFileDatabaseCache::kName) : nullptr;
  return stack ? dynamic_cast<CKrFindFileDatabaseData*>(stack->Top()) : nullptr;
}

void append(std::vector<CKrString>& list, const std::vector<CKrString>& more)
{
  list.insert(list.end(), more.begin(), more.end());
}
}

CKrFileFinder::CKrFileFinder(CKrSystemServices* services) : m_services(services), m_codeTrust(services) {}

CKrFileFinder::~CKrFileFinder() { RemoveDownloadedFiles(); }

CKrSystemServices* CKrFileFinder::Services() const { return m_services ? m_services : GetKrSystemServices(); }

CKrString CKrFileFinder::FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint)
{
  if (name.isEmpty())
    return CKrString();
  CKrIncrementalTimerHelper timer(L"CKrSystemServicesImpl::FindFile");

  const Key key = CacheKey(name, hint, hintObject);
  const bool perDrawing = hintObject && (hint == OdDbBaseHostAppServices::kEmbeddedImageFile ||
                                         hint == OdDbBaseHostAppServices::kXRefDrawing);
  // The per-drawing cache is a memory of the drawing, not part of its content.
  CKrDatabase* drawing =
      perDrawing ? dynamic_cast<CKrDatabase*>(const_cast<OdRxObject*>(hintObject)) : nullptr;

  if (m_fileNameCacheEnabled)
  {
    const CKrString cached = CachedAnswer(key, name, perDrawing, drawing);
    if (!cached.isEmpty())
      return cached;
  }

  const CKrString kitAnswer = KitDefaultSearch(name, hintObject, hint);
  if (!kitAnswer.isEmpty())
  {
    if (perDrawing)
    {
      AddToDatabaseCache(drawing, name, kitAnswer);
      AddToDatabaseCache(XrefRootDatabase(), name, kitAnswer);
    }
    else if (m_fileNameCacheEnabled)
      StoreFileData(key, {name, kitAnswer, true, false});
    return kitAnswer;
  }

  const CKrString found = SearchByHint(name, hint);
  if (!found.isEmpty())
  {
    if (!perDrawing && m_fileNameCacheEnabled)
      StoreFileData(key, {name, found, true, false});
    return found;
  }
  ReportMissing(key, name, hint, report);
  return CKrString();
}

CKrString CKrFileFinder::CachedAnswer(const Key& key, const CKrString& name, bool perDrawing, CKrDatabase* drawing)
{
  if (perDrawing)
  {
    const CKrString cached = LookInDatabaseCache(drawing, name);
    return cached.isEmpty() ? LookInDatabaseCache(XrefRootDatabase(), name) : cached;
  }
  const auto it = m_fileNames.find(key);
  if (it != m_fileNames.end() && it->second.found && QFile::exists(it->second.resolvedPath.toQString()))
    return it->second.resolvedPath;
  return CKrString();
}

CKrString CKrFileFinder::SearchByHint(const CKrString& name, int hint)
{
  CKrString prepared = name;
  const HintRule rule = hintRule(hint);
  if (hint == OdDbBaseHostAppServices::kDefault)
    GetFileByHTTPRef(name, prepared);
  else if (hint == OdDbBaseHostAppServices::kEmbeddedImageFile)
  {
    if (GetFileByHTTPRef(name, prepared) != 0)
      prepared = QFileInfo(name.toQString()).fileName();
  }
  else if (rule.suffix && QFileInfo(name.toQString()).suffix().isEmpty())
    prepared += rule.suffix;

  CKrString found;
  if (FCU_file_find(prepared, found, rule.mode) == 0)
    return absoluteNative(found);
  if (hint != OdDbBaseHostAppServices::kXRefDrawing)
    return CKrString();
  // References are looked for in the profile's reference folder last.
  CKrSystemFiles* files = CurrentSystemFiles();
  const CKrString xrefFolder = files ? files->GetXRefPath() : CKrString();
  if (xrefFolder.isEmpty())
    return CKrString();
  CKrString candidate = joined(xrefFolder, prepared);
  if (FileExists(candidate, true) || FileExists(candidate, false))
    return absoluteNative(candidate);
  return CKrString();
}

void CKrFileFinder::ReportMissing(const Key& key, const CKrString& name, int hint, bool report)
{
  auto it = m_fileNameCacheEnabled ? m_fileNames.find(key) : m_fileNames.end();
  if (it == m_fileNames.end())
  {
    StoreFileData(key, {name, CKrString(), false, report});
    it = m_fileNames.find(key);
  }
  else if (it->second.reported)
    report = false;
  // Only a lookup that asked for the message counts as reported: a quiet
  // lookup first must not silence the one that asks later.
  if (m_fileNameCacheEnabled)
    it->second.reported = it->second.reported || report;
  // The quiet names are those of the files looked for: a font "txt" is the
  // file "txt.shx".
  CKrString looked = name;
  if (const wchar_t* suffix = hintRule(hint).suffix)
    if (QFileInfo(name.toQString()).suffix().isEmpty())
      looked += suffix;
  if (!report || !ShowErrorMessage(looked))
    return;
  if (CKrSystemServices* services = Services())
    services->Write(
        QCoreApplication::translate("CKrSystemServicesImpl", "\nFile not found - %1\n").arg(name.toQString()));
}

CKrString CKrFileFinder::FindCodeFile(const CKrString& name, bool report)
{
  if (name.isEmpty())
    return CKrString();
  const QFileInfo given(name.toQString());
  if (given.isAbsolute())
    return given.isFile() ? absoluteNative(name) : CKrString();

  CKrString found;
  const std::vector<CKrString> codeFolders = CodeFolders();
  if (FindIn(codeFolders, name, true, found) || FindIn(codeFolders, name, false, found))
    return absoluteNative(found);
  // Anyone who can write the drawing's folder or the working folder would
  // choose what runs: code from there only with the user's trust. Without a
  // drawing named at the start the working folder is the process's own.
  const CKrString working = CKrUtils::workingDirPath().isEmpty() ? CKrString(QDir::currentPath())
                                                                 : CKrUtils::workingDirPath();
  for (const CKrString& folder : {ActiveDrawingFolder(), working})
  {
    if (folder.isEmpty())
      continue;
    const std::vector<CKrString> one{folder};
    if (!FindIn(one, name, true, found) && !FindIn(one, name, false, found))
      continue;
    const QString path = absoluteNative(found).toQString();
    if (m_codeTrust.Trusts(QFileInfo(path).absolutePath(), path))
      return CKrString(path);
  }
  if (report && ShowErrorMessage(name))
    if (CKrSystemServices* services = Services())
      services->Write(
          QCoreApplication::translate("CKrSystemServicesImpl", "\nFile not found - %1\n").arg(name.toQString()));
  return CKrString();
}

bool CKrFileFinder::TrustsCodeAt(const CKrString& path)
{
  const QFileInfo file(path.toQString());
  if (path.isEmpty() || !file.isAbsolute())
    return false;
  const QString folder = QDir::cleanPath(file.absolutePath());
  for (const CKrString& codeFolder : CodeFolders())
    if (!codeFolder.isEmpty() && QDir::cleanPath(QFileInfo(codeFolder.toQString()).absoluteFilePath()) == folder)
      return true;
  return m_codeTrust.Trusts(folder, QDir::toNativeSeparators(file.absoluteFilePath()));
}

std::vector<CKrString> CKrFileFinder::CodeFolders() const
{
  std::vector<CKrString> folders;
  if (CKrSystemFiles* files = CurrentSystemFiles())
    for (const CKrString& entry : files->GetSupportPath())
      for (const CKrString& folder : entry.SplitW(L';', true))
        folders.push_back(folder);
  folders.push_back(CKrUtils::applicationDirPath());
  return folders;
}

bool CKrFileFinder::FindIn(const std::vector<CKrString>& folders, const CKrString& name, bool exact, CKrString& out)
{
  for (const CKrString& folder : folders)
  {
    if (folder.isEmpty())
      continue;
    CKrString candidate = joined(folder, name);
    if (FileExists(candidate, exact) && !QFileInfo(candidate.toQString()).isDir())
    {
      out = candidate;
      return true;
    }
  }
  return false;
}

bool CKrFileFinder::IsValidFileName(const CKrString& name)
{
  if (FCUI_Valid_File_Name(name, true) != 0)
    return FCUI_Valid_File_Name(name, false) == 0;
  return true;
}

CKrFileFinder::Key CKrFileFinder::CacheKey(const CKrString& name, int hint, const OdRxObject* hintObject) const
{
  // The same name asked for by drawings in other folders, or with another
  // hint (suffix, files only, folders searched), may be another file.
  CKrString folders;
  if (const OdDbDatabase* database = dynamic_cast<const OdDbDatabase*>(hintObject))
  {
    const QString drawing = CKrString(database->getFilename()).toQString();
    if (!drawing.isEmpty())
      folders = QDir::cleanPath(QFileInfo(drawing).absolutePath());
  }
  folders += L'\n';
  const CKrString active = ActiveDrawingFolder();
  if (!active.isEmpty())
    folders += QDir::cleanPath(active.toQString());
  return Key(GetCleanPath(name), hint, folders);
}

const CKrFileFinder::ResolvedFile* CKrFileFinder::GetFileData(const CKrString& name, int hint,
                                                              const OdRxObject* hintObject) const
{
  if (!m_fileNameCacheEnabled)
    return nullptr;
  const auto it = m_fileNames.find(CacheKey(name, hint, hintObject));
  return it == m_fileNames.end() ? nullptr : &it->second;
}

void CKrFileFinder::StoreFileData(const Key& key, const ResolvedFile& record)
{
  ResolvedFile& entry = m_fileNames[key];
  entry = record;
  entry.found = record.found && QFile::exists(record.resolvedPath.toQString());
}

CKrString CKrFileFinder::KitDefaultSearch(const CKrString& name, const OdRxObject* hintObject, int hint) const
{
  CKrSystemServices* services = Services();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  if (!host)
    return CKrString();
  const auto kitHint = OdDbBaseHostAppServices::FindFileHint(
      hint >= 0 && hint <= OdDbBaseHostAppServices::kUnderlayFile ? hint : OdDbBaseHostAppServices::kUnderlayFile);
  // The kit's own search: the host's findFile override leads back here.
  const CKrString answer = host->OdDbHostAppServices::findFile(name, hintObject, kitHint);
  return answer.isEmpty() ? answer : absoluteNative(answer);
}

CKrString CKrFileFinder::ActiveDrawingFolder() const
{
  CKrSystemServices* services = Services();
  CKrDocumentManager* documents = services ? services->GetKrDocumentManager() : nullptr;
  CKrDocument* document = documents ? documents->GetActiveDocument() : nullptr;
  if (!document)
    return CKrString();
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  return database.isNull() ? CKrString() : CKrString(database->getDWGPREFIX());
}

CKrDatabase* CKrFileFinder::XrefRootDatabase() const
{
  return m_xrefRoot ? dynamic_cast<CKrDatabase*>(m_xrefRoot()) : nullptr;
}

CKrSystemFiles* CKrFileFinder::CurrentSystemFiles() const
{
  CKrSystemServices* services = Services();
  CKrProfileManager* profiles = services ? services->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSystemFiles() : nullptr;
}

std::vector<CKrString> CKrFileFinder::SearchFolders(int mode) const
{
  CKrSystemFiles* files = CurrentSystemFiles();

  std::vector<CKrString> list;
  if (files)
  {
    append(list, files->GetDrawingsPath());
    list.push_back(files->GetTemplateDWGPath());
    list.push_back(files->GetPlotStyleTablesPath());
    append(list, files->GetSupportPath());
    list.push_back(files->GetLinetypesPath());
    list.push_back(files->GetMultilineStylePath());
    list.push_back(CKrUtils::applicationDirPath());
  }
  list.push_back(CKrUtils::workingDirPath());
  if (files && mode == 2)
    append(list, files->GetFontsPath());
  else if (files && mode == 1)
    append(list, files->GetMenusPath());
  return list;
}

bool CKrFileFinder::Accept(CKrString& candidate, int mode, bool exact) const
{
  if (!FileExists(candidate, exact))
    return false;
  return mode == 0 || !QFileInfo(candidate.toQString()).isDir();
}

short CKrFileFinder::FCU_file_find(const CKrString& name, CKrString& out, int mode)
{
  if (mode < 0 || mode > 2 || name.isEmpty())
    return -1;
  if (FCU_file_find(name, out, mode, true) == 0)
    return 0;
  return FCU_file_find(name, out, mode, false);
}

short CKrFileFinder::FCU_file_find(const CKrString& name, CKrString& out, int mode, bool exact)
{
  if (mode < 0 || mode > 2 || name.isEmpty())
    return -1;
  CKrString candidate = name;
  if (Accept(candidate, mode, exact))
  {
    out = absoluteNative(candidate);
    return 0;
  }

  const QString folder = QFileInfo(name.toQString()).path();
  if (!folder.isEmpty() && folder != QLatin1String(".") && FCUI_Valid_File_Name(name, exact) != 0)
  {
    const bool drive = folder.size() >= 3 && folder[1] == QLatin1Char(':') &&
                       (folder[2] == QLatin1Char('\\') || folder[2] == QLatin1Char('/'));
    if (drive || folder.startsWith(QLatin1Char('\\')))
      return -1;
  }

  const CKrString drawingFolder = ActiveDrawingFolder();
  if (!drawingFolder.isEmpty())
  {
    candidate = joined(drawingFolder, name);
    if (Accept(candidate, mode, exact))
    {
      out = absoluteNative(candidate);
      return 0;
    }
  }

  for (const CKrString& entry : SearchFolders(mode))
  {
    // An empty folder would turn the name into a path below the root.
    for (const CKrString& folderPath : entry.SplitW(L';', true))
    {
      candidate = joined(folderPath, name);
      if (Accept(candidate, mode, exact))
      {
        out = absoluteNative(candidate);
        return 0;
      }
    }
  }
  return -1;
}

bool CKrFileFinder::FileExists(CKrString& path, bool exact)
{
  const QString text = path.toQString();
  if (exact)
    return QFile::exists(text);
  if (text.isEmpty())
    return false;
  QString folder;
  QString fileName;
  if (text.contains(QDir::separator()))
  {
    const QFileInfo info(text);
    folder = info.absolutePath();
    fileName = info.fileName();
  }
  else
  {
    folder = QDir::currentPath();
    fileName = text;
  }
  if (fileName.isEmpty())
    return false;
  // Only the entries of the name (the folder's listing filters without regard
  // to case) are looked at, unless the name holds the listing's wildcards.
  QDir dir(folder);
  if (!fileName.contains(QLatin1Char('*')) && !fileName.contains(QLatin1Char('?')) &&
      !fileName.contains(QLatin1Char('[')))
    dir.setNameFilters(QStringList(fileName));
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries)
  {
    if (entry.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
    {
      path = entry.absoluteFilePath();
      return true;
    }
  }
  return false;
}

int CKrFileFinder::FCUI_Valid_File_Name(const CKrString& name, bool exact)
{
  if (name.isEmpty())
    return 5;
  CKrString probe = name;
  if (FileExists(probe, exact))
    return 0;
  // Only a file made here is removed again: whatever already stands under the
  // name (a link, a file spelled otherwise) is left alone.
  QFile file(name.toQString());
  if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly))
    return 5;
  file.remove();
  return 0;
}

CKrString CKrFileFinder::GetCleanPath(const CKrString& name)
{
  return QDir::toNativeSeparators(QDir::cleanPath(name.toQString())).toUpper();
}

CKrString CKrFileFinder::GetCleanFileName(const CKrString& name)
{
  return QFileInfo(QDir::cleanPath(name.toQString())).fileName().toUpper();
}

CKrString CKrFileFinder::GetTempLocation() { return QDir::tempPath(); }

bool CKrFileFinder::ShowErrorMessage(const CKrString& name)
{
  const QString fileName = QFileInfo(name.toQString()).fileName().toUpper();
  for (const char* quiet : {"ACAD.RX", "STARTUP.RX", "ACAD.PAT", "ACADISO.PAT", "TXT.SHX"})
    if (fileName == QLatin1String(quiet))
      return false;
  return true;
}

CKrString CKrFileFinder::LookInDatabaseCache(CKrDatabase* database, const CKrString& name)
{
  CKrFindFileDatabaseData* data = databaseCacheData(database);
  if (!data)
    return CKrString();
  CKrFindFileDatabaseData::Map& map = data->GetData();
  const auto it = map.find(GetCleanFileName(name));
  if (it == map.end() || it->second.isEmpty())
    return CKrString();
  CKrString answer = it->second;
  // The name as given wins when it names an existing file elsewhere.
  if (QFile::exists(name.toQString()))
  {
    const CKrString given = absoluteNative(name);
    if (!answer.equalNoCase(given))
      it->second = answer = given;
  }
  return QFile::exists(answer.toQString()) ? answer : CKrString();
}

void CKrFileFinder::AddToDatabaseCache(CKrDatabase* database, const CKrString& name, const CKrString& path)
{
  if (CKrFindFileDatabaseData* data = databaseCacheData(database))
    data->GetData()[GetCleanFileName(name)] = path;
}

OdInt32 CKrFileFinder::GetFileByHTTPRef(const CKrString& reference, CKrString& out)
{
  const auto cached = m_downloads.find(reference);
  if (cached != m_downloads.end() && QFile::exists(cached->second.toQString()))
  {
    out = cached->second;
    return 0;
  }
  out = reference;
  if (reference.find(L"://") < 0)
    return HTTPServices::kFailed;
  CKrString upper = reference;
  upper.makeUpper();
  if (upper.find(L"HTTP://", 1) >= 0)
    return HTTPServices::kFailed;
  if (!HTTPServices::IsDownloadableUrl(QUrl(reference.toQString(), QUrl::TolerantMode)))
    return HTTPServices::kFailed;

  const CKrString target = DownloadTarget(reference);
  if (target.isEmpty())
    return HTTPServices::kFailed;
  HTTPServices download(Services());
  if (download.GetFile(reference, target) < 0)
  {
    const QFileInfo info(target.toQString());
    QFile::remove(info.filePath());
    QDir().rmdir(info.path());
    return HTTPServices::kFailed;
  }
  // Set after the download: the nested event loop may have run other lookups.
  m_downloads[reference] = target;
  out = target;
  return 0;
}

CKrString CKrFileFinder::DownloadTarget(const CKrString& reference)
{
  // Each download gets a folder of its own inside a private folder, so that
  // addresses with the same last component never share (or overwrite) a copy
  // and nobody else can plant a file or link under the name.
  QString fileName = QUrl(reference.toQString(), QUrl::TolerantMode).fileName();
  fileName = fileName.section(QLatin1Char('/'), -1);
  if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
    return CKrString();
  if (!m_downloadFolder)
    m_downloadFolder.reset(
        new QTemporaryDir(QDir(GetTempLocation().toQString()).filePath(QStringLiteral("ombrel-downloads-XXXXXX"))));
  if (!m_downloadFolder->isValid())
    return CKrString();
  const QDir root(m_downloadFolder->path());
  const QString folder = QString::number(++m_downloadCount);
  if (!root.mkdir(folder))
    return CKrString();
  return QDir::toNativeSeparators(root.filePath(folder + QLatin1Char('/') + fileName));
}

void CKrFileFinder::RemoveDownloadedFiles()
{
  for (const auto& entry : m_downloads)
    QFile::remove(entry.second.toQString());
  m_downloads.clear();
  m_downloadFolder.reset();
}
