/*
 * Runs both chaining commands through one loop, which the virtual baseline() switches between
 * going on from the previous dimension's end and from a common origin. Each pass opens the last id
 * in the chain, asks for a point, and adds the dimension built from the two. Select pushes another
 * base onto the chain, and Undo erases what this run added.
 */
#include "KrDimChainCommands.h"

#include "KrCommandInput.h"
#include "KrDimensionGeometry.h"
#include "KrDimensionPlacement.h"
#include "KrDimensionPick.h"

#include <kit/OdError.h>

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrDimChainCommand", text); }

// A dimension a chain can go on from; false when the user ends.
bool selectBase(OdEdCommandContext* context, CKrCommandInput& input, bool baseline, OdDbObjectId& base)
{
  const QString text = baseline ? tr("Select base dimension") : tr("Select continued dimension");
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d at;
    if (!KrPickObject(context, text, CKrKeywords(), id, at).isValue())
      return false;
    OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
    OdGePoint3d origin;
    // KrChainOrigin doubles as the test for a usable base, so the loop in execute can ask it for
    // the origin without checking again.
    if (!dimension.isNull() && KrChainOrigin(dimension.get(), baseline, origin))
    {
      base = id;
      return true;
    }
    KrWriteLine(input, tr("Select a linear, aligned, angular or ordinate dimension."));
  }
}

double spacingOf(OdDbDatabase* database)
{
  // A DIMSCALE not above zero counts as 1. DIMDLI 3.75 with DIMSCALE 2 gives a spacing of 7.5.
  const double scale = database->dimscale() > 0.0 ? database->dimscale() : 1.0;
  return database->dimdli() * scale;
}

void eraseObject(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (!object.isNull())
    object->erase();
}
} // namespace

OdString CKrDimContinueCommand::globalName() const { return L"DIMCONTINUE"; }

void CKrDimContinueCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const bool fromBase = baseline();
  OdDbObjectId previous = KrLastChainableDimension(database);
  if (previous.isNull() && !selectBase(context, input, fromBase, previous))
    return;
  // The bases in order: Undo steps back to the one before.
  std::vector<OdDbObjectId> chain{previous}, added;
  const CKrKeywords keywords(tr("Select Undo"), QStringLiteral("Select Undo"));
  for (;;)
  {
    OdDbDimensionPtr base = OdDbDimension::cast(chain.back().openObject());
    if (base.isNull())
      return;
    const bool ordinate = OdDbOrdinateDimension::cast(base).get() != nullptr;
    OdGePoint3d from;
    KrChainOrigin(base.get(), fromBase, from);
    OdGePoint3d next;
    const CKrAnswer answer = input.point(
        ordinate ? tr("Specify feature location") : tr("Specify second extension line origin"), keywords, next, &from,
        nullptr);
    if (answer.isEnter() || answer.is(0))
    {
      OdDbObjectId picked;
      if (!selectBase(context, input, fromBase, picked))
        return;
      chain.push_back(picked);
      continue;
    }
    if (answer.is(1))
    {
      if (added.empty())
      {
        KrWriteLine(input, tr("Nothing to undo."));
        continue;
      }
      eraseObject(added.back());
      // Removes by value, not from the end: the user may have selected the same dimension as a
      // base again, and no erased id may stay in the chain. The starting base is never in added,
      // so the chain can't become empty.
      chain.erase(std::remove(chain.begin(), chain.end(), added.back()), chain.end());
      added.pop_back();
      continue;
    }
    if (!answer.isValue())
      continue;
    OdDbDimensionPtr dimension = KrMakeChainedDimension(base.get(), next, fromBase, spacingOf(database));
    if (dimension.isNull())
    {
      KrWriteLine(input, tr("The origin gives no dimension: specify another point."));
      continue;
    }
    added.push_back(KrAddDimension(database, input, dimension.get()));
    // A baseline stacks on the last one: the next goes farther out.
    chain.push_back(added.back());
  }
}

OdString CKrDimBaselineCommand::globalName() const { return L"DIMBASELINE"; }
