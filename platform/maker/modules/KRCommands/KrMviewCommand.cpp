/*
 * Makes viewports on the current sheet, or switches selected ones on and off. The first prompt
 * takes either a corner or an option, and the option's index decides the branch. Rectangles come
 * from two corners or from the sheet's own extent and go to the viewport creator, whose message is
 * shown when it makes nothing. Without a current sheet the command ends before it asks anything.
 */
#include "KrMviewCommand.h"

#include "KrCommandInput.h"
#include "KrDimensionPick.h"
#include "KrModifySupport.h"

#include <maker/KrViewportCreator.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>

#include <QCoreApplication>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrMviewCommand", text); }

// The sheet's limits, or its paper when it has none.
bool fitCorners(OdDbDatabase* database, OdGePoint3d& first, OdGePoint3d& second)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(CKrViewportCreator::currentSheetBlock(database).openObject());
  OdDbLayoutPtr layout = block.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(block->getLayoutId().openObject());
  if (layout.isNull())
    return false;
  OdGePoint2d low, high;
  layout->getLimits(low, high);
  // Limits count only when they have both width and height. With limits of (0,0) to (0,0) and
  // paper of 297 by 210 the corners become (0,0) and (297,210); without a usable paper size
  // either, 12 by 9 is taken so that the rectangle is never empty.
  if (!(high.x > low.x && high.y > low.y))
  {
    double width = 0.0, height = 0.0;
    layout->getPlotPaperSize(width, height);
    low = OdGePoint2d(0.0, 0.0);
    high = width > 0.0 && height > 0.0 ? OdGePoint2d(width, height) : OdGePoint2d(12.0, 9.0);
  }
  first = low.convert3d();
  second = high.convert3d();
  return true;
}

// The rectangle: two corners, or Fit; false when the user ends.
bool askRectangle(CKrCommandInput& input, OdDbDatabase* database, OdGePoint3d& first, OdGePoint3d& second)
{
  const CKrKeywords fit(tr("Fit"), QStringLiteral("Fit"));
  const CKrAnswer answer = input.point(tr("Specify first corner"), fit, first);
  if (answer.is(0))
    return fitCorners(database, first, second);
  // The second corner is asked only after a first was given, which is passed along as its base;
  // ending either prompt gives false.
  return answer.isValue() && input.corner(tr("Specify opposite corner"), CKrKeywords(), second, first).isValue();
}

void make(CKrCommandInput& input, OdEdCommandContext* context, int count, bool stacked, OdGePoint3d first,
          OdGePoint3d second)
{
  CKrViewportCreator creator(true);
  if (creator.CreateRectangularViewport(KrCommandDocumentOf(context), count, stacked, first, second).isNull())
    KrWriteLine(input, creator.message());
}

void switchViewports(OdEdCommandContext* context, CKrCommandInput& input, bool on)
{
  std::vector<OdDbObjectId> ids;
  // The selection may hold anything; objects that are not viewports are passed over without
  // stopping the rest.
  KrSelectObjects(context, ids);
  int switched = 0;
  for (const OdDbObjectId& id : ids)
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject(OdDb::kForWrite));
    if (viewport.isNull())
      continue;
    on ? viewport->setOn() : viewport->setOff();
    ++switched;
  }
  // The message is for a selection without a viewport in it; an empty selection ends quietly.
  if (!ids.empty() && switched == 0)
    KrWriteLine(input, tr("No viewport was selected."));
}

void fromObject(OdEdCommandContext* context, CKrCommandInput& input)
{
  OdDbObjectId id;
  OdGePoint3d at;
  // No options are offered here, so anything but a picked object ends the command.
  if (!KrPickWithOptions(context, tr("Select object to clip viewport"), CKrKeywords(), id, at).isValue())
    return;
  CKrViewportCreator creator(true);
  if (creator.CreateViewportByEntity(KrCommandDatabaseOf(context), id).isNull())
    KrWriteLine(input, creator.message());
}
} // namespace

OdString CKrMviewCommand::globalName() const { return L"MVIEW"; }

void CKrMviewCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  if (CKrViewportCreator::currentSheetBlock(database).isNull())
  {
    KrWriteLine(input, tr("MVIEW works on a sheet: make one current first."));
    return;
  }
  // The branches below go by position in this list: ON 0, OFF 1, Fit 2, Object 3, and the counts
  // 2, 3 and 4 at 4, 5 and 6. Adding or moving an option means changing those numbers, and the
  // count worked out from them.
  const CKrKeywords options(tr("ON OFF Fit Object 2 3 4"), QStringLiteral("ON OFF Fit Object 2 3 4"));
  OdGePoint3d first, second;
  const CKrAnswer answer = input.point(tr("Specify corner of viewport"), options, first);
  if (answer.isValue())
  {
    if (input.corner(tr("Specify opposite corner"), CKrKeywords(), second, first).isValue())
      make(input, context, 1, false, first, second);
    return;
  }
  if (answer.is(0) || answer.is(1))
    return switchViewports(context, input, answer.is(0));
  if (answer.is(2))
  {
    if (fitCorners(database, first, second))
      make(input, context, 1, false, first, second);
    return;
  }
  if (answer.is(3))
    return fromObject(context, input);
  // What is left now is one of the counts, or an answer such as Enter, which ends the command.
  if (!answer.is(4) && !answer.is(5) && !answer.is(6))
    return;
  // The index is two more than the number it stands for: "3" is option 5 and gives 3 viewports.
  const int count = answer.keyword - 2;
  bool stacked = false;
  // Only two or three viewports are asked for an arrangement; four go to the creator with stacked
  // false.
  if (count < 4)
  {
    const CKrKeywords arrangement(tr("Horizontal Vertical"), QStringLiteral("Horizontal Vertical"));
    const CKrAnswer how = input.keyword(tr("Enter viewport arrangement"), arrangement, 1);
    if (!how.is(0) && !how.is(1) && !how.isEnter())
      return;
    // Enter takes the default, index 1, so only an explicit Horizontal stacks the viewports.
    stacked = how.is(0);
  }
  // The corners are asked last, once the count and arrangement are settled, and one rectangle is
  // passed on for all the viewports together.
  if (askRectangle(input, database, first, second))
    make(input, context, count, stacked, first, second);
}
