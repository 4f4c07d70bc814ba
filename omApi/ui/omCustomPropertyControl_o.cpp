/*
 * Docks an add-in's widget in the main window and ties it to a control object in both directions.
 * The control watches widget and panel through guarded pointers that turn null when Qt deletes
 * them, while the widget holds a plain pointer back, which the control's destructor clears. A
 * resize travels from Qt through the widget to the control's sink. Once the widget is gone, the
 * operations that need it answer 0.
 */
#include "omCustomPropertyControl_o.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrSystemServices.h>

#include <om/omEvents.h>

namespace
{
// The list is built at its first use, so it does not depend on the order in which static objects
// are initialised.
QList<omCustomPropertyControl_o*>& controls()
{
  static QList<omCustomPropertyControl_o*> list;
  return list;
}

CKrMainFrame* mainFrame()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub != nullptr ? hub->GetMainFrame() : nullptr;
}
}

// The control is still null while create docks the widget, and a control may have no sink; a
// resize then goes unreported.
void omCustomPropertyControlWidget::resizeRunner()
{
  if (m_control != nullptr && m_control->sink() != nullptr)
    m_control->sink()->SizeChangedNotify();
}

void omCustomPropertyControlWidget::resizeEvent(QResizeEvent* event)
{
  resizeRunner();
  QWidget::resizeEvent(event);
}

omCustomPropertyControl_o::omCustomPropertyControl_o(const QString& apiId, omCustomPropertyControlWidget* widget,
                                                     QWidget* panel)
    : m_apiId(apiId), m_widget(widget), m_panel(panel)
{
  controls().append(this);
}

QList<omCustomPropertyControl_o*> omCustomPropertyControl_o::all() { return controls(); }

omCustomPropertyControl_o::~omCustomPropertyControl_o()
{
  controls().removeAll(this);
  // The widget may outlive the control, and a later resize would otherwise follow a dangling
  // pointer.
  if (m_widget != nullptr)
    m_widget->setControl(nullptr);
}

omCustomPropertyControl_o* omCustomPropertyControl_o::create(const QString& apiId, const QString& name, int area,
                                                             int allowedAreas)
{
  CKrMainFrame* frame = mainFrame();
  if (frame == nullptr)
    return nullptr;
  auto* widget = new omCustomPropertyControlWidget(nullptr);
  QWidget* panel = frame->AddDockableWidget(widget, area, allowedAreas, CKrString(name), CKrString(name), 174, 142,
                                            -1, -1, -1, -1, false, false);
  // A widget that was not docked has no parent to delete it, so it is freed here.
  if (panel == nullptr) {
    delete widget;
    return nullptr;
  }
  auto* control = new omCustomPropertyControl_o(apiId, widget, panel);
  widget->setControl(control);
  return control;
}

int omCustomPropertyControl_o::IsSame(omCustomPropertyControl* other)
{
  auto* control = dynamic_cast<omCustomPropertyControl_o*>(other);
  return control != nullptr && m_widget != nullptr && control->m_widget == m_widget ? 1 : 0;
}

// Holds one sink at a time: a second registration replaces the first. The sink is not owned and
// must stay alive until it is unregistered.
int omCustomPropertyControl_o::RegisterEvents(omCustomPropertyControlEvents* sink)
{
  m_sink = sink;
  return 1;
}

int omCustomPropertyControl_o::UnRegisterEvents(omCustomPropertyControlEvents*)
{
  m_sink = nullptr;
  return 0;
}

int omCustomPropertyControl_o::get_Name(QString* name)
{
  if (name == nullptr || m_widget == nullptr || m_panel == nullptr)
    return 0;
  *name = m_panel->windowTitle();
  return 1;
}

int omCustomPropertyControl_o::GetHWND(long* window)
{
  if (window == nullptr || m_widget == nullptr)
    return 0;
  *window = static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(m_widget->winId())));
  // The window identifier is cut to its low 32 bits and widened again with its sign, so 0x80000000
  // arrives as -2147483648.
  return 1;
}

int omCustomPropertyControl_o::get_Visible(bool* visible)
{
  // Qt reports a widget as hidden while a parent is hidden, so this follows the panel that
  // put_Visible shows and hides.
  if (visible == nullptr || m_widget == nullptr)
    return 0;
  *visible = m_widget->isVisible();
  return 1;
}

int omCustomPropertyControl_o::put_Visible(bool visible)
{
  if (m_widget == nullptr || m_panel == nullptr)
    return 0;
  if (!visible) {
    m_panel->hide();
    return 1;
  }
  if (CKrOMAPIHelper* helper = GetOMAPIHelper())
    helper->SetVisibleOnStartup(m_panel.data());
  m_panel->show();
  m_panel->raise();
  return 1;
}

int omCustomPropertyControl_o::GetSize(long* width, long* height)
{
  if (width == nullptr || height == nullptr || m_widget == nullptr)
    return 0;
  *width = m_widget->width();
  *height = m_widget->height();
  return 1;
}

// Takes the panel out of the main window first, then deletes the widget. If the widget went with
// the panel, the guarded pointer is already null and the delete does nothing. The control itself
// lives on.
int omCustomPropertyControl_o::Destroy()
{
  if (m_widget == nullptr)
    return 0;
  CKrMainFrame* frame = mainFrame();
  if (frame != nullptr && m_panel != nullptr)
    frame->RemoveDockableWidget(m_panel.data());
  delete m_widget.data();
  m_widget = nullptr;
  return 1;
}
