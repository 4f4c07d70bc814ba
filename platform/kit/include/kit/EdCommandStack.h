// The kit's command stack: commands filed by group and global name, their
// look-up and execution, and the reactors that follow them.
#pragma once

#include <kit/EdCommand.h>
#include <kit/RxDictionary.h>

// (Repeating a typedef of the same type is allowed, should the core add it.)
typedef OdSmartPtr<OdRxIterator> OdRxIteratorPtr;

// Every notice does nothing unless overridden. Reactors registered with the
// kit's editor (odedEditor) that answer this class hear the notices too, after
// the stack's own reactors; register a reactor with one of the two.
class KIT_EXPORT OdEdCommandStackReactor : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdEdCommandStackReactor);

public:
  virtual void commandAdded(OdEdCommand* pCommand);
  virtual void commandWillBeRemoved(OdEdCommand* pCommand);
  virtual void commandWillStart(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  virtual void commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  // The command raised OdEdCancel.
  virtual void commandCancelled(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  // The command raised any other exception.
  virtual void commandFailed(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx);
  // A command to run for a name that the stack does not know, or null.
  virtual OdEdCommandPtr unknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx);
};
typedef OdSmartPtr<OdEdCommandStackReactor> OdEdCommandStackReactorPtr;

// Names compare without regard to case. Groups and the commands in a group
// keep the order in which they were added; a look-up in all groups walks them
// in that order and prefers a global-name match to a local-name match.
class KIT_EXPORT OdEdCommandStack : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdEdCommandStack);

public:
  enum LookupFlags
  {
    kGlobalNames = 1,
    kLocalNames = 2,
    kGlobalAndLocalNames = kGlobalNames | kLocalNames, // also what 0 means
    // Added to the name bits: undefined commands are found as well.
    kUndefinedToo = 4
  };

  // Files the command under its groupName and globalName (taken now) and
  // tells the reactors (commandAdded). A global name that the group holds
  // already raises eDuplicateKey; a null command eNullObjectPointer; an empty
  // global name eInvalidInput.
  virtual void addCommand(OdEdCommand* pCommand) = 0;
  // An empty group name looks in every group. Undefined commands are
  // passed by unless the flags hold kUndefinedToo.
  virtual OdEdCommandPtr lookupCmd(const OdString& cmdName, int lookupFlags = kGlobalAndLocalNames,
                                   const OdString& groupName = OdString::kEmpty) = 0;
  // Tells the reactors commandWillStart, runs the command, then tells
  // commandEnded, commandCancelled (OdEdCancel) or commandFailed (any other
  // exception, which then passes on unchanged). The context may be null.
  virtual void executeCommand(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx) = 0;
  // Every command (OdEdCommand objects), group by group.
  virtual OdRxIteratorPtr newIterator() = 0;
  // The groups: the key is the group's name, the object an OdRxDictionary of
  // its commands keyed by global name.
  virtual OdRxDictionaryIteratorPtr newGroupIterator() = 0;
  // Tells the reactors commandWillBeRemoved, then removes the command with
  // that global name from the group. Nothing happens for a name that the
  // group does not hold. A group without commands disappears.
  virtual void removeCmd(const OdString& groupName, const OdString& globalName) = 0;
  virtual void removeGroup(const OdString& groupName) = 0;
  // The first command that a reactor offers for the name (the stack's
  // reactors first, then the editor's), or null.
  virtual OdEdCommandPtr fireUnknownCommand(const OdString& commandName, OdEdCommandContext* pCmdCtx) = 0;

  virtual void addReactor(OdEdCommandStackReactor* pReactor) = 0;
  virtual void removeReactor(OdEdCommandStackReactor* pReactor) = 0;
};
typedef OdSmartPtr<OdEdCommandStack> OdEdCommandStackPtr;

// The process's command stack: the "OdEdCommandStack" entry of the system
// registry, made and entered there on first use.
KIT_EXPORT OdEdCommandStackPtr odedRegCmds();
// A new, empty command stack of the kit's kind (not registered anywhere).
KIT_EXPORT OdEdCommandStackPtr odedNewCommandStack();
// Asks the stack (odedRegCmds when null) for a command to run for an unknown name.
KIT_EXPORT OdEdCommandPtr odedFireUnknownCommand(OdEdCommandStack* pStack, const OdString& commandName,
                                                 OdEdCommandContext* pCmdCtx);
