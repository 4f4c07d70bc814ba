/*
 * Turns property values into the text a user reads, and typed text back into values, by the kind
 * in the property's description. KrPropertyValueText writes and KrParsePropertyValue reads, each
 * with a units formatter made for the drawing and with the shared colour and lineweight helpers.
 * KrPropertyChoices supplies the fixed texts or table names that can be picked for a kind. Words
 * such as "ByLayer" pass through the same translation in both directions, so what is shown is also
 * recognised when typed.
 */
#include <maker/KrPropertyValueText.h>

#include <maker/KrLayerTable.h>

#include <kernel/KrUnitsFormatter.h>

#include <kit/DbDatabase.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/RxObject.h>

#include <QCoreApplication>

#include <cmath>
#include <map>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertiesPalette", text); }
using D = CKrPropertyDescription;

// The position plus one is the colour index: "Red" is 1 and "White" is 7. KrColorText and
// KrParseColorText both count on this order.
const char* const kColorNames[] = {"Red", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White"};

QStringList recordNames(const OdDbObjectId& tableId, bool skipByNames)
{
  QStringList names;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  if (table.isNull())
    return names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    const QString name = QString::fromStdWString(record->getName().c_str());
    if (!skipByNames || !name.startsWith(QLatin1String("By"), Qt::CaseInsensitive))
      names << name;
  }
  return names;
}

QString lineWeightText(int weight) { return CKrLayerTable::LineWeightText(weight); }

// Tries the texts of the three negative weights first, then millimetres: "0.25 mm" loses its unit,
// reads as 0.25 and stands for weight 25. A width that LineWeights does not hold is refused, not
// rounded, and weight is set only on success.
bool parseLineWeight(const QString& text, int& weight)
{
  for (int w : {-1, -2, -3})
    if (text.compare(lineWeightText(w), Qt::CaseInsensitive) == 0)
      return weight = w, true;
  bool ok = false;
  const double mm = QString(text).remove(QStringLiteral("mm")).trimmed().toDouble(&ok);
  // The product is seldom a whole number in floating point (0.29 * 100.0 comes out just below 29),
  // hence the tolerance.
  for (int w : CKrLayerTable::LineWeights())
    if (ok && std::fabs(mm * 100.0 - w) < 1e-6)
      return weight = w, true;
  return false;
}

bool parseNumber(const D& d, const QString& text, const CKrUnitsFormatter& units, double& value)
{
  switch (d.kind())
  {
  case D::kDistance: return units.ParseLinear(CKrString(text), value);
  case D::kAngle: return units.ParseAngle(CKrString(text), value);
  default: return units.ParseReal(CKrString(text), value);
  }
}
} // namespace

QString KrColorText(const OdCmColor& color)
{
  if (color.isByLayer())
    return tr("ByLayer");
  if (color.isByBlock())
    return tr("ByBlock");
  if (color.isByColor())
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  // Past the three checks the colour is taken as an index: 1 gives "Red", 30 gives "Color 30".
  const int index = color.colorIndex();
  if (index >= 1 && index <= 7)
    return tr(kColorNames[index - 1]);
  return tr("Color %1").arg(index);
}

// Accepts the two method words, the seven names, an index from 1 to 255 with or without the "Color
// " prefix, and three numbers split by commas. The colour is changed only when one of these forms
// matches.
bool KrParseColorText(const QString& typed, OdCmColor& color)
{
  const QString text = typed.trimmed();
  if (text.compare(tr("ByLayer"), Qt::CaseInsensitive) == 0)
    return color.setColorMethod(OdCmEntityColor::kByLayer), true;
  if (text.compare(tr("ByBlock"), Qt::CaseInsensitive) == 0)
    return color.setColorMethod(OdCmEntityColor::kByBlock), true;
  for (int i = 0; i < 7; ++i)
    if (text.compare(tr(kColorNames[i]), Qt::CaseInsensitive) == 0)
      return color.setColorIndex(OdInt16(i + 1)), true;
  QString number = text;
  if (number.startsWith(tr("Color "), Qt::CaseInsensitive))
    number = number.mid(tr("Color ").size());
  bool ok = false;
  const int index = number.toInt(&ok);
  // Other input falls through to the comma form: "255,0,0" is no single number and is read there,
  // while "300" splits into one part and is refused.
  if (ok && index >= 1 && index <= 255)
    return color.setColorIndex(OdInt16(index)), true;
  const QStringList rgb = text.split(QLatin1Char(','));
  int parts[3];
  for (int i = 0; rgb.size() == 3 && i < 3; ++i)
    if ((parts[i] = rgb[i].trimmed().toInt(&ok)), !ok || parts[i] < 0 || parts[i] > 255)
      return false;
  if (rgb.size() != 3)
    return false;
  // Reached only with all three parts between 0 and 255, so the narrowing loses nothing.
  color.setRGB(OdUInt8(parts[0]), OdUInt8(parts[1]), OdUInt8(parts[2]));
  return true;
}

QString KrPropertyValueText(const D& d, const CKrVariant& value, OdDbDatabase* database)
{
  const CKrUnitsFormatter units(database);
  switch (d.kind())
  {
  case D::kDistance: return units.FormatLinear(value.toDouble()).toQString();
  case D::kAngle: return units.FormatAngle(value.toDouble()).toQString();
  case D::kReal: return units.FormatReal(value.toDouble()).toQString();
  case D::kInteger:
    // Transparency is told from other integers by its translated name alone, so this text must
    // match the name its description carries. Of the negative values, -1 reads ByLayer and the
    // others ByBlock.
    if (d.name() == CKrString(QCoreApplication::translate("property_types", "Transparency")) && value.toInt() < 0)
      return value.toInt() == -1 ? tr("ByLayer") : tr("ByBlock");
    return QString::number(value.toInt());
  case D::kBool: return value.toBool() ? tr("Yes") : tr("No");
  case D::kPoint: return units.FormatPoint(value.toPoint()).toQString();
  case D::kColor: return KrColorText(value.toColor());
  case D::kLineweight: return lineWeightText(value.toInt());
  case D::kCollection: return tr("%1 items").arg(value.toCollection().count());
  case D::kChoice:
    for (const auto& choice : d.choiceList())
      if (choice.first == value.toInt())
        return choice.second.toQString();
    // A number without an entry in the choice list is shown as it is.
    return QString::number(value.toInt());
  default: return value.toString().toQString();
  }
}

// Returns true with value set, or false with reason set and value left as it was. A case that
// cannot read the text breaks out to the shared message at the end.
bool KrParsePropertyValue(const D& d, const QString& typed, OdDbDatabase* database, CKrVariant& value, QString& reason)
{
  const QString text = typed.trimmed();
  const CKrUnitsFormatter units(database);
  double number = 0.0;
  OdCmColor color;
  int weight = 0;
  OdGePoint3d point;
  switch (d.kind())
  {
  case D::kDistance:
  case D::kAngle:
  case D::kReal:
    if (!parseNumber(d, text, units, number))
      break;
    return value = CKrVariant(number), true;
  case D::kInteger:
    // The two words become -1 and -2, the numbers that KrPropertyValueText turns back into them
    // for Transparency.
    if (text.compare(tr("ByLayer"), Qt::CaseInsensitive) == 0 || text.compare(tr("ByBlock"), Qt::CaseInsensitive) == 0)
      return value = CKrVariant(text.compare(tr("ByLayer"), Qt::CaseInsensitive) == 0 ? -1 : -2), true;
    if (!units.ParseInt(CKrString(text), weight))
      break;
    return value = CKrVariant(weight), true;
  case D::kBool:
    // QString::compare gives 0 for equal texts, so this holds when the text is neither word.
    if (text.compare(tr("Yes"), Qt::CaseInsensitive) && text.compare(tr("No"), Qt::CaseInsensitive))
      break;
    return value = CKrVariant(text.compare(tr("Yes"), Qt::CaseInsensitive) == 0), true;
  case D::kPoint:
    if (!units.ParsePoint(CKrString(text), OdGePoint3d::kOrigin, point))
      break;
    return value = CKrVariant(point), true;
  case D::kColor:
    if (!KrParseColorText(text, color))
      break;
    return value = CKrVariant(color), true;
  case D::kLineweight:
    if (!parseLineWeight(text, weight))
      break;
    return value = CKrVariant(weight), true;
  case D::kChoice:
    for (const auto& choice : d.choiceList())
      if (choice.second.toQString().compare(text, Qt::CaseInsensitive) == 0)
        return value = CKrVariant(choice.first), true;
    break;
  case D::kCollection: reason = tr("%1 cannot be typed.").arg(d.name().toQString()); return false;
  // Takes the text as typed, not trimmed, so outer spaces stay in the value. Layer, linetype and
  // text style names end here too and are not looked up in their tables.
  default: return value = CKrVariant(CKrString(typed)), true;
  }
  // Both texts go into one arg call, so a "%2" typed by the user is not replaced by the property's
  // name.
  reason = tr("\"%1\" is not a value of %2.").arg(text, d.name().toQString());
  return false;
}

// An empty list means there is nothing to pick: the kind has no fixed texts, or its names come
// from a table and there is no drawing.
QStringList KrPropertyChoices(const D& d, OdDbDatabase* database)
{
  QStringList choices;
  switch (d.kind())
  {
  case D::kBool: return {tr("Yes"), tr("No")};
  case D::kColor:
    choices << tr("ByLayer") << tr("ByBlock");
    for (const char* name : kColorNames)
      choices << tr(name);
    return choices;
  case D::kLineweight:
    for (int w : {-1, -2, -3})
      choices << lineWeightText(w);
    for (int w : CKrLayerTable::LineWeights())
      choices << lineWeightText(w);
    return choices;
  case D::kChoice:
    for (const auto& choice : d.choiceList())
      choices << choice.second.toQString();
    return choices;
  case D::kLayer: return database ? recordNames(database->getLayerTableId(), false) : choices;
  case D::kLinetype: return database ? recordNames(database->getLinetypeTableId(), false) : choices;
  case D::kTextStyle: return database ? recordNames(database->getTextStyleTableId(), false) : choices;
  default: return choices;
  }
}

QString KrClassDisplayName(const OdRxClass* entityClass)
{
  static const std::map<std::wstring, const char*> names{
      {L"AcDbLine", "Line"},           {L"AcDbCircle", "Circle"},         {L"AcDbArc", "Arc"},
      {L"AcDbPolyline", "Polyline"},   {L"AcDbText", "Text"},             {L"AcDbMText", "MText"},
      {L"AcDbBlockReference", "Block Reference"}, {L"AcDbHatch", "Hatch"}, {L"AcDbEllipse", "Ellipse"},
      {L"AcDbSpline", "Spline"},       {L"AcDbPoint", "Point"},           {L"AcDbRotatedDimension", "Rotated Dimension"},
      {L"AcDbAlignedDimension", "Aligned Dimension"}, {L"AcDbRadialDimension", "Radial Dimension"},
      {L"AcDbDiametricDimension", "Diametric Dimension"}, {L"AcDbLeader", "Leader"}, {L"AcDbXline", "Xline"},
      {L"AcDbRay", "Ray"}};
  if (!entityClass)
    return QString();
  const std::wstring name = entityClass->name().c_str();
  const auto found = names.find(name);
  if (found != names.end())
    return tr(found->second);
  // A class without an entry above loses its prefix: "AcDbSolid" shows as "Solid". Both prefixes
  // are four letters long, which mid(4) relies on.
  QString shown = QString::fromStdWString(name);
  for (const char* prefix : {"AcDb", "OdDb"})
    if (shown.startsWith(QLatin1String(prefix)))
      return shown.mid(4);
  return shown;
}
