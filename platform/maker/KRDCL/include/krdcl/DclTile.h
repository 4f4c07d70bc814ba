// The tiles of a dialog-definition file: as read (definitions, each with the
// place it was written) and as resolved from their prototypes.
#pragma once

#include <QString>

#include <map>
#include <vector>

namespace KrDcl
{
// Where something was written: file, line and column, both from 1.
struct SourcePos
{
  QString file;
  int line = 0;
  int column = 0;
};

// An attribute's value as written: a quoted string, a number or a word
// (true, false, left, ...).
struct AttrValue
{
  enum Kind
  {
    kString,
    kNumber,
    kWord
  };
  Kind kind = kWord;
  QString text;
};

// One definition or use of a tile: `name : type { ... }`, `: type { ... }`,
// or a use of a prototype by its name alone (`name;`, type empty).
struct TileDef
{
  QString name;
  QString type;
  std::vector<std::pair<QString, AttrValue>> attributes;
  std::vector<TileDef> children;
  SourcePos pos;
};

// A tile with its prototypes applied: kind is one of the built-in kinds.
struct Tile
{
  QString kind;
  QString name;
  std::map<QString, AttrValue> attributes;
  std::vector<Tile> children;
  SourcePos pos;

  bool has(const QString& attribute) const { return attributes.count(attribute) != 0; }
  QString attr(const QString& attribute, const QString& fallback = QString()) const;
  // true for the word true (any case); fallback when the attribute is not set.
  bool flag(const QString& attribute, bool fallback = false) const;
  double number(const QString& attribute, double fallback) const;
  QString key() const { return attr(QStringLiteral("key")); }
};

// An error of a file, with the place it was found.
struct Error
{
  QString message;
  SourcePos pos;
  // "FILE:LINE:COLUMN: message" (without a place, the message alone).
  QString text() const;
};

// Sets the error (when there is one); false.
bool Fail(Error* error, const SourcePos& pos, const QString& message);

// The built-in kinds a tile may resolve to.
bool IsBuiltInKind(const QString& name);
} // namespace KrDcl
