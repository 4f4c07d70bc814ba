// An add-in's handle on a window of the host: position, size, visibility,
// state and native identifier. The widget is followed weakly: once it is
// destroyed every operation fails.
#pragma once

#include <QPointer>
#include <QWidget>

#include "omOMWindow_u.h"

class omOMWindow_o : public omOMWindow_u
{
public:
  omOMWindow_o(omObject* parent, QWidget* window);
  QWidget* widget() const { return m_window.data(); }

  int IsSame(omOMWindow* other) override;
  int GetHWND(long* handle) override;
  int GetFramePosition(long* x, long* y) override;
  int SetFramePosition(long x, long y) override;
  // Heights come first in the four size operations.
  int GetFrameSize(long* height, long* width) override;
  int SetFrameSize(long height, long width) override;
  int GetGeometryPosition(long* x, long* y) override;
  int SetGeometryPosition(long x, long y) override;
  int GetGeometrySize(long* height, long* width) override;
  int SetGeometrySize(long height, long width) override;
  int get_Visible(bool* visible) override;
  int put_Visible(bool visible) override;
  int get_WindowState(omWindowState_e* state) override;
  int put_WindowState(omWindowState_e state) override;

  // 0 minimised, 1 maximised or full screen, 2 normal.
  static int stateOf(const QWidget& widget);
  // Applies 0, 1 or 2; any other value changes nothing.
  static void applyState(QWidget& widget, int state);

private:
  QPointer<QWidget> m_window;
};
