/*
 * Asks for the type and sizes of an array, turns the answers into a list of transforms and copies
 * the selected objects once for each transform used. The questions fill the list through the
 * placement functions, and no object is copied or erased until they have succeeded. The first
 * transform leaves the objects where they are, which decides whether it is used or skipped. The
 * associative choice is shared by later runs in the session.
 */
#include "KrExplodeCommand.h"

#include "KrArrayGeometry.h"
#include "KrBlockSupport.h"
#include "KrCommandInput.h"

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/GeExtents3d.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrArrayCommand", text); }

const double kPi = 3.14159265358979323846;
// Bounds each count and also the product of rows and columns. The placement functions receive it
// too and answer with an empty list beyond it.
const int kMaxItems = 100000;

// An integer of at least the minimum; false when the user ends.
bool askCount(CKrCommandInput& input, const QString& text, const CKrKeywords& keywords, int minimum, int& value,
              CKrAnswer* keywordAnswer = nullptr)
{
  for (;;)
  {
    // value is the default offered and also receives the answer. It is written only after the
    // range test, so a refused number leaves the earlier default for the next round.
    int result = value;
    const CKrAnswer answer = input.integer(text, keywords, value, result);
    if (answer.kind == CKrAnswer::kKeyword)
    {
      // A keyword returns true as well, with value unchanged, so a caller that passes keywords has
      // to look at keywordAnswer to tell the two cases apart.
      if (keywordAnswer)
        *keywordAnswer = answer;
      return true;
    }
    if (answer.isEnter())
      result = value;
    if (result >= minimum && result <= kMaxItems)
    {
      value = result;
      return true;
    }
    KrWriteLine(input, tr("The number must be from %1 to %2.").arg(minimum).arg(kMaxItems));
  }
}

// A spacing that is not zero.
double askSpacing(CKrCommandInput& input, const QString& text)
{
  for (;;)
  {
    double value = 0.0;
    const CKrAnswer answer = input.distance(text, CKrKeywords(), 0.0, false, value);
    // A negative distance is accepted and lays the rows or columns out in the opposite direction.
    // There is no default to fall back on, so only a usable value ends the loop.
    if (answer.isValue() && value != 0.0 && std::isfinite(value))
      return value;
    KrWriteLine(input, tr("The distance must not be zero."));
  }
}

bool askRectangular(CKrCommandInput& input, std::vector<OdGeMatrix3d>& placements)
{
  int rows = 1, columns = 1;
  double angle = 0.0;
  const CKrKeywords angleWord(tr("Angle"), QStringLiteral("Angle"));
  for (;;)
  {
    // Made anew in each round: askCount writes it only for a keyword, so an Angle left from the
    // round before would keep the loop from ending.
    CKrAnswer keyword;
    if (!askCount(input, tr("Enter the number of rows (---)"), angleWord, 1, rows, &keyword))
      return false;
    if (keyword.kind != CKrAnswer::kKeyword)
      break;
    // If the answer arrives as a keyword exception, the angle stays as it was. Either way the
    // number of rows is asked again.
    try
    {
      angle = input.io()->getAngle(CKrCommandInput::prompt(tr("Specify the angle of the array"), CKrKeywords(),
                                                           QStringLiteral("0")),
                                   0, 0.0);
    }
    catch (const OdEdKeyword&)
    {
    }
  }
  for (;;)
  {
    if (!askCount(input, tr("Enter the number of columns (|||)"), CKrKeywords(), 1, columns))
      return false;
    // One row by one column is refused because only the source would stand there. The limit holds
    // for the product: 400 rows allow at most 250 columns.
    if (double(rows) * columns <= kMaxItems && rows * columns > 1)
      break;
    KrWriteLine(input, rows * columns == 1 ? tr("An array needs more than one item.")
                                           : tr("The array would have more than %1 items.").arg(kMaxItems));
  }
  // With a single row the row index stays 0, so its spacing has no effect and is not asked for;
  // the same goes for a single column.
  const double rowSpacing = rows > 1 ? askSpacing(input, tr("Enter the distance between rows (---)")) : 0.0;
  const double columnSpacing = columns > 1 ? askSpacing(input, tr("Specify the distance between columns (|||)")) : 0.0;
  placements = KrRectangularArrayPlacements(rows, columns, rowSpacing, columnSpacing, angle, kMaxItems);
  return !placements.empty();
}

OdGePoint3d referenceOf(const std::vector<OdDbObjectId>& ids)
{
  // The middle of the box round all selected objects. Objects without extents are passed over, and
  // if none has any, the world origin serves.
  OdGeExtents3d box;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    OdGeExtents3d part;
    if (!entity.isNull() && entity->getGeomExtents(part) == eOk)
      box.addExt(part);
  }
  if (!box.isValidExtents())
    return OdGePoint3d();
  return box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0;
}

bool askPolar(CKrCommandInput& input, const std::vector<OdDbObjectId>& ids, std::vector<OdGeMatrix3d>& placements)
{
  OdGePoint3d center;
  if (!input.point(tr("Specify center point of array"), CKrKeywords(), center).isValue())
    return false;
  int count = 4;
  // Two is the least number for which KrPolarArrayPlacements gives a result.
  if (!askCount(input, tr("Enter the number of items in the array"), CKrKeywords(), 2, count))
    return false;
  double fill = 360.0;
  for (;;)
  {
    try
    {
      fill = input.io()->getReal(CKrCommandInput::prompt(tr("Specify the angle to fill (+=ccw, -=cw)"),
                                                         CKrKeywords(), QStringLiteral("360")),
                                 0, 360.0);
    }
    catch (const OdEdKeyword&)
    {
      fill = 360.0;
    }
    // A negative fill runs clockwise. The value is in degrees and is converted below: 90 becomes
    // about 1.5708, and four items then stand 30 degrees apart.
    if (fill != 0.0 && std::isfinite(fill) && std::fabs(fill) <= 360.0)
      break;
    KrWriteLine(input, tr("The angle to fill must be from -360 to 360 and not zero."));
  }
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  // Every answer but No turns the items. The reference point matters only when they are not
  // turned.
  const bool rotate = !input.keyword(tr("Rotate arrayed objects?"), yesNo, 0).is(1);
  placements = KrPolarArrayPlacements(center, count, fill * kPi / 180.0, rotate, referenceOf(ids), kMaxItems);
  return !placements.empty();
}

// Copies of the sources placed by each transform but the first, into the
// sources' owners or, for an associative array, with the sources into one
// anonymous block that a reference then shows.
void placeItems(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids,
                const std::vector<OdGeMatrix3d>& placements, bool associative)
{
  OdDbObjectId blockId = associative ? KrAddAnonymousBlock(database, OdGePoint3d()) : OdDbObjectId();
  // Item 0 is the source itself. A plain array keeps the originals and starts at 1; an associative
  // one erases them and needs their copies too. Three items of two objects make four copies in the
  // first case and six in the second.
  for (size_t i = associative ? 0 : 1; i < placements.size(); ++i)
    for (const OdDbObjectId& id : ids)
    {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
      OdDbEntityPtr copy;
      if (entity.isNull() || entity->getTransformedCopy(placements[i], copy) != eOk || copy.isNull())
        continue;
      OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(
          (associative ? blockId : entity->blockId()).openObject(OdDb::kForWrite));
      if (!owner.isNull())
        owner->appendOdDbEntity(copy.get());
    }
  if (!associative)
    return;
  // The sources may go only now, since the copies above are made from them.
  for (const OdDbObjectId& id : ids)
    id.openObject(OdDb::kForWrite)->erase();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  KrAppendToCurrentSpace(database, reference.get());
}

// Until the user answers the associative question, each run starts from ARRAYASSOCIATIVITY. From
// then on the answer kept here is used for the rest of the session, whatever the variable holds.
bool s_associativeSet = false;
bool s_associative = false;
} // namespace

OdString CKrArrayCommand::globalName() const { return L"ARRAY"; }
OdString CKrDashArrayCommand::globalName() const { return L"-ARRAY"; }
OdUInt32 CKrArrayCommand::flags() const { return OdEdCommand::flags() | kUsePickset; }

void CKrArrayCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  std::vector<OdDbObjectId> ids;
  if (!KrSelectEntities(context, ids))
    return;
  if (!s_associativeSet)
    s_associative = KrIntVariable(database, L"ARRAYASSOCIATIVITY", 0) != 0;
  const CKrKeywords types(tr("Rectangular Polar ASsociative"), QStringLiteral("Rectangular Polar ASsociative"));
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  CKrAnswer type;
  for (;;)
  {
    KrWriteLine(input, tr("Associative = %1").arg(s_associative ? yesNo.local.at(0) : yesNo.local.at(1)));
    type = input.keyword(tr("Enter the type of array"), types, 0);
    // Index 2 only changes the setting, so the type is asked for again.
    if (!type.is(2))
      break;
    s_associative = input.keyword(tr("Create an associative array?"), yesNo, s_associative ? 0 : 1).is(0);
    s_associativeSet = true;
  }
  std::vector<OdGeMatrix3d> placements;
  // Anything but Polar leads to the rectangular questions.
  const bool asked = type.is(1) ? askPolar(input, ids, placements) : askRectangular(input, placements);
  if (asked)
    placeItems(database, ids, placements, s_associative);
}
