/*
 * Passes custom property widgets on to the main window's palette. The palette is looked up again
 * on each call, from the system services through the main frame, so no pointer is kept that could
 * outlive the window.
 */
#include "mainwindow/KrPropertiesHelperImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrPropertiesPalette.h>

namespace
{
CKrPropertiesPalette* palette()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? dynamic_cast<CKrPropertiesPalette*>(frame->GetPropertiesWindow()) : nullptr;
}
} // namespace

void CKrPropertiesHelperImpl::addCustomWidget(CKrCustomPropertiesWidget* widget)
{
  if (CKrPropertiesPalette* properties = palette())
    properties->addCustomWidget(widget);
}

void CKrPropertiesHelperImpl::removeCustomWidget(CKrCustomPropertiesWidget* widget)
{
  if (CKrPropertiesPalette* properties = palette())
    properties->removeCustomWidget(widget);
}
