// The one application object of the process, reached through GetApp(): the
// framework application that owns the service hub, the start-up switches,
// the translators and the queue of posted expressions, and knows the main window.
#pragma once

#include "app/KrSingleApplication.h"
#include "commandline/KrEventFilter.h"
#include "appinterface/KrApplicationHost.h"
#include "hub/KrSystemServicesImpl.h"
#include "appinterface/KrStartupSwitches.h"

#include <kit/OdArray.h>
#include <kit/ResBuf.h>

#include <QAbstractNativeEventFilter>
#include <QMainWindow>
#include <QPointer>

#include <deque>

class CKrMainFrame;
class CKrMFCUIImpl;
class CKrLISPModule;
class CKrExtendedApiModule;
class QMainWindow;
class QTranslator;

class CKrApplication : public CKrSingleApplication, public QAbstractNativeEventFilter, public CKrApplicationHost
{
  Q_OBJECT
public:
  CKrApplication(int& count, char** arguments);
  ~CKrApplication() override;

  CKrStartupSwitches& GetStartupSwitches() override { return m_startupSwitches; }
  bool IsAutomation() const { return m_startupSwitches.IsAutomation(); }
  bool IsActiveX() const { return false; }

  // The main window.
  QMainWindow* GetMainFrameImpl() const override { return m_pMainWindow; }
  void SetMainFrameImpl(QMainWindow* window)
  {
    m_pMainWindow = window;
    m_pFrameOf = nullptr;
    m_pFrame = nullptr;
  }
  CKrMainFrame* GetMainFrame() const override;

  CKrSystemServicesImpl* GetKrSystemServicesImpl() { return &m_systemServices; }
  // Installed on the application once the kit is up.
  CKrEventFilter* GetKrEventFilter() { return &m_eventFilter; }

  virtual void InitializeDWGDirect(CKrExtendedApiModule* extendedApi, CKrMFCUIImpl* uiModule,
                                   CKrLISPModule* lispModule);
  virtual void UninitializeDWGDirect();
  virtual void MainWindowCreated(QMainWindow* window);
  virtual void MainWindowAboutToDestroy(QMainWindow* window);
  virtual void ArxDllInitialized();
  virtual void ArxDllUninitialized();
  bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
  virtual void OnIdle();

  // Takes the translators, removing and deleting the ones held before.
  void SetTranslators(const OdArray<QTranslator*>& translators) override;
  const OdArray<QTranslator*>& Translators() const { return m_translators; }

  // Delivery guarded so that the active document stays alive and unexpected
  // exceptions end in the crash report.
  bool notify(QObject* receiver, QEvent* event) override;

  // The posted expressions, first in first out.
  void PostExpression(const OdResBufPtr& chain) override { m_postedExpressions.push_back(chain); }
  OdResBufPtr GetPostedExpr();
  size_t PostedExpressionCount() const override { return m_postedExpressions.size(); }

  // The deferred start-up: opens the drawing or makes the first new one.
  static void Startup(const CKrString& drawing);

  static bool s_IsOutOfMemory;
  static void SetIsOutOfMemory(bool outOfMemory) { s_IsOutOfMemory = outOfMemory; }
  // Handed to the crash reporter; writes the crash report.
  static int CrashCallback(void* context);

  // Raised by notify for an exception that is not a kit error.
  static void SetUnexpectedExceptionHandler(void (*handler)());

public slots:
  void OnAboutToBlock();
  void OnAwake();

signals:
  // The event loop is about to wait for the first time after the main window exists.
  void firstIdle();

private:
  QPointer<QMainWindow> m_pMainWindow;
  // The main window as a frame, cast once per window (asked many times a
  // command); the window's destructor registers none before it goes.
  mutable QMainWindow* m_pFrameOf = nullptr;
  mutable CKrMainFrame* m_pFrame = nullptr;
  CKrSystemServicesImpl m_systemServices;
  CKrEventFilter m_eventFilter;
  OdArray<QTranslator*> m_translators;
  CKrStartupSwitches m_startupSwitches;
  OdResBufPtr m_heldExpression;
  std::deque<OdResBufPtr> m_postedExpressions;
  bool m_idleSeen = false;
};

struct CKrProfileConnections;
// What the application hands the profiles: preferences and recent files.
CKrProfileConnections KrApplicationProfileConnections();

// The application object; null until the start-up has checked the configuration folder.
CKrApplication* GetApp();
// Also hands the application down to its hub (and takes it back from the one
// set before).
void SetApp(CKrApplication* application);
