#include "KrDimensionPlacement.h"

#include "KrDimVariables.h"
#include "KrDimensionGeometry.h"

#include <maker/KrMTextCodes.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/OdError.h>

#include <QCoreApplication>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrDimensionCommand", text); }

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }
} // namespace


void KrAskDimensionText(CKrCommandInput& input, int keyword, const QString& measured, CKrDimensionText& text)
{
  if (keyword == kKrDimAngle)
  {
    double angle = 0.0;
    const CKrAnswer answer = input.angle(tr("Specify angle of dimension text"), CKrKeywords(), 0.0, false, angle);
    if (answer.isValue())
    {
      text.hasAngle = true;
      text.angle = angle;
    }
    return;
  }
  QString typed;
  const CKrAnswer answer =
      input.string(tr("Enter dimension text"), CKrKeywords(), QStringLiteral("<>"), typed, measured);
  if (!answer.isValue())
    return;
  text.hasText = true;
  text.text = typed;
}

QString KrMeasuredText(OdDbDatabase* database, OdDbDimension* dimension)
{
  KrApplyCurrentDimVars(database, dimension);
  return fromOd(dimension->formattedMeasurement());
}

OdDbObjectId KrAddDimension(OdDbDatabase* database, CKrCommandInput& input, OdDbDimension* dimension,
                            const CKrDimensionText& text)
{
  KrApplyCurrentDimVars(database, dimension);
  if (text.hasText && text.text != QLatin1String("<>"))
    dimension->setDimensionText(toOd(text.text));
  if (text.hasAngle)
    dimension->setTextRotation(text.angle);
  // The echo shows the special codes as their signs (45° for "45%%d").
  const QString shown = KrTextWithSigns(fromOd(dimension->formattedMeasurement()));
  // KrAppendToCurrentSpace sets the drawing's defaults again: the style stays.
  const OdDbObjectId id = KrAppendToCurrentSpace(database, dimension);
  if (OdDbDimensionPtr open = OdDbDimension::cast(id.openObject(OdDb::kForWrite)))
    open->recomputeDimBlock(true);
  KrWriteLine(input, tr("Dimension text = %1").arg(shown));
  return id;
}

OdDbObjectId KrLastChainableDimension(OdDbDatabase* database)
{
  OdDbObjectId spaceId = database->getActiveLayoutBTRId();
  if (spaceId.isNull())
    spaceId = database->getModelSpaceId();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject());
  OdDbObjectId last;
  if (space.isNull())
    return last;
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbDimensionPtr dimension = OdDbDimension::cast(it->objectId().openObject());
    OdGePoint3d origin;
    if (!dimension.isNull() && KrChainOrigin(dimension.get(), false, origin))
      last = it->objectId();
  }
  return last;
}
