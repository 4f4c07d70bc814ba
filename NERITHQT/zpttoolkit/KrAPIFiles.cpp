// Files and file names: delete, folder test, size, time, rename and copy of
// files found by the host's file search; the parts of a file name; unique
// temporary names; the listing of a folder.
#include "zpttoolkit/KrAPIToolkit.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>

#include <climits>

using namespace KrAPIToolkit;

namespace
{
// One counter for every interface object of the process; never reset.
OdInt32 g_tempCounter = 1;

// The path the host's file search finds for a name; empty when none.
QString foundFile(const wchar_t* name)
{
  CKrHostAppServices* host = HostServices();
  if (!name || !*name || !host)
    return QString();
  const OdString found = host->findFile(OdString(name));
  return QDir::toNativeSeparators(QString::fromStdWString(found.str()));
}

// The folder that relative new names go to, with a separator at its end;
// empty when there is none.
QString baseFolder()
{
  QString folder;
  if (CKrHostAppServices* host = HostServices())
    folder = QString::fromStdWString(host->getLASTOPENFOLDER().str());
  if (folder.isEmpty())
    if (CKrSystemFiles* files = CurrentSystemFiles())
    {
      const std::vector<CKrString> drawings = files->GetDrawingsPath();
      if (!drawings.empty())
        folder = drawings.front().toQString();
    }
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator()))
    folder += QLatin1Char('/');
  return folder;
}

// A rename or copy target: absolute as given, relative in the base folder.
QString targetPath(const wchar_t* name)
{
  const QString target = ToQ(name);
  if (QFileInfo(target).isAbsolute())
    return QDir::toNativeSeparators(target);
  const QString folder = baseFolder();
  return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder + target);
}

// The file a delete removes: an absolute name as given, a relative one in
// the folder of the drawing; empty when the drawing has no folder.
QString deletePath(const wchar_t* name, const CKrDatabase* database)
{
  const QString given = ToQ(name);
  if (QFileInfo(given).isAbsolute())
    return QDir::toNativeSeparators(given);
  const CKrFileData* data = database ? database->GetFileData() : nullptr;
  const QString drawing = data ? data->GetFileName().toQString() : QString();
  if (drawing.isEmpty() || !QFileInfo(drawing).isAbsolute())
    return QString();
  return QDir::toNativeSeparators(QFileInfo(drawing).absolutePath() + QLatin1Char('/') + given);
}

bool appendFile(const QString& source, const QString& target, qint64& copied)
{
  QFile in(source);
  QFile out(target);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Append))
    return false;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size())
    return false;
  copied = bytes.size();
  return true;
}

// The candidate name with the number in place of "%03d".
QString numbered(const QString& pattern, OdInt32 number)
{
  QString text = pattern;
  return text.replace(QLatin1String("%03d"), QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')));
}

QString tempTemplate(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension)
{
  const QString separator = QDir::separator();
  if (!pattern || !*pattern)
    return QDir::tempPath() + separator + QStringLiteral("$VL~~%03d");
  const QFileInfo info(ToQ(pattern));
  QString base = info.fileName();
  const int firstDot = base.indexOf(QLatin1Char('.'));
  const int lastDot = base.lastIndexOf(QLatin1Char('.'));
  const QString suffix = lastDot >= 0 ? base.mid(lastDot + 1) : QString();
  if (firstDot >= 0)
    base = base.left(firstDot);
  QString where;
  if (info.isAbsolute())
    where = info.absolutePath();
  else
  {
    const QString relative = QFileInfo(ToQ(pattern)).path();
    where = folder && *folder ? ToQ(folder) : QDir::tempPath();
    if (relative != QLatin1String("."))
      where += separator + relative;
  }
  QString result = where + separator + base + QStringLiteral("%03d");
  if (lastDot >= 0)
    result += QLatin1Char('.') + suffix;
  else if (extension)
    result += ToQ(extension);
  return result;
}

// Entries by mode: -1 folders, 0 folders and files, 1 files.
QDir::Filters listFilters(int mode)
{
  const QDir::Filters common = QDir::Hidden | QDir::System | QDir::NoSymLinks;
  if (mode == -1)
    return common | QDir::Dirs;
  if (mode == 0)
    return common | QDir::Dirs | QDir::Files;
  return common | QDir::Files | QDir::NoDotAndDotDot;
}
} // namespace

int CKrAPIImpl::zpt_file_deleteW(const wchar_t* fileName)
{
  ResetZPCERRNO();
  if (!fileName || !*fileName)
    return kKrResultError;
  const QString path = deletePath(fileName, GetKrDatabase());
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || info.isDir())
    return kKrResultError;
  return QFile::remove(path) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_file_deleteA(const char* fileName)
{
  return zpt_file_deleteW(fileName ? FromA(fileName).c_str() : nullptr);
}

int CKrAPIImpl::zpt_file_directory_pW(const wchar_t* name)
{
  ResetZPCERRNO();
  const QString found = foundFile(name);
  return !found.isEmpty() && QFileInfo(found).isDir() ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_file_directory_pA(const char* name)
{
  return zpt_file_directory_pW(name ? FromA(name).c_str() : nullptr);
}

int CKrAPIImpl::FileSize64(const wchar_t* fileName, long long* size)
{
  ResetZPCERRNO();
  if (!fileName || !size)
    return kKrResultError;
  const QString found = foundFile(fileName);
  const QFileInfo info(found);
  if (found.isEmpty() || !info.isFile())
    return kKrResultError;
  *size = info.size();
  return kKrResultNormal;
}

// A missing file is an error, and a size the int cannot hold is refused.
int CKrAPIImpl::zpt_file_sizeW(const wchar_t* fileName, int* size)
{
  long long bytes = 0;
  if (!size || FileSize64(fileName, &bytes) != kKrResultNormal || bytes > INT_MAX)
    return kKrResultError;
  *size = int(bytes);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_file_sizeA(const char* fileName, int* size)
{
  return zpt_file_sizeW(fileName ? FromA(fileName).c_str() : nullptr, size);
}

int CKrAPIImpl::zpt_file_systimeW(const wchar_t* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                                  int* minute, int* second, int* millisecond)
{
  ResetZPCERRNO();
  const QString found = foundFile(fileName);
  const QFileInfo info(found);
  if (found.isEmpty() || !info.exists())
    return kKrResultError;
  const QDateTime time = info.lastModified().toLocalTime();
  const int values[] = {time.date().year(), time.date().month(), time.date().dayOfWeek() % 7, time.date().day(),
                        time.time().hour(), time.time().minute(), time.time().second(), time.time().msec()};
  int* outs[] = {year, month, dayOfWeek, day, hour, minute, second, millisecond};
  for (int k = 0; k < 8; ++k)
    if (outs[k])
      *outs[k] = values[k];
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_file_systimeA(const char* fileName, int* year, int* month, int* dayOfWeek, int* day, int* hour,
                                  int* minute, int* second, int* millisecond)
{
  return zpt_file_systimeW(fileName ? FromA(fileName).c_str() : nullptr, year, month, dayOfWeek, day, hour, minute,
                           second, millisecond);
}

int CKrAPIImpl::zpt_file_renameW(const wchar_t* oldName, const wchar_t* newName)
{
  ResetZPCERRNO();
  if (!oldName || !newName || !*newName)
    return kKrResultError;
  const QString source = foundFile(oldName);
  const QString target = targetPath(newName);
  if (source.isEmpty() || target.isEmpty() || QFileInfo::exists(target))
    return kKrResultError;
  return QFile::rename(source, target) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_file_renameA(const char* oldName, const char* newName)
{
  return zpt_file_renameW(oldName ? FromA(oldName).c_str() : nullptr, newName ? FromA(newName).c_str() : nullptr);
}

int CKrAPIImpl::zpt_file_copyW(const wchar_t* source, const wchar_t* target, int append, int* copied)
{
  ResetZPCERRNO();
  if (!source || !target || !*target)
    return kKrResultError;
  const QString from = foundFile(source);
  const QString to = targetPath(target);
  if (from.isEmpty() || to.isEmpty())
    return kKrResultError;
  qint64 bytes = 0;
  if (append)
  {
    if (!appendFile(from, to, bytes))
      return kKrResultError;
  }
  else
  {
    if (QFileInfo::exists(to) || !QFile::copy(from, to))
      return kKrResultError;
    bytes = QFileInfo(to).size();
  }
  if (copied)
    *copied = bytes > INT_MAX ? INT_MAX : int(bytes);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_file_copyA(const char* source, const char* target, int append, int* copied)
{
  return zpt_file_copyW(source ? FromA(source).c_str() : nullptr, target ? FromA(target).c_str() : nullptr, append,
                        copied);
}

int CKrAPIImpl::zpt_filename_directoryW(const wchar_t* fileName, wchar_t* buffer, int size)
{
  ResetZPCERRNO();
  if (!fileName)
    return kKrResultError;
  QString name = ToQ(fileName);
  name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const int slash = name.lastIndexOf(QLatin1Char('/'));
  QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : name.left(slash));
  if (slash < 0 && name.size() >= 2 && name[1] == QLatin1Char(':'))
    folder = name.left(2);
  if (folder.size() == 2 && folder[1] == QLatin1Char(':'))
    folder += QLatin1Char('/');
  CopyCut(CKrString(folder), buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_filename_baseW(const wchar_t* fileName, wchar_t* buffer, int size)
{
  ResetZPCERRNO();
  if (!fileName)
    return kKrResultError;
  const QString name = ToQ(fileName);
  QString base = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const int dot = base.indexOf(QLatin1Char('.'));
  if (dot >= 0)
    base = base.left(dot);
  CopyCut(CKrString(base), buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_filename_extensionW(const wchar_t* fileName, wchar_t* buffer, int size)
{
  ResetZPCERRNO();
  if (!fileName)
    return kKrResultError;
  QString name = ToQ(fileName);
  name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  CopyCut(CKrString(dot < 0 ? QString() : name.mid(dot + 1)), buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_filename_mktempW(const wchar_t* pattern, const wchar_t* folder, const wchar_t* extension,
                                     wchar_t* buffer, int size)
{
  ResetZPCERRNO();
  const QString pattern03 = tempTemplate(pattern, folder, extension);
  QString candidate;
  do
    candidate = numbered(pattern03, g_tempCounter++);
  while (QFileInfo::exists(candidate));
  CopyCut(CKrString(QDir::toNativeSeparators(QFileInfo(candidate).absoluteFilePath())), buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_directory_filesW(const wchar_t* folder, const wchar_t* pattern, int mode, zpt_resbufW** result)
{
  ResetZPCERRNO();
  if (!result)
    return kKrResultError;
  if (mode < -1 || mode > 1)
    return kKrResultNormal;
  const QDir dir(folder && *folder ? ToQ(folder) : QDir::currentPath());
  const QString wildcard = pattern && *pattern ? ToQ(pattern) : QStringLiteral("*");
  const QRegExp match(wildcard, Qt::CaseInsensitive, QRegExp::Wildcard);
  zpt_resbufW* list = nullptr;
  for (const QFileInfo& entry : dir.entryInfoList(listFilters(mode), QDir::Unsorted))
    if (match.exactMatch(entry.fileName()))
      Append(&list, NewText(*this, CKrString(entry.fileName())));
  if (list)
    *result = list;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_directory_filesA(const char* folder, const char* pattern, int mode, zpt_resbufA** result)
{
  if (!result)
    return kKrResultError;
  zpt_resbufW* wide = nullptr;
  const int code = zpt_directory_filesW(folder ? FromA(folder).c_str() : nullptr,
                                        pattern ? FromA(pattern).c_str() : nullptr, mode, &wide);
  if (wide)
  {
    ConvertToA(wide, result);
    zpt_relrbW(wide);
  }
  return code;
}

namespace
{
// The char forms of the name functions: the wide form through a buffer of
// the caller's length, then cut to it in bytes.
template <class F>
int throughWide(CKrAPIImpl& api, const char* fileName, char* buffer, int size, F&& wideCall)
{
  api.ResetZPCERRNO();
  wchar_t* wide = api.zpt_strmallocW(size > 0 ? size : 0);
  const int code = wideCall(fileName ? FromA(fileName).c_str() : nullptr, wide, size);
  if (wide)
  {
    CopyCut(CKrString(wide).ansi_str(), buffer, size);
    api.zpt_strfreeW(wide);
  }
  return code;
}
} // namespace

int CKrAPIImpl::zpt_filename_directoryA(const char* fileName, char* buffer, int size)
{
  return throughWide(*this, fileName, buffer, size, [this](const wchar_t* n, wchar_t* b, int s) {
    return zpt_filename_directoryW(n, b, s);
  });
}

int CKrAPIImpl::zpt_filename_baseA(const char* fileName, char* buffer, int size)
{
  return throughWide(*this, fileName, buffer, size,
                     [this](const wchar_t* n, wchar_t* b, int s) { return zpt_filename_baseW(n, b, s); });
}

int CKrAPIImpl::zpt_filename_extensionA(const char* fileName, char* buffer, int size)
{
  return throughWide(*this, fileName, buffer, size,
                     [this](const wchar_t* n, wchar_t* b, int s) { return zpt_filename_extensionW(n, b, s); });
}

int CKrAPIImpl::zpt_filename_mktempA(const char* pattern, const char* folder, const char* extension, char* buffer,
                                     int size)
{
  const CKrString wideFolder = FromA(folder);
  const CKrString wideExtension = FromA(extension);
  return throughWide(*this, pattern, buffer, size, [&](const wchar_t* n, wchar_t* b, int s) {
    return zpt_filename_mktempW(n, folder ? wideFolder.c_str() : nullptr, extension ? wideExtension.c_str() : nullptr,
                                b, s);
  });
}
