// The wrappers of single-line texts: a simple note (type code 24), an
// attribute of a block instance (10) and an attribute definition (8). They
// share the justification, the text style, the moves and the normal.
#pragma once

#include "omAttributeDefinition_f.h"
#include "omAttributeDefinition_u.h"
#include "omAttributeInstance_f.h"
#include "omAttributeInstance_u.h"
#include "object/omEntityImpl.h"
#include "omSimpleNote_f.h"
#include "omSimpleNote_u.h"

#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbText.h>

class omMathVector;

// Moves a text so that its position becomes the point: an aligned or fitted
// text on the base line takes the point, any other moves whole with its
// mirror flags cleared for the move.
void omSetRealPosition(OdDbText* text, const OdGePoint3d& point);
// omTextJustification_e of the kit's modes; 0 for a pair without a value.
int omTextJustificationOf(int horizontal, int vertical);

// Holds the work shared by the three wrappers, whose public overrides forward to these protected
// methods. Kit is the kit class the entity is treated as, and it has to derive from OdDbText
// because text() casts to that. The bodies are in omTextWrappers.cpp, instantiated for the three
// pairs in use, so a wrapper with another pair needs its own instantiation there.
template <class U, class Kit>
class omTextImpl : public omEntityImpl<U, Kit>
{
public:
  using omEntityImpl<U, Kit>::omEntityImpl;

protected:
  // The cast is unchecked: the entity must already be known to be a text, so a wrapper may be made
  // only for an object of its own kind.
  static OdDbText* text(OdDbEntity* e) { return static_cast<OdDbText*>(e); }
  OdSmartPtr<Kit> openText(bool forWrite) { return Kit::cast(this->GetEntityPtr(forWrite).get()); }
  // zeroed: the out-parameters hold 0 after a failure.
  int getPoint(double* x, double* y, double* z, bool alignment, bool zeroed);
  // Fails for a mode pair without a number, and out then keeps its old value.
  int getJustification(omTextJustification_e* out);
  // Takes 1 to 15; another number is answered with eInvalidInput inside the set callback, before
  // the modes change.
  int putJustification(omTextJustification_e value);
  int getStyle(QString* out);
  int putStyle(const QString& name);
  // With refuseLocked, an attribute whose position is locked in its block is refused; other texts
  // are not affected by the flag. Coordinates that are not finite are refused before the entity is
  // opened.
  int moveTo(double x, double y, double z, bool refuseLocked);
  int getNormal(omMathVector** out);
  int setNormal(omMathVector* normal);
  // Stores the factor as the kit's width factor; it must be finite and above zero.
  int putSpacing(double factor);
  // Sets the text after the layer test (a locked layer refuses).
  template <class Change>
  int changeText(Change change);
};

// The point getters ask for zeroed results, so a failed read gives 0, 0, 0. SetAlignmentPoint
// differs from that of the other two wrappers: a left-justified note moves to the point instead of
// staying where it is.
class omSimpleNote_o : public omSimpleNote_f<omTextImpl<omSimpleNote_u, OdDbText>>
{
public:
  omSimpleNote_o(omObject* parent, const OdDbObjectId& id);
  // For a note already held as an object; the base receives the object itself instead of an id.
  omSimpleNote_o(omObject* parent, const OdSmartPtr<OdDbText>& note);

  int GetPosition(double* x, double* y, double* z) override { return getPoint(x, y, z, false, true); }
  int SetPosition(double x, double y, double z) override { return moveTo(x, y, z, false); }
  int get_Contents(QString* out) override;
  int put_Contents(const QString& contents) override;
  int get_Justify(omTextJustification_e* out) override { return getJustification(out); }
  int put_Justify(omTextJustification_e value) override { return putJustification(value); }
  int put_Spacing(double factor) override { return putSpacing(factor); }
  int get_TextStyle(QString* out) override { return getStyle(out); }
  int put_TextStyle(const QString& name) override { return putStyle(name); }
  int GetNormal(omMathVector** out) override { return getNormal(out); }
  int SetNormal(omMathVector* normal) override { return setNormal(normal); }
  int GetAlignmentPoint(double* x, double* y, double* z) override { return getPoint(x, y, z, true, true); }
  int SetAlignmentPoint(double x, double y, double z) override;
  // The qualified name selects the shared implementation. An unqualified call would find this
  // override again and recurse without end.
  int get_LineScale(double* out) override { return omTextImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omTextImpl::put_LineScale(scale); }
};

// Unlike the note and the definition, an attribute obeys the position lock of its block in
// SetPosition, and its point getters leave the caller's coordinates alone when the read fails.
class omAttribute_o : public omAttributeInstance_f<omTextImpl<omAttributeInstance_u, OdDbAttribute>>
{
public:
  omAttribute_o(omObject* parent, const OdDbObjectId& id);

  int GetName(QString* out) override;
  int get_Value(QString* out) override;
  int put_Value(const QString& value) override;
  int get_TextStyle(QString* out) override { return getStyle(out); }
  int put_TextStyle(const QString& name) override { return putStyle(name); }
  int get_Justification(omTextJustification_e* out) override { return getJustification(out); }
  int put_Justification(omTextJustification_e value) override { return putJustification(value); }
  int GetPosition(double* x, double* y, double* z) override { return getPoint(x, y, z, false, false); }
  int SetPosition(double x, double y, double z) override { return moveTo(x, y, z, true); }
  int GetNormal(omMathVector** out) override { return getNormal(out); }
  int SetNormal(omMathVector* normal) override { return setNormal(normal); }
  int GetAlignmentPoint(double* x, double* y, double* z) override { return getPoint(x, y, z, true, false); }
  int SetAlignmentPoint(double x, double y, double z) override;
  int put_Spacing(double factor) override { return putSpacing(factor); }
  int get_LineScale(double* out) override { return omTextImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omTextImpl::put_LineScale(scale); }
};

// The three strings of a definition go through one pair of methods, Get and Put, which pick the
// string by number; the name, caption and value overrides only supply that number.
class omAttributeDefinition_o : public omAttributeDefinition_f<omTextImpl<omAttributeDefinition_u, OdDbAttributeDefinition>>
{
public:
  omAttributeDefinition_o(omObject* parent, const OdDbObjectId& id);
  omAttributeDefinition_o(omObject* parent, const OdSmartPtr<OdDbAttributeDefinition>& definition);

  // 1 the default value, 2 the tag, 3 the prompt.
  int Get(int which, QString* out);
  int Put(int which, const QString& value);

  int get_Name(QString* out) override { return Get(2, out); }
  // An empty tag is refused with 0 before the entity is touched, while the prompt and the default
  // value are passed on even when empty.
  int put_Name(const QString& name) override { return name.isEmpty() ? 0 : Put(2, name); }
  int get_Caption(QString* out) override { return Get(3, out); }
  int put_Caption(const QString& caption) override { return Put(3, caption); }
  int get_Value(QString* out) override { return Get(1, out); }
  int put_Value(const QString& value) override { return Put(1, value); }
  int get_TextStyle(QString* out) override { return getStyle(out); }
  int put_TextStyle(const QString& name) override { return putStyle(name); }
  int get_Justification(omTextJustification_e* out) override { return getJustification(out); }
  int put_Justification(omTextJustification_e value) override { return putJustification(value); }
  int GetPosition(double* x, double* y, double* z) override { return getPoint(x, y, z, false, true); }
  int SetPosition(double x, double y, double z) override { return moveTo(x, y, z, false); }
  int GetNormal(omMathVector** out) override { return getNormal(out); }
  int SetNormal(omMathVector* normal) override { return setNormal(normal); }
  int GetAlignmentPoint(double* x, double* y, double* z) override { return getPoint(x, y, z, true, true); }
  // Returns 1 without a change while the definition is left-justified, so put_Justification has to
  // come first for the point to take effect.
  int SetAlignmentPoint(double x, double y, double z) override;
  int put_Spacing(double factor) override { return putSpacing(factor); }
  int get_LineScale(double* out) override { return omTextImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omTextImpl::put_LineScale(scale); }
};
