// The document's state for add-ins: changed, read-only, active, saved under
// its own name, and LISP evaluated in its drawing.
#include "omDocument_o.h"

#include "commands/omLispFakeCommand.h"
#include "commands/omLispParameter_o.h"
#include "omDatabaseReactor.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrLISP.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <om/omApplication.h>

#include <string>

namespace
{
CKrDocumentManager* activeDocumentManager()
{
  CKrSystemServices* services = GetKrSystemServices();
  return services != nullptr ? services->GetKrDocumentManager() : nullptr;
}
} // namespace

int omDocument_o::IsDirty(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = false;
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  *out = omDatabaseReactor::modified(database);
  return 1;
}

// 1 for a drawing never saved (no name of its own yet) or one that did not write.
int omDocument_o::Save(omDocumentSaveError_e* result) { return Save(result, false); }

int omDocument_o::Save(omDocumentSaveError_e* result, bool untitled)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omDocumentSaveError_e>(1);
  if (editingReferenceInPlace())
  {
    *result = static_cast<omDocumentSaveError_e>(16);
    return 0;
  }
  CKrDatabase* database = dynamic_cast<CKrDatabase*>(GetKrDatabase());
  CKrFileData* data = database != nullptr ? database->GetFileData() : nullptr;
  if (data != nullptr && data->IsReadOnly())
  {
    *result = static_cast<omDocumentSaveError_e>(2);
    return 0;
  }
  if (!Save(untitled))
    return 0;
  *result = static_cast<omDocumentSaveError_e>(0);
  return 1;
}

int omDocument_o::IsReadOnly(bool* out)
{
  if (out == nullptr)
    return 0;
  *out = false;
  CKrDatabase* database = dynamic_cast<CKrDatabase*>(GetKrDatabase());
  if (database == nullptr)
    return 0;
  CKrFileData* data = database->GetFileData();
  *out = data != nullptr && data->IsReadOnly();
  return 1;
}

int omDocument_o::IsActive(bool* out)
{
  if (out == nullptr)
    return 0;
  CKrDocumentManager* manager = activeDocumentManager();
  *out = m_host != nullptr && manager != nullptr && manager->GetActiveDocument() == m_host;
  return 1;
}

int omDocument_o::Activate()
{
  CKrDocumentManager* manager = activeDocumentManager();
  if (m_host == nullptr || manager == nullptr)
    return 0;
  manager->SetActiveDocument(m_host);
  return manager->GetActiveDocument() == m_host ? 1 : 0;
}

int omDocument_o::InvokeLisp(const QString& expression, omLispParameter** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  CKrCommandContext* context = m_host != nullptr ? m_host->GetKrCommandContext() : nullptr;
  if (context == nullptr)
    return 0;
  if (!context->GetActiveCommandName().isEmpty())
    return InvokeLispExecute(expression, out);
  omLispFakeCommand* command = omLispFakeCommand::instance();
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  if (command == nullptr || application == nullptr)
    return 0;
  command->setLispExpression(expression);
  omRunCommandError_e error = static_cast<omRunCommandError_e>(1);
  if (application->RunCommand(QStringLiteral("LispFakeCmd"), true, &error) != 1 || error != 0 ||
      command->getLispParamResult() == nullptr)
    return 0;
  *out = command->getLispParamResult();
  return 1;
}

// The expression is evaluated by the drawing's interpreter, never typed at the
// command line (an atom such as T is a value, not a command name). The value
// of its last expression is kept in a symbol for the moment the interpreter
// takes to hand it over as a list, so a list stays a list. The result is a
// parameter owned by this document.
int omDocument_o::InvokeLispExecute(const QString& expression, omLispParameter** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  CKrAPI* api = m_host != nullptr ? m_host->GetKrAPI() : nullptr;
  CKrLISP* lisp = m_host != nullptr ? m_host->GetKrLISP() : nullptr;
  CKrLISPKernel* host = m_host != nullptr ? m_host->GetLISPProcessor() : nullptr;
  if (api == nullptr || lisp == nullptr || host == nullptr)
    return 0;
  static const wchar_t* const kValue = L"*OM-INVOKE-VALUE*";
  const CKrString wrapped = CKrString(L"(setq ") + kValue + L" (progn\n" + CKrString(expression) + L"\n))";
  OdResBufPtr outcome;
  try
  {
    host->ExecuteLISP(wrapped, outcome, true);
  }
  catch (const OdError&)
  {
    return 0;
  }
  if (!outcome.isNull() && (outcome->restype() == OdResBuf::kRtError || outcome->restype() == OdResBuf::kRtCancel))
    return 0;
  zpt_resbufW* result = nullptr;
  const int read = lisp->GetSym(*api, CKrString(kValue), &result);
  zpt_resbufW nil{};
  nil.type = 5019;
  lisp->SetSym(CKrString(kValue), &nil);
  if (read != kKrResultNormal)
  {
    if (result != nullptr)
      api->zpt_relrbW(result);
    return 0;
  }
  auto parameter = new omLispParameter_o(api, result);
  parameter->setOmParent(this);
  *out = parameter;
  return 1;
}
