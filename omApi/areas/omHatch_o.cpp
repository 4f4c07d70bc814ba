/*
 * Gives the interface access to a drawing hatch through three wrappers: the hatch, its pattern and
 * its boundary loops. The hatch wrapper makes the other two on demand and becomes their parent;
 * they keep no hatch pointer but open the entity through that parent when called. Pattern edits go
 * through change, which keeps the host's hatch watcher off until the hatch is released, while loop
 * getters check the index and the edge kind again before they read. Custom patterns are loaded
 * from files in the support folders and cached until those files differ. Calls return 1 on success
 * and 0 on failure.
 */
#include "omHatch_o.h"

#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <maker/KrHatchVariables.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrString.h>

#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbDatabase.h>
#include <kit/DbHatchWatcherPE.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeSplineEnt2d.h>
#include <kit/HatchPatternManager.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace
{
// The position in this table is the value of omHatchGradientStyle_e, so SPHERICAL is style 3.
// Reordering the names would change the meaning of both GetGradientStyle and SetGradientStyle.
const wchar_t* const kGradientNames[] = {L"LINEAR",        L"CYLINDER", L"INVCYLINDER",
                                         L"SPHERICAL",     L"INVSPHERICAL", L"HEMISPHERICAL",
                                         L"INVHEMISPHERICAL", L"CURVED", L"INVCURVED"};
// Must equal the number of names above, as it bounds the search in GetGradientStyle and the range
// check in SetGradientStyle.
const int kGradientStyles = 9;

// Switches the host's hatch watcher off for its lifetime.
class WatcherOff
{
public:
  // The helper is fetched once and kept, so the destructor switches on the same object that was
  // switched off here. Without a helper both steps are skipped.
  WatcherOff() : m_helper(GetOMAPIHelper())
  {
    if (m_helper != nullptr)
      m_helper->disableHatchWatcher();
  }
  ~WatcherOff()
  {
    if (m_helper != nullptr)
      m_helper->enableHatchWatcher();
  }
  // A copy would switch the watcher on again when it was destroyed, while the first object still
  // counts on it being off.
  WatcherOff(const WatcherOff&) = delete;
  WatcherOff& operator=(const WatcherOff&) = delete;

private:
  CKrOMAPIHelper* m_helper;
};

// Sorts a curve into one of the four edge kinds. Any curve not listed counts as a spline, which is
// why GetSplineEdgeData still checks the class of its edge while the arc getters need not.
omHatchEdgeType_e edgeType(const OdGeCurve2d* curve)
{
  switch (curve->type())
  {
  case OdGe::kLine2d:
  case OdGe::kLineSeg2d:
  case OdGe::kRay2d:
    return omHatchEdgeTypeLine;
  case OdGe::kCircArc2d:
    return omHatchEdgeTypeCircularArc;
  case OdGe::kEllipArc2d:
    return omHatchEdgeTypeEllipticalArc;
  default:
    return omHatchEdgeTypeSpline;
  }
}

// A hatch's drawing database: its own, else the wrapper's document's.
OdDb::MeasurementValue measurementOf(OdDbHatch* hatch, omDbObject* wrapper)
{
  // A hatch not yet added to a drawing has no database of its own, so the wrapper's is used; with
  // neither, the measurement is English.
  OdDbDatabase* database = hatch->database() != nullptr ? hatch->database() : wrapper->GetKrDatabase();
  return database != nullptr ? static_cast<OdDb::MeasurementValue>(database->getMEASUREMENT()) : OdDb::kEnglish;
}

// With HPSEPARATE on, the hatch is handed to the host's hatch watcher,
// which brings it up to date with its own boundary objects.
void handToTheWatcherWhenSeparate(OdDbHatch* hatch)
{
  if (KrHatchVarInt(hatch->database(), L"HPSEPARATE", 0) <= 0)
    return;
  // The watcher is an optional extension of the hatch class; when the query finds none, the hatch
  // simply stays as it was set.
  if (OdDbHatchWatcherPEPtr watcher = OdDbHatchWatcherPE::cast(hatch->queryX(OdDbEvalWatcherPE::desc())))
    watcher->evaluate(hatch, OdDbObjectIdArray());
}

// Tells whether a user-defined pattern gets a second set of lines. A hatch outside a database, a
// missing variable and a thrown error all count as no.
bool hpDouble(OdDbHatch* hatch)
{
  OdDbDatabase* database = hatch->database();
  if (database == nullptr)
    return false;
  try
  {
    OdResBufPtr value = database->getSysVar(L"HPDOUBLE");
    return !value.isNull() && value->getInt16() == 1;
  }
  catch (const OdError&)
  {
    return false;
  }
}
} // namespace

omHatch_o::omHatch_o(omObject* parent, const OdDbObjectId& id) : omHatch_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(71));
}

omHatch_o::omHatch_o(omObject* parent, const OdSmartPtr<OdDbHatch>& hatch)
  : omHatch_f(parent, OdDbObjectPtr(hatch.get()))
{
  setOmType(static_cast<omObjectType_e>(71));
}

int omHatch_o::GetHatchPattern(omHatchPattern** out)
{
  if (out == nullptr)
    return 0;
  // Made on the first request and kept, so later calls return the same pointer. It stays valid
  // across pattern edits because it refers to this wrapper and not to an opened hatch.
  if (m_pattern == nullptr)
    m_pattern = new omHatchPattern_o(this);
  *out = m_pattern;
  return 1;
}

int omHatch_o::GetHatchBoundaryLoop(long index, omHatchBoundaryLoop** out)
{
  if (index < 0 || out == nullptr)
    return 0;
  int count = 0;
  if (read(&count, [](OdDbHatch* hatch) { return hatch->numLoops(); }) == 0 || index >= count)
    return 0;
  // The cache grows only as far as needed: asking first for loop 3 makes it four entries long,
  // with 0 to 2 null until they are requested. The count check above keeps a huge index from
  // growing it.
  if (m_loops.size() <= index)
    m_loops.resize(static_cast<int>(index) + 1);
  if (m_loops[static_cast<int>(index)] == nullptr)
    m_loops[static_cast<int>(index)] = new omHatchBoundaryLoop_o(this, index);
  *out = m_loops[static_cast<int>(index)];
  return 1;
}

const wchar_t* const omHatchPattern_o::kUserPatternName = L"_USER";

omHatchPattern_o::omHatchPattern_o(omObject* parent)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(72));
}

// Opens the parent's entity anew for each call. The result is null when the parent is no entity
// wrapper, the entity cannot be had or it is not a hatch, so callers test it before use.
OdDbHatchPtr omHatchPattern_o::hatch(bool forWrite)
{
  omEntity* owner = dynamic_cast<omEntity*>(getOmParent());
  return owner != nullptr ? OdDbHatch::cast(owner->GetEntityPtr(forWrite).get()) : OdDbHatchPtr();
}

// Runs one getter on the hatch opened for read. If the getter throws, the assignment never happens
// and the caller's value keeps its old content.
template <class T, class Read>
int omHatchPattern_o::read(T* out, Read read)
{
  OdDbHatchPtr open = hatch(false);
  if (out == nullptr || open.isNull())
    return 0;
  try
  {
    *out = read(open.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class Change>
int omHatchPattern_o::change(Change apply)
{
  // Declared before the hatch pointer on purpose: locals are destroyed in reverse order, so the
  // hatch is released while the watcher is still off, and only then is the watcher switched on
  // again.
  WatcherOff watcher;
  OdDbHatchPtr open = hatch(true);
  if (open.isNull())
    return 0;
  try
  {
    // A lambda returns false to refuse its input, which the caller sees as 0, the same as for a
    // hatch that would not open or a kit error.
    return apply(open.get()) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omHatchPattern_o::get_Associative(bool* out)
{
  return read(out, [](OdDbHatch* h) { return h->associative(); });
}

int omHatchPattern_o::DropAssociative()
{
  return change([](OdDbHatch* h) {
    h->setAssociative(false);
    return true;
  });
}

int omHatchPattern_o::get_InternalRegionDetection(omHatchPatternInternalRegionDetection_e* out)
{
  int style = -1;
  // The kit numbers the styles 0 to 2 and the interface 1 to 3, so kit style 2 is reported as 3
  // and put_InternalRegionDetection turns 3 back into 2. Other kit values are refused.
  if (out == nullptr || read(&style, [](OdDbHatch* h) { return static_cast<int>(h->hatchStyle()); }) == 0 ||
      style < 0 || style > 2)
    return 0;
  *out = static_cast<omHatchPatternInternalRegionDetection_e>(style + 1);
  return 1;
}

int omHatchPattern_o::put_InternalRegionDetection(omHatchPatternInternalRegionDetection_e detection)
{
  const int value = static_cast<int>(detection);
  return change([&](OdDbHatch* h) {
    if (value < 1 || value > 3)
      return false;
    h->setHatchStyle(static_cast<OdDbHatch::HatchStyle>(value - 1));
    return true;
  });
}

int omHatchPattern_o::GetOrigin(double* x, double* y)
{
  OdGePoint2d origin;
  if (x == nullptr || y == nullptr || read(&origin, [](OdDbHatch* h) { return h->originPoint(); }) == 0)
    return 0;
  *x = origin.x, *y = origin.y;
  return 1;
}

int omHatchPattern_o::SetOrigin(double x, double y)
{
  if (!std::isfinite(x) || !std::isfinite(y))
    return 0;
  return change([&](OdDbHatch* h) {
    h->setOriginPoint(OdGePoint2d(x, y));
    return true;
  });
}

int omHatchPattern_o::GetHatchOrSolidData(QString* name, double* angle, double* scale, omHatchPatternType_e* type,
                                          double* spacing)
{
  if (name == nullptr || angle == nullptr || scale == nullptr || type == nullptr || spacing == nullptr)
    return 0;
  OdDbHatchPtr open = hatch(false);
  // A solid fill passes here and reports its pattern data; only gradients are turned away, as
  // GetGradientData serves them.
  if (open.isNull() || open->isGradient())
    return 0;
  // Prefix and suffix are stripped for display: "ACAD_ISO02W100" is shown as "ISO02W100".
  // SetHatchOrSolidData puts the prefix back for names that begin with ISO, so a shown name can be
  // passed in again.
  QString shown = CKrString(open->patternName()).toQString();
  shown.remove(QStringLiteral("ACAD_"));
  shown.remove(QStringLiteral("_eng"));
  *name = shown;
  *angle = open->patternAngle();
  *scale = open->patternScale();
  *spacing = open->patternSpace();
  *type = static_cast<omHatchPatternType_e>(static_cast<int>(open->patternType()));
  return 1;
}

int omHatchPattern_o::GetGradientData(omColor** color1, omColor** color2, bool* zeroShift, double* angle)
{
  if (color1 == nullptr || color2 == nullptr || zeroShift == nullptr || angle == nullptr)
    return 0;
  *color1 = *color2 = nullptr;
  // Both colour outputs are already null here, so a caller that ignores a later 0 does not find
  // old pointers in them.
  OdDbHatchPtr open = hatch(false);
  if (open.isNull() || !open->isGradient())
    return 0;
  OdCmColorArray colors;
  OdGeDoubleArray values;
  open->getGradientColors(colors, values);
  if (colors.size() < 2)
    return 0;
  // The colour wrappers are made only after every check has passed, so a failure leaves none
  // behind. Each call makes a new pair, with the application as parent rather than this pattern.
  omColor_o* first = new omColor_o(omWrapperLinks::application());
  first->SetOdColor(colors[0]);
  omColor_o* second = new omColor_o(omWrapperLinks::application());
  second->SetOdColor(colors[1]);
  *color1 = first, *color2 = second;
  *angle = open->gradientAngle();
  *zeroShift = open->gradientShift() == 0.0;
  return 1;
}

namespace
{
// The pattern files of the folders that the custom patterns come from, in
// folder order, each with its size and time: what tells a change.
QStringList patternFiles(const QStringList& folders, QString& signature)
{
  QStringList files;
  for (const QString& folder : folders)
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QStringList() << QStringLiteral("*.pat"), QDir::Files))
    {
      // The base name is also the pattern name asked of the manager later. Only the last suffix is
      // cut, so "wall.old.pat" gives "wall.old".
      const QString base = entry.completeBaseName();
      // compare returns 0 for equal names. These two files are skipped in any letter case, and
      // changes to them do not touch the signature either.
      if (!base.compare(QStringLiteral("acad"), Qt::CaseInsensitive) ||
          !base.compare(QStringLiteral("acadiso"), Qt::CaseInsensitive))
        continue;
      files << base;
      // One line per file: path, size and time in milliseconds. A file that grows from 120 to 130
      // bytes, is saved again, moves or disappears thus gives a different signature.
      signature += entry.absoluteFilePath() + QLatin1Char('|') + QString::number(entry.size()) + QLatin1Char('|') +
                   QString::number(entry.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n');
    }
  return files;
}

// Walks from the system services to the current profile's support path. If any link is missing the
// list is empty, and the loader then finds no files.
QStringList supportFolders()
{
  QStringList folders;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  if (files)
    for (const CKrString& folder : files->GetSupportPath())
      folders << folder.toQString();
  return folders;
}
} // namespace

QStringList omHatchPattern_o::LoadCustomPatterns(OdDb::MeasurementValue measurement)
{
  return LoadCustomPatterns(supportFolders(), measurement, odDbHatchPatternManager());
}

QStringList omHatchPattern_o::LoadCustomPatterns(const QStringList& folders, OdDb::MeasurementValue measurement,
                                                 OdHatchPatternManager* manager)
{
  // One result is remembered for the whole process, not one per measurement. Calls that alternate
  // between two measurements therefore load again each time.
  static QString lastSignature;
  static QStringList lastNames;
  if (manager == nullptr)
    return QStringList();
  // The manager's address and the measurement lead the signature, because the same files give
  // names that hold only for that pair.
  QString signature = QString::number(quintptr(manager)) + QLatin1Char(' ') + QString::number(int(measurement)) +
                      QLatin1Char('\n');
  const QStringList files = patternFiles(folders, signature);
  // Must stay ahead of clear, so that an unchanged set of files costs a folder listing and no
  // pattern is read again.
  if (signature == lastSignature)
    return lastNames;
  // A file changed or gone: what the manager read of it is forgotten first.
  if (!lastSignature.isEmpty())
    manager->clear();
  for (const QString& base : files)
  {
    // The pattern lines are not wanted here; the call is made for what the manager reads on the
    // way, which getPatternNames then lists.
    OdHatchPattern unused;
    try
    {
      manager->retrievePattern(OdHatchPatternKind::kCustomDefined, CKrString(base).toOdString(), measurement, unused);
    }
    catch (const OdError&)
    {
      // A malformed file adds no pattern; the others still load.
    }
  }
  OdStringArray names;
  manager->getPatternNames(OdHatchPatternKind::kCustomDefined, measurement, names);
  QStringList result;
  for (const OdString& name : names)
    result << CKrString(name).toQString().remove(QStringLiteral("ACAD_"));
  // The same name can turn up twice, for example once with and once without the stripped prefix.
  result.removeDuplicates();
  // Stored only now, so an error thrown while the names are being listed does not record this
  // signature as loaded.
  lastSignature = signature;
  lastNames = result;
  return result;
}

// A user-defined pattern takes kUserPatternName; a name beginning with "ISO"
// is looked up as "ACAD_" and the name.
int omHatchPattern_o::SetHatchOrSolidData(const QString& name, double angle, double scale, omHatchPatternType_e type,
                                          double spacing)
{
  // Written as a negated comparison because NaN fails every comparison, so it is refused here
  // together with zero and negative scales.
  if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(angle))
    return 0;
  // The test ignores letter case and the rest of the name is kept: "iso02w100" is looked up as
  // "ACAD_iso02w100", while "ANSI31" goes through as it is.
  const OdString kitName =
      CKrString(name.startsWith(QStringLiteral("ISO"), Qt::CaseInsensitive) ? QStringLiteral("ACAD_") + name : name)
          .toOdString();
  omDbObject* owner = dynamic_cast<omDbObject*>(getOmParent());
  return change([&](OdDbHatch* h) {
    // Comes before the pattern is set, since the hatch may be a gradient until now.
    h->setHatchObjectType(OdDbHatch::kHatchObject);
    const int kind = static_cast<int>(type);
    // User-defined lines need no lookup: name and scale are ignored, and the angle, the spacing
    // and the drawing's HPDOUBLE setting describe them.
    if (kind == OdDbHatch::kUserDefined)
    {
      h->setPattern(OdDbHatch::kUserDefined, kUserPatternName);
      h->setPatternAngle(angle);
      h->setPatternSpace(spacing);
      h->setPatternDouble(hpDouble(h));
      return true;
    }
    OdHatchPatternManager* manager = odDbHatchPatternManager();
    OdHatchPattern lines;
    const OdDb::MeasurementValue measurement = owner != nullptr ? measurementOf(h, owner) : OdDb::kEnglish;
    // The files must be read before the lookup below, so that a pattern file added since the last
    // call is found. The returned names are not needed.
    if (kind == OdDbHatch::kCustomDefined)
      LoadCustomPatterns(measurement);
    // The lookup fills the line definitions that setPattern needs. An unknown name ends here with
    // 0, before any pattern is set.
    if (manager == nullptr || manager->retrievePattern(static_cast<OdHatchPatternKind::Type>(kind), kitName,
                                                       measurement, lines) != eOk)
      return false;
    h->setPattern(static_cast<OdDbHatch::HatchPatternType>(kind), kitName, angle, scale, lines, OdGePoint2d(0, 0));
    if (!h->isSolidFill())
      h->setPatternAngle(angle);
    // The watcher is called directly here, because change keeps the host's own watching switched
    // off until the hatch is released.
    handToTheWatcherWhenSeparate(h);
    return true;
  });
}

int omHatchPattern_o::SetGradientData(omColor* color1, omColor* color2, bool zeroShift, double angle)
{
  // The kit colour can be read only from this module's own colour class. A null argument fails the
  // cast too, so one test covers both cases.
  omColor_o* first = dynamic_cast<omColor_o*>(color1);
  omColor_o* second = dynamic_cast<omColor_o*>(color2);
  if (first == nullptr || second == nullptr || !std::isfinite(angle))
    return 0;
  return change([&](OdDbHatch* h) {
    h->setHatchObjectType(OdDbHatch::kGradientObject);
    // The style always goes back to LINEAR, so a caller who wants another one must call
    // SetGradientStyle after this method, not before it.
    h->setGradient(OdDbHatch::kPreDefinedGradient, kGradientNames[0]);
    const OdCmColor colors[2] = {first->GetOdColor(), second->GetOdColor()};
    // Places the first colour at the start of the gradient and the second at its end.
    const double values[2] = {0.0, 1.0};
    h->setGradientColors(2, colors, values);
    // The interface knows only two shifts, 0.0 for true and 1.0 for false. GetGradientData reports
    // any other shift as false, so a stored 0.5 written back through here becomes 1.0.
    h->setGradientShift(zeroShift ? 0.0 : 1.0);
    h->setGradientAngle(angle);
    return true;
  });
}

int omHatchPattern_o::GetFillType(omHatchFillType_e* out)
{
  return read(out, [](OdDbHatch* h) {
    // Gradient is tested first, so a hatch that also answers yes to isSolidFill is still reported
    // as a gradient.
    return h->isGradient() ? omHatchFillTypeGradient : h->isSolidFill() ? omHatchFillTypeSolid : omHatchFillTypePattern;
  });
}

int omHatchPattern_o::GetGradientStyle(omHatchGradientStyle_e* out)
{
  OdString name;
  if (out == nullptr || read(&name, [](OdDbHatch* h) { return h->gradientName(); }) == 0)
    return 0;
  for (int style = 0; style < kGradientStyles; ++style)
    if (name == kGradientNames[style])
    {
      *out = static_cast<omHatchGradientStyle_e>(style);
      return 1;
    }
  // The stored name is not in the table, so there is no style value to report and the caller's
  // variable is left alone.
  return 0;
}

int omHatchPattern_o::SetGradientStyle(omHatchGradientStyle_e style)
{
  const int value = static_cast<int>(style);
  if (value < 0 || value >= kGradientStyles)
    return 0;
  return change([&](OdDbHatch* h) {
    h->setGradient(OdDbHatch::kPreDefinedGradient, kGradientNames[value]);
    return true;
  });
}

// Keeps the position of the loop and not its data. If loops are removed or reordered, the wrapper
// reads whichever loop then has that index.
omHatchBoundaryLoop_o::omHatchBoundaryLoop_o(omObject* parent, long index) : m_index(index)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(73));
}

// The hatch open for read, with the loop's index still naming a loop.
OdDbHatchPtr omHatchBoundaryLoop_o::hatch()
{
  omEntity* owner = dynamic_cast<omEntity*>(getOmParent());
  OdDbHatchPtr open = owner != nullptr ? OdDbHatch::cast(owner->GetEntityPtr(false).get()) : OdDbHatchPtr();
  // Checked on each call because loops can go after the wrapper was made: index 2 fails once the
  // hatch has two loops left.
  if (open.isNull() || m_index >= open->numLoops())
    return OdDbHatchPtr();
  return open;
}

// Hands out the kit's loop type as a set of bits, not as a single kind; get_IsPolyLine picks one
// bit out of it.
int omHatchBoundaryLoop_o::get_Type(long* out)
{
  OdDbHatchPtr open = hatch();
  if (out == nullptr || open.isNull())
    return 0;
  *out = open->loopTypeAt(static_cast<int>(m_index));
  return 1;
}

int omHatchBoundaryLoop_o::get_IsPolyLine(bool* out)
{
  long type = 0;
  if (out == nullptr || get_Type(&type) == 0)
    return 0;
  *out = (type & OdDbHatch::kPolyline) != 0;
  return 1;
}

int omHatchBoundaryLoop_o::GetPolyLineBoundaryLoopData(bool* hasBulges, bool* closed, QList<double>* vertices,
                                                       QList<double>* bulges)
{
  if (hasBulges == nullptr || closed == nullptr || vertices == nullptr || bulges == nullptr)
    return 0;
  *hasBulges = *closed = false;
  bool polyline = false;
  OdDbHatchPtr open = hatch();
  // get_IsPolyLine opens the hatch a second time while it is held here, which works because both
  // opens are for read.
  if (open.isNull() || get_IsPolyLine(&polyline) == 0 || !polyline)
    return 0;
  OdGePoint2dArray points;
  OdGeDoubleArray loopBulges;
  open->getLoopAt(static_cast<int>(m_index), points, loopBulges);
  // Points are flattened to x, y pairs, so a four-point loop adds 8 vertex numbers and 4 bulges,
  // and bulge i belongs to vertices 2i and 2i + 1. Missing bulges become 0.0, a straight segment.
  // Both lists are appended to, so the caller should pass them empty.
  for (unsigned int i = 0; i < points.size(); ++i)
  {
    const double bulge = i < loopBulges.size() ? loopBulges[i] : 0.0;
    vertices->append(points[i].x);
    vertices->append(points[i].y);
    bulges->append(bulge);
    *hasBulges = *hasBulges || bulge != 0.0;
  }
  *closed = (open->loopTypeAt(static_cast<int>(m_index)) & OdDbHatch::kNotClosed) == 0;
  return 1;
}

int omHatchBoundaryLoop_o::GetEdgesCount(long* out)
{
  if (out == nullptr)
    return 0;
  *out = 0;
  bool polyline = false;
  OdDbHatchPtr open = hatch();
  if (open.isNull() || get_IsPolyLine(&polyline) == 0)
    return 0;
  // A polyline loop has no edge list, so this is a success with a count of 0, unlike the 0
  // returned for a failure.
  if (polyline)
    return 1;
  OdDbHatch::EdgeArray edges;
  open->getLoopAt(static_cast<int>(m_index), edges);
  *out = static_cast<long>(edges.size());
  return 1;
}

// Finds an edge only if it has the wanted kind. The caller passes its opened hatch and keeps it
// open while using the returned curve, which it must not delete.
const OdGeCurve2d* omHatchBoundaryLoop_o::edgeOf(OdDbHatch* open, long index, omHatchEdgeType_e type)
{
  bool polyline = true;
  if (index < 0 || get_IsPolyLine(&polyline) == 0 || polyline)
    return nullptr;
  OdDbHatch::EdgeArray edges;
  open->getLoopAt(static_cast<int>(m_index), edges);
  if (index >= static_cast<long>(edges.size()) || edges[static_cast<unsigned int>(index)] == nullptr)
    return nullptr;
  const OdGeCurve2d* edge = edges[static_cast<unsigned int>(index)];
  // This match is what lets the arc and ellipse getters cast the result without a further check.
  return edgeType(edge) == type ? edge : nullptr;
}

int omHatchBoundaryLoop_o::GetEdgeType(long index, omHatchEdgeType_e* out)
{
  OdDbHatchPtr open = hatch();
  if (out == nullptr || open.isNull() || index < 0)
    return 0;
  // edgeType gives every curve exactly one of these four kinds, so the loop falls through only
  // when there is no such edge, as in a polyline loop or past the last index.
  for (omHatchEdgeType_e type : {omHatchEdgeTypeLine, omHatchEdgeTypeCircularArc, omHatchEdgeTypeEllipticalArc,
                                 omHatchEdgeTypeSpline})
    if (edgeOf(open.get(), index, type) != nullptr)
    {
      *out = type;
      return 1;
    }
  return 0;
}

int omHatchBoundaryLoop_o::GetLineEdgeData(long index, double* startX, double* startY, double* endX, double* endY)
{
  OdDbHatchPtr open = hatch();
  if (startX == nullptr || startY == nullptr || endX == nullptr || endY == nullptr || open.isNull())
    return 0;
  const OdGeCurve2d* edge = edgeOf(open.get(), index, omHatchEdgeTypeLine);
  OdGePoint2d start, end;
  // Unbounded lines and rays also count as line edges, but they lack one or both end points and so
  // give 0 here.
  if (edge == nullptr || !edge->hasStartPoint(start) || !edge->hasEndPoint(end))
    return 0;
  *startX = start.x, *startY = start.y, *endX = end.x, *endY = end.y;
  return 1;
}

int omHatchBoundaryLoop_o::GetArcEdgeData(long index, double* centreX, double* centreY, double* radius,
                                          double* startAngle, double* endAngle, bool* clockwise)
{
  OdDbHatchPtr open = hatch();
  if (centreX == nullptr || centreY == nullptr || radius == nullptr || startAngle == nullptr ||
      endAngle == nullptr || clockwise == nullptr || open.isNull())
    return 0;
  // The static cast is sound because edgeOf returns only circular arcs for this kind; a null
  // result stays null.
  const OdGeCircArc2d* arc = static_cast<const OdGeCircArc2d*>(edgeOf(open.get(), index, omHatchEdgeTypeCircularArc));
  if (arc == nullptr)
    return 0;
  *centreX = arc->center().x, *centreY = arc->center().y, *radius = arc->radius();
  *startAngle = arc->startAng(), *endAngle = arc->endAng(), *clockwise = arc->isClockWise();
  return 1;
}

int omHatchBoundaryLoop_o::GetEllipseEdgeData(long index, double* centreX, double* centreY, double* majorX,
                                              double* majorY, double* ratio, double* startAngle, double* endAngle,
                                              bool* clockwise)
{
  OdDbHatchPtr open = hatch();
  if (centreX == nullptr || centreY == nullptr || majorX == nullptr || majorY == nullptr || ratio == nullptr ||
      startAngle == nullptr || endAngle == nullptr || clockwise == nullptr || open.isNull())
    return 0;
  const OdGeEllipArc2d* arc =
      static_cast<const OdGeEllipArc2d*>(edgeOf(open.get(), index, omHatchEdgeTypeEllipticalArc));
  // A zero major radius would make the ratio below a division by zero. For radii 4 and 2 the ratio
  // is 0.5.
  if (arc == nullptr || arc->majorRadius() == 0.0)
    return 0;
  *centreX = arc->center().x, *centreY = arc->center().y;
  *majorX = arc->majorAxis().x, *majorY = arc->majorAxis().y;
  *ratio = arc->minorRadius() / arc->majorRadius();
  *startAngle = arc->startAng(), *endAngle = arc->endAng(), *clockwise = arc->isClockWise();
  return 1;
}

int omHatchBoundaryLoop_o::GetSplineEdgeData(long index, long* degree, bool* rational, bool* periodic,
                                             QList<double>* knots, QList<double>* controlPoints)
{
  OdDbHatchPtr open = hatch();
  if (degree == nullptr || rational == nullptr || periodic == nullptr || knots == nullptr ||
      controlPoints == nullptr || open.isNull())
    return 0;
  // The spline kind also takes in every curve that edgeType does not list, so the class is checked
  // at run time and other curves give 0.
  const OdGeSplineEnt2d* spline =
      dynamic_cast<const OdGeSplineEnt2d*>(edgeOf(open.get(), index, omHatchEdgeTypeSpline));
  if (spline == nullptr)
    return 0;
  // isPeriodic needs somewhere to put the length of the period; only its yes or no is passed on.
  double period = 0;
  *degree = spline->degree();
  *rational = spline->isRational();
  *periodic = spline->isPeriodic(period);
  for (int k = 0; k < spline->numKnots(); ++k)
    knots->append(spline->knotAt(k));
  // Control points are flattened to x, y pairs like the polyline vertices: four points add eight
  // numbers. Knots and points are appended after whatever the lists already hold.
  for (int k = 0; k < spline->numControlPoints(); ++k)
    controlPoints->append(spline->controlPointAt(k).x), controlPoints->append(spline->controlPointAt(k).y);
  return 1;
}
