// The settings XML file format: root "settings", a "group" element for each
// inner name of a key and a "setting" element with a type and a value for each
// key.
#include "settings/KrSettingsImpl.h"
#include "settings/KrXmlWarning.h"

#include <kernel/KrIncrementalTimer.h>

#include <QDomDocument>
#include <QIODevice>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>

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

// Settings files carry no document type and nest only a few levels. Both are
// checked before the document is built, so that no file can have the parser
// expand entities without end or nest it beyond the stack.
bool isPlainXml(const QByteArray& text)
{
  QXmlStreamReader reader(text);
  int depth = 0;
  while (!reader.atEnd())
  {
    switch (reader.readNext())
    {
      case QXmlStreamReader::DTD: return false;
      case QXmlStreamReader::StartElement:
        if (++depth > kMaxDepth)
          return false;
        break;
      case QXmlStreamReader::EndElement: --depth; break;
      default: break;
    }
  }
  return !reader.hasError();
}

// Every named child element, each read under its own key.
void readChildren(const QDomElement& element, const QString& key, QMap<QString, QVariant>& map)
{
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
  {
    const QString name = child.attribute(CKrSettingsImpl::q_strName);
    if (!name.isEmpty())
      CKrSettingsImpl::ReadXmlElement(child, joined(key, name), map);
  }
}
}

bool CKrSettingsImpl::ReadXmlFile(QIODevice& device, QMap<QString, QVariant>& map)
{
  CKrIncrementalTimerHelper timer(L"CKrSettingsImpl::ReadXmlFile");
  const QByteArray text = device.readAll();
  QDomDocument document;
  if (!isPlainXml(text) || !document.setContent(text, false))
    return false;
  // A file of another kind is not read as settings.
  const QDomElement root = document.documentElement();
  if (root.isNull() || root.tagName() != kRoot)
    return false;
  ReadXmlElement(root, QString(), map);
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
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    WriteXmlElement(document, root, it.key(), it.value());

  QTextStream stream(&device);
  stream.setCodec("UTF-8");
  stream.setAutoDetectUnicode(false);
  document.save(stream, 4, QDomNode::EncodingFromTextStream);
  stream.flush();

  QDomImplementation::setInvalidDataPolicy(policy);
  // A device that refuses the data fails the write, so that the file on disk is kept.
  return stream.status() == QTextStream::Ok;
}

void CKrSettingsImpl::ReadXmlElement(const QDomElement& element, const QString& key, QMap<QString, QVariant>& map)
{
  if (!element.hasAttribute(q_strType))
  {
    readChildren(element, key, map);
    return;
  }

  const int type = QVariant::nameToType(element.attribute(q_strType).toLatin1().constData());
  QVariant value;
  if (type == QMetaType::QVariantList)
  {
    QVariantList items;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
    {
      const QString name = child.attribute(q_strName);
      if (name.isEmpty())
        continue;
      const QString childKey = joined(key, name);
      ReadXmlElement(child, childKey, map);
      if (isListItemName(name) && child.hasAttribute(q_strType))
        items.append(map.value(childKey));
    }
    value = items;
  }
  else
  {
    if (type == QMetaType::QByteArray)
      value = QByteArray::fromBase64(element.attribute(q_strValue).toLatin1());
    else
      value = valueOfText(element.attribute(q_strValue), type);
    // Keys below a key that has a value of its own.
    readChildren(element, key, map);
  }
  if (!key.isEmpty())
    map.insert(key, value);
}

void CKrSettingsImpl::WriteXmlElement(QDomDocument& document, QDomElement& parent, const QString& key,
                                      const QVariant& value)
{
  const QStringList parts = key.split(q_strSeparator, Qt::SkipEmptyParts);
  if (parts.isEmpty())
    return;

  QDomElement current = parent;
  for (int i = 0; i < parts.size(); ++i)
  {
    const QString part = xmlText(parts[i]);
    QDomElement match;
    for (QDomElement child = current.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
      if (child.attribute(q_strName).compare(part, Qt::CaseInsensitive) == 0)
      {
        match = child;
        break;
      }
    if (match.isNull())
    {
      match = document.createElement(i + 1 < parts.size() ? q_strGroup : q_strSetting);
      match.setAttribute(q_strName, part);
      current.appendChild(match);
    }
    current = match;
  }

  const char* typeName = QVariant::typeToName(value.userType());
  current.setAttribute(q_strType, typeName ? QString::fromLatin1(typeName) : QString());
  if (value.userType() == QMetaType::QVariantList)
  {
    const QVariantList items = value.toList();
    for (int i = 0; i < items.size(); ++i)
      WriteXmlElement(document, current, kListElement + QString::number(i), items[i]);
  }
  else if (value.userType() == QMetaType::QByteArray)
    current.setAttribute(q_strValue, QString::fromLatin1(value.toByteArray().toBase64()));
  else
    current.setAttribute(q_strValue, xmlText(value.toString()));
}
