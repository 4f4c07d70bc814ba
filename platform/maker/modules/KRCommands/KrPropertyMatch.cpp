/*
 * Copies the chosen properties from one entity to another. Colour, layer, linetype, linetype scale
 * and line weight exist on every entity and are set directly. Thickness, text and dimension values
 * go through helpers that cast both sides and leave the destination alone when a cast fails, so
 * source and destination may be of different kinds.
 */
#include "KrPropertyMatch.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbDimension.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbSolid.h>
#include <kit/DbText.h>

namespace
{
// The thickness of the kinds that have one.
template <class T>
bool thicknessAs(const OdDbEntity* entity, double& value)
{
  // The cast gives null for another kind, and then value stays as it was.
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

// Tries one kind after another; the || chain stops at the first that fits. False means that the
// entity is of none of these kinds.
bool thicknessOf(const OdDbEntity* e, double& v)
{
  return thicknessAs<OdDbLine>(e, v) || thicknessAs<OdDbCircle>(e, v) || thicknessAs<OdDbArc>(e, v) ||
         thicknessAs<OdDbPolyline>(e, v) || thicknessAs<OdDbPoint>(e, v) || thicknessAs<OdDbText>(e, v) ||
         thicknessAs<OdDbSolid>(e, v);
}

void setThickness(OdDbEntity* e, double v)
{
  // Only the side effect of the chain counts, its result is dropped. A new kind has to be added
  // here and in thicknessOf.
  setThicknessAs<OdDbLine>(e, v) || setThicknessAs<OdDbCircle>(e, v) || setThicknessAs<OdDbArc>(e, v) ||
      setThicknessAs<OdDbPolyline>(e, v) || setThicknessAs<OdDbPoint>(e, v) || setThicknessAs<OdDbText>(e, v) ||
      setThicknessAs<OdDbSolid>(e, v);
}

void matchText(const OdDbEntity* source, OdDbEntity* destination)
{
  // Style and height go through these locals so that single-line and multiline text can match each
  // other in either direction.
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
  // A temporary record that belongs to no database carries the settings across. The style is set
  // first and the settings after it, so that they are laid over the new style.
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  from->getDimstyleData(values.get());
  to->setDimensionStyle(from->dimensionStyle());
  to->setDimstyleData(values.get());
  to->recomputeDimBlock(true);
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
  // The source is read first: if it has no thickness, the destination keeps its own instead of
  // getting 0.
  if (settings.thickness && thicknessOf(source, thickness))
    setThickness(destination, thickness);
  if (settings.text)
    matchText(source, destination);
  if (settings.dimension)
    matchDimension(source, destination);
}
