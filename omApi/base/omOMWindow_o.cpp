#include "omOMWindow_o.h"

omOMWindow_o::omOMWindow_o(omObject* parent, QWidget* window) : m_window(window) { setOmParent(parent); }

int omOMWindow_o::IsSame(omOMWindow* other)
{
  omOMWindow_o* window = dynamic_cast<omOMWindow_o*>(other);
  return window != nullptr && m_window != nullptr && window->m_window != nullptr && window->m_window == m_window ? 1
                                                                                                                : 0;
}

int omOMWindow_o::GetHWND(long* handle)
{
  if (handle == nullptr || m_window == nullptr)
    return 0;
  *handle = static_cast<long>(m_window->winId());
  return 1;
}

int omOMWindow_o::GetFramePosition(long* x, long* y)
{
  if (x == nullptr || y == nullptr || m_window == nullptr)
    return 0;
  const QRect frame = m_window->frameGeometry();
  *x = frame.left();
  *y = frame.top();
  return 1;
}

int omOMWindow_o::SetFramePosition(long x, long y)
{
  if (m_window == nullptr)
    return 0;
  m_window->move(static_cast<int>(x), static_cast<int>(y));
  return 1;
}

int omOMWindow_o::GetFrameSize(long* height, long* width)
{
  if (height == nullptr || width == nullptr || m_window == nullptr)
    return 0;
  const QRect frame = m_window->frameGeometry();
  *height = frame.height();
  *width = frame.width();
  return 1;
}

// The frame border keeps its size; the client area takes the rest.
int omOMWindow_o::SetFrameSize(long height, long width)
{
  long frameHeight = 0, frameWidth = 0;
  if (GetFrameSize(&frameHeight, &frameWidth) != 1)
    return 0;
  const QRect client = m_window->geometry();
  const long newWidth = width - frameWidth + client.width();
  const long newHeight = height - frameHeight + client.height();
  if (newWidth < 0 || newHeight < 0)
    return 0;
  m_window->resize(static_cast<int>(newWidth), static_cast<int>(newHeight));
  return 1;
}

int omOMWindow_o::GetGeometryPosition(long* x, long* y)
{
  if (x == nullptr || y == nullptr || m_window == nullptr)
    return 0;
  const QRect client = m_window->geometry();
  *x = client.left();
  *y = client.top();
  return 1;
}

int omOMWindow_o::SetGeometryPosition(long x, long y)
{
  if (m_window == nullptr)
    return 0;
  const QRect client = m_window->geometry();
  const QRect frame = m_window->frameGeometry();
  m_window->move(static_cast<int>(frame.left() + x - client.left()), static_cast<int>(frame.top() + y - client.top()));
  return 1;
}

int omOMWindow_o::GetGeometrySize(long* height, long* width)
{
  if (height == nullptr || width == nullptr || m_window == nullptr)
    return 0;
  *height = m_window->geometry().height();
  *width = m_window->geometry().width();
  return 1;
}

int omOMWindow_o::SetGeometrySize(long height, long width)
{
  if (m_window == nullptr || height < 0 || width < 0)
    return 0;
  m_window->resize(static_cast<int>(width), static_cast<int>(height));
  return 1;
}

int omOMWindow_o::get_Visible(bool* visible)
{
  if (visible == nullptr || m_window == nullptr)
    return 0;
  *visible = m_window->isVisible();
  return 1;
}

int omOMWindow_o::put_Visible(bool visible)
{
  if (m_window == nullptr)
    return 0;
  m_window->setVisible(visible);
  return 1;
}

int omOMWindow_o::stateOf(const QWidget& widget)
{
  if (widget.isMinimized())
    return 0;
  return widget.isMaximized() || widget.isFullScreen() ? 1 : 2;
}

void omOMWindow_o::applyState(QWidget& widget, int state)
{
  if (state == 0)
    widget.showMinimized();
  else if (state == 1)
    widget.showMaximized();
  else if (state == 2)
    widget.showNormal();
}

int omOMWindow_o::get_WindowState(omWindowState_e* state)
{
  if (state == nullptr || m_window == nullptr)
    return 0;
  *state = static_cast<omWindowState_e>(stateOf(*m_window));
  return 1;
}

int omOMWindow_o::put_WindowState(omWindowState_e state)
{
  if (m_window == nullptr)
    return 0;
  applyState(*m_window, static_cast<int>(state));
  return 1;
}
