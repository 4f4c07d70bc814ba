// The application event filter: it sees every event of the process, keeps
// the stack of nested prompt wait loops and hands each event to the
// innermost loop of the event's document; it also runs posted expressions
// and turns the exit request into the exit command.
#pragma once

#include <kit/ResBuf.h>

#include <QEventLoop>
#include <QObject>

#include <vector>

class CKrDocument;
class QCoreApplication;

// A prompt's wait loop. It registers with the installed filter while it
// lives (nothing happens when none is installed); the filter calls its
// eventFilter for the events of its document.
class CKrModalEventLoopBase : public QEventLoop
{
public:
  explicit CKrModalEventLoopBase(QObject* parent = nullptr);
  ~CKrModalEventLoopBase() override;
  virtual CKrDocument* GetOwnerDocument() const = 0;
};

class CKrEventFilter : public QObject
{
public:
  enum EventType
  {
    kWakePrompt = 1264,
    kWaitBegins = 1265,
    kWaitEnds = 1266,
    kPostedExpression = 1267,
    kExitRequest = 1284
  };

  CKrEventFilter();
  ~CKrEventFilter() override;
  CKrEventFilter(const CKrEventFilter&) = delete;
  CKrEventFilter& operator=(const CKrEventFilter&) = delete;

  // The installed filter, or null.
  static CKrEventFilter* Instance();
  // Installs the filter on the application and makes it the instance.
  void Install(QCoreApplication* application);
  void Uninstall();

  void AddLoop(CKrModalEventLoopBase* loop);
  void RemoveLoop(CKrModalEventLoopBase* loop);
  // Outermost first.
  const std::vector<CKrModalEventLoopBase*>& GetLoops() const { return m_loops; }

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Sends the oldest posted expression to the active document.
  void ProcessPosponedExpression();

  // The open document that is the pointer, or null.
  static CKrDocument* FindOpenDocument(const CKrDocument* document);

private:
  std::vector<CKrModalEventLoopBase*> m_loops;
  QCoreApplication* m_pApplication = nullptr;
};
