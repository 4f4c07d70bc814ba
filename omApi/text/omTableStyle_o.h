// The wrappers of a table style (type code 91) and of the document's table
// style manager (92) over the drawing's table style dictionary.
#pragma once

#include "object/omDbObjectImpl.h"
#include "omTableStyleManager_u.h"
#include "omTableStyle_u.h"

#include <kit/DbTableStyle.h>

class omTableStyle_o : public omDbObjectImpl<omTableStyle_u, OdDbTableStyle>
{
public:
  omTableStyle_o(omObject* parent, const OdDbObjectId& id);

  int get_Name(QString* out) override;
  // The standard style keeps its name, and no style takes it.
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
  int Activate() override;
  int get_HeaderOrientation(omTableHeaderOrientation_e* out) override;
  int put_HeaderOrientation(omTableHeaderOrientation_e orientation) override;
  int GetBackgroundColor(omTableCellType_e type, omColor** out) override;
  int SetBackgroundColor(omTableCellType_e type, omColor* color) override;
  int GetAlignment(omTableCellType_e type, omTableCellAlignment_e* out) override;
  int SetAlignment(omTableCellType_e type, omTableCellAlignment_e alignment) override;
  int GetTextColor(omTableCellType_e type, omColor** out) override;
  int SetTextColor(omTableCellType_e type, omColor* color) override;
  int GetTextStyle(omTableCellType_e type, QString* out) override;
  int SetTextStyle(omTableCellType_e type, const QString& name) override;
  int GetTextHeight(omTableCellType_e type, double* out) override;
  int SetTextHeight(omTableCellType_e type, double height) override;
  int GetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool* out) override;
  int SetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool visible) override;
  int GetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor** out) override;
  int SetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor* color) override;
  int GetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e* out) override;
  int SetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e weight) override;
  int GetHorizontalMargin(omTableCellType_e type, double* out) override;
  int SetHorizontalMargin(omTableCellType_e type, double margin) override;
  int GetVerticalMargin(omTableCellType_e type, double* out) override;
  int SetVerticalMargin(omTableCellType_e type, double margin) override;

private:
  // Reads the style open for read; a row type outside title, header and data gives 0.
  template <class T, class Read>
  int read(omTableCellType_e type, T* out, Read read);
  template <class Change>
  int change(omTableCellType_e type, Change apply);
};

class omTableStyleManager_o : public omTableStyleManager_u
{
public:
  explicit omTableStyleManager_o(omObject* document);

  int IsSame(omTableStyleManager* other) override;
  int CreateTableStyle(const QString& name, omTableStyle** out, omCreateObjectResult_e* result) override;
  int GetTableStyle(const QString& name, omTableStyle** out) override;
  // In name order.
  int GetTableStyles(QList<omTableStyle*>* out) override;
  // A style the drawing still uses stays.
  int RemoveTableStyle(const QString& name, bool* removed) override;
  int GetActiveTableStyle(omTableStyle** out) override;

  // The drawing's current table style, the standard one made current (and
  // made first when missing) when none is.
  static OdDbObjectId GetActiveTableStyleOm(OdDbDatabase* database);

private:
  omWrapperHome* document();
};
