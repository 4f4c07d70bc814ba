/*
 * Both commands go through one helper that shows or hides the properties palette of the main
 * frame; without the services or a main frame they do nothing.
 */
#include "KrPropertiesCommands.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

namespace
{
void showPalette(bool show)
{
  CKrSystemServices* services = GetKrSystemServices();
  if (CKrMainFrame* frame = services ? services->GetMainFrame() : nullptr)
    frame->ShowPropertiesWindow(show);
}
} // namespace

OdString CKrPropertiesCommand::globalName() const { return L"PROPERTIES"; }
OdUInt32 CKrPropertiesCommand::flags() const { return OdEdCommand::flags() | kTransparent | kUsePickset; }
void CKrPropertiesCommand::execute(OdEdCommandContext*) { showPalette(true); }

OdString CKrPropertiesCloseCommand::globalName() const { return L"PROPERTIESCLOSE"; }
void CKrPropertiesCloseCommand::execute(OdEdCommandContext*) { showPalette(false); }
