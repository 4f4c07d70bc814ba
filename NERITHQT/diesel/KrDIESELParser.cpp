// Evaluation of a text with the DIESEL evaluator, traced on request (MENUECHO bit 8).
#include "diesel/KrDIESELParser.h"

#include "diesel/OdDbDieselEngineEx.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrSystemServices.h>

namespace
{
// A true result implies that the hub exists, so ParseString may use its hub pointer without a test
// of its own whenever it traces.
bool tracing(const CKrDIESELParser& parser)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host && (host->getMENUECHO() & 0x8) && !parser.IsQuiet() && parser.GetKrDocument();
}
} // namespace

CKrDIESELParser::CKrDIESELParser(CKrDocument* document, bool quiet)
    : CKrExpressionParser(document, OdResBufPtr()), m_bQuiet(quiet)
{
}

CKrDIESELParser::~CKrDIESELParser() = default;

CKrString CKrDIESELParser::ParseString(const CKrString& text, OdResBufPtr&)
{
  CKrIncrementalTimerHelper timer(CKrString(L"CKrDIESELParser::ParseString"));
  const bool trace = tracing(*this);
  CKrSystemServices* hub = GetKrSystemServices();
  if (trace)
  {
    hub->WriteLine(CKrString(L"$M= input:"));
    hub->WriteLine(text, GetKrDocument());
  }
  OdDbDatabasePtr database;
  if (CKrDocument* document = GetKrDocument())
    database = document->GetKrDatabase();
  // A null database is accepted: the engine then makes one of its own when GETVAR first needs it.
  OdDbDieselEngineEx engine(database);
  std::wstring output;
  // The status is ignored on purpose of the result: a failed evaluation still returns the text
  // gathered so far, with its error mark. For example, a$(+,1 has no closing bracket and gives
  // a$?.
  engine.diesel(text.str(), output);
  const CKrString result(output);
  if (trace)
    hub->WriteLine(CKrString(L"$M= output:") + result, GetKrDocument());
  return result;
}
