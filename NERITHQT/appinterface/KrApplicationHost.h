// What the folders below the application object may ask of it: its main
// window, its start-up switches, the queue of posted expressions and the
// translators. The application object hands itself down as this interface
// to the service hub, which hands it on to the managers it owns.
#pragma once

#include <kit/OdArray.h>
#include <kit/ResBuf.h>

#include <cstddef>

class CKrMainFrame;
class CKrStartupSwitches;
class QMainWindow;
class QTranslator;

// The first-in first-out store the posted expressions wait in.
class CKrPostedExpressions
{
public:
  virtual size_t PostedExpressionCount() const = 0;
  virtual void PostExpression(const OdResBufPtr& chain) = 0;

protected:
  ~CKrPostedExpressions() = default;
};

class CKrApplicationHost : public CKrPostedExpressions
{
public:
  // The main window; null before it is made and after it is gone.
  virtual QMainWindow* GetMainFrameImpl() const = 0;
  // The main window as the kernel's frame interface; null without one.
  virtual CKrMainFrame* GetMainFrame() const = 0;
  virtual CKrStartupSwitches& GetStartupSwitches() = 0;
  // Takes the translators, removing and deleting the ones held before.
  virtual void SetTranslators(const OdArray<QTranslator*>& translators) = 0;

protected:
  ~CKrApplicationHost() = default;
};
