/*
 * Gives XML writers indentation by depth and attributes in an order that does not depend on how
 * the element stores them.
 */
#include "files/KrXmlWriting.h"

#include <QDomNamedNodeMap>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// The levels of indentation written at most.
constexpr int kMaxIndentLevels = 32;
} // namespace

// Depth 3 gives 12 spaces; depth 32 and anything deeper give 128.
QString KrXmlIndentation(int depth) { return QString(4 * std::min(depth, kMaxIndentLevels), QLatin1Char(' ')); }

void KrWriteSortedAttributes(QXmlStreamWriter& writer, const QDomElement& element)
{
  const QDomNamedNodeMap attributes = element.attributes();
  std::vector<std::pair<QString, QString>> sorted;
  for (int i = 0; i < attributes.count(); ++i)
    sorted.emplace_back(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
  // Pairs compare by name first, then by value.
  std::sort(sorted.begin(), sorted.end());
  for (const auto& attribute : sorted)
    writer.writeAttribute(attribute.first, attribute.second);
}
