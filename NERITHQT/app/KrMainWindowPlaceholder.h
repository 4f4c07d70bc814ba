// The plainest main window, standing in for the application's frame until
// that is built: a QMainWindow that runs the deferred start-up, opens the
// drawings handed over by a second start, and shows the active document's
// window as its central widget.
#pragma once

#include "documents/KrDocumentWindowManager.h"

#include <QMainWindow>

class QStackedWidget;

class CKrMainWindowPlaceholder : public QMainWindow, public CKrDocumentWindowManager
{
  Q_OBJECT
public:
  // Posted by the program entry; answered by opening the drawing of the start-up switches.
  static constexpr int kDeferredStartupEvent = 1279;
  // Posted for a drawing handed over by a second start.
  static constexpr int kOpenHandedOverEvent = 1278;

  CKrMainWindowPlaceholder();

  QWidget* AddWindow(QWidget* documentWindow) override;
  void RemoveWindow(QWidget* documentWindow) override;
  void SetActiveSubWindow(QWidget* documentWindow) override;
  QWidget* ActiveSubWindow() const override;
  bool IsTopLevelMode() const override { return false; }

public slots:
  // A hand-over: the quoted arguments of a second start; its drawing is opened here.
  void handleMessage(const QString& message, bool& result);

protected:
  bool event(QEvent* event) override;

private:
  QStackedWidget* m_pDrawingArea;
};

// The arguments of a hand-over message: every argument quoted and followed by one blank.
QStringList KrHandOverArguments(const QString& message);
