// The plainest main window, standing in for the application's frame until
// that is built: an empty QMainWindow that runs the deferred start-up.
#pragma once

#include <QMainWindow>

class CKrMainWindowPlaceholder : public QMainWindow
{
  Q_OBJECT
public:
  // Posted by the program entry; answered by opening the drawing of the start-up switches.
  static constexpr int kDeferredStartupEvent = 1279;

  CKrMainWindowPlaceholder();

protected:
  bool event(QEvent* event) override;
};
