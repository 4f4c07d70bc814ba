// The ".am" file of an action macro: XML in UTF-8, one "action" element per
// saved record under the root "macro", the records of a command nested in its
// element. Read and written by a walk with a stack of its own: no document of
// the whole file is built, and neither side recurses by the file's depth.
#include "actionrecorder/KrActionMacroImpl.h"
#include "actionrecorder/KrActionRecordsImpl.h"

#include "files/KrXmlLimits.h"
#include "files/KrXmlWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

const qint64 CKrActionMacroImpl::kMaxFileSize = 16 * 1024 * 1024;

namespace
{
void fail(CKrString* reason, const QString& text)
{
  if (reason)
    *reason = CKrString(text);
}

QString tr(const char* text) { return QCoreApplication::translate("CKrActionMacroImpl", text); }

const QString kAction = QStringLiteral("action");

// ---------------------------------------------------------------------------
// Writing

// A line break and the indentation of the depth (which stops growing some levels down).
void newLine(QXmlStreamWriter& writer, int depth)
{
  writer.writeCharacters(QLatin1Char('\n') + KrXmlIndentation(depth));
}

// The elements a record writes inside its own (a selection's steps and
// their points): a depth of the record's kind, not of the file.
void writeData(QXmlStreamWriter& writer, const QDomElement& parent, int depth)
{
  for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
  {
    newLine(writer, depth);
    writer.writeStartElement(child.tagName());
    KrWriteSortedAttributes(writer, child);
    if (!child.firstChildElement().isNull())
    {
      writeData(writer, child, depth + 1);
      newLine(writer, depth);
    }
    writer.writeEndElement();
  }
}

// The records in "action" elements inside the open element, a command's
// nested records inside its element, and the element's end; the open lists
// are a stack of their own.
void writeRecords(QXmlStreamWriter& writer, const CKrActionRecordArray& records)
{
  struct Open
  {
    const CKrActionRecordArray* records;
    unsigned int next;
    bool written;
  };
  std::vector<Open> open{{&records, 0, false}};
  QDomDocument scratch;
  while (!open.empty())
  {
    Open& top = open.back();
    const int depth = int(open.size());
    if (top.next == top.records->size())
    {
      if (top.written)
        newLine(writer, depth - 1);
      writer.writeEndElement();
      open.pop_back();
      continue;
    }
    CKrActionRecord* record = (*top.records)[top.next++].get();
    CKrActionSaver* saver = KrGetSaver(record);
    QDomElement element = scratch.createElement(kAction);
    if (!saver || !saver->SaveXML(element))
      continue;
    top.written = true;
    newLine(writer, depth);
    writer.writeStartElement(kAction);
    KrWriteSortedAttributes(writer, element);
    const bool data = !element.firstChildElement().isNull();
    if (data)
      writeData(writer, element, depth + 1);
    auto* command = dynamic_cast<CKrUserCommand*>(record);
    if (command && !command->GetNestedActions().isEmpty())
      open.push_back(Open{&command->GetNestedActions(), 0, data});
    else
    {
      if (data)
        newLine(writer, depth);
      writer.writeEndElement();
    }
  }
}

// ---------------------------------------------------------------------------
// Reading

// An "action" element being read: its attributes and the data elements in
// it (a document of its own), and the records nested in it so far.
struct OpenAction
{
  QDomElement element;
  QDomElement cursor;
  CKrActionRecordArray nested;
};

// What an element is to the reader: the root, an action (under the root or
// under an action), data of the action it is in, or nothing read.
enum class Kind
{
  Root,
  Action,
  Data,
  Ignored
};

class MacroReader
{
public:
  explicit MacroReader(const QByteArray& text) : m_reader(text) {}

  // False with the reason, its line and column, when the text is not
  // well-formed or goes beyond the limits.
  bool read(QString& reason);
  const QString& name() const { return m_name; }
  const CKrActionRecordArray& records() const { return m_records; }

private:
  void start();
  void end();
  QDomElement newElement(const QString& tag);

  QXmlStreamReader m_reader;
  CKrXmlLimits m_limits;
  QDomDocument m_scratch;
  std::vector<Kind> m_kinds;
  std::vector<OpenAction> m_open;
  QString m_name;
  CKrActionRecordArray m_records;
};

bool MacroReader::read(QString& reason)
{
  QString refused;
  while (!m_reader.atEnd() && refused.isEmpty())
  {
    const QXmlStreamReader::TokenType token = m_reader.readNext();
    if (!m_limits.Take(token, refused))
      break;
    if (token == QXmlStreamReader::StartElement)
      start();
    else if (token == QXmlStreamReader::EndElement)
      end();
  }
  if (refused.isEmpty() && !m_reader.hasError())
    return true;
  QString what = refused.isEmpty() ? m_reader.errorString() : refused;
  if (what.endsWith(QLatin1Char('.')))
    what.chop(1);
  reason = tr("%1 (line %2, column %3)")
               .arg(what)
               .arg(m_reader.lineNumber())
               .arg(m_reader.columnNumber());
  return false;
}

QDomElement MacroReader::newElement(const QString& tag)
{
  QDomElement element = m_scratch.createElement(tag);
  for (const QXmlStreamAttribute& attribute : m_reader.attributes())
    element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
  return element;
}

void MacroReader::start()
{
  if (m_kinds.empty())
  {
    m_name = m_reader.attributes().value(QStringLiteral("name")).toString();
    m_kinds.push_back(Kind::Root);
    return;
  }
  const Kind parent = m_kinds.back();
  const QString tag = m_reader.qualifiedName().toString();
  Kind kind = Kind::Ignored;
  if (tag == kAction && (parent == Kind::Root || parent == Kind::Action))
  {
    kind = Kind::Action;
    OpenAction open;
    open.element = newElement(tag);
    open.cursor = open.element;
    m_open.push_back(std::move(open));
  }
  else if (tag != kAction && (parent == Kind::Action || parent == Kind::Data))
  {
    kind = Kind::Data;
    QDomElement data = newElement(tag);
    m_open.back().cursor.appendChild(data);
    m_open.back().cursor = data;
  }
  m_kinds.push_back(kind);
}

void MacroReader::end()
{
  const Kind kind = m_kinds.back();
  m_kinds.pop_back();
  if (kind == Kind::Data)
    m_open.back().cursor = m_open.back().cursor.parentNode().toElement();
  if (kind != Kind::Action)
    return;
  OpenAction open = std::move(m_open.back());
  m_open.pop_back();
  // A prompt answer may be typed "interaction" at the top level only.
  CKrActionRecordPtr record = KrLoadRecord(open.element, m_open.empty());
  if (record.isNull())
    return;
  if (auto* command = dynamic_cast<CKrUserCommand*>(record.get()))
    command->GetNestedActions().append(open.nested);
  (m_open.empty() ? m_records : m_open.back().nested).push_back(record);
}
} // namespace

bool CKrActionMacroImpl::Save(const CKrString& path, CKrString* reason)
{
  const QString file = path.toQString();
  const QString folder = QFileInfo(file).absolutePath();
  if (file.isEmpty() || !QDir().mkpath(folder))
    return fail(reason, tr("The folder \"%1\" cannot be created.").arg(folder)), false;
  // The new text goes to a file beside the old one, which it replaces only
  // once it is whole.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    return fail(reason, tr("The file \"%1\" cannot be written: %2").arg(file, out.errorString())), false;
  QXmlStreamWriter writer(&out);
  writer.setCodec("UTF-8");
  writer.writeStartDocument();
  newLine(writer, 0);
  writer.writeStartElement(QStringLiteral("macro"));
  writer.writeAttribute(QStringLiteral("name"), m_globalName.toQString());
  writeRecords(writer, m_actions);
  newLine(writer, 0);
  writer.writeEndDocument();
  if (writer.hasError())
    out.cancelWriting();
  if (writer.hasError() || !out.commit())
    return fail(reason, tr("The file \"%1\" cannot be written: %2").arg(file, out.errorString())), false;
  return true;
}

bool CKrActionMacroImpl::Load(const CKrString& path, CKrString* reason, bool* damaged)
{
  if (damaged)
    *damaged = false;
  QByteArray text;
  QString why;
  if (!KrReadRegularFile(path.toQString(), kMaxFileSize, text, why))
  {
    // A file too large to be read is damaged; one that cannot be opened is not.
    if (damaged)
      *damaged = QFileInfo(path.toQString()).isFile() && QFileInfo(path.toQString()).size() > kMaxFileSize;
    return fail(reason, why), false;
  }
  MacroReader reader(text);
  if (damaged)
    *damaged = true;
  if (!reader.read(why))
    return fail(reason, why), false;
  if (reader.name().isEmpty())
    return fail(reason, tr("the macro has no name")), false;
  if (damaged)
    *damaged = false;
  SetName(CKrString(reader.name()), CKrString(reader.name()));
  m_actions.append(reader.records());
  return true;
}
