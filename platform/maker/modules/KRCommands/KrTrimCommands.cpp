/*
 * Runs TRIM and EXTEND through one shared loop that differs by a single flag. The edges come
 * first, from the objects already selected or from a prompt; then picks, fences and crossing
 * windows lead to EdgeRun::apply, which hands the curve and a fresh edge set to the trim or extend
 * routine. A trimmed curve is swapped for its pieces, and the list of edge ids is updated so that
 * later picks meet the drawing as it now stands. EDGEMODE and PROJMODE are read again for each
 * object, so a change between picks counts at once.
 */
#include "KrTrimCommands.h"

#include "KrCommandInput.h"
#include "KrDimensionPick.h"
#include "KrModifySupport.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>
#include <kernel/KrView.h>
#include <maker/KrTrimExtend.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <algorithm>

namespace
{
// EXTEND's texts are looked up under TRIM's translation context too, so the strings of both
// commands belong there.
QString tr(const char* text) { return QCoreApplication::translate("CKrTrimCommand", text); }

// One run of TRIM or EXTEND: its edges (kept current as objects are
// replaced by their pieces) and what it does to one object at a point.
struct EdgeRun
{
  OdEdCommandContext* context = nullptr;
  OdDbDatabase* database = nullptr;
  bool trimming = true;
  std::vector<OdDbObjectId> edgeIds;

  // Built anew from the ids on each call, because a trim in between can replace an edge and the
  // Edge or Project option can change the variables.
  CKrEdgeSet edges() const
  {
    CKrEdgeSet set(KrIntVariable(database, L"EDGEMODE", 0) == 1);
    set.setProjection(projection());
    for (const OdDbObjectId& id : edgeIds)
    {
      // An id that yields no entity is passed over, so one lost edge does not stop the command.
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
      if (!entity.isNull())
        set.add(entity.get(), id);
    }
    return set;
  }

  // PROJMODE: 0 true meetings in space, 1 along the Z direction of the
  // current coordinate system, 2 along the view's direction.
  OdGeVector3d projection() const
  {
    const int mode = KrIntVariable(database, L"PROJMODE", 2);
    // The zero vector stands for no projection, which is why the other modes fall back to the
    // world Z axis when their direction has no length.
    if (mode == 0)
      return OdGeVector3d();
    // Z is X cross Y: axes (1,0,0) and (0,1,0) give (0,0,1). Mode 2 uses it as well when there is
    // no active view.
    OdGeVector3d direction = database->getUCSXDIR().crossProduct(database->getUCSYDIR());
    CKrDocument* document = KrCommandDocumentOf(context);
    CKrView* view = document != nullptr ? document->GetActiveKrView() : nullptr;
    // The viewing matrix leads from the drawing to the view, so its inverse holds the view's Z
    // axis in drawing coordinates.
    if (mode == 2 && view != nullptr)
      direction = view->viewingMatrix().inverse().getCsZAxis();
    return direction.isZeroLength() ? OdGeVector3d::kZAxis : direction;
  }

  // The object replaced by its pieces in its owner; an edge's pieces stay
  // edges. A first piece of the object's own class is the object itself: it
  // takes over its id, handle, extended data, extension dictionary and the
  // links to it (groups, associative dimensions); a further piece is a new
  // object with its properties.
  void replace(const OdDbObjectId& id, const std::vector<OdDbEntityPtr>& pieces)
  {
    OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(source->blockId().openObject(OdDb::kForWrite));
    // Checked before the edge list or the object is changed, so a throw here leaves both as they
    // were.
    if (owner.isNull())
      throw OdError(eNoDatabase);
    const auto edge = std::find(edgeIds.begin(), edgeIds.end(), id);
    // Kept as a flag because the erase below makes the iterator invalid, while the answer is still
    // needed once the pieces are in place.
    const bool wasEdge = edge != edgeIds.end();
    if (wasEdge)
      edgeIds.erase(edge);
    // If a line comes back as two lines, the first takes over the id and the second is appended.
    // If a circle comes back as an arc, the class differs, so the arc is appended as a new object
    // and the circle is erased. With no pieces the object is just erased.
    const bool kept = !pieces.empty() && pieces.front()->isA() == source->isA();
    if (kept)
    {
      // Those who watch the object (an add-in's handle) watch the piece.
      for (const OdDbObjectReactorPtr& reactor : source->getTransientReactors())
      {
        pieces.front()->addReactor(reactor.get());
        source->removeReactor(reactor.get());
      }
      // From here on the old id leads to the first piece, so that same id goes back into the
      // edges.
      source->handOverTo(pieces.front().get());
      if (wasEdge)
        edgeIds.push_back(id);
    }
    // Starts at 1 when the first piece already lives under the old id and must not be appended
    // again.
    for (std::size_t i = kept ? 1 : 0; i < pieces.size(); ++i)
    {
      const OdDbObjectId pieceId = owner->appendOdDbEntity(pieces[i].get());
      if (wasEdge)
        edgeIds.push_back(pieceId);
    }
    if (!kept)
      source->erase();
  }

  // Trims or extends the object at the point; the message when nothing changed, else empty.
  QString apply(const OdDbObjectId& id, const OdGePoint3d& at)
  {
    const CKrEdgeSet set = edges();
    // Extending changes the curve in place and needs it open for writing; trimming reads it here
    // and leaves the writing to replace.
    OdDbCurvePtr curve = OdDbCurve::cast(id.openObject(trimming ? OdDb::kForRead : OdDb::kForWrite));
    if (curve.isNull())
      return trimming ? tr("Cannot trim that object.") : tr("Cannot extend that object.");
    if (trimming)
    {
      std::vector<OdDbEntityPtr> pieces;
      const CKrTrimOutcome outcome = KrTrimCurve(curve.get(), id, set, at, pieces);
      // The read pointer is let go before replace opens the same object for writing.
      curve.release();
      if (outcome == CKrTrimOutcome::kDone)
        replace(id, pieces);
      return outcome == CKrTrimOutcome::kDone       ? QString()
             : outcome == CKrTrimOutcome::kNoEdge ? tr("The object does not cross a cutting edge.")
                                                  : tr("Cannot trim that object.");
    }
    const CKrTrimOutcome outcome = KrExtendCurve(curve.get(), id, set, at);
    return outcome == CKrTrimOutcome::kDone       ? QString()
           : outcome == CKrTrimOutcome::kNoEdge ? tr("The object does not meet a boundary edge.")
                                                : tr("Cannot extend that object.");
  }

  // Every object met by the fence or window, each once; a message for those left.
  void applyAll(CKrCommandInput& input, const std::vector<std::pair<OdDbObjectId, OdGePoint3d>>& met)
  {
    int left = 0;
    // The hits were gathered before the first cut, so an earlier step may have erased one; it is
    // skipped and not counted. Pieces made on the way are not visited as new objects. With five
    // met and two giving a message, left ends at 2.
    for (const auto& hit : met)
      if (!hit.first.isErased() && !apply(hit.first, hit.second).isEmpty())
        ++left;
    if (met.empty())
      KrWriteLine(input, tr("No object was met."));
    else if (left > 0)
      KrWriteLine(input, tr("%1 of the objects met were left unchanged.").arg(left));
  }
};

// The objects selected before the command (with PICKFIRST on) are the
// edges; the selection is used up.
bool takeImpliedEdges(OdEdCommandContext* context, EdgeRun& run)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrSelectionSetImpl* implied = document != nullptr ? ss_impl(document->GetKrMainSelectionSet()) : nullptr;
  // With PICKFIRST at 0 the selection is left alone and the command asks for its edges.
  if (implied == nullptr || implied->IsEmpty() || KrIntVariable(run.database, L"PICKFIRST", 1) == 0)
    return false;
  for (const OdDbObjectId& id : implied->GetIdArray())
    if (!id.isErased())
      run.edgeIds.push_back(id);
  implied->Clear();
  // If the selection held nothing but erased objects, it is cleared by now and false sends
  // askEdges on to its prompt.
  return !run.edgeIds.empty();
}

bool askEdges(OdEdCommandContext* context, CKrCommandInput& input, EdgeRun& run)
{
  const bool extended = KrIntVariable(run.database, L"EDGEMODE", 0) == 1;
  KrWriteLine(input, tr("Current settings: Edge = %1").arg(extended ? tr("Extend") : tr("None")));
  if (takeImpliedEdges(context, run))
    return true;
  KrWriteLine(input, run.trimming ? tr("Select cutting edges ...") : tr("Select boundary edges ..."));
  const CKrAnswer answer = KrSelectObjects(context, tr("Select objects or <select all>"), CKrKeywords(), run.edgeIds);
  // Enter takes the entities of the current space; if there are none, the list stays empty and the
  // command ends.
  if (answer.isEnter())
    run.edgeIds = KrCurrentSpaceEntities(run.database);
  return !run.edgeIds.empty();
}

void askProjectMode(CKrCommandInput& input, OdDbDatabase* database)
{
  const CKrKeywords modes(tr("None Ucs View"), QStringLiteral("None Ucs View"));
  // The stored value is clamped to a valid keyword index for the default: 5 becomes 2 and -1
  // becomes 0.
  const CKrAnswer answer = input.keyword(tr("Enter a projection option"), modes,
                                         std::min(std::max(KrIntVariable(database, L"PROJMODE", 2), 0), 2));
  // The keyword order matches the PROJMODE values, so Ucs at index 1 stores 1. Reordering the
  // keywords would store the wrong mode.
  for (int mode = 0; mode < 3; ++mode)
    if (answer.is(mode))
      KrSetShortVariable(database, L"PROJMODE", mode);
}

void askEdgeMode(CKrCommandInput& input, OdDbDatabase* database)
{
  const CKrKeywords modes(tr("Extend No"), QStringLiteral("Extend No"));
  const bool extended = KrIntVariable(database, L"EDGEMODE", 0) == 1;
  // Index and value run opposite ways here: Extend is index 0 but EDGEMODE 1, No is index 1 but
  // EDGEMODE 0.
  const CKrAnswer answer = input.keyword(tr("Enter an implied edge extension mode"), modes, extended ? 0 : 1);
  if (answer.is(0) || answer.is(1))
    KrSetShortVariable(database, L"EDGEMODE", answer.is(0) ? 1 : 0);
}

// The fence's points until Enter.
std::vector<OdGePoint3d> askFence(CKrCommandInput& input)
{
  std::vector<OdGePoint3d> fence(1);
  if (!input.point(tr("Specify first fence point"), CKrKeywords(), fence[0]).isValue())
    return {};
  OdGePoint3d next;
  // The address of the last point is taken afresh in each round, since push_back may move the
  // vector's storage.
  while (input.point(tr("Specify next fence point"), CKrKeywords(), next, &fence.back()).isValue())
    fence.push_back(next);
  // A single point makes no line to cross anything with, so it counts as no fence.
  return fence.size() >= 2 ? fence : std::vector<OdGePoint3d>();
}

// Erase: the objects selected go (edges among them stop being edges).
void eraseObjects(OdEdCommandContext* context, EdgeRun& run)
{
  std::vector<OdDbObjectId> ids;
  KrSelectObjects(context, tr("Select objects to erase"), CKrKeywords(), ids);
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
    if (entity.isNull())
      continue;
    entity->erase();
    run.edgeIds.erase(std::remove(run.edgeIds.begin(), run.edgeIds.end(), id), run.edgeIds.end());
  }
}

void run(OdEdCommandContext* context, bool trimming)
{
  CKrCommandInput input(context);
  EdgeRun edgeRun;
  edgeRun.context = context;
  edgeRun.database = KrCommandDatabaseOf(context);
  edgeRun.trimming = trimming;
  // The database and the flag must be set before this call, which reads EDGEMODE and chooses its
  // prompt by them.
  if (!askEdges(context, input, edgeRun))
    return;
  // The is() numbers below follow this order, from Fence at 0 to eRase at 4, and both lists must
  // keep it.
  const CKrKeywords options(tr("Fence Crossing Project Edge eRase"), QStringLiteral("Fence Crossing Project Edge eRase"));
  const QString prompt = trimming ? tr("Select object to trim") : tr("Select object to extend");
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d at;
    const CKrAnswer answer = KrPickWithOptions(context, prompt, options, id, at);
    if (answer.isEnter())
      return;
    if (answer.is(0))
    {
      const std::vector<OdGePoint3d> fence = askFence(input);
      if (!fence.empty())
        edgeRun.applyAll(input, KrEntitiesCrossingFence(edgeRun.database, fence));
    }
    else if (answer.is(1))
    {
      OdGePoint3d first, second;
      if (input.point(tr("Specify first corner"), CKrKeywords(), first).isValue() &&
          input.corner(tr("Specify opposite corner"), CKrKeywords(), second, first).isValue())
        edgeRun.applyAll(input, KrEntitiesCrossingRect(edgeRun.database, first, second));
    }
    else if (answer.is(2))
      askProjectMode(input, edgeRun.database);
    else if (answer.is(3))
      askEdgeMode(input, edgeRun.database);
    else if (answer.is(4))
      eraseObjects(context, edgeRun);
    else
    {
      // What remains is a pick: one object at one point, with the reason shown when nothing
      // changed.
      const QString why = edgeRun.apply(id, at);
      if (!why.isEmpty())
        KrWriteLine(input, why);
    }
  }
}
} // namespace

OdString CKrTrimCommand::globalName() const { return L"TRIM"; }
void CKrTrimCommand::execute(OdEdCommandContext* context) { run(context, true); }

OdString CKrExtendCommand::globalName() const { return L"EXTEND"; }
void CKrExtendCommand::execute(OdEdCommandContext* context) { run(context, false); }
