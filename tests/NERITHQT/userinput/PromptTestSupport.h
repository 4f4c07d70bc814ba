// What the prompt tests share: a hub that keeps the command-line text, a
// parser that hands its tokens on as the prompts' answers, a context that
// runs a command body with it as the command road does, and the road of
// values sent while a prompt waits.
#pragma once

#include "KrInterfaceStubs.h"

#include <commandline/KrEventFilter.h>
#include <commandline/KrMacroParser.h>

#include <kernel/KrExecutionContext.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrSendCommand.h>

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// Keeps what the command line shows; its manager's active document is the
// test's.
class PromptHub : public NullSystemServices
{
public:
  void Write(const CKrString& text, CKrDocument*) override { output += text.toQString(); }
  void WriteLine(const CKrString& text, CKrDocument*) override { output += QStringLiteral("\n") + text.toQString(); }
  CKrDocumentManager* GetKrDocumentManager() override { return &manager; }
  CKrHostAppServices* GetHostAppServices() override { return services; }

  class Manager : public NullDocumentManager
  {
  public:
    CKrDocument* GetActiveDocument() override { return active; }
    CKrDocument* active = nullptr;
  } manager;
  CKrHostAppServices* services = nullptr;
  QString output;
};

// A hook may stand in for a token.
class FeedingParser : public CKrExpressionParser
{
public:
  explicit FeedingParser(CKrDocument* document) : CKrExpressionParser(document, OdResBufPtr()) {}
  void ProcessToken(const OdResBufPtr& in, OdResBufPtr& out) override
  {
    if (hook && hook(in, out))
      return;
    out = in;
  }
  std::function<bool(const OdResBufPtr&, OdResBufPtr&)> hook;
};

// Bodies may nest; the outer parser comes back also when a body throws.
class FeedingContext : public CKrExecutionContext
{
public:
  CKrExpressionParser* GetKrExpressionParser() const override { return m_pParser; }
  OdResBufPtr Run(CKrExpressionParser*) override { return OdResBufPtr(); }
  void RunBody(CKrExpressionParser* parser, const std::function<void()>& body)
  {
    CKrExpressionParser* outer = m_pParser;
    m_pParser = parser;
    EnterRun();
    try
    {
      body();
    }
    catch (...)
    {
      LeaveRun();
      m_pParser = outer;
      throw;
    }
    LeaveRun();
    m_pParser = outer;
  }

private:
  CKrExpressionParser* m_pParser = nullptr;
};

// While installed, values sent through the command entry answer the waiting
// prompt, and a wait that goes wrong ends with a cancel sent to the document
// instead of hanging the test.
class PromptWaitRoad
{
public:
  void Install(CKrDocument* document)
  {
    m_filter.Install(qApp);
    SetKrCommandEntry(KrCommandEntry);
    m_guard.setSingleShot(true);
    m_guard.setInterval(10000);
    QObject::connect(&m_guard, &QTimer::timeout,
                     [document]() { KrSendCommand(true, document, nullptr, OdResBuf::newRb(OdResBuf::kRtCancel)); });
    m_guard.start();
  }
  void Uninstall()
  {
    m_guard.stop();
    SetKrCommandEntry(nullptr);
    m_filter.Uninstall();
  }

private:
  CKrEventFilter m_filter;
  QTimer m_guard;
};
