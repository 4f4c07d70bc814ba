// Macro files of a given depth for the tests of the readers and writers:
// the text of a chain of commands, and the depth of a written file.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>

namespace deep_macros
{
// A chain of commands, each nested in the one before.
inline QByteArray nestedMacro(const char* name, int levels)
{
  QByteArray text = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"") + name + "\">";
  for (int i = 0; i < levels; ++i)
    text += "<action type=\"command\" name=\"REDRAW\">";
  for (int i = 0; i < levels; ++i)
    text += "</action>";
  return text + "</macro>\n";
}

// The deepest element of a file, told by a reader that keeps its own stack; -1 when it is not well-formed.
inline int fileDepth(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  QXmlStreamReader reader(&file);
  int depth = 0, deepest = 0;
  while (!reader.atEnd())
  {
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement)
      deepest = std::max(deepest, ++depth);
    else if (token == QXmlStreamReader::EndElement)
      --depth;
  }
  return reader.hasError() ? -1 : deepest;
}

inline bool writeFile(const QString& path, const QByteArray& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}
} // namespace deep_macros
