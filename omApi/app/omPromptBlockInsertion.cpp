// The block insertion prompt and its previews.
#include "omPromptBlockInsertion.h"

#include "object/omUtility.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUserIO.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>
#include <maker/KrInputPointManagerImpl.h>

#include <QCoreApplication>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace
{
const double kNonZero = 1e-10;

// The texts of the insert commands, in the user's language.
QString insertText(const char* text, const char* disambiguation = nullptr)
{
  return QCoreApplication::translate("CKrInsertCommands", text, disambiguation);
}

const char* const kInsertOption = "[GROUP INSERT] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kBlockOption = "[GROUP BLOCKREF] Command Option: Upper- and Lowercase letters are relevant.";

// An angle brought into [0, 2 pi).
double fullTurnAngle(double angle)
{
  const double turn = 2.0 * M_PI;
  const double reduced = std::fmod(angle, turn);
  return reduced < 0.0 ? (reduced + turn < turn ? reduced + turn : 0.0) : reduced;
}

// The point in the plane's own coordinates.
OdGeVector3d inPlane(const OdGePlane& plane, const OdGeVector3d& v)
{
  OdGePoint3d origin;
  OdGeVector3d u, w;
  plane.getCoordSystem(origin, u, w);
  const OdGeVector3d un = u.normal(), wn = w.normal();
  return OdGeVector3d(v.dotProduct(un), v.dotProduct(wn), v.dotProduct(plane.normal().normal()));
}

OdGePlane workingPlane(CKrDocument* document)
{
  auto* manager = document != nullptr ? dynamic_cast<CKrInputPointManagerImpl*>(document->GetKrInputPointManager())
                                      : nullptr;
  const OdGePlane* plane = manager != nullptr ? manager->GetWorkingPlane() : nullptr;
  return plane != nullptr ? *plane : OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis);
}

} // namespace

omElasticInsertTracker::omElasticInsertTracker(CKrDocument* document, const OdDbObjectId& block,
                                               const OdGePoint3d& position, const OdGeScale3d& scale,
                                               double rotation, const OdGePlane& plane)
    : m_reference(OdDbBlockReference::createObject()), m_plane(plane), m_base(position)
{
  if (document != nullptr && !document->GetKrDatabase().isNull())
  {
    m_database = document->GetKrDatabase().get();
    m_reference->setDatabaseDefaults(m_database);
  }
  m_reference->setBlockTableRecord(block);
  m_reference->setNormal(plane.normal());
  m_reference->setPosition(position);
  m_reference->setScaleFactors(scale);
  m_reference->setRotation(rotation);
}

omElasticInsertTracker::~omElasticInsertTracker() = default;

void omElasticInsertTracker::setValue(const OdGePoint3d& point)
{
  if (m_shown == nullptr)
    m_reference->setPosition(point + m_offset);
}

void omElasticInsertTracker::disableUpdate(bool freeze)
{
  if (!freeze)
    m_shown.reset();
  if (!freeze || m_database == nullptr || m_shown != nullptr)
    return;
  m_shown = std::make_unique<omUnrecordedChanges>(m_database);
  try
  {
    OdDbBlockReferencePtr shown = OdDbBlockReference::createObject();
    shown->setDatabaseDefaults(m_database);
    shown->setBlockTableRecord(m_reference->blockTableRecord());
    shown->setNormal(m_reference->normal());
    shown->setPosition(m_reference->position());
    shown->setScaleFactors(m_reference->scaleFactors());
    shown->setRotation(m_reference->rotation());
    OdDbBlockTableRecordPtr space = m_database->getActiveLayoutBTRId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(shown);
  }
  catch (const OdError&)
  {
    // the preview is then shown by its outline only
  }
}

void omElasticInsertTracker::overrideInsertionPoint(const OdGeVector3d& v)
{
  m_base = m_reference->position() + v;
  m_offset = -v;
}

OdGePoint3d omElasticInsertTracker::getBlockReferenceInsertionPoint() const { return m_reference->position(); }

OdGeScale3d omElasticInsertTracker::scale() const { return m_scale; }

OdGeVector3d omElasticInsertTracker::scaledOffset(const OdGeScale3d& factors) const
{
  const OdGeVector3d offset = inPlane(m_plane, m_offset);
  OdGePoint3d origin;
  OdGeVector3d u, w;
  m_plane.getCoordSystem(origin, u, w);
  return u.normal() * offset.x * factors.sx + w.normal() * offset.y * factors.sy +
         m_plane.normal().normal() * offset.z * factors.sz;
}

double omElasticInsertTracker::AngleToRotation(const OdGePlane& plane, double angle)
{
  OdGePoint3d origin;
  OdGeVector3d u, w;
  plane.getCoordSystem(origin, u, w);
  const OdGeVector3d direction = u.normal() * std::cos(angle) + w.normal() * std::sin(angle);
  const OdGeVector3d local = OdGeMatrix3d::worldToPlane(plane.normal()) * direction;
  return fullTurnAngle(std::atan2(local.y, local.x));
}

void omElasticInsertTracker::Draw(CKrTrackerContext* context) const
{
  QPainter* painter = context != nullptr ? context->Painter() : nullptr;
  OdGeExtents3d box;
  if (painter == nullptr || m_reference->getGeomExtents(box) != eOk)
    return;
  const OdGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  QPolygonF outline;
  for (const OdGePoint3d& p : {lo, OdGePoint3d(hi.x, lo.y, lo.z), OdGePoint3d(hi.x, hi.y, lo.z),
                               OdGePoint3d(lo.x, hi.y, lo.z), lo})
    outline << context->ToDevice(p);
  painter->save();
  QPen pen(QColor(255, 255, 255));
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->drawPolyline(outline);
  painter->restore();
}

// A corner too close to an axis through the base point is kept as the scale
// (the prompt refuses it) but not shown.
void omElasticInsertScaleTracker::setValue(const OdGePoint3d& point)
{
  const OdGeVector3d v = inPlane(m_plane, point - m_base);
  m_scale = OdGeScale3d(v.x, v.y, 1.0);
  if (std::fabs(v.x) <= kNonZero || std::fabs(v.y) <= kNonZero)
    return;
  m_reference->setScaleFactors(m_scale);
  m_reference->setPosition(m_base + scaledOffset(m_scale));
}

void omElasticInsertScaleUniformTracker::setValue(const OdGePoint3d& point)
{
  const double factor = m_reference->position().distanceTo(point);
  m_scale = OdGeScale3d(factor);
  if (factor > kNonZero)
    m_reference->setScaleFactors(m_scale);
}

// The block turns about the base point; its offset from it is the scaled one.
void omElasticInsertAngleTracker::setValue(const OdGePoint3d& point)
{
  const OdGeVector3d v = inPlane(m_plane, point - m_base);
  if (v.length() <= kNonZero)
    return;
  const double angle = fullTurnAngle(std::atan2(v.y, v.x));
  m_reference->setRotation(AngleToRotation(m_plane, angle));
  m_reference->setPosition(m_base + scaledOffset(m_reference->scaleFactors()).rotateBy(angle, m_plane.normal()));
}

// ---------------------------------------------------------------------------
// The prompt

struct omPromptForBlockInsertion::Placing
{
  CKrDocument* document;
  CKrUserIO* io;
  OdDbObjectId block;
  OdGePoint3d destination;
  OdGePoint3d picked;
  OdGeVector3d offset;
  OdGeScale3d scale;
  double rotation;
  OdGePlane plane;
};

omUnrecordedChanges::omUnrecordedChanges(OdDbDatabase* database)
    : m_database(database), m_wasDisabled(database->isUndoRecordingDisabled())
{
  m_database->disableUndoRecording(true);
  m_database->startTransaction();
}

omUnrecordedChanges::~omUnrecordedChanges()
{
  try
  {
    m_database->abortTransaction();
  }
  catch (const OdError&)
  {
  }
  m_database->disableUndoRecording(m_wasDisabled);
}

// What the prompt adds to the drawing while it asks (a block brought in from
// a file, the preview shown for the reference point) is taken back at its
// end; a placement brings the block in again, now for good.
int omPromptForBlockInsertion::DoUserInput()
{
  Placing placing{GetKrDocument(), GetKrUserIO(), OdDbObjectId(), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(),
                  defaultScale, 0.0, OdGePlane()};
  if (placing.document == nullptr || placing.io == nullptr || placing.document->GetKrDatabase().isNull())
    return kKrResultError;
  OdDbDatabase* database = placing.document->GetKrDatabase().get();
  int code = kKrResultError;
  try
  {
    {
      omUnrecordedChanges scratch(database);
      code = place(placing);
    }
    if (code == kKrResultNormal && omUtility::getBlockDefinitionIdFromTableOrFile(blockName, database).isNull())
      code = kKrResultError;
  }
  catch (const OdError&)
  {
    code = kKrResultError;
  }
  return code;
}

int omPromptForBlockInsertion::place(Placing& placing)
{
  placing.block = omUtility::getBlockDefinitionIdFromTableOrFile(blockName, placing.document->GetKrDatabase().get());
  if (placing.block.isNull())
    return kKrResultError;
  {
    OdDbBlockTableRecordPtr record = placing.block.safeOpenObject();
    placing.destination = record->origin();
  }
  insertionPoint = placing.destination;
  placing.plane = workingPlane(placing.document);
  placing.rotation = omElasticInsertTracker::AngleToRotation(placing.plane, defaultRotation);
  int code = askDestination(placing);
  if (code == kKrResultNormal && askScale)
    code = askScaleStep(placing);
  if (code == kKrResultNormal && askRotation)
    code = askRotationStep(placing);
  return code;
}

// The preview holds still in the drawing while the point is picked.
int omPromptForBlockInsertion::askReferencePoint(Placing& placing, omElasticInsertTracker& preview)
{
  CKrUserIO* io = placing.io;
  preview.disableUpdate(true);
  io->Initget(0);
  OdGePoint3d reference(0, 0, 0);
  const int asked = io->GetPoint(io->GetPrompt(CKrString(insertText("Specify reference point"))), nullptr, nullptr,
                                 &reference, &preview, CKrString(), false, nullptr, nullptr);
  preview.disableUpdate(false);
  if (asked == kKrResultNormal)
    placing.offset = reference - preview.getBlockReferenceInsertionPoint();
  return asked;
}

int omPromptForBlockInsertion::askDestination(Placing& placing)
{
  CKrUserIO* io = placing.io;
  for (;;) {
    omElasticInsertTracker preview(placing.document, placing.block, placing.destination, placing.scale,
                                   placing.rotation, placing.plane);
    preview.overrideInsertionPoint(placing.offset);
    io->Initget(1, {CKrString(L"_referencePoint")}, {CKrString(insertText("reference Point", kInsertOption))});
    OdGePoint3d answer = placing.destination;
    const int code = io->GetPoint(io->GetPrompt(CKrString(insertText("Specify destination"))), nullptr, nullptr,
                                  &answer, &preview, CKrString(), false, nullptr, nullptr);
    if (code == kKrResultKeyword) {
      if (io->GetUserInput().toQString().compare(QStringLiteral("_REFERENCEPOINT"), Qt::CaseInsensitive) != 0)
        continue;
      if (askReferencePoint(placing, preview) == kKrResultCancel)
        return kKrResultCancel;
      continue;
    }
    if (code != kKrResultNormal)
      return code == kKrResultCancel ? kKrResultCancel : kKrResultError;
    placing.picked = answer;
    placing.destination = answer - placing.offset;
    preview.setValue(answer);
    insertionPoint = preview.getBlockReferenceInsertionPoint();
    return kKrResultNormal;
  }
}

int omPromptForBlockInsertion::askTypedScale(Placing& placing, const QString& typed, bool uniform, bool* done)
{
  CKrUserIO* io = placing.io;
  *done = false;
  double x = defaultScale.sx;
  CKrUnitsFormatter* formatter = io->GetUnitsFormatter();
  if (!typed.isEmpty() && (formatter == nullptr || !formatter->ParseReal(CKrString(typed), x)))
    return kKrResultNormal;
  if (std::fabs(x) <= kNonZero) {
    io->Write(CKrString(insertText("Value must be nonzero.")));
    return kKrResultNormal;
  }
  if (uniform) {
    placing.scale = OdGeScale3d(x);
    scale = placing.scale;
    *done = true;
    return kKrResultNormal;
  }
  double y = defaultScale.sy, z = defaultScale.sz;
  for (double* axis : {&y, &z}) {
    const double fallback = *axis;
    io->Initget(3);
    const QString text = axis == &y ? insertText("Specify Y-axis scale") : insertText("Specify Z-axis scale");
    const int code = io->GetDouble(io->GetPromptReal(CKrString(text), &fallback), &fallback, axis, nullptr, nullptr,
                                   CKrString(), nullptr);
    if (code != kKrResultNormal)
      return code == kKrResultCancel ? kKrResultCancel : kKrResultError;
  }
  placing.scale = OdGeScale3d(x, y, z);
  scale = placing.scale;
  *done = true;
  return kKrResultNormal;
}

int omPromptForBlockInsertion::askScaleStep(Placing& placing)
{
  CKrUserIO* io = placing.io;
  omElasticInsertScaleTracker byCorner(placing.document, placing.block, placing.destination, placing.scale,
                                       placing.rotation, placing.plane);
  omElasticInsertScaleUniformTracker uniformly(placing.document, placing.block, placing.destination, placing.scale,
                                               placing.rotation, placing.plane);
  byCorner.overrideInsertionPoint(placing.offset);
  uniformly.overrideInsertionPoint(placing.offset);
  bool uniform = false;
  for (;;) {
    omElasticInsertTracker& preview = uniform ? static_cast<omElasticInsertTracker&>(uniformly) : byCorner;
    if (uniform)
      io->Initget(128, {CKrString(L"_Corner")}, {CKrString(insertText("Corner", kBlockOption))});
    else
      io->Initget(128, {CKrString(L"_SCALE")}, {CKrString(insertText("uniform Scale", kBlockOption))});
    const CKrString prompt =
        io->GetPromptReal(CKrString(insertText("Specify X scale or specify opposite corner")), &defaultScale.sx);
    OdGePoint3d corner(0, 0, 0);
    const int code = io->GetPoint(prompt, nullptr, nullptr, &corner, &preview, CKrString(), false, nullptr, nullptr);
    if (code == kKrResultKeyword) {
      const QString typed = io->GetUserInput().toQString();
      if (typed.compare(QStringLiteral("_SCALE"), Qt::CaseInsensitive) == 0 ||
          typed.compare(QStringLiteral("_CORNER"), Qt::CaseInsensitive) == 0) {
        uniform = typed.compare(QStringLiteral("_SCALE"), Qt::CaseInsensitive) == 0;
        continue;
      }
      bool done = false;
      const int typedCode = askTypedScale(placing, typed, uniform, &done);
      if (typedCode != kKrResultNormal || done)
        return typedCode;
      continue;
    }
    if (code != kKrResultNormal)
      return code == kKrResultCancel ? kKrResultCancel : kKrResultError;
    preview.setValue(corner);
    const OdGeScale3d dragged = preview.scale();
    if (std::fabs(dragged.sx) > kNonZero && std::fabs(dragged.sy) > kNonZero) {
      placing.scale = dragged;
      insertionPoint = preview.getBlockReferenceInsertionPoint();
      scale = dragged;
      return kKrResultNormal;
    }
    io->Write(CKrString(insertText("Value must be nonzero.")));
  }
}

int omPromptForBlockInsertion::askRotationStep(Placing& placing)
{
  CKrUserIO* io = placing.io;
  omElasticInsertAngleTracker preview(placing.document, placing.block, placing.destination, placing.scale,
                                      placing.rotation, placing.plane);
  preview.overrideInsertionPoint(placing.offset);
  io->Initget(1);
  const CKrString prompt = io->GetPromptAngle(CKrString(insertText("Specify angle")), &placing.rotation, false);
  double answer = rotation;
  const int code = io->GetDirection(prompt, &placing.rotation, &placing.picked, &answer, nullptr, nullptr, CKrString(),
                                    false, nullptr, nullptr);
  if (code != kKrResultNormal)
    return code == kKrResultCancel ? kKrResultCancel : kKrResultError;
  rotation = answer;
  insertionPoint = preview.getBlockReferenceInsertionPoint();
  return kKrResultNormal;
}
