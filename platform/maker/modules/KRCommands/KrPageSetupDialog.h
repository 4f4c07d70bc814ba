// The page setup dialog of PAGESETUP: the paper, orientation, plot scale,
// plot area (with a window's corners), centring or offset, and whether the
// plot is upside down, of one layout.
#pragma once

#include "KrPageSetupCommand.h"

#include <kernel/KrDialog.h>

class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

class CKrPageSetupDialog : public CKrDialog
{
public:
  explicit CKrPageSetupDialog(QWidget* parent);

  void setPage(const CKrPageSetup& page, const QString& layoutName);
  CKrPageSetup page() const;

protected:
  // The rows of the settings and the buttons, for a dialog that adds its own.
  QFormLayout* form() const { return m_form; }
  QDialogButtonBox* buttons() const { return m_buttons; }

private:
  void update();
  QFormLayout* m_form = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
  QComboBox* m_paper = nullptr;
  QComboBox* m_orientation = nullptr;
  QCheckBox* m_upsideDown = nullptr;
  QLineEdit* m_scale = nullptr;
  QComboBox* m_area = nullptr;
  QDoubleSpinBox* m_window[4] = {nullptr, nullptr, nullptr, nullptr};
  QCheckBox* m_centred = nullptr;
  QDoubleSpinBox* m_offset[2] = {nullptr, nullptr};
  QPushButton* m_ok = nullptr;
  CKrPageSetup m_page;
};
