// Prototypes applied: each tile gets the attributes and tiles of the
// prototype it is made from, its own attributes winning.
#include "krdcl/DclReader.h"

#include <QStringList>

#include <algorithm>

namespace KrDcl
{
namespace
{
const char* const kBuiltInKinds[] = {
    "dialog",      "tile",          "button",     "edit_box",     "toggle",       "radio_button",
    "list_box",    "popup_list",    "slider",     "image",        "image_button", "text",
    "text_part",   "spacer",        "row",        "column",       "boxed_row",    "boxed_column",
    "radio_row",   "radio_column",  "boxed_radio_row", "boxed_radio_column", "concatenation", "paragraph"};

class Resolver
{
public:
  Resolver(const Scope& scope, const QString& baseFile, Error* error)
      : m_scope(scope), m_baseFile(baseFile), m_error(error)
  {
  }
  bool resolve(const TileDef& definition, Tile* tile, int depth);
  bool resolveTop(const TileDef& definition, Tile* tile)
  {
    m_top = &definition;
    m_open.push_back(&definition);
    return resolve(definition, tile, 0);
  }

private:
  // A fault inside the base prototypes is shown where the file being read
  // uses them.
  bool fail(const SourcePos& pos, const QString& message)
  {
    return Fail(m_error, pos.file == m_baseFile && m_anchor.line > 0 ? m_anchor : pos, message);
  }
  bool resolveBase(const TileDef& definition, Tile* tile, int depth);
  bool resolveHere(const TileDef& definition, Tile* tile, int depth);

  const Scope& m_scope;
  QString m_baseFile;
  Error* m_error;
  SourcePos m_anchor; // the innermost place outside the base file
  const TileDef* m_top = nullptr;
  // The prototypes being resolved, innermost last, against cycles.
  std::vector<const TileDef*> m_open;
  int m_tiles = 0;
};

// The tile the definition starts from: its prototype resolved, or a bare
// tile of a built-in kind.
bool Resolver::resolveBase(const TileDef& definition, Tile* tile, int depth)
{
  const QString& type = definition.type.isEmpty() ? definition.name : definition.type;
  const TileDef* prototype = m_scope.find(type);
  const bool open = prototype && std::find(m_open.begin(), m_open.end(), prototype) != m_open.end();
  if (prototype && open && !IsBuiltInKind(type))
  {
    QStringList chain;
    for (const TileDef* entry : m_open)
      chain << entry->name;
    return fail(definition.pos, QStringLiteral("prototype \"%1\" refers to itself (%2)")
                                    .arg(type, (chain << type).join(QStringLiteral(" -> "))));
  }
  if (prototype && !open)
  {
    m_open.push_back(prototype);
    const bool ok = resolve(*prototype, tile, depth);
    m_open.pop_back();
    return ok;
  }
  if (!IsBuiltInKind(type))
    return fail(definition.pos, QStringLiteral("unknown tile type or prototype \"%1\"").arg(type));
  tile->kind = type;
  return true;
}

bool Resolver::resolve(const TileDef& definition, Tile* tile, int depth)
{
  const SourcePos outer = m_anchor;
  if (definition.pos.file != m_baseFile)
    m_anchor = definition.pos;
  const bool ok = resolveHere(definition, tile, depth);
  m_anchor = outer;
  return ok;
}

bool Resolver::resolveHere(const TileDef& definition, Tile* tile, int depth)
{
  if (depth > kMaxNesting)
    return fail(definition.pos, QStringLiteral("tiles nested deeper than %1 levels").arg(kMaxNesting));
  if (!resolveBase(definition, tile, depth))
    return false;
  if (!definition.type.isEmpty())
    tile->name = definition.name;
  tile->pos = definition.pos;
  for (const auto& attribute : definition.attributes)
    tile->attributes[attribute.first] = attribute.second;
  for (const TileDef& childDefinition : definition.children)
  {
    if (++m_tiles > kMaxTilesPerDialog)
      return Fail(m_error, m_top->pos,
                  QStringLiteral("more than %1 tiles in \"%2\"").arg(kMaxTilesPerDialog).arg(m_top->name));
    Tile child;
    if (!resolve(childDefinition, &child, depth + 1))
      return false;
    tile->children.push_back(std::move(child));
  }
  return true;
}
} // namespace

bool IsBuiltInKind(const QString& name)
{
  for (const char* kind : kBuiltInKinds)
    if (name == QLatin1String(kind))
      return true;
  return false;
}

QString Tile::attr(const QString& attribute, const QString& fallback) const
{
  const auto found = attributes.find(attribute);
  return found == attributes.end() ? fallback : found->second.text;
}

bool Tile::flag(const QString& attribute, bool fallback) const
{
  const auto found = attributes.find(attribute);
  return found == attributes.end() ? fallback : found->second.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

double Tile::number(const QString& attribute, double fallback) const
{
  bool ok = false;
  const double value = attr(attribute).toDouble(&ok);
  return ok ? value : fallback;
}

bool Fail(Error* error, const SourcePos& pos, const QString& message)
{
  if (error)
    *error = Error{message, pos};
  return false;
}

QString Error::text() const
{
  if (pos.file.isEmpty() && pos.line == 0)
    return message;
  return QStringLiteral("%1:%2:%3: %4").arg(pos.file).arg(pos.line).arg(pos.column).arg(message);
}

void Scope::add(const std::vector<TileDef>& definitions)
{
  // Inside one source the later definition wins; earlier sources (the file
  // itself is added first) win over later ones.
  std::map<QString, const TileDef*> source;
  for (const TileDef& definition : definitions)
    source[definition.name] = &definition;
  for (const TileDef& definition : definitions)
    if (source[definition.name] == &definition && m_byName.emplace(definition.name, &definition).second)
      m_order.push_back(&definition);
}

const TileDef* Scope::find(const QString& name) const
{
  const auto found = m_byName.find(name);
  return found == m_byName.end() ? nullptr : found->second;
}

bool Resolve(const TileDef& definition, const Scope& scope, const QString& baseFile, Tile* tile, Error* error)
{
  Resolver resolver(scope, baseFile, error);
  return resolver.resolveTop(definition, tile);
}
} // namespace KrDcl
