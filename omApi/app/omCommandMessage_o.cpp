// Command-line output for add-ins.
#include "omCommandMessage_o.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>

int omCommandMessage_o::IsSame(omCommandMessage* other) { return other == this ? 1 : 0; }

int omCommandMessage_o::PrintLine(const QString& text)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrAPI* api = document != nullptr ? document->GetKrAPI() : nullptr;
  if (api == nullptr)
    return 0;
  // The text is an argument, never the format: a "%" in it prints as it stands.
  api->zpt_printfW(L"%ls\n", text.toStdWString().c_str());
  return 1;
}

int omCommandMessage_o::GetLastError(omRunCommandError_e* error)
{
  if (error == nullptr)
    return 0;
  *error = m_lastError;
  return 1;
}
