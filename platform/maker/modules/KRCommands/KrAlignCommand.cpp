/*
 * Asks for the objects and up to three pairs of points, has KrAlignTransform turn the pairs into
 * one matrix and applies that matrix to each selected entity. The number of pairs the user gives
 * decides the kind of alignment, and only two pairs lead to the scale question. Nothing in the
 * drawing is changed until a matrix has been found, so ending the prompts early leaves the objects
 * as they were.
 */
#include "KrAlignCommand.h"

#include "KrAlignPlan.h"
#include "KrCommandInput.h"
#include "KrDimensionPlacement.h"
#include "KrDimensionPick.h"

#include <kit/DbEntity.h>
#include <kit/OdError.h>

#include <QCoreApplication>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrAlignCommand", text); }

// The pairs of points; false when the user ends before the first pair.
bool askPairs(CKrCommandInput& input, std::vector<OdGePoint3d>& sources, std::vector<OdGePoint3d>& destinations)
{
  const QString sourceTexts[] = {tr("Specify first source point"), tr("Specify second source point or <continue>"),
                                 tr("Specify third source point or <continue>")};
  const QString destinationTexts[] = {tr("Specify first destination point"), tr("Specify second destination point"),
                                      tr("Specify third destination point")};
  for (int i = 0; i < 3; ++i)
  {
    OdGePoint3d source, destination;
    const CKrAnswer first = input.point(sourceTexts[i], CKrKeywords(), source);
    // Enter is an ending only once a pair is complete: at the second source prompt it returns true
    // with one pair, which gives a plain move. Enter at the first prompt, or a cancel at any of
    // them, returns false.
    if (!first.isValue())
      return i > 0 && first.isEnter();
    // The source point is the base point of the destination prompt. An end here drops the whole
    // command, even after complete pairs.
    const OdGePoint3d* base = &source;
    if (!input.point(destinationTexts[i], CKrKeywords(), destination, base).isValue())
      return false;
    // Both lists grow together, so they are always of equal length.
    sources.push_back(source);
    destinations.push_back(destination);
  }
  return true;
}
} // namespace

OdString CKrAlignCommand::globalName() const { return L"ALIGN"; }

void CKrAlignCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  std::vector<OdDbObjectId> ids;
  if (!KrSelectObjects(context, ids))
    return;
  for (;;)
  {
    // Declared inside the loop so that a new round starts without the refused points; the
    // selection is kept.
    std::vector<OdGePoint3d> sources, destinations;
    if (!askPairs(input, sources, destinations))
      return;
    bool scale = false;
    if (sources.size() == 2)
    {
      const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
      // The 1 makes No the default, and is(0) is true for Yes alone.
      scale = input.keyword(tr("Scale objects based on alignment points?"), yesNo, 1).is(0);
    }
    OdGeMatrix3d transform;
    if (!KrAlignTransform(sources, destinations, scale, transform))
    {
      KrWriteLine(input, tr("The points do not define an alignment: the source or destination points coincide "
                            "or lie on one line. Specify them again."));
      continue;
    }
    for (const OdDbObjectId& id : ids)
    {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
      if (!entity.isNull())
        entity->transformBy(transform);
    }
    return;
  }
}
