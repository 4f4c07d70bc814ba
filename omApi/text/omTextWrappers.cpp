/*
 * Reads and writes single-line text entities for the three wrapper classes and maps the kit's
 * horizontal and vertical modes to one justification number and back. A public call on a wrapper
 * ends in omTextImpl or in the wrapper's own method, which checks the arguments and passes a
 * callback to get or set, or to changeText on top of set; the callback does the work on the
 * entity. Justification decides which point anchors a text, so code that moves a point looks at
 * the modes first.
 */
#include "omTextWrappers.h"

#include "values/omMathObjects.h"

#include <kernel/KrString.h>

#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>

#include <cmath>

void omSetRealPosition(OdDbText* text, const OdGePoint3d& point)
{
  const int h = text->horizontalMode(), v = text->verticalMode();
  // Aligned and fitted texts run between two points, so this branch writes the position alone
  // instead of shifting the whole text.
  if (v == OdDb::kTextBase && (h == OdDb::kTextAlign || h == OdDb::kTextFit))
  {
    text->setPosition(point);
    return;
  }
  // Read before the mirror flags are cleared, so the shift is measured from the position the text
  // has now.
  const OdGePoint3d current = text->position();
  const bool inX = text->isMirroredInX(), inY = text->isMirroredInY();
  text->mirrorInX(false);
  text->mirrorInY(false);
  // The shift is a difference, so the alignment point travels along: from position (2, 0, 0) to
  // point (5, 1, 0) everything moves by (3, 1, 0).
  text->transformBy(OdGeMatrix3d::translation(point - current));
  text->mirrorInX(inX);
  text->mirrorInY(inY);
}

// Numbers 1 to 3 stand on the base line, 4 to 6 are align, middle and fit, and then come three
// rows of three starting at 7 (top), 10 (middle) and 13 (bottom). Right and top, h 2 with v 3,
// gives 7 + 2 = 9.
int omTextJustificationOf(int h, int v)
{
  // These three modes ignore v: h 4 with v 2 still gives 5, and textModesOf turns 5 back into h 4
  // with v 0.
  if (h >= 3 && h <= 5)
    return h + 1;
  if (h < 0 || h > 2)
    return 0;
  switch (v)
  {
  case 0: return 1 + h;
  case 1: return 13 + h;
  case 2: return 10 + h;
  case 3: return 7 + h;
  default: return 0;
  }
}

namespace
{
// The kit's modes of a justification 1 to 15.
void textModesOf(int j, OdDb::TextHorzMode* h, OdDb::TextVertMode* v)
{
  // Indexed by row, which runs opposite to the kit's numbering of the vertical modes. For j 12 the
  // row is (12 - 7) / 3 + 1 = 2, so v is 2 and h is 5 % 3 = 2.
  static const int kVertical[] = {0, 3, 2, 1};  // base line, top, middle, bottom
  // The caller must have checked the range 1 to 15, since j 16 would give row 4, past the end of
  // the table.
  const int row = j <= 6 ? 0 : (j - 7) / 3 + 1;
  *h = static_cast<OdDb::TextHorzMode>(j <= 6 ? j - 1 : (j - 7) % 3);
  *v = static_cast<OdDb::TextVertMode>(kVertical[row]);
}

bool finiteTextPoint(double x, double y, double z) { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
} // namespace

// Null pointers are refused before anything is written. The coordinates are assigned after a
// successful read, so without zeroed a failure leaves the caller's values in place.
template <class U, class Kit>
int omTextImpl<U, Kit>::getPoint(double* x, double* y, double* z, bool alignment, bool zeroed)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  if (zeroed)
    *x = *y = *z = 0.0;
  OdGePoint3d point;
  if (this->get(&point, [&](OdDbEntity* e) { return alignment ? text(e)->alignmentPoint() : text(e)->position(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

template <class U, class Kit>
int omTextImpl<U, Kit>::getJustification(omTextJustification_e* out)
{
  int j = 0;
  // j is also 0 after a good read when the mode pair has no number; that counts as a failure and
  // leaves out untouched.
  if (out == nullptr || this->get(&j, [](OdDbEntity* e) {
        return omTextJustificationOf(text(e)->horizontalMode(), text(e)->verticalMode());
      }) == 0 || j == 0)
    return 0;
  *out = static_cast<omTextJustification_e>(j);
  return 1;
}

// The text keeps its anchor: the alignment point, or the position of a
// text left on the base line.
template <class U, class Kit>
int omTextImpl<U, Kit>::putJustification(omTextJustification_e value)
{
  const int j = static_cast<int>(value);
  return this->set([&](OdDbEntity* e) {
    OdDbText* t = text(e);
    const bool left = t->horizontalMode() == OdDb::kTextLeft && t->verticalMode() == OdDb::kTextBase;
    // Read while the old modes are still set, because they tell which of the two points is the
    // anchor.
    const OdGePoint3d kept = left ? t->position() : t->alignmentPoint();
    if (j < 1 || j > 15)
      return eInvalidInput;
    OdDb::TextHorzMode h;
    OdDb::TextVertMode v;
    textModesOf(j, &h, &v);
    t->setHorizontalMode(h);
    t->setVerticalMode(v);
    t->setAlignmentPoint(kept);
    return eOk;
  });
}

template <class U, class Kit>
int omTextImpl<U, Kit>::getStyle(QString* out)
{
  if (out == nullptr)
    return 0;
  OdDbEntityPtr entity = this->GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  // Stays null when the style record cannot be opened; the getter then fails without writing to
  // out.
  OdDbSymbolTableRecordPtr style = OdDbSymbolTableRecord::cast(text(entity.get())->textStyle().openObject().get());
  if (style.isNull())
    return 0;
  *out = CKrString(style->getName()).toQString();
  return 1;
}

// An unknown name, or a text in no drawing, is refused (eKeyNotFound, eNoDatabase).
template <class U, class Kit>
int omTextImpl<U, Kit>::putStyle(const QString& name)
{
  return this->set([&](OdDbEntity* e) { return text(e)->setTextStyle(CKrString(name).toOdString()); });
}

template <class U, class Kit>
int omTextImpl<U, Kit>::moveTo(double x, double y, double z, bool refuseLocked)
{
  if (!finiteTextPoint(x, y, z))
    return 0;
  return this->set([&](OdDbEntity* e) {
    // Null for a note or a definition, so the lock concerns attributes alone. The refusal comes
    // before the entity is changed.
    OdDbAttribute* attribute = OdDbAttribute::cast(e).get();
    if (refuseLocked && attribute != nullptr && attribute->lockPositionInBlock())
      return eNotApplicable;
    omSetRealPosition(text(e), OdGePoint3d(x, y, z));
    return eOk;
  });
}

template <class U, class Kit>
int omTextImpl<U, Kit>::getNormal(omMathVector** out)
{
  return this->getVector(out, [](OdDbEntity* e) { return text(e)->normal(); });
}

template <class U, class Kit>
int omTextImpl<U, Kit>::setNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omMathVector_o::valueOf(value);
  // A zero-length vector gives the text no plane to lie in, so it is refused like a null object or
  // a component that is not finite.
  if (normal == nullptr || !finiteTextPoint(normal->x, normal->y, normal->z) || normal->isZeroLength(OdGeContext::gTol))
    return 0;
  const OdGeVector3d vector = *normal;
  return this->set([&](OdDbEntity* e) {
    text(e)->setNormal(vector);
    return eOk;
  });
}

template <class U, class Kit>
int omTextImpl<U, Kit>::putSpacing(double factor)
{
  // The negated comparison also refuses NaN, which is not greater than zero; isfinite then stops
  // infinity.
  if (!(factor > 0.0) || !std::isfinite(factor))
    return 0;
  return this->set([&](OdDbEntity* e) {
    text(e)->setWidthFactor(factor);
    return eOk;
  });
}

// The callback always answers eOk, so a failure comes from set and not from the kit setter that
// change runs.
template <class U, class Kit>
template <class Change>
int omTextImpl<U, Kit>::changeText(Change change)
{
  // A write open on a locked layer comes back read only, so the kit refuses.
  return this->set([&](OdDbEntity* e) {
    change(static_cast<Kit*>(e));
    return eOk;
  });
}

// The member bodies are in this source file, so each pair a wrapper uses must be instantiated
// here, or the inline overrides in the header do not link. These lines do not cover changeText,
// which is itself a template, so its callers belong in this file.
template class omTextImpl<omSimpleNote_u, OdDbText>;
template class omTextImpl<omAttributeInstance_u, OdDbAttribute>;
template class omTextImpl<omAttributeDefinition_u, OdDbAttributeDefinition>;

// --- The simple note ---

omSimpleNote_o::omSimpleNote_o(omObject* parent, const OdDbObjectId& id) : omSimpleNote_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(24));
}

omSimpleNote_o::omSimpleNote_o(omObject* parent, const OdSmartPtr<OdDbText>& note)
  : omSimpleNote_f(parent, OdDbObjectPtr(note.get()))
{
  setOmType(static_cast<omObjectType_e>(24));
}

int omSimpleNote_o::get_Contents(QString* out)
{
  return get(out, [](OdDbEntity* e) { return CKrString(text(e)->textString()).toQString(); });
}

int omSimpleNote_o::put_Contents(const QString& contents)
{
  return changeText([&](OdDbText* t) { t->setTextString(CKrString(contents).toOdString()); });
}

int omSimpleNote_o::SetAlignmentPoint(double x, double y, double z)
{
  // Opening for write up front makes a note that cannot be changed return 0, ahead of the path
  // below that returns 1 without touching it.
  if (!finiteTextPoint(x, y, z) || GetEntityPtr(true).isNull())
    return 0;
  omTextJustification_e j = static_cast<omTextJustification_e>(0);
  get_Justify(&j);
  const int value = static_cast<int>(j);
  // Values 4 and 6 are aligned and fitted, 1 is left on the base line; for these the position
  // takes the point as well.
  if (value == 4 || value == 6 || value == 1)
    SetPosition(x, y, z);
  // j is still 0 when the modes have no justification number, and the note then stays as it is.
  if (value < 1 || value > 15)
    return 1;
  // A left note is anchored by its position, which was set above, so its alignment point goes to
  // the origin.
  const OdGePoint3d point = value == 1 ? OdGePoint3d() : OdGePoint3d(x, y, z);
  return changeText([&](OdDbText* t) { t->setAlignmentPoint(point); });
}

// --- The attribute ---

omAttribute_o::omAttribute_o(omObject* parent, const OdDbObjectId& id) : omAttributeInstance_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(10));
}

int omAttribute_o::GetName(QString* out)
{
  return get(out, [](OdDbEntity* e) { return CKrString(static_cast<OdDbAttribute*>(e)->tag()).toQString(); });
}

int omAttribute_o::get_Value(QString* out)
{
  return get(out, [](OdDbEntity* e) { return CKrString(text(e)->textString()).toQString(); });
}

int omAttribute_o::put_Value(const QString& value)
{
  return changeText([&](OdDbAttribute* a) { a->setTextString(CKrString(value).toOdString()); });
}

// A left-justified attribute keeps its points.
int omAttribute_o::SetAlignmentPoint(double x, double y, double z)
{
  if (!finiteTextPoint(x, y, z) || GetEntityPtr(true).isNull())
    return 0;
  omTextJustification_e j = static_cast<omTextJustification_e>(0);
  // A mode pair without a number is handled like left: the call succeeds and changes nothing.
  if (get_Justification(&j) == 0 || static_cast<int>(j) == 1)
    return 1;
  return changeText([&](OdDbAttribute* a) { a->setAlignmentPoint(OdGePoint3d(x, y, z)); });
}

// --- The attribute definition ---

omAttributeDefinition_o::omAttributeDefinition_o(omObject* parent, const OdDbObjectId& id)
  : omAttributeDefinition_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(8));
}

omAttributeDefinition_o::omAttributeDefinition_o(omObject* parent,
                                                 const OdSmartPtr<OdDbAttributeDefinition>& definition)
  : omAttributeDefinition_f(parent, OdDbObjectPtr(definition.get()))
{
  setOmType(static_cast<omObjectType_e>(8));
}

// Numbers other than 2 and 3 read the text string, which holds the default value of a definition.
int omAttributeDefinition_o::Get(int which, QString* out)
{
  return get(out, [&](OdDbEntity* e) {
    OdDbAttributeDefinition* d = static_cast<OdDbAttributeDefinition*>(e);
    return CKrString(which == 2 ? d->tag() : which == 3 ? d->prompt() : d->textString()).toQString();
  });
}

int omAttributeDefinition_o::Put(int which, const QString& value)
{
  const OdString kit = CKrString(value).toOdString();
  return changeText([&](OdDbAttributeDefinition* d) {
    if (which == 2)
      d->setTag(kit);
    else if (which == 3)
      d->setPrompt(kit);
    else
      d->setTextString(kit);
  });
}

int omAttributeDefinition_o::SetAlignmentPoint(double x, double y, double z)
{
  if (!finiteTextPoint(x, y, z) || GetEntityPtr(true).isNull())
    return 0;
  omTextJustification_e j = static_cast<omTextJustification_e>(0);
  if (get_Justification(&j) == 0 || static_cast<int>(j) == 1)
    return 1;
  return changeText([&](OdDbAttributeDefinition* d) { d->setAlignmentPoint(OdGePoint3d(x, y, z)); });
}
