// The host's colour dialog for an add-in: filled with a colour, run modally,
// read back. The dialog is made by the host helper and belongs to the picker.
#pragma once

#include <QPointer>

#include "omColorPicker_u.h"

class CKrDialog;
class QWidget;

class omColorPicker_o : public omColorPicker_u
{
public:
  omColorPicker_o(omObject* parent, bool first, bool second);
  ~omColorPicker_o() override;

  bool is_same(CKrDialog* dialog) const;
  CKrDialog* dialog() const;
  // The live widget of the program whose address or native window
  // identifier the value holds, or null.
  static QWidget* liveWidget(long value);

  int IsSame(omColorPicker* other) override;
  int SetColor(omColor* color) override;
  int GetColor(omColor** color) override;
  int Execute(omExecuteDlgResult_e* result) override;
  int SetParent(long window) override;
  int GetParent(long* window) override;

private:
  bool m_first;
  bool m_second;
  QPointer<CKrDialog> m_dialog;
  long m_parent = 0;
};
