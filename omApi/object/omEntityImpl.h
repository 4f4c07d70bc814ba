// The entity level of every entity wrapper: the opening rules (an erased
// entity opens for reading only, an entity on a locked layer never comes out
// open for write), the properties every entity has, its bounding box, colour,
// transparency and hyperlink.
#pragma once

#include "omDbObjectImpl.h"
#include "omEntitySelect.h"
#include "values/omMathObjects.h"
#include "values/omValueObjects.h"

#include <kit/DbEntityHyperlinkPE.h>
#include <kit/GeExtents3d.h>

#include <cmath>

// Adds locked-layer and erased-entity rules to the object level and builds the entity properties
// on top of them. Simple properties pass a small function to get or set, which open the entity
// through GetEntityPtr and so through the virtual GetObjectPtr, where the rules are applied.
// Hyperlink operations take a separate path, openForLink, which is stricter about erased entities.
// Results are 1 or 0, and opened entities are held in local smart pointers, so they are released
// when the call ends.
template <class U, class Base, class Kit>
class omEntityImplInternal : public omDbObjectImplInternal<U, Base, Kit>
{
  typedef omDbObjectImplInternal<U, Base, Kit> Object;

public:
  using Object::Object;

  OdDbObjectPtr GetObjectPtr(bool forWrite, bool openErased) override;
  // Passing true for erased entities does not make them writable: GetObjectPtr at this level
  // ignores that argument and lets the open mode decide. The call is virtual, so a further
  // override would take effect here as well.
  OdDbEntityPtr GetEntityPtr(bool forWrite) override
  {
    OdDbObjectPtr object = this->GetObjectPtr(forWrite, true);
    return OdDbEntity::cast(object.get());
  }

  int get_Layer(QString* out) override { return getName(out, &OdDbEntity::layer); }
  int put_Layer(const QString& layer) override
  {
    return set([&](OdDbEntity* e) { return e->setLayer(CKrString(layer).toOdString(), true, false); });
  }
  int get_LineStyle(QString* out) override { return getName(out, &OdDbEntity::linetype); }
  int put_LineStyle(const QString& style) override
  {
    return set([&](OdDbEntity* e) { return e->setLinetype(CKrString(style).toOdString(), true); });
  }
  int get_LineScale(double* out) { return get(out, [](OdDbEntity* e) { return e->linetypeScale(); }); }
  int put_LineScale(double scale)
  {
    // NaN and the infinities are refused before the entity is opened; zero and negative scales are
    // left to the kit to judge.
    if (!std::isfinite(scale))
      return 0;
    return set([&](OdDbEntity* e) { return e->setLinetypeScale(scale, true); });
  }
  int get_LineWeight(omLineWeight_e* out) override
  {
    return get(out, [](OdDbEntity* e) { return static_cast<omLineWeight_e>(e->lineWeight()); });
  }
  int put_LineWeight(omLineWeight_e weight) override
  {
    return set([&](OdDbEntity* e) { return e->setLineWeight(static_cast<OdDb::LineWeight>(weight), true); });
  }
  int get_Visible(bool* out) override
  {
    return get(out, [](OdDbEntity* e) { return e->visibility() == OdDb::kVisible; });
  }
  int put_Visible(bool visible) override
  {
    return set([&](OdDbEntity* e) { return e->setVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, true); });
  }
  int get_PrintStyle(QString* out) override { return getName(out, &OdDbEntity::plotStyleName); }
  int put_PrintStyle(const QString& style) override;
  int GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY, double* maxZ) override;
  int Select(bool select, bool* selected) override;

  int get_Color(omColor** out) override;
  int put_Color(omColor* color) override;
  int get_Transparency(omTransparency** out) override;
  int put_Transparency(omTransparency* transparency) override;
  int GetHyperLink(omHyperLink** out) override;
  int SetHyperLink(omHyperLink* link) override;
  int DeleteHyperLink() override;

protected:
  // Reads one value of the entity (open for read) into out.
  template <class T, class Read>
  int get(T* out, Read read)
  {
    if (out == nullptr)
      return 0;
    // On failure out keeps its earlier value, because it is written only once the entity is open.
    OdDbEntityPtr entity = GetEntityPtr(false);
    if (entity.isNull())
      return 0;
    *out = read(entity.get());
    return 1;
  }
  // A new math vector of one value of the entity; the out-parameter is null first.
  template <class Read>
  int getVector(omMathVector** out, Read read)
  {
    if (out == nullptr)
      return 0;
    *out = nullptr;
    // The value is read into a local first, so a math vector is allocated only after the read has
    // succeeded and a failure leaves out null.
    OdGeVector3d vector;
    if (get(&vector, read) == 0)
      return 0;
    *out = omNewMathVector(vector);
    return 1;
  }
  int getName(QString* out, OdString (OdDbEntity::*read)() const)
  {
    // Tested here although get tests it too, because the next step already writes through the
    // pointer. Clearing first means an entity that does not open leaves an empty string, not an
    // old name.
    if (out == nullptr)
      return 0;
    *out = QString();
    return get(out, [&](OdDbEntity* e) { return CKrString((e->*read)()).toQString(); });
  }
  // Runs a kit setter on the entity open for write: a kit error, thrown or
  // answered as a result code, is a failure.
  template <class Change>
  int set(Change change)
  {
    // A non-null entity is not proof of write access: on a locked layer GetObjectPtr hands it back
    // open for read. The change then depends on the kit setter refusing, which ends as 0 below.
    OdDbEntityPtr entity = GetEntityPtr(true);
    if (entity.isNull())
      return 0;
    try
    {
      return change(entity.get()) == eOk ? 1 : 0;
    }
    catch (const OdError&)
    {
      return 0;
    }
  }

private:
  // Without a document there is no layer state to ask, so the entity counts as not locked.
  bool onLockedLayer(OdDbEntity* entity)
  {
    omWrapperHome* document = this->GetomDoc();
    return document != nullptr && document->IsLayerLocked(entity->layer());
  }
  // The hyperlink operations' open: erased entities refused, and none on a locked layer for a change.
  OdDbEntityPtr openForLink(bool forWrite)
  {
    // The object level's getObjectPtr is called directly because the virtual GetObjectPtr would
    // open erased entities for reading. A locked layer gives null here instead of a downgraded
    // entity, so callers need no more than a null test before changing links.
    OdDbEntityPtr entity = OdDbEntity::cast(this->getObjectPtr(forWrite, false).get());
    if (forWrite && !entity.isNull() && onLockedLayer(entity.get()))
      return OdDbEntityPtr();
    return entity;
  }
};

// The thin companion over the internal interface omEntity.
template <class U, class Kit>
class omEntityImpl : public omEntityImplInternal<U, omEntity, Kit>
{
public:
  using omEntityImplInternal<U, omEntity, Kit>::omEntityImplInternal;
};

// The second argument is unnamed because it has no say: erased entities are admitted exactly when
// the open is for reading. A write request on a locked layer still returns the entity, but
// downgraded to read.
template <class U, class Base, class Kit>
OdDbObjectPtr omEntityImplInternal<U, Base, Kit>::GetObjectPtr(bool forWrite, bool)
{
  OdSmartPtr<Kit> object = this->getObjectPtr(forWrite, !forWrite);
  // A held object, which has no id, is returned for reading without the layer test. Asked for
  // write, it goes through the test like a database entity.
  if (object.isNull() || (this->GetObjectId().isNull() && !forWrite))
    return OdDbObjectPtr(object.get());
  // The write state is checked as well, since only an object open for write can be downgraded.
  if (onLockedLayer(object.get()) && object->isWriteEnabled())
    object->downgradeOpen();
  return OdDbObjectPtr(object.get());
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::put_PrintStyle(const QString& style)
{
  // A nonzero PSTYLEMODE means the drawing uses colour-dependent plot styles, where the style
  // follows from the colour and cannot be set by name.
  OdDbDatabasePtr database(this->GetKrDatabase());
  if (database.isNull() || database->getPSTYLEMODE())
    return 0;
  return set([&](OdDbEntity* e) { return e->setPlotStyleName(CKrString(style).toOdString(), true); });
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX,
                                                       double* maxY, double* maxZ)
{
  // All six pointers are required, and none is written until the extents are known to be good, so
  // a failure leaves the caller's values alone. A line from (5, 2, 0) to (1, 7, 0) gives 1, 2, 0
  // and 5, 7, 0.
  for (double* out : {minX, minY, minZ, maxX, maxY, maxZ})
    if (out == nullptr)
      return 0;
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  OdGeExtents3d extents;
  // The result code is not enough by itself: extents to which no point was added stay invalid even
  // when the call reports success.
  if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
    return 0;  // an entity without extents has no box
  const OdGePoint3d& low = extents.minPoint();
  const OdGePoint3d& high = extents.maxPoint();
  *minX = low.x, *minY = low.y, *minZ = low.z;
  *maxX = high.x, *maxY = high.y, *maxZ = high.z;
  return 1;
}

// Takes the entity into the host document's pick-first set or out of it. An
// entity in no database, erased, or on a locked layer is not selectable.
template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::Select(bool select, bool* selected)
{
  if (selected == nullptr)
    return 0;
  *selected = false;
  const OdDbObjectId& id = this->GetObjectId();
  // Erased entities must be turned away by their id, because the read open further down would
  // accept them.
  if (id.isNull() || id.isErased())
    return 0;
  omWrapperHome* document = this->GetomDoc();
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (document == nullptr || entity.isNull() || document->IsLayerLocked(entity->layer()))
    return 0;
  // Releases the read open before the selection code runs, so that this method does not keep the
  // entity open during it.
  entity = nullptr;
  return omSelectInPickfirst(document, id, select, selected);
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::get_Color(omColor** out)
{
  if (out == nullptr)
    return 0;
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  // The colour object is built on the application, not on this entity, and takes the entity's
  // colour as it is now. A changed colour reaches the drawing through put_Color.
  omColor_o* color = new omColor_o(omWrapperLinks::application());
  color->SetOdColor(entity->color());
  *out = color;
  return 1;
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::put_Color(omColor* color)
{
  OdDbEntityPtr entity = GetEntityPtr(true);
  // Null and any other implementation of omColor both fail this cast, because the kit colour can
  // be read only from omColor_o.
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr || entity.isNull())
    return 0;
  try
  {
    return entity->setColor(value->GetOdColor(), true) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::get_Transparency(omTransparency** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  omTransparency_o* transparency = new omTransparency_o(omWrapperLinks::application());
  transparency->SetOdTransparency(entity->transparency());
  *out = transparency;
  return 1;
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::put_Transparency(omTransparency* transparency)
{
  // The cast comes before set, so a null or foreign transparency object is refused without opening
  // the entity for write.
  omTransparency_o* value = dynamic_cast<omTransparency_o*>(transparency);
  if (value == nullptr)
    return 0;
  return set([&](OdDbEntity* e) { return e->setTransparency(value->GetOdTransparency(), true); });
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::GetHyperLink(omHyperLink** out)
{
  if (out == nullptr)
    return 0;
  OdDbEntityPtr entity = openForLink(false);
  if (entity.isNull())
    return 0;
  // The link operations work through the kit's protocol extension for the entity's class. A class
  // without one is answered by an exception, not by 0, so callers must be ready for both.
  OdDbEntityHyperlinkPEPtr links = OdDbEntityHyperlinkPE::cast(entity.get());
  if (links.isNull())
    throw OdError(eNotThatKindOfClass);
  // No hyperlink is a normal state: the caller gets 1 and a link object with empty texts, not a
  // null pointer.
  if (!links->hasHyperlink(entity.get(), true))
  {
    *out = new omHyperLink_o(omWrapperLinks::application(), CKrString(), CKrString(), CKrString(), false);
    return 1;
  }
  OdDbHyperlinkCollectionPtr collection = links->getHyperlinkCollection(entity.get(), false, true);
  // An entity may carry several links, but just the first is reported. Its flag is true for a
  // flags value of exactly 1; 0 or 3 gives false.
  const OdDbHyperlink* first = collection->item(0);
  if (first == nullptr)
    return 0;
  *out = new omHyperLink_o(omWrapperLinks::application(), first->name(), first->description(), first->subLocation(),
                           first->flags() == 1);
  return 1;
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::SetHyperLink(omHyperLink* link)
{
  omHyperLink_o* value = dynamic_cast<omHyperLink_o*>(link);
  if (value == nullptr)
    return 0;
  OdDbEntityPtr entity = openForLink(true);
  if (entity.isNull())
    return 0;
  OdDbEntityHyperlinkPEPtr links = OdDbEntityHyperlinkPE::cast(entity.get());
  if (links.isNull())
    throw OdError(eNotThatKindOfClass);
  OdDbHyperlinkCollectionPtr collection = links->getHyperlinkCollection(entity.get(), false, true);
  // The new link replaces whatever was there: the collection is emptied head by head, so three old
  // links take three passes, and then holds the new one alone.
  while (collection->count() > 0)
    collection->removeHead();
  collection->addHead(value->name(), value->description(), value->subLocation());
  // The edits above were made on the collection; this call hands them to the entity.
  links->setHyperlinkCollection(entity.get(), collection.get());
  // Success is read back from the entity instead of being assumed from the write.
  return links->hasHyperlink(entity.get(), true) ? 1 : 0;
}

template <class U, class Base, class Kit>
int omEntityImplInternal<U, Base, Kit>::DeleteHyperLink()
{
  OdDbEntityPtr entity = openForLink(true);
  if (entity.isNull())
    return 0;
  OdDbEntityHyperlinkPEPtr links = OdDbEntityHyperlinkPE::cast(entity.get());
  if (links.isNull())
    throw OdError(eNotThatKindOfClass);
  OdDbHyperlinkCollectionPtr collection = links->getHyperlinkCollection(entity.get(), false, true);
  // Nothing to delete counts as success, and the entity's links are not rewritten.
  if (collection->count() == 0)
    return 1;
  while (collection->count() > 0)
    collection->removeHead();
  // Storing the emptied collection is what takes the links off the entity.
  links->setHyperlinkCollection(entity.get(), collection.get());
  return 1;
}
