// A parser that hands its tokens on as the prompts' answers, and a context
// that runs a command body with it, as the command road does.
#pragma once

#include <kernel/KrExecutionContext.h>
#include <kernel/KrExpressionParser.h>

#include <functional>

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
