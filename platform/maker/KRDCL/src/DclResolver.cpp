// Prototypes applied: each tile gets the attributes and tiles of the
// prototype it is made from, its own attributes winning.
#include "krdcl/DclReader.h"

#include <QStringList>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace KrDcl
{
namespace
{
const char* const kBuiltInKinds[] = {
    "dialog",      "tile",          "button",     "edit_box",     "toggle",       "radio_button",
    "list_box",    "popup_list",    "slider",     "image",        "image_button", "text",
    "text_part",   "spacer",        "row",        "column",       "boxed_row",    "boxed_column",
    "radio_row",   "radio_column",  "boxed_radio_row", "boxed_radio_column", "concatenation", "paragraph"};

// A definition and the prototypes it is made from, each made from the next;
// with the places errors are shown at while each is applied.
struct Chain
{
  std::vector<const TileDef*> links;
  std::vector<SourcePos> anchors;
  int below = 0; // prototypes under the last link: those of a resolved one
};

// Prototypes are walked and applied without recursion; a resolved
// prototype is kept and copied into every later use, so that a long chain
// of prototypes costs its length, not its square.
class Resolver
{
public:
  Resolver(const Scope& scope, const QString& baseFile, Resolutions* resolved, Error* error)
      : m_scope(scope), m_baseFile(baseFile), m_resolved(resolved), m_error(error)
  {
  }
  bool resolveTop(const TileDef& definition, Tile* tile);

private:
  // A fault inside the base prototypes is shown where the file being read
  // uses them.
  bool fail(const SourcePos& pos, const QString& message)
  {
    return Fail(m_error, pos.file == m_baseFile && m_anchor.line > 0 ? m_anchor : pos, message);
  }
  bool failTiles()
  {
    return Fail(m_error, m_top->pos,
                QStringLiteral("more than %1 tiles in \"%2\"").arg(kMaxTilesPerDialog).arg(m_top->name));
  }
  bool resolve(const TileDef& definition, Tile* tile, int depth, TileShape* shape);
  bool walk(const TileDef& definition, Chain* chain, Tile* tile, TileShape* shape);
  bool startFrom(const QString& type, const TileDef* prototype, Tile* tile, TileShape* shape, Chain* chain);
  bool apply(const TileDef& definition, Tile* tile, int depth, TileShape* shape);
  void open(const TileDef* prototype);
  void close(const Tile& tile, const TileShape& shape, int below);

  struct Open
  {
    const TileDef* prototype;
    size_t low;                               // the outermost open prototype its resolution met
    std::unordered_set<const TileDef*> uses; // the prototypes its resolution opened
  };
  bool usable(const ResolvedPrototype& resolved) const;
  void used(const TileDef* prototype, const std::unordered_set<const TileDef*>& uses);

  const Scope& m_scope;
  QString m_baseFile;
  Resolutions* m_resolved;
  Error* m_error;
  SourcePos m_anchor; // the innermost place outside the base file
  const TileDef* m_top = nullptr;
  // The prototypes being resolved, innermost last, against cycles.
  std::vector<Open> m_open;
  std::unordered_map<const TileDef*, size_t> m_openAt;
  int m_tiles = 0;
};

bool Resolver::resolveTop(const TileDef& definition, Tile* tile)
{
  m_top = &definition;
  const auto found = m_resolved->find(&definition);
  if (found != m_resolved->end())
  {
    *tile = found->second.tile;
    return found->second.shape.tiles <= kMaxTilesPerDialog || failTiles();
  }
  open(&definition);
  TileShape shape;
  return resolve(definition, tile, 0, &shape);
}

void Resolver::open(const TileDef* prototype)
{
  m_openAt[prototype] = m_open.size();
  m_open.push_back(Open{prototype, m_open.size(), {}});
}

// The innermost open prototype's resolution uses the prototype and what that
// one used.
void Resolver::used(const TileDef* prototype, const std::unordered_set<const TileDef*>& uses)
{
  if (m_open.empty())
    return;
  std::unordered_set<const TileDef*>& into = m_open.back().uses;
  into.insert(prototype);
  into.insert(uses.begin(), uses.end());
}

// A kept prototype stands for a new resolution unless one of the prototypes
// it used is open now, where that one is a built-in kind or a cycle.
bool Resolver::usable(const ResolvedPrototype& resolved) const
{
  if (m_open.size() < resolved.uses.size())
    return std::none_of(m_open.begin(), m_open.end(),
                        [&](const Open& entry) { return resolved.uses.count(entry.prototype) != 0; });
  return std::none_of(resolved.uses.begin(), resolved.uses.end(),
                      [&](const TileDef* use) { return m_openAt.count(use) != 0; });
}

// The innermost open prototype is resolved; it is kept unless it met a
// prototype opened outside it (a built-in kind's name used inside its own
// redefinition), which makes it depend on where it is used.
void Resolver::close(const Tile& tile, const TileShape& shape, int below)
{
  Open done = std::move(m_open.back());
  m_open.pop_back();
  m_openAt.erase(done.prototype);
  if (!m_open.empty())
    m_open.back().low = std::min(m_open.back().low, done.low);
  used(done.prototype, done.uses);
  if (done.low >= m_open.size())
    m_resolved->emplace(done.prototype, ResolvedPrototype{tile, shape, below, std::move(done.uses)});
}

bool Resolver::resolve(const TileDef& definition, Tile* tile, int depth, TileShape* shape)
{
  if (depth > kMaxNesting)
    return fail(definition.pos, QStringLiteral("tiles nested deeper than %1 levels").arg(kMaxNesting));
  const SourcePos outer = m_anchor;
  Chain chain;
  bool ok = walk(definition, &chain, tile, shape);
  if (ok && depth + shape->height > kMaxNesting)
    ok = fail(definition.pos, QStringLiteral("tiles nested deeper than %1 levels").arg(kMaxNesting));
  // The last link first: each is applied over the one it is made from.
  for (size_t k = chain.links.size(); ok && k-- > 0;)
  {
    m_anchor = chain.anchors[k];
    ok = apply(*chain.links[k], tile, depth, shape);
    // Every link but a tile written inside another is an open prototype.
    if (ok && !m_open.empty() && m_open.back().prototype == chain.links[k])
      close(*tile, *shape, chain.below + int(chain.links.size() - 1 - k));
  }
  m_anchor = outer;
  return ok;
}

// The chain of a definition, its prototypes opened, and the tile its last
// link starts from.
bool Resolver::walk(const TileDef& definition, Chain* chain, Tile* tile, TileShape* shape)
{
  const TileDef* link = &definition;
  while (true)
  {
    m_anchor = link->pos.file != m_baseFile ? link->pos : m_anchor;
    chain->links.push_back(link);
    chain->anchors.push_back(m_anchor);
    const QString& type = link->type.isEmpty() ? link->name : link->type;
    const TileDef* prototype = m_scope.find(type);
    const auto resolved = prototype ? m_resolved->find(prototype) : m_resolved->end();
    if (!prototype || m_openAt.count(prototype) || (resolved != m_resolved->end() && usable(resolved->second)))
      return startFrom(type, prototype, tile, shape, chain);
    if (int(chain->links.size()) > kMaxNesting)
      return fail(definition.pos, QStringLiteral("prototypes made one from another deeper than %1 levels")
                                      .arg(kMaxNesting));
    open(prototype);
    link = prototype;
  }
}

// Where a chain ends: a resolved prototype, or a bare tile of a built-in
// kind (also a built-in kind's name used inside its own redefinition).
bool Resolver::startFrom(const QString& type, const TileDef* prototype, Tile* tile, TileShape* shape, Chain* chain)
{
  const TileDef& last = *chain->links.back();
  const auto open = prototype ? m_openAt.find(prototype) : m_openAt.end();
  if (open != m_openAt.end() && !IsBuiltInKind(type))
  {
    QStringList names;
    for (const Open& entry : m_open)
      names << entry.prototype->name;
    return fail(last.pos, QStringLiteral("prototype \"%1\" refers to itself (%2)")
                              .arg(type, (names << type).join(QStringLiteral(" -> "))));
  }
  if (open != m_openAt.end())
  {
    m_open.back().low = std::min(m_open.back().low, open->second);
    tile->kind = type;
    return true;
  }
  if (!prototype)
  {
    if (!IsBuiltInKind(type))
      return fail(last.pos, QStringLiteral("unknown tile type or prototype \"%1\"").arg(type));
    tile->kind = type;
    return true;
  }
  const ResolvedPrototype& resolved = m_resolved->at(prototype);
  *tile = resolved.tile;
  *shape = resolved.shape;
  chain->below = resolved.below + 1;
  used(prototype, resolved.uses);
  if (int(chain->links.size()) - 1 + chain->below > kMaxNesting)
    return fail(chain->links.front()->pos,
                QStringLiteral("prototypes made one from another deeper than %1 levels").arg(kMaxNesting));
  m_tiles += shape->tiles;
  return m_tiles <= kMaxTilesPerDialog || failTiles();
}

// One link over the tile it is made from: its name, its attributes winning,
// and its own tiles inside, each resolved.
bool Resolver::apply(const TileDef& definition, Tile* tile, int depth, TileShape* shape)
{
  if (!definition.type.isEmpty())
    tile->name = definition.name;
  tile->pos = definition.pos;
  for (const auto& attribute : definition.attributes)
    tile->attributes[attribute.first] = attribute.second;
  for (const TileDef& childDefinition : definition.children)
  {
    if (++m_tiles > kMaxTilesPerDialog)
      return failTiles();
    Tile child;
    TileShape childShape;
    if (!resolve(childDefinition, &child, depth + 1, &childShape))
      return false;
    shape->tiles += 1 + childShape.tiles;
    shape->height = std::max(shape->height, 1 + childShape.height);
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

bool Resolve(const TileDef& definition, const Scope& scope, const QString& baseFile, Tile* tile, Error* error,
             Resolutions* resolved)
{
  Resolutions own;
  Resolver resolver(scope, baseFile, resolved ? resolved : &own, error);
  return resolver.resolveTop(definition, tile);
}
} // namespace KrDcl
