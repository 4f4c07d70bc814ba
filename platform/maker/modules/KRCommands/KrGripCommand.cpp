/*
 * Runs the grip edit as a loop of prompts over a fixed list of objects, one hot grip, a base point
 * and a mode. Each turn builds previews for the current mode and base, then the answer either
 * changes one of these or ends the command. The objects are modified only after the final point is
 * given; until then the movement is shown by the previews alone.
 */
#include "KrGripCommand.h"

#include "KrCommandInput.h"

#include <maker/KrDragPreview.h>
#include <maker/KrGripEdit.h>
#include <maker/KrGripStretchPreview.h>
#include <maker/KrGripOverlay.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>

#include <kit/DbEntity.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
QString trGrip(const char* text) { return QCoreApplication::translate("CKrGripCommand", text); }

// Ids erased since they were selected are left out. A context without a document or selection set
// gives an empty list, on which the command ends before asking for a point.
std::vector<OdDbObjectId> gripSelection(OdEdCommandContext* context)
{
  std::vector<OdDbObjectId> ids;
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrSelectionSetImpl* set = document ? ss_impl(document->GetKrMainSelectionSet()) : nullptr;
  if (set)
    for (const OdDbObjectId& id : set->GetIdArray())
      if (!id.isErased())
        ids.push_back(id);
  return ids;
}

QString gripPrompt(KrGripMode mode)
{
  switch (mode)
  {
  case KrGripMode::kStretch:
    return trGrip("Specify stretch point");
  case KrGripMode::kMove:
    return trGrip("Specify move point");
  case KrGripMode::kRotate:
    return trGrip("Specify rotation point");
  case KrGripMode::kScale:
    return trGrip("Specify scale point");
  default:
    return trGrip("Specify second point");
  }
}

void applyGripEdit(KrGripMode mode, const std::vector<OdDbObjectId>& ids, const OdGePoint3d& grip, const OdGePoint3d& base,
           const OdGePoint3d& to)
{
  // The matching tolerance grows with the distance from the origin, as the rounding of coordinates
  // does: 1e-9 within one unit of it, 0.005 at 5,000,000 units.
  const double tolerance = 1e-9 * std::max(1.0, grip.asVector().length());
  const OdGeMatrix3d m = KrGripTransform(mode, base, to);
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (entity.isNull())
      continue;
    // Stretching moves the grip by the offset from base to target, not onto the target itself:
    // with the grip at (10,0), base (0,0) and target (3,4), it goes to (13,4). The other modes
    // transform the whole entity by the matrix.
    if (mode == KrGripMode::kStretch)
      KrStretchGrip(entity.get(), grip, grip + (to - base), tolerance);
    else
      entity->transformBy(m);
  }
}

// The hot grip shows while the command runs.
struct HotGripShown
{
  // The destructor clears the hot grip, so every return from the command removes the mark.
  explicit HotGripShown(const OdGePoint3d& grip) { CKrGripOverlay::SetHot(&grip); }
  ~HotGripShown() { CKrGripOverlay::SetHot(nullptr); }
};
} // namespace

OdString CKrGripCommand::globalName() const { return L"SNAPGRIP"; }

OdUInt32 CKrGripCommand::flags() const { return OdEdCommand::flags() | kUsePickset | kKeepPickset; }

void CKrGripCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  const std::vector<OdDbObjectId> ids = gripSelection(context);
  OdGePoint3d grip;
  if (ids.empty() || !input.point(trGrip("Specify grip"), CKrKeywords(), grip).isValue())
    return;
  HotGripShown hot(grip);
  const CKrKeywords keywords(trGrip("Base eXit"), QStringLiteral("Base eXit"));
  // The pressed grip is the base until Base point replaces it; the grip itself stays fixed,
  // because stretching needs it to find what to move.
  OdGePoint3d base = grip;
  KrGripMode mode = KrGripMode::kStretch;
  for (;;)
  {
    input.write(QStringLiteral("\n** %1 **").arg(trGrip(KrGripModeName(mode))));
    OdGePoint3d to;
    // The selection follows the cursor: stretched, or moved whole.
    const OdGePoint3d from = base;
    CKrDragPreview whole(ids, [mode, from](const OdGePoint3d& p) { return KrGripTransform(mode, from, p); });
    CKrGripStretchPreview stretched(ids, grip, from);
    CKrEdInputTracker* preview = mode == KrGripMode::kStretch ? static_cast<CKrEdInputTracker*>(&stretched) : &whole;
    const CKrAnswer answer = KrTrackedPoint(context, gripPrompt(mode), keywords, preview, to, &base);
    if (answer.isEnter())
      mode = KrNextGripMode(mode);
    else if (answer.is(0))
      input.point(trGrip("Specify base point"), CKrKeywords(), base);
    else if (answer.is(1))
      return;
    else
    {
      applyGripEdit(mode, ids, grip, base, to);
      return;
    }
  }
}
