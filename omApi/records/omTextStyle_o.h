// The wrapper of a text style (type code 35) and the text style manager of a
// document (34). Records that stand for shape files are no text styles.
#pragma once

#include "object/omRecordImpl.h"
#include "omTextStyleManager_u.h"
#include "omTextStyle_f.h"
#include "omTextStyle_u.h"

#include <kit/DbTextStyleTable.h>

class omTextStyle_o : public omTextStyle_f<omRecordImpl<omTextStyle_u, OdDbTextStyleTableRecord>>
{
public:
  omTextStyle_o(omObject* parent, const OdDbObjectId& id);

  int get_Name(QString* out) override;
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
  int Activate() override;
  // Within plus or minus 85 degrees.
  int put_Angle(double angle) override;
  // Not below 0.
  int put_Height(double height) override;
  // Above 0.
  int put_Spacing(double factor) override;
  int get_TextStyleFontType(omTextStyleFontType_e* out) override;
  int GetFontParameters(QString* typeface, bool* bold, bool* italic, long* charset, long* pitchAndFamily) override;
  int SetFontParameters(const QString& typeface, bool bold, bool italic, long charset, long pitchAndFamily) override;
};

class omTextStyleManager_o : public omTextStyleManager_u
{
public:
  explicit omTextStyleManager_o(omObject* document);

  int IsSame(omTextStyleManager* other) override;
  int CreateTextStyle(const QString& name, omTextStyle** out, omCreateObjectResult_e* result) override;
  int GetTextStyle(const QString& name, omTextStyle** out) override;
  int GetTextStyles(QList<omTextStyle*>* out) override;
  int RemoveTextStyle(const QString& name, bool* removed) override;
  int GetActiveTextStyle(omTextStyle** out) override;

private:
  omWrapperHome* document() const;
  OdDbTextStyleTablePtr table(OdDb::OpenMode mode) const;
};
