/*
 * Turns calls on a leader or a tolerance frame into reads and writes of the kit entity behind the
 * wrapper. Simple properties go through the inherited get and set, with a lambda that works on the
 * opened entity; the annotation methods open the leader themselves, because a second object is
 * involved. The three setters of an annotation share annotate: each supplies only the function
 * that builds its entity, and annotate puts the result into the leader's block and attaches it.
 * The getters go the other way, from the id the leader holds to a wrapper for that entity.
 */
#include "omLeaderTolerance_o.h"

#include "blocks/omBlockWrappers.h"
#include "values/omMathObjects.h"
#include "text/omNote_o.h"
#include "object/omUtility.h"
#include "values/omValueObjects.h"

#include "base/omWrapperHome.h"
#include "object/omWrapperLookup.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbMText.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>

namespace
{
// World to the plane of the drawing's current coordinate system.
OdGeMatrix3d worldToUcs(OdDbDatabase* database)
{
  // The plane takes its origin and axes from the coordinate system, so a world point comes out in
  // that system's coordinates: with the origin at (10, 0, 0) and unturned axes, (12, 3, 0) becomes
  // (2, 3, 0). Callers use the inverse to get back to the world.
  return OdGeMatrix3d::worldToPlane(OdGePlane(database->getUCSORG(), database->getUCSXDIR(), database->getUCSYDIR()));
}
} // namespace

int omLeader_o::GetVerticesCount(long* count)
{
  return get(count, [](OdDbEntity* e) { return static_cast<long>(static_cast<OdDbLeader*>(e)->numVertices()); });
}

int omLeader_o::GetVertexCoordinate(long index, double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  // Opened for reading only. A failed open or cast leaves a null pointer, which has to be tested
  // before numVertices is asked. Indices start at 0, so a leader of three vertices accepts 0 to 2,
  // and the outputs stay untouched on a refusal.
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(false).get());
  if (leader.isNull() || index < 0 || index >= leader->numVertices())
    return 0;
  const OdGePoint3d point = leader->vertexAt(static_cast<int>(index));
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omLeader_o::SetVertexCoordinate(long index, double x, double y, double z, bool* accepted)
{
  // Infinity and NaN are turned away here, before accepted is written, so on this path the
  // caller's flag keeps its old value.
  if (accepted == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  *accepted = false;
  return set([&](OdDbEntity* e) {
    OdDbLeader* leader = static_cast<OdDbLeader*>(e);
    // The count is known only once the entity is open, so the range is tested inside the lambda.
    // It also comes before the cast to int, which could otherwise cut a large long down to a valid
    // index.
    if (index < 0 || index >= leader->numVertices())
      return eInvalidIndex;
    *accepted = leader->setVertexAt(static_cast<int>(index), OdGePoint3d(x, y, z));
    // The status is eOk even when the kit turned the vertex down; that refusal shows in accepted
    // alone, so a caller has to look at both results.
    return eOk;
  });
}

int omLeader_o::AddVertex(double x, double y, double z, bool* accepted)
{
  if (accepted == nullptr || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  *accepted = false;
  // As in SetVertexCoordinate, the kit's own refusal is reported through accepted and not through
  // the status.
  return set([&](OdDbEntity* e) {
    *accepted = static_cast<OdDbLeader*>(e)->appendVertex(OdGePoint3d(x, y, z));
    return eOk;
  });
}

// A leader keeps at least two vertices: removing one more is refused.
int omLeader_o::RemoveLastVertex()
{
  return set([](OdDbEntity* e) {
    OdDbLeader* leader = static_cast<OdDbLeader*>(e);
    if (leader->numVertices() <= 2)
      return eInvalidInput;
    leader->removeLastVertex();
    return eOk;
  });
}

int omLeader_o::GetAnnotationType(omLeaderAnnotationType_e* kind)
{
  // The kit's number is passed across unchanged, so the two enumerations must agree in their
  // values.
  return get(kind, [](OdDbEntity* e) { return static_cast<omLeaderAnnotationType_e>(static_cast<OdDbLeader*>(e)->annoType()); });
}

int omLeader_o::get_Type(omLeaderType_e* kind)
{
  return get(kind, [](OdDbEntity* e) {
    const OdDbLeader* leader = static_cast<OdDbLeader*>(e);
    // The shape gives 1 or 2 and an arrowhead adds 2: a spline with an arrowhead is 2 + 2 = 4, a
    // straight leader with one 1 + 2 = 3.
    return static_cast<omLeaderType_e>((leader->isSplined() ? 2 : 1) + (leader->hasArrowHead() ? 2 : 0));
  });
}

// Another value changes nothing.
int omLeader_o::put_Type(omLeaderType_e kind)
{
  const int code = static_cast<int>(kind);
  if (code < 1 || code > 4)
    return 1;
  return set([&](OdDbEntity* e) {
    OdDbLeader* leader = static_cast<OdDbLeader*>(e);
    // Undoes the sum of get_Type: even codes are splines, codes above 2 have the arrowhead. Code 3
    // is odd and above 2, so it gives a straight leader with one. Both properties are set on each
    // call, whatever they were before.
    code % 2 == 0 ? leader->setToSplineLeader() : leader->setToStraightLeader();
    code > 2 ? leader->enableArrowHead() : leader->disableArrowHead();
    return eOk;
  });
}

// The caller tests its own text or name and passes the answer as empty, so that all three setters
// refuse in one place before anything is opened. Make is called with the leader's database and the
// world point, and a null entity from it ends the call with 0 before the block is changed.
template <class Make>
int omLeader_o::annotate(omMathPoint* point, bool empty, Make make)
{
  // The cast yields null for a null point and for an object of another class, since the
  // coordinates are read through omMathPoint_o.
  omMathPoint_o* place = dynamic_cast<omMathPoint_o*>(point);
  // A leader without an object id has no owner block to take the annotation.
  if (place == nullptr || empty || GetObjectId().isNull())
    return 0;
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(true).get());
  // The owner is opened for writing because an entity is about to be appended to it. The leader is
  // tested first, so ownerId is not asked of a null pointer.
  OdDbObjectPtr block = leader.isNull() ? OdDbObjectPtr() : leader->ownerId().openObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(block.get());
  if (owner.isNull() || !leader->isWriteEnabled())
    return 0;
  try
  {
    // Runs inside the try block, so a kit error while the entity is being built also becomes 0.
    OdDbEntityPtr annotation = make(leader->database(), place->point());
    if (annotation.isNull())
      return 0;
    // Appending comes before attaching, since it is what gives the new entity the id that the
    // leader refers to.
    const OdDbObjectId id = owner->appendOdDbEntity(annotation.get());
    // Lets go of the entity, so that it is not still held open for writing here when the leader
    // attaches it by id.
    annotation = nullptr;
    leader->attachAnnotation(id);
    // Brings the leader's geometry into line with the annotation just attached.
    leader->evaluateLeader();
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The note takes the current text style (the standard one when that does
// not open) and its fixed height, else the current text height.
int omLeader_o::SetNoteAnnotation(const QString& text, omMathPoint* point)
{
  return annotate(point, text.isEmpty(), [&](OdDbDatabase* database, const OdGePoint3d& at) {
    OdDbMTextPtr note = OdDbMText::createObject();
    // The defaults come first, so that the values set below are the ones that stay.
    note->setDatabaseDefaults(database, true);
    note->setLocation(at);
    note->setContents(CKrString(text).toOdString());
    note->setAttachment(OdDbMText::kTopLeft);
    OdDbObjectPtr object = database->getTEXTSTYLE().openObject(OdDb::kForRead);
    // The fallback changes the drawing as well as the note: the standard style becomes its current
    // text style, and is then opened in place of the first one.
    if (OdDbTextStyleTableRecord::cast(object.get()).isNull())
    {
      database->setTEXTSTYLE(database->getTextStyleStandardId());
      object = database->getTEXTSTYLE().openObject(OdDb::kForRead);
    }
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(object.get());
    if (!style.isNull())
      note->setTextStyle(style->objectId());
    // A style height of 0 means the style fixes none. With 0 in the style and a current text
    // height of 2.5 the note gets 2.5; with 5 in the style it gets 5.
    const double fixed = style.isNull() ? 0.0 : style->textSize();
    note->setTextHeight(fixed != 0.0 ? fixed : database->getTEXTSIZE());
    // The new smart pointer adds its own reference, which keeps the entity alive when the local
    // one goes.
    return OdDbEntityPtr(note.get());
  });
}

// The frame lies in the working plane of the current coordinate system.
int omLeader_o::SetToleranceAnnotation(const QString& text, omMathPoint* point)
{
  return annotate(point, text.isEmpty(), [&](OdDbDatabase* database, const OdGePoint3d& at) {
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(database, true);
    // The inverse leads from the current coordinate system to the world, so its Z and X axes are
    // that system's normal and X direction in world terms, as setOrientation takes them.
    const OdGeMatrix3d toWorld = worldToUcs(database).inverse();
    frame->setOrientation(toWorld.getCsZAxis(), toWorld.getCsXAxis());
    frame->setText(CKrString(text).toOdString());
    frame->setLocation(at);
    return OdDbEntityPtr(frame.get());
  });
}

// A block of the drawing, else one brought in from the drawing file the name
// gives (an existing block of the file's name is taken), at the point, scale 1,
// aligned with the current coordinate system.
int omLeader_o::SetBlockAnnotation(const QString& name, omMathPoint* point)
{
  return annotate(point, name.isEmpty(), [&](OdDbDatabase* database, const OdGePoint3d& at) {
    OdDbObjectPtr object = database->getBlockTableId().openObject(OdDb::kForRead);
    OdDbBlockTablePtr table = OdDbBlockTable::cast(object.get());
    OdDbObjectId block = table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
    // Both pointers to the block table are released before the fallback below, which may have to
    // add a block to that same table.
    table = nullptr;
    object = nullptr;
    if (block.isNull())
      block = omUtility::getBlockDefinitionIdFromTableOrFile(name, database);
    // A null entity makes annotate answer 0, with nothing appended and the leader as it was.
    if (block.isNull())
      return OdDbEntityPtr();
    OdDbBlockReferencePtr instance = OdDbBlockReference::createObject();
    const OdGeMatrix3d toUcs = worldToUcs(database);
    instance->setDatabaseDefaults(database, true);
    instance->setBlockTableRecord(block);
    // The point is first expressed in the current coordinate system, and the transform below then
    // carries the whole reference back to the world. The insertion point ends where it was asked
    // for, while the reference picks up the system's rotation on the way.
    instance->setPosition(toUcs * at);
    instance->transformBy(toUcs.inverse());
    return OdDbEntityPtr(instance.get());
  });
}

// Another kind of annotation gives 1 with null.
int omLeader_o::GetToleranceAnnotation(omTolerance** tolerance)
{
  if (tolerance == nullptr)
    return 0;
  *tolerance = nullptr;
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(false).get());
  if (leader.isNull())
    return 0;
  // The kind is tested before the id is used, so the caller is not handed a frame's wrapper for a
  // note or a block.
  if (leader->annoType() == OdDbLeader::kFcf)
    *tolerance = omWrapperLookup::getOmObject<omTolerance_o>(leader->annotationObjId(), GetomDoc());
  return 1;
}

int omLeader_o::GetNoteAnnotation(omNote** note)
{
  if (note == nullptr)
    return 0;
  *note = nullptr;
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(false).get());
  // Stricter than the other two getters: a leader with another kind of annotation, or none, is a
  // failure here.
  if (leader.isNull() || leader->annoType() != OdDbLeader::kMText)
    return 0;
  *note = omWrapperLookup::getOmObject<omNote_o>(leader->annotationObjId(), GetomDoc());
  return *note != nullptr ? 1 : 0;
}

int omLeader_o::GetBlockAnnotation(omBlockInstance** instance)
{
  if (instance == nullptr)
    return 0;
  *instance = nullptr;
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(false).get());
  if (leader.isNull())
    return 0;
  if (leader->annoType() == OdDbLeader::kBlockRef)
    *instance = omWrapperLookup::getOmObject<omBlockInstance_o>(leader->annotationObjId(), GetomDoc());
  return 1;
}

int omLeader_o::RemoveAnnotation()
{
  OdDbLeaderPtr leader = OdDbLeader::cast(GetEntityPtr(true).get());
  if (leader.isNull())
    return 0;
  try
  {
    // Read before detaching, because afterwards the leader no longer leads to the annotation.
    const OdDbObjectId id = leader->annotationObjId();
    leader->detachAnnotation();
    OdDbObjectPtr annotation = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForWrite);
    // Success means that the annotation itself was erased. A leader that had none gives 0.
    return !annotation.isNull() && annotation->erase(true) == eOk ? 1 : 0;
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
  // The point is read whole into a local and split afterwards, so the three outputs change only
  // when the read succeeded.
  OdGePoint3d point;
  if (get(&point, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->location(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omTolerance_o::SetPosition(double x, double y, double z)
{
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
  // An empty text is passed on here, while SetToleranceAnnotation refuses one.
  return set([&](OdDbEntity* e) {
    static_cast<OdDbFcf*>(e)->setText(CKrString(text).toOdString());
    return eOk;
  });
}

namespace
{
// Wraps a colour index in a new colour object on each call. The object has no tie to the frame:
// changing it alters nothing in the drawing until it is passed to one of the colour setters.
omColor* toleranceColor(OdInt16 index)
{
  omColor_o* color = new omColor_o(omWrapperLinks::application());
  OdCmColor value;
  value.setColorIndex(index);
  color->SetOdColor(value);
  return color;
}
} // namespace

int omTolerance_o::get_TextColor(omColor** color)
{
  if (color == nullptr)
    return 0;
  *color = nullptr;
  OdInt16 index = 0;
  if (get(&index, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->dimclrt(); }) == 0)
    return 0;
  *color = toleranceColor(index);
  return 1;
}

int omTolerance_o::put_TextColor(omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr)
    return 0;
  // The frame stores these colours as an index, so the index is all that is taken from the colour
  // object.
  const OdInt16 index = value->GetOdColor().colorIndex();
  // The kit setter returns nothing; the comma operator drops that and makes eOk the lambda's
  // status.
  return set([&](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->setDimclrt(index), eOk; });
}

int omTolerance_o::get_DimensionLineColor(omColor** color)
{
  if (color == nullptr)
    return 0;
  *color = nullptr;
  OdInt16 index = 0;
  // The same path as get_TextColor, with dimclrd read in place of dimclrt.
  if (get(&index, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->dimclrd(); }) == 0)
    return 0;
  *color = toleranceColor(index);
  return 1;
}

int omTolerance_o::put_DimensionLineColor(omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr)
    return 0;
  const OdInt16 index = value->GetOdColor().colorIndex();
  return set([&](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->setDimclrd(index), eOk; });
}

int omTolerance_o::get_TextHeight(double* height)
{
  return get(height, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->dimtxt(); });
}

int omTolerance_o::put_TextHeight(double height)
{
  // The finite test is needed beside the comparison, because NaN is not less than or equal to 0
  // and would pass it.
  if (!std::isfinite(height) || height <= 0.0)
    return 0;
  return set([&](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->setDimtxt(height), eOk; });
}

int omTolerance_o::get_TextStyle(QString* name)
{
  if (name == nullptr)
    return 0;
  OdDbObjectId id;
  if (get(&id, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->dimtxsty(); }) == 0)
    return 0;
  // The frame holds the style by id, so the style record has to be opened for its name. A null id
  // or an object of another class gives 0 and leaves name as it was.
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForRead);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(object.get());
  if (style.isNull())
    return 0;
  *name = CKrString(style->getName()).toQString();
  return 1;
}

int omTolerance_o::put_TextStyle(const QString& name)
{
  return set([&](OdDbEntity* e) {
    // Styles are looked up in the frame's own drawing. A frame in no database ends with a null id,
    // just like an unknown name, and its style is left alone.
    OdDbObjectPtr object = e->database() != nullptr ? e->database()->getTextStyleTableId().openObject(OdDb::kForRead)
                                                    : OdDbObjectPtr();
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(object.get());
    const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
    if (id.isNull())
      return eKeyNotFound;
    static_cast<OdDbFcf*>(e)->setDimtxsty(id);
    return eOk;
  });
}

int omTolerance_o::get_DimensionScaleFactor(double* factor)
{
  return get(factor, [](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->dimscale(); });
}

int omTolerance_o::put_DimensionScaleFactor(double factor)
{
  // Zero is let through, unlike for the text height, as it is a legal DIMSCALE value.
  if (!std::isfinite(factor) || factor < 0.0)
    return 0;
  return set([&](OdDbEntity* e) { return static_cast<OdDbFcf*>(e)->setDimscale(factor), eOk; });
}
