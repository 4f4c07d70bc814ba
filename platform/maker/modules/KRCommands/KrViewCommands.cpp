/*
 * Carries out ZOOM, PAN and REGEN for the active document. ZOOM and PAN capture the view, work out
 * a new ViewState and pass it to change, which saves the old state for Previous before it applies
 * the new one; the device is updated last. Boxes are measured in eye coordinates, so width and
 * height are those of the picture whichever way the view looks. When a viewport of a sheet is
 * current, ZOOM edits that viewport object and leaves the view and its history alone. The saved
 * states sit in one static map, a list for each view.
 */
#include "KrViewCommands.h"

#include "KrCommandInput.h"
#include "KrViewportSpace.h"

#include <maker/KrViewportCreator.h>

#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrView.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbViewport.h>
#include <kit/GeExtents3d.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <deque>
#include <map>

namespace
{
QString trZoom(const char* text) { return QCoreApplication::translate("CKrZoomCommand", text); }
QString trPan(const char* text) { return QCoreApplication::translate("CKrPanCommand", text); }

// All that setView needs to bring a view back. The difference between position and target carries
// both the direction and the distance of the eye.
struct ViewState
{
  OdGePoint3d position, target;
  OdGeVector3d up;
  double width = 1.0, height = 1.0;
  CKrView::Projection projection = CKrView::kParallel;
};

// The limit holds for each view by itself, not for all of them together.
constexpr size_t kPreviousViews = 10;

// The view's address serves only as the key and is not followed from here. Looking up a view that
// has no list yet creates an empty one.
std::map<const CKrView*, std::deque<ViewState>>& history()
{
  static std::map<const CKrView*, std::deque<ViewState>> s_history;
  return s_history;
}

ViewState capture(const CKrView& view)
{
  ViewState state;
  state.position = view.position();
  state.target = view.target();
  state.up = view.upVector();
  state.width = view.fieldWidth();
  state.height = view.fieldHeight();
  state.projection = view.isPerspective() ? CKrView::kPerspective : CKrView::kParallel;
  return state;
}

void apply(CKrView& view, const ViewState& state)
{
  view.setView(state.position, state.target, state.up, state.width, state.height, state.projection);
}

// Every change is kept for Previous first.
void change(CKrView& view, const ViewState& state)
{
  // The old state must be saved before apply, or Previous would bring back the new one. With ten
  // states kept, the eleventh change drops the oldest.
  std::deque<ViewState>& previous = history()[&view];
  previous.push_back(capture(view));
  while (previous.size() > kPreviousViews)
    previous.pop_front();
  apply(view, state);
}

// A rectangle in the view's eye coordinates. While valid is false the zeros mean nothing; one
// added point gives a valid box without size.
struct EyeBox
{
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool valid = false;

  void add(double x, double y)
  {
    if (!valid)
    {
      minX = maxX = x;
      minY = maxY = y;
      valid = true;
      return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  void add(const EyeBox& other)
  {
    // An empty box is skipped, since its zeros would otherwise stretch this one to the eye origin.
    if (other.valid)
    {
      add(other.minX, other.minY);
      add(other.maxX, other.maxY);
    }
  }
};

// The world box's corners as the view sees them.
EyeBox eyeBoxOf(const CKrView& view, const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
{
  const OdGeMatrix3d toEye = view.viewingMatrix();
  EyeBox box;
  // The three bits of i choose the corner: 5 is binary 101, so maximum x, minimum y and maximum z.
  // All eight are needed because in a turned view any of them can be the outermost.
  for (int i = 0; i < 8; ++i)
  {
    const OdGePoint3d corner((i & 1) ? maxPoint.x : minPoint.x, (i & 2) ? maxPoint.y : minPoint.y,
                             (i & 4) ? maxPoint.z : minPoint.z);
    const OdGePoint3d eye = toEye * corner;
    box.add(eye.x, eye.y);
  }
  return box;
}

// What the drawing shows: the view's own extents, else those of the entities
// of the current space.
EyeBox extentsOf(const CKrView& view, OdDbDatabase* database)
{
  EyeBox box;
  OdGeBoundBlock3d shown;
  // These extents are used as eye coordinates as they come, unlike those of the entities below,
  // which are in world coordinates and go through eyeBoxOf.
  if (view.viewExtents(shown))
  {
    OdGePoint3d minPoint, maxPoint;
    shown.getMinMaxPoints(minPoint, maxPoint);
    box.add(minPoint.x, minPoint.y);
    box.add(maxPoint.x, maxPoint.y);
    return box;
  }
  if (!database)
    return box;
  OdDbObjectId spaceId = database->getActiveLayoutBTRId();
  if (spaceId.isNull())
    spaceId = database->getModelSpaceId();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(spaceId.openObject());
  if (space.isNull())
    return box;
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    OdGeExtents3d extents;
    // An entity without usable extents is passed over. Each box is turned into eye coordinates on
    // its own, so in a slanted view the result can be somewhat larger than the geometry, but not
    // smaller.
    if (!entity.isNull() && entity->getGeomExtents(extents) == eOk && extents.isValidExtents())
      box.add(eyeBoxOf(view, extents.minPoint(), extents.maxPoint()));
  }
  return box;
}

// The limits are taken as a rectangle at z 0. A missing value, another type or an error gives an
// invalid box, which the callers treat as having no limits.
EyeBox limitsOf(const CKrView& view, OdDbDatabase* database)
{
  try
  {
    OdResBufPtr low = odSysVarGet(database, OdString(L"LIMMIN"));
    OdResBufPtr high = odSysVarGet(database, OdString(L"LIMMAX"));
    if (low.isNull() || high.isNull() || low->restype() != OdResBuf::kRtPoint2d ||
        high->restype() != OdResBuf::kRtPoint2d)
      return EyeBox();
    const OdGePoint2d a = low->getPoint2d(), b = high->getPoint2d();
    return eyeBoxOf(view, OdGePoint3d(a.x, a.y, 0.0), OdGePoint3d(b.x, b.y, 0.0));
  }
  catch (const OdError&)
  {
    return EyeBox();
  }
}

// The shape (width over height) of the area the view is drawn in: the
// device's, else the view's own field.
double shapeOf(const CKrView& view, CKrDocument* document)
{
  const CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  // Converted before dividing: 1600 by 900 gives about 1.78, where whole numbers would give 1.
  if (device && device->GetWidth() > 0 && device->GetHeight() > 0)
    return double(device->GetWidth()) / double(device->GetHeight());
  return view.fieldHeight() > 0.0 ? view.fieldWidth() / view.fieldHeight() : 1.0;
}

// The view looking at the box's centre with the box inside a field of the
// drawing area's shape, so that it fits in both directions; a box without
// size only moves the centre.
ViewState fitted(const CKrView& view, const EyeBox& box, double aspect)
{
  ViewState state = capture(view);
  const OdGeMatrix3d toEye = view.viewingMatrix();
  const OdGePoint3d eyeTarget = toEye * state.target;
  // Keeping the target's own eye depth makes the target slide parallel to the picture, neither
  // nearer nor farther.
  const OdGePoint3d eyeCenter((box.minX + box.maxX) / 2.0, (box.minY + box.maxY) / 2.0, eyeTarget.z);
  const OdGePoint3d target = toEye.inverse() * eyeCenter;
  // Position and target move by the same amount, so the direction and distance of the view stay as
  // they were.
  const OdGeVector3d offset = state.position - state.target;
  state.target = target;
  state.position = target + offset;
  const double width = box.maxX - box.minX, height = box.maxY - box.minY;
  if (width > 0.0 || height > 0.0)
  {
    // The side that is tight sets the field and the other is widened to the shape. With a shape of
    // 2, a box of 10 by 4 gives a field of 10 by 5, and a box of 6 by 4 gives 8 by 4.
    if (width > height * aspect)
    {
      state.width = width;
      state.height = width / aspect;
    }
    else
    {
      state.height = height;
      state.width = height * aspect;
    }
  }
  return state;
}

// baseHeight is the height that a factor of 1 shows. A factor of 2 on a height of 100 leaves 50,
// so things look twice as large. The factor must be above zero, which KrParseZoomScale makes sure
// of.
ViewState scaled(const CKrView& view, double factor, double baseHeight, double aspect)
{
  ViewState state = capture(view);
  state.height = baseHeight / factor;
  state.width = state.height * aspect;
  return state;
}

// The height the view shows in an area of that shape: its field fits the
// area, so the taller of the field and its width over the shape.
double shownHeight(const CKrView& view, double aspect)
{
  // With a shape of 2, a field of 200 by 50 fills the width and shows a height of 100, not 50.
  return std::max(view.fieldHeight(), aspect > 0.0 ? view.fieldWidth() / aspect : 0.0);
}

// A typed scale: "n" against the limits (fitted as Extents fits), "nX" and
// "nXP" against the height shown now.
ViewState scaledBy(const CKrView& view, const CKrZoomScale& scale, OdDbDatabase* database, double aspect)
{
  double baseHeight = shownHeight(view, aspect);
  if (scale.kind == CKrZoomScale::kLimits && database)
  {
    // Limits of 420 by 297 in a shape of 2 need a height of 297, as the width asks only for 210; a
    // typed 2 then shows 148.5. Limits without height leave the height shown now as the base.
    const EyeBox limits = limitsOf(view, database);
    if (limits.valid && limits.maxY > limits.minY)
      baseHeight = std::max(limits.maxY - limits.minY, (limits.maxX - limits.minX) / aspect);
  }
  return scaled(view, scale.factor, baseHeight, aspect);
}

// A typed corner reads as at any point prompt, through the units formatter:
// in the drawing's units and user system, "@" relative to the last point.
bool typedCorner(OdEdCommandContext* context, OdDbDatabase* database, const QString& text, OdGePoint3d& corner)
{
  const OdDbUserIO* io = dynamic_cast<OdDbUserIO*>(context->userIO());
  // Without a drawing's user input there is no last point, so "@" counts from the origin.
  const OdGePoint3d last = io ? io->getLASTPOINT() : OdGePoint3d::kOrigin;
  return CKrUnitsFormatter(database).ParsePoint(CKrString(text), last, corner);
}

// The active view of the command's document; without one, the message goes
// to the command line.
CKrView* activeView(OdEdCommandContext* context, CKrCommandInput& input, const QString& noView,
                    CKrDocument*& document)
{
  // Also hands the document to the caller, who needs it for the drawing area's shape and the
  // device update.
  document = KrCommandDocumentOf(context);
  CKrView* view = document ? document->GetActiveKrView() : nullptr;
  if (!view)
    input.write(QLatin1Char('\n') + noView);
  return view;
}

void updateDevice(CKrDocument* document)
{
  if (CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr)
    device->UpdateView();
}
// ZOOM in the current viewport of a sheet: its view of the model changes.
// Extents and All fit the model, a window fits the two corners (model
// points), "nXP" sets the viewport's scale (paper units per model unit),
// "n" and "nX" scale its view.
void zoomViewport(OdEdCommandContext* context, CKrCommandInput& input, OdDbDatabase* database,
                  const OdDbObjectId& viewportId)
{
  OdDbViewportPtr viewport = OdDbViewport::cast(viewportId.openObject(OdDb::kForWrite));
  if (viewport.isNull())
    return;
  if (viewport->isLocked())
  {
    input.write(QLatin1Char('\n') + trZoom("The viewport's display is locked."));
    return;
  }
  // answer.is() goes by the position in this list, so the order matters: Window is 2 here but 3 in
  // the list of CKrZoomCommand, where Previous comes before it.
  const CKrKeywords keywords(trZoom("All Extents Window"), QStringLiteral("All Extents Window"));
  const CKrKeywords none;
  for (;;)
  {
    QString text;
    const CKrAnswer answer = input.string(
        trZoom("Specify corner of window, enter a scale factor (nX or nXP)"), keywords, QString(), text);
    OdGePoint3d first, second;
    if (answer.is(0) || answer.is(1))
    {
      CKrViewportCreator::LookAtModel(viewport.get(), database);
      return;
    }
    if (answer.isEnter() || (answer.isValue() && text.trimmed().isEmpty()))
      return;
    // After Window the corner is asked for; otherwise the typed text is tried as a point first and
    // as a scale only if that fails.
    const bool window = answer.is(2) ? input.point(trZoom("Specify first corner"), none, first).isValue()
                                     : answer.isValue() && typedCorner(context, database, text, first);
    if (window)
    {
      if (!input.corner(trZoom("Specify opposite corner"), none, second, first).isValue())
        return;
      const double width = std::fabs(second.x - first.x), height = std::fabs(second.y - first.y);
      // Written as a negation so that a width or height that is not a number is refused too.
      if (!(width > 0.0 && height > 0.0))
      {
        input.write(QLatin1Char('\n') + trZoom("The window has no area."));
        return;
      }
      viewport->setViewCenter(OdGePoint2d((first.x + second.x) / 2.0, (first.y + second.y) / 2.0));
      // The height must also make room for the width. In a viewport of 200 by 100, a window of 50
      // by 10 needs 50 * 100 / 200 = 25, not 10. The tiny lower bound keeps a viewport without
      // width from dividing by zero.
      viewport->setViewHeight(std::max(height, width * viewport->height() / std::max(viewport->width(), 1e-12)));
      return;
    }
    CKrZoomScale scale;
    if (!answer.isValue() || !KrParseZoomScale(text, scale))
    {
      input.write(QLatin1Char('\n') + trZoom("Requires a point, a positive scale factor (n, nX or nXP) or an option."));
      continue;
    }
    // In a viewport "2" and "2x" do the same and halve the view height; the limits play no part
    // here.
    if (scale.kind == CKrZoomScale::kPaper)
      viewport->setCustomScale(scale.factor);
    else
      viewport->setViewHeight(viewport->viewHeight() / scale.factor);
    return;
  }
}
} // namespace

bool KrParseZoomScale(const QString& text, CKrZoomScale& scale)
{
  // The sign may only be a plus, so "-2" does not match. ".5x", "5." and "1e2xp" do.
  static const QRegularExpression pattern(QStringLiteral("^\\s*([+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*(xp|x)?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch())
    return false;
  const double factor = match.captured(1).toDouble();
  // "0" passes the pattern and is stopped here, as is a number too large for a double. scale is
  // written only after this point, so a refused text leaves it unchanged.
  if (!(factor > 0.0) || !std::isfinite(factor))
    return false;
  const QString suffix = match.captured(2).toLower();
  scale.factor = factor;
  scale.kind = suffix.isEmpty() ? CKrZoomScale::kLimits
               : suffix == QLatin1String("x") ? CKrZoomScale::kCurrent
                                              : CKrZoomScale::kPaper;
  return true;
}

void KrReleaseViewHistory() { history().clear(); }

OdString CKrZoomCommand::globalName() const { return L"ZOOM"; }

OdUInt32 CKrZoomCommand::flags() const { return kViewCommand | kTransparent | kNoUndoRecord; }

void CKrZoomCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  CKrDocument* document = nullptr;
  CKrView* view = activeView(context, input, trZoom("There is no view to zoom."), document);
  if (!view)
    return;
  OdDbDatabase* database = nullptr;
  try
  {
    database = KrCommandDatabaseOf(context);
  }
  catch (const OdError&)
  {
  }
  // A null database gives a null id, so ZOOM then goes on with the view itself.
  const OdDbObjectId viewportId = KrCurrentSheetViewport(database);
  if (!viewportId.isNull())
  {
    zoomViewport(context, input, database, viewportId);
    updateDevice(document);
    return;
  }
  const CKrKeywords keywords(trZoom("All Extents Previous Window"), QStringLiteral("All Extents Previous Window"));
  const CKrKeywords none;
  // Both corners are turned into eye coordinates, so the window is a rectangle on the picture. Two
  // points that differ only along the line of sight therefore have no area.
  auto window = [&](const OdGePoint3d& first) {
    OdGePoint3d second;
    if (!input.corner(trZoom("Specify opposite corner"), none, second, first).isValue())
      return;
    EyeBox box = eyeBoxOf(*view, first, first);
    box.add(eyeBoxOf(*view, second, second));
    if (box.maxX - box.minX <= 0.0 || box.maxY - box.minY <= 0.0)
    {
      input.write(QLatin1Char('\n') + trZoom("The window has no area."));
      return;
    }
    change(*view, fitted(*view, box, shapeOf(*view, document)));
  };
  for (;;)
  {
    QString text;
    const CKrAnswer answer = input.string(
        trZoom("Specify corner of window, enter a scale factor (nX or nXP)"), keywords, QString(), text);
    if (answer.is(0) || answer.is(1)) // All, Extents
    {
      // Extents uses this box alone; All also takes in the limits, so it shows whichever reaches
      // farther on each side.
      EyeBox box = extentsOf(*view, database);
      if (answer.is(0) && database)
        box.add(limitsOf(*view, database));
      if (!box.valid)
      {
        input.write(QLatin1Char('\n') + trZoom("The drawing shows nothing."));
        return;
      }
      change(*view, fitted(*view, box, shapeOf(*view, document)));
      break;
    }
    if (answer.is(2)) // Previous
    {
      std::deque<ViewState>& previous = history()[view];
      if (previous.empty())
      {
        input.write(QLatin1Char('\n') + trZoom("No previous view saved."));
        return;
      }
      // Uses apply, not change: the view being left is not saved, so each further Previous goes
      // one step back instead of switching between two views.
      apply(*view, previous.back());
      previous.pop_back();
      break;
    }
    if (answer.is(3)) // Window
    {
      OdGePoint3d first;
      if (!input.point(trZoom("Specify first corner"), none, first).isValue())
        return;
      window(first);
      break;
    }
    // Checked before the kind of answer, so an answer without text ends the command instead of
    // asking again.
    if (answer.isEnter() || text.trimmed().isEmpty())
      return;
    if (!answer.isValue())
      continue;
    OdGePoint3d corner;
    // The point comes first: a text the formatter accepts as a point never reaches the scale
    // parser.
    if (typedCorner(context, database, text, corner))
    {
      window(corner);
      break;
    }
    CKrZoomScale scale;
    if (!KrParseZoomScale(text, scale))
    {
      input.write(QLatin1Char('\n') + trZoom("Requires a point, a positive scale factor (n, nX or nXP) or an option."));
      continue;
    }
    change(*view, scaledBy(*view, scale, database, shapeOf(*view, document)));
    break;
  }
  updateDevice(document);
}

OdString CKrPanCommand::globalName() const { return L"PAN"; }

OdUInt32 CKrPanCommand::flags() const { return kViewCommand | kTransparent | kNoUndoRecord; }

void CKrPanCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  CKrDocument* document = nullptr;
  CKrView* view = activeView(context, input, trPan("There is no view to pan."), document);
  if (!view)
    return;
  OdGePoint3d base;
  if (!input.point(trPan("Specify base point or displacement"), CKrKeywords(), base).isValue())
    return;
  OdGePoint3d second;
  const CKrAnswer answer = input.point(trPan("Specify second point"), CKrKeywords(), second, &base);
  OdGeVector3d displacement;
  // Enter makes the first point the displacement itself, measured from the origin: 5,3 moves the
  // drawing by 5 and 3.
  if (answer.isEnter())
    displacement = base - OdGePoint3d();
  else if (answer.isValue())
    displacement = second - base;
  else
    return;
  // Only the part across the line of sight moves the picture.
  ViewState state = capture(*view);
  OdGeVector3d sight = state.target - state.position;
  const double length = sight.length();
  if (length > 0.0)
  {
    // Made one unit long, so that the dot product is the length along the sight. Looking down z, a
    // displacement of 5,3,2 loses its 2 and becomes 5,3,0. An eye placed on its target has no
    // direction, and nothing is taken off.
    sight = sight * (1.0 / length);
    displacement = displacement - sight * displacement.dotProduct(sight);
  }
  // A move of nothing ends here, so it takes no place among the previous views.
  if (displacement.length() <= 0.0)
    return;
  // The camera goes the opposite way, which makes the drawing appear to move by the displacement.
  // Moving both points keeps the direction of view.
  state.target = state.target - displacement;
  state.position = state.position - displacement;
  change(*view, state);
  updateDevice(document);
}

OdString CKrRegenCommand::globalName() const { return L"REGEN"; }

void CKrRegenCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  if (!device)
    return;
  // The graphics are made again before the update, so that the update draws the new ones.
  device->RefreshGraphics();
  device->UpdateView();
}
