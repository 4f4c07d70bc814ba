/*
 * Reads and replaces the drawing's current coordinate system, and implements the wrapper through
 * which callers see a named, world, previous, orthographic or active system. The wrapper's m_kind
 * decides where its data comes from: a table record, constants, the top of the history, or the
 * database's current values. Activation ends in omWriteCurrentUCS, which can push the old system
 * to the history and then writes either the model or the paper variables, depending on the active
 * layout. Activating by record writes the coordinates first and attaches the name afterwards,
 * since the coordinate write clears it.
 */
#include "omCoordinateSystems.h"

#include "omDocument_o.h"
#include "object/omWrapperLookup.h"
#include "object/omDictionary_o.h"
#include "values/omMathObjects.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrString.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbViewportTable.h>
#include <kit/GeTol.h>
#include <kit/OdError.h>

#include <QCoreApplication>

namespace
{
// The order has to match the axis tables in orthographicAxes(), because both are indexed with the
// same value minus one: value 3 is "*FRONT*" here and the third axis pair there.
const char* const kOrthoNames[] = {"*TOP*", "*BOTTOM*", "*FRONT*", "*BACK*", "*LEFT*", "*RIGHT*"};

// The value must be 1 to 6; it is not checked here, so GetName() tests it before the call.
QString orthographicName(int value)
{
  return QCoreApplication::translate("omCustomCoordinateSystem_o", kOrthoNames[value - 1],
                                     "Specifies an ortho view. Should be upper case and framed by *.");
}

// The database must not be null, because the TILEMODE fallback dereferences it when the cast to
// CKrDatabase fails.
bool modelCurrent(OdDbDatabase* database)
{
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  return host != nullptr ? host->IsModelLayoutActive() : database->getTILEMODE();
}

// False when there is no helper, when the database is not a CKrDatabase, or when the helper
// declines the save.
bool pushCurrent(OdDbDatabase* database)
{
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  return helper != nullptr && host != nullptr && helper->SaveCurrentUCS(OdSmartPtr<CKrDatabase>(host));
}

omDocument_o* systemDocument(omObject* object)
{
  return object != nullptr ? dynamic_cast<omDocument_o*>(object->getOmParent()) : nullptr;
}

// The top entry of the drawing's coordinate-system history.
bool previousEntry(OdDbDatabase* database, OdGeMatrix3d& matrix, OdDbObjectId& named, int& ortho)
{
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  // Reset first, because the call below is skipped when the helper or host is missing; 0 then
  // reads as "not orthographic".
  ortho = 0;
  return helper != nullptr && host != nullptr && helper->GetPreviousUCS(host, matrix, named, ortho);
}
} // namespace

// Model and paper space keep separate current systems, so all three values must come from the same
// set. The database must not be null.
void omReadCurrentUCS(OdDbDatabase* database, OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y)
{
  const bool model = modelCurrent(database);
  origin = model ? database->getUCSORG() : database->getPUCSORG();
  x = model ? database->getUCSXDIR() : database->getPUCSXDIR();
  y = model ? database->getUCSYDIR() : database->getPUCSYDIR();
}

// The active tile keeps the model's current system.
bool omWriteCurrentUCS(OdDbDatabase* database, const OdGePoint3d& origin, const OdGeVector3d& x,
                       const OdGeVector3d& y, bool push)
{
  // The push has to come before any write, or the history would receive the new system instead of
  // the one being replaced. If it fails, nothing has been changed yet.
  if (database == nullptr || (push && !pushCurrent(database)))
    return false;
  try
  {
    if (modelCurrent(database))
    {
      // The values about to be written are bare coordinates, so the link to a named record is
      // dropped; otherwise the drawing would go on showing the old name for a different system.
      database->setUCSNAME(OdDbObjectId());
      database->setUCSORG(origin), database->setUCSXDIR(x), database->setUCSYDIR(y);
      OdDbViewportTableRecordPtr tile =
          OdDbViewportTableRecord::cast(database->getActiveViewportId().openObject(OdDb::kForWrite).get());
      if (!tile.isNull())
        tile->setUcs(origin, x, y);
    }
    else
    {
      database->setPUCSNAME(OdDbObjectId());
      database->setPUCSORG(origin), database->setPUCSXDIR(x), database->setPUCSYDIR(y);
    }
  }
  catch (const OdError&)
  {
    return false;
  }
  return true;
}

// The coordinates are written first because omWriteCurrentUCS() clears the name; in the reverse
// order the name would be lost again. The second half attaches the name without another push. A
// null id or one that is not a coordinate-system record answers false before any change.
bool omWriteCurrentUCSName(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(id.openObject().get());
  if (record.isNull() || !omWriteCurrentUCS(database, record->origin(), record->xAxis(), record->yAxis()))
    return false;
  try
  {
    if (!modelCurrent(database))
      database->setPUCSNAME(id);
    else
    {
      database->setUCSNAME(id);
      OdDbObjectPtr tile = database->getActiveViewportId().openObject(OdDb::kForWrite);
      OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(tile.get());
      // omWriteCurrentUCS() gave the tile plain coordinates; this ties the tile to the record as
      // well. The call goes through the view protocol extension, which takes the opened tile and
      // the id.
      OdAbstractViewPEPtr view = OdAbstractViewPE::cast(tile.get());
      if (!record.isNull() && !view.isNull())
        view->setUcs(tile, id);
    }
  }
  catch (const OdError&)
  {
    return false;
  }
  return true;
}

// Wraps an object by its database id, whereas the other constructor takes the record itself and so
// also works for one that was never added to a database.
omCustomCoordinateSystem_o::omCustomCoordinateSystem_o(omObject* parent, const OdDbObjectId& id, int kind)
  : omDbObjectImpl(parent, id), m_kind(kind)
{
  setOmType(static_cast<omObjectType_e>(81));
}

omCustomCoordinateSystem_o::omCustomCoordinateSystem_o(omObject* parent, const OdSmartPtr<OdDbUCSTableRecord>& record,
                                                       int kind)
  : omDbObjectImpl(parent, OdDbObjectPtr(record.get())), m_kind(kind)
{
  setOmType(static_cast<omObjectType_e>(81));
}

// Gives X and Y for values 1 to 6, and Z follows as their cross product: value 3 has X (1,0,0) and
// Y (0,0,1), hence Z (0,-1,0). For other values x and y stay untouched, which lets callers use the
// call as a test and keep their own fallback.
bool omCustomCoordinateSystem_o::orthographicAxes(int value, OdGeVector3d& x, OdGeVector3d& y)
{
  static const OdGeVector3d kX[] = {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  static const OdGeVector3d kY[] = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  if (value < 1 || value > 6)
    return false;
  x = kX[value - 1], y = kY[value - 1];
  return true;
}

int omCustomCoordinateSystem_o::IsSame(omCustomCoordinateSystem* other)
{
  omCustomCoordinateSystem_o* system = dynamic_cast<omCustomCoordinateSystem_o*>(other);
  omDocument_o* mine = systemDocument(this);
  omDocument_o* theirs = systemDocument(system);
  // A null or foreign argument arrives here as a null system. The documents are compared before
  // the ids because an id identifies an object just within its own database.
  if (system == nullptr || mine == nullptr || theirs == nullptr || mine->IsSame(theirs) != 1)
    return 0;
  return GetObjectId() == system->GetObjectId() ? 1 : 0;
}

int omCustomCoordinateSystem_o::GetName(QString* name)
{
  if (name == nullptr)
    return 0;
  OdDbDatabase* database = GetKrDatabase();
  switch (m_kind)
  {
  case kRecord: {
    OdDbUCSTableRecordPtr record = getObjectPtr(false, false);
    if (record.isNull())
      return 0;
    *name = CKrString(record->getName()).toQString();
    return 1;
  }
  case kWorld: *name = QStringLiteral("World"); return 1;
  case kPrevious: *name = QStringLiteral("Previous"); return 1;
  case kOrthographic:
    if (m_default >= 1 && m_default <= 6)
      *name = orthographicName(m_default);
    return 1;
  case kActive: {
    if (database == nullptr)
      return 0;
    const OdDbObjectId id = modelCurrent(database) ? database->getUCSNAME() : database->getPUCSNAME();
    // An unnamed current system is no failure: the answer is 1 and *name keeps what the caller put
    // in it. This is the usual state after a write by coordinates.
    if (id.isNull())
      return 1;
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(id.openObject().get());
    if (record.isNull())
      return 0;
    *name = CKrString(record->getName()).toQString();
    return 1;
  }
  default: return 1;
  }
}

int omCustomCoordinateSystem_o::GetDefaultCustomCoordinateSystemFlag(bool* flag,
                                                                     omDefaultCustomCoordinateSystem_e* value)
{
  if (flag == nullptr || value == nullptr)
    return 0;
  *flag = false;
  if (m_kind == kOrthographic)
  {
    *flag = true;
    *value = static_cast<omDefaultCustomCoordinateSystem_e>(m_default);
  }
  else if (m_kind == kPrevious)
  {
    OdGeMatrix3d matrix;
    OdDbObjectId id;
    int ortho = 0;
    // *value is written just when *flag turns true, so callers must read the flag first. A history
    // entry that is not orthographic leaves *value as it was.
    if (previousEntry(GetKrDatabase(), matrix, id, ortho) && ortho != 0)
      *flag = true, *value = static_cast<omDefaultCustomCoordinateSystem_e>(ortho);
  }
  return 1;
}

// Computes the whole frame for the kind at hand; the getters go through it by way of framePart().
// On false the outputs may already hold the world defaults and should not be used.
bool omCustomCoordinateSystem_o::frame(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z)
{
  // These defaults are the complete answer for the world system, and the zero origin also serves
  // the orthographic systems.
  origin = OdGePoint3d::kOrigin, x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  if (m_kind == kRecord)
  {
    OdDbUCSTableRecordPtr record = getObjectPtr(false, false);
    if (record.isNull())
      return false;
    origin = record->origin(), x = record->xAxis(), y = record->yAxis();
  }
  else if (m_kind == kPrevious)
  {
    OdGeMatrix3d matrix;
    OdDbObjectId id;
    int ortho = 0;
    if (!previousEntry(GetKrDatabase(), matrix, id, ortho))
      return false;
    // A named record wins, read with its present values; next come the orthographic axes with the
    // zero origin, and last the stored matrix. A null id opens to nothing and so falls through to
    // the later cases.
    OdDbUCSTableRecordPtr named = OdDbUCSTableRecord::cast(id.openObject().get());
    if (!named.isNull())
      origin = named->origin(), x = named->xAxis(), y = named->yAxis();
    else if (!orthographicAxes(ortho, x, y))
      origin = matrix.getCsOrigin(), x = matrix.getCsXAxis(), y = matrix.getCsYAxis();
  }
  else if (m_kind == kOrthographic)
  {
    // Without a valid view value both axes become zero vectors, and so does Z, yet the call
    // succeeds. Activate() treats that case differently and falls back to view 1.
    if (!orthographicAxes(m_default, x, y))
      x = y = OdGeVector3d::kIdentity;
  }
  else if (m_kind == kActive)
  {
    if (GetKrDatabase() == nullptr)
      return false;
    omReadCurrentUCS(GetKrDatabase(), origin, x, y);
  }
  else if (m_kind != kWorld)
    x = y = OdGeVector3d::kIdentity;
  // Z is derived in one place for all kinds, so it cannot disagree with X and Y.
  z = x.crossProduct(y);
  return true;
}

// One of the frame's origin (0) and axes (1-3) into the three values.
int omCustomCoordinateSystem_o::framePart(int part, double* x, double* y, double* z)
{
  OdGePoint3d o;
  OdGeVector3d a, b, c;
  // The three outputs are written together after the frame is known, so a failed call leaves the
  // caller's values alone.
  if (x == nullptr || y == nullptr || z == nullptr || !frame(o, a, b, c))
    return 0;
  const OdGeVector3d v = part == 0 ? o.asVector() : part == 1 ? a : part == 2 ? b : c;
  *x = v.x, *y = v.y, *z = v.z;
  return 1;
}

int omCustomCoordinateSystem_o::GetOrigin(double* x, double* y, double* z) { return framePart(0, x, y, z); }
int omCustomCoordinateSystem_o::GetXAxisDirection(double* x, double* y, double* z) { return framePart(1, x, y, z); }
int omCustomCoordinateSystem_o::GetYAxisDirection(double* x, double* y, double* z) { return framePart(2, x, y, z); }
int omCustomCoordinateSystem_o::GetZAxisDirection(double* x, double* y, double* z) { return framePart(3, x, y, z); }

int omCustomCoordinateSystem_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  omDocument_o* document = systemDocument(this);
  omCustomCoordinateSystemManager* manager = nullptr;
  if (m_kind != kRecord || document == nullptr || document->GetCustomCoordinateSystemManager(&manager) != 1)
    return 0;
  omCustomCoordinateSystem* taken = nullptr;
  // The lookup also finds this very record, so renaming a system to the name it already has
  // answers 0 with 2.
  if (manager->GetNamedCustomCoordinateSystem(name, &taken) == 1)
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return 0;
  }
  try
  {
    OdDbUCSTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    record->setName(CKrString(name).toOdString());
  }
  catch (const OdError&)
  {
    return 0;
  }
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

int omCustomCoordinateSystem_o::Activate()
{
  OdDbDatabase* database = GetKrDatabase();
  // The active system is already the current one, so activating it is refused rather than pushing
  // a duplicate entry.
  if (m_kind == kActive || systemDocument(this) == nullptr || database == nullptr)
    return 0;
  OdGePoint3d origin;
  OdGeVector3d x, y, z;
  switch (m_kind)
  {
  // Goes by id rather than by frame(), so that the drawing keeps the record's name as current.
  case kRecord: return !GetObjectId().isNull() && omWriteCurrentUCSName(database, GetObjectId()) ? 1 : 0;
  case kPrevious: return activatePrevious(database);
  case kWorld:
    // The result can be ignored: for the world kind frame() has no failing path.
    frame(origin, x, y, z);
    return omWriteCurrentUCS(database, origin, x, y) ? 1 : 0;
  case kOrthographic:
    // A wrapper without a valid view value is activated as view 1, the top view.
    if (!orthographicAxes(m_default, x, y))
      orthographicAxes(1, x, y);
    return omWriteCurrentUCS(database, OdGePoint3d::kOrigin, x, y) ? 1 : 0;
  default: return 1;
  }
}

// The entry read stays in the history, the system it replaces is pushed
// above it; an orthographic entry is set by its axes, a named one by its
// record (the drawing names it again), any other by its matrix.
int omCustomCoordinateSystem_o::activatePrevious(OdDbDatabase* database)
{
  OdGeMatrix3d matrix;
  OdDbObjectId named;
  int ortho = 0;
  // The entry must be read before any write, since the write's push would put the replaced system
  // on top in its place.
  if (!previousEntry(database, matrix, named, ortho))
    return 0;
  OdGeVector3d x, y;
  // The test doubles as the check for an orthographic entry: ortho 0 fails the range check and the
  // next case is tried.
  if (orthographicAxes(ortho, x, y))
    return omWriteCurrentUCS(database, OdGePoint3d::kOrigin, x, y) ? 1 : 0;
  // The id is opened once here to see that it still leads to a record; if it does not, the stored
  // matrix is used instead.
  if (!named.isNull() && !OdDbUCSTableRecord::cast(named.openObject().get()).isNull())
    return omWriteCurrentUCSName(database, named) ? 1 : 0;
  return omWriteCurrentUCS(database, matrix.getCsOrigin(), matrix.getCsXAxis(), matrix.getCsYAxis()) ? 1 : 0;
}

// The previous and the active system reach the named record behind them.
int omCustomCoordinateSystem_o::CreateExtensionDictionary(omDictionary** out)
{
  OdDbDatabase* database = GetKrDatabase();
  OdDbObjectId named;
  if (m_kind == kActive && database != nullptr)
    named = modelCurrent(database) ? database->getUCSNAME() : database->getPUCSNAME();
  if (m_kind == kPrevious)
  {
    OdGeMatrix3d matrix;
    int ortho = 0;
    // A null database ends here as well, because previousEntry() answers false for it.
    if (!previousEntry(database, matrix, named, ortho))
      return 0;
  }
  // Record, world and orthographic kinds never set this id, and an unnamed active or previous
  // system leaves it null; all of them use the wrapper's own object through the base class.
  if (named.isNull())
    return omDbObjectImpl::CreateExtensionDictionary(out);
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    // Opened for write because adding the dictionary changes the record itself, so the entry ends
    // up on the named system and not on this wrapper's own object.
    OdDbObjectPtr record = named.openObject(OdDb::kForWrite);
    if (record.isNull())
      return 0;
    record->createExtensionDictionary();
    *out = omWrapperLookup::getOmObject<omDictionary_o>(record->extensionDictionary(), GetomDoc());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}
