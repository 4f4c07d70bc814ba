// The execution context that runs a parser token by token.
#pragma once

#include <kernel/KrExecutionContext.h>

#include <deque>

class CKrExecutionContextImpl : public CKrExecutionContext
{
public:
  CKrExecutionContextImpl() = default;
  // Forgets the parsers of the queue without deleting them.
  ~CKrExecutionContextImpl() override;

  // The parser at the back of the queue, or null.
  CKrExpressionParser* GetKrExpressionParser() const override;
  // Runs the parser to its end (a token without a result ends the run with
  // -5001), deletes it and returns the last result.
  OdResBufPtr Run(CKrExpressionParser* parser) override;

  // The context that the hub made first, or null.
  static CKrExecutionContextImpl* GetFirst();
  static void CreateFirst();
  static void DestroyFirst();

private:
  std::deque<CKrExpressionParser*> m_parsers;
};
