/*
 * Edits leaders and tolerance frames in the drawing. Simple reads and changes pass a lambda to the
 * get, getName or set helper; the lambda casts the entity without a check, so a wrapper must stand
 * for an entity of its own kind. Work that touches further objects, such as a leader's note, opens
 * them itself and turns kit exceptions into 0.
 */
#include "omLeaderTolerance_o.h"

#include "omMathObjects.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbMText.h>

int omLeader_o::GetVerticesCount(long* count)
{
  return get(count, [](OdDbEntity* e) { return static_cast<long>(static_cast<OdDbLeader*>(e)->numVertices()); });
}

int omLeader_o::GetVertexCoordinate(long index, double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(false).get());
  // Valid indices run from 0 to the count less one; the outputs are written only after this test.
  if (leader.isNull() || index < 0 || index >= leader->numVertices())
    return 0;
  const OdGePoint3d point = leader->vertexAt(static_cast<int>(index));
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omLeader_o::SetVertexCoordinate(long index, double x, double y, double z, bool* accepted)
{
  // Infinite and NaN coordinates are turned away before the entity is touched.
  if (accepted == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  // A bad index is reported through accepted, not as an error: with three vertices, index 3 skips
  // setVertexAt, sets accepted to false and still gives eOk.
  return set([&](OdDbEntity* e) {
    OdDbLeader* leader = static_cast<OdDbLeader*>(e);
    *accepted = index >= 0 && index < leader->numVertices() && leader->setVertexAt(static_cast<int>(index), OdGePoint3d(x, y, z));
    return eOk;
  });
}

int omLeader_o::AddVertex(double x, double y, double z, bool* accepted)
{
  if (accepted == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return set([&](OdDbEntity* e) {
    *accepted = static_cast<OdDbLeader*>(e)->appendVertex(OdGePoint3d(x, y, z));
    return eOk;
  });
}

// A leader keeps at least two vertices.
int omLeader_o::RemoveLastVertex()
{
  return set([](OdDbEntity* e) {
    OdDbLeader* leader = static_cast<OdDbLeader*>(e);
    // Three vertices may become two; the next call gets eInvalidInput and changes nothing.
    if (leader->numVertices() <= 2)
      return eInvalidInput;
    leader->removeLastVertex();
    return eOk;
  });
}

int omLeader_o::GetAnnotationType(omLeaderAnnotationType_e* kind)
{
  // The kit's number is taken over as it is, so both enums must number their kinds alike.
  return get(kind, [](OdDbEntity* e) { return static_cast<omLeaderAnnotationType_e>(static_cast<OdDbLeader*>(e)->annoType()); });
}

OdDbObjectId omLeader_o::ownerBlock()
{
  OdDbEntityPtr entity = GetEntityPtr(false);
  return entity.isNull() ? OdDbObjectId() : entity->ownerId();
}

// The note goes into the block that holds the leader, model or sheet alike.
int omLeader_o::SetNoteAnnotation(const QString& text, omMathPoint* point)
{
  // Refuses a null point as well as one of another class.
  omMathPoint_o* place = dynamic_cast<omMathPoint_o*>(point);
  if (place == nullptr || GetObjectId().isNull())
    return 0;
  OdDbObjectPtr block = ownerBlock().openObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(block.get());
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(true).get());
  if (owner.isNull() || leader.isNull())
    return 0;
  try
  {
    OdDbMTextPtr note = OdDbMText::createObject();
    // The note belongs to no database yet, so its defaults come from the leader's.
    note->setDatabaseDefaults(leader->database(), true);
    note->setContents(CKrString(text).toOdString());
    note->setLocation(place->point());
    // Appending gives the note its id, which attachAnnotation needs.
    const OdDbObjectId id = owner->appendOdDbEntity(note.get());
    // Lets go of the note opened for writing before the leader works with it by id.
    note = nullptr;
    leader->attachAnnotation(id);
    // Runs after attaching, so that the leader is fitted to its new note.
    leader->evaluateLeader();
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omLeader_o::RemoveAnnotation()
{
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(true).get());
  if (leader.isNull())
    return 0;
  try
  {
    // Fetched before detaching, after which the leader no longer knows its annotation. A leader
    // without one skips the erasing and still returns 1.
    const OdDbObjectId id = leader->annotationObjId();
    leader->detachAnnotation();
    OdDbObjectPtr annotation = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
    if (!annotation.isNull())
      annotation->erase(true);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omTolerance_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  // Read into a local point first, so a failed get leaves the three outputs as they were.
  OdGePoint3d point;
  if (get(&point, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->location(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omTolerance_o::SetPosition(double x, double y, double z)
{
  // The same test for finite numbers as for leader vertices, made before set is called.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return set([&](OdDbEntity* e) {
    static_cast<OdDbFcf*>(e)->setLocation(OdGePoint3d(x, y, z));
    return eOk;
  });
}

int omTolerance_o::get_Text(QString* text)
{
  return getName(text, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->text(); });
}

int omTolerance_o::put_Text(const QString& text)
{
  return set([&](OdDbEntity* e) {
    static_cast<OdDbFcf*>(e)->setText(CKrString(text).toOdString());
    return eOk;
  });
}
