// Where a parser runs. Commands run on the GUI thread in nested event loops;
// fibers are not used, so Start runs its parser at once and Suspend and
// Resume only keep the state that callers test.
#pragma once

#include <kit/ResBuf.h>

#include <QObject>

class CKrExpressionParser;

class CKrExecutionContext : public QObject
{
public:
  enum ExecutionMode
  {
    kIdle = 0,
    kCommand = 1,
    kLISP = 2
  };

  CKrExecutionContext();
  ~CKrExecutionContext() override;

  // The context running now: the innermost one that is running a parser,
  // else the first one made (the hub's).
  static CKrExecutionContext* GetActiveKrExecutionContext();
  static bool IsFibersEnabled() { return false; }

  // Runs the parser in this context as a child of parent; the result of Run.
  virtual OdResBufPtr Start(CKrExecutionContext* parent, CKrExpressionParser* parser);
  virtual void Suspend() { m_suspended = true; }
  virtual void Resume() { m_suspended = false; }
  virtual bool IsSuspended() const { return m_suspended; }
  // The parser this context is running, or null.
  virtual CKrExpressionParser* GetKrExpressionParser() const = 0;
  // Runs the parser to its end and deletes it; the last result.
  virtual OdResBufPtr Run(CKrExpressionParser* parser) = 0;
  int GetExecutionMode() const { return m_mode; }
  void SetExecutionMode(int mode) { m_mode = mode; }
  // A context started from this one that has not finished (none without fibers).
  CKrExecutionContext* GetNextExecutionContext() const { return nullptr; }

protected:
  // Run calls these around its work so that the active context is right.
  void EnterRun();
  void LeaveRun();

private:
  int m_mode = kIdle;
  bool m_suspended = false;
};
