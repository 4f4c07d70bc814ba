// A command of the kit's command stack.
#pragma once

#include <kit/RxObject.h>

class OdEdCommandContext;
class OdRxModule;

class KIT_EXPORT OdEdCommand : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdEdCommand);

public:
  // Bits of flags().
  enum Flags : OdUInt32
  {
    kTransparent = 0x1,         // may run while another command is active
    kUsePickset = 0x2,          // works on the pick-first selection
    kNoActionRecord = 0x1000,   // the action recorder drops its record
    kNoNameEcho = 0x800000,     // name not echoed, no history record
    kNoUndoRecord = 0x1000000,  // no undo record is opened for it
    kKeepPickset = 0x4000000,   // the pick-first set stays at its end
    kViewCommand = 0x8000000,   // zoom, pan and the like
    kSilent = 0x10000000,       // command names and system output suppressed
    kNoRefEdit = 0x20000000,    // refused while reference editing is active
    kNoDocument = 0x40000000,   // runs without a document
    kDocStartupAfter = 0x80000000 // the document's start-up runs after it
  };

  virtual OdString groupName() const = 0;
  // The language-independent name, under which the stack files the command.
  virtual OdString globalName() const = 0;
  // The name in the user's language; the global name unless overridden.
  virtual OdString localName() const;
  virtual OdUInt32 flags() const;
  virtual void execute(OdEdCommandContext* pCmdCtx) = 0;
  // The module that defines the command, or null.
  virtual OdRxModule* module() const;

  // An undefined command stays filed in the stack but look-ups pass it by
  // (unless they ask for undefined commands too), so it cannot be run by
  // name until it is defined again.
  void undefine(bool undefined) { m_undefined = undefined; }
  bool isUndefined() const { return m_undefined; }

private:
  bool m_undefined = false;
};
typedef OdSmartPtr<OdEdCommand> OdEdCommandPtr;
