// Placing a block interactively: the destination, then the scale and the
// rotation when asked, with a preview of the block following the cursor.
// Nothing is inserted into the drawing; a block brought in from a drawing
// file stays only when the prompt ends with a placement (it is then brought
// in once more, recorded for undo as a change of the running command).
#pragma once

#include "omPrompt.h"

#include <kernel/KrTracker.h>
#include <kit/DbBlockReference.h>
#include <kit/GePlane.h>
#include <kit/GeScale3d.h>
#include <kit/GeVector3d.h>

#include <memory>

class CKrDocument;

// Changes to a drawing that are taken back whole when the scope ends: made
// in a transaction that is aborted, with undo recording off meanwhile, so
// that the drawing and its undo history are as they were before.
class omUnrecordedChanges
{
public:
  explicit omUnrecordedChanges(OdDbDatabase* database);
  ~omUnrecordedChanges();
  omUnrecordedChanges(const omUnrecordedChanges&) = delete;
  omUnrecordedChanges& operator=(const omUnrecordedChanges&) = delete;

private:
  OdDbDatabase* m_database;
  bool m_wasDisabled;
};

// A block reference outside the drawing that follows the cursor.
class omElasticInsertTracker : public CKrEdInputTracker
{
public:
  ~omElasticInsertTracker() override;
  omElasticInsertTracker(CKrDocument* document, const OdDbObjectId& block, const OdGePoint3d& position,
                         const OdGeScale3d& scale, double rotation, const OdGePlane& plane);
  void setValue(const OdGePoint3d& point) override;
  void Draw(CKrTrackerContext* context) const override;
  // The base point becomes the position plus v, the offset -v.
  void overrideInsertionPoint(const OdGeVector3d& v);
  OdGePoint3d getBlockReferenceInsertionPoint() const;
  // The scale the last cursor position gave (a scale tracker keeps it even
  // where it is too small to be shown); (1, 1, 1) before any.
  OdGeScale3d scale() const;
  // true holds the preview still and puts a copy of it into the current
  // space of the drawing, so that object snaps find points on it; false
  // takes the copy out again, the drawing and its undo history as they were.
  void disableUpdate(bool freeze);
  // An angle in the plane as a rotation about Z in the plane's own system,
  // from 0 up to a whole turn.
  static double AngleToRotation(const OdGePlane& plane, double angle);

protected:
  OdDbBlockReferencePtr m_reference;
  OdDbDatabase* m_database = nullptr;
  std::unique_ptr<omUnrecordedChanges> m_shown;
  OdGePlane m_plane;
  OdGePoint3d m_base;
  OdGeVector3d m_offset;
  OdGeScale3d m_scale{1.0, 1.0, 1.0};
  // The offset scaled in the plane's axes by the factors.
  OdGeVector3d scaledOffset(const OdGeScale3d& factors) const;
};

// The scale factors in X and Y follow the cursor from the base point.
class omElasticInsertScaleTracker : public omElasticInsertTracker
{
public:
  using omElasticInsertTracker::omElasticInsertTracker;
  void setValue(const OdGePoint3d& point) override;
};

// All three scale factors are the distance of the cursor from the position.
class omElasticInsertScaleUniformTracker : public omElasticInsertTracker
{
public:
  using omElasticInsertTracker::omElasticInsertTracker;
  void setValue(const OdGePoint3d& point) override;
};

// The rotation follows the direction from the base point to the cursor.
class omElasticInsertAngleTracker : public omElasticInsertTracker
{
public:
  using omElasticInsertTracker::omElasticInsertTracker;
  void setValue(const OdGePoint3d& point) override;
};

class omPromptForBlockInsertion : public omPrompt
{
public:
  int DoUserInput() override;

  QString blockName;
  bool askScale = false;
  OdGeScale3d defaultScale;
  bool askRotation = false;
  double defaultRotation = 0.0;
  OdGePoint3d insertionPoint;
  OdGeScale3d scale;
  double rotation = 0.0;

private:
  struct Placing;
  int place(Placing& placing);
  int askReferencePoint(Placing& placing, omElasticInsertTracker& preview);
  int askDestination(Placing& placing);
  int askScaleStep(Placing& placing);
  int askTypedScale(Placing& placing, const QString& typed, bool uniform, bool* done);
  int askRotationStep(Placing& placing);
};
