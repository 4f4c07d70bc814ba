// PLOT's dialog: the device (a PDF file or a printer), the page of the
// layout as the page setup dialog shows it (paper, orientation, scale, area,
// centring or offset), the PDF file (with a file dialog), and a preview of
// the plot with the settings as they stand.
#pragma once

#include "KrPageSetupDialog.h"

#include <functional>

class QComboBox;
class QLineEdit;

class CKrPlotDialog : public CKrPageSetupDialog
{
public:
  // devices: the PDF file first, then the printers; pdf the file offered.
  CKrPlotDialog(QWidget* parent, const QStringList& devices, const QString& pdf);

  void setLayoutName(const QString& name);
  // 0 for the PDF file, else the printer's place in the list given.
  int device() const;
  QString pdfFile() const;

  // Shows the preview of the page given; asks for a file for the browse button.
  std::function<void(const CKrPageSetup&)> previewRequested;
  std::function<QString(const QString&)> fileRequested;

private:
  QComboBox* m_device = nullptr;
  QLineEdit* m_file = nullptr;
};
