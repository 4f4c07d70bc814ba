// The layout the writers of the application's own XML files share: elements
// indented by 4 for each level, the indentation growing no further some
// levels down (so that the size of a deep file stays in proportion to its
// content), and attributes in name order (so that the same content gives the
// same file).
#pragma once

#include <QDomElement>
#include <QString>
#include <QXmlStreamWriter>

// The spaces that indent an element of the depth.
QString KrXmlIndentation(int depth);
void KrWriteSortedAttributes(QXmlStreamWriter& writer, const QDomElement& element);
