// Dialog files read with their includes and the base prototypes, and every
// dialog of them resolved; a file with an error gives nothing.
#include "krdcl/DclReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTextCodec>

// The resource's initialiser must be called from the global namespace.
static void initBaseResource() { Q_INIT_RESOURCE(krdcl); }

namespace KrDcl
{
namespace
{
using Texts = std::vector<std::shared_ptr<ParsedText>>;

// The text of a file: UTF-8, or the locale's code page when it is not.
bool readText(const QString& path, const SourcePos& from, QString* text, Error* error)
{
  QFile file(path);
  const QFileInfo info(path);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly))
    return Fail(error, from, QStringLiteral("cannot read the file \"%1\"").arg(path));
  // Tested before readAll, so an oversized file is never loaded into memory.
  if (file.size() > kMaxFileBytes)
    return Fail(error, from,
                QStringLiteral("the file \"%1\" is larger than %2 MB").arg(path).arg(kMaxFileBytes >> 20));
  const QByteArray bytes = file.readAll();
  QTextCodec::ConverterState state;
  *text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
  // A single invalid sequence makes the whole file be decoded again with the locale's codec; the
  // two encodings are not mixed within one text.
  if (state.invalidChars > 0)
    *text = QString::fromLocal8Bit(bytes);
  return true;
}

// Reads a text and, depth first, the files it includes (each once); an
// include of a file that is being read is a cycle.
class IncludeReader
{
public:
  // One object serves one top file with everything it includes, since m_open and m_done carry over
  // through the recursion between read and readInclude.
  explicit IncludeReader(Error* error) : m_error(error) {}

  bool read(const QString& text, const QString& path, Texts* texts)
  {
    std::optional<ParsedText> parsed = ParseText(text, path, m_error);
    if (!parsed)
      return false;
    auto kept = std::make_shared<ParsedText>(std::move(*parsed));
    // Added before its includes, because Scope lets earlier texts win. If A includes B and C, and
    // B includes D, the order is A, B, D, C, so a file overrides what it includes.
    texts->push_back(kept);
    m_open << QFileInfo(path).absoluteFilePath();
    m_done.insert(QFileInfo(path).absoluteFilePath());
    for (const auto& include : kept->includes)
      if (!readInclude(include.first, include.second, path, texts))
        return false;
    // Skipped on failure, which ends the whole reading anyway.
    m_open.removeLast();
    return true;
  }

private:
  bool readInclude(const QString& name, const SourcePos& pos, const QString& from, Texts* texts)
  {
    // A relative name counts from the directory of the including file, not from the working
    // directory.
    QString path = QDir::isAbsolutePath(name) ? name : QFileInfo(from).absoluteDir().filePath(name);
    // "common" becomes "common.dcl" only when no "common" exists; a name that already has a suffix
    // is left alone.
    if (!QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".dcl");
    path = QFileInfo(path).absoluteFilePath();
    // Must come before the m_done test: a file being read is in both lists, and a cycle would
    // otherwise be skipped silently.
    if (m_open.contains(path))
      return Fail(m_error, pos, QStringLiteral("@include cycle: %1 -> %2").arg(m_open.join(QStringLiteral(" -> ")), path));
    if (m_done.contains(path))
      return true;
    // The top file counts as one level, so at most kMaxIncludeDepth files are open at a time.
    if (m_open.size() >= kMaxIncludeDepth)
      return Fail(m_error, pos, QStringLiteral("files included deeper than %1 levels").arg(kMaxIncludeDepth));
    QString text;
    return readText(path, pos, &text, m_error) && read(text, path, texts);
  }

  Error* m_error;
  QStringList m_open;
  QSet<QString> m_done;
};

// Every tile key once in a dialog. A tile of the base prototypes is placed
// where the file uses it (anchor).
bool checkKeys(const Tile& tile, const QString& dialog, const QString& baseName, SourcePos anchor,
               QSet<QString>* keys, Error* error)
{
  // The anchor is passed by value, so a change made for one tile reaches its children but not its
  // siblings.
  if (tile.pos.file != baseName)
    anchor = tile.pos;
  const QString key = tile.key();
  if (!key.isEmpty() && tile.kind != QLatin1String("dialog"))
  {
    if (keys->contains(key))
      return Fail(error, anchor, QStringLiteral("the key \"%1\" is used twice in the dialog \"%2\"").arg(key, dialog));
    keys->insert(key);
  }
  for (const Tile& child : tile.children)
    if (!checkKeys(child, dialog, baseName, anchor, keys, error))
      return false;
  return true;
}
} // namespace

Reader::Reader(const QString& baseFile) : m_baseFile(baseFile) {}

QString Reader::BuiltInBase()
{
  // Has to run before the file is opened, or the resource may not be registered yet. An unreadable
  // resource gives an empty string.
  initBaseResource();
  QFile file(QStringLiteral(":/krdcl/base.dcl"));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool Reader::loadBase(Error* error) const
{
  // The base is parsed once per Reader. After a failure m_base stays empty, so the next call tries
  // again.
  if (m_base)
    return true;
  QString text;
  QString name = m_baseFile;
  // A base file that cannot be read is replaced by the built-in one without an error, but one that
  // reads and does not parse is reported.
  if (m_baseFile.isEmpty() || !QFileInfo(m_baseFile).isFile() || !readText(m_baseFile, {}, &text, nullptr))
  {
    text = BuiltInBase();
    name = QStringLiteral("base.dcl");
  }
  std::optional<ParsedText> parsed = ParseText(text, name, error);
  if (!parsed)
    return false;
  m_base = std::make_shared<ParsedText>(std::move(*parsed));
  // Has to be the name given to ParseText, since base tiles are recognised by comparing their
  // pos.file with it.
  m_baseName = name;
  return true;
}

std::optional<DialogFile> Reader::ReadFile(const QString& path, Error* error) const
{
  QString text;
  if (!readText(path, SourcePos{path, 0, 0}, &text, error))
  {
    // The message already names the path, and with an empty position Error::text() shows it
    // without a "file:line:column" prefix.
    if (error)
      error->pos = SourcePos();
    return std::nullopt;
  }
  return ReadText(text, path, error);
}

std::optional<DialogFile> Reader::ReadText(const QString& text, const QString& fileName, Error* error) const
{
  if (!loadBase(error))
    return std::nullopt;
  Texts texts;
  IncludeReader includes(error);
  if (!includes.read(text, fileName, &texts))
    return std::nullopt;
  Scope scope;
  for (const auto& parsed : texts)
    scope.add(parsed->definitions);
  // Added last, so a definition in the files replaces a base prototype of the same name. The scope
  // holds pointers into texts and m_base, which must stay alive while it is used.
  scope.add(m_base->definitions);
  DialogFile file;
  file.path = fileName;
  Resolutions resolved;
  for (const auto& parsed : texts)
    for (const TileDef& definition : parsed->definitions)
    {
      // Skips overridden definitions: if "ok" is defined twice in one file, find() gives the later
      // one and the earlier is passed over.
      if (scope.find(definition.name) != &definition)
        continue;
      Tile tile;
      QSet<QString> keys;
      // Prototypes are resolved too, so a fault in one that no dialog uses still fails the file.
      // Sharing resolved between the calls saves resolving a common prototype again.
      if (!Resolve(definition, scope, m_baseName, &tile, error, &resolved) ||
          (tile.kind == QLatin1String("dialog") &&
           !checkKeys(tile, definition.name, m_baseName, definition.pos, &keys, error)))
        return std::nullopt;
      if (tile.kind == QLatin1String("dialog"))
        file.dialogs[definition.name] = std::move(tile);
    }
  return file;
}
} // namespace KrDcl
