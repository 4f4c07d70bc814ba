// The sketch manager's edits of existing entities: moving, copying,
// rotating, scaling, mirroring, alignment, draw order, explode and the
// object state, and adding temporary entities.
#include "omSketchManager_o.h"

#include "omCopyUpdaters.h"
#include "omSketchEditSupport.h"

#include "document/omDocument_o.h"
#include "document/omSelectionManager_o.h"
#include "object/omDbObject.h"

#include "object/omEntityReactor.h"
#include "base/omWrapperLinks.h"

#include <om/omApplication.h>
#include <om/omMathPoint.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrUserIO.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbBlockReference.h>
#include <kit/DbIdMapping.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbMText.h>
#include <kit/DbMline.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbLine.h>
#include <kit/DbSolid.h>
#include <kit/DbSortentsTable.h>
#include <kit/DbTable.h>
#include <kit/DbViewport.h>
#include <kit/GePlane.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using omSketchEdit::cloneAndFix;
using omSketchEdit::editable;
using omSketchEdit::entityOf;
using omSketchEdit::inTemporaryEntityMode;
using omSketchEdit::pointOf;
using omSketchEdit::positionOf;
using omSketchEdit::throwOnError;

// Null when the manager has no document or that document has no host behind it. ExplodeEntities
// tests for this before asking for the host's user interaction.
CKrDocument* omSketchManager_o::GetKrDocument()
{
  omDocument_o* document = GetomDoc();
  return document != nullptr ? document->GetKRDocument() : nullptr;
}

// The check before an edit of drawing entities: the list must hold something, and its elements
// must be entities that open and lie directly in the manager's target block. One element that
// fails refuses the whole list, before an undo record is opened or anything is changed.
bool omSketchManager_o::TestEntities(const QList<omObject*>& entities)
{
  if (entities.isEmpty())
    return false;
  try
  {
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    if (block.isNull())
      return false;
    const OdDbObjectId blockId = block->objectId();
    for (omObject* element : entities)
    {
      omEntity* entity = entityOf(element);
      OdDbEntityPtr kit = entity != nullptr ? entity->GetEntityPtr(false) : OdDbEntityPtr();
      // Ownership is compared by block id, so an entity inside another block's definition or on
      // another layout does not pass.
      if (kit.isNull() || kit->blockId() != blockId)
        return false;
    }
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

// The ids of the list's entities that may change: no locked layer, and with
// the viewport rule no viewport clipped by an entity.
OdDbObjectIdArray omSketchManager_o::collectEditList(const QList<omObject*>& entities, bool viewportRule)
{
  // Entities that fail the test are left out without an error, so the result can be shorter than
  // the list or empty. editable has already proved the element to be an entity, hence the
  // unchecked cast when its id is taken.
  OdDbObjectIdArray ids;
  omDocument_o* document = GetomDoc();
  for (omObject* element : entities)
    if (editable(element, document, viewportRule))
      ids.push_back(entityOf(element)->GetObjectId());
  return ids;
}

int omSketchManager_o::AddTemporaryEntity(omObject* entity)
{
  // The manager's parent must itself be the block that receives the entity. This method does not
  // go through GetBlockTableRecord.
  omDbObject* parent = dynamic_cast<omDbObject*>(getOmParent());
  omEntity* wrapper = entityOf(entity);
  // A wrapper that already has an id stands for an entity in a drawing and is refused, so a second
  // call with the same wrapper fails and does not append twice.
  if (parent == nullptr || wrapper == nullptr || !wrapper->GetObjectId().isNull())
    return 0;
  try
  {
    // Opened for write because the entity is appended to it, while the entity is reached through
    // the wrapper's own object pointer, having no id to open it by.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(parent->GetObjectPtr(true, false).get());
    OdDbEntityPtr kit = OdDbEntity::cast(wrapper->GetObjectPtr(false, false).get());
    if (block.isNull() || kit.isNull() || !kit->objectId().isNull())
      return 0;
    const OdDbObjectId id = block->appendOdDbEntity(kit.get());
    // The drawing's defaults are applied once the entity is in the block. The wrapper then gets
    // the new id, and the reactor is attached last, so the wrapper is already bound to its entity
    // when notifications can start.
    kit->setDatabaseDefaults(block->database(), true);
    wrapper->SetObjectId(id);
    omEntityReactor::attach(kit.get(), entity);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// Common end of moving, rotating and scaling. Drawing entities are handed to the host's helper as
// a set of ids, while temporary ones are transformed one by one.
int omSketchManager_o::transformInPlace(const QList<omObject*>& entities, const OdGeMatrix3d& matrix,
                                        bool viewportRule, const wchar_t* name)
{
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr || GetBlockTableRecord().isNull())
    return 0;
  try
  {
    const OdDbObjectIdArray ids = collectEditList(entities, viewportRule);
    StartUndoRecord(CKrString(name));
    if (inTemporaryEntityMode())
    {
      omDocument_o* document = GetomDoc();
      // Temporary entities have no ids, so the collected list is of no use for them and the
      // elements are walked again by object pointer. An error stops the walk with 0, and the
      // entities transformed before it keep their new place.
      for (omObject* element : entities)
        if (editable(element, document, viewportRule))
          if (OdDbEntityPtr kit = OdDbEntity::cast(entityOf(element)->GetObjectPtr(false, false).get()))
            throwOnError(kit->transformBy(matrix));
      return 1;
    }
    CKrOMAPIHelper* helper = GetOMAPIHelper();
    // Without a host interface there is nothing to carry out the transformation, and drawing
    // entities are left as they are.
    if (helper == nullptr)
      return 0;
    // A drawing of the host is a host database; a plain kit drawing (tests) is none.
    helper->TransformSelectionSetObjectArray(dynamic_cast<CKrDatabase*>(database), ids, matrix);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSketchManager_o::MoveEntities(double dx, double dy, double dz, const QList<omObject*>& entities)
{
  // Temporary entities lie in no block and would fail TestEntities, so the test is skipped for
  // them. Rotation and scaling follow the same rule.
  if (!inTemporaryEntityMode() && !TestEntities(entities))
    return 0;
  // The viewport rule is off, so a viewport clipped by an entity moves like other entities.
  // Rotation and scaling pass true and leave it out.
  return transformInPlace(entities, OdGeMatrix3d::translation(OdGeVector3d(dx, dy, dz)), false, L"MoveEntities");
}

int omSketchManager_o::RotateEntities(double x, double y, double angle, const QList<long>&,
                                      const QList<omObject*>& entities)
{
  if (!inTemporaryEntityMode() && !TestEntities(entities))
    return 0;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr)
    return 0;
  // The axis is the Z direction of the current coordinate system and passes through (x, y, 0) in
  // world coordinates. In plan, a quarter turn about (1,0,0) takes (2,0,0) to (1,1,0). The angle
  // is in radians, and the unnamed list of numbers is not used.
  const OdGeVector3d axis = database->getUCSXDIR().crossProduct(database->getUCSYDIR());
  OdGeMatrix3d rotation;
  rotation.setToRotation(angle, axis, OdGePoint3d(x, y, 0.0));
  return transformInPlace(entities, rotation, true, L"RotateEntities");
}

int omSketchManager_o::ScaleEntities(double x, double y, double z, double factor, const QList<long>&,
                                     const QList<omObject*>& entities)
{
  // Written as a negation so that NaN is refused too, since every comparison with NaN is false.
  // Infinity is caught by the second test, and zero and negative factors by the first.
  if (!(factor > 0.0) || !std::isfinite(factor))
    return 0;
  if (!inTemporaryEntityMode() && !TestEntities(entities))
    return 0;
  OdGeMatrix3d scaling;
  // The base point stays where it is. With factor 2 about (1,1,0), the point (3,1,0) goes to
  // (5,1,0).
  scaling.setToScaling(factor, OdGePoint3d(x, y, z));
  return transformInPlace(entities, scaling, true, L"ScaleEntities");
}

// An empty list is refused, as the interface refuses it for every list
// operation of the manager.
int omSketchManager_o::Rotate3DEntities(omMathPoint* first, omMathPoint* second, double angle,
                                        const QList<omObject*>& entities)
{
  if (entities.isEmpty())
    return 0;
  OdGePoint3d a, b;
  if (!positionOf(first, a) || !positionOf(second, b))
    return 0;
  // A zero axis has no rotation: refused before anything changes.
  if ((b - a).isZeroLength())
    return 0;
  OdGeMatrix3d rotation;
  // The axis points from the first point to the second, so exchanging the two points reverses the
  // turn. TestEntities is not called here; editable alone decides which elements take part.
  rotation.setToRotation(angle, b - a, a);
  return transformInPlace(entities, rotation, true, L"Rotate3DEntities");
}

// Copies of database entities go through the kit's deep clone, so that the
// copies keep what they own; grouped copies form new anonymous groups.
int omSketchManager_o::CopyEntities(double dx, double dy, double dz, const QList<long>&,
                                    const QList<omObject*>& entities)
{
  const OdGeMatrix3d translation = OdGeMatrix3d::translation(OdGeVector3d(dx, dy, dz));
  if (inTemporaryEntityMode())
    return copyNonDbEntities(translation, entities);
  OdDbDatabase* database = GetDatabase();
  if (!TestEntities(entities) || database == nullptr)
    return 0;
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (block.isNull())
    return 0;
  OdDbObjectIdArray ids = collectEditList(entities, false);
  OdDbObjectIdArray clipViewports;
  // Walks backwards so that removing an element does not shift those still to be visited. The
  // unsigned counter is compared before it is decreased, so an empty list ends the loop at once.
  for (unsigned int i = ids.size(); i-- > 0;)
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(ids[i].openObject().get());
    if (!viewport.isNull() && !viewport->nonRectClipEntityId().isNull())
    {
      clipViewports.push_back(ids[i]);
      ids.removeAt(i);
    }
  }
  StartUndoRecord(CKrString(L"CopyEntities"));
  // The callback runs on a finished copy, so the sources stay in place. Copies also drop their
  // persistent reactors to the viewports taken out above: a copied clipping boundary would
  // otherwise still refer to the viewport of its source.
  const int copied = cloneAndFix(database, block->objectId(), ids, [&](OdDbEntity*, OdDbEntity* copy) {
    throwOnError(copy->transformBy(translation));
    for (const OdDbObjectId& clip : clipViewports)
      copy->removePersistentReactor(clip);
    return true;
  });
  // A viewport clipped by an entity is passed over: the answer tells of the rest.
  return copied;
}

// Temporary entities cannot be deep cloned by id, so they are cloned one by one. The copies do go
// into the block, even though their sources belong to none.
int omSketchManager_o::copyNonDbEntities(const OdGeMatrix3d& matrix, const QList<omObject*>& entities)
{
  OdDbDatabase* database = GetDatabase();
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (database == nullptr || block.isNull())
    return 0;
  StartUndoRecord(CKrString(L"CopyEntities"));
  // Wraps the appended copies and the new groups, so an error halfway takes back the copies
  // already made.
  database->startTransaction();
  try
  {
    omGroupsUpdater groups;
    omDocument_o* document = GetomDoc();
    for (omObject* element : entities)
    {
      if (!editable(element, document, false))
        continue;
      OdDbEntityPtr source = OdDbEntity::cast(entityOf(element)->GetObjectPtr(false, false).get());
      if (source.isNull())
        continue;
      // The clone is transformed before it is appended, so an entity whose transformation fails
      // does not reach the block.
      OdDbEntityPtr copy = OdDbEntity::cast(source->clone().get());
      throwOnError(copy->transformBy(matrix));
      block->appendOdDbEntity(copy.get());
      groups.Add(source.get(), copy.get());
    }
    // Groups are rebuilt after the walk because a group's copy needs the pairs of all its members,
    // and those may be spread over the list.
    groups.Update();
    database->endTransaction();
    return 1;
  }
  catch (const OdError&)
  {
    database->abortTransaction();
    return 0;
  }
}

namespace
{
// The mirror of one entity, by kind, so that dimensions and tables stay
// readable; copy tells a new copy from the source itself.
void mirrorEntity(OdDbEntity* entity, const OdGeMatrix3d& matrix, bool copy)
{
  // Must be tested before the general dimension, since an ordinate dimension is one as well and
  // would be caught by that branch. It takes a horizontal rotation of zero instead of keeping its
  // own.
  if (OdDbOrdinateDimension* ordinate = dynamic_cast<OdDbOrdinateDimension*>(entity))
  {
    throwOnError(ordinate->transformBy(matrix));
    ordinate->setHorizontalRotation(0.0);
    ordinate->recomputeDimBlock(true);
    return;
  }
  OdDbDimension* dimension = dynamic_cast<OdDbDimension*>(entity);
  // Takes in dimensions except a rotated one mirrored in place, which falls through to the plain
  // transformation below. A new copy of a rotated dimension does come in here.
  if (dimension != nullptr && !(!copy && dynamic_cast<OdDbRotatedDimension*>(entity) != nullptr))
  {
    // Saved before the transformation, which may change it, and put back afterwards so the text
    // keeps its reading direction. The dimension block is then computed again, as its graphics
    // come from before the value was restored.
    const double rotation = dimension->horizontalRotation();
    throwOnError(dimension->transformBy(matrix));
    dimension->setHorizontalRotation(rotation);
    dimension->recomputeDimBlock(true);
    return;
  }
  throwOnError(entity->transformBy(matrix));
  if (OdDbTable* table = dynamic_cast<OdDbTable*>(entity))
    if (copy)
      table->recomputeTableBlock(true);
}

// The mirror plane through the two points and the current coordinate
// system's Z direction.
OdGeMatrix3d mirrorMatrix(OdDbDatabase* database, const OdGePoint3d& first, const OdGePoint3d& second)
{
  // With TILEMODE on, the model space coordinate system applies, otherwise the paper space one.
  // Origin and both axes are taken from the same set.
  const bool model = database->getTILEMODE();
  const OdGePlane plane(model ? database->getUCSORG() : database->getPUCSORG(),
                        model ? database->getUCSXDIR() : database->getPUCSXDIR(),
                        model ? database->getUCSYDIR() : database->getPUCSYDIR());
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane);
  // The direction is brought into the plane's own coordinates, where a quarter turn is a simple
  // exchange of components.
  OdGeVector3d d = (second - first).transformBy(toPlane);
  d.normalize();
  // Perpendicular to the line and lying in the plane, as the Z part is zero. In plan, points
  // (0,0,0) and (5,0,0) give the direction (1,0,0) and the normal (0,-1,0), so (2,3,0) is mirrored
  // to (2,-3,0).
  OdGeVector3d normal(d.y, -d.x, 0.0);
  normal.transformBy(toPlane.inverse());
  return OdGeMatrix3d::mirroring(first, normal);
}
} // namespace

int omSketchManager_o::MirrorEntities(double x1, double y1, double z1, double x2, double y2, double z2,
                                      bool replace, const QList<long>&, const QList<omObject*>& entities)
{
  const OdGePoint3d first(x1, y1, z1), second(x2, y2, z2);
  OdDbDatabase* database = GetDatabase();
  // Two equal points give no mirror line. This is tested ahead of the matrix, as the direction
  // between them could not be normalised.
  if (first == second || database == nullptr)
    return 0;
  OdGeMatrix3d matrix;
  try
  {
    matrix = mirrorMatrix(database, first, second);
  }
  catch (const OdError&)
  {
    return 0;
  }
  if (inTemporaryEntityMode())
    return mirrorNonDbEntities(matrix, replace, entities);
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (!TestEntities(entities) || block.isNull())
    return 0;
  // A viewport clipped by an entity is passed over: the answer tells of the rest.
  const OdDbObjectIdArray ids = collectEditList(entities, true);
  StartUndoRecord(CKrString(L"MirrorEntities"));
  // Copies are mirrored inside the clone callback and leave the sources untouched. With replace
  // set, the code below changes the sources themselves, and they keep their ids.
  if (!replace)
    return cloneAndFix(database, block->objectId(), ids, [&](OdDbEntity*, OdDbEntity* copy) {
      mirrorEntity(copy, matrix, true);
      return true;
    }, true);
  // In place: a walk that stops takes back what it did.
  database->startTransaction();
  try
  {
    for (const OdDbObjectId& id : ids)
    {
      OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
      // An entity that does not open raises no error by itself, so the transaction has to be
      // aborted here by hand before returning.
      if (source.isNull())
      {
        database->abortTransaction();
        return 0;
      }
      mirrorEntity(source.get(), matrix, false);
    }
    database->endTransaction();
    return 1;
  }
  catch (const OdError&)
  {
    database->abortTransaction();
    return 0;
  }
}

int omSketchManager_o::mirrorNonDbEntities(const OdGeMatrix3d& matrix, bool replace, const QList<omObject*>& entities)
{
  // Follows copyNonDbEntities step by step, with the viewport rule switched on and mirrorEntity in
  // place of the plain transformation.
  OdDbDatabase* database = GetDatabase();
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (database == nullptr || block.isNull())
    return 0;
  StartUndoRecord(CKrString(L"MirrorEntities"));
  database->startTransaction();
  try
  {
    omGroupsUpdater groups;
    omDocument_o* document = GetomDoc();
    for (omObject* element : entities)
    {
      if (!editable(element, document, true))
        continue;
      OdDbEntityPtr source = OdDbEntity::cast(entityOf(element)->GetObjectPtr(false, false).get());
      if (source.isNull())
        continue;
      // In place, a temporary entity is mirrored through its wrapper's object and stays out of the
      // block. No pair is noted, as group membership does not change.
      if (replace)
      {
        mirrorEntity(source.get(), matrix, false);
        continue;
      }
      OdDbEntityPtr copy = OdDbEntity::cast(source->clone().get());
      mirrorEntity(copy.get(), matrix, true);
      block->appendOdDbEntity(copy.get());
      groups.Add(source.get(), copy.get());
    }
    groups.Update();
    database->endTransaction();
    return 1;
  }
  catch (const OdError&)
  {
    database->abortTransaction();
    return 0;
  }
}

int omSketchManager_o::Mirror3DEntities(omMathPoint* first, omMathPoint* second, omMathPoint* third, bool replace,
                                        const QList<omObject*>& entities)
{
  OdGePoint3d p1, p2, p3;
  // Coinciding points are refused before the undo record, because a plane needs three different
  // ones.
  if (!positionOf(first, p1) || !positionOf(second, p2) || !positionOf(third, p3) || p1.isEqualTo(p2) ||
      p1.isEqualTo(p3) || p2.isEqualTo(p3))
    return 0;
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (GetDatabase() == nullptr || block.isNull())
    return 0;
  try
  {
    StartUndoRecord(CKrString(L"Mirror3DEntities"));
    const OdGeMatrix3d matrix = OdGeMatrix3d::mirroring(OdGePlane(p1, p2, p3));
    const bool temporary = inTemporaryEntityMode();
    omDocument_o* document = GetomDoc();
    for (omObject* element : entities)
    {
      if (!editable(element, document, true))
        continue;
      omEntity* wrapper = entityOf(element);
      // Temporary entities are reached through their object, drawing entities by id and for read.
      // Reading is enough until a source has to be erased.
      OdDbEntityPtr source = OdDbEntity::cast(
          temporary ? wrapper->GetObjectPtr(false, false).get() : wrapper->GetObjectId().openObject().get());
      if (source.isNull())
        continue;
      if (temporary && replace)
      {
        throwOnError(source->transformBy(matrix));
        continue;
      }
      // A temporary source is cloned and then transformed, while a drawing entity makes its own
      // transformed copy, which lets the kit choose how the copy is built.
      OdDbEntityPtr copy;
      if (temporary)
      {
        copy = OdDbEntity::cast(source->clone().get());
        throwOnError(copy->transformBy(matrix));
      }
      else
        throwOnError(source->getTransformedCopy(matrix, copy));
      const OdDbObjectId copyId = block->appendOdDbEntity(copy.get());
      // a mirrored viewport shows the layers as its source did
      if (!temporary && source->isKindOf(OdDbViewport::desc()))
        omUtility::cloneLayerVPOverrides(block->database(), {{source->objectId(), copyId}});
      // For drawing entities, replacing means erasing the source after its mirrored copy has been
      // appended. The result has a new id, and a wrapper of the source then refers to an erased
      // entity. MirrorEntities, by contrast, changes the entity in place.
      if (!temporary && replace)
      {
        // The source was opened for read above and has to be raised to write before it can be
        // erased.
        source->upgradeOpen();
        source->erase(true);
      }
    }
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// how: 0 to the front, 1 to the back, 2 above the references, 3 under them.
int omSketchManager_o::drawOrder(int how, const QList<omObject*>& entities, const QList<omObject*>* references)
{
  if (entities.isEmpty() || (references != nullptr && references->isEmpty()))
    return 0;
  try
  {
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    if (block.isNull())
      return 0;
    // The table is created when the block has none yet, so a drawing whose order was not changed
    // before can be handled too.
    OdDbSortentsTablePtr table = block->getSortentsTable(OdDb::kForWrite, true);
    if (table.isNull())
      return 0;
    const OdDbObjectIdArray moving = collectEditList(entities, false);
    OdDbObjectIdArray order;
    // The order runs from bottom to top, so a greater index means drawn later and on top. The
    // search for the reference below depends on this.
    table->getFullDrawOrder(order);
    OdDbObjectId target;
    if (references != nullptr)
    {
      // The reference drawn topmost (above) or bottommost (under).
      int best = -1;
      for (omObject* element : *references)
        if (omEntity* reference = entityOf(element))
        {
          const auto at = std::find(order.begin(), order.end(), reference->GetObjectId());
          const int index = at == order.end() ? -1 : static_cast<int>(at - order.begin());
          // With the order A, B, C, D and the references B and D, moving above picks index 3 (D)
          // and moving under picks index 1 (B). The entities then clear the whole group of
          // references.
          if (index >= 0 && (best < 0 || (how == 2 ? index > best : index < best)))
            best = index;
        }
      // References that are no entities, or do not occur in this block's order, are passed over.
      // If none is left there is no target, and nothing is moved.
      if (best < 0)
        return 0;
      target = order[static_cast<unsigned int>(best)];
    }
    if (how == 0)
      table->moveToTop(moving);
    else if (how == 1)
      table->moveToBottom(moving);
    else if (how == 2)
      table->moveAbove(moving, target);
    else
      table->moveBelow(moving, target);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The four public calls differ in the code they pass. Front and back have no target and pass null
// for the references, which tells drawOrder to skip the search.
int omSketchManager_o::BringToFrontEntities(const QList<omObject*>& entities) { return drawOrder(0, entities, nullptr); }
int omSketchManager_o::SendToBackEntities(const QList<omObject*>& entities) { return drawOrder(1, entities, nullptr); }
int omSketchManager_o::BringAboveEntities(const QList<omObject*>& entities, const QList<omObject*>& references)
{
  // The references are passed by address, so an empty list is still seen as given and is refused,
  // unlike the null of the two calls without a target.
  return drawOrder(2, entities, &references);
}
int omSketchManager_o::SendToUnderEntities(const QList<omObject*>& entities, const QList<omObject*>& references)
{
  return drawOrder(3, entities, &references);
}

namespace
{
// Appends the pieces to the owner and notes their ids; false when the owner
// does not open.
bool appendPieces(const OdDbEntity* source, const OdRxObjectPtrArray& pieces, bool onlyLines, bool dropSolids,
                  OdDbObjectIdArray& added)
{
  // The owner is taken from the source and not from the manager, so the pieces land in the block
  // that holds the exploded entity.
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(source->ownerId().openObject(OdDb::kForWrite).get());
  if (owner.isNull())
    return false;
  for (const OdRxObjectPtr& piece : pieces)
  {
    OdDbEntityPtr part = OdDbEntity::cast(piece.get());
    // The filters match the two callers' cases: a multiline keeps just its lines, and a text note
    // drops its solids. A piece that is filtered out is not appended and so disappears.
    if (part.isNull() || (onlyLines && OdDbLine::cast(part.get()).isNull()) ||
        (dropSolids && !OdDbSolid::cast(part.get()).isNull()))
      continue;
    added.push_back(owner->appendOdDbEntity(part.get()));
  }
  return true;
}

// Explodes one entity into its owner. Answers false when an erase failed
// (the walk stops); an entity that does not explode is left as it is.
bool explodeOne(OdDbEntity* entity, OdDbObjectIdArray& added)
{
  if (!OdDbProxyEntity::cast(entity).isNull() || !OdDbMInsertBlock::cast(entity).isNull())
    return true;  // proxies carry no full graphics here
  OdDbBlockReference* reference = dynamic_cast<OdDbBlockReference*>(entity);
  if (reference != nullptr)
  {
    OdDbBlockTableRecordPtr definition =
        OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    // External references and blocks marked as not explodable are left alone. The answer is still
    // true, so the walk goes on with the next entity.
    if (definition.isNull() || definition->isFromExternalReference() || !definition->explodable())
      return true;
  }
  const bool multiline = !OdDbMline::cast(entity).isNull(), note = !OdDbMText::cast(entity).isNull();
  if (multiline || note)
  {
    OdRxObjectPtrArray pieces;
    // A text note that yields no pieces is kept, since erasing it would lose the text with nothing
    // in its place.
    if (entity->explode(pieces) != eOk || (note && pieces.isEmpty()))
      return true;
    if (!appendPieces(entity, pieces, multiline, note, added))
      return true;
    // The source is erased after its pieces are in the block. A failure before this point
    // therefore leaves the original standing.
    return entity->erase(true) == eOk;
  }
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(entity->ownerId().openObject(OdDb::kForWrite).get());
  if (owner.isNull())
    return true;
  // The new ids are gathered in a list of their own and joined to the result after success, so a
  // failed explode adds none of them to the selection.
  OdDbObjectIdArray ids;
  if (entity->explodeToBlock(owner.get(), &ids) != eOk)
    return true;
  for (const OdDbObjectId& id : ids)
    added.push_back(id);
  const bool erased = entity->erase(true) == eOk;
  // A block reference that cannot be erased does not stop the walk, whereas for other entities a
  // failed erase does.
  return reference != nullptr || erased;
}

// The parts so far become the host's previous selection and the last
// selection of the document's selection manager.
void selectParts(CKrUserIO* io, omDocument_o* document, const OdDbObjectIdArray& added)
{
  // The host's set is written first and read back below, so the selection manager receives what
  // the host actually holds and the two agree.
  io->SetPreviousSelectionSet(added);
  omSelectionManager* manager = nullptr;
  if (document == nullptr || document->GetSelectionManager(&manager) != 1)
    return;
  if (omSelectionManager_o* own = dynamic_cast<omSelectionManager_o*>(manager))
  {
    QList<OdDbObjectId> ids;
    for (const OdDbObjectId& id : io->GetPreviousSelectionSet())
      ids.append(id);
    own->UpdateSelection(ids);
  }
}
} // namespace

// An empty list is refused, as the interface refuses it for every list
// operation of the manager.
int omSketchManager_o::ExplodeEntities(const QList<omObject*>& entities)
{
  if (entities.isEmpty())
    return 0;
  OdDbObjectIdArray added;
  CKrDocument* host = GetKrDocument();
  // Without a host document the entities are still exploded; just the selection of the parts is
  // skipped.
  CKrUserIO* io = host != nullptr ? host->GetKrUserIO() : nullptr;
  try
  {
    for (omObject* element : entities)
    {
      omEntity* wrapper = entityOf(element);
      OdDbEntityPtr entity = wrapper != nullptr ? wrapper->GetEntityPtr(true) : OdDbEntityPtr();
      // An entity that does not open for write is passed over, and the walk continues with the
      // next element.
      if (wrapper != nullptr && entity.isNull())
        continue;
      // The pieces of entities exploded before this stop remain in the drawing, as no transaction
      // surrounds the walk.
      if (!entity.isNull() && !explodeOne(entity.get(), added))
        return 0;
      // The list grows over the whole walk and is selected again after each step. If the walk
      // stops early, the selection already holds the parts of the entities before the failure.
      if (!added.isEmpty() && io != nullptr)
        selectParts(io, GetomDoc(), added);
    }
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSketchManager_o::IsObjectErased(omObject* object, bool* erased)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(object);
  if (wrapper == nullptr || erased == nullptr)
    return 0;
  wrapper->get_Erased(erased);
  return 1;
}

int omSketchManager_o::SetObjectErased(omObject* object, bool erased)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(object);
  if (wrapper == nullptr)
    return 0;
  bool now = false;
  wrapper->get_Erased(&now);
  // The state is written just when it differs, so asking for the state the object already has
  // changes nothing and still answers 1.
  if (now != erased)
    wrapper->put_Erased(erased);
  return 1;
}

int omSketchManager_o::GetObjectLayer(omObject* object, QString* layer)
{
  if (object == nullptr || layer == nullptr)
    return 0;
  // Cleared before the entity is opened, so on failure the caller sees an empty name and not an
  // old one.
  layer->clear();
  omEntity* wrapper = entityOf(object);
  OdDbEntityPtr entity = wrapper != nullptr ? wrapper->GetEntityPtr(false) : OdDbEntityPtr();
  if (entity.isNull())
    return 0;
  *layer = CKrString(entity->layer()).toQString();
  return 1;
}

int omSketchManager_o::SetObjectLayer(omObject* object, const QString& layer)
{
  omEntity* wrapper = entityOf(object);
  try
  {
    OdDbEntityPtr entity = wrapper != nullptr ? wrapper->GetEntityPtr(true) : OdDbEntityPtr();
    if (entity.isNull())
      return 0;
    // A name the kit does not accept comes back as an error code and is answered with 0, in the
    // same way as a thrown kit error.
    return entity->setLayer(CKrString(layer).toOdString(), true, false) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSketchManager_o::IsObjectVisible(omObject* object, bool* visible)
{
  omEntity* wrapper = entityOf(object);
  // A null result pointer leaves the entity unopened, so both bad arguments and an entity that
  // does not open end in the same refusal below. The answer reflects the entity's own flag, not
  // the state of its layer.
  OdDbEntityPtr entity = wrapper != nullptr && visible != nullptr ? wrapper->GetEntityPtr(false) : OdDbEntityPtr();
  if (entity.isNull())
    return 0;
  *visible = entity->visibility() == OdDb::kVisible;
  return 1;
}

int omSketchManager_o::SetObjectVisible(omObject* object, bool visible)
{
  omEntity* wrapper = entityOf(object);
  try
  {
    OdDbEntityPtr entity = wrapper != nullptr ? wrapper->GetEntityPtr(true) : OdDbEntityPtr();
    if (entity.isNull())
      return 0;
    // Opening for write came first because the flag is stored in the entity. The kit's error code
    // and a thrown error both give 0.
    return entity->setVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, true) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSketchManager_o::InsertEmbeddedObjectFromFile(const QString& path, bool, bool, omEmbeddedObject** out)
{
  // An embedded object is another program's object: none can be made here,
  // and the user is told why the file was refused.
  if (out != nullptr)
    *out = nullptr;
  // The message needs the host's services; without them the refusal shows in the answer and the
  // null result alone.
  if (CKrSystemServices* services = GetKrSystemServices())
    services->WriteLine(CKrString(QCoreApplication::translate("omSketchManager",
                                                              "%1 cannot be embedded: this program holds no other "
                                                              "program's objects, so no embedded object can be made "
                                                              "from a file.\n")
                                      .arg(path)),
                        GetKrDocument());
  return 0;
}

namespace
{
// Each entity of the list, opened for write, transformed by the matrices in
// turn; a kit error (an entity on a locked layer comes back open for read)
// ends the walk with 0.
int applyAll(const QList<omObject*>& entities, std::initializer_list<OdGeMatrix3d> matrices)
{
  // Checks all 16 elements of each matrix before an entity is touched, so points with NaN or
  // infinite coordinates are refused here. The index splits into row and column: 6 is row 1,
  // column 2.
  for (const OdGeMatrix3d& matrix : matrices)
    for (int i = 0; i < 16; ++i)
      if (!std::isfinite(matrix(static_cast<unsigned int>(i / 4), static_cast<unsigned int>(i % 4))))
        return 0;
  try
  {
    for (omObject* element : entities)
    {
      omEntity* wrapper = entityOf(element);
      OdDbEntityPtr entity = wrapper != nullptr ? wrapper->GetEntityPtr(true) : OdDbEntityPtr();
      if (entity.isNull())
        continue;
      // The matrices work one after another, the first in the list first. Two matrices A and B
      // given in that order have the same effect as the single product B * A.
      for (const OdGeMatrix3d& matrix : matrices)
        throwOnError(entity->transformBy(matrix));
    }
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// Builds a right-handed frame from three points that must span a plane, otherwise there is no Z
// direction. The third point fixes the plane but not the Y axis: for (0,0,0), (2,0,0) and (3,4,0),
// X is (1,0,0), Z is (0,0,1) and Y is Z cross X, (0,1,0).
OdGeMatrix3d matrixBy3Points(const OdGePoint3d& origin, const OdGePoint3d& onX, const OdGePoint3d& inPlane)
{
  const OdGeVector3d x = (onX - origin).normal();
  const OdGeVector3d t = (inPlane - origin).normal();
  const OdGeVector3d z = x.crossProduct(t).normal();
  OdGeMatrix3d frame;
  frame.setCoordSystem(origin, x, z.crossProduct(x), z);
  return frame;
}

// Three distinct points that span a plane.
bool spansPlane(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
  // Points on one line pass the distinctness tests but fail the last one: for (0,0,0), (1,0,0) and
  // (2,0,0) the cross product is zero.
  return !a.isEqualTo(b) && !a.isEqualTo(c) && !b.isEqualTo(c) && !(b - a).crossProduct(c - a).isZeroLength();
}
} // namespace

int omSketchManager_o::AlignEntities1Point(omMathPoint* source, omMathPoint* destination,
                                           const QList<omObject*>& entities)
{
  OdGePoint3d s, d;
  if (!positionOf(source, s) || !positionOf(destination, d))
    return 0;
  // A pure shift that puts the source point on the destination: (1,1,0) to (4,5,0) moves the
  // entities by (3,4,0).
  return applyAll(entities, {OdGeMatrix3d::translation(d - s)});
}

int omSketchManager_o::AlignEntities2Point(omMathPoint* firstSource, omMathPoint* firstDestination,
                                           omMathPoint* secondSource, omMathPoint* secondDestination, bool scale,
                                           const QList<omObject*>& entities)
{
  OdGePoint3d s1, d1, s2, d2;
  if (!positionOf(firstSource, s1) || !positionOf(firstDestination, d1) || !positionOf(secondSource, s2) ||
      !positionOf(secondDestination, d2))
    return 0;
  const OdGeVector3d u = s2 - s1, v = d2 - d1;
  // Directions without a length give no turn (nor a finite scale).
  if (u.isZeroLength() || v.isZeroLength())
    return 0;
  // This normal is the axis of the turn and also the reference for measuring the angle. For
  // directions (1,0,0) and (0,1,0) it is (0,0,1); the angle from destination to source about it is
  // three quarters of a turn, and its negative equals the quarter turn wanted.
  OdGeVector3d n = u.crossProduct(v);
  OdGeMatrix3d turn;
  // Parallel directions give no axis. If they point the same way the turn stays the identity and
  // the entities are just moved.
  if (n.isZeroLength())
  {
    if (u.dotProduct(v) < 0.0)  // opposite directions: half a turn, about Z for a plan direction
      turn.setToRotation(3.141592653589793, std::fabs(u.z) < 1e-12 ? OdGeVector3d::kZAxis : u.perpVector(), s1);
  }
  else
    turn.setToRotation(-v.angleTo(u, n), n, s1);
  // Read from the right: first the turn about the first source point, which stays put, then the
  // move that brings this point to its destination.
  OdGeMatrix3d matrix = OdGeMatrix3d::translation(d1 - s1) * turn;
  // Scaling about the first destination keeps that point fixed while the second reaches its own.
  // Sources (0,0,0) and (2,0,0) with destinations (10,0,0) and (10,6,0) give factor 3: after turn
  // and move the second point is at (10,2,0), and scaling takes it to (10,6,0).
  if (scale)
    matrix = OdGeMatrix3d::scaling(v.length() / u.length(), d1) * matrix;
  return applyAll(entities, {matrix});
}

int omSketchManager_o::AlignEntities3Point(omMathPoint* firstSource, omMathPoint* firstDestination,
                                           omMathPoint* secondSource, omMathPoint* secondDestination,
                                           omMathPoint* thirdSource, omMathPoint* thirdDestination,
                                           const QList<omObject*>& entities)
{
  OdGePoint3d s1, d1, s2, d2, s3, d3;
  if (!positionOf(firstSource, s1) || !positionOf(firstDestination, d1) || !positionOf(secondSource, s2) ||
      !positionOf(secondDestination, d2) || !positionOf(thirdSource, s3) || !positionOf(thirdDestination, d3))
    return 0;
  // Brings the first source point to its destination before the turns are made. Both turns are
  // about that destination.
  const OdGeMatrix3d move = OdGeMatrix3d::translation(d1 - s1);
  // Perpendicular to the first source and destination edges, this is the axis that swings one edge
  // onto the other. Edges already in line give a zero axis, and the first turn stays the identity.
  const OdGeVector3d k = (s2 - s1).crossProduct(d2 - d1);
  OdGeMatrix3d first;
  if (!k.isZeroLength())
    first.setToRotation((d2 - d1).angleTo(s2 - s1), k, d1);
  OdGeVector3d w = d3 - d1, turned = s3 - s1;
  w.transformBy(first);
  turned.transformBy(first);
  const OdGeVector3d m = turned.crossProduct(d3 - d1);
  OdGeMatrix3d second;
  if (!m.isZeroLength())
    second.setToRotation(w.angleTo(s3 - s1), m, d1);
  // The move comes first, so the first source point already lies on the centre of both turns and
  // stays there. No scale is involved.
  return applyAll(entities, {move, first, second});
}

int omSketchManager_o::Align3DEntities(omMathPoint* firstSource, omMathPoint* secondSource, omMathPoint* thirdSource,
                                       omMathPoint* firstDestination, omMathPoint* secondDestination,
                                       omMathPoint* thirdDestination, const QList<omObject*>& entities)
{
  OdGePoint3d s1, s2, s3, d1, d2, d3;
  if (!positionOf(firstSource, s1) || !positionOf(secondSource, s2) || !positionOf(thirdSource, s3) ||
      !positionOf(firstDestination, d1) || !positionOf(secondDestination, d2) || !positionOf(thirdDestination, d3))
    return 0;
  // Both triples must span a plane. The source frame has to be inverted below, and a frame without
  // a Z direction could not be.
  if (!spansPlane(s1, s2, s3) || !spansPlane(d1, d2, d3))
    return 0;
  // Takes a point to its coordinates in the source frame and puts it at the same coordinates in
  // the destination frame. Nothing is scaled, so the second point lands on the line towards its
  // destination but not necessarily on it: with sources (0,0,0), (1,0,0), (0,1,0) and destinations
  // (5,0,0), (5,2,0), (4,0,0), it goes to (5,1,0).
  return applyAll(entities, {matrixBy3Points(d1, d2, d3) * matrixBy3Points(s1, s2, s3).inverse()});
}

// ---------------------------------------------------------------------------
// What the edits share

omEntity* omSketchEdit::entityOf(omObject* element) { return dynamic_cast<omEntity*>(element); }

// A missing application or a getter that fails counts as the mode being off. The edits ask this to
// choose between object pointers and ids for reaching their entities.
bool omSketchEdit::inTemporaryEntityMode()
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  bool mode = false;
  return application != nullptr && application->get_TemporaryEntityMode(&mode) == 1 && mode;
}

// The filter shared by most edits: an element passes when it is an entity that opens and its layer
// is not locked. The callers skip what fails, so a locked entity does not make the whole call
// fail.
bool omSketchEdit::editable(omObject* element, omDocument_o* document, bool viewportRule)
{
  omEntity* entity = entityOf(element);
  if (entity == nullptr)
    return false;
  try
  {
    OdDbEntityPtr kit = entity->GetEntityPtr(false);
    // Without a document the lock cannot be looked up, and the entity counts as unlocked.
    if (kit.isNull() || (document != nullptr && document->IsLayerLocked(kit->layer())))
      return false;
    // The object type is compared first, so the second opening is spared for other types. The cast
    // then settles whether there is a viewport with a clipping entity.
    if (viewportRule && element->getOmType() == static_cast<omObjectType_e>(93))
    {
      OdDbViewportPtr viewport = OdDbViewport::cast(entity->GetObjectPtr(false, false).get());
      if (!viewport.isNull() && !viewport->nonRectClipEntityId().isNull())
        return false;
    }
    return true;
  }
  catch (const OdError&)
  {
    // A kit error while opening counts as not editable, so callers can use this test outside a try
    // of their own.
    return false;
  }
}

bool omSketchEdit::positionOf(omMathPoint* point, OdGePoint3d& position)
{
  // The three coordinates are written straight into the caller's point, which should be used after
  // a true answer alone. The values are not tested for being finite.
  return point != nullptr && point->GetPosition(&position.x, &position.y, &position.z) == 1;
}

bool omSketchEdit::pointOf(const QList<double>& values, int index, OdGePoint3d& point)
{
  // Index counts points, not numbers: point 1 takes elements 3, 4 and 5 and needs a list of at
  // least six. Longer lists are accepted, and the point is unchanged on a false answer.
  if (index < 0 || values.size() < 3 * (index + 1))
    return false;
  point.set(values[3 * index], values[3 * index + 1], values[3 * index + 2]);
  return true;
}
