/*
 * MOVE, COPY, ROTATE, SCALE and MIRROR first collect entity ids, then ask for points or values
 * while a CKrDragPreview shows the outcome, and finally turn the answers into a matrix. That
 * matrix goes to transformAll, which changes the entities themselves, or to copyAll, which leaves
 * them alone and adds copies. The preview is set up from the same base as the final matrix, so the
 * two have to be changed together. A cancel at a drag prompt travels as a thrown OdEdCancel, while
 * Enter is an ordinary result to which each command gives its own meaning. DROPGEOMETRY makes no
 * selection: its objects come from a drag within the same drawing or from a drawing file.
 */
#include "KrEditCommands.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"
#include "KrMirrorPlan.h"

#include <maker/KrDragPreview.h>
#include <maker/KrEntityOutline.h>
#include <maker/KrGeometryDrag.h>
#include <maker/KrGroupsUpdater.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>
#include <kernel/KrKeywordArray.h>
#include <kernel/KrPendingDrops.h>
#include <kernel/KrTracker.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbGroup.h>
#include <kit/DbIdMapping.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxSystemServices.h>
#include <kit/DbEntity.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/GeLine3d.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <map>
#include <unordered_set>
#include <vector>

namespace
{
// One translation context serves all the commands here, so a text they share, such as "Specify
// base point", has a single translation.
QString tr(const char* text) { return QCoreApplication::translate("CKrEditCommand", text); }

// The objects to edit: false when none were selected.
bool selectObjects(OdEdCommandContext* context, std::vector<OdDbObjectId>& ids)
{ return KrSelectEntities(context, ids); }

// A point with the preview; false on Enter. Cancel passes on as OdEdCancel.
bool dragPoint(OdEdCommandContext* context, const QString& text, const OdGePoint3d& base, CKrDragPreview& preview,
               OdGePoint3d& result)
{
  CKrUserIO* io = KrCommandHostIO(context);
  // No flag and no keyword is set, because Enter has to get through: MOVE and COPY give it a
  // meaning of its own.
  io->Initget(0);
  for (;;)
  {
    const int code = io->GetPoint(CKrCommandInput::hostPrompt(text), nullptr, &base, &result, &preview,
                                  CKrString(), false, nullptr, nullptr);
    if (code == kKrResultNormal)
      return true;
    if (code == kKrResultCancel)
      throw OdEdCancel();
    // Enter arrives as a keyword result with empty input. A keyword result that does carry text is
    // not accepted, and the loop asks again.
    if (code == kKrResultKeyword && io->GetUserInput().isEmpty())
      return false;
    if (code == kKrResultError)
      throw OdError(eInvalidInput);
  }
}

// An angle or a length from the base point with the preview: a value, the
// index of one of the keywords, or Enter. Cancel passes on as OdEdCancel.
CKrAnswer dragValue(OdEdCommandContext* context, bool angle, const QString& text, const CKrKeywords& keywords,
                    int initgetFlags, const OdGePoint3d& base, CKrDragPreview& preview, double& result)
{
  CKrUserIO* io = KrCommandHostIO(context);
  CKrKeywordArray pairs;
  // The global name is registered with a leading underscore, the usual mark of an untranslated
  // keyword: "Reference" goes in as "_Reference" beside its local name.
  for (int i = 0; i < keywords.global.size(); ++i)
    pairs.push_back(CKrString(QLatin1Char('_') + keywords.global.at(i)), CKrString(keywords.local.at(i)));
  const CKrString prompt(CKrCommandInput::hostPrompt(text, keywords));
  CKrAnswer answer;
  io->Initget(initgetFlags, pairs);
  const int code = angle ? io->GetAngle(prompt, nullptr, &base, &result, nullptr, &preview, CKrString(), false,
                                        nullptr, nullptr)
                         : io->GetDist(prompt, nullptr, &base, &result, nullptr, &preview, CKrString(), false,
                                       nullptr, nullptr);
  // An untouched CKrAnswer stands for a value; answerOf relies on the same default.
  if (code == kKrResultNormal)
    return answer;
  if (code == kKrResultCancel)
    throw OdEdCancel();
  if (code != kKrResultNone && code != kKrResultKeyword)
    throw OdError(eInvalidInput);
  // Enter, or a keyword by either of its names.
  QString typed = io->GetUserInput().toQString();
  // The underscore is taken off again, because the names in keywords do not have it: "_Reference"
  // is matched as "Reference".
  if (typed.startsWith(QLatin1Char('_')))
    typed.remove(0, 1);
  answer.keyword = typed.isEmpty() ? -1 : keywords.match(typed);
  // Callers test for Enter and for keyword indexes, and treat what is left as a value in result.
  // Without a keyword index the answer must therefore be Enter, since result was not filled.
  answer.kind = answer.keyword >= 0 ? CKrAnswer::kKeyword : CKrAnswer::kEnter;
  return answer;
}

// An id that does not open, or is not an entity, is passed over, so one such object does not stop
// the rest.
void transformAll(const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& m)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!entity.isNull())
      entity->transformBy(m);
  }
}

// Copies into the owner of each source, with the source's properties.
void copyAll(const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& m, std::vector<OdDbObjectId>* copies = nullptr)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull())
      continue;
    OdDbEntityPtr copy;
    // An entity that cannot give a transformed copy is left out. The list of copies can therefore
    // be shorter than ids, and the two must not be paired by index.
    if (entity->getTransformedCopy(m, copy) != eOk || copy.isNull())
      continue;
    // The owner is looked up for each source, so objects from different blocks get their copies in
    // their own block. cloneAll, by contrast, works with a single owner.
    OdDbBlockTableRecordPtr owner =
        OdDbBlockTableRecord::cast(entity->blockId().openObject(OdDb::kForWrite).get());
    if (owner.isNull())
      continue;
    const OdDbObjectId copyId = owner->appendOdDbEntity(copy.get());
    if (copies)
      copies->push_back(copyId);
  }
}

// The clones of a group's members join a new anonymous group, one for each
// source group, in the group's order; never the source's group.
void regroupClones(OdDbDatabase* database, const std::map<OdDbObjectId, OdDbObjectId>& clones)
{
  // A clone can carry over the reactors of its source, among them the link to the source's group.
  // Those links are removed before the new groups are filled; afterwards the same loop would also
  // strip links to the new groups.
  for (const auto& pair : clones)
    if (OdDbObjectPtr clone = pair.second.openObject(OdDb::kForWrite); !clone.isNull())
      for (const OdDbObjectId& id : clone->getPersistentReactors())
        if (!OdDbGroup::cast(id.openObject().get()).isNull())
          clone->removePersistentReactor(id);
  // The argument true has the group dictionary created if the drawing has none. It is opened for
  // writing because the new groups are entered in it below.
  OdDbDictionaryPtr dictionary =
      database ? OdDbDictionary::cast(database->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get())
               : OdDbDictionaryPtr();
  if (dictionary.isNull())
    return;
  // Collected completely before a group is added, so that the iterator does not run over a
  // dictionary that is being changed.
  std::vector<OdDbObjectIdArray> groups;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
  {
    OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
    OdDbObjectIdArray members, copies;
    if (!group.isNull())
      group->allEntityIds(members);
    // Only members that were cloned count: of a group A, B, C with A and C copied, the new group
    // holds the copies of A and C. A group without a cloned member adds nothing.
    for (const OdDbObjectId& member : members)
      if (const auto found = clones.find(member); found != clones.end())
        copies.push_back(found->second);
    if (!copies.isEmpty())
      groups.push_back(copies);
  }
  // Declared outside the loop, so the search for a free name goes on where it stopped: with *A1
  // and *A2 taken, the first new group becomes *A3 and the next one tries *A4.
  int number = 1;
  for (const OdDbObjectIdArray& copies : groups)
  {
    OdString name;
    do
      name.format(L"*A%d", number++);
    while (dictionary->has(name));
    OdDbGroupPtr group = OdDbGroup::createObject();
    // The group enters the dictionary, and with it the database, before members are appended to
    // it.
    dictionary->setAt(name, group);
    group->append(copies);
    group->setAnonymous();
  }
}

// Copies by one deep clone into the owner of the first source, moved by m:
// references among the copies follow them and grouped sources give groups of copies.
void cloneAll(const std::vector<OdDbObjectId>& ids, const OdGeMatrix3d& m)
{
  OdDbObjectIdArray sources;
  OdDbObjectId owner;
  OdDbDatabase* database = nullptr;
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    // The deep clone takes one owner for all its sources. The first entity found sets it, and
    // entities from other blocks are left out.
    if (entity.isNull() || (!owner.isNull() && entity->blockId() != owner))
      continue;
    owner = entity->blockId();
    database = entity->database();
    sources.push_back(id);
  }
  if (sources.isEmpty() || !database)
    return;
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // All sources go into one call; cloned one by one, a copy could not be pointed at the copy of
  // another source.
  database->deepCloneObjects(sources, owner, *map);
  std::map<OdDbObjectId, OdDbObjectId> clones;
  std::vector<OdDbObjectId> copies;
  for (const OdDbObjectId& id : sources)
  {
    OdDbIdPair pair(id);
    // Only ids that really produced a clone are taken over; the mapping can also hold entries for
    // objects that were merely referred to.
    if (map->compute(pair) && pair.isCloned() && !pair.value().isNull())
    {
      clones[id] = pair.value();
      copies.push_back(pair.value());
    }
  }
  // Until this step the clones lie exactly on their sources.
  transformAll(copies, m);
  regroupClones(database, clones);
}

// How a kit row ended: a value, a keyword (OdEdKeyword) or Enter.
template <class Ask>
CKrAnswer answerOf(Ask&& ask)
{
  // The kit's prompts return a value directly but throw OdEdKeyword for a keyword or Enter, the
  // latter with a negative index. Other exceptions, a cancel among them, pass through to the
  // caller.
  CKrAnswer answer;
  try
  {
    ask();
  }
  catch (const OdEdKeyword& keyword)
  {
    if (keyword.keywordIndex() < 0)
      answer.kind = CKrAnswer::kEnter;
    else
    {
      answer.kind = CKrAnswer::kKeyword;
      answer.keyword = keyword.keywordIndex();
    }
  }
  return answer;
}

// Under MIRRTEXT 0 a mirrored text reads as before: it is turned back about
// its own vertical axis through its box's centre.
void keepTextsReadable(const std::vector<OdDbObjectId>& ids)
{
  // Works on entities that are already mirrored. A second mirroring undoes the reversal, because
  // two reflections together make a plain movement, and the place and slope given by the first one
  // remain.
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    OdDbText* text = dynamic_cast<OdDbText*>(entity.get());
    OdDbMText* mtext = dynamic_cast<OdDbMText*>(entity.get());
    if (!text && !mtext)
      continue;
    OdGeExtents3d extents;
    // Without a box there is no centre to turn about, so such a text stays mirrored.
    if (entity->getGeomExtents(extents) != eOk)
      continue;
    const double angle = text ? text->rotation() : mtext->rotation();
    const OdGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    // The direction in which the text runs, used as the normal of the second mirror plane. At
    // rotation 0 it is (1,0,0), which exchanges left and right about the box's centre and leaves
    // the box where it is.
    const OdGeVector3d along(std::cos(angle), std::sin(angle), 0.0);
    entity->transformBy(OdGeMatrix3d::mirroring(centre, along));
    KrKeepPlanNormal(entity.get(), along);
    if (text)
    {
      // Text carries a backwards flag of its own; left set, it would still draw the letters
      // reversed after the turn.
      if (text->isMirroredInX())
        text->mirrorInX(false);
    }
  }
}

// The normal of the mirror plane through the mirror line (upright to the plan).
OdGeVector3d mirrorNormalOf(const OdGePoint3d& first, const OdGePoint3d& second)
{
  // The line's direction turned a quarter to the left and brought to length 1; from (0,0) to
  // (10,0) it is (0,1,0). The points must differ in plan, which MIRROR's prompt loop makes sure
  // of.
  return OdGeVector3d(-(second.y - first.y), second.x - first.x, 0.0).normal();
}

// Applied after the mirror matrix, with the normal of the same plane.
void keepPlanNormals(const std::vector<OdDbObjectId>& ids, const OdGeVector3d& planeNormal)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    KrKeepPlanNormal(entity.get(), planeNormal);
  }
}
} // namespace

// The bit is added to the base flags and lets these commands work on objects selected before they
// start.
OdUInt32 CKrEditCommand::flags() const { return OdEdCommand::flags() | kUsePickset; }

// ---------------------------------------------------------------------------

OdString CKrEraseCommand::globalName() const { return L"ERASE"; }

void CKrEraseCommand::execute(OdEdCommandContext* context)
{
  std::vector<OdDbObjectId> ids;
  if (!selectObjects(context, ids))
    return;
  // The ids are already fixed, so erasing while walking through them does not disturb the loop.
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull())
      object->erase();
  }
}

// ---------------------------------------------------------------------------

OdString CKrMoveCommand::globalName() const { return L"MOVE"; }

void CKrMoveCommand::execute(OdEdCommandContext* context)
{
  std::vector<OdDbObjectId> ids;
  if (!selectObjects(context, ids))
    return;
  CKrCommandInput input(context);
  OdGePoint3d base;
  if (!input.point(tr("Specify base point"), CKrKeywords(), base).isValue())
    return;
  CKrDragPreview preview(ids, CKrDragPreview::Translation(base));
  OdGePoint3d second;
  // Enter takes the base point as the offset.
  const OdGeVector3d offset =
      dragPoint(context, tr("Specify second point"), base, preview, second) ? second - base : base.asVector();
  // With base (5,0), a second point (7,3) moves the objects by (2,3), whereas Enter moves them by
  // (5,0).
  transformAll(ids, OdGeMatrix3d::translation(offset));
}

// ---------------------------------------------------------------------------

OdString CKrCopyCommand::globalName() const { return L"COPY"; }

void CKrCopyCommand::execute(OdEdCommandContext* context)
{
  std::vector<OdDbObjectId> ids;
  if (!selectObjects(context, ids))
    return;
  CKrCommandInput input(context);
  const CKrKeywords modes(tr("Multiple Single"), QStringLiteral("Multiple Single"));
  // COPYMODE 0 means that the command repeats; 0 is also the fallback passed here. The keywords
  // below override it for this run only and do not write the variable.
  bool multiple = KrIntVariable(KrCommandDatabaseOf(context), L"COPYMODE", 0) == 0;
  OdGePoint3d base;
  // A keyword only switches the mode and asks for the base point again, so the last one given
  // counts. A point leaves the loop.
  for (;;)
  {
    const CKrAnswer answer = input.point(tr("Specify base point"), modes, base);
    if (answer.isEnter())
      return;
    if (answer.is(0))
      multiple = true;
    else if (answer.is(1))
      multiple = false;
    else
      break;
  }
  CKrDragPreview preview(ids, CKrDragPreview::Translation(base));
  OdGePoint3d second;
  if (!dragPoint(context, tr("Specify second point"), base, preview, second))
  {
    // Enter uses the base point as the offset, and then one copy is made even in Multiple mode.
    copyAll(ids, OdGeMatrix3d::translation(base.asVector()));
    return;
  }
  copyAll(ids, OdGeMatrix3d::translation(second - base));
  // Each copy is measured from the same base, not from the copy before: base (0,0) with points
  // (5,0) and (10,0) puts copies 5 and 10 away from the source. In Single mode the test of
  // multiple comes first, so no further question is asked.
  while (multiple && dragPoint(context, tr("Specify second point"), base, preview, second))
    copyAll(ids, OdGeMatrix3d::translation(second - base));
}

// ---------------------------------------------------------------------------

OdString CKrRotateCommand::globalName() const { return L"ROTATE"; }

void CKrRotateCommand::execute(OdEdCommandContext* context)
{
  std::vector<OdDbObjectId> ids;
  if (!selectObjects(context, ids))
    return;
  CKrCommandInput input(context);
  OdGePoint3d base;
  if (!input.point(tr("Specify base point"), CKrKeywords(), base).isValue())
    return;
  OdDbUserIO* io = input.io();
  const CKrKeywords reference(tr("Reference"), QStringLiteral("Reference"));
  double angle = 0.0;
  CKrUnitsFormatter* units = KrCommandHostIO(context)->GetUnitsFormatter();
  // The preview gets the drawing's zero direction and sense of rotation, so that it turns the
  // objects as the angle prompt reads the cursor. Without a formatter it uses zero and
  // counter-clockwise.
  CKrDragPreview preview(ids, CKrDragPreview::Rotation(base, units ? units->AngleBase() : 0.0,
                                                       units && units->AngleClockwise()));
  const CKrAnswer answer =
      dragValue(context, true, tr("Specify rotation angle"), reference, 0, base, preview, angle);
  if (answer.isEnter())
    return;
  if (answer.is(0))
  {
    // Two angles replace the typed one, and only their difference counts. Enter at either question
    // ends the command with nothing turned.
    double from = 0.0, to = 0.0;
    if (answerOf([&] { from = io->getAngle(CKrCommandInput::prompt(tr("Specify the reference angle")), 0, 0.0); })
            .isEnter() ||
        answerOf([&] { to = io->getAngle(CKrCommandInput::prompt(tr("Specify the new angle")), 0, 0.0,
                                                     OdString::kEmpty, nullptr, &base); })
            .isEnter())
      return;
    // A reference of 30 degrees and a new angle of 90 turn the objects by 60; a new angle of 10
    // turns them by 20 the other way.
    angle = to - from;
  }
  transformAll(ids, OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis, base));
}

// ---------------------------------------------------------------------------

OdString CKrScaleCommand::globalName() const { return L"SCALE"; }

void CKrScaleCommand::execute(OdEdCommandContext* context)
{
  std::vector<OdDbObjectId> ids;
  if (!selectObjects(context, ids))
    return;
  CKrCommandInput input(context);
  OdGePoint3d base;
  if (!input.point(tr("Specify base point"), CKrKeywords(), base).isValue())
    return;
  OdDbUserIO* io = input.io();
  const CKrKeywords reference(tr("Reference"), QStringLiteral("Reference"));
  double factor = 1.0;
  CKrDragPreview preview(ids, CKrDragPreview::Scaling(base));
  // Neither zero nor negative (the bits 2 and 4 of the prompt flags).
  const CKrAnswer answer =
      dragValue(context, false, tr("Specify scale factor"), reference, 2 | 4, base, preview, factor);
  if (answer.isEnter())
    return;
  if (answer.is(0))
  {
    double from = 1.0, to = 1.0;
    // Zero must be refused for the reference length in particular, as it is the divisor below.
    const int positive = OdEdUserIO::kInpNonZero | OdEdUserIO::kInpNonNeg;
    if (answerOf([&] { from = io->getDist(CKrCommandInput::prompt(tr("Specify reference length")), positive, 1.0); })
            .isEnter() ||
        answerOf([&] { to = io->getDist(CKrCommandInput::prompt(tr("Specify new length")), positive, 1.0); })
            .isEnter())
      return;
    // A reference length of 4 and a new length of 10 give a factor of 2.5.
    factor = to / from;
  }
  // Checks the typed factor and the quotient alike. Two valid lengths can still divide to zero or
  // infinity when they are extremely far apart, and such a factor would destroy the geometry. The
  // command fails here instead of asking again.
  if (!(factor > 0.0) || !std::isfinite(factor))
    throw OdError(eInvalidInput);
  transformAll(ids, OdGeMatrix3d::scaling(factor, base));
}

// ---------------------------------------------------------------------------

OdString CKrMirrorCommand::globalName() const { return L"MIRROR"; }

void CKrMirrorCommand::execute(OdEdCommandContext* context)
{
  std::vector<OdDbObjectId> ids;
  if (!selectObjects(context, ids))
    return;
  CKrCommandInput input(context);
  OdGePoint3d first;
  if (!input.point(tr("Specify first point of mirror line"), CKrKeywords(), first).isValue())
    return;
  auto mirrorAbout = [first](const OdGePoint3d& second) {
    // Heights are dropped, so the mirror plane stands upright on the plan whatever z the two
    // points have.
    OdGeVector3d along(second.x - first.x, second.y - first.y, 0.0);
    // With the cursor still on the first point the line has no direction to normalise; the
    // identity matrix then shows the objects unmoved.
    if (along.length() <= 1e-12)
      return OdGeMatrix3d();
    const OdGeVector3d normal(-along.y, along.x, 0.0);
    return OdGeMatrix3d::mirroring(first, normal.normal());
  };
  // The lambda that drives the preview also makes the final matrix, so what was shown is what gets
  // written.
  CKrDragPreview preview(ids, mirrorAbout);
  OdGePoint3d second;
  for (;;)
  {
    if (!dragPoint(context, tr("Specify second point of mirror line"), first, preview, second))
      return;
    // The same limit as in mirrorAbout, so the identity it returns for a line that is too short
    // cannot become the final result.
    if (std::hypot(second.x - first.x, second.y - first.y) > 1e-12)
      break;
    input.write(QLatin1Char('\n') + tr("The mirror line needs two different points."));
  }
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  const CKrAnswer erase = input.keyword(tr("Erase source objects?"), yesNo, 1);
  // Only a Yes, index 0, gives up the sources; any other answer keeps them.
  const bool eraseSource = erase.is(0);
  const OdGeMatrix3d m = mirrorAbout(second);
  const bool readable = KrIntVariable(KrCommandDatabaseOf(context), L"MIRRTEXT", 0) == 0;
  std::vector<OdDbObjectId> result;
  if (eraseSource)
  {
    // Nothing is actually erased: the sources themselves are mirrored, so they keep their ids and
    // whatever refers to them. Otherwise the copies are collected in result, and both ways share
    // the steps below.
    transformAll(ids, m);
    result = ids;
  }
  else
    copyAll(ids, m, &result);
  // Comes before the texts are turned back, because that step mirrors a second time about another
  // plane and corrects the normal for that plane itself.
  keepPlanNormals(result, mirrorNormalOf(first, second));
  if (readable)
    keepTextsReadable(result);
}

// ---------------------------------------------------------------------------

OdString CKrDropGeometryCommand::globalName() const { return L"DROPGEOMETRY"; }

// The inputs are read in a fixed order: file, insertion point, action if there is one, token.
// Whoever starts the command has to send them in that order. Without a file or a point the command
// ends before anything is changed.
void CKrDropGeometryCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  QString file, action, token;
  OdGePoint3d at;
  if (!input.string(tr("Drawing file"), CKrKeywords(), QString(), file).isValue() || file.isEmpty() ||
      !input.point(tr("Insertion point"), CKrKeywords(), at).isValue())
    return;
  // The action is left out when the drop gave none: then this is the token.
  input.string(tr("Drop action"), CKrKeywords(), QString(), action);
  const QStringList actions{QStringLiteral("MOVE"), QStringLiteral("COPY"), QStringLiteral("LINK")};
  // Recognised by its text, in either case of letters. An input that is none of the three words is
  // kept as the token, and no further one is read.
  if (!actions.contains(action, Qt::CaseInsensitive))
    token = action;
  else
    input.string(tr("Drop token"), CKrKeywords(), QString(), token);
  OdDbDatabase* target = KrCommandDatabaseOf(context);
  if (!target)
    throw OdError(eNoDatabase);

  // A drag of this process, found through the pending drop's token.
  const CKrGeometryDrag* drag = CKrGeometryDrag::Resolve(CKrPendingDrops::Find(CKrString(token)));
  // Only a drag that began in this very database can be handled by ids. A drag from another open
  // drawing comes in through its file, like one from outside.
  if (drag && drag->Source() == target)
  {
    const OdDbObjectIdArray dragged = drag->Ids();
    const std::vector<OdDbObjectId> ids(dragged.begin(), dragged.end());
    // The objects move by the way from the drag's base point to the drop: base (2,2) dropped at
    // (10,5) gives (8,3).
    const OdGeMatrix3d offset = OdGeMatrix3d::translation(at - drag->BasePoint());
    // compare() returns 0 for equal texts. Only MOVE changes the dragged objects themselves; COPY,
    // LINK and a missing action all leave them and add clones.
    if (!action.compare(QLatin1String("MOVE"), Qt::CaseInsensitive))
      transformAll(ids, offset);
    else
      cloneAll(ids, offset);
    return;
  }

  // Any other: the objects of the drawing file, its INSBASE at the point.
  const QFileInfo info(file);
  // Here too 0 means equal, so anything but an existing file with the ending dxf is turned away
  // before the kit tries to read it.
  if (!info.isFile() || info.suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive))
  {
    input.write(QLatin1Char('\n') + tr("The dropped objects cannot be read."));
    return;
  }
  OdDbDatabasePtr dropped = OdDbDatabase::createObject();
  // Opened without denying others access, so the file can be read while another program still
  // holds it open. The target has not been touched yet if reading fails.
  dropped->readFile(odSystemServices()->createFile(OdString(info.absoluteFilePath().toStdWString().c_str()),
                                                   Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting).get());
  OdDbObjectIdArray sources;
  // Only the model space of the file is taken; entities on its layouts are not looked at.
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(dropped->getModelSpaceId().safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    sources.push_back(it->objectId());
  if (sources.isEmpty())
    return;
  // The clones are the entities the target's model space did not hold before.
  const OdDbObjectId space = target->getModelSpaceId();
  // Object ids convert to stub pointers, which identify an object within its database and can be
  // hashed directly.
  std::unordered_set<OdDbStub*> before;
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.safeOpenObject());
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
      before.insert(it->objectId());
  }
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // Under kDrcIgnore a layer, style or other named record that the target already has keeps the
  // target's definition, and the clones use that one.
  dropped->wblockCloneObjects(sources, space, *map, OdDb::kDrcIgnore);
  // Objects grouped in the dropped drawing are grouped here too.
  CKrGroupsUpdater groups;
  for (const OdDbObjectId& source : sources)
  {
    OdDbIdPair pair(source);
    // Sources for which no clone was made have no partner to be grouped with.
    if (!map->compute(pair) || !pair.isCloned())
      continue;
    OdDbEntityPtr from = OdDbEntity::cast(pair.key().openObject().get());
    OdDbEntityPtr to = OdDbEntity::cast(pair.value().openObject().get());
    if (!from.isNull() && !to.isNull())
      groups.Add(from.get(), to.get());
  }
  // Called once, after the last pair has been added, so that it sees all members of a group
  // together.
  groups.Update();
  std::vector<OdDbObjectId> clones;
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.safeOpenObject());
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (!before.count(it->objectId()))
        clones.push_back(it->objectId());
  }
  // With INSBASE (1,1) and a drop at (10,10), the clones move by (9,9). The dropped database has
  // to live until here, because its base point is still read.
  transformAll(clones, OdGeMatrix3d::translation(at - dropped->getINSBASE()));
}
