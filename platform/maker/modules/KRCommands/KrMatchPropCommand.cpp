#include "KrMatchPropCommand.h"

#include "KrCommandInput.h"
#include "KrDimensionPlacement.h"
#include "KrObjectPick.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbDimension.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbSolid.h>
#include <kit/DbText.h>
#include <kit/OdError.h>

#include <QCoreApplication>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrMatchPropCommand", text); }

// The thickness of the kinds that have one.
template <class T>
bool thicknessAs(const OdDbEntity* entity, double& value)
{
  if (const T* typed = T::cast(entity).get())
  {
    value = typed->thickness();
    return true;
  }
  return false;
}

template <class T>
bool setThicknessAs(OdDbEntity* entity, double value)
{
  if (T* typed = T::cast(entity).get())
  {
    typed->setThickness(value);
    return true;
  }
  return false;
}

bool thicknessOf(const OdDbEntity* e, double& v)
{
  return thicknessAs<OdDbLine>(e, v) || thicknessAs<OdDbCircle>(e, v) || thicknessAs<OdDbArc>(e, v) ||
         thicknessAs<OdDbPolyline>(e, v) || thicknessAs<OdDbPoint>(e, v) || thicknessAs<OdDbText>(e, v) ||
         thicknessAs<OdDbSolid>(e, v);
}

void setThickness(OdDbEntity* e, double v)
{
  setThicknessAs<OdDbLine>(e, v) || setThicknessAs<OdDbCircle>(e, v) || setThicknessAs<OdDbArc>(e, v) ||
      setThicknessAs<OdDbPolyline>(e, v) || setThicknessAs<OdDbPoint>(e, v) || setThicknessAs<OdDbText>(e, v) ||
      setThicknessAs<OdDbSolid>(e, v);
}

void matchText(const OdDbEntity* source, OdDbEntity* destination)
{
  OdDbObjectId style;
  double height = 0.0;
  if (const OdDbText* text = OdDbText::cast(source).get())
  {
    style = text->textStyle();
    height = text->height();
  }
  else if (const OdDbMText* mtext = OdDbMText::cast(source).get())
  {
    style = mtext->textStyle();
    height = mtext->textHeight();
  }
  else
    return;
  if (OdDbText* text = OdDbText::cast(destination).get())
  {
    text->setTextStyle(style);
    text->setHeight(height);
  }
  else if (OdDbMText* mtext = OdDbMText::cast(destination).get())
  {
    mtext->setTextStyle(style);
    mtext->setTextHeight(height);
  }
}

void matchDimension(const OdDbEntity* source, OdDbEntity* destination)
{
  const OdDbDimension* from = OdDbDimension::cast(source).get();
  OdDbDimension* to = OdDbDimension::cast(destination).get();
  if (!from || !to)
    return;
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  from->getDimstyleData(values.get());
  to->setDimensionStyle(from->dimensionStyle());
  to->setDimstyleData(values.get());
  to->recomputeDimBlock(true);
}

// The settings as "Color Layer ..." for the command line.
QString settingsText(const CKrMatchSettings& s)
{
  QStringList on;
  const std::pair<bool, QString> rows[] = {
      {s.color, tr("Color")},         {s.layer, tr("Layer")},           {s.linetype, tr("Ltype")},
      {s.linetypeScale, tr("Ltscale")}, {s.lineWeight, tr("Lineweight")}, {s.thickness, tr("Thickness")},
      {s.text, tr("Text")},           {s.dimension, tr("Dim")}};
  for (const auto& row : rows)
    if (row.first)
      on << row.second;
  return on.join(QLatin1Char(' '));
}

CKrMatchSettings s_settings;

// Settings: each keyword turns its property on or off until eXit.
void askSettings(CKrCommandInput& input)
{
  const CKrKeywords keywords(tr("Color LAyer LType LTScale LWeight THickness Text Dim eXit"),
                             QStringLiteral("Color LAyer LType LTScale LWeight THickness Text Dim eXit"));
  bool* flags[] = {&s_settings.color,      &s_settings.layer,     &s_settings.linetype,
                   &s_settings.linetypeScale, &s_settings.lineWeight, &s_settings.thickness,
                   &s_settings.text,       &s_settings.dimension};
  for (;;)
  {
    KrWriteLine(input, tr("Current active settings: %1").arg(settingsText(s_settings)));
    const CKrAnswer answer = input.keyword(tr("Enter a property to turn on or off"), keywords, 8);
    if (answer.kind != CKrAnswer::kKeyword || answer.keyword >= 8)
      return;
    *flags[answer.keyword] = !*flags[answer.keyword];
  }
}
} // namespace

void KrMatchProperties(const OdDbEntity* source, OdDbEntity* destination, const CKrMatchSettings& settings)
{
  if (settings.color)
    destination->setColor(source->color());
  if (settings.layer)
    destination->setLayer(source->layerId());
  if (settings.linetype)
    destination->setLinetype(source->linetypeId());
  if (settings.linetypeScale)
    destination->setLinetypeScale(source->linetypeScale());
  if (settings.lineWeight)
    destination->setLineWeight(source->lineWeight());
  double thickness = 0.0;
  if (settings.thickness && thicknessOf(source, thickness))
    setThickness(destination, thickness);
  if (settings.text)
    matchText(source, destination);
  if (settings.dimension)
    matchDimension(source, destination);
}

OdString CKrMatchPropCommand::globalName() const { return L"MATCHPROP"; }

void CKrMatchPropCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbObjectId sourceId;
  OdGePoint3d at;
  if (!KrPickObject(context, tr("Select source object"), CKrKeywords(), sourceId, at).isValue())
    return;
  KrWriteLine(input, tr("Current active settings: %1").arg(settingsText(s_settings)));
  const CKrKeywords keywords(tr("Settings"), QStringLiteral("Settings"));
  for (;;)
  {
    OdDbObjectId id;
    const CKrAnswer answer = KrPickObject(context, tr("Select destination object(s)"), keywords, id, at);
    if (answer.is(0))
    {
      askSettings(input);
      continue;
    }
    if (!answer.isValue())
      return;
    if (id == sourceId)
    {
      KrWriteLine(input, tr("The source object is not a destination."));
      continue;
    }
    OdDbEntityPtr source = OdDbEntity::cast(sourceId.openObject());
    OdDbEntityPtr destination = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
    if (source.isNull() || destination.isNull())
      return;
    KrMatchProperties(source.get(), destination.get(), s_settings);
  }
}
