/*
 * Implements the queries and edits of a block definition and of an external reference, two wrapper
 * classes over the same kind of block table record, and adds free helpers for unit scaling and for
 * giving an instance its attributes. The methods reach the record through getBlockTableRecord and
 * answer 1 for success and 0 for failure. Simple getters go through readRecord and simple setters
 * through changeRecord. Questions about parents, children and nesting go through visitNode to the
 * drawing's reference graph instead. The hyperlink methods share one row layout of extended data
 * on the record, so they have to change together.
 */
#include "omBlockWrappers.h"

#include "base/omWrapperHome.h"
#include "object/omWrapperLookup.h"
#include "omDrawingCollections.h"
#include "values/omMathObjects.h"
#include "text/omTextWrappers.h"
#include "object/omUtility.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrDocument.h>
#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>

#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBaseHostAppServices.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>

#include <QDir>

#include <cmath>

// The quotient of two factors converts between units: code 2 gives 304.8 and code 1 gives 25.4, so
// one unit of code 2 is 12 units of code 1.
double omUnitScalingFactor(int units)
{
  // Feet and microinches as 12 and 1e-6 times 25.4 in doubles; the three
  // astronomical lengths in their rounded values.
  static const double kMillimetres[] = {1.0,       25.4,      12 * 25.4, 1609344.0, 1.0,     10.0,   1000.0,
                                        1.0e6,     25.4 * 1e-6, 0.0254,  914.4,     1.0e-7,  1.0e-6, 1.0e-3,
                                        100.0,     1.0e4,     1.0e5,     1.0e12,    1.5e14,  9.5e18, 3.1e19};
  // The entry at index 0 is a filler that lets the code serve as the index; the range test keeps
  // codes below 1 or above 20 from reading outside the 21 entries.
  return units >= 1 && units <= 20 ? kMillimetres[units] : 1.0;
}

// Attributes already on the instance are not looked at, so a second call appends a second set. An
// error from opening the block is thrown on to the caller.
void omGiveAttributes(OdDbBlockReference* reference)
{
  OdDbBlockTableRecordPtr block = reference->blockTableRecord().safeOpenObject();
  if (!block->hasAttributeDefinitions())
    return;
  // The two flags start the walk at the first entity and skip erased ones.
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(true, true); !it->done(); it->step())
  {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->entity().get());
    // The cast gives null for entities of other kinds. Constant text is drawn from the definition
    // itself and needs no attribute of its own.
    if (definition.isNull() || definition->isConstant())
      continue;
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    // The transform carries the text from block coordinates to where the instance stands, so
    // position, rotation and scales must be set before this call.
    attribute->setAttributeFromBlock(definition, reference->blockTransform());
    reference->appendAttribute(attribute);
  }
}

namespace
{
// The key under which the link is stored on the record. Setting, reading and deleting must use the
// same one, or links already in drawings are no longer found.
const wchar_t kBlockLinkApplication[] = L"PE_URL";

bool finiteBlockPoint(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

// Extended data is accepted only under an application name found in the drawing's table of
// registered applications, so this has to run before setXData.
void registerLinkApplication(OdDbDatabase* database, const OdString& name)
{
  OdDbSymbolTablePtr apps = OdDbSymbolTable::cast(database->getRegAppTableId().safeOpenObject());
  if (!apps->getAt(name).isNull())
    return;
  // The table is opened for read and upgraded only when the name is missing, so a repeated call
  // changes nothing.
  apps->upgradeOpen();
  OdDbRegAppTableRecordPtr record = OdDbRegAppTableRecord::createObject();
  record->setName(name);
  apps->add(record);
}

// A getter of either block wrapper: the record is opened for read only when
// there is somewhere to put the answer.
template <class Wrapper, class Out, class Read>
int readRecord(Wrapper* wrapper, Out* out, Read read)
{
  // A null out takes the empty pointer branch, so one null test covers both a missing destination
  // and a record that cannot be had.
  OdDbBlockTableRecordPtr record = out != nullptr ? wrapper->getBlockTableRecord(false) : OdDbBlockTableRecordPtr();
  if (record.isNull())
    return 0;
  *out = read(record.get());
  return 1;
}

// A setter: the record opened for write; a kit error is a failure.
template <class Wrapper, class Change>
int changeRecord(Wrapper* wrapper, Change apply)
{
  // The wrapper needs only a getBlockTableRecord method, which is why both classes can use these
  // templates without a common base for it.
  OdDbBlockTableRecordPtr record = wrapper->getBlockTableRecord(true);
  if (record.isNull())
    return 0;
  try
  {
    // The result is 1 whenever the change does not throw; a status returned by the kit would be
    // lost here, so put_Name does its own check.
    apply(record.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
} // namespace

// --- The block definition ---

OdDbBlockTableRecordPtr omBlockDefinition_o::getBlockTableRecord(bool forWrite)
{
  return getObjectPtr(forWrite, false);
}

int omBlockDefinition_o::GetBlockInstances(QList<omBlockInstance*>* instances)
{
  // The ids stay empty until the kit fills them. The flags ask for direct references only, without
  // forcing partially loaded ones to be read.
  OdDbBlockTableRecordPtr record = instances != nullptr ? getBlockTableRecord(false) : OdDbBlockTableRecordPtr();
  OdDbObjectIdArray ids;
  if (record.isNull() || record->getBlockReferenceIds(ids, true, false) != eOk)
    return 0;
  // Wrappers are added behind what the list already holds. A block that is never inserted answers
  // 1 and adds nothing.
  for (const OdDbObjectId& id : ids)
    instances->append(omWrapperLookup::getOmObject<omBlockInstance_o>(id, GetomDoc()));
  return 1;
}

// A block without attribute definitions answers 0 and leaves the list.
int omBlockDefinition_o::GetAttributeDefinitions(QList<omAttributeDefinition*>* definitions)
{
  OdDbBlockTableRecordPtr record = definitions != nullptr ? getBlockTableRecord(false) : OdDbBlockTableRecordPtr();
  if (record.isNull() || !record->hasAttributeDefinitions())
    return 0;
  // Constant definitions are listed too, unlike in omGiveAttributes, which passes over them.
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(true, true); !it->done(); it->step())
    if (OdDbAttributeDefinition::cast(it->entity().get()).get() != nullptr)
      definitions->append(omWrapperLookup::getOmObject<omAttributeDefinition_o>(it->objectId(), GetomDoc()));
  return 1;
}

int omBlockDefinition_o::GetExternalReference(omExternalReference** reference)
{
  if (reference == nullptr)
    return 0;
  *reference = nullptr;
  // The output is already null here, so an ordinary block answers 0 with a null result. For an
  // external one the new wrapper gets the same object id, since both classes describe one record.
  OdDbBlockTableRecordPtr record = getBlockTableRecord(false);
  if (record.isNull() || !record->isFromExternalReference())
    return 0;
  *reference = omWrapperLookup::getOmObject<omExternalReference_o>(GetObjectId(), GetomDoc());
  return 1;
}

int omBlockDefinition_o::GetName(QString* name)
{
  return readRecord(this, name, [](OdDbBlockTableRecord* r) { return CKrString(r->getName()).toQString(); });
}

// The box of the block's entities in its own coordinates; an empty block
// leaves the empty box (1e20 .. -1e20).
int omBlockDefinition_o::GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY,
                                        double* maxZ)
{
  // All six pointers are tested before anything is written, so a failed call leaves no half-filled
  // box.
  for (double* out : {minX, minY, minZ, maxX, maxY, maxZ})
    if (out == nullptr)
      return 0;
  OdDbBlockTableRecordPtr record = getBlockTableRecord(false);
  if (record.isNull())
    return 0;
  // The box starts inside out so that the first real part replaces both corners: with a part from
  // 0 to 5 in x, the smaller of 1e20 and 0 is 0 and the larger of -1e20 and 5 is 5.
  OdGeExtents3d box(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(true, true); !it->done(); it->step())
  {
    OdGeExtents3d part;
    // Entities that have no extents, or report an invalid box, are passed over so that they cannot
    // spoil the sum.
    if (it->entity()->getGeomExtents(part) == eOk && part.isValidExtents())
      box.addExt(part);
  }
  *minX = box.minPoint().x, *minY = box.minPoint().y, *minZ = box.minPoint().z;
  *maxX = box.maxPoint().x, *maxY = box.maxPoint().y, *maxZ = box.maxPoint().z;
  return 1;
}

int omBlockDefinition_o::get_Explodable(bool* out)
{
  return readRecord(this, out, [](OdDbBlockTableRecord* r) { return r->explodable(); });
}

int omBlockDefinition_o::put_Explodable(bool explodable)
{
  return changeRecord(this, [&](OdDbBlockTableRecord* r) { r->setExplodable(explodable); });
}

int omBlockDefinition_o::get_ApplyUniformScale(bool* out)
{
  return readRecord(this, out, [](OdDbBlockTableRecord* r) { return r->blockScaling(); });
}

int omBlockDefinition_o::put_ApplyUniformScale(bool uniform)
{
  return changeRecord(this, [&](OdDbBlockTableRecord* r) { r->setBlockScaling(uniform); });
}

int omBlockDefinition_o::get_BlockInsertUnits(omBlockInsertUnits_e* out)
{
  // The number is cast straight across, so the values of the enumeration have to stay equal to the
  // kit's unit codes; put_BlockInsertUnits relies on the same match.
  return readRecord(this, out, [](OdDbBlockTableRecord* r) { return static_cast<omBlockInsertUnits_e>(r->blockInsertUnits()); });
}

int omBlockDefinition_o::put_BlockInsertUnits(omBlockInsertUnits_e units)
{
  return changeRecord(this, [&](OdDbBlockTableRecord* r) { r->setBlockInsertUnits(static_cast<OdInt16>(units)); });
}

int omBlockDefinition_o::GetEntities(QList<long>* types, QList<omObject*>* entities)
{
  OdDbBlockTableRecordPtr record =
      types != nullptr && entities != nullptr ? getBlockTableRecord(false) : OdDbBlockTableRecordPtr();
  omWrapperHome* document = GetomDoc();
  if (record.isNull() || document == nullptr)
    return 0;
  // Both lists grow by one for each entity, so equal positions belong together when they start out
  // equally long. An entity without a wrapper still takes its place, as type 0 and a null pointer.
  for (OdDbBlockTableRecordIteratorPtr it = record->newIterator(true, true); !it->done(); it->step())
  {
    omObjectType_e type = static_cast<omObjectType_e>(0);
    omObject* wrapper = document->WrapperOf(it->objectId(), &type);
    types->append(wrapper != nullptr ? static_cast<long>(type) : 0);
    entities->append(wrapper);
  }
  return 1;
}

int omBlockDefinition_o::GetBasePoint(double* x, double* y, double* z)
{
  OdDbBlockTableRecordPtr record =
      x != nullptr && y != nullptr && z != nullptr ? getBlockTableRecord(false) : OdDbBlockTableRecordPtr();
  if (record.isNull())
    return 0;
  // The base point is the record's origin, the point of the block that lands on an instance's
  // insertion position.
  const OdGePoint3d origin = record->origin();
  *x = origin.x, *y = origin.y, *z = origin.z;
  return 1;
}

int omBlockDefinition_o::SetBasePoint(double x, double y, double z)
{
  // Infinities and NaN are turned away before the record is opened for write.
  if (!finiteBlockPoint(x, y, z))
    return 0;
  return changeRecord(this, [&](OdDbBlockTableRecord* r) { r->setOrigin(OdGePoint3d(x, y, z)); });
}

int omBlockDefinition_o::AddTemporaryEntity(omObject* entity)
{
  OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
  if (record.isNull())
    return 0;
  try
  {
    // The record is passed on already open for write; a kit error on the way becomes 0, as in
    // changeRecord.
    return omUtility::AddTemporaryEntity(entity, record) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omBlockDefinition_o::GetHyperLink(omHyperLink** out)
{
  OdDbBlockTableRecordPtr record = out != nullptr ? getBlockTableRecord(false) : OdDbBlockTableRecordPtr();
  if (record.isNull())
    return 0;
  CKrString texts[3];  // sub-location, name, description
  bool flag = false;
  // The rows come back in the order SetHyperLink writes them: 0 application name, 1 sub-location,
  // 2 brace, 3 name, 4 description, 5 brace, 6 flag. They are told apart by position alone.
  OdResBufPtr row = record->xData(kBlockLinkApplication);
  for (int index = 0; !row.isNull(); ++index, row = row->next())
  {
    // Row 1 goes to texts[0], row 3 to texts[1] and row 4 to texts[2], which is why the
    // constructor below takes them as 1, 2, 0. A record without link data skips the loop and still
    // yields a link object, with the flag false, and the answer 1.
    if (index == 1 || index == 3 || index == 4)
      texts[index == 1 ? 0 : index - 2] = CKrString(row->getString());
    else if (index == 6 && row->restype() >= 1070 && row->restype() <= 1071)
      flag = row->getInt32() == 1;
  }
  *out = new omHyperLink_o(omWrapperLinks::application(), texts[1], texts[2], texts[0], flag);
  return 1;
}

int omBlockDefinition_o::SetHyperLink(omHyperLink* link)
{
  // Only this library's own link class exposes the values read below; a null or foreign link fails
  // the cast and answers 0.
  omHyperLink_o* value = dynamic_cast<omHyperLink_o*>(link);
  OdDbBlockTableRecordPtr record = value != nullptr ? getBlockTableRecord(true) : OdDbBlockTableRecordPtr();
  OdDbDatabase* database = GetKrDatabase();
  if (record.isNull() || database == nullptr)
    return 0;
  try
  {
    registerLinkApplication(database, kBlockLinkApplication);
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(kBlockLinkApplication));
    OdResBufPtr tail = head;
    // Hangs a row behind the last one and moves the tail on; head keeps the whole chain alive.
    auto add = [&](OdResBufPtr next) { tail->setNext(next.get()), tail = next; };
    add(OdResBuf::newRb(1000, value->subLocation().toOdString()));
    add(OdResBuf::newRb(1002, OdString(L"{")));
    add(OdResBuf::newRb(1000, value->name().toOdString()));
    add(OdResBuf::newRb(1000, value->description().toOdString()));
    // The flag sits in a second brace level inside the first, so two closing rows follow it.
    // Opening and closing braces must balance in extended data.
    add(OdResBuf::newRb(1002, OdString(L"{")));
    add(OdResBuf::newRb(1071, OdInt32(value->flag() ? 1 : 0)));
    add(OdResBuf::newRb(1002, OdString(L"}")));
    add(OdResBuf::newRb(1002, OdString(L"}")));
    // Replaces the data of this application only; what others have stored on the record stays.
    record->setXData(head.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omBlockDefinition_o::DeleteHyperLink()
{
  OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
  if (record.isNull())
    return 0;
  // A chain holding nothing but the application name removes that application's data. A block
  // without a link is left alone and also answers 1.
  if (!record->xData(kBlockLinkApplication).isNull())
    record->setXData(OdResBuf::newRb(1001, OdString(kBlockLinkApplication)).get());
  return 1;
}

// --- The external reference ---

OdDbBlockTableRecordPtr omExternalReference_o::getBlockTableRecord(bool forWrite)
{
  // The null id is caught before getObjectPtr, so the methods built on this answer 0 for a
  // reference without a record.
  return GetObjectId().isNull() ? OdDbBlockTableRecordPtr() : getObjectPtr(forWrite, false);
}

int omExternalReference_o::IsSame(omExternalReference* other)
{
  omExternalReference_o* that = dynamic_cast<omExternalReference_o*>(other);
  if (that == nullptr || getOmParent() == nullptr || that->getOmParent() == nullptr)
    return 0;
  omDocument* mine = dynamic_cast<omDocument*>(getOmParent());
  omDocument* theirs = dynamic_cast<omDocument*>(that->getOmParent());
  // The ids are compared only once both parents prove to be the same document.
  if (mine == nullptr || theirs == nullptr || mine->IsSame(theirs) != 1)
    return 0;
  return GetObjectId() == that->GetObjectId() ? 1 : 0;
}

int omExternalReference_o::get_Name(QString* name)
{
  return readRecord(this, name, [](OdDbBlockTableRecord* r) { return CKrString(r->getName()).toQString(); });
}

int omExternalReference_o::put_Name(const QString& name)
{
  OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
  // The kit reports a refused name through its status, not by throwing, so this does not go
  // through changeRecord.
  return record.isNull() ? 0 : (record->setNameChecked(CKrString(name).toOdString()) == eOk ? 1 : 0);
}

int omExternalReference_o::get_PathName(QString* path)
{
  // Separators are converted on reading only: on Windows a path stored as a/b reads back as a\b,
  // so compare paths with that in mind.
  return readRecord(this, path, [](OdDbBlockTableRecord* r) { return QDir::toNativeSeparators(CKrString(r->pathName()).toQString()); });
}

int omExternalReference_o::put_PathName(const QString& path)
{
  // Only the stored path changes; nothing is loaded from it until Reload is called.
  return changeRecord(this, [&](OdDbBlockTableRecord* r) { r->setPathName(CKrString(path).toOdString()); });
}

int omExternalReference_o::reload(bool load)
{
  OdDbBlockTableRecordPtr record = getBlockTableRecord(true);
  OdDbDatabase* database = record.isNull() ? nullptr : record->database();
  if (database == nullptr)
    return 0;
  // Both ways out below close this transaction: a returned status, good or bad, ends it, and a
  // thrown kit error aborts it. A new early return in between would leave it open.
  database->startTransaction();
  try
  {
    const OdResult result = load ? OdDbXRefMan::reload(record.get()) : OdDbXRefMan::unload(record.get());
    database->endTransaction();
    return result == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    database->abortTransaction();
    return 0;
  }
}

int omExternalReference_o::Reload() { return reload(true); }

int omExternalReference_o::Unload() { return reload(false); }

int omExternalReference_o::GetBlockDefinition(omBlockDefinition** out)
{
  if (out == nullptr)
    return 0;
  *out = omWrapperLookup::getOmObject<omBlockDefinition_o>(GetObjectId(), GetomDoc());
  return 1;
}

// The reference's node in the drawing's graph of references, handed to the
// visit; 0 when the reference has no node.
template <class Visit>
int omExternalReference_o::visitNode(Visit visit)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  // The graph is built afresh for each call and lives only in this method, so a visit must not
  // keep the node pointer after it returns.
  OdDbXrefGraph graph;
  OdDbXrefGraph::getFrom(database, graph, false);
  OdDbXrefGraphNode* node = graph.xrefNode(GetObjectId());
  if (node == nullptr)
    return 0;
  visit(node);
  return 1;
}

int omExternalReference_o::neighbours(QList<omExternalReference*>* list, bool parents)
{
  if (list == nullptr)
    return 0;
  list->clear();
  // The list is emptied beforehand, so a reference without a node gives 0 and an empty list.
  return visitNode([&](OdDbXrefGraphNode* node) {
    const int count = parents ? node->numIn() : node->numOut();
    for (int i = 0; i < count; ++i)
    {
      OdDbXrefGraphNode* other = static_cast<OdDbXrefGraphNode*>(parents ? node->in(i) : node->out(i));
      // The node of the drawing itself has no block record id. It is not an external reference and
      // is left out; IsTopLevel looks for that very node.
      if (!other->btrId().isNull())
        list->append(omWrapperLookup::getOmObject<omExternalReference_o>(other->btrId(), GetomDoc()));
    }
  });
}

int omExternalReference_o::GetParents(QList<omExternalReference*>* list) { return neighbours(list, true); }

int omExternalReference_o::GetChildren(QList<omExternalReference*>* list) { return neighbours(list, false); }

int omExternalReference_o::GetFoundInPath(QString* path)
{
  OdDbBlockTableRecordPtr record = path != nullptr ? getBlockTableRecord(false) : OdDbBlockTableRecordPtr();
  OdDbDatabase* database = record.isNull() ? nullptr : record->database();
  OdDbHostAppServices* services = database != nullptr ? database->appServices() : nullptr;
  if (record.isNull())
    return 0;
  // A loaded reference was found where its drawing was read from: a nested
  // one from the folder of the drawing that references it.
  OdDbDatabase* loaded = record->xrefDatabase(false);
  OdString found = loaded != nullptr ? loaded->getFilename() : OdString();
  // The stored path is searched for by the host only when no loaded file name is known. If that
  // finds nothing either, the answer is still 1, with an empty path.
  if (found.isEmpty() && services != nullptr)
    found = services->findFile(record->pathName(), database, OdDbBaseHostAppServices::kXRefDrawing);
  *path = CKrString(found).toQString();
  return 1;
}

int omExternalReference_o::IsTopLevel(bool* top)
{
  if (top == nullptr)
    return 0;
  *top = false;
  // One edge from the drawing itself is enough: a reference used both directly and inside another
  // has two incoming edges and still counts as top level.
  return visitNode([&](OdDbXrefGraphNode* node) {
    for (int i = 0; i < node->numIn(); ++i)
      if (static_cast<OdDbXrefGraphNode*>(node->in(i))->btrId().isNull())
        *top = true;
  });
}
