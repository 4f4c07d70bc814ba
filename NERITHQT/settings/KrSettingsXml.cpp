// The settings XML file format: root "settings", a "group" element for each
// inner name of a key and a "setting" element with a type and a value for each
// key.
#include "settings/KrSettingsImpl.h"
#include "settings/KrXmlWarning.h"

#include <kernel/KrIncrementalTimer.h>

#include <QDomDocument>
#include <QHash>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>

#include <vector>

namespace
{
const QString kRoot = QStringLiteral("settings");
const QString kListElement = QStringLiteral("list_element_");
const int kMaxDepth = 256;

QString joined(const QString& key, const QString& name)
{
  return key.isEmpty() ? name : key + CKrSettingsImpl::q_strSeparator + name;
}

// "list_element_" followed by decimal digits.
bool isListItemName(const QString& name)
{
  if (!name.startsWith(kListElement) || name.size() == kListElement.size())
    return false;
  for (int i = kListElement.size(); i < name.size(); ++i)
    if (!name[i].isDigit())
      return false;
  return true;
}

// Drops the characters that XML 1.0 cannot carry, so that the file written
// always reads back.
QString xmlText(const QString& text)
{
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i)
  {
    const QChar c = text[i];
    const ushort u = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
    {
      out += c;
      out += text[++i];
      continue;
    }
    if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD))
      continue;
    out += c;
  }
  return out;
}

// The value of a "value" text read as the named type. An unknown type name
// keeps the text; a known type that has no text form gives its empty value.
QVariant valueOfText(const QString& text, int type)
{
  QVariant value(text);
  if (type == QMetaType::UnknownType || type >= QMetaType::User || type == QMetaType::QString)
    return value;
  if (type == QMetaType::QStringList && text.isEmpty())
    return QStringList();
  if (value.canConvert(type))
  {
    // A text that does not convert leaves the type's empty value.
    value.convert(type);
    return value;
  }
  return QVariant(QVariant::Type(type));
}

// One open element of the file being read: the key it is read under (none
// when it is left out), its type when it has one, and its value so far.
struct OpenElement
{
  QString name;
  QString key;
  bool read = false;
  bool typed = false;
  bool list = false;
  QVariant value;
  QVariantList items;
};

// The element just opened, under the one that holds it: a child without a
// name is left out with everything below it.
OpenElement opened(const QXmlStreamReader& reader, const OpenElement* parent)
{
  OpenElement element;
  const QXmlStreamAttributes attributes = reader.attributes();
  element.name = attributes.value(CKrSettingsImpl::q_strName).toString();
  element.read = !parent || (parent->read && !element.name.isEmpty());
  if (!element.read)
    return element;
  element.key = parent ? joined(parent->key, element.name) : QString();
  element.typed = attributes.hasAttribute(CKrSettingsImpl::q_strType);
  if (!element.typed)
    return element;
  const int type = QVariant::nameToType(attributes.value(CKrSettingsImpl::q_strType).toLatin1().constData());
  element.list = type == QMetaType::QVariantList;
  const QString text = attributes.value(CKrSettingsImpl::q_strValue).toString();
  if (element.list)
    element.value = QVariantList();
  else if (type == QMetaType::QByteArray)
    element.value = QByteArray::fromBase64(text.toLatin1());
  else
    element.value = valueOfText(text, type);
  return element;
}

// Settings files carry no document type and nest only a few levels: a file
// with either fails, so that no file can have the parser expand entities
// without end. The file is read in one pass; a key below a key that has a
// value of its own is kept too, and a list takes its numbered items.
bool readSettings(const QByteArray& text, QMap<QString, QVariant>& map)
{
  QXmlStreamReader reader(text);
  std::vector<OpenElement> open;
  while (!reader.atEnd())
  {
    switch (reader.readNext())
    {
    case QXmlStreamReader::DTD: return false;
    case QXmlStreamReader::StartElement:
      if (open.size() >= size_t(kMaxDepth) || (open.empty() && reader.qualifiedName() != kRoot))
        return false;
      open.push_back(opened(reader, open.empty() ? nullptr : &open.back()));
      break;
    case QXmlStreamReader::EndElement:
    {
      OpenElement element = std::move(open.back());
      open.pop_back();
      if (!element.read || !element.typed)
        break;
      if (element.list)
        element.value = element.items;
      if (!element.key.isEmpty())
        map.insert(element.key, element.value);
      if (!open.empty() && open.back().list && isListItemName(element.name))
        open.back().items.append(element.value);
      break;
    }
    default: break;
    }
  }
  return !reader.hasError();
}

// The elements written so far, by the path of their names without regard to
// case, so that each part of a key finds its element without a search of its
// siblings.
typedef QHash<QString, QDomElement> CKrXmlElementIndex;

struct CKrXmlPlace
{
  QDomElement element;
  QString path; // case-folded names from the root, each after a separator
};

// The element of the key below place, made with the groups above it where
// missing; a name matches without regard to case and keeps its first spelling.
void writeElement(QDomDocument& document, const CKrXmlPlace& place, CKrXmlElementIndex& index, const QString& key,
                  const QVariant& value)
{
  const QStringList parts = key.split(CKrSettingsImpl::q_strSeparator, Qt::SkipEmptyParts);
  if (parts.isEmpty())
    return;

  CKrXmlPlace current = place;
  for (int i = 0; i < parts.size(); ++i)
  {
    const QString part = xmlText(parts[i]);
    current.path += CKrSettingsImpl::q_strSeparator + part.toCaseFolded();
    QDomElement& match = index[current.path];
    if (match.isNull())
    {
      match = document.createElement(i + 1 < parts.size() ? CKrSettingsImpl::q_strGroup : CKrSettingsImpl::q_strSetting);
      match.setAttribute(CKrSettingsImpl::q_strName, part);
      current.element.appendChild(match);
    }
    current.element = match;
  }

  const char* typeName = QVariant::typeToName(value.userType());
  current.element.setAttribute(CKrSettingsImpl::q_strType, typeName ? QString::fromLatin1(typeName) : QString());
  if (value.userType() == QMetaType::QVariantList)
  {
    const QVariantList items = value.toList();
    for (int i = 0; i < items.size(); ++i)
      writeElement(document, current, index, kListElement + QString::number(i), items[i]);
  }
  else if (value.userType() == QMetaType::QByteArray)
    current.element.setAttribute(CKrSettingsImpl::q_strValue, QString::fromLatin1(value.toByteArray().toBase64()));
  else
    current.element.setAttribute(CKrSettingsImpl::q_strValue, xmlText(value.toString()));
}
}

bool CKrSettingsImpl::ReadXmlFile(QIODevice& device, QMap<QString, QVariant>& map)
{
  CKrIncrementalTimerHelper timer(L"CKrSettingsImpl::ReadXmlFile");
  // What a file that fails gave is not kept.
  QMap<QString, QVariant> read;
  if (!readSettings(device.readAll(), read))
    return false;
  if (map.isEmpty())
    map.swap(read);
  else
    for (auto it = read.constBegin(); it != read.constEnd(); ++it)
      map.insert(it.key(), it.value());
  return true;
}

bool CKrSettingsImpl::WriteXmlFile(QIODevice& device, const QMap<QString, QVariant>& map)
{
  CKrIncrementalTimerHelper timer(L"CKrSettingsImpl::WriteXmlFile");
  const QDomImplementation::InvalidDataPolicy policy = QDomImplementation::invalidDataPolicy();
  QDomImplementation::setInvalidDataPolicy(QDomImplementation::ReturnNullNode);

  QDomDocument document;
  for (const QString& line : KrXmlWarningLines())
    document.appendChild(document.createComment(line));
  QDomElement root = document.createElement(kRoot);
  document.appendChild(root);
  CKrXmlElementIndex index;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    writeElement(document, {root, QString()}, index, it.key(), it.value());

  QTextStream stream(&device);
  stream.setCodec("UTF-8");
  stream.setAutoDetectUnicode(false);
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  stream.flush();

  QDomImplementation::setInvalidDataPolicy(policy);
  // A device that refuses the data fails the write, so that the file on disk is kept.
  return stream.status() == QTextStream::Ok;
}

