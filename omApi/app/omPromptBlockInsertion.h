// Placing a block interactively: the destination, then the scale and the
// rotation when asked, with a preview of the block following the cursor.
// Nothing is inserted into the drawing.
#pragma once

#include "omPrompt.h"

#include <kernel/KrTracker.h>
#include <kit/DbBlockReference.h>
#include <kit/GePlane.h>
#include <kit/GeScale3d.h>
#include <kit/GeVector3d.h>

class CKrDocument;

// A block reference outside the drawing that follows the cursor.
class omElasticInsertTracker : public CKrEdInputTracker
{
public:
  omElasticInsertTracker(CKrDocument* document, const OdDbObjectId& block, const OdGePoint3d& position,
                         const OdGeScale3d& scale, double rotation, const OdGePlane& plane);
  void setValue(const OdGePoint3d& point) override;
  void Draw(CKrTrackerContext* context) const override;
  // The base point becomes the position plus v, the offset -v.
  void overrideInsertionPoint(const OdGeVector3d& v);
  OdGePoint3d getBlockReferenceInsertionPoint() const;
  OdGeScale3d scale() const;
  // An angle in the plane as a rotation about Z in the plane's own system.
  static double AngleToRotation(const OdGePlane& plane, double angle);

protected:
  OdDbBlockReferencePtr m_reference;
  OdGePlane m_plane;
  OdGePoint3d m_base;
  OdGeVector3d m_offset;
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

private:
  OdGeVector3d m_startOffset;
  bool m_started = false;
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
  int askDestination(Placing& placing);
  int askScaleStep(Placing& placing);
  int askTypedScale(Placing& placing, const QString& typed, bool uniform, bool* done);
  int askRotationStep(Placing& placing);
};
