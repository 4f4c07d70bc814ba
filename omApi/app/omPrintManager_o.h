// The print manager (type code 11): print settings of its own, apart from
// every layout, and the print of the current layout with them.
#pragma once

#include "omPrintManager_u.h"

#include <kit/DbPlotSettings.h>

#include <QString>

class OdDbLayout;
class OdDbPlotSettingsValidator;

// The host's validator of plot settings, or one of the print manager's own
// where the host has none.
OdDbPlotSettingsValidator* omPrintValidator();

class omPrintManager_o : public omPrintManager_u
{
public:
  explicit omPrintManager_o(omObject* application);

  int IsSame(omPrintManager* other) override;
  int get_Printer(QString* name) override;
  int put_Printer(const QString& name) override;
  int GetPaperSize(double* height, double* width) override;
  int SetClosestValidPaperSize(double height, double width) override;
  int get_ScaleToFit(bool* out) override;
  int put_ScaleToFit(bool fit) override;
  int get_UserScale(bool* out) override;
  int put_UserScale(bool user) override;
  int get_ScaleLineWeight(bool* out) override;
  int put_ScaleLineWeight(bool scale) override;
  int GetPrintMargins(double* top, double* bottom, double* left, double* right) override;
  int SetPrintMargins(double top, double bottom, double left, double right) override;
  int get_StyleTable(QString* name) override;
  int put_StyleTable(const QString& name) override;
  int get_ViewDisplayStyle(omViewDisplayStyle_e* out) override;
  int put_ViewDisplayStyle(omViewDisplayStyle_e style) override;
  int get_Quality(long* out) override;
  int put_Quality(long quality) override;
  int get_Orientation(omPrintOrientation_e* out) override;
  int put_Orientation(omPrintOrientation_e orientation) override;
  int get_PrintOnCenter(bool* out) override;
  int put_PrintOnCenter(bool centre) override;
  int GetPrintOffset(double* x, double* y) override;
  int SetPrintOffset(double x, double y) override;
  int PrintOut(long copies, const QString& fileName) override;
  int AvailablePaperSizes(QList<QString*>* list) override;
  int get_PaperSize(QString* name) override;
  int put_PaperSize(const QString& name) override;
  int GetUserScaleValue(double* first, double* second) override;
  int SetUserScaleValue(double first, double second) override;
  int GetStandardScale(omStandardPrintScale_e* type, double* value) override;
  int SetStandardScale(omStandardPrintScale_e type) override;
  int SetPrintRange(omPrintRange_e range, const QString& view, bool flag, double x1, double y1, double x2,
                    double y2) override;
  int get_PrintInverse(bool* out) override;
  int put_PrintInverse(bool inverse) override;
  int get_HideGeometryOnSheet(bool* out) override;
  int put_HideGeometryOnSheet(bool hide) override;
  int get_PrintInBackground(bool* out) override;
  int put_PrintInBackground(bool value) override;
  int get_PrintSheetLast(bool* out) override;
  int put_PrintSheetLast(bool value) override;
  int get_UseAssignedLineWeight(bool* out) override;
  int put_UseAssignedLineWeight(bool value) override;
  int get_UseAssignedPrintStyle(bool* out) override;
  int put_UseAssignedPrintStyle(bool value) override;
  int GetPrintRange(omPrintRange_e* range, QString* view, bool* flag, double* x1, double* y1, double* x2,
                    double* y2) override;
  int GetAvailablePrinters(QList<QString*>* list) override;
  int AvailablePaperSizesInLocale(QList<QString*>* list) override;
  int PaperSizeInLocale(const QString& canonical, QString* name) override;

  // The settings the next print applies (for tests).
  const OdDbPlotSettings* settings() const { return m_settings.get(); }

private:
  // The settings handed onto a copy of the layout, as the print uses them.
  void transferTo(OdDbPlotSettings* copy, const OdDbLayout& layout);
  template <class Read>
  int getFlag(bool* out, Read read);
  template <class Write>
  int setFlag(Write write);
  QString device() const;

  bool m_rangeFlag = false;
  OdDbPlotSettingsPtr m_settings;
  int m_orientation = 1;
  bool m_inverse = false;
  const int m_rotations[8] = {0, 2, 1, 3, 1, 3, 0, 2};
  bool m_scaleToFit = false;
};
