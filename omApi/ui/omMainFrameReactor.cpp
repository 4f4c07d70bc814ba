/*
 * Listens to the kit's editor from construction to destruction and uninstalls the add-ins' UI
 * reactor when the main window is destroyed.
 */
#include "omMainFrameReactor.h"

#include <kit/Editor.h>

#include "omUIReactor.h"

omMainFrameReactor::omMainFrameReactor()
{
  if (OdEditorPtr editor = odedEditor())
  {
    editor->addReactor(this);
    m_registered = true;
  }
}

omMainFrameReactor::~omMainFrameReactor()
{
  if (!m_registered)
    return;
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(this);
}

void omMainFrameReactor::mainFrameDestroyed(QMainWindow*) { omUIReactor::uninstall(); }
