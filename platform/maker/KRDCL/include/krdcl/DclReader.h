// Reads dialog-definition texts and files: definitions with their
// prototypes, @include of other files, and the dialogs resolved from them.
#pragma once

#include "krdcl/DclTile.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace KrDcl
{
// Bounds that keep outside files from exhausting the program.
constexpr int kMaxNesting = 100;           // tiles inside tiles, as written or resolved,
                                           // and prototypes made one from another
constexpr int kMaxTilesPerDialog = 10000;  // tiles of one resolved dialog
constexpr int kMaxStringLength = 65536;    // characters of one quoted string
constexpr qint64 kMaxFileBytes = 8 << 20;  // bytes of one file
constexpr int kMaxIncludeDepth = 32;       // files including files

// The top-level definitions of one text, in the order written.
struct ParsedText
{
  std::vector<TileDef> definitions;
  // The files named by @include, as written, with where.
  std::vector<std::pair<QString, SourcePos>> includes;
};

// Parses one text; the file name is only used for the places of errors.
std::optional<ParsedText> ParseText(const QString& text, const QString& fileName, Error* error);

// The definitions a file can see: its own, those of the files it includes
// (their own first, in order), then the base prototypes.
class Scope
{
public:
  // One source's definitions: a later one of a name wins inside a source,
  // an earlier source wins over a later one.
  void add(const std::vector<TileDef>& definitions);
  const TileDef* find(const QString& name) const;
  const std::vector<const TileDef*>& all() const { return m_order; }

private:
  std::map<QString, const TileDef*> m_byName;
  std::vector<const TileDef*> m_order;
};

// The dialogs of a file, resolved.
struct DialogFile
{
  QString path;
  std::map<QString, Tile> dialogs;
};

class Reader
{
public:
  // The base prototypes: read from the file when it exists, else from the
  // copy built into the library.
  explicit Reader(const QString& baseFile = QString());

  // Reads a file with its includes and resolves every dialog of it; on an
  // error nothing of the file is kept.
  std::optional<DialogFile> ReadFile(const QString& path, Error* error) const;
  // The same for a text (includes are found beside the named file).
  std::optional<DialogFile> ReadText(const QString& text, const QString& fileName, Error* error) const;

  // The base prototypes' text as built into the library.
  static QString BuiltInBase();

private:
  bool loadBase(Error* error) const;

  QString m_baseFile;
  mutable QString m_baseName; // the file name in the places of the base's tiles
  mutable std::shared_ptr<ParsedText> m_base;
};

// The size of a resolved tile: levels and tiles inside it.
struct TileShape
{
  int height = 0;
  int tiles = 0;
};

// A prototype once resolved, copied into every later tile made from it.
struct ResolvedPrototype
{
  Tile tile;
  TileShape shape;
  int below = 0;                           // the prototypes it is made from, one from another
  std::unordered_set<const TileDef*> uses; // the prototypes its resolution opened
};
using Resolutions = std::unordered_map<const TileDef*, ResolvedPrototype>;

// Resolves a definition in a scope (prototypes applied, uses of prototypes
// expanded); false with an error for an unknown type, a prototype that
// refers to itself, too deep a nesting (of tiles, or of prototypes made one
// from another) or too many tiles. A fault inside the base file (named
// baseFile) is placed where the definition uses it. The prototypes resolved
// are kept in resolved, for the other definitions of the same scope.
bool Resolve(const TileDef& definition, const Scope& scope, const QString& baseFile, Tile* tile, Error* error,
             Resolutions* resolved = nullptr);
} // namespace KrDcl
