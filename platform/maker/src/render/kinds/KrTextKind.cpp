// Texts (attributes and their definitions with them): one line at their
// position or alignment point, or fitted between the two.
#include "KrTextKind.h"

#include <maker/KrMTextCodes.h>

#include <kit/DbAttributeDefinition.h>
#include <kit/DbText.h>

#include <cmath>

namespace
{
class SingleLineTextKind : public KrKinds::TextKind
{
public:
  bool textRun(const OdDbEntity* entity, KrPaint::TextRun& run, KrPaint::FamilyCache* families) const override
  {
    const OdDbText* text = static_cast<const OdDbText*>(entity);
    const OdDb::TextHorzMode horizontal = text->horizontalMode();
    const OdDb::TextVertMode vertical = text->verticalMode();
    const bool fitted = horizontal == OdDb::kTextAlign || horizontal == OdDb::kTextFit;
    const bool aligned = !text->isDefaultAlignment() && !fitted;
    run.origin = aligned ? text->alignmentPoint() : text->position();
    if (aligned)
    {
      if (horizontal == OdDb::kTextCenter || horizontal == OdDb::kTextMid)
        run.alignX = 0.5;
      else if (horizontal == OdDb::kTextRight)
        run.alignX = 1.0;
      if (horizontal == OdDb::kTextMid || vertical == OdDb::kTextVertMid)
        run.alignY = 0.5;
      else if (vertical == OdDb::kTextTop)
        run.alignY = 1.0;
    }
    run.direction = directionOf(text->normal(), text->rotation());
    // Under a normal against the view's the text shows turned over its baseline.
    run.mirrored = text->normal().z < 0.0;
    run.widthFactor = text->widthFactor() > 0.0 ? text->widthFactor() : 1.0;
    // Special codes show as their signs; underlines and overlines they
    // toggle are drawn as a multi-line text's.
    const QString shown = QString::fromStdWString(shownString(text).str());
    run.lines = QStringList{KrTextWithSigns(shown)};
    if (KrTextHasToggles(shown))
      run.formatted = KrTextAsContents(shown);
    const KrPaint::StyleFace face = KrPaint::faceOf(text->textStyle(), families);
    run.family = face.family;
    run.bold = face.bold;
    run.italic = face.italic;
    run.height = text->height();
    run.oblique = text->oblique();
    if (fitted)
      fit(text, horizontal == OdDb::kTextFit, run);
    turn(text, fitted, run);
    return true;
  }

private:
  // The direction the rotation gives in the plane of the normal (from the
  // plane's x axis by the arbitrary axis rule), seen in the plan.
  static OdGeVector3d directionOf(const OdGeVector3d& normal, double rotation)
  {
    const OdGeVector3d n = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
    const double near = 1.0 / 64.0;
    const OdGeVector3d ox =
        (std::fabs(n.x) < near && std::fabs(n.y) < near ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis)
            .crossProduct(n)
            .normal();
    const OdGeVector3d dir = ox * std::cos(rotation) + n.crossProduct(ox) * std::sin(rotation);
    const OdGeVector3d plan(dir.x, dir.y, 0.0);
    return plan.isZeroLength() ? OdGeVector3d::kXAxis : plan.normal();
  }

  // A definition that a reference fills in shows its tag; a constant one its value.
  static OdString shownString(const OdDbText* text)
  {
    const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(text).get();
    return definition && !definition->isConstant() ? definition->tag() : text->textString();
  }

  // An aligned or fitted text runs from its position to its alignment
  // point: aligned ones grow or shrink whole, fitted ones only in width.
  static void fit(const OdDbText* text, bool widthOnly, KrPaint::TextRun& run)
  {
    const OdGeVector3d baseline = text->alignmentPoint() - text->position();
    const double wanted = std::hypot(baseline.x, baseline.y);
    if (!(wanted > 0.0))
    {
      // Between two points that coincide the text has no length: nothing shows.
      run.lines = QStringList();
      run.formatted.clear();
      return;
    }
    run.direction = OdGeVector3d(baseline.x / wanted, baseline.y / wanted, 0.0);
    const double length = KrPaint::runLength(run);
    if (!(length > 0.0))
      return;
    if (widthOnly)
      run.widthFactor *= wanted / length;
    else
      run.height *= wanted / length;
  }

  // Backwards texts run the other way with their glyphs turned over (a
  // fitted one still between its two points), upside-down ones have their
  // glyphs turned over their baseline.
  static void turn(const OdDbText* text, bool fitted, KrPaint::TextRun& run)
  {
    if (text->isMirroredInX())
    {
      if (fitted && (text->alignmentPoint() - text->position()).length() > 0.0)
        run.origin = text->alignmentPoint();
      run.direction = -run.direction;
      run.mirrored = !run.mirrored;
    }
    if (text->isMirroredInY())
      run.mirrored = !run.mirrored;
  }
};

OdStaticRxObject<SingleLineTextKind> s_textKind;
const KrEntityKinds::Row s_textRow(&OdDbText::desc, s_textKind);
} // namespace
