/*
 * Records property changes by comparing snapshots of an object's properties. GetProperites builds
 * a snapshot from the kernel's property descriptions through FillProps and adds vertices and fit
 * points the kernel does not list; GetDifference turns two snapshots into one record per new or
 * changed property. An added object is compared with a fresh one of its class, a modified object
 * with its own state at ModificationStarted, which must therefore run before ModificationEnded.
 * Values are kept as bytes, and only the property records can be written to XML.
 */
#include "actionrecorder/KrPropertyRecords.h"
#include "actionrecorder/KrActionRecordsImpl.h"

#include <kernel/KrPropertyDescription.h>

#include <kit/Db3dPolyline.h>
#include <kit/DbEntity.h>
#include <kit/DbFace.h>
#include <kit/DbLeader.h>
#include <kit/DbObject.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbPolyline.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>

#include <QCoreApplication>

#include <QDomElement>

ODRX_NO_CONS_DEFINE_MEMBERS(CKrObjectAttachment, OdDbObjectReactor)

CKrPropertyChangedImpl::CKrPropertyChangedImpl(const OdDbObject* object, const Key* key, const CKrVariant& value,
                                               const CKrVariant& tag)
    : m_value(value.Save()), m_tag(tag.isEmpty() ? QByteArray() : tag.Save())
{
  // Key and object are both optional: without a key the names stay empty, without an object the
  // class stays null.
  if (key)
  {
    m_category = key->first;
    m_name = key->second;
  }
  if (object)
  {
    m_class = object->isA();
    m_handle = object->getDbHandle();
  }
}

// The value is held as bytes and rebuilt on each call against the given document, so the record
// itself keeps no live variant.
CKrVariant CKrPropertyChangedImpl::GetValue(CKrDocument* document) const { return CKrVariant::Load(m_value, document); }

CKrVariant CKrPropertyChangedImpl::GetTag(CKrDocument* document) const { return CKrVariant::Load(m_tag, document); }

OdRxObjectPtr CKrPropertyChangedImpl::clone() const
{
  OdSmartPtr<CKrPropertyChangedImpl> copy = KrNewRecord<CKrPropertyChangedImpl>();
  copy->m_name = m_name;
  copy->m_category = m_category;
  copy->m_value = m_value;
  copy->m_tag = m_tag;
  // The record has two base classes, so the cast names the one through which the copy is handed
  // out.
  return OdRxObjectPtr(static_cast<CKrActionRecord*>(copy.get()));
}

// Class and handle are not written, so a loaded record has a null class and can be applied to
// other objects than the one it came from.
bool CKrPropertyChangedImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(QStringLiteral("type"), QStringLiteral("property"));
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("category"), m_category.toQString());
  element.setAttribute(QStringLiteral("value"), QString::fromLatin1(m_value.toBase64()));
  element.setAttribute(QStringLiteral("tag"), QString::fromLatin1(m_tag.toBase64()));
  return true;
}

bool CKrPropertyChangedImpl::LoadXML(QDomElement& element)
{
  m_name = element.attribute(QStringLiteral("name"));
  m_category = element.attribute(QStringLiteral("category"));
  m_value = QByteArray::fromBase64(element.attribute(QStringLiteral("value")).toLatin1());
  m_tag = QByteArray::fromBase64(element.attribute(QStringLiteral("tag")).toLatin1());
  return true;
}

// ---------------------------------------------------------------------------
// Snapshots

namespace
{
// Both labels are translated at each call, because they are compared with property names in the
// user's language.
CKrString vertexLabel() { return CKrString(QCoreApplication::translate("property_types", "Vertex")); }
CKrString fitPointLabel() { return CKrString(QCoreApplication::translate("property_types", "Fit point")); }

// The points of a vertex iterator's vertices of the class, tagged with their
// place in the iteration (from 0; other sub-entities counted but skipped).
template <class Vertex>
void iteratedPoints(const OdDbObjectIteratorPtr& it, CKrVariantCollection& points)
{
  int i = 0;
  // The counter also advances for skipped sub-entities: if the second of three is not a Vertex,
  // the points are tagged 0 and 2.
  for (; !it.isNull() && !it->done(); it->step(), ++i)
  {
    OdSmartPtr<Vertex> vertex = Vertex::cast(it->entity());
    if (!vertex.isNull())
      points.append(CKrVariant(vertex->position()), CKrVariant(i));
  }
}

// The corners 0 to 3 of a solid or a face, the numbers the getter uses:
// nothing past the last corner is read.
template <class Read>
void corners(Read read, CKrVariantCollection& points)
{
  for (OdUInt16 n = 0; n < 4; ++n)
  {
    OdGePoint3d p;
    // A corner the object cannot give is left out, and the others keep their own numbers.
    if (read(n, p) == eOk)
      points.append(CKrVariant(p), CKrVariant(int(n)));
  }
}
} // namespace

// Every vertex of the object's own kind, tagged with its number from 0: a
// light-weight polyline's in its plane (as its setter takes them), the
// others' in the world; false for an object without vertices of its own.
bool CKrPropertyChangedImpl::VertexCollection(const OdDbObject* object, CKrVariantCollection& points)
{
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(object).get())
  {
    for (unsigned int i = 0; i < polyline->numVerts(); ++i)
    {
      OdGePoint2d p;
      polyline->getPointAt(i, p);
      // The setter works in the polyline's plane, so the point is its 2-D position with z set to 0
      // and no elevation added.
      points.append(CKrVariant(OdGePoint3d(p.x, p.y, 0.0)), CKrVariant(int(i)));
    }
  }
  else if (const OdDb3dPolyline* polyline = OdDb3dPolyline::cast(object).get())
    iteratedPoints<OdDb3dPolylineVertex>(polyline->vertexIterator(), points);
  else if (const OdDbSolid* solid = OdDbSolid::cast(object).get())
    corners([solid](OdUInt16 n, OdGePoint3d& p) { return solid->getPointAt(n, p); }, points);
  else if (const OdDbFace* face = OdDbFace::cast(object).get())
    corners([face](OdUInt16 n, OdGePoint3d& p) { return face->getVertexAt(n, p); }, points);
  else if (const OdDbLeader* leader = OdDbLeader::cast(object).get())
  {
    for (int i = 0; i < leader->numVertices(); ++i)
      points.append(CKrVariant(leader->vertexAt(i)), CKrVariant(i));
  }
  else if (const OdDbPolygonMesh* mesh = OdDbPolygonMesh::cast(object).get())
    iteratedPoints<OdDbPolygonMeshVertex>(mesh->vertexIterator(), points);
  else if (const OdDbPolyFaceMesh* mesh = OdDbPolyFaceMesh::cast(object).get())
    iteratedPoints<OdDbPolyFaceMeshVertex>(mesh->vertexIterator(), points);
  else
    return false;
  return true;
}

bool CKrPropertyChangedImpl::FitPointCollection(const OdDbObject* object, CKrVariantCollection& points)
{
  // Any object other than a spline gives false, which tells the callers to use another source. A
  // spline without fit points gives true with an empty collection.
  const OdDbSpline* spline = OdDbSpline::cast(object).get();
  if (spline == nullptr)
    return false;
  for (int i = 0; i < spline->numFitPoints(); ++i)
  {
    OdGePoint3d p;
    // A fit point that cannot be read is skipped, but the tags of the later ones still follow the
    // spline's own numbering.
    if (spline->getFitPointAt(i, p) == eOk)
      points.append(CKrVariant(p), CKrVariant(i));
  }
  return true;
}

// The vertices and fit points come from the object itself, every one of
// them, rather than as the getter lists them.
void CKrPropertyChangedImpl::FillProps(const OdDbObject* object, const CKrPropertyDescription& description,
                                       Snapshot& snapshot)
{
  CKrVariantCollection points;
  CKrVariant value;
  // The label is tested first, so the geometry is read only for the two point properties. If the
  // object yields no collection of its own, the value comes from the description.
  if ((description.name() == vertexLabel() && VertexCollection(object, points)) ||
      (description.name() == fitPointLabel() && FitPointCollection(object, points)))
    value = CKrVariant(points);
  else
    value = description.getValue(object);
  // A collection without a current element gets its first one as current. The index is set on a
  // copy, which is then wrapped in a new variant.
  if (value.type() == CKrVariant::kCollection && value.toCollection().index() < 0)
  {
    CKrVariantCollection collection = value.toCollection();
    collection.setIndex(0);
    value = CKrVariant(collection);
  }
  // The key is category and name, so a second description with the same pair replaces the first.
  snapshot[Key(description.category(), description.name())] = value;
}

// Objects with vertices that the kernel lists no property for still give
// them, under the geometry category, as do splines their fit points.
CKrPropertyChangedImpl::Snapshot CKrPropertyChangedImpl::GetProperites(const OdDbObject* object)
{
  Snapshot snapshot;
  // No converter module is shipped: the snapshot holds the kernel's properties only.
  if (const CKrPropertyPE* extension = object ? CKrPropertyBase::GetPropertyPE(object) : nullptr)
  {
    const CKrPropertyDescriptionCollection& descriptions = extension->GetPropertyDescriptions(object);
    for (int i = 0; i < descriptions.count(); ++i)
      FillProps(object, *descriptions.item(i), snapshot);
  }
  // A null object gives an empty snapshot.
  if (object == nullptr)
    return snapshot;
  const CKrString geometry(QCoreApplication::translate("property_categories", "Geometry"));
  for (const auto& kind : {std::make_pair(vertexLabel(), &VertexCollection), std::make_pair(fitPointLabel(), &FitPointCollection)})
  {
    bool listed = false;
    // Only the name is compared, so a vertex property listed under any category keeps the extra
    // entry out.
    for (const auto& entry : snapshot)
      listed = listed || entry.first.second == kind.first;
    CKrVariantCollection points;
    // The collector runs only when the name is not listed, and its false return keeps kinds
    // without such points out of the snapshot. A spline without a listed fit point property thus
    // gets one entry under geometry.
    if (!listed && kind.second(object, points))
    {
      // Starts at the first point, as FillProps does for a collection without a current element.
      points.setIndex(0);
      snapshot[Key(geometry, kind.first)] = CKrVariant(points);
    }
  }
  return snapshot;
}

// Only the later snapshot is walked, so a property that has disappeared gives no record. With A=1,
// B=2 earlier and A=1, B=3, C=4 later, the records are B=3 and C=4. They come in key order, by
// category and then name, because the snapshot is a sorted map.
CKrPropertyChangedArray CKrPropertyChangedImpl::GetDifference(const OdDbObject* object, const Snapshot& earlier,
                                                              const Snapshot& later)
{
  CKrPropertyChangedArray changes;
  for (const auto& entry : later)
  {
    auto before = earlier.find(entry.first);
    if (before != earlier.end() && before->second == entry.second)
      continue;
    // The record takes the later value; the earlier one is not kept, and the tag stays empty.
    changes.push_back(CKrPropertyChangedPtr(
        KrNewRecord<CKrPropertyChangedImpl>(object, &entry.first, entry.second, CKrVariant()).get()));
  }
  return changes;
}

// ---------------------------------------------------------------------------
// Objects added and modified

CKrObjectAddedImpl::CKrObjectAddedImpl(const OdDbObject* object)
    : m_class(object->isA()), m_handle(object->getDbHandle())
{
  // If the class cannot create an object, the defaults stay empty and m_diff ends up with the same
  // properties as m_all.
  CKrPropertyChangedImpl::Snapshot defaults;
  OdRxObjectPtr made = m_class ? m_class->create() : OdRxObjectPtr();
  if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(made.get()))
  {
    // The fresh object takes the drawing's defaults before it is read; otherwise ordinary settings
    // of the drawing would show up as differences. It serves the comparison only and is not added
    // to the database here.
    entity->setDatabaseDefaults(object->database(), true);
    defaults = CKrPropertyChangedImpl::GetProperites(entity);
  }
  else if (const OdDbObject* fresh = dynamic_cast<const OdDbObject*>(made.get()))
    defaults = CKrPropertyChangedImpl::GetProperites(fresh);
  const CKrPropertyChangedImpl::Snapshot actual = CKrPropertyChangedImpl::GetProperites(object);
  // Compared with an empty snapshot, every property counts as new, which gives the full list.
  m_all = CKrPropertyChangedImpl::GetDifference(object, CKrPropertyChangedImpl::Snapshot(), actual);
  m_diff = CKrPropertyChangedImpl::GetDifference(object, defaults, actual);
}

CKrObjectModifiedImpl::CKrObjectModifiedImpl(const OdDbObject* object)
    : m_class(object->isA()), m_handle(object->getDbHandle())
{
}

void CKrObjectModifiedImpl::ModificationStarted(const OdDbObject* object)
{
  // A second start replaces the first snapshot, so the changes are counted from the latest start.
  m_start = CKrPropertyChangedImpl::GetProperites(object);
}

void CKrObjectModifiedImpl::ModificationEnded(const OdDbObject* object)
{
  // Without an earlier ModificationStarted the start snapshot is empty, and every property would
  // be reported as changed.
  m_changes = CKrPropertyChangedImpl::GetDifference(object, m_start, CKrPropertyChangedImpl::GetProperites(object));
}
