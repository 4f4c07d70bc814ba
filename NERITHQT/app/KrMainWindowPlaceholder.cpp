// The stand-in main window.
#include "app/KrMainWindowPlaceholder.h"

#include "app/KrApplication.h"

#include <QEvent>

CKrMainWindowPlaceholder::CKrMainWindowPlaceholder()
{
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QCoreApplication::applicationName());
  resize(1024, 768);
}

bool CKrMainWindowPlaceholder::event(QEvent* event)
{
  if (event->type() == static_cast<QEvent::Type>(kDeferredStartupEvent))
  {
    if (CKrApplication* app = GetApp())
      CKrApplication::Startup(app->GetStartupSwitches().GetDrawingFile());
    return true;
  }
  return QMainWindow::event(event);
}
