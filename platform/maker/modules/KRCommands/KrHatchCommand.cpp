/*
 * Collects boundaries and settings in one run record through a prompt loop, then builds a single
 * hatch from them when Enter is given. Picked points and selected objects go into the same list,
 * in order, so Undo takes back the latest entry whichever way it was made. Settings are applied
 * only when the hatch is built, except that the island style and gap tolerance already shape the
 * loops found at a pick. The hatch joins the drawing after its loops and line density have been
 * accepted, and only then are its pattern settings remembered for the next run.
 */
#include "KrHatchCommand.h"

#include "KrCommandInput.h"
#include "KrObjectPick.h"

#include <maker/KrHatchWatcher.h>
#include <maker/KrHatchEngine.h>
#include <maker/KrHatchVariables.h>

#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbHatch.h>
#include <kit/HatchPatternManager.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>
#include <vector>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrCommandHatch", text); }

// The gradient prompt offers these names in this order and uses the index of the answer to look
// the name up again.
const wchar_t* const kGradients[] = {L"LINEAR",      L"CYLINDER",         L"INVCYLINDER", L"SPHERICAL",
                                     L"INVSPHERICAL", L"HEMISPHERICAL",   L"INVHEMISPHERICAL",
                                     L"CURVED",       L"INVCURVED"};

// One boundary: loops found round a point, or objects selected.
struct Boundary
{
  // A picked area fills found and seed and leaves objects empty; a selection fills objects alone.
  // Later steps tell the two kinds apart by whether objects is empty.
  CKrBoundaryData found;
  // In the coordinates of the hatch's plane, not of the world.
  OdGePoint2d seed;
  OdDbObjectIdArray objects;
};

struct Settings
{
  OdDbHatch::HatchPatternType type = OdDbHatch::kPreDefined;
  OdString name;
  double scale = 1.0;
  double angle = 0.0;
  double spacing = 1.0;
  bool doubled = false;
  // Holds the engine's island style as a number, which is also used as the keyword index of the
  // Islands prompt and cast to the hatch's own style.
  int style = CKrHatchEngine::kNormal;
  bool associative = true;
  bool gradient = false;
  OdString gradientName = L"LINEAR";
  // Colour indexes of the gradient's two ends, used only for a gradient fill.
  int colours[2] = {5, 2};
};

struct HatchRun
{
  OdEdCommandContext* context;
  CKrCommandInput& input;
  OdDbDatabase* database;
  OdGeMatrix3d plane; // the hatch's own plane (its normal's frame): loops come in its coordinates
  // Height of the hatch above the world origin, measured along the plane's normal.
  double elevation;
  Settings settings;
  std::vector<Boundary> boundaries;
};

OdDb::MeasurementValue measurementOf(OdDbDatabase* database) { return OdDb::MeasurementValue(database->getMEASUREMENT()); }

// The type a pattern name is found as; false when no file holds it.
bool findPattern(OdDbDatabase* database, const OdString& name, OdDbHatch::HatchPatternType& type)
{
  // Receives the pattern's lines, which are dropped: the lookup serves only to learn whether the
  // name exists and of which kind.
  OdHatchPattern lines;
  OdHatchPatternManager* manager = odDbHatchPatternManager();
  // Predefined patterns are tried first, so a name present in both kinds is taken as predefined.
  // When neither lookup succeeds, type keeps its earlier value.
  if (manager->retrievePattern(OdHatchPatternKind::kPreDefined, name, measurementOf(database), lines) == eOk)
    return type = OdDbHatch::kPreDefined, true;
  if (manager->retrievePattern(OdHatchPatternKind::kCustomDefined, name, measurementOf(database), lines) == eOk)
    return type = OdDbHatch::kCustomDefined, true;
  return false;
}

Settings startSettings(OdDbDatabase* database)
{
  Settings settings;
  settings.name = KrHatchVarString(database, L"HPNAME", L"ANSI31");
  settings.scale = KrHatchVarReal(database, L"HPSCALE", 1.0);
  settings.angle = KrHatchVarReal(database, L"HPANG", 0.0);
  settings.spacing = KrHatchVarReal(database, L"HPSPACE", 1.0);
  settings.doubled = KrHatchVarInt(database, L"HPDOUBLE", 0) != 0;
  settings.associative = KrHatchVarInt(database, L"HPASSOC", 1) != 0;
  // A stored scale of 0 or less is replaced by 1.
  if (settings.scale <= 0)
    settings.scale = 1.0;
  // A remembered name that is no longer found gives way to SOLID; the failed lookup leaves type at
  // its predefined default, which goes with that name.
  if (!findPattern(database, settings.name, settings.type))
    settings.name = L"SOLID";
  return settings;
}
} // namespace

namespace
{
// Analyses the area round the point; a failure or a repeated area is told
// and adds nothing.
void pickPoint(HatchRun& run, const OdGePoint3d& point)
{
  KrWriteLine(run.input, tr("Analyzing boundaries..."));
  // The search runs in the block of the active layout, or in model space when there is no active
  // layout block.
  OdDbObjectId space = run.database->getActiveLayoutBTRId();
  if (space.isNull())
    space = run.database->getModelSpaceId();
  Boundary boundary;
  const double gap = KrHatchVarReal(run.database, L"HPGAPTOL", 0.0);
  if (!CKrHatchEngine::CalculateBoundaryData(run.database, space, point, OdDbObjectIdArray(), run.plane,
                                             CKrHatchEngine::IslandStyle(run.settings.style), gap, boundary.found))
  {
    KrWriteLine(run.input, tr("No valid boundary was found"));
    return;
  }
  // Only picked areas are compared, since an entry made from selected objects has no found loops.
  // Two points inside the same area give equal loops, so the second pick is refused.
  for (const Boundary& earlier : run.boundaries)
    if (earlier.objects.isEmpty() && earlier.found == boundary.found)
    {
      KrWriteLine(run.input, tr("Boundary duplicates an existing boundary"));
      return;
    }
  // The inverse of the plane's matrix takes the world point into the plane; its z is dropped
  // because the elevation carries the height.
  const OdGePoint3d inPlane = run.plane.inverse() * point;
  boundary.seed = OdGePoint2d(inPlane.x, inPlane.y);
  run.boundaries.push_back(boundary);
}

void selectObjects(HatchRun& run)
{
  // The whole selection becomes one entry, so a single Undo removes it; an empty selection adds
  // none.
  Boundary boundary;
  for (const OdDbObjectId& id : KrSelectObjects(run.context, run.input))
    boundary.objects.push_back(id);
  if (!boundary.objects.isEmpty())
    run.boundaries.push_back(boundary);
}

void askPattern(HatchRun& run)
{
  const CKrKeywords keywords(tr("Solid User Gradient"), QStringLiteral("Solid User Gradient"));
  // User and Gradient end the prompt at once, while Solid and typed names pass through the same
  // lookup. An unknown name is reported and asked for again, with the current settings kept.
  for (;;)
  {
    QString name;
    const CKrAnswer answer = run.input.string(tr("Pattern name"), keywords, QString::fromStdWString(run.settings.name.c_str()),
                                              name, QString::fromStdWString(run.settings.name.c_str()));
    Settings& s = run.settings;
    if (answer.is(0))
      name = QStringLiteral("SOLID");
    if (answer.is(1))
    {
      // A user-defined fill has no pattern file to be looked up in, so its type and name are set
      // directly and its lines come from the spacing and the crossing flag.
      s.type = OdDbHatch::kUserDefined;
      s.name = L"_USER";
      s.gradient = false;
      run.input.distance(tr("Spacing of the lines"), CKrKeywords(), s.spacing, true, s.spacing);
      const CKrAnswer doubled =
          run.input.keyword(tr("Cross the lines?"), CKrKeywords(tr("Yes No"), QStringLiteral("Yes No")), s.doubled ? 0 : 1);
      s.doubled = doubled.is(0);
      return;
    }
    if (answer.is(2))
    {
      QStringList names;
      for (const wchar_t* gradient : kGradients)
        names << QString::fromWCharArray(gradient);
      const CKrAnswer which = run.input.keyword(tr("Gradient"), CKrKeywords(names.join(QLatin1Char(' ')), names.join(QLatin1Char(' '))), 0);
      // A negative index, meaning that no keyword was given, is raised to 0, which selects LINEAR.
      s.gradientName = kGradients[std::max(0, which.keyword)];
      run.input.integer(tr("First colour index"), CKrKeywords(), s.colours[0], s.colours[0]);
      run.input.integer(tr("Second colour index"), CKrKeywords(), s.colours[1], s.colours[1]);
      s.gradient = true;
      return;
    }
    // Trimmed and put in capitals before the lookup, so " ansi31 " is searched for as ANSI31; the
    // message below shows the name as typed.
    const OdString wanted(name.trimmed().toUpper().toStdWString().c_str());
    if (findPattern(run.database, wanted, s.type))
    {
      s.name = wanted;
      s.gradient = false;
      return;
    }
    KrWriteLine(run.input, tr("Unknown pattern name: %1").arg(name));
  }
}

void askScale(HatchRun& run)
{
  // The answer goes into a local copy, so an entry of 0 or less is reported and the previous scale
  // stays.
  double scale = run.settings.scale;
  run.input.distance(tr("Pattern scale"), CKrKeywords(), run.settings.scale, true, scale);
  if (scale > 0)
    run.settings.scale = scale;
  else
    KrWriteLine(run.input, tr("The scale must be above 0."));
}

void askStyle(HatchRun& run)
{
  // The keyword's index is stored as the style, so the order of the words must match the numeric
  // values of the island styles. A negative index leaves the style as it was.
  const CKrAnswer answer = run.input.keyword(
      tr("Islands"), CKrKeywords(tr("Normal Outer Ignore"), QStringLiteral("Normal Outer Ignore")), run.settings.style);
  if (answer.keyword >= 0)
    run.settings.style = answer.keyword;
}

void askAssociative(HatchRun& run)
{
  const CKrAnswer answer = run.input.keyword(tr("Associative to the boundary?"),
                                             CKrKeywords(tr("Yes No"), QStringLiteral("Yes No")),
                                             run.settings.associative ? 0 : 1);
  if (answer.keyword >= 0)
    run.settings.associative = answer.keyword == 0;
}
} // namespace

namespace
{
void applyFill(HatchRun& run, OdDbHatch* hatch)
{
  const Settings& s = run.settings;
  // A gradient takes its name, colours and angle and returns early; pattern scale, spacing and
  // type do not apply to it.
  if (s.gradient)
  {
    hatch->setHatchObjectType(OdDbHatch::kGradientObject);
    hatch->setGradient(OdDbHatch::kPreDefinedGradient, s.gradientName);
    OdCmColor colours[2];
    colours[0].setColorIndex(OdInt16(s.colours[0]));
    colours[1].setColorIndex(OdInt16(s.colours[1]));
    hatch->setGradientColors(2, colours, nullptr);
    hatch->setGradientAngle(s.angle);
    return;
  }
  hatch->setPatternScale(s.scale);
  hatch->setPatternAngle(s.angle);
  if (s.type == OdDbHatch::kUserDefined)
  {
    hatch->setPatternSpace(s.spacing);
    hatch->setPatternDouble(s.doubled);
  }
  // Set last, because the pattern is built with the scale, angle, spacing and crossing given
  // before it.
  hatch->setPattern(s.type, s.name);
}

void appendLoops(const HatchRun& run, OdDbHatch* hatch)
{
  for (const Boundary& boundary : run.boundaries)
  {
    for (int loop = 0; loop < boundary.found.NumLoops(); ++loop)
    {
      // The first loop found at a pick is marked as the external one and those after it are not; a
      // loop flagged as coming from a text box also carries the text box type.
      const OdInt32 type = OdDbHatch::kDerived | (loop == 0 ? OdDbHatch::kExternal : 0) |
                           (boundary.found.m_textBoxFlags[loop] ? OdDbHatch::kTextbox : 0);
      hatch->appendLoop(type, boundary.found.m_vertices[loop], boundary.found.m_bulges[loop]);
      // appendLoop adds at the end, so the newest loop is at numLoops() - 1, and that is where its
      // source objects are recorded. This must come before the next loop is appended.
      if (run.settings.associative)
        hatch->setAssocObjIdsAt(hatch->numLoops() - 1, boundary.found.m_sourceIds[loop]);
    }
    // Only picked areas have a seed point; for selected objects the seed was never set.
    if (boundary.found.NumLoops() > 0)
      hatch->appendSeedPoint(boundary.seed);
    // Each closed object a loop of its own; the open ones together.
    OdDbObjectIdArray open;
    // With two circles and three open lines selected, this makes three loops: one for each circle
    // and one in which the lines together must form the outline. An object that is not a curve is
    // also given a loop of its own.
    for (const OdDbObjectId& id : boundary.objects)
    {
      OdDbCurvePtr curve = OdDbCurve::cast(id.openObject());
      if (curve.get() && !curve->isClosed())
      {
        open.push_back(id);
        continue;
      }
      hatch->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{id});
      if (run.settings.associative)
        hatch->setAssocObjIdsAt(hatch->numLoops() - 1, OdDbObjectIdArray{id});
    }
    if (!open.isEmpty())
    {
      hatch->appendLoop(OdDbHatch::kExternal, open);
      if (run.settings.associative)
        hatch->setAssocObjIdsAt(hatch->numLoops() - 1, open);
    }
  }
}

// Builds the hatch and appends it; a pattern that gives more lines than
// MAXHATCHDENSITY adds nothing.
void makeHatch(HatchRun& run)
{
  // The hatch stays outside the database until it is appended near the end, so an early return
  // simply lets it go and the drawing is unchanged.
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(run.database);
  // The normal and elevation place the plane in which the loops' two-dimensional vertices are
  // read.
  hatch->setNormal(run.plane.getCsZAxis());
  hatch->setElevation(run.elevation);
  hatch->setHatchStyle(OdDbHatch::HatchStyle(run.settings.style));
  applyFill(run, hatch.get());
  hatch->setAssociative(run.settings.associative);
  try
  {
    appendLoops(run, hatch.get());
  }
  catch (const OdError&)
  {
    KrWriteLine(run.input, tr("The selected objects do not form a boundary."));
    return;
  }
  // Solid and gradient fills have no pattern lines to count.
  if (!hatch->isSolidFill() && !hatch->isGradient())
  {
    // An area smaller than the pattern's spacing may hold no line of it: it
    // is still hatched (its boundary kept), as a larger one would be.
    const int lines = hatch->numHatchLines();
    // The limit is 1000000 lines when the variable gives no value. A negative count is refused in
    // the same way as one above the limit.
    const int limit = KrHatchVarInt(run.database, L"MAXHATCHDENSITY", 1000000);
    if (lines < 0 || lines > limit)
    {
      KrWriteLine(run.input, tr("Hatch spacing too dense, or dash size too small."));
      return;
    }
  }
  // Appended before the sources are linked, so that the hatch already belongs to the database when
  // the watcher receives it.
  KrAppendToCurrentSpace(run.database, hatch.get());
  CKrHatchWatcher::LinkSources(hatch.get());
  // A gradient leaves the remembered pattern name, scale and angle as they were.
  if (!run.settings.gradient)
  {
    KrHatchSetString(run.database, L"HPNAME", run.settings.name);
    KrHatchSetReal(run.database, L"HPSCALE", run.settings.scale);
    KrHatchSetReal(run.database, L"HPANG", run.settings.angle);
  }
}
} // namespace

OdString CKrHatchCommand::globalName() const { return L"HATCH"; }

void CKrHatchCommand::execute(OdEdCommandContext* pCmdCtx)
{
  CKrCommandInput input(pCmdCtx);
  OdDbDatabase* database = KrCommandDatabaseOf(pCmdCtx);
  const OdGeMatrix3d ucs = KrHatchWorkingPlane(database);
  OdGeMatrix3d plane;
  // The plane depends on the normal of the working plane alone, not on its origin or the direction
  // of its X axis.
  plane.setToPlaneToWorld(ucs.getCsZAxis());
  // The working plane's origin, seen in the hatch's plane, gives the height: with the normal along
  // world Z and the origin at (5,7,3), the elevation is 3.
  const double elevation = (plane.inverse() * ucs.getCsOrigin()).z;
  HatchRun run{pCmdCtx, input, database, plane, elevation, startSettings(database), {}};
  // The numbers tested in the loop are positions in this list, so Objects is 0 and Undo is 6; a
  // new keyword in the middle would shift those after it.
  const CKrKeywords keywords(tr("Objects Pattern Scale ANgle Islands ASsociative Undo"),
                             QStringLiteral("Objects Pattern Scale ANgle Islands ASsociative Undo"));
  // Only Enter leaves the loop. An option changes the run record and returns to the prompt, so
  // settings may be given before or after the boundaries, and Undo with an empty list does
  // nothing.
  for (;;)
  {
    OdGePoint3d point;
    const CKrAnswer answer = input.point(tr("Pick an internal point"), keywords, point);
    if (answer.isEnter())
      break;
    if (answer.isValue())
      pickPoint(run, point);
    else if (answer.is(0))
      selectObjects(run);
    else if (answer.is(1))
      askPattern(run);
    else if (answer.is(2))
      askScale(run);
    else if (answer.is(3))
      input.angle(tr("Pattern angle"), CKrKeywords(), run.settings.angle, true, run.settings.angle);
    else if (answer.is(4))
      askStyle(run);
    else if (answer.is(5))
      askAssociative(run);
    else if (answer.is(6) && !run.boundaries.empty())
      run.boundaries.pop_back();
  }
  if (run.boundaries.empty())
  {
    KrWriteLine(input, tr("No boundary was chosen: no hatch is made."));
    return;
  }
  makeHatch(run);
}
