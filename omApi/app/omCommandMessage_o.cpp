// Command-line output for add-ins, the hidden command of their prompts, the
// trackers that follow the prompts and what a prompt leaves behind.
#include "omCommandMessage_o.h"

#include "omApplication_o.h"
#include "document/omDocument_o.h"
#include "document/omSelectionManager_o.h"
#include "ui/omTracker_o.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrUserIO.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

namespace
{
// Counts the command messages made since the module loaded.
unsigned int g_runningNumber = 0;
} // namespace

omCommandMessage_o::omCommandMessage_o()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (stack.isNull())
    return;
  ++g_runningNumber;
  const QString name = QStringLiteral("omPromptFor") + QString::number(g_runningNumber);
  const OdString kitName(name.toStdWString().c_str());
  if (!stack->lookupCmd(kitName, 3).isNull())
    return;
  OdSmartPtr<omPromptFakeCommand> command(new OdRxObjectImpl<omPromptFakeCommand>(name, name, this),
                                          kOdRxObjAttach);
  try {
    stack->addCommand(command.get());
  } catch (const OdError&) {
    return;
  }
  m_commandHolder = command;
  m_command = command.get();
  m_commandName = name;
  omPrompt::s_omCommandName = name;
}

omCommandMessage_o::~omCommandMessage_o()
{
  if (m_command == nullptr)
    return;
  OdEdCommandStackPtr stack = odedRegCmds();
  try {
    if (!stack.isNull())
      stack->removeCmd(m_command->groupName(), m_command->globalName());
  } catch (const OdError&) {
  }
  if (omPrompt::s_omCommandName == m_commandName)
    omPrompt::s_omCommandName.clear();
}

int omCommandMessage_o::IsSame(omCommandMessage* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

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

int omCommandMessage_o::GetLastUserInput(QString* text)
{
  if (text == nullptr)
    return 0;
  text->clear();
  CKrUserIO* io = GetOmKrUserIO();
  if (io == nullptr)
    return 0;
  *text = io->GetUserInput().toQString();
  return 1;
}

int omCommandMessage_o::AddTracker(omTracker* tracker)
{
  omTracker_o* own = dynamic_cast<omTracker_o*>(tracker);
  if (own == nullptr || m_trackers.contains(own))
    return 0;
  m_trackers.append(own);
  return 1;
}

int omCommandMessage_o::RemoveTracker(omTracker* tracker)
{
  omTracker_o* own = dynamic_cast<omTracker_o*>(tracker);
  if (own == nullptr || !m_trackers.removeOne(own))
    return 0;
  return 1;
}

int omCommandMessage_o::get_PromptExplanation(QString* text)
{
  if (text == nullptr)
    return 0;
  *text = m_explanation;
  return 1;
}

int omCommandMessage_o::put_PromptExplanation(const QString& text)
{
  m_explanation = text;
  return 1;
}

CKrDocument* omCommandMessage_o::GetOmKrDocument() { return ACTIVE_DOCUMENT(); }

CKrUserIO* omCommandMessage_o::GetOmKrUserIO()
{
  CKrDocument* document = GetOmKrDocument();
  return document != nullptr ? document->GetKrUserIO() : nullptr;
}

CKrDatabase* omCommandMessage_o::GetOmKrDatabase()
{
  CKrDocument* document = GetOmKrDocument();
  return document != nullptr ? document->GetKrDatabase().get() : nullptr;
}

omSelectionManager_o* omCommandMessage_o::GetSelectionManager()
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  omDocument* document = nullptr;
  if (application == nullptr || application->GetActiveDocument(&document) != 1 || document == nullptr)
    return nullptr;
  omSelectionManager* manager = nullptr;
  if (document->GetSelectionManager(&manager) != 1)
    return nullptr;
  return dynamic_cast<omSelectionManager_o*>(manager);
}

OdResBufPtr omCommandMessage_o::GetSelManFilterResBuf()
{
  omSelectionManager_o* manager = GetSelectionManager();
  return manager != nullptr ? manager->GetFilter()->GetResbuf() : OdResBufPtr();
}

int omCommandMessage_o::ExecutePrompt(omPrompt& prompt)
{
  // A prompt asked from inside another one's callback puts that one back after it.
  omPrompt* outer = m_command != nullptr ? m_command->current : nullptr;
  if (m_command != nullptr)
    m_command->current = &prompt;
  const int ran = prompt.ExecuteEnsureCommand();
  if (m_command != nullptr)
    m_command->current = outer;
  return ran;
}

void omCommandMessage_o::UpdateLastError(int code)
{
  const int error = code == kKrResultNormal ? 0 : (code == kKrResultCancel ? 2 : 1);
  m_lastError = static_cast<omRunCommandError_e>(error);
}

bool omCommandMessage_o::ValidateKeywords(const QList<QString*>& globals, const QList<QString*>& locals,
                                          bool allowEmpty)
{
  m_keywords.clear();
  if (globals.isEmpty() && !allowEmpty)
    return false;
  if (globals.size() != locals.size())
    return false;
  for (int i = 0; i < globals.size(); ++i) {
    if (globals.at(i) == nullptr || locals.at(i) == nullptr) {
      m_keywords.clear();
      return false;
    }
    m_keywords.append(omKeyword::FromUser(*globals.at(i), *locals.at(i)));
  }
  return true;
}
