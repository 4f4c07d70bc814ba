// The application object runs the add-in manager dialog over its add-in list.
#include "omApplication_o.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include "dialogs/omAddinMangerDlg.h"

// Runs the add-in dialog modally on the current application object; the result is false only when
// there is no such object, and does not tell how the dialog was closed.
bool omApplication_o::callAddInsMenu()
{
  omApplication_o* application = GetOmApplication();
  if (application == nullptr)
    return false;
  application->showAddinMgrDlg();
  return true;
}

void omApplication_o::showAddinMgrDlg()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub != nullptr ? hub->GetMainFrame() : nullptr;
  // The dialog works through a pointer to m_addins, so this object must outlive exec(); without a
  // hub or main frame the parent is null.
  omAddinMangerDlg dialog(&m_addins, frame != nullptr ? frame->GetQWidget() : nullptr);
  dialog.exec();
}
