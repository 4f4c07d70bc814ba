// The document's state for add-ins: changed, read-only, active, saved under
// its own name, and LISP evaluated in its drawing.
#include "omDocument_o.h"

#include "commands/omLispFakeCommand.h"
#include "commands/omLispParameter_o.h"
#include "document/omDatabaseReactor.h"
#include "wrappers/omWrapperLinks.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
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
int omDocument_o::Save(omDocumentSaveError_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omDocumentSaveError_e>(1);
  CKrDatabase* database = dynamic_cast<CKrDatabase*>(GetKrDatabase());
  CKrFileData* data = database != nullptr ? database->GetFileData() : nullptr;
  if (data != nullptr && data->IsReadOnly())
  {
    *result = static_cast<omDocumentSaveError_e>(2);
    return 0;
  }
  if (!Save())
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

// The result is a parameter owned by this document.
int omDocument_o::InvokeLispExecute(const QString& expression, omLispParameter** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  CKrAPI* api = m_host != nullptr ? m_host->GetKrAPI() : nullptr;
  if (api == nullptr)
    return 0;
  const std::wstring text = expression.toStdWString();
  zpt_resbufW* result = nullptr;
  if (api->zpt_invoke_lispW(text.c_str(), &result) != kKrResultNormal)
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
