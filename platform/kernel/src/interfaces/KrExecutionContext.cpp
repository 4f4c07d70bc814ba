// The execution contexts of the process: the first one made and those running now.
#include <kernel/KrExecutionContext.h>

#include <algorithm>
#include <vector>

namespace
{
std::vector<CKrExecutionContext*>& made()
{
  static std::vector<CKrExecutionContext*> contexts;
  return contexts;
}

// Innermost last.
std::vector<CKrExecutionContext*>& running()
{
  static std::vector<CKrExecutionContext*> contexts;
  return contexts;
}

void erase(std::vector<CKrExecutionContext*>& list, CKrExecutionContext* context)
{
  list.erase(std::remove(list.begin(), list.end(), context), list.end());
}
} // namespace

CKrExecutionContext::CKrExecutionContext() { made().push_back(this); }

CKrExecutionContext::~CKrExecutionContext()
{
  erase(made(), this);
  erase(running(), this);
}

CKrExecutionContext* CKrExecutionContext::GetActiveKrExecutionContext()
{
  if (!running().empty())
    return running().back();
  return made().empty() ? nullptr : made().front();
}

OdResBufPtr CKrExecutionContext::Start(CKrExecutionContext*, CKrExpressionParser* parser) { return Run(parser); }

void CKrExecutionContext::EnterRun() { running().push_back(this); }

void CKrExecutionContext::LeaveRun()
{
  auto& list = running();
  auto it = std::find(list.rbegin(), list.rend(), this);
  if (it != list.rend())
    list.erase(std::next(it).base());
}
