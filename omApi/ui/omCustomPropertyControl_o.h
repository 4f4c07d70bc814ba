// A widget of an add-in's own in a dockable panel of the main window: the
// add-in fills it, reads its size and hears when it is resized. The panel
// belongs to the main window, which may delete it: the control only watches it.
#pragma once

#include "omCustomPropertyControl_u.h"

#include <QPointer>
#include <QWidget>

class omCustomPropertyControl_o;

class omCustomPropertyControlWidget : public QWidget
{
public:
  explicit omCustomPropertyControlWidget(omCustomPropertyControl_o* control) : m_control(control) {}
  void setControl(omCustomPropertyControl_o* control) { m_control = control; }
  // Tells the control's sink as a resize would.
  void resizeRunner();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  omCustomPropertyControl_o* m_control;
};

class omCustomPropertyControl_o : public omCustomPropertyControl_u
{
public:
  omCustomPropertyControl_o(const QString& apiId, omCustomPropertyControlWidget* widget, QWidget* panel);
  ~omCustomPropertyControl_o() override;
  // Docks a new control's widget in the main window; null without a main window.
  static omCustomPropertyControl_o* create(const QString& apiId, const QString& name, int area, int allowedAreas);

  // Every control that lives, in the order made.
  static QList<omCustomPropertyControl_o*> all();
  QString apiId() const { return m_apiId; }
  omCustomPropertyControlEvents* sink() const { return m_sink; }
  omCustomPropertyControlWidget* widget() const { return m_widget.data(); }

  int IsSame(omCustomPropertyControl* other) override;
  int RegisterEvents(omCustomPropertyControlEvents* sink) override;
  int UnRegisterEvents(omCustomPropertyControlEvents* sink) override;
  int get_Name(QString* name) override;
  int GetHWND(long* window) override;
  int get_Visible(bool* visible) override;
  int put_Visible(bool visible) override;
  int GetSize(long* width, long* height) override;
  int Destroy() override;

private:
  QString m_apiId;
  QPointer<omCustomPropertyControlWidget> m_widget;
  QPointer<QWidget> m_panel;
  omCustomPropertyControlEvents* m_sink = nullptr;
};
