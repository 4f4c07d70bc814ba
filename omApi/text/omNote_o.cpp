/*
 * Reads and changes a multi-line text entity through methods that return 1 for success and 0 for
 * refusal. A getter passes get a small function that runs on the entity, then checks or converts
 * what came back before it reaches the caller. A setter checks its argument and goes through
 * change or set, where the kit object is written. The interface's enums are handled as plain
 * numbers, so their range is tested before they are cast to or from the kit's enums.
 */
#include "omNote_o.h"

#include "values/omMathObjects.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrString.h>

#include <kit/OdError.h>

#include <cmath>

namespace
{
const double kNoteLineSpacing = 1.6666666666666667;  // line distance per text height at factor 1
} // namespace

omNote_o::omNote_o(omObject* parent, const OdDbObjectId& id) : omNote_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(30));
}

// Takes the object itself where the other constructor takes an id. The base receives a smart
// pointer of its own on the same object.
omNote_o::omNote_o(omObject* parent, const OdSmartPtr<OdDbMText>& note) : omNote_f(parent, OdDbObjectPtr(note.get()))
{
  setOmType(static_cast<omObjectType_e>(30));
}

int omNote_o::get_Direction(omNoteDirection_e* out)
{
  int flow = 0;
  if (out == nullptr || get(&flow, [](OdDbEntity* e) { return static_cast<int>(note(e)->flowDirection()); }) == 0)
    return 0;
  // Folds five kit values into three: 1 and 2 give 1, 3 and 4 give 2, and 5 gives 3. For another
  // value out keeps what it held, though the call still returns 1.
  if (flow >= 1 && flow <= 5)
    *out = static_cast<omNoteDirection_e>(flow <= 2 ? 1 : flow <= 4 ? 2 : 3);
  return 1;
}

int omNote_o::put_Direction(omNoteDirection_e direction)
{
  const int value = static_cast<int>(direction);
  // Indexed by direction minus 1. Reading folds pairs of kit values together, so a stored 2 reads
  // as 1 and is written back as kLtoR.
  static const OdDbMText::FlowDirection kFlows[] = {OdDbMText::kLtoR, OdDbMText::kTtoB, OdDbMText::kByStyle};
  return change([&](OdDbMText* m) {
    if (value >= 1 && value <= 3)
      m->setFlowDirection(kFlows[value - 1]);
  });
}

int omNote_o::get_Justify(omNoteJustification_e* out)
{
  int attachment = 0;
  if (out == nullptr || get(&attachment, [](OdDbEntity* e) { return static_cast<int>(note(e)->attachment()); }) == 0)
    return 0;
  if (attachment >= 1 && attachment <= 9)
    *out = static_cast<omNoteJustification_e>(attachment);
  return 1;
}

int omNote_o::put_Justify(omNoteJustification_e justification)
{
  const int j = static_cast<int>(justification);
  // The corners of each attachment's point: top left 0, top right 1, bottom left 2, bottom right 3.
  static const int kCorners[9][2] = {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 2}, {2, 3}, {3, 3}};
  return change([&](OdDbMText* m) {
    if (j < 1 || j > 9)
      return;
    // The box is measured before the location or the attachment changes, since both decide where
    // the text, and with it the corners, lies.
    OdGePoint3dArray corners;
    m->getBoundingPoints(corners);
    const int a = kCorners[j - 1][0], b = kCorners[j - 1][1];
    // In each pair b is at least a, so this one test covers both indexes.
    if (corners.size() <= static_cast<unsigned>(b))
      throw OdError(eInvalidIndex);
    // The midpoint of the two corners. For 5 the pair is 0 and 3: with corners at (0, 10) and (20,
    // 0) the point is (10, 5), the center of the box. For 1 both are corner 0, so the offset is
    // zero and the corner itself results.
    const OdGePoint3d point = corners[a] + (corners[b] - corners[a]) * 0.5;
    m->setLocation(point);
    m->setAttachment(static_cast<OdDbMText::AttachmentPoint>(j));
  });
}

int omNote_o::get_LineSpacingStyle(omNoteLineSpacingStyle_e* out)
{
  int style = 0;
  if (out == nullptr || get(&style, [](OdDbEntity* e) { return static_cast<int>(note(e)->lineSpacingStyle()); }) == 0)
    return 0;
  if (style == 1 || style == 2)
    *out = static_cast<omNoteLineSpacingStyle_e>(style);
  return 1;
}

int omNote_o::put_LineSpacingStyle(omNoteLineSpacingStyle_e style)
{
  const int value = static_cast<int>(style);
  return change([&](OdDbMText* m) {
    if (value == 1 || value == 2)
      m->setLineSpacingStyle(static_cast<OdDb::LineSpacingStyle>(value));
  });
}

int omNote_o::get_LineSpaceDistance(double* out)
{
  // Factor 1 on text of height 3 gives 1 * 1.6667 * 3 = 5 drawing units from line to line.
  return get(out, [](OdDbEntity* e) { return note(e)->lineSpacingFactor() * kNoteLineSpacing * note(e)->textHeight(); });
}

int omNote_o::put_LineSpaceDistance(double distance)
{
  return set([&](OdDbEntity* e) {
    // Reverses get_LineSpaceDistance, so the result depends on the present text height: a distance
    // of 5 on text of height 3 stores factor 1.
    const double factor = distance / (note(e)->textHeight() * kNoteLineSpacing);
    // Written as a negated range so that NaN fails too. A text height of zero gives infinity or
    // NaN above and is refused here as well. For text of height 3 the accepted distances run from
    // 1.25 to 20.
    if (!(factor >= 0.25 && factor <= 4.0))
      return eInvalidInput;
    note(e)->setLineSpacingFactor(factor);
    return eOk;
  });
}

int omNote_o::put_LineSpaceFactor(double factor)
{
  if (!(factor >= 0.25 && factor <= 4.0))
    return 0;
  return change([&](OdDbMText* m) { m->setLineSpacingFactor(factor); });
}

int omNote_o::get_TextStyle(QString* out)
{
  if (out == nullptr)
    return 0;
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  // The note holds the style's id, so the record has to be opened to learn its name. An id that
  // opens to nothing leaves style null and out untouched.
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(note(entity.get())->textStyle().openObject().get());
  if (style.isNull())
    return 0;
  *out = CKrString(style->getName()).toQString();
  return 1;
}

int omNote_o::put_TextStyle(const QString& name)
{
  return set([&](OdDbEntity* e) { return note(e)->setTextStyle(CKrString(name).toOdString()); });
}

int omNote_o::get_Text(QString* out)
{
  return get(out, [](OdDbEntity* e) { return CKrString(note(e)->contents()).toQString(); });
}

int omNote_o::put_Text(const QString& text)
{
  const OdString contents = CKrString(text).toOdString();
  return change([&](OdDbMText* m) { m->setContents(contents); });
}

int omNote_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdGePoint3d point;
  // The point is read into a local first, so x, y and z keep their values when the read fails.
  if (get(&point, [](OdDbEntity* e) { return note(e)->location(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omNote_o::SetPosition(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return change([&](OdDbMText* m) { m->setLocation(OdGePoint3d(x, y, z)); });
}

int omNote_o::GetNormal(omMathVector** out)
{
  return getVector(out, [](OdDbEntity* e) { return note(e)->normal(); });
}

int omNote_o::SetNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  // An infinite or NaN component makes the length non-finite, and a vector of zero length within
  // the kit's tolerance has no direction. Both are refused before the note is opened.
  if (normal == nullptr || !std::isfinite(normal->length()) || normal->isZeroLength(OdGeContext::gTol))
    return 0;
  const OdGeVector3d vector = *normal;
  return change([&](OdDbMText* m) { m->setNormal(vector); });
}

int omNote_o::get_BackgroundFillColor(omColor** out)
{
  if (out == nullptr)
    return 0;
  OdCmColor color;
  if (get(&color, [](OdDbEntity* e) { return note(e)->getBackgroundFillColor(); }) == 0)
    return 0;
  omColor_o* made = new omColor_o(omWrapperLinks::application());
  made->SetOdColor(color);
  *out = made;
  return 1;
}

int omNote_o::put_BackgroundFillColor(omColor* color)
{
  // The cast gives null for a null color and for another implementation of omColor, so one test
  // covers both.
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  return change([&](OdDbMText* m) { m->setBackgroundFillColor(kit); });
}

int omNote_o::put_BackgroundBorderOffsetFactor(double factor)
{
  if (!(factor >= 1.0 && factor <= 5.0))
    return 0;
  return change([&](OdDbMText* m) { m->setBackgroundScaleFactor(factor); });
}
