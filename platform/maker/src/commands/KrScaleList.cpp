#include <maker/KrScaleList.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

CKrScaleList CKrScaleList::CreateDefault()
{
  CKrScaleList list;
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
  QDir().mkpath(QFileInfo(path).absolutePath());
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
  std::vector<Scale> scales;
  bool root = false;
  while (!xml.atEnd())
  {
    if (!xml.readNextStartElement())
      continue;
    if (xml.name() == QLatin1String("scalelist"))
    {
      root = true;
      continue;
    }
    if (xml.name() != QLatin1String("scale"))
    {
      xml.skipCurrentElement();
      continue;
    }
    Scale scale;
    scale.name = xml.attributes().value(QStringLiteral("name")).toString();
    bool paperOk = false, drawingOk = false;
    scale.paperUnits = xml.attributes().value(QStringLiteral("paper")).toDouble(&paperOk);
    scale.drawingUnits = xml.attributes().value(QStringLiteral("drawing")).toDouble(&drawingOk);
    if (paperOk && drawingOk && scale.paperUnits > 0 && scale.drawingUnits > 0)
      scales.push_back(scale);
    xml.skipCurrentElement();
  }
  if (xml.hasError() || !root)
    return false;
  m_scales = std::move(scales);
  return true;
}
