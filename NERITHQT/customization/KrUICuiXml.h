// Walking a CUI document: elements are told apart by their local name, with
// case, whether or not the document was read with namespace processing.
#pragma once

#include <QDomElement>

#include <vector>

inline QString KrCuiName(const QDomNode& node)
{
  const QString local = node.localName();
  return local.isEmpty() ? node.nodeName() : local;
}

// Visits the elements of that name below the element, in document order,
// until visit returns false.
template <class Visit>
void KrCuiWalk(const QDomElement& element, const QString& name, Visit visit)
{
  QDomNode node = element.firstChild();
  while (!node.isNull())
  {
    if (node.isElement() && KrCuiName(node) == name && !visit(node.toElement()))
      return;
    if (node.hasChildNodes())
    {
      node = node.firstChild();
      continue;
    }
    while (!node.isNull() && node.nextSibling().isNull())
    {
      node = node.parentNode();
      if (node == element)
        return;
    }
    if (!node.isNull())
      node = node.nextSibling();
  }
}

// The first element of that name anywhere below the element, in document order; null when none.
inline QDomElement KrCuiFirst(const QDomElement& element, const QString& name)
{
  QDomElement first;
  KrCuiWalk(element, name, [&first](const QDomElement& found) {
    first = found;
    return false;
  });
  return first;
}

// Every element of that name below the element, in document order.
inline std::vector<QDomElement> KrCuiAll(const QDomElement& element, const QString& name)
{
  std::vector<QDomElement> found;
  KrCuiWalk(element, name, [&found](const QDomElement& each) {
    found.push_back(each);
    return true;
  });
  return found;
}

// The direct child elements of that name, in order.
inline std::vector<QDomElement> KrCuiChildren(const QDomElement& element, const QString& name)
{
  std::vector<QDomElement> found;
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    if (KrCuiName(child) == name)
      found.push_back(child);
  return found;
}
