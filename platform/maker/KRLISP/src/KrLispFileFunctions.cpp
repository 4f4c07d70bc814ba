// The VL- functions on file names and files: each acts on what the user
// running the program may touch, never replaces a file that is there and
// never goes through a shell.
#include "krlisp/KrLispInterpreter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <vector>

namespace KrLisp
{
namespace FileFunctions
{
QString pathArg(Interpreter& l, const Value& value) { return QString::fromStdWString(StringArg(l, value)); }

Value text(const QString& s) { return MakeString(s.toStdWString()); }

// The name after the last separator (either slash).
QString lastName(const QString& path)
{
  const int slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(slash + 1);
}

// VL-FILENAME-EXTENSION: the extension with its dot; nil for a name
// without one (a leading dot starts a name, not an extension).
Value fnFilenameExtension(Interpreter& l, const Args& a)
{
  const QString name = lastName(pathArg(l, a[0]));
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0 || dot == name.size() - 1)
    return Value();
  return text(name.mid(dot));
}

// VL-FILENAME-MKTEMP: a name of no file yet, of the pattern ("$VL~~" when
// none) with a number of three digits, in the pattern's folder, else the
// folder given, else the temporary folder; nil when every number is taken.
Value fnFilenameMktemp(Interpreter& l, const Args& a)
{
  const QString pattern = a.n > 0 && !a[0].isNil() ? pathArg(l, a[0]) : QStringLiteral("$VL~~");
  QString folder = QFileInfo(pattern).path();
  if (lastName(pattern) == pattern)
    folder = a.n > 1 && !a[1].isNil() ? pathArg(l, a[1]) : QDir::tempPath();
  QString base = lastName(pattern);
  QString extension;
  const int dot = base.lastIndexOf(QLatin1Char('.'));
  if (dot > 0)
  {
    extension = base.mid(dot);
    base.truncate(dot);
  }
  if (extension.isEmpty() && a.n > 2 && !a[2].isNil())
    extension = pathArg(l, a[2]);
  const QDir dir(folder);
  for (int n = 1; n <= 999; ++n)
  {
    const QString name = dir.filePath(base + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + extension);
    if (!QFileInfo::exists(name))
      return text(QDir::cleanPath(name));
  }
  return Value();
}

// VL-FILE-SIZE: the bytes of a file, 0 for a folder, nil for no such file.
Value fnFileSize(Interpreter& l, const Args& a)
{
  const QFileInfo file(pathArg(l, a[0]));
  if (!file.exists())
    return Value();
  if (file.isDir())
    return Value::Int(0);
  const qint64 size = file.size();
  return size > 0x7fffffff ? Value::Real(double(size)) : Value::Int(std::int32_t(size));
}

// VL-FILE-RENAME: T when the file took the new name; a name that is taken
// is refused.
Value fnFileRename(Interpreter& l, const Args& a)
{
  const QString from = pathArg(l, a[0]), to = pathArg(l, a[1]);
  if (!QFileInfo::exists(from) || QFileInfo::exists(to) || QFileInfo(to).isSymLink())
    return Value();
  return l.Bool(QFile::rename(from, to));
}

// VL-FILE-COPY: the bytes copied; the copy goes to a new file, or with
// append to the end of the one there; nil when it cannot be made.
Value fnFileCopy(Interpreter& l, const Args& a)
{
  const QString from = pathArg(l, a[0]), to = pathArg(l, a[1]);
  const bool append = a.n > 2 && !a[2].isNil();
  const QFileInfo source(from);
  if (!source.isFile() || QFileInfo(to).isDir() || (!append && (QFileInfo::exists(to) || QFileInfo(to).isSymLink())))
    return Value();
  QFile in(from), out(to);
  if (!in.open(QIODevice::ReadOnly))
    return Value();
  const QIODevice::OpenMode mode = append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::NewOnly;
  if (!out.open(mode | QIODevice::WriteOnly))
    return Value();
  // A new copy that cannot be written whole goes again.
  auto failed = [&] {
    if (!append)
      out.remove();
    return Value();
  };
  qint64 copied = 0;
  std::vector<char> buffer(65536);
  for (qint64 n; (n = in.read(buffer.data(), qint64(buffer.size()))) > 0; copied += n)
    if (out.write(buffer.data(), n) != n)
      return failed();
  if (!out.flush())
    return failed();
  return copied > 0x7fffffff ? Value::Real(double(copied)) : Value::Int(std::int32_t(copied));
}

// VL-MKDIR: T when the folder was made (its parent must be there).
Value fnMkdir(Interpreter& l, const Args& a)
{
  const QString path = pathArg(l, a[0]);
  if (path.isEmpty() || QFileInfo::exists(path))
    return Value();
  return l.Bool(QDir().mkdir(path));
}

// VL-DIRECTORY-FILES: the names in a folder (the working folder when none)
// that match the pattern ("*.*" or none: all); directories -1 folders only,
// 1 files only, else both. nil for a folder that is not there.
Value fnDirectoryFiles(Interpreter& l, const Args& a)
{
  const QString folder = a.n > 0 && !a[0].isNil() ? pathArg(l, a[0]) : QDir::currentPath();
  QString pattern = a.n > 1 && !a[1].isNil() ? pathArg(l, a[1]) : QStringLiteral("*");
  if (pattern == QLatin1String("*.*"))
    pattern = QStringLiteral("*");
  const std::int32_t kinds = a.n > 2 && !a[2].isNil() ? IntArg(l, a[2]) : 0;
  const QDir dir(folder);
  if (!QFileInfo(folder).isDir())
    return Value();
  QDir::Filters filters = QDir::Hidden | QDir::System;
  if (kinds <= 0)
    filters |= QDir::Dirs;
  if (kinds >= 0)
    filters |= QDir::Files;
  const QRegularExpression match(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(pattern)),
                                 QRegularExpression::CaseInsensitiveOption);
  std::vector<Value> names;
  for (const QString& name : dir.entryList(filters, QDir::Name))
    if (match.match(name).hasMatch())
      names.push_back(text(name));
  Value list;
  for (auto it = names.rbegin(); it != names.rend(); ++it)
    list = MakeCons(*it, std::move(list));
  return list;
}
} // namespace FileFunctions

void DefineFileFunctions(Interpreter& l)
{
  using namespace FileFunctions;
  static const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"VL-FILENAME-EXTENSION", fnFilenameExtension, 1, 1},
      {L"VL-FILENAME-MKTEMP", fnFilenameMktemp, 0, 3},
      {L"VL-FILE-SIZE", fnFileSize, 1, 1},
      {L"VL-FILE-RENAME", fnFileRename, 2, 2},
      {L"VL-FILE-COPY", fnFileCopy, 2, 3},
      {L"VL-MKDIR", fnMkdir, 1, 1},
      {L"VL-DIRECTORY-FILES", fnDirectoryFiles, 0, 3},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp
