#include "omColorPicker_o.h"

#include <QApplication>
#include <QWidget>

#include <kernel/KrAccessors.h>
#include <kernel/KrDialog.h>
#include <kernel/KrOMAPI.h>

#include "values/omValueObjects.h"
#include "omServiceHost.h"

omColorPicker_o::omColorPicker_o(omObject* parent, bool first, bool second) : m_first(first), m_second(second)
{
  setOmParent(parent);
  if (CKrOMAPIHelper* helper = GetOMAPIHelper())
    m_dialog = helper->CreateColorPicker(first, second);
}

omColorPicker_o::~omColorPicker_o() { delete m_dialog.data(); }

CKrDialog* omColorPicker_o::dialog() const { return m_dialog.data(); }

bool omColorPicker_o::is_same(CKrDialog* dialog) const { return dialog != nullptr && dialog == m_dialog.data(); }

// The value is compared with the addresses and window identifiers of the
// live widgets; it is never used as a pointer before it matched one.
QWidget* omColorPicker_o::liveWidget(long value)
{
  if (value == 0 || qApp == nullptr)
    return nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (reinterpret_cast<quintptr>(widget) == static_cast<quintptr>(value))
      return widget;
    if (widget->internalWinId() != 0 && widget->internalWinId() == static_cast<WId>(value))
      return widget;
  }
  return nullptr;
}

int omColorPicker_o::IsSame(omColorPicker* other)
{
  omColorPicker_o* picker = dynamic_cast<omColorPicker_o*>(other);
  return picker != nullptr && m_dialog != nullptr && picker->is_same(m_dialog.data()) ? 1 : 0;
}

int omColorPicker_o::SetColor(omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (value == nullptr || m_dialog == nullptr || helper == nullptr)
    return 0;
  helper->setColorPickerColor(m_dialog.data(), value->GetOdColor());
  return 1;
}

int omColorPicker_o::GetColor(omColor** color)
{
  CKrOMAPIHelper* helper = GetOMAPIHelper();
  if (color == nullptr || m_dialog == nullptr || helper == nullptr)
    return 0;
  OdCmColor value;
  helper->getColorPickerColor(m_dialog.data(), value);
  omColor_o* made = new omColor_o(omServiceHost::valueOwner());
  made->SetOdColor(value);
  *color = made;
  return 1;
}

int omColorPicker_o::Execute(omExecuteDlgResult_e* result)
{
  if (result == nullptr || m_dialog == nullptr)
    return 0;
  const int answer = m_dialog->exec();
  if (answer != 0 && answer != 1)
    return 0;
  *result = static_cast<omExecuteDlgResult_e>(answer);
  return 1;
}

// A value that is no live widget, or a widget inside the dialog, is refused.
int omColorPicker_o::SetParent(long window)
{
  QWidget* parent = liveWidget(window);
  if (parent == nullptr || m_dialog == nullptr || parent == m_dialog.data() || m_dialog->isAncestorOf(parent))
    return 0;
  m_dialog->setParent(parent, Qt::Dialog);
  m_parent = window;
  return 1;
}

int omColorPicker_o::GetParent(long* window)
{
  if (window == nullptr)
    return 0;
  *window = m_parent;
  return 1;
}
