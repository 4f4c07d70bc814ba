// Hatch creation of the host helper: a hatch bounded by entities, by the
// areas round internal points or by boundary objects that the hatch
// consumes; the pattern chosen and loaded, the loops ordered outer first.
#include "KrOMAPIHelperImpl.h"

#include <maker/KrHatchWatcher.h>
#include <maker/KrHatchVariables.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbFcf.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/GeExtents3d.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace
{
const double kTwoPi = 6.283185307179586;

// Null for a null document; createHatchFrom stops on that before any loop is built.
OdDbDatabase* databaseOf(CKrDocument* document) { return document ? document->GetKrDatabase().get() : nullptr; }

// The manager of the database's host comes first; the global one serves when there is no database,
// no host services or no manager there.
OdHatchPatternManager* patternManagerOf(OdDbDatabase* database)
{
  OdDbHostAppServices* services = database ? database->appServices() : nullptr;
  OdHatchPatternManager* manager = services ? services->patternManager() : nullptr;
  return manager ? manager : odDbHatchPatternManager();
}

OdDb::MeasurementValue measurementOf(OdDbDatabase* database)
{
  return database ? OdDb::MeasurementValue(database->getMEASUREMENT()) : OdDb::kEnglish;
}

// Takes out every occurrence, not only a prefix or suffix. The text is passed by value, so the
// caller's string stays as it was.
QString removeAll(QString text, const QString& what, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
  return text.remove(what, cs);
}

// Box A holds box B within the tolerance.
bool holds(const OdGeExtents2d& a, const OdGeExtents2d& b)
{
  // Two equal boxes hold each other, so the order in which callers ask the two questions decides
  // which loop counts as the inner one.
  const double tol = OdGeContext::gTol.equalPoint();
  return a.minPoint().x <= b.minPoint().x + tol && a.minPoint().y <= b.minPoint().y + tol &&
         a.maxPoint().x >= b.maxPoint().x - tol && a.maxPoint().y >= b.maxPoint().y - tol;
}

// The box is the entity's outline seen along the world z axis. An entity that cannot be opened or
// has no extents gives a default box.
OdGeExtents2d entityExtents(const OdDbObjectId& id)
{
  OdGeExtents2d box;
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
  OdGeExtents3d extents;
  if (entity.get() && entity->getGeomExtents(extents) == eOk)
    box.set(OdGePoint2d(extents.minPoint().x, extents.minPoint().y),
            OdGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
  return box;
}
} // namespace

CKrOMAPIHelperImpl::~CKrOMAPIHelperImpl() { releaseLoops(); }

void CKrOMAPIHelperImpl::releaseLoops()
{
  // The loops go first: their curves belong to the cache entries and to
  // the helper's own list.
  m_loops.clear();
  m_boundaryCache.clear();
  for (OdGeCurve2d* curve : m_ownCurves)
    delete curve;
  // Emptying the list lets releaseLoops run twice in a row, as it does after createHatch and again
  // in createHatchFrom, without deleting a curve a second time.
  m_ownCurves.clear();
}

// The first step of createHatchFrom. setHatchPatternSettings then replaces name, angle and scale
// by the caller's, so that spacing, associativity and the separate flag are what lasts from here.
// The hatch style is not touched and keeps its earlier value.
void CKrOMAPIHelperImpl::Fill(OdDbDatabase* database)
{
  m_settings.scale = KrHatchVarReal(database, L"HPSCALE", 1.0);
  m_settings.angle = KrHatchVarReal(database, L"HPANG", 0.0);
  m_settings.patternName = CKrString(KrHatchVarString(database, L"HPNAME", OdString()));
  m_settings.spacing = KrHatchVarReal(database, L"HPSPACE", 1.0);
  m_settings.associative = KrHatchVarInt(database, L"HPASSOC", 1);
  m_settings.separate = KrHatchVarInt(database, L"HPSEPARATE", 0);
}

// Takes the pattern over from an existing hatch, which must not be null; whether new hatches are
// associative or separate still comes from the drawing's variables. "ACAD_ISO02W100" is stored as
// "ISO02W100", and setHatchPatternSettings puts the prefix back.
void CKrOMAPIHelperImpl::Fill(const OdDbHatch* hatch, OdDbDatabase* database)
{
  m_settings.hatchStyle = hatch->hatchStyle();
  m_settings.patternType = hatch->patternType();
  m_settings.patternName =
      CKrString(removeAll(QString::fromStdWString(hatch->patternName().c_str()), QStringLiteral("ACAD_")));
  m_settings.angle = hatch->patternAngle();
  m_settings.spacing = hatch->patternSpace();
  m_settings.scale = hatch->patternScale();
  m_settings.associative = KrHatchVarInt(database, L"HPASSOC", 1);
  m_settings.separate = KrHatchVarInt(database, L"HPSEPARATE", 0);
}

// Looks for a predefined pattern first and for a custom one only after that. When neither is found
// it answers false before the name, angle and scale are stored or the drawing's variables written.
bool CKrOMAPIHelperImpl::setHatchPatternSettings(OdDbDatabase* database, QString name, double angle, double scale)
{
  // The ISO patterns are looked up under their prefixed names: "ISO02W100" becomes
  // "ACAD_ISO02W100". A name that already has the prefix does not start with "ISO" and is left
  // alone.
  if (name.startsWith(QStringLiteral("ISO"), Qt::CaseInsensitive))
    name.prepend(QStringLiteral("ACAD_"));
  OdHatchPatternManager* manager = patternManagerOf(database);
  const OdDb::MeasurementValue measurement = measurementOf(database);
  if (manager->retrievePattern(OdHatchPatternKind::kPreDefined, OdString(name.toStdWString().c_str()), measurement,
                               m_settings.patternLines) == eOk)
  {
    OdStringArray names;
    manager->getPatternNames(OdHatchPatternKind::kPreDefined, measurement, names);
    // Finds the manager's own spelling of the name. With an entry "ANSI31_eng" a request for
    // "ansi31" ends up as "ANSI31". The suffixes are matched by case, so "ACAD_ISO02W100" does not
    // lose its "_ISO".
    for (const OdString& entry : names)
    {
      QString copy = removeAll(QString::fromStdWString(entry.c_str()), QStringLiteral("_eng"));
      if (copy.endsWith(QStringLiteral("_iso")))
        copy = removeAll(copy, QStringLiteral("_iso"));
      if (copy.compare(name, Qt::CaseInsensitive) == 0)
      {
        name = copy;
        break;
      }
    }
    m_settings.patternType = OdDbHatch::kPreDefined;
  }
  else
  {
    // The returned list is not used; the call is made for what it does to the pattern manager
    // before the custom lookup.
    LoadCustomHatchPatterns(measurement);
    if (manager->retrievePattern(OdHatchPatternKind::kCustomDefined, OdString(name.toStdWString().c_str()),
                                 measurement, m_settings.patternLines) != eOk)
      return false;
    m_settings.patternType = OdDbHatch::kCustomDefined;
  }
  m_settings.patternName = CKrString(name);
  m_settings.scale = scale;
  // Brings a negative angle up by full turns: -1.5708 becomes 4.7124. An angle above a full turn
  // is not reduced.
  while (angle < 0)
    angle += kTwoPi;
  m_settings.angle = angle;
  // The choice also goes into the drawing's variables, where the next Fill from the database reads
  // it. This happens before any hatch is made.
  KrHatchSetString(database, L"HPNAME", OdString(name.toStdWString().c_str()));
  KrHatchSetReal(database, L"HPSCALE", scale);
  KrHatchSetReal(database, L"HPANG", angle);
  return true;
}

QStringList CKrOMAPIHelperImpl::LoadCustomHatchPatterns(OdDb::MeasurementValue measurement)
{
  QStringList result;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  // Without a current profile there are no support folders to search, and the list is empty.
  if (!files)
    return result;
  OdHatchPatternManager* manager = odDbHatchPatternManager();
  for (const CKrString& folder : files->GetSupportPath())
  {
    const QFileInfoList entries =
        QDir(folder.toQString()).entryInfoList(QStringList() << QStringLiteral("*.pat"), QDir::Files);
    for (const QFileInfo& entry : entries)
    {
      // A file's base name serves as the pattern name: "brick.pat" is asked for as "brick".
      const QString base = entry.completeBaseName();
      // The two standard pattern files are left out in any letter case, so their patterns do not
      // count as custom ones.
      if (!base.compare(QStringLiteral("acad"), Qt::CaseInsensitive) ||
          !base.compare(QStringLiteral("acadiso"), Qt::CaseInsensitive))
        continue;
      // The retrieved lines are thrown away; what counts is the list of names that the manager
      // gives afterwards.
      OdHatchPattern scratch;
      manager->retrievePattern(OdHatchPatternKind::kCustomDefined, OdString(base.toStdWString().c_str()),
                               measurement, scratch);
      OdStringArray names;
      manager->getPatternNames(OdHatchPatternKind::kCustomDefined, measurement, names);
      for (const OdString& name : names)
        result << removeAll(QString::fromStdWString(name.c_str()), QStringLiteral("ACAD_"));
    }
  }
  // The manager is asked for all its custom names after every file, so the same name can have been
  // added several times.
  result.removeDuplicates();
  return result;
}

// A gradient counts as solid whatever its name is; otherwise the name decides, in any letter case.
bool CKrOMAPIHelperImpl::isSolidFill(int objectType, const CKrString& name)
{
  return objectType == OdDbHatch::kGradientObject || !name.toQString().compare(QStringLiteral("SOLID"), Qt::CaseInsensitive);
}

void CKrOMAPIHelperImpl::ApplyHatchPattern(CKrDocument* document, OdDbHatch* hatch)
{
  OdDbDatabase* database = databaseOf(document);
  const OdString name(m_settings.patternName.toQString().toStdWString().c_str());
  // A user-defined pattern is described by angle, spacing and the double flag alone, so no pattern
  // lines are looked up and scale plays no part.
  if (m_settings.patternType == OdDbHatch::kUserDefined)
  {
    hatch->setPattern(OdDbHatch::kUserDefined, name);
    hatch->setPatternAngle(m_settings.angle);
    hatch->setPatternSpace(m_settings.spacing);
    hatch->setPatternDouble(KrHatchVarInt(database, L"HPDOUBLE", 0) != 0);
    return;
  }
  const OdGeMatrix3d plane = KrHatchWorkingPlane(database);
  const OdGePoint2d origin = KrHatchVarPoint(database, L"HPORIGIN", OdGePoint2d::kOrigin);
  // The lines are fetched again for the hatch's own pattern type. If that fails, the hatch keeps
  // the pattern it had.
  if (patternManagerOf(database)->retrievePattern(OdHatchPatternKind::Type(m_settings.patternType), name,
                                                  measurementOf(database), m_settings.patternLines) != eOk)
    return;
  // The turn of the working plane's x axis against the world's, about z. With a plane turned by 30
  // degrees and a chosen angle of 45, setPattern gets 75 and setPatternAngle below gets 45, both
  // in radians.
  const double turn = OdGeVector3d::kXAxis.angleTo(plane.getCsXAxis(), OdGeVector3d::kZAxis);
  hatch->setPattern(OdDbHatch::HatchPatternType(m_settings.patternType), name, m_settings.angle + turn,
                    m_settings.scale, m_settings.patternLines, origin);
  if (!hatch->isSolidFill())
    hatch->setPatternAngle(m_settings.angle);
}

// Measures the first form of outline that the loop has: polyline, then curves, then objects. For
// objects only the first id is measured; the loops that buildLoops makes from ids hold just one. A
// loop with nothing in it gives a default box.
OdGeExtents2d CKrOMAPIHelperImpl::loopExtents(const OMAPI_HatchLoop& loop) const
{
  if (loop.polyline.get())
  {
    OdGeExtents3d extents;
    OdGeExtents2d box;
    if (loop.polyline->getGeomExtents(extents) == eOk)
      box.set(OdGePoint2d(extents.minPoint().x, extents.minPoint().y),
              OdGePoint2d(extents.maxPoint().x, extents.maxPoint().y));
    return box;
  }
  if (loop.curves.isEmpty())
    return loop.objectIds.isEmpty() ? OdGeExtents2d() : entityExtents(loop.objectIds[0]);
  return calculateExtents(loop.curves);
}

// Handles three kinds of loop: one given by objects or curves, one derived from a picked point as
// curves, and one derived as a polyline. The hatch must have its normal and its associative flag
// already, since both are read here.
void CKrOMAPIHelperImpl::AppendLoop(OdDbBlockTableRecord*, CKrDocument*, OdDbHatch* hatch, const OMAPI_HatchLoop& loop,
                                    OdInt32 type)
{
  const bool associative = hatch->associative();
  if (!(loop.typeBits & OdDbHatch::kDerived))
  {
    const OdInt32 t = type | loop.typeBits;
    if (loop.curves.isEmpty())
      hatch->appendLoop(t, loop.objectIds);
    else
      hatch->appendLoop(t, loop.curves);
    // The index is that of the loop just appended, so the source ids have to be set before another
    // loop follows.
    if (hatch->associative())
      hatch->setAssocObjIdsAt(hatch->numLoops() - 1, loop.objectIds);
    return;
  }
  if (!(loop.typeBits & OdDbHatch::kPolyline))
  {
    hatch->appendLoop(type | OdDbHatch::kDerived, loop.curves);
    // The picked point becomes a seed point. Loops that are not derived have none, which is why
    // the callers add the origin to an associative hatch left without seed points.
    hatch->appendSeedPoint(loop.pickPoint);
    if (associative)
      hatch->setAssocObjIdsAt(hatch->numLoops() - 1, loop.objectIds);
    return;
  }
  // If the sources include texts or tolerance frames, each of them is appended as a text box loop
  // of its own and the polyline is not used.
  bool text = false;
  for (const OdDbObjectId& id : loop.objectIds)
  {
    OdDbObjectPtr object = id.openObject();
    if (!OdDbText::cast(object).get() && !OdDbMText::cast(object).get() && !OdDbFcf::cast(object).get())
      continue;
    hatch->appendLoop(type | OdDbHatch::kTextbox, OdDbObjectIdArray{id});
    text = true;
  }
  if (text)
    return;
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;
  // The polyline went to world coordinates; the hatch takes those of its
  // own plane (the frame of its normal).
  OdDbPolylinePtr inPlane = OdDbPolyline::cast(loop.polyline->clone());
  OdGeMatrix3d toHatch;
  toHatch.setToWorldToPlane(hatch->normal());
  // Only the clone is moved. Copies of a loop share one polyline, which has to keep its world
  // coordinates for loopExtents.
  inPlane->transformBy(toHatch);
  // The two arrays run in parallel: bulge i belongs to the segment that starts at vertex i, 0 for
  // a straight one.
  for (unsigned i = 0; i < inPlane->numVerts(); ++i)
  {
    OdGePoint2d vertex;
    inPlane->getPointAt(i, vertex);
    vertices.push_back(vertex);
    bulges.push_back(inPlane->getBulgeAt(i));
  }
  hatch->appendLoop(type | (loop.typeBits & OdDbHatch::kTextbox) | 6, vertices, bulges);
  hatch->appendSeedPoint(loop.pickPoint);
  if (associative)
    hatch->setAssocObjIdsAt(hatch->numLoops() - 1, loop.objectIds);
}

// Sorts the loops by their boxes in two passes. For squares A (0 to 10), B (2 to 8) and C (4 to
// 6), the first pass appends A as external and defers B and C; the second appends C as default and
// then B as outermost. The list is a copy, so the caller's loops survive the sorting.
int CKrOMAPIHelperImpl::AppendLoops(OdDbBlockTableRecord* blockRecord, CKrDocument* document, OdDbHatch* hatch,
                                    std::list<OMAPI_HatchLoop> loops)
{
  if (loops.empty())
  {
    // Only a hatch that is already in the database is erased. Any result other than 0 is a failure
    // to the callers.
    if (hatch->isDBRO())
      hatch->erase();
    return 5;
  }
  std::list<OMAPI_HatchLoop> deferred;
  while (!loops.empty())
  {
    OMAPI_HatchLoop first = loops.front();
    loops.pop_front();
    const OdGeExtents2d box = loopExtents(first);
    bool contained = false;
    for (auto it = loops.begin(); it != loops.end();)
    {
      const OdGeExtents2d other = loopExtents(*it);
      // This question comes first, so of two loops with equal boxes the front one is deferred and
      // the other can still become external. Asked the other way round, the front one would win;
      // without a deferral on either side both would be external.
      if (holds(other, box))
      {
        contained = true;
        break;
      }
      if (holds(box, other))
      {
        deferred.push_back(*it);
        it = loops.erase(it);
      }
      else
        ++it;
    }
    if (contained)
      deferred.push_back(first);
    else
      AppendLoop(blockRecord, document, hatch, first, OdDbHatch::kExternal);
  }
  while (!deferred.empty())
  {
    OMAPI_HatchLoop first = deferred.front();
    deferred.pop_front();
    const OdGeExtents2d box = loopExtents(first);
    bool contained = false;
    for (auto it = deferred.begin(); it != deferred.end();)
    {
      const OdGeExtents2d other = loopExtents(*it);
      if (holds(other, box))
      {
        contained = true;
        break;
      }
      if (holds(box, other))
      {
        AppendLoop(blockRecord, document, hatch, *it, OdDbHatch::kDefault);
        it = deferred.erase(it);
      }
      else
        ++it;
    }
    // By now the loops that this one holds have been appended as default. It is outermost itself
    // only if no other deferred loop holds it.
    AppendLoop(blockRecord, document, hatch, first, contained ? OdDbHatch::kDefault : OdDbHatch::kOutermost);
  }
  return 0;
}

// Has to run before AppendLoops, which relies on the normal and the associative flag set here.
void CKrOMAPIHelperImpl::setUpHatch(OdDbBlockTableRecord* blockRecord, CKrDocument* document,
                                    const OdGeVector3d& normal, OdDbHatch* hatch, std::vector<OdDbHatchPtr>& created)
{
  OdDbDatabase* database = databaseOf(document);
  hatch->setDatabaseDefaults(database, false);
  ApplyHatchPattern(document, hatch);
  hatch->setHatchStyle(OdDbHatch::HatchStyle(m_settings.hatchStyle));
  hatch->setAssociative(m_settings.associative != 0);
  hatch->setOriginPoint(KrHatchVarPoint(database, L"HPORIGIN", OdGePoint2d::kOrigin));
  hatch->setNormal(normal);
  OdGeMatrix3d toHatch;
  toHatch.setToWorldToPlane(normal);
  // The height of the working plane's origin along the hatch's normal. With the normal along z and
  // the origin at (3, 4, 5) the elevation is 5.
  hatch->setElevation((toHatch * KrHatchWorkingPlane(database).getCsOrigin()).z);
  // A temporary hatch is neither put into the block nor listed in created, so a failure does not
  // erase it; it lives only through the smart pointers that hold it.
  if (!m_temporary && blockRecord)
  {
    blockRecord->appendOdDbEntity(hatch);
    created.push_back(hatch);
  }
}

// Takes the front loop, gathers those that belong to it and makes one hatch of the group, until
// m_loops is empty. A false answer can come after some hatches are already in the block;
// createHatch erases them through the created list.
bool CKrOMAPIHelperImpl::createSeparateHatches(OdDbBlockTableRecord* blockRecord, CKrDocument* document,
                                               const OdGeVector3d& normal, std::vector<OdDbHatchPtr>& created)
{
  const double tol = OdGeContext::gTol.equalPoint();
  const int limit = KrHatchVarInt(databaseOf(document), L"MAXHATCHDENSITY", 1000000);
  long long total = 0;
  while (!m_loops.empty())
  {
    OMAPI_HatchLoop first = m_loops.front();
    m_loops.pop_front();
    const OdGeExtents2d box = loopExtents(first);
    std::list<OMAPI_HatchLoop> group;
    for (auto it = m_loops.begin(); it != m_loops.end();)
    {
      // Two derived loops belong together when they come from the same picked point. For any other
      // pair it is enough that one box holds the other.
      const bool derived = (first.typeBits & OdDbHatch::kDerived) && (it->typeBits & OdDbHatch::kDerived);
      const bool joins = derived ? first.pickPoint.distanceTo(it->pickPoint) <= tol
                                 : holds(loopExtents(*it), box) || holds(box, loopExtents(*it));
      if (!joins)
      {
        ++it;
        continue;
      }
      group.push_back(*it);
      it = m_loops.erase(it);
    }
    group.push_back(first);
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    setUpHatch(blockRecord, document, normal, hatch.get(), created);
    if (AppendLoops(blockRecord, document, hatch.get(), group) != 0)
      return false;
    if (hatch->associative() && hatch->numSeedPoints() == 0)
      hatch->appendSeedPoint(OdGePoint2d::kOrigin);
    // A solid fill has no lines to count, so it adds nothing to the total.
    if (hatch->isSolidFill())
      continue;
    const int lines = hatch->numHatchLines();
    // The limit applies to all the hatches together. With a limit of 1000000, hatches of 600000
    // and 500000 lines fail at the second one, and both are erased.
    total += lines;
    if (lines <= 0 || total > limit)
      return false;
  }
  return true;
}

namespace
{
// Whether the hatch's loops enclose an area at all: a loop drawn back over
// itself has none, and there is nothing to fill.
bool enclosesArea(const OdDbHatch* hatch)
{
  // An area that cannot be computed counts as none.
  double area = 0.0;
  return hatch->getArea(area) == eOk && area > 0.0;
}
} // namespace

bool CKrOMAPIHelperImpl::createHatch(OdDbBlockTableRecord* blockRecord, CKrDocument* document,
                                     const OdGeVector3d& normal, OdDbHatch* hatch)
{
  m_loops = createValidLoops(m_loops, !hatch->patternName().iCompare(L"SOLID"));
  // Nothing is in the drawing yet, so there is nothing to erase; the curves are released by
  // createHatchFrom.
  if (m_loops.empty())
    return false;
  // Lists the hatches put into the block, so that either all of them stay or none does.
  std::vector<OdDbHatchPtr> created;
  bool done = false;
  try
  {
    if (m_settings.separate)
      done = createSeparateHatches(blockRecord, document, normal, created);
    else
    {
      setUpHatch(blockRecord, document, normal, hatch, created);
      // No loop appended is a failure, not a hatch.
      done = AppendLoops(blockRecord, document, hatch, m_loops) == 0 && enclosesArea(hatch);
      if (done && hatch->associative() && hatch->numSeedPoints() == 0)
        hatch->appendSeedPoint(OdGePoint2d::kOrigin);
      if (done && !hatch->isSolidFill())
      {
        // A pattern that yields no line at all is refused just like one with too many.
        const int lines = hatch->numHatchLines();
        done = lines > 0 && lines <= KrHatchVarInt(databaseOf(document), L"MAXHATCHDENSITY", 1000000);
      }
    }
    // Sources are linked only after every check has passed, so no hatch that is about to be erased
    // gets linked. Temporary hatches are not in the list.
    if (done)
      for (const OdDbHatchPtr& made : created)
        CKrHatchWatcher::LinkSources(made.get());
  }
  catch (const OdError&)
  {
    // A hatch half made is not left in the drawing.
    for (const OdDbHatchPtr& made : created)
      if (!made->isErased())
        made->erase();
    // The loops are released before the error goes on to createHatchFrom, which turns it into a
    // false result.
    releaseLoops();
    throw;
  }
  if (!done)
  {
    if (CKrSystemServices* hub = GetKrSystemServices())
      hub->WriteLine(CKrString(QCoreApplication::translate("CKrCommandHatch",
                                                           "Hatch spacing too dense, or dash size too small.")));
    // AppendLoops may have erased a hatch already when it got no loops, hence the test before
    // erasing.
    for (const OdDbHatchPtr& made : created)
      if (!made->isErased())
        made->erase();
  }
  releaseLoops();
  return done;
}

void CKrOMAPIHelperImpl::buildLoops(HatchSource source, CKrDocument* document, const OdArray<OdDbObjectId>& ids,
                                    const QList<OdGePoint3d>& points, const OdGeMatrix3d& plane)
{
  switch (source)
  {
  case HatchSource::kEntities:
    // Each entity becomes a loop of its own, marked external; how the loops lie in one another is
    // worked out later by AppendLoops.
    for (const OdDbObjectId& id : ids)
    {
      OMAPI_HatchLoop loop;
      loop.objectIds.push_back(id);
      loop.typeBits = OdDbHatch::kExternal;
      m_loops.push_back(loop);
    }
    break;
  case HatchSource::kBoundary:
    // The boundary objects stay in the drawing beside the hatch: the add-in
    // made them as its outline and may go on using them.
    for (const OdDbObjectId& id : ids)
    {
      OMAPI_HatchLoop loop;
      loop.objectIds.push_back(id);
      m_loops.push_back(loop);
    }
    break;
  // One point can add several loops. Their curves belong to m_boundaryCache, so the cache must not
  // be cleared while m_loops still refers to them.
  case HatchSource::kPoints:
    for (const OdGePoint3d& point : points)
      calculateBoundaries(document, point, false, m_settings.boundarySet, plane, m_settings.boundaryAnalysis,
                          m_boundaryCache, m_loops);
    break;
  }
}

// The common path of the three public calls: read the drawing's settings, build the loops, choose
// the pattern, make the hatch. A hatch object comes back even on failure, so a caller has to look
// at ok, which may be null. An OdError is caught here and reported as false.
OdSmartPtr<OdDbHatch> CKrOMAPIHelperImpl::createHatchFrom(HatchSource source, CKrDocument* document,
                                                          OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                          const OdArray<OdDbObjectId>& ids,
                                                          const QList<OdGePoint3d>& points, bool temporary,
                                                          const QString& patternName, double angle, double scale,
                                                          bool* ok)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  bool result = false;
  OdDbDatabase* database = databaseOf(document);
  if (!database)
  {
    if (ok)
      *ok = false;
    return hatch;
  }
  try
  {
    result = true;
    m_temporary = temporary;
    // Loops and curves left from an earlier call go first, since buildLoops only adds to the
    // lists.
    releaseLoops();
    Fill(database);
    const OdGeMatrix3d plane = KrHatchWorkingPlane(database);
    m_worldToPlane = plane.inverse();
    buildLoops(source, document, ids, points, plane);
    // With an unknown pattern no hatch reaches the drawing, because only createHatch puts one into
    // the block.
    if (!setHatchPatternSettings(database, patternName, angle, scale))
      result = false;
    else
      result = createHatch(blockRecord.get(), document, plane.getCsZAxis(), hatch.get());
  }
  catch (const OdError&)
  {
    result = false;
  }
  releaseLoops();
  if (ok)
    *ok = result;
  return hatch;
}

// Passes no points; each id becomes an external loop.
OdSmartPtr<OdDbHatch> CKrOMAPIHelperImpl::CreateHatchByEntities(CKrDocument* document,
                                                                OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                                OdArray<OdDbObjectId> entityIds,
                                                                const bool& temporary, QString patternName,
                                                                double angle, double scale, bool* ok)
{
  return createHatchFrom(HatchSource::kEntities, document, blockRecord, entityIds, {}, temporary, patternName, angle,
                         scale, ok);
}

// Passes no ids; the outlines are searched for round each point.
OdSmartPtr<OdDbHatch> CKrOMAPIHelperImpl::CreateHatchByInternalPoints(CKrDocument* document,
                                                                      OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                                      QList<OdGePoint3d> points,
                                                                      const bool& temporary, QString patternName,
                                                                      double angle, double scale, bool* ok)
{
  return createHatchFrom(HatchSource::kPoints, document, blockRecord, OdArray<OdDbObjectId>(), points, temporary,
                         patternName, angle, scale, ok);
}

// Differs from CreateHatchByEntities only in the source, which leaves the loops without the
// external mark.
OdSmartPtr<OdDbHatch> CKrOMAPIHelperImpl::CreateHatchByBoundary(CKrDocument* document,
                                                                OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                                                OdArray<OdDbObjectId> boundaryIds,
                                                                const bool& temporary, QString patternName,
                                                                double angle, double scale, bool* ok)
{
  return createHatchFrom(HatchSource::kBoundary, document, blockRecord, boundaryIds, {}, temporary, patternName,
                         angle, scale, ok);
}
