/*
 * Holds an ordered list of named scales, each a pair of paper and drawing units, and carries it to
 * and from XML. Writer and reader share the element names scalelist and scale and the attributes
 * name, paper and drawing, so they must change together. Names are looked up by IndexOf, which
 * Remove and Refusal both build on. Refusal only gives its verdict as text; loading a file applies
 * its own test of the units instead.
 */
#include <maker/KrScaleList.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CKrScaleList CKrScaleList::CreateDefault()
{
  CKrScaleList list;
  // Architectural scales are reduced to inches: 1/8" to a foot is 12 / (1/8) = 96, so 1 to 96.
  // Enlargements have the larger number on paper, as 2 to 1.
  static const struct
  {
    const char* name;
    double paper, drawing;
  } scales[] = {{"1:1", 1, 1},         {"1:2", 1, 2},          {"1:4", 1, 4},           {"1:5", 1, 5},
                {"1:8", 1, 8},         {"1:10", 1, 10},        {"1:16", 1, 16},         {"1:20", 1, 20},
                {"1:30", 1, 30},       {"1:40", 1, 40},        {"1:50", 1, 50},         {"1:100", 1, 100},
                {"2:1", 2, 1},         {"4:1", 4, 1},          {"8:1", 8, 1},           {"10:1", 10, 1},
                {"100:1", 100, 1},     {"1/128\" = 1'-0\"", 1, 1536}, {"1/64\" = 1'-0\"", 1, 768},
                {"1/32\" = 1'-0\"", 1, 384}, {"1/16\" = 1'-0\"", 1, 192}, {"3/32\" = 1'-0\"", 1, 128},
                {"1/8\" = 1'-0\"", 1, 96}, {"3/16\" = 1'-0\"", 1, 64}, {"1/4\" = 1'-0\"", 1, 48},
                {"3/8\" = 1'-0\"", 1, 32}, {"1/2\" = 1'-0\"", 1, 24}, {"3/4\" = 1'-0\"", 1, 16},
                {"1\" = 1'-0\"", 1, 12}, {"1-1/2\" = 1'-0\"", 1, 8}, {"3\" = 1'-0\"", 1, 4},
                {"6\" = 1'-0\"", 1, 2},  {"1'-0\" = 1'-0\"", 1, 1}};
  for (const auto& s : scales)
    list.Add(Scale{QString::fromUtf8(s.name), s.paper, s.drawing});
  return list;
}

bool CKrScaleList::SaveScaleList(const QString& path) const
{
  // QSaveFile makes no folders, so the path is made first; a failure here shows up when the file
  // is opened.
  QDir().mkpath(QFileInfo(path).absolutePath());
  // The data goes to a temporary file that replaces the target only in commit, so a failed save
  // leaves the earlier file as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QXmlStreamWriter xml(&file);
  xml.setAutoFormatting(true);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("scalelist"));
  for (const Scale& scale : m_scales)
  {
    xml.writeStartElement(QStringLiteral("scale"));
    xml.writeAttribute(QStringLiteral("name"), scale.name);
    // With 17 significant digits a double reads back as the same value, which operator== needs
    // since it compares units exactly.
    xml.writeAttribute(QStringLiteral("paper"), QString::number(scale.paperUnits, 'g', 17));
    xml.writeAttribute(QStringLiteral("drawing"), QString::number(scale.drawingUnits, 'g', 17));
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndDocument();
  return !xml.hasError() && file.commit();
}

bool CKrScaleList::LoadScaleList(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QXmlStreamReader xml(&file);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("scalelist"))
    return false;
  // Filled apart from m_scales, so that a malformed file leaves the present list alone.
  std::vector<Scale> scales;
  while (xml.readNextStartElement())
  {
    if (xml.name() == QLatin1String("scale"))
    {
      Scale scale;
      scale.name = xml.attributes().value(QStringLiteral("name")).toString();
      bool paperOk = false, drawingOk = false;
      scale.paperUnits = xml.attributes().value(QStringLiteral("paper")).toDouble(&paperOk);
      scale.drawingUnits = xml.attributes().value(QStringLiteral("drawing")).toDouble(&drawingOk);
      if (paperOk && drawingOk && scale.paperUnits > 0 && scale.drawingUnits > 0)
        scales.push_back(scale);
    }
    // Moves past the end of this element. Without it the next readNextStartElement would meet that
    // end, return false and stop the loop after the first scale.
    xml.skipCurrentElement();
  }
  // The loop ends on a syntax error just as it does at the closing tag, so the two are told apart
  // here.
  if (xml.hasError())
    return false;
  m_scales = std::move(scales);
  return true;
}

// Case and the outer blanks of the wanted name don't count; the first match wins, and -1 means
// none.
int CKrScaleList::IndexOf(const QString& name) const
{
  const QString wanted = name.trimmed();
  for (size_t i = 0; i < m_scales.size(); ++i)
    if (m_scales[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
      return int(i);
  return -1;
}

bool CKrScaleList::Remove(const QString& name)
{
  const int index = IndexOf(name);
  if (index < 0)
    return false;
  m_scales.erase(m_scales.begin() + index);
  return true;
}

// An empty result means the scale is accepted. The index in except is the scale being edited,
// which may keep its own name.
QString CKrScaleList::Refusal(const Scale& scale, int except) const
{
  auto tr = [](const char* text) { return QCoreApplication::translate("CKrScaleList", text); };
  if (scale.name.trimmed().isEmpty())
    return tr("A scale needs a name.");
  const int index = IndexOf(scale.name);
  if (index >= 0 && index != except)
    return tr("A scale named \"%1\" already exists.").arg(scale.name.trimmed());
  // Written as not greater than zero, so that NaN is refused too.
  if (!(scale.paperUnits > 0.0) || !(scale.drawingUnits > 0.0))
    return tr("The paper and drawing units must be greater than zero.");
  return QString();
}

// Order matters, and names must agree in case here, unlike in IndexOf.
bool CKrScaleList::operator==(const CKrScaleList& other) const
{
  if (m_scales.size() != other.m_scales.size())
    return false;
  for (size_t i = 0; i < m_scales.size(); ++i)
  {
    const Scale &a = m_scales[i], &b = other.m_scales[i];
    if (a.name != b.name || a.paperUnits != b.paperUnits || a.drawingUnits != b.drawingUnits)
      return false;
  }
  return true;
}
