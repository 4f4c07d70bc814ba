/*
 * Ties saved palette records to the live dock widgets of the main window and moves them to and
 * from "window" elements. A record finds its palette by object name and works without one, so
 * files can be read before the palettes exist. Loading binds first and reads the attributes
 * afterwards, because the name and the orientation check depend on the bound palette. The
 * collection owns its records, but a record never deletes its palette.
 */
#include "customization/KrUIDockableWindowImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <QDockWidget>

namespace
{
// Gathered afresh on each call, since palettes come and go. The list is empty without a services
// hub or main frame, so callers simply loop over nothing.
std::vector<CKrDockWidgetImpl*> livePalettes()
{
  std::vector<CKrDockWidgetImpl*> palettes;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (!frame)
    return palettes;
  for (CKrDockWidget* palette : frame->GetDockWidgetList())
    if (auto* impl = dynamic_cast<CKrDockWidgetImpl*>(palette))
      palettes.push_back(impl);
  return palettes;
}

QString titleOf(CKrDockWidgetImpl* palette)
{
  QWidget* widget = palette ? palette->GetQWidget() : nullptr;
  return widget ? widget->windowTitle() : QString();
}
} // namespace

CKrUIDockableWindowImpl::CKrUIDockableWindowImpl(const CKrString& objectName) { SetWidget(objectName); }

CKrUIDockableWindowImpl::CKrUIDockableWindowImpl(CKrDockWidgetImpl* palette)
{
  SetWidget(palette);
  if (palette)
  {
    m_objectName = palette->GetObjectName();
    // Qt's isVisible() is also false while a parent window is hidden, so a record made before the
    // main window is shown starts as not shown.
    m_show = palette->GetQWidget() && palette->GetQWidget()->isVisible();
  }
}

// A bit mask. An unbound record accepts the five low bits (31), a QDockWidget gives its own
// allowed areas cut to four bits, and another widget gives 15.
int CKrUIDockableWindowImpl::GetAvailableOrientations() const
{
  if (!m_palette)
    return 31;
  if (auto* dock = qobject_cast<QDockWidget*>(m_palette->GetQWidget()))
    return int(dock->allowedAreas()) & 15;
  return 15;
}

bool CKrUIDockableWindowImpl::SetOrientationChecked(int orientation)
{
  // One shared bit is enough. With areas 1 and 2 allowed (mask 3), orientation 4 gives 0 and is
  // refused, leaving the old value in place; orientation 0 is always refused.
  if ((orientation & GetAvailableOrientations()) == 0)
    return false;
  m_orientation = orientation;
  return true;
}

void CKrUIDockableWindowImpl::SetWidget(const CKrString& objectName)
{
  // The object name is kept even when no live palette has it, so that Synchronize can bind the
  // record later.
  m_objectName = objectName;
  for (CKrDockWidgetImpl* palette : livePalettes())
    if (palette->GetObjectName() == objectName)
    {
      SetWidget(palette);
      return;
    }
}

void CKrUIDockableWindowImpl::SetWidget(CKrDockWidgetImpl* palette)
{
  m_palette = palette;
  // A null palette clears the binding but keeps the last known name.
  if (palette)
    m_name = CKrString(titleOf(palette));
}

bool CKrUIDockableWindowImpl::LoadXML(const QDomElement& element, const CKrString& objectName, bool visibilityOnly)
{
  SetWidget(objectName);
  if (!visibilityOnly)
  {
    // The title of a live palette, set by the binding above, wins over the name in the file.
    if (element.hasAttribute(QStringLiteral("name")) && m_name.isEmpty())
      m_name = CKrString(element.attribute(QStringLiteral("name")));
    if (element.hasAttribute(QStringLiteral("orientation")))
      SetOrientationChecked(element.attribute(QStringLiteral("orientation")).toInt());
    // A missing attribute reads as 0, so docking is then off; the same goes for "visible" below.
    m_allowDocking = element.attribute(QStringLiteral("dockable")).toInt() == 1;
  }
  m_show = element.attribute(QStringLiteral("visible")).toInt() == 1;
  return true;
}

bool CKrUIDockableWindowImpl::SaveXML(QDomElement& parent, bool visibilityOnly) const
{
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("window"));
  element.setAttribute(QStringLiteral("object_name"), m_objectName.toQString());
  if (!visibilityOnly)
  {
    element.setAttribute(QStringLiteral("name"), m_name.toQString());
    element.setAttribute(QStringLiteral("orientation"), m_orientation);
    element.setAttribute(QStringLiteral("dockable"), m_allowDocking ? 1 : 0);
  }
  element.setAttribute(QStringLiteral("visible"), m_show ? 1 : 0);
  parent.appendChild(element);
  return true;
}

DockWidgetData CKrUIDockableWindowImpl::GetData() const
{
  DockWidgetData data = m_palette ? m_palette->SaveState() : DockWidgetData();
  data.m_bVisible = m_show;
  return data;
}

void CKrUIDockableWindowImpl::hideWidget()
{
  QWidget* widget = m_palette ? m_palette->GetQWidget() : nullptr;
  if (!widget)
    return;
  // Blocked so that hiding does not reach listeners of the widget's own signals. The former state
  // is put back, so a block set by the caller survives.
  const bool blocked = widget->blockSignals(true);
  widget->hide();
  widget->blockSignals(blocked);
}

CKrUIDockableWindowCollectionImpl::~CKrUIDockableWindowCollectionImpl()
{
  for (CKrUIDockableWindowImpl* record : m_items)
    delete record;
}

CKrUIDockableWindowImpl* CKrUIDockableWindowCollectionImpl::GetByObjectName(const CKrString& objectName) const
{
  for (CKrUIDockableWindowImpl* record : m_items)
    if (record->GetObjectName() == objectName)
      return record;
  return nullptr;
}

bool CKrUIDockableWindowCollectionImpl::Add(CKrUIDockableWindowImpl* record)
{
  // The collection takes ownership: the record must come from new and be added only once.
  m_items.push_back(record);
  return true;
}

bool CKrUIDockableWindowCollectionImpl::LoadXML(const QDomElement& element, bool merge)
{
  for (QDomElement window = element.firstChildElement(QStringLiteral("window")); !window.isNull();
       window = window.nextSiblingElement(QStringLiteral("window")))
  {
    const CKrString objectName(window.attribute(QStringLiteral("object_name")));
    auto* record = new CKrUIDockableWindowImpl(objectName);
    // Read into a temporary record first, because the name to match may come from the live palette
    // and not from the element.
    record->LoadXML(window, objectName, false);
    CKrUIDockableWindowImpl* found = nullptr;
    if (merge)
      for (CKrUIDockableWindowImpl* held : m_items)
        if (held->GetName().equalNoCase(record->GetName()))
        {
          found = held;
          break;
        }
    if (found)
    {
      delete record;
      // The held record reads the element itself, so pointers to it stay valid and its place in
      // the list is kept.
      found->LoadXML(window, objectName, false);
    }
    else
      m_items.push_back(record);
  }
  return true;
}

bool CKrUIDockableWindowCollectionImpl::SaveXML(QDomElement& element) const
{
  for (CKrUIDockableWindowImpl* record : m_items)
    record->SaveXML(element, false);
  return true;
}

void CKrUIDockableWindowCollectionImpl::Synchronize()
{
  for (CKrDockWidgetImpl* palette : livePalettes())
  {
    // A known record only gets its palette and title renewed; its visibility, orientation and
    // docking values stay.
    if (CKrUIDockableWindowImpl* record = GetByObjectName(palette->GetObjectName()))
      record->SetWidget(palette);
    else
      m_items.push_back(new CKrUIDockableWindowImpl(palette));
  }
}
