// "omapiload" and "omapiaddins".
#include "omLisp.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>

#include <QString>

#include <cwchar>
#include <string>

#include "omApplication_o.h"
#include "manager/omAddin.h"

namespace
{
CKrAPI* activeApi()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document != nullptr ? document->GetKrAPI() : nullptr;
}
}

int omLisp::omapiload()
{
  CKrAPI* api = activeApi();
  if (api == nullptr)
    return kKrResultError;
  zpt_resbufW* arguments = api->zpt_getargsW();
  if (arguments == nullptr || arguments->type != 5005 || arguments->value.rvString == nullptr) {
    api->zpt_printfW(L"*Error*: Invalid Arguments for omapiload\n");
    if (arguments != nullptr)
      api->zpt_relrbW(arguments);
    api->zpt_retnil();
    return kKrResultError;
  }
  const QString path = QString::fromWCharArray(arguments->value.rvString);
  api->zpt_relrbW(arguments);
  // T when the add-in is loaded afterwards: a library the user declined answers true, but is not loaded.
  omApplication_o* application = omApplication_o::GetOmApplication();
  bool loaded = false;
  if (application != nullptr && application->addinManager().openDllFile(path)) {
    const omAddin* record = application->addinManager().findAddInByFileName(path);
    loaded = record != nullptr && record->loaded;
  }
  if (loaded)
    api->zpt_rett();
  else
    api->zpt_retnil();
  return kKrResultNormal;
}

int omLisp::omapiaddins()
{
  CKrAPI* api = activeApi();
  omApplication_o* application = omApplication_o::GetOmApplication();
  if (api == nullptr)
    return kKrResultError;
  zpt_resbufW* list = nullptr;
  if (application != nullptr) {
    for (omAddin* addin : application->addinManager().addins()) {
      zpt_resbufW* node = api->zpt_newrbW(5005);
      if (node == nullptr)
        continue;
      const std::wstring path = addin->getDllPath().toStdWString();
      node->value.rvString = api->zpt_strmallocW(static_cast<int>(path.size()));
      if (node->value.rvString != nullptr)
        std::wcscpy(node->value.rvString, path.c_str());
      node->next = list;
      list = node;
    }
  }
  if (list == nullptr) {
    api->zpt_retnil();
  } else {
    api->zpt_retlistW(list);
    api->zpt_relrbW(list);
  }
  return kKrResultNormal;
}

void omLisp::registerFunctions(CKrAPI* api)
{
  if (api == nullptr)
    return;
  api->zpt_register_funcW(L"omapiload", &omapiload);
  api->zpt_register_funcW(L"omapiaddins", &omapiaddins);
}
