/*
 * Sends a definition's command string to the active document, unless the definition is null or
 * obsolete or lacks a document it needs. ParserData supplies the matching switches, which it
 * derives from MENUECHO and the definition's identifier.
 */
#include "customization/KrUIContextImpl.h"

#include "commandline/KrUndoStep.h"
#include "customization/KrUIItemDefinitionImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSendCommand.h>

CKrSystemServices::CKrExpressionParserData CKrUIContextImpl::ParserData(const CKrUIItemDefinition* definition)
{
  CKrSystemServices::CKrExpressionParserData data;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  // Only the bit of value 2 counts: 3 suppresses both kinds of output, 1 or 4 neither.
  const bool echo = host && (host->getMENUECHO() & 2) != 0;
  data.m_bSuppressSystemOutput = echo;
  data.m_bSuppressCommandOutput = echo;
  data.m_bHiddenCommandAllowed = definition && definition->GetId() == L"ID_DESELECTALL";
  data.m_bIgnoreWhiteSpace = false;
  return data;
}

void CKrUIContextImpl::OnCommand(const CKrUIItemDefinition* definition)
{
  if (!definition || definition->IsObsolete())
    return;
  CKrDocument* document = ACTIVE_DOCUMENT();
  auto* impl = dynamic_cast<const CKrUIItemDefinitionImpl*>(definition);
  // Without a document, a definition of another implementation class is treated as needing one.
  if (!document && (!impl || impl->IsDocumentRequired()))
    return;
  const CKrString command = definition->GetCommand();
  const CKrSystemServices::CKrExpressionParserData data = ParserData(definition);
  // Under UNDO Auto the macro is one undo step.
  const CKrUndoStep step(document, command, CKrUndoStep::When::UnderUndoAuto);
  KrSendCommand(false, document, &data, 1000, command.c_str(), 5000);
}
