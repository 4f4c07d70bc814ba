#include "EdCommandNameIndex.h"
#include "ReactorList.h"

#include <kit/EditorImpl.h>

#include <mutex>
#include <vector>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdCommandStackReactor, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdCommandStack, OdRxObject)

void OdEdCommandStackReactor::commandAdded(OdEdCommand*) {}
void OdEdCommandStackReactor::commandWillBeRemoved(OdEdCommand*) {}
void OdEdCommandStackReactor::commandWillStart(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::commandEnded(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::commandCancelled(OdEdCommand*, OdEdCommandContext*) {}
void OdEdCommandStackReactor::commandFailed(OdEdCommand*, OdEdCommandContext*) {}
OdEdCommandPtr OdEdCommandStackReactor::unknownCommand(const OdString&, OdEdCommandContext*)
{
  return OdEdCommandPtr();
}

namespace
{
bool sameName(const OdString& a, const OdString& b) { return a.iCompare(b) == 0; }

// The names are taken when the command is added, so that the filing does
// not change behind the stack's back.
struct CommandEntry
{
  OdEdCommandPtr command;
  OdString globalName;
  OdString localName;
};

struct CommandGroup
{
  OdString name;
  std::vector<CommandEntry> commands;
};

class CommandStack;

// Walks a snapshot and passes over commands removed meanwhile, also the
// current one.
class CommandIterator : public OdRxIterator
{
public:
  CommandIterator(OdSmartPtr<CommandStack> stack, std::vector<OdEdCommandPtr> commands);
  bool done() const override
  {
    skip();
    return m_pos >= m_commands.size();
  }
  bool next() override;
  OdRxObjectPtr object() const override
  {
    return done() ? OdRxObjectPtr() : OdRxObjectPtr(m_commands[m_pos].get());
  }

private:
  void skip() const;
  OdSmartPtr<CommandStack> m_stack;
  std::vector<OdEdCommandPtr> m_commands;
  mutable size_t m_pos = 0;
};

// Walks a snapshot of the groups and passes over groups removed meanwhile.
class GroupIterator : public OdRxDictionaryIterator
{
public:
  GroupIterator(OdSmartPtr<CommandStack> stack, std::vector<std::pair<OdString, OdRxDictionaryPtr>> groups);
  bool done() const override
  {
    skip();
    return m_pos >= m_groups.size();
  }
  bool next() override;
  OdRxObjectPtr object() const override
  {
    return done() ? OdRxObjectPtr() : OdRxObjectPtr(m_groups[m_pos].second.get());
  }
  OdString getKey() const override { return done() ? OdString() : m_groups[m_pos].first; }
  OdUInt32 id() const override { return done() ? 0xFFFFFFFF : OdUInt32(m_pos); }

private:
  void skip() const;
  OdSmartPtr<CommandStack> m_stack;
  std::vector<std::pair<OdString, OdRxDictionaryPtr>> m_groups;
  mutable size_t m_pos = 0;
};

// No lock is held while commands or reactors run, so both may change the
// stack freely.
class CommandStack : public OdEdCommandStack
{
public:
  void addCommand(OdEdCommand* pCommand) override
  {
    if (!pCommand)
      throw OdError(eNullObjectPointer);
    OdEdCommandPtr command(pCommand);
    CommandEntry entry{command, pCommand->globalName(), pCommand->localName()};
    const OdString groupName = pCommand->groupName();
    if (entry.globalName.isEmpty())
      throw OdError(OdString(L"A command needs a global name"), eInvalidInput);
    {
      std::lock_guard<std::recursive_mutex> g(m_lock);
      CommandGroup* group = findGroup(groupName);
      if (group && findEntry(*group, entry.globalName) != group->commands.end())
        throw OdError(OdString(L"The command group \"") + groupName + L"\" holds a command \"" +
                          entry.globalName + L"\" already",
                      eDuplicateKey);
      if (!group)
      {
        m_groups.push_back(CommandGroup{groupName, {}});
        group = &m_groups.back();
      }
      group->commands.push_back(entry);
      if (m_indexed)
        m_index.add(entry.globalName, entry.localName,
                    {size_t(group - m_groups.data()), group->commands.size() - 1});
    }
    m_reactors.fire([&](OdEdCommandStackReactor* r) { r->commandAdded(pCommand); });
    if (OdEditorImplPtr editor = kitEditor())
      editor->fire_commandAdded(pCommand);
  }

  OdEdCommandPtr lookupCmd(const OdString& cmdName, int lookupFlags, const OdString& groupName) override
  {
    const bool undefinedToo = (lookupFlags & kUndefinedToo) != 0;
    if (!(lookupFlags & kGlobalAndLocalNames))
      lookupFlags |= kGlobalAndLocalNames;
    std::lock_guard<std::recursive_mutex> g(m_lock);
    const EdCommandNameIndex& index = indexed();
    for (bool global : {true, false})
    {
      if (!(lookupFlags & (global ? kGlobalNames : kLocalNames)))
        continue;
      const std::vector<EdCommandNameIndex::Place>* places = index.find(cmdName, global);
      for (size_t i = 0; places && i < places->size(); ++i)
      {
        const CommandGroup& group = m_groups[(*places)[i].group];
        const CommandEntry& e = group.commands[(*places)[i].entry];
        if ((groupName.isEmpty() || sameName(group.name, groupName)) && (undefinedToo || !e.command->isUndefined()))
          return e.command;
      }
    }
    return OdEdCommandPtr();
  }

  void executeCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) override
  {
    if (!pCommand)
      throw OdError(eNullObjectPointer);
    OdEdCommandPtr hold(pCommand); // the command may remove itself while it runs
    OdEditorImplPtr editor = kitEditor();
    // Every reactor that may have heard the start hears how it ended, also
    // when a reactor's start notice is what failed.
    try
    {
      m_reactors.fire([&](OdEdCommandStackReactor* r) { r->commandWillStart(pCommand, pCmdCtx); });
      if (editor)
        editor->fire_commandWillStart(pCommand, pCmdCtx);
      pCommand->execute(pCmdCtx);
    }
    catch (const OdEdCancel&)
    {
      m_reactors.fire([&](OdEdCommandStackReactor* r) { r->commandCancelled(pCommand, pCmdCtx); });
      if (editor)
        editor->fire_commandCancelled(pCommand, pCmdCtx);
      throw;
    }
    catch (...)
    {
      m_reactors.fire([&](OdEdCommandStackReactor* r) { r->commandFailed(pCommand, pCmdCtx); });
      if (editor)
        editor->fire_commandFailed(pCommand, pCmdCtx);
      throw;
    }
    m_reactors.fire([&](OdEdCommandStackReactor* r) { r->commandEnded(pCommand, pCmdCtx); });
    if (editor)
      editor->fire_commandEnded(pCommand, pCmdCtx);
  }

  OdRxIteratorPtr newIterator() override
  {
    std::vector<OdEdCommandPtr> commands;
    {
      std::lock_guard<std::recursive_mutex> g(m_lock);
      for (const CommandGroup& group : m_groups)
        for (const CommandEntry& e : group.commands)
          commands.push_back(e.command);
    }
    return OdRxIteratorPtr(new OdRxObjectImpl<CommandIterator>(self(), std::move(commands)), kOdRxObjAttach);
  }

  OdRxDictionaryIteratorPtr newGroupIterator() override
  {
    std::vector<std::pair<OdString, OdRxDictionaryPtr>> groups;
    {
      std::lock_guard<std::recursive_mutex> g(m_lock);
      for (const CommandGroup& group : m_groups)
      {
        OdRxDictionaryPtr dict = odrxCreateRxDictionary();
        dict->setCaseSensitive(false);
        for (const CommandEntry& e : group.commands)
          dict->putAt(e.globalName, e.command.get());
        groups.emplace_back(group.name, dict);
      }
    }
    return OdRxDictionaryIteratorPtr(new OdRxObjectImpl<GroupIterator>(self(), std::move(groups)), kOdRxObjAttach);
  }

  void removeCmd(const OdString& groupName, const OdString& globalName) override
  {
    OdEdCommandPtr command;
    {
      std::lock_guard<std::recursive_mutex> g(m_lock);
      CommandGroup* group = findGroup(groupName);
      if (!group)
        return;
      auto it = findEntry(*group, globalName);
      if (it == group->commands.end())
        return;
      command = it->command;
    }
    remove(groupName, command);
  }

  void removeGroup(const OdString& groupName) override
  {
    std::vector<OdEdCommandPtr> commands;
    {
      std::lock_guard<std::recursive_mutex> g(m_lock);
      CommandGroup* group = findGroup(groupName);
      if (!group)
        return;
      for (const CommandEntry& e : group->commands)
        commands.push_back(e.command);
    }
    for (const OdEdCommandPtr& command : commands)
      remove(groupName, command);
  }

  OdEdCommandPtr fireUnknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx) override
  {
    OdEdCommandPtr offered;
    m_reactors.fire([&](OdEdCommandStackReactor* r) {
      if (offered.isNull())
        offered = r->unknownCommand(commandName, pCmdCtx);
    });
    if (offered.isNull())
      if (OdEditorImplPtr editor = kitEditor())
        offered = editor->fire_unknownCommand(commandName, pCmdCtx);
    return offered;
  }

  void addReactor(OdEdCommandStackReactor* pReactor) override { m_reactors.add(pReactor); }
  void removeReactor(OdEdCommandStackReactor* pReactor) override { m_reactors.remove(pReactor); }

  bool holds(const OdEdCommand* pCommand) const
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (const CommandGroup& group : m_groups)
      for (const CommandEntry& e : group.commands)
        if (e.command.get() == pCommand)
          return true;
    return false;
  }

  bool holdsGroup(const OdString& groupName) const
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return const_cast<CommandStack*>(this)->findGroup(groupName) != nullptr;
  }

private:
  OdSmartPtr<CommandStack> self() { return OdSmartPtr<CommandStack>(this); }

  static OdEditorImplPtr kitEditor() { return OdEditorImpl::cast(odedEditor().get()); }

  // The name index, filed anew after a removal shifted the places (under the lock).
  const EdCommandNameIndex& indexed()
  {
    if (!m_indexed)
    {
      m_index.clear();
      for (size_t g = 0; g < m_groups.size(); ++g)
        for (size_t e = 0; e < m_groups[g].commands.size(); ++e)
          m_index.add(m_groups[g].commands[e].globalName, m_groups[g].commands[e].localName, {g, e});
      m_indexed = true;
    }
    return m_index;
  }

  CommandGroup* findGroup(const OdString& groupName)
  {
    for (CommandGroup& group : m_groups)
      if (sameName(group.name, groupName))
        return &group;
    return nullptr;
  }

  static std::vector<CommandEntry>::iterator findEntry(CommandGroup& group, const OdString& globalName)
  {
    for (auto it = group.commands.begin(); it != group.commands.end(); ++it)
      if (sameName(it->globalName, globalName))
        return it;
    return group.commands.end();
  }

  // Tells the reactors, then takes the command out of the group unless a
  // reactor has done so already.
  void remove(const OdString& groupName, const OdEdCommandPtr& command)
  {
    m_reactors.fire([&](OdEdCommandStackReactor* r) { r->commandWillBeRemoved(command.get()); });
    if (OdEditorImplPtr editor = kitEditor())
      editor->fire_commandWillBeRemoved(command.get());
    CommandEntry dropped; // released after the lock
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (auto group = m_groups.begin(); group != m_groups.end(); ++group)
    {
      if (!sameName(group->name, groupName))
        continue;
      for (auto it = group->commands.begin(); it != group->commands.end(); ++it)
      {
        if (it->command.get() != command.get())
          continue;
        dropped = *it;
        m_indexed = false;
        group->commands.erase(it);
        if (group->commands.empty())
          m_groups.erase(group);
        return;
      }
      return;
    }
  }

  mutable std::recursive_mutex m_lock;
  std::vector<CommandGroup> m_groups;
  EdCommandNameIndex m_index;
  bool m_indexed = false;
  OdReactorList<OdEdCommandStackReactor> m_reactors;
};

CommandIterator::CommandIterator(OdSmartPtr<CommandStack> stack, std::vector<OdEdCommandPtr> commands)
    : m_stack(stack), m_commands(std::move(commands))
{
}

bool CommandIterator::next()
{
  if (!done())
    ++m_pos;
  return !done();
}

void CommandIterator::skip() const
{
  while (m_pos < m_commands.size() && !m_stack->holds(m_commands[m_pos].get()))
    ++m_pos;
}

GroupIterator::GroupIterator(OdSmartPtr<CommandStack> stack,
                             std::vector<std::pair<OdString, OdRxDictionaryPtr>> groups)
    : m_stack(stack), m_groups(std::move(groups))
{
}

bool GroupIterator::next()
{
  if (!done())
    ++m_pos;
  return !done();
}

void GroupIterator::skip() const
{
  while (m_pos < m_groups.size() && !m_stack->holdsGroup(m_groups[m_pos].first))
    ++m_pos;
}

std::mutex& stackLock()
{
  static std::mutex* m = new std::mutex;
  return *m;
}
}

OdEdCommandStackPtr odedNewCommandStack()
{
  return OdEdCommandStackPtr(new OdRxObjectImpl<CommandStack>(), kOdRxObjAttach);
}

OdEdCommandStackPtr odedRegCmds()
{
  // Asked for at every typed command; kept beyond the static destructors.
  static const OdString& kKey = *new OdString(ODRX_COMMAND_STACK);
  OdRxDictionaryPtr registry = odrxSysRegistry();
  OdRxObjectPtr entry = registry->getAt(kKey);
  if (entry.isNull())
  {
    std::lock_guard<std::mutex> g(stackLock());
    entry = registry->getAt(ODRX_COMMAND_STACK);
    if (entry.isNull())
    {
      entry = odedNewCommandStack();
      registry->putAt(ODRX_COMMAND_STACK, entry.get());
    }
  }
  return OdEdCommandStack::cast(entry.get());
}

OdEdCommandPtr odedFireUnknownCommand(OdEdCommandStack* pStack, const OdString& commandName,
                                      OdEdCommandContext* pCmdCtx)
{
  OdEdCommandStackPtr stack = pStack ? OdEdCommandStackPtr(pStack) : odedRegCmds();
  return stack.isNull() ? OdEdCommandPtr() : stack->fireUnknownCommand(commandName, pCmdCtx);
}
