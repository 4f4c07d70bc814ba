// The coordinate-system manager: its kept systems, the named records, and
// the changes of the current system.
#include "omCoordinateSystems.h"
#include "omDocument_o.h"

#include "object/omWrapperLookup.h"
#include "values/omMathObjects.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrString.h>

#include <kit/DbViewportTable.h>
#include <kit/GeTol.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
// A null pointer stands for each failure here: no database, no table id, or an object that does
// not cast to the table type. Callers can pass the result of database() straight in and test
// isNull() once.
OdDbUCSTablePtr ucsTable(OdDbDatabase* database, OdDb::OpenMode mode = OdDb::kForRead)
{
  if (database == nullptr || database->getUCSTableId().isNull())
    return OdDbUCSTablePtr();
  return OdDbUCSTable::cast(database->getUCSTableId().openObject(mode).get());
}

// The search compares addresses and never dereferences child, so it can be asked about a pointer
// whose object may already be gone. A null parent gives no list and the answer is false.
bool isChildOf(omObject* parent, omObject* child)
{
  omObjectPtrArray* children = parent != nullptr ? parent->getOmChildren() : nullptr;
  for (unsigned int i = 0; children != nullptr && i < children->getSize(); ++i)
    if ((*children)[i] == child)
      return true;
  return false;
}
} // namespace

omCustomCoordinateSystemManager_o::omCustomCoordinateSystemManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(80));
}

// The kept systems are the document's children; those the document has not
// deleted yet go with the manager.
omCustomCoordinateSystemManager_o::~omCustomCoordinateSystemManager_o()
{
  // isChildOf() asks the document for its child list anew in each round, because deleting a system
  // may change that list. Slots that were never requested are still null and are skipped.
  for (omCustomCoordinateSystem_o*& system : m_systems)
    if (system != nullptr && isChildOf(getOmParent(), system))
      delete system;
}

// Null when the parent is not an omDocument_o, so callers have to test the result before they use
// it.
OdDbDatabase* omCustomCoordinateSystemManager_o::database()
{
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  return document != nullptr ? document->GetKrDatabase() : nullptr;
}

// Wrappers are made on first request and then kept, so repeated calls hand out the same pointer.
// Slot 0 is the world system, 1 the previous, 2 the active and 3 to 8 the orthographic ones; the
// index is not checked here, so callers must stay in that range.
omCustomCoordinateSystem_o* omCustomCoordinateSystemManager_o::slot(int index, int kind)
{
  // A kept pointer the document no longer lists counts as deleted and is replaced. The new record
  // is not added to the drawing's table; for these wrappers the kind, not the record, decides what
  // frame they report.
  if (m_systems[index] == nullptr || !isChildOf(getOmParent(), m_systems[index]))
    m_systems[index] =
        new omCustomCoordinateSystem_o(getOmParent(), OdDbUCSTableRecord::createObject(), kind);
  return m_systems[index];
}

// Two managers are the same when they share a parent document; their kept systems are not
// compared.
int omCustomCoordinateSystemManager_o::IsSame(omCustomCoordinateSystemManager* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omCustomCoordinateSystemManager_o::GetWorldCustomCoordinateSystem(omCustomCoordinateSystem** out)
{
  if (out == nullptr)
    return 0;
  *out = slot(0, omCustomCoordinateSystem_o::kWorld);
  return 1;
}

int omCustomCoordinateSystemManager_o::GetPreviousCustomCoordinateSystem(omCustomCoordinateSystem** out)
{
  if (out == nullptr)
    return 0;
  *out = slot(1, omCustomCoordinateSystem_o::kPrevious);
  return 1;
}

int omCustomCoordinateSystemManager_o::GetActiveCustomCoordinateSystem(omCustomCoordinateSystem** out)
{
  if (out == nullptr)
    return 0;
  *out = slot(2, omCustomCoordinateSystem_o::kActive);
  return 1;
}

int omCustomCoordinateSystemManager_o::GetDefaultCustomCoordinateSystem(omDefaultCustomCoordinateSystem_e value,
                                                                        omCustomCoordinateSystem** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  const int index = static_cast<int>(value);
  // Values 1 to 6 go to slots 3 to 8: value 4, for instance, uses slot 2 + 4 = 6. Other values
  // must stop here, since 0 would reach the active system's slot and 7 would leave the range.
  if (index < 1 || index > 6)
    return 0;
  omCustomCoordinateSystem_o* system = slot(2 + index, omCustomCoordinateSystem_o::kOrthographic);
  // slot() passes on just the kind, so a newly made wrapper learns which of the six views it
  // stands for from this call.
  system->SetDefaultFlag(value);
  *out = system;
  return 1;
}

int omCustomCoordinateSystemManager_o::GetNamedCustomCoordinateSystemList(QList<QString*>* names)
{
  if (names == nullptr)
    return 0;
  // Clearing drops the pointers without deleting the strings, and the new strings are allocated
  // one by one for the caller to delete. The list is emptied before the table is looked up, so a 0
  // answer also leaves it empty.
  names->clear();
  OdDbUCSTablePtr table = ucsTable(database());
  if (table.isNull())
    return 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (OdDbSymbolTableRecordPtr record = it->getRecord())
      names->append(new QString(CKrString(record->getName()).toQString()));
  return 1;
}

int omCustomCoordinateSystemManager_o::GetNamedCustomCoordinateSystem(const QString& name,
                                                                      omCustomCoordinateSystem** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbUCSTablePtr table = ucsTable(database());
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  if (table.isNull() || document == nullptr)
    return 0;
  // An unknown name gives a null id and ends in 0 with *out null. A found id goes through the
  // document's wrapper lookup, unlike the kept systems, which slot() creates itself.
  const OdDbObjectId id = table->getAt(CKrString(name).toOdString());
  if (id.isNull())
    return 0;
  *out = omDocument_o::getOmObject<omCustomCoordinateSystem_o>(id, document);
  return *out != nullptr ? 1 : 0;
}

// Only a record nothing refers to is erased (the drawing's purge keeps the others).
int omCustomCoordinateSystemManager_o::RemoveCustomCoordinateSystem(const QString& name, bool* removed)
{
  if (removed == nullptr)
    return 0;
  *removed = false;
  OdDbDatabase* db = database();
  OdDbUCSTablePtr table = ucsTable(db);
  if (table.isNull())
    return 0;
  try
  {
    OdDbSymbolTableRecordPtr record = table->getAt(CKrString(name).toOdString(), OdDb::kForWrite, true);
    if (record.isNull() || record->isDependent())
      return 0;
    OdDbObjectIdArray ids;
    ids.append(record->objectId());
    // purge() does not erase anything; it takes out of the array the ids that are still
    // referenced. One id goes in, so an empty array afterwards means the record is in use and must
    // stay.
    db->purge(ids);
    if (ids.isEmpty() || record->erase(true) != eOk)
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  *removed = true;
  return 1;
}

// Each tile keeps its own system from now on; the current system stays.
int omCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemByView()
{
  OdDbDatabase* db = database();
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(db);
  // A null database makes the cast null too, so this test covers it. The current system is pushed
  // to the history before the tile is touched, and a refused push ends the call with the tile
  // unchanged.
  if (host == nullptr || helper == nullptr || !helper->SaveCurrentUCS(OdSmartPtr<CKrDatabase>(host)))
    return 0;
  try
  {
    OdDbViewportTableRecordPtr tile =
        OdDbViewportTableRecord::cast(db->getActiveViewportId().openObject(OdDb::kForWrite).get());
    if (tile.isNull())
      return 0;
    tile->setUcsPerViewport(true);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omCustomCoordinateSystemManager_o::SetActiveCustomCoordinateSystemOrigin(double x, double y, double z)
{
  OdDbDatabase* db = database();
  if (db == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  // The axes are read back so that just the origin changes. The write goes by coordinates, which
  // clears the current system's name: a named system that is moved becomes an unnamed one.
  omReadCurrentUCS(db, origin, xAxis, yAxis);
  return omWriteCurrentUCS(db, OdGePoint3d(x, y, z), xAxis, yAxis) ? 1 : 0;
}

int omCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemZAxis(double ox, double oy, double oz,
                                                                              double zx, double zy, double zz)
{
  // The second triple is a point on the axis, not a direction: origin (1,1,1) with point (1,1,6)
  // gives (0,0,5), which is normalized to (0,0,1).
  OdGeVector3d zAxis(zx - ox, zy - oy, zz - oz);
  OdDbDatabase* db = database();
  // Written as a negated comparison so that a NaN length is refused together with zero; the second
  // test refuses infinite lengths.
  if (db == nullptr || !(zAxis.length() > 0.0) || !std::isfinite(zAxis.length()))
    return 0;
  zAxis /= zAxis.length();
  const OdGeVector3d xAxis = zAxis.perpVector();
  // The caller fixes Z alone, so X is some perpendicular to it. Taking Y as Z cross X keeps the
  // system right-handed, so that X cross Y gives Z back.
  const OdGeVector3d yAxis = zAxis.crossProduct(xAxis);
  return omWriteCurrentUCS(db, OdGePoint3d(ox, oy, oz), xAxis, yAxis) ? 1 : 0;
}

int omCustomCoordinateSystemManager_o::AlignActiveCustomCoordinateSystemXYPlane(omMathPoint* p1, omMathPoint* p2,
                                                                                omMathPoint* p3)
{
  const OdGePoint3d* a = omMathPoint_o::valueOf(p1);
  const OdGePoint3d* b = omMathPoint_o::valueOf(p2);
  const OdGePoint3d* c = omMathPoint_o::valueOf(p3);
  OdDbDatabase* db = database();
  if (a == nullptr || b == nullptr || c == nullptr || db == nullptr || b->isEqualTo(*c))
    return 0;
  OdGeVector3d xAxis = *b - *a;
  const OdGeVector3d normal = xAxis.crossProduct(*c - *a);
  // The normal vanishes when the points lie on one line or when p1 coincides with another point,
  // and then no plane is defined.
  if (normal.isZeroLength())
    return 0;
  // p1 is the origin, p2 fixes the direction of X, and p3 picks the side where Y is positive. With
  // (0,0,0), (2,0,0) and (1,3,0) the normal is (0,0,6) and Y is (0,12,0), which normalizes to
  // (0,1,0). p3 need not lie on the Y axis.
  OdGeVector3d yAxis = normal.crossProduct(xAxis);
  xAxis.normalize(), yAxis.normalize();
  return omWriteCurrentUCS(db, *a, xAxis, yAxis) ? 1 : 0;
}

// The drawing's model-space system under a new name; a taken name answers 0 with 2.
int omCustomCoordinateSystemManager_o::SaveActiveViewAs(const QString& name, omCustomCoordinateSystem** out,
                                                        omCreateObjectResult_e* result)
{
  if (out == nullptr || result == nullptr)
    return 0;
  *out = nullptr;
  *result = static_cast<omCreateObjectResult_e>(3);
  OdDbDatabase* db = database();
  omDocument_o* document = dynamic_cast<omDocument_o*>(getOmParent());
  try
  {
    OdDbUCSTablePtr table = ucsTable(db, OdDb::kForWrite);
    // This return also covers a null database, which is dereferenced further down. The result
    // still holds the 3 set at the start, as it does after an OdError.
    if (table.isNull() || document == nullptr)
      return 0;
    const OdString kitName = CKrString(name).toOdString();
    if (table->has(kitName))
    {
      *result = static_cast<omCreateObjectResult_e>(2);
      return 0;
    }
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
    // The name has to be set before add(), because the symbol table files its records by name.
    record->setName(kitName);
    record->setOrigin(db->getUCSORG());
    record->setXAxis(db->getUCSXDIR());
    record->setYAxis(db->getUCSYDIR());
    const OdDbObjectId id = table->add(record.get());
    *out = omDocument_o::getOmObject<omCustomCoordinateSystem_o>(id, document);
  }
  catch (const OdError&)
  {
    return 0;
  }
  *result = static_cast<omCreateObjectResult_e>(1);
  return *out != nullptr ? 1 : 0;
}
