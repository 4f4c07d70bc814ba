// The wrapper of a multi-line note (type code 30).
#pragma once

#include "object/omEntityImpl.h"
#include "omNote_f.h"
#include "omNote_u.h"

#include <kit/DbMText.h>

// Most setters reach the kit object through change below; those whose kit call or own check yields
// a result code use set directly.
class omNote_o : public omNote_f<omEntityImpl<omNote_u, OdDbMText>>
{
public:
  omNote_o(omObject* parent, const OdDbObjectId& id);
  omNote_o(omObject* parent, const OdSmartPtr<OdDbMText>& note);

  int get_Direction(omNoteDirection_e* out) override;
  int put_Direction(omNoteDirection_e direction) override;
  int get_Justify(omNoteJustification_e* out) override;
  // The text stays where it is drawn: the insertion point moves to the
  // point of the box that the new attachment names.
  int put_Justify(omNoteJustification_e justification) override;
  int get_LineSpacingStyle(omNoteLineSpacingStyle_e* out) override;
  int put_LineSpacingStyle(omNoteLineSpacingStyle_e style) override;
  int get_LineSpaceDistance(double* out) override;
  int put_LineSpaceDistance(double distance) override;
  int put_LineSpaceFactor(double factor) override;
  int get_TextStyle(QString* out) override;
  int put_TextStyle(const QString& name) override;
  int get_Text(QString* out) override;
  int put_Text(const QString& text) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int GetNormal(omMathVector** out) override;
  int SetNormal(omMathVector* normal) override;
  int get_BackgroundFillColor(omColor** out) override;
  int put_BackgroundFillColor(omColor* color) override;
  int put_BackgroundBorderOffsetFactor(double factor) override;
  // Naming omEntityImpl picks that class's version without virtual dispatch, passing over
  // omNote_f, which stands between the two classes.
  int get_LineScale(double* out) override { return omEntityImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omEntityImpl::put_LineScale(scale); }

private:
  // An unchecked cast: it holds only as long as the wrapped entity is an OdDbMText, which both
  // constructors' callers must see to when they pass an id or a pointer.
  static OdDbMText* note(OdDbEntity* e) { return static_cast<OdDbMText*>(e); }
  // Adapts a function that returns nothing to set, which expects a result code. It reports eOk
  // whenever apply returns, so a change that has to be refused must throw or be stopped before
  // this call.
  template <class Change>
  int change(Change apply)
  {
    return set([&](OdDbEntity* e) {
      apply(note(e));
      return eOk;
    });
  }
};
