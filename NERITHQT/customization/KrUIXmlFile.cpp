#include "customization/KrUIXmlFile.h"

#include "customization/KrUIImpl.h"

#include "files/KrXmlWriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* after(const char* from, const char* end, const char* marker)
{
  const char* const markerEnd = marker + std::strlen(marker);
  const char* found = std::search(from, end, marker, markerEnd);
  return found == end ? nullptr : found + (markerEnd - marker);
}

bool startsWith(const char* at, const char* end, const char* prefix)
{
  const size_t length = std::strlen(prefix);
  return size_t(end - at) >= length && std::memcmp(at, prefix, length) == 0;
}

// The end of a start tag (past its ">"), its quoted values skipped; null at a
// "<" or the end of the text. empty tells a tag that closes itself.
const char* afterStartTag(const char* at, const char* end, bool& empty)
{
  for (; at < end; ++at)
  {
    if (*at == '"' || *at == '\'')
    {
      at = static_cast<const char*>(std::memchr(at + 1, *at, size_t(end - at - 1)));
      if (!at)
        return nullptr;
    }
    else if (*at == '<')
      return nullptr;
    else if (*at == '>')
    {
      empty = at[-1] == '/';
      return at + 1;
    }
  }
  return nullptr;
}

// Whether the text is read as UTF-8, where every "<" is the byte: no byte
// order mark but UTF-8's, and a declaration that names no other encoding.
bool readAsUtf8(const char*& at, const char* end)
{
  if (startsWith(at, end, "\xEF\xBB\xBF"))
    at += 3;
  if (!startsWith(at, end, "<?xml"))
    return true;
  const char* declarationEnd = after(at, end, "?>");
  if (!declarationEnd)
    return false;
  QByteArray declaration = QByteArray(at, int(declarationEnd - at)).toLower();
  declaration.replace(' ', "").replace('\t', "").replace('\r', "").replace('\n', "");
  return !declaration.contains("encoding") || declaration.contains("encoding=\"utf-8\"") ||
         declaration.contains("encoding='utf-8'");
}

// The deepest nesting of elements, read from the bytes of a well-formed UTF-8
// text; -1 for a document type and for anything else this reading does not
// follow (other encodings, text that is not well-formed), which the stream
// reader then reads. Up to the first fault the stream reader finds, this is
// the depth it counts.
int quickDepth(const QByteArray& text)
{
  const char* at = text.constData();
  const char* const end = at + text.size();
  if (!readAsUtf8(at, end))
    return -1;
  int depth = 0;
  int deepest = 0;
  while (at && (at = static_cast<const char*>(std::memchr(at, '<', size_t(end - at)))))
  {
    const char* const next = at + 1;
    if (startsWith(next, end, "!--"))
      at = after(next + 3, end, "-->");
    else if (startsWith(next, end, "![CDATA["))
      at = after(next + 8, end, "]]>");
    else if (startsWith(next, end, "?"))
      at = after(next + 1, end, "?>");
    else if (startsWith(next, end, "/"))
    {
      if (--depth < 0)
        return -1;
      at = after(next, end, ">");
    }
    else if (next < end && (std::isalpha(uchar(*next)) || *next == '_' || *next == ':' || uchar(*next) >= 0x80))
    {
      bool empty = false;
      at = afterStartTag(next, end, empty);
      if (at && !empty)
        deepest = std::max(deepest, ++depth);
    }
    else
      return -1;
    if (!at)
      return -1;
  }
  return deepest;
}

// Checks the limits before the document is built: the stream reader keeps
// its own stack, where the document builder, the document's destruction and
// every walk of the tree would recurse by the depth. A text whose bytes show
// it within them is not read a second time.
bool withinLimits(const QByteArray& text, CKrXmlParseError& error)
{
  const int depth = quickDepth(text);
  if (depth >= 0 && depth <= kKrMaxXmlDepth)
    return true;
  QXmlStreamReader reader(text);
  CKrXmlLimits limits;
  while (!reader.atEnd())
  {
    QString refused;
    if (!limits.Take(reader.readNext(), refused))
    {
      error.message = refused;
      error.line = int(reader.lineNumber());
      error.column = int(reader.columnNumber());
      return false;
    }
  }
  // Syntax errors are left to the document builder, which tells them the same way.
  return true;
}
} // namespace

bool KrParseXml(const QByteArray& text, QDomDocument& document, CKrXmlParseError* error)
{
  CKrXmlParseError local;
  CKrXmlParseError& e = error ? *error : local;
  return withinLimits(text, e) && document.setContent(text, true, &e.message, &e.line, &e.column);
}

bool KrReadXmlFile(const QString& path, QDomDocument& document, CKrXmlParseError* error)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
  {
    if (error)
      error->message = file.errorString();
    return false;
  }
  return KrParseXml(file.readAll(), document, error);
}

QDomDocument KrNewXmlDocument(bool withWarning)
{
  QDomDocument document;
  document.appendChild(
      document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  if (withWarning)
    for (const QString& line : CKrUIImpl::GetXMLWarning())
      document.appendChild(document.createComment(line));
  return document;
}

namespace
{
bool isText(const QDomNode& node) { return node.isText(); }

// Opens an element, or writes a node that has no children; true when the
// walk goes down into the node's children.
bool writeOpening(QXmlStreamWriter& writer, const QDomNode& node, int depth)
{
  const bool afterText = isText(node.previousSibling());
  if (node.isElement())
  {
    if (!afterText)
      writer.writeCharacters(KrXmlIndentation(depth));
    writer.writeStartElement(node.nodeName());
    KrWriteSortedAttributes(writer, node.toElement());
    if (node.hasChildNodes())
    {
      if (!isText(node.firstChild()))
        writer.writeCharacters(QStringLiteral("\n"));
      return true;
    }
    writer.writeEndElement();
  }
  else if (node.isCDATASection())
    writer.writeCDATA(node.nodeValue());
  else if (node.isText())
    writer.writeCharacters(node.nodeValue());
  else if (node.isComment())
  {
    writer.writeCharacters(KrXmlIndentation(depth));
    writer.writeComment(node.nodeValue());
  }
  else if (node.isProcessingInstruction())
  {
    const QDomProcessingInstruction instruction = node.toProcessingInstruction();
    if (instruction.target() == QLatin1String("xml"))
      writer.writeStartDocument();
    else
      writer.writeProcessingInstruction(instruction.target(), instruction.data());
  }
  else
    return false;
  if (!node.isText() && !isText(node.nextSibling()))
    writer.writeCharacters(QStringLiteral("\n"));
  return false;
}

void writeClosing(QXmlStreamWriter& writer, const QDomNode& element, int depth)
{
  if (!isText(element.lastChild()))
    writer.writeCharacters(KrXmlIndentation(depth));
  writer.writeEndElement();
  if (!isText(element.nextSibling()))
    writer.writeCharacters(QStringLiteral("\n"));
}

// The document in the layout of an indented document, walked without
// recursion: the depth is the file's, not the stack's.
void writeDocument(QXmlStreamWriter& writer, const QDomDocument& document)
{
  QDomNode node = document.firstChild();
  int depth = 0;
  while (!node.isNull())
  {
    if (writeOpening(writer, node, depth))
    {
      node = node.firstChild();
      ++depth;
      continue;
    }
    while (node.nextSibling().isNull() && depth > 0)
    {
      node = node.parentNode();
      writeClosing(writer, node, --depth);
    }
    node = node.nextSibling();
  }
}
} // namespace

bool KrWriteXmlFile(const QString& path, const QDomDocument& document)
{
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath()))
    return false;
  QSaveFile file(info.absoluteFilePath());
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QXmlStreamWriter writer(&file);
  writer.setCodec("UTF-8");
  writeDocument(writer, document);
  if (writer.hasError())
  {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

namespace
{
bool ownedSafely(const struct stat& status) { return status.st_uid == 0 || status.st_uid == ::geteuid(); }

bool protectedFolder(const QString& folder)
{
  struct stat status;
  if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode) || !ownedSafely(status))
    return false;
  return !(status.st_mode & (S_IWGRP | S_IWOTH)) || (status.st_mode & S_ISVTX);
}
} // namespace

bool KrIsProtectedFile(const QString& path)
{
  const QString target = QFileInfo(path).canonicalFilePath();
  if (target.isEmpty())
    return false;
  struct stat status;
  if (::stat(QFile::encodeName(target).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
      !ownedSafely(status) || (status.st_mode & (S_IWGRP | S_IWOTH)))
    return false;
  // Every folder above the path as given and above the file it leads to.
  for (const QString& start : {QFileInfo(path).absoluteFilePath(), target})
    for (QString folder = QDir::cleanPath(QFileInfo(start).absolutePath());; folder = QFileInfo(folder).absolutePath())
    {
      if (!protectedFolder(folder))
        return false;
      if (QDir(folder).isRoot())
        break;
    }
  return true;
}
