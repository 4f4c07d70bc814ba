// The wrapper of a rich line style (type code 40), a multiline style of the
// drawing's multiline-style dictionary, and the rich line style manager of a
// document (41). "STANDARD" (any letter case) is neither renamed, taken as a
// new name nor removed.
#pragma once

#include "object/omRecordImpl.h"
#include "omRichLineStyleManager_u.h"
#include "omRichLineStyle_f.h"
#include "omRichLineStyle_u.h"

#include <kit/DbDictionary.h>
#include <kit/DbMlineStyle.h>

class omRichLineStyle_o : public omRichLineStyle_f<omRecordImpl<omRichLineStyle_u, OdDbMlineStyle>>
{
public:
  omRichLineStyle_o(omObject* parent, const OdDbObjectId& id);

  int get_Name(QString* out) override;
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
  int Activate() override;
  int GetLineOffset(long index, double* out) override;
  int SetLineOffset(long index, double offset) override;
  int GetLineColor(long index, omColor** out) override;
  int SetLineColor(long index, omColor* colour) override;
  int GetLineStyle(long index, QString* out) override;
  int SetLineStyle(long index, const QString& name) override;
  int AddLine(double offset, omColor* colour, const QString& lineStyleName) override;
  // An index outside the lines is refused.
  int DeleteLine(long index) override;
  int get_Color(omColor** out) override;
  int put_Color(omColor* colour) override;
  // Angles of exactly 0 are refused.
  int put_AngleStart(double angle) override;
  int put_AngleEnd(double angle) override;
  // Caps can only be switched on.
  int get_ExternalArcStart(bool* out) override { return flag(out, OdDbMlineStyle::kStartRoundCap); }
  int put_ExternalArcStart(bool on) override { return setFlag(on, OdDbMlineStyle::kStartRoundCap); }
  int get_ExternalArcEnd(bool* out) override { return flag(out, OdDbMlineStyle::kEndRoundCap); }
  int put_ExternalArcEnd(bool on) override { return setFlag(on, OdDbMlineStyle::kEndRoundCap); }
  int get_InternalArcStart(bool* out) override { return flag(out, OdDbMlineStyle::kStartInnerArcs); }
  int put_InternalArcStart(bool on) override { return setFlag(on, OdDbMlineStyle::kStartInnerArcs); }
  int get_InternalArcEnd(bool* out) override { return flag(out, OdDbMlineStyle::kEndInnerArcs); }
  int put_InternalArcEnd(bool on) override { return setFlag(on, OdDbMlineStyle::kEndInnerArcs); }
  int get_LineStart(bool* out) override { return flag(out, OdDbMlineStyle::kStartSquareCap); }
  int put_LineStart(bool on) override { return setFlag(on, OdDbMlineStyle::kStartSquareCap); }
  int get_LineEnd(bool* out) override { return flag(out, OdDbMlineStyle::kEndSquareCap); }
  int put_LineEnd(bool on) override { return setFlag(on, OdDbMlineStyle::kEndSquareCap); }

private:
  int flag(bool* out, int bit);
  int setFlag(bool on, int bit);
  // Reads line index and hands its offset, colour and line type to change.
  template <class Change>
  int changeLine(long index, Change change);
  OdString lineStyleName(const QString& name);
};

class omRichLineStyleManager_o : public omRichLineStyleManager_u
{
public:
  explicit omRichLineStyleManager_o(omObject* document);

  int IsSame(omRichLineStyleManager* other) override;
  // A new style takes line 0 of the style "Standard".
  int CreateRichLineStyle(const QString& name, omRichLineStyle** out, omCreateObjectResult_e* result) override;
  int GetRichLineStyle(const QString& name, omRichLineStyle** out) override;
  int GetRichLineStyles(QList<omRichLineStyle*>* out) override;
  int RemoveRichLineStyle(const QString& name, bool* removed) override;
  int GetActiveRichLineStyle(omRichLineStyle** out) override;

private:
  omWrapperHome* document() const;
  OdDbDatabase* database() const;
  OdDbDictionaryPtr styles(OdDb::OpenMode mode) const;
};
