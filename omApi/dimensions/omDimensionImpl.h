// The dimension level of every dimension wrapper: text position, rotation and
// override, style, measurement, associativity, elevation and the default text
// position; and the general view that every typed dimension hands out.
#pragma once

#include "omDimensionStyle_o.h"
#include "object/omEntityImpl.h"
#include "omGeneralDimension_u.h"
#include "values/omMathObjects.h"

#include "object/omWrapperLookup.h"

#include <kit/DbDictionary.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbDimension.h>

#include <cmath>

// An angle beyond a whole turn either way folded into [-2π, 2π]; others unchanged.
inline double omNormalizeAngleInRadians(double angle)
{
  // The fold keeps the sign of the input: 7.0 becomes about 0.717 and -7.0 about -0.717. Exactly
  // one turn stays as it is, so a caller that needs a non-negative angle has to add a turn to a
  // negative result itself.
  const double turn = 6.283185307179586;
  return angle < -turn || angle > turn ? std::fmod(angle, turn) : angle;
}

// Every operation opens the dimension anew through openDimension and holds it only for the length
// of the call. Simple getters go through read and simple setters through change, so a lambda names
// just the kit call. Methods that fill two outputs, or need the database or the extension
// dictionary, open the dimension themselves. The answer is 1 for success and 0 for failure
// throughout.
template <class U, class Base, class Kit>
class omDimensionImplInternal : public omEntityImplInternal<U, Base, Kit>
{
public:
  using omEntityImplInternal<U, Base, Kit>::omEntityImplInternal;

  int GetTextPosition(double* x, double* y) override;
  int SetTextPosition(double x, double y) override;
  int get_TextRotation(double* angle) override { return read(angle, [](OdDbDimension* d) { return d->textRotation(); }); }
  int put_TextRotation(double angle) override;
  int get_TextOverride(QString* text) override;
  int put_TextOverride(const QString& text) override
  {
    // The text is stored as given, so "<>" can be written here, and get_TextOverride then reads it
    // back as an empty override.
    return change([&](OdDbDimension* d) { d->setDimensionText(CKrString(text).toOdString()); });
  }
  int get_DimensionStyle(QString* name) override;
  int put_DimensionStyle(const QString& name) override;
  int get_Measurement(double* value) override;
  int GetDimensionStyleData(omDimensionStyle** style) override;
  int get_Related(bool* related) override;
  int DropRelated() override;
  int get_Elevation(double* elevation) override { return read(elevation, [](OdDbDimension* d) { return d->elevation(); }); }
  int put_Elevation(double elevation) override
  {
    // NaN and the infinities are turned away before the dimension is opened, so the drawing never
    // receives them from here.
    if (!std::isfinite(elevation))
      return 0;
    // The elevation is set first and the dimension's block rebuilt after it, so that the drawn
    // block is made from the new elevation.
    return change([&](OdDbDimension* d) { d->setElevation(elevation), d->recomputeDimBlock(true); });
  }
  int IsUseDefaultPosition(bool* used) override
  {
    return read(used, [](OdDbDimension* d) { return d->isUsingDefaultTextPosition(); });
  }
  int SetUseDefaultPosition() override
  {
    // This reverses the useSetTextPosition call in SetTextPosition. The block is rebuilt
    // afterwards so that the text is drawn at its default place.
    return change([](OdDbDimension* d) { d->useDefaultTextPosition(), d->recomputeDimBlock(true); });
  }
  int GetNormal(omMathVector** normal) override;
  int SetNormal(omMathVector* normal) override;
  // One object per wrapper, made on the first call; none for a dimension in no database.
  int GetDimensionStyleUserData(omDimensionStyleUserData** data) override;

protected:
  // The result is null both when the object can't be had and when it is no dimension, as the cast
  // then yields null. Callers must test it before use.
  OdSmartPtr<OdDbDimension> openDimension(bool forWrite)
  {
    OdDbObjectPtr object = this->GetObjectPtr(forWrite, false);
    return OdDbDimension::cast(object.get());
  }
  // The output is written only after the dimension has been opened, so a failed call leaves the
  // caller's value as it was. The lambda gets a raw pointer that is good only while the local
  // smart pointer lives, and must not keep it.
  template <class T, class Read>
  int read(T* out, Read value)
  {
    if (out == nullptr)
      return 0;
    OdSmartPtr<OdDbDimension> dimension = openDimension(false);
    if (dimension.isNull())
      return 0;
    *out = value(dimension.get());
    return 1;
  }
  // This is the common path of the simple setters. Arguments are checked before the call, because
  // the dimension is opened for writing here at once. A kit error from the lambda becomes 0, but
  // steps of the lambda that ran before the error are not taken back.
  template <class Change>
  int change(Change apply)
  {
    OdSmartPtr<OdDbDimension> dimension = openDimension(true);
    if (dimension.isNull())
      return 0;
    try
    {
      apply(dimension.get());
      return 1;
    }
    catch (const OdError&)
    {
      return 0;
    }
  }

private:
  // Null until GetDimensionStyleUserData first makes it, and then handed out again on each later
  // call.
  omDimensionStyleUserData_o* m_overrides = nullptr;
};

// The general view: the dimension operations of every dimension through one
// public interface (type code 53), and the typed wrappers' way to it. Kit is
// the class a typed wrapper accepts (any dimension by default).
template <class U, class Kit = OdDbDimension>
class omGeneralDimension_o : public omDimensionImplInternal<U, omDimension, Kit>
{
  typedef omDimensionImplInternal<U, omDimension, Kit> Level;

public:
  omGeneralDimension_o(omObject* parent, const OdDbObjectId& id) : Level(parent, id)
  {
    // The code is set in the body, once the base level has been built. Both constructors must set
    // the same one, since a view can start from an id or from an object.
    this->setOmType(static_cast<omObjectType_e>(53));
  }
  omGeneralDimension_o(omObject* parent, const OdDbObjectPtr& object) : Level(parent, object)
  {
    this->setOmType(static_cast<omObjectType_e>(53));
  }

  // The general view of the same drawing object, found again on later calls.
  int GetGeneralDimension(omGeneralDimension** out);
};

// The one concrete type of the general view. GetGeneralDimension looks up this type whichever
// typed wrapper it is called on.
typedef omGeneralDimension_o<omGeneralDimension_u> omGeneralDimensionView_o;

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::GetTextPosition(double* x, double* y)
{
  // Both outputs are tested before anything is opened, so a call writes both coordinates or
  // neither.
  if (x == nullptr || y == nullptr)
    return 0;
  OdSmartPtr<OdDbDimension> dimension = openDimension(false);
  if (dimension.isNull())
    return 0;
  // The position is taken once and split; its z is dropped, as the interface deals in x and y
  // only.
  const OdGePoint3d position = dimension->textPosition();
  *x = position.x, *y = position.y;
  return 1;
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::SetTextPosition(double x, double y)
{
  if (!std::isfinite(x) || !std::isfinite(y))
    return 0;
  // Setting the point alone is not enough: useSetTextPosition makes the dimension use it instead
  // of the default place. The z passed is 0.
  return change([&](OdDbDimension* d) { d->setTextPosition(OdGePoint3d(x, y, 0.0)), d->useSetTextPosition(); });
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::put_TextRotation(double angle)
{
  if (!std::isfinite(angle))
    return 0;
  // The stored angle is made non-negative in two steps: -7.0 folds to about -0.717, and adding a
  // turn gives about 5.566. A value of exactly one turn passes both steps unchanged.
  double folded = omNormalizeAngleInRadians(angle);
  if (folded < 0)
    folded += 6.283185307179586;
  return change([&](OdDbDimension* d) { d->setTextRotation(folded); });
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::get_TextOverride(QString* text)
{
  if (text == nullptr)
    return 0;
  OdSmartPtr<OdDbDimension> dimension = openDimension(false);
  if (dimension.isNull())
    return 0;
  // "<>" stands for the measured value itself, so a text of just that counts as no override. A
  // longer text such as "<> mm" is returned whole.
  const QString value = CKrString(dimension->dimensionText()).toQString();
  *text = value == QLatin1String("<>") ? QString() : value;
  return 1;
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::get_DimensionStyle(QString* name)
{
  if (name == nullptr)
    return 0;
  OdSmartPtr<OdDbDimension> dimension = openDimension(false);
  if (dimension.isNull())
    return 0;
  // A style that can't be opened is no failure here: the name comes out empty and the answer is
  // still 1. GetDimensionStyleData answers 0 in the same case.
  OdDbObjectPtr record = dimension->dimensionStyle().openObject(OdDb::kForRead);
  OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(record.get());
  *name = style.isNull() ? QString() : CKrString(style->getName()).toQString();
  return 1;
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::put_DimensionStyle(const QString& name)
{
  // The dimension is opened directly and not through change, because its own database is needed to
  // find the style table. A dimension in no database therefore can't take a style by name.
  OdSmartPtr<OdDbDimension> dimension = openDimension(true);
  if (dimension.isNull() || dimension->database() == nullptr)
    return 0;
  OdDbObjectPtr table = dimension->database()->getDimStyleTableId().openObject(OdDb::kForRead);
  OdDbDimStyleTablePtr styles = OdDbDimStyleTable::cast(table.get());
  if (styles.isNull())
    return 0;
  // The second argument leaves erased styles out of the search. An unknown name ends the call
  // before the dimension is altered.
  const OdDbObjectId id = styles->getAt(CKrString(name).toOdString(), false);
  if (id.isNull())
    return 0;
  try
  {
    dimension->setDimensionStyle(id);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::get_Measurement(double* value)
{
  if (value == nullptr)
    return 0;
  OdSmartPtr<OdDbDimension> dimension = openDimension(true);
  if (dimension.isNull())
    return 0;
  *value = dimension->measurement();
  return 1;
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::get_Related(bool* related)
{
  if (related == nullptr)
    return 0;
  *related = false;
  // The output is already false at this point, so a dimension that can't be opened leaves false
  // together with the answer 0.
  OdSmartPtr<OdDbDimension> dimension = openDimension(false);
  if (dimension.isNull())
    return 0;
  // No extension dictionary means no association, which is a valid finding: the answer is 1 with
  // the output false.
  const OdDbObjectId id = dimension->extensionDictionary();
  if (id.isNull())
    return 1;
  OdDbDictionaryPtr dictionary = id.safeOpenObject(OdDb::kForRead);
  OdResult status = eKeyNotFound;
  // Only the status is of interest, not the entry: eOk means that the key is present. The
  // association object itself is not opened.
  dictionary->getAt(L"ACAD_DIMASSOC", &status);
  *related = status == eOk;
  return 1;
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::GetDimensionStyleData(omDimensionStyle** style)
{
  if (style == nullptr)
    return 0;
  OdSmartPtr<OdDbDimension> dimension = openDimension(false);
  if (dimension.isNull())
    return 0;
  // The record is opened to prove that it is a dimension style before a wrapper is asked for. If
  // it is not, the output keeps its old value.
  OdDbObjectPtr record = dimension->dimensionStyle().openObject(OdDb::kForRead);
  if (OdDbDimStyleTableRecord::cast(record.get()).isNull())
    return 0;
  *style = omLookUpDimensionStyle(record->objectId(), this->GetomDoc());
  return 1;
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::GetNormal(omMathVector** normal)
{
  if (normal == nullptr)
    return 0;
  *normal = nullptr;
  // From here the output is null, so a failed open can't leave a stale pointer behind. On success
  // each call makes a new vector object, and changing that object does not change the dimension;
  // SetNormal does.
  OdSmartPtr<OdDbDimension> dimension = openDimension(false);
  if (dimension.isNull())
    return 0;
  *normal = new omMathVector_o(omWrapperLinks::application(), dimension->normal());
  return 1;
}

// A zero-length or not finite vector is refused; a kit error is a failure.
template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::SetNormal(omMathVector* normal)
{
  // The cast gives null for a null argument as well as for another implementation of the
  // interface, so one test refuses both.
  omMathVector_o* value = dynamic_cast<omMathVector_o*>(normal);
  if (value == nullptr)
    return 0;
  const OdGeVector3d& vector = value->vector();
  if (!std::isfinite(vector.x) || !std::isfinite(vector.y) || !std::isfinite(vector.z) ||
      vector.isZeroLength(OdGeContext::gTol))
    return 0;
  return change([&](OdDbDimension* d) { d->setNormal(vector); });
}

template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::GetDimensionStyleUserData(omDimensionStyleUserData** data)
{
  if (data == nullptr)
    return 0;
  // Without an object id nothing is made, and the caller gets 1 with a null output, so the pointer
  // has to be tested as well as the answer.
  if (m_overrides == nullptr && !this->GetObjectId().isNull())
    m_overrides = new omDimensionStyleUserData_o(this);
  *data = m_overrides;
  return 1;
}

// Dropping the association changes the drawing: on a locked layer it is refused.
template <class U, class Base, class Kit>
int omDimensionImplInternal<U, Base, Kit>::DropRelated()
{
  OdSmartPtr<OdDbDimension> dimension = openDimension(true);
  if (dimension.isNull() || !dimension->isWriteEnabled())
    return 0;
  // Without an extension dictionary the answer is 0. With a dictionary that holds no association
  // it is 1, as there is nothing left to drop.
  OdDbObjectPtr object = dimension->extensionDictionary().openObject(OdDb::kForWrite);
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
  if (dictionary.isNull())
    return 0;
  OdDbObjectPtr association = dictionary->getAt(L"ACAD_DIMASSOC").openObject(OdDb::kForWrite);
  if (OdDbDimAssoc::cast(association.get()).isNull())
    return 1;
  try
  {
    return association->erase(true) == eOk ? 1 : 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class U, class Kit>
int omGeneralDimension_o<U, Kit>::GetGeneralDimension(omGeneralDimension** out)
{
  if (out == nullptr)
    return 0;
  // An object with an id is looked up by that id and its document. One without an id can be found
  // only through the object it holds, and no document is passed for it.
  if (!this->GetObjectId().isNull())
  {
    *out = omWrapperLookup::getOmObject<omGeneralDimensionView_o>(this->GetObjectId(), this->GetomDoc());
    return 1;
  }
  OdDbObjectPtr held = this->GetObjectPtr(false, false);
  *out = omWrapperLookup::getOmObject<omGeneralDimensionView_o>(held, nullptr);
  return 1;
}
