// Action macros: named lists of action records that play as commands of
// their own, and the application's manager of them.
#pragma once

#include <kernel/KrActionRecords.h>
#include <kernel/KrString.h>

class CKrActionMacro
{
public:
  virtual ~CKrActionMacro() = default;

  // The command group every action macro is filed in.
  static OdString GroupName() { return OdString(L"KR_ACTION_MACROS"); }

  virtual const CKrString& GetName() const = 0;
  virtual unsigned int GetActionCount() const = 0;
  // Raise OdError_InvalidIndex for an index outside the list.
  virtual CKrActionRecord* GetAt(int index) = 0;
  virtual const CKrActionRecord* GetAt(int index) const = 0;
};

class CKrActionMacroManager
{
public:
  virtual ~CKrActionMacroManager() = default;

  // "ActionMacro001", "ActionMacro002" ... one number further at each call.
  virtual CKrString GenerateDefaultName() = 0;
  virtual unsigned int GetCount() const = 0;
  // Null for an index not below the count.
  virtual CKrActionMacro* GetAt(unsigned int index) = 0;
  // Null for an unknown name; names compare without regard to case.
  virtual CKrActionMacro* GetAt(const CKrString& name) = 0;
  // Makes a macro of copies of the records and files it as a command; with
  // save it is written to its file. False with the reason filled when it
  // cannot be made, filed or written.
  virtual bool CreateActionMacro(const CKrActionRecordArray& records, const CKrString& name, bool save,
                                 CKrString* reason = nullptr) = 0;
  virtual void DeleteActionMacro(const CKrString& name) = 0;
  // False with the reason filled when the macro is unknown, the new name is
  // another macro's, or the file or the command cannot be renamed.
  virtual bool RenameActionMacro(const CKrString& oldName, const CKrString& newName, CKrString* reason = nullptr) = 0;
  virtual bool CopyActionMacro(const CKrString& sourceName, const CKrString& newName) = 0;
  // Queues the macro's command for the active document.
  virtual void Play(const CKrString& name) = 0;
};
