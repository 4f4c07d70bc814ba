// The sketch manager's edits that the host computes: trim, extend and
// stretch run the host's commands with every answer given in advance;
// fillet and chamfer go to the host helper's corner engines.
#include "omSketchManager_o.h"

#include "omSketchEditSupport.h"

#include "document/omDocument_o.h"
#include "object/omDbObject.h"

#include <om/omPolyLine.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrView.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbSpline.h>
#include <kit/DbXline.h>
#include <kit/ResBuf.h>

#include <cmath>

using omSketchEdit::cloneAndFix;
using omSketchEdit::editable;
using omSketchEdit::entityOf;
using omSketchEdit::inTemporaryEntityMode;
using omSketchEdit::pointOf;
using omSketchEdit::positionOf;
using omSketchEdit::throwOnError;

namespace
{
// A value chain for a host command, ended by the runner.
class omCommandChain
{
public:
  // The command name is the first link, and answers follow in the order the command will ask for
  // them.
  explicit omCommandChain(const wchar_t* command) { text(command); }
  void text(const wchar_t* value) { add(OdResBuf::newRb(5005, OdString(value))); }
  void point(const OdGePoint3d& value) { add(OdResBuf::newRb(5009, value)); }
  // Adds the closing link on each call, so call it once, after the last answer.
  OdResBufPtr ended()
  {
    add(OdResBuf::newRb(5000));
    return m_first;
  }

private:
  // Keeps the first link to hand over and the last one to append to, so links stay in call order
  // without walking the chain.
  void add(const OdResBufPtr& next)
  {
    if (m_first.isNull())
      m_first = next;
    else
      m_last->setNext(next.get());
    m_last = next;
  }
  OdResBufPtr m_first, m_last;
};

// The no-undo flag of the document wrapper while the command runs: its
// changes belong to the operation's own undo record.
class omNoUndoForCommand
{
public:
  // The flag is cleared in the destructor, so it also goes off when an error leaves runCommand. It
  // is set to false rather than to its earlier value, so two of these must not nest on one
  // document. The document must not be null; runCommand tests that first.
  explicit omNoUndoForCommand(omDocument_o* document) : m_document(document)
  {
    m_document->EnableNoUndoForCommand(true);
  }
  ~omNoUndoForCommand() { m_document->EnableNoUndoForCommand(false); }

private:
  omDocument_o* m_document;
};

// Runs the chain in the host document, its output quiet; true when the
// command ended normally.
bool runCommand(omDocument_o* document, CKrDocument* host, omCommandChain& chain)
{
  if (document == nullptr || host == nullptr)
    return false;
  CKrExpressionParserData options;
  options.m_bSuppressSystemOutput = true;
  options.m_bSuppressCommandOutput = true;
  options.m_bSuppressCommandNames = true;
  options.m_bDisableHistory = true;
  // Both scope objects have to live until KrSendCommand returns, so they are named locals and not
  // temporaries.
  omNoUndoForCommand noUndo(document);
  KrWholeInputScope wholeInput;
  const OdResBufPtr result = KrSendCommand(true, host, &options, chain.ended());
  // A missing result counts as failure; the "none" result counts as success just like the normal
  // one.
  return !result.isNull() && (result->restype() == kKrResultNormal || result->restype() == kKrResultNone);
}

// The checks of the edit operations: edges need a visible layer only;
// targets an unlocked one too, and a kind the command can change.
enum class omEditCheck
{
  kEdge,
  kTrimTarget,
  kExtendTarget
};

// False for an entity that is no curve at all, so this answers "closed" only for real curves.
bool closedCurve(const OdDbEntity* entity)
{
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity);
  return curve != nullptr && curve->isClosed();
}

// The tests go from general to strict: the entity must be live and in a database, its layer on and
// thawed; edges stop there, and targets go on to the lock and the kind. Null is accepted as input
// and refused.
bool isValidEntity(const OdDbEntity* entity, omEditCheck check)
{
  if (entity == nullptr || entity->isErased() || entity->database() == nullptr)
    return false;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
  if (layer.isNull() || layer->isOff() || layer->isFrozen())
    return false;
  if (check == omEditCheck::kEdge)
    return true;
  if (layer->isLocked())
    return false;
  const OdRxObject* kit = entity;
  // Closed curves are welcome as trim targets, so circles and full ellipses pass.
  if (check == omEditCheck::kTrimTarget)
    return !OdDbLine::cast(kit).isNull() || !OdDbRay::cast(kit).isNull() || !OdDbXline::cast(kit).isNull() ||
           !OdDbArc::cast(kit).isNull() || !OdDbCircle::cast(kit).isNull() || !OdDbEllipse::cast(kit).isNull() ||
           !OdDbPolyline::cast(kit).isNull() || !OdDb2dPolyline::cast(kit).isNull() ||
           !OdDb3dPolyline::cast(kit).isNull() || !OdDbSpline::cast(kit).isNull();
  if (!OdDbLine::cast(kit).isNull() || !OdDbRay::cast(kit).isNull())
    return true;
  // These kinds can be extended only while open, as a closed curve has no end to move. A full
  // ellipse is refused here, an elliptical arc passes.
  if (!OdDbArc::cast(kit).isNull() || !OdDbEllipse::cast(kit).isNull() || !OdDbPolyline::cast(kit).isNull() ||
      !OdDb2dPolyline::cast(kit).isNull() || !OdDb3dPolyline::cast(kit).isNull())
    return !closedCurve(entity);
  // What is left passes only as one of these dimensions; circles, construction lines and splines
  // fall through to false.
  return !OdDbAlignedDimension::cast(kit).isNull() || !OdDbRotatedDimension::cast(kit).isNull() ||
         !OdDbOrdinateDimension::cast(kit).isNull();
}

// A wrapper that is no entity yields a null pointer, which isValidEntity refuses, so callers need
// no test of their own.
bool passes(omObject* element, omEditCheck check)
{
  omEntity* wrapper = entityOf(element);
  OdDbEntityPtr entity = wrapper != nullptr ? wrapper->GetEntityPtr(false) : OdDbEntityPtr();
  return isValidEntity(entity.get(), check);
}

// Accepts a null host and a host without a main selection set, and then does nothing.
void clearSelection(CKrDocument* host)
{
  if (CKrSelectionSet* selection = host != nullptr ? host->GetKrMainSelectionSet() : nullptr)
    selection->Clear();
}

// Whether the point lies on the wrapper's curve.
bool onCurve(omObject* element, const OdGePoint3d& point)
{
  omCurve* curve = dynamic_cast<omCurve*>(element);
  return curve != nullptr && curve->IsPointOnCurve(point);
}
} // namespace

// Each target is paired with its own pick point, which must lie on it: the
// command picks every target at its point.
int omSketchManager_o::trimOrExtend(bool trimming, const QList<omObject*>& edges, const QList<omObject*>& targets,
                                    const QList<double>& points)
{
  // Coordinates come as one flat list, three per target: two targets need exactly six values.
  if (points.isEmpty() || points.size() % 3 != 0 || edges.isEmpty() || targets.isEmpty() ||
      points.size() != 3 * targets.size())
    return 0;
  try
  {
    // All targets are checked before the selection is touched, so a bad target leaves the user's
    // selection as it was. The sizes were checked above, so pointOf has a full triple for each
    // index.
    for (int i = 0; i < targets.size(); ++i)
    {
      OdGePoint3d at;
      pointOf(points, i, at);
      if (!passes(targets[i], trimming ? omEditCheck::kTrimTarget : omEditCheck::kExtendTarget) ||
          !onCurve(targets[i], at))
        return 0;
    }
    CKrDocument* host = GetKrDocument();
    if (host == nullptr)
      return 0;
    // Edges reach the command through the main selection set and not through the chain, so
    // anything selected earlier has to go first or it would serve as an edge too.
    clearSelection(host);
    for (omObject* element : edges)
    {
      bool selected = false;
      // The passes test comes first because it proves that entityOf gives a wrapper to call Select
      // on. One bad edge fails the call, and the edges selected so far are cleared again.
      if (!passes(element, omEditCheck::kEdge) || entityOf(element)->Select(true, &selected) == 0 || !selected)
      {
        clearSelection(host);
        return 0;
      }
    }
    omCommandChain chain(trimming ? L"_TRIM" : L"_EXTEND");
    for (int i = 0; i < targets.size(); ++i)
    {
      OdGePoint3d at;
      pointOf(points, i, at);
      chain.point(at);
    }
    chain.text(L"");
    // Opened only when everything is checked and the chain is ready, so a refusal leaves no
    // record. runCommand holds the command's own undo off, and the changes belong to this one.
    StartUndoRecord(CKrString(trimming ? L"TrimEntities" : L"ExtendEntities"));
    return runCommand(GetomDoc(), host, chain) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSketchManager_o::TrimEntities(const QList<omObject*>& edges, const QList<omObject*>& targets,
                                    const QList<double>& points)
{
  return trimOrExtend(true, edges, targets, points);
}

int omSketchManager_o::ExtendEntities(const QList<omObject*>& edges, const QList<omObject*>& targets,
                                      const QList<double>& points)
{
  return trimOrExtend(false, edges, targets, points);
}

namespace
{
// The four corners of the screen-aligned rectangle with the two corners as
// its diagonal.
OdArray<OdGePoint3d> makeRect(const OdGePoint3d& first, const OdGePoint3d& second, const CKrView* view)
{
  // Works in view coordinates, where the rectangle's sides run along the screen axes. Seen from
  // the top, (0,0) and (4,3) give (0,0), (0,3), (4,3), (4,0). The corners go round the outline in
  // order; any other order would make the crossing polygon cut itself.
  const OdGeMatrix3d toView = view->viewingMatrix(), toWorld = toView.inverse();
  const OdGePoint3d a = toView * first, b = toView * second;
  OdArray<OdGePoint3d> corners;
  corners.push_back(first);
  corners.push_back(toWorld * OdGePoint3d(a.x, b.y, b.z));
  corners.push_back(second);
  corners.push_back(toWorld * OdGePoint3d(b.x, a.y, a.z));
  return corners;
}
} // namespace

int omSketchManager_o::StretchEntities(double dx, double dy, double dz, const QList<omObject*>& entities,
                                       const QList<double>& firstCorner, const QList<double>& secondCorner)
{
  OdGePoint3d p1, p2;
  // Each corner list must come in threes, and its first triple is the one read. Temporary mode is
  // refused because the command works on entities in the drawing.
  if (inTemporaryEntityMode() || entities.isEmpty() || firstCorner.size() % 3 != 0 || secondCorner.size() % 3 != 0 ||
      !pointOf(firstCorner, 0, p1) || !pointOf(secondCorner, 0, p2))
    return 0;
  omDocument_o* document = GetomDoc();
  CKrDocument* host = GetKrDocument();
  if (document == nullptr || host == nullptr)
    return 0;
  try
  {
    // The list acts as a gate: a null element refuses the call, and at least one entity must lie
    // on an unlocked layer. What is stretched is then chosen by the corners.
    int movable = 0;
    for (omObject* element : entities)
    {
      if (element == nullptr)
        return 0;
      omEntity* wrapper = entityOf(element);
      OdDbEntityPtr entity = wrapper != nullptr ? wrapper->GetEntityPtr(false) : OdDbEntityPtr();
      if (!entity.isNull() && !document->IsLayerLocked(entity->layer()))
        ++movable;
    }
    if (movable == 0)
      return 0;
    clearSelection(host);
    CKrView* view = host->GetActiveKrView();
    if (view == nullptr)
      return 0;
    // A trial selection made with the same corners the command will get. It lets the call answer 0
    // before an undo record is opened when the corners catch nothing.
    CKrSelectionSetImplPrivate found(host, false, true, GetDatabase());
    omCommandChain chain(L"_STRETCH");
    // Two corners that agree in x and y span no rectangle, whatever their z, so the call falls
    // back to a single pick at the first corner.
    if (p1.x != p2.x || p1.y != p2.y)
    {
      const OdArray<OdGePoint3d> corners = makeRect(p1, p2, view);
      found.SelectByCrossingPolygon(corners, view, nullptr);
      chain.text(L"_CP");
      for (const OdGePoint3d& corner : corners)
        chain.point(corner);
      chain.text(L"");
    }
    else
    {
      // Uses the host's own pick box size, so the trial catches what a pick at that point would.
      found.SelectByPoint(p1, static_cast<double>(host->GetKrDatabase()->getSysVar(L"PICKBOX")->getInt16()), view,
                          nullptr, false);
      chain.point(p1);
    }
    if (found.GetLength() == 0)
      return 0;
    chain.text(L"");
    // Chooses the command's displacement option, so the point after it is read as a vector and not
    // as a base point: (5,0,0) moves the caught parts by 5 along x.
    chain.text(L"_D");
    chain.point(OdGePoint3d(dx, dy, dz));
    StartUndoRecord(CKrString(L"StretchEntities"));
    return runCommand(document, host, chain) ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

namespace
{
bool pickable(omObject* element, bool fillet)
{
  // A null element gets type 0, which matches none of the codes below. Types 22 and 23 are
  // accepted for a fillet only.
  const int type = element != nullptr ? static_cast<int>(element->getOmType()) : 0;
  return type == 21 || type == 27 || type == 28 || type == 29 || (fillet && (type == 22 || type == 23));
}

// A point lies on an entity only where its kind can carry a pick.
bool carries(omObject* element, const OdGePoint3d& point, bool fillet)
{
  return pickable(element, fillet) && onCurve(element, point);
}

// Needs a non-null element; checkArrays has tested each one by the time the pairs are examined.
int typeOf(omObject* element) { return static_cast<int>(element->getOmType()); }

// The straight segment of the polyline the point lies on (the highest one),
// or -1.
int segmentOf(omPolyLine* polyline, const OdGePoint3d& p, long count, bool closed)
{
  int found = -1;
  // Four vertices make four segments when closed and three when open. The closing segment runs
  // from the last vertex to vertex 0, which the modulo below provides.
  const long segments = closed ? count : count - 1;
  for (long s = 0; s < segments; ++s)
  {
    double angle = 0.0, ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    bool valid = false, validA = false, validB = false;
    // A non-zero angle marks an arc segment, which is passed over.
    if (polyline->GetSegmentAngle(s, &angle, &valid) != 1 || !valid || angle != 0.0)
      continue;
    polyline->GetVertexCoordinate(s, &ax, &ay, &validA);
    polyline->GetVertexCoordinate((s + 1) % count, &bx, &by, &validB);
    if (!validA || !validB)
      continue;
    // Limits the match to the segment's own extent; the test below would accept any point on the
    // endless line through it.
    const bool inBox = std::min(ax, bx) <= p.x && p.x <= std::max(ax, bx) && std::min(ay, by) <= p.y &&
                       p.y <= std::max(ay, by);
    // The sum is twice the area of the triangle of both ends and the point, so 0 means in line.
    // For (0,0) to (4,4), the point (2,2) gives 0 and (2,3) gives 4. Being an area, the tolerance
    // grows stricter in distance as segments get longer. A later match overwrites an earlier one,
    // so a vertex between two straight segments counts for the higher.
    if (inBox && std::fabs(ax * by - ay * bx + (bx - ax) * p.y + (ay - by) * p.x) <= 1e-10)
      found = static_cast<int>(s);
  }
  return found;
}

// Both points on two different straight segments of the same polyline.
bool checkPolylinePoints(omObject* element, const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  omPolyLine* polyline = dynamic_cast<omPolyLine*>(element);
  omEntity* wrapper = entityOf(element);
  long count = 0;
  bool closed = false;
  // Fewer than three vertices can't give the two different segments a corner needs on an open
  // polyline.
  if (polyline == nullptr || polyline->GetVerticesCount(&count) != 1 || count < 3 ||
      polyline->get_Closed(&closed) != 1)
    return false;
  for (long k = 0; k < count; ++k)
  {
    double angle = 0.0;
    bool valid = false;
    if (polyline->GetSegmentAngle(k, &angle, &valid) != 1 || !valid)
      return false;
  }
  // The wrapper class alone is not enough: the entity behind it must be a light or 2D polyline, so
  // a 3D one is refused.
  OdDbEntityPtr entity = wrapper->GetEntityPtr(false);
  if (OdDbPolyline::cast(entity.get()).isNull() && OdDb2dPolyline::cast(entity.get()).isNull())
    return false;
  const int first = segmentOf(polyline, p1, count, closed), second = segmentOf(polyline, p2, count, closed);
  return first >= 0 && second >= 0 && first != second;
}

bool checkPoints(omObject* e1, omObject* e2, const OdGePoint3d& p1, const OdGePoint3d& p2, bool fillet)
{
  if (p1.isEqualTo(p2))
    return false;
  // The same wrapper on both sides means a corner within one polyline, where the points must tell
  // two segments apart instead of two entities.
  if (e1 == e2)
    return checkPolylinePoints(e1, p1, p2);
  // Each point must lie on its own entity and off the other, so that a pick says clearly which
  // side is meant. For lines crossing at (0,0), picks at (3,0) and (0,3) pass, while a pick at
  // (0,0) is refused.
  return carries(e1, p1, fillet) && !carries(e1, p2, fillet) && carries(e2, p2, fillet) && !carries(e2, p1, fillet);
}

// Types 21, 28 and 29 combine freely with each other, but type 27 goes only with 21 or another 27;
// 27 with 28 is refused.
bool chamferKinds(omObject* e1, omObject* e2)
{
  auto straight = [](int t) { return t == 21 || t == 28 || t == 29; };
  const int a = typeOf(e1), b = typeOf(e2);
  return (straight(a) && straight(b)) || (a == 21 && b == 27) || (a == 27 && b == 21) || (a == 27 && b == 27);
}

bool checkArrays(const QList<double>& firstPoints, const QList<omObject*>& firstEntities,
                 const QList<double>& secondPoints, const QList<omObject*>& secondEntities)
{
  // Both sides must describe the same number of pairs, with three coordinates per entity: two
  // pairs need two entities and six values on each side.
  if (firstPoints.isEmpty() || secondPoints.isEmpty() || firstPoints.size() % 3 != 0 ||
      secondPoints.size() % 3 != 0 || firstEntities.isEmpty() || firstEntities.size() != secondEntities.size() ||
      firstPoints.size() != 3 * firstEntities.size() || secondPoints.size() != firstPoints.size())
    return false;
  for (int i = 0; i < firstEntities.size(); ++i)
  {
    if (entityOf(firstEntities[i]) == nullptr || entityOf(secondEntities[i]) == nullptr)
      return false;
    // An entity may be paired with itself only when it is of type 27, whose segments can form a
    // corner between them.
    if (firstEntities[i] == secondEntities[i] && typeOf(firstEntities[i]) != 27)
      return false;
  }
  return true;
}
} // namespace

// Pairs on locked layers are left alone; a call that changed nothing
// answers 0.
int omSketchManager_o::filletOrChamfer(bool fillet, const QList<double>& firstPoints,
                                       const QList<omObject*>& firstEntities, const QList<double>& secondPoints,
                                       const QList<omObject*>& secondEntities)
{
  if (!checkArrays(firstPoints, firstEntities, secondPoints, secondEntities))
    return 0;
  omDocument_o* document = GetomDoc();
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  OdDbBlockTableRecordPtr block = GetBlockTableRecord();
  if (document == nullptr || helper == nullptr || block.isNull())
    return 0;
  try
  {
    // One record covers all pairs of the call, so they are undone together.
    StartUndoRecord(CKrString(fillet ? L"FilletEntities" : L"ChamferEntities"));
    int result = 1, done = 0;
    for (int i = 0; i < firstEntities.size(); ++i)
    {
      omEntity* e1 = entityOf(firstEntities[i]);
      omEntity* e2 = entityOf(secondEntities[i]);
      OdDbEntityPtr k1 = e1->GetEntityPtr(false), k2 = e2->GetEntityPtr(false);
      // Skipping leaves the result untouched, so a locked pair does not spoil the answer for the
      // others; it just isn't counted as done.
      if (k1.isNull() || k2.isNull() || document->IsLayerLocked(k1->layer()) || document->IsLayerLocked(k2->layer()))
        continue;
      OdGePoint3d p1, p2;
      pointOf(firstPoints, i, p1);
      pointOf(secondPoints, i, p2);
      // Unlike a locked pair, a wrong kind or a bad pick ends the call at once. Fillets need no
      // kind test here, since checkPoints filters their types through pickable.
      if ((!fillet && !chamferKinds(firstEntities[i], secondEntities[i])) ||
          !checkPoints(firstEntities[i], secondEntities[i], p1, p2, fillet))
        return 0;
      OdArray<OdDbObjectId> ids;
      ids.push_back(e1->GetObjectId());
      ids.push_back(e2->GetObjectId());
      OdArray<OdGePoint3d> picks;
      picks.push_back(p1);
      picks.push_back(p2);
      // The pointers let go of both entities before the helper gets their ids, so that this loop
      // does not hold them open while the engine changes them.
      k1.release();
      k2.release();
      const bool ok = fillet ? helper->filletEntities(GetKrDocument(), block, ids, picks)
                             : helper->chamferEntities(GetKrDocument(), block, ids, picks);
      // A failed pair turns the answer to 0 but the loop goes on. Two done and one locked answer
      // 1; one done and one failed answer 0; all locked answer 0, as nothing was done.
      if (ok)
        ++done;
      else
        result = 0;
    }
    return done > 0 ? result : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSketchManager_o::FilletEntities(const QList<double>& firstPoints, const QList<omObject*>& firstEntities,
                                      const QList<double>& secondPoints, const QList<omObject*>& secondEntities)
{
  return filletOrChamfer(true, firstPoints, firstEntities, secondPoints, secondEntities);
}

int omSketchManager_o::ChamferEntities(const QList<double>& firstPoints, const QList<omObject*>& firstEntities,
                                       const QList<double>& secondPoints, const QList<omObject*>& secondEntities)
{
  return filletOrChamfer(false, firstPoints, firstEntities, secondPoints, secondEntities);
}

int omSketchManager_o::filletOrChamferPolyline(bool fillet, omPolyLine* polyline)
{
  omEntity* wrapper = entityOf(polyline);
  omDocument_o* document = GetomDoc();
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  // This test has to come before the polyline is used below, since the layer and vertex calls go
  // straight through the pointer.
  if (wrapper == nullptr || document == nullptr || helper == nullptr)
    return 0;
  QString layer;
  double x = 0.0, y = 0.0;
  bool valid = false;
  // Reading vertex 0 only probes that the polyline still answers with valid geometry; the
  // coordinates themselves are not needed later.
  if (polyline->get_Layer(&layer) != 1 || document->IsLayerLocked(CKrString(layer).toOdString()) ||
      polyline->GetVertexCoordinate(0, &x, &y, &valid) != 1 || !valid)
    return 0;
  try
  {
    OdDbBlockTableRecordPtr block = GetBlockTableRecord();
    if (block.isNull())
      return 0;
    // Fillet and chamfer share this record name, unlike the paired operations, which have one
    // each.
    StartUndoRecord(CKrString(L"Fillet_ChamferPolyLine"));
    const OdDbObjectId id = wrapper->GetObjectId();
    return (fillet ? helper->filletPolyline(GetKrDocument(), block, id)
                   : helper->chamferPolyline(GetKrDocument(), block, id))
               ? 1
               : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omSketchManager_o::FilletPolyLine(omPolyLine* polyline) { return filletOrChamferPolyline(true, polyline); }
int omSketchManager_o::ChamferPolyLine(omPolyLine* polyline) { return filletOrChamferPolyline(false, polyline); }
