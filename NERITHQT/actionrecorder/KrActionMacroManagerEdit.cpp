// Making, removing, renaming, copying and playing the managed macros.
#include "actionrecorder/KrActionMacroManagerImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSystemServices.h>

#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QFile>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrActionMacroManagerImpl", text); }

void setReason(CKrString* reason, const QString& text)
{
  if (reason)
    *reason = CKrString(text);
}

// A name that another command of the stack (no macro) already answers to.
bool isOtherCommand(const CKrString& name)
{
  OdEdCommandPtr command = odedRegCmds()->lookupCmd(name.toOdString());
  // A macro's own command does not count here, since clashes between macros are found by GetIndex.
  return !command.isNull() && command->groupName() != CKrActionMacro::GroupName();
}
} // namespace

// The macro joins the command stack and the list before it is written, so false from the saving
// part leaves a macro that exists and can be played, only without its new file.
bool CKrActionMacroManagerImpl::CreateActionMacro(const CKrActionRecordArray& records, const CKrString& name,
                                                  bool save, CKrString* reason)
{
  CKrActionMacroImplPtr existing;
  if (name.isEmpty() || GetIndex(name, existing) >= 0 || isOtherCommand(name))
  {
    setReason(reason, tr("The name \"%1\" is empty or taken already.").arg(name.toQString()));
    return false;
  }
  CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
  macro->SetName(name, name);
  macro->Initialize(records);
  if (!registerCommand(macro, reason))
    return false;
  m_macros.push_back(macro);
  if (!save)
    return true;
  Folder(true);
  const QString path = GetFilePath(name);
  if (path.isEmpty())
  {
    setReason(reason, tr("No folder for action macros is set (ACTPATH)."));
    return false;
  }
  return macro->Save(CKrString(path), reason);
}

// An unknown name is ignored. The local smart pointer keeps the macro alive until the end, and an
// OdError from taking its command off the stack does not keep it from leaving the list.
void CKrActionMacroManagerImpl::DeleteActionMacro(const CKrString& name)
{
  CKrActionMacroImplPtr macro;
  const int index = GetIndex(name, macro);
  if (index < 0)
    return;
  const QString path = GetFilePath(macro->GetName());
  if (!path.isEmpty())
    QFile::remove(path);
  try
  {
    unregisterCommand(macro);
  }
  catch (const OdError&)
  {
  }
  m_macros.removeAt(unsigned(index));
}

// The file is renamed first and the command second; when the new command cannot be registered,
// name, command and file are put back.
bool CKrActionMacroManagerImpl::RenameActionMacro(const CKrString& oldName, const CKrString& newName,
                                                  CKrString* reason)
{
  CKrActionMacroImplPtr macro, other;
  if (GetIndex(oldName, macro) < 0)
    return setReason(reason, tr("There is no action macro \"%1\".").arg(oldName.toQString())), false;
  const int clash = GetIndex(newName, other);
  if (newName.isEmpty() || (clash >= 0 && other != macro) || isOtherCommand(newName))
    return setReason(reason, tr("The name \"%1\" is empty or taken already.").arg(newName.toQString())), false;
  const QString from = GetFilePath(macro->GetName()), to = GetFilePath(newName);
  // Paths that differ only in case, such as A.am and a.am, count as one file: on a file system
  // that ignores case the new path would already exist and the rename would be refused.
  const bool sameFile = from.compare(to, Qt::CaseInsensitive) == 0;
  if (!from.isEmpty() && QFile::exists(from) && !sameFile && (QFile::exists(to) || !QFile::rename(from, to)))
    return setReason(reason, tr("The file \"%1\" cannot be renamed to \"%2\".").arg(from, to)), false;
  // A copy, because GetName returns a reference to the string that SetName overwrites.
  const CKrString previous = macro->GetName();
  unregisterCommand(macro);
  macro->SetName(newName, newName);
  if (registerCommand(macro, reason))
  {
    if (sameFile && !from.isEmpty())
      macro->Save(CKrString(to));
    return true;
  }
  // The macro keeps its command under its old name.
  macro->SetName(previous, previous);
  // No reason is passed, so the one from the failed registration above stays.
  registerCommand(macro, nullptr);
  if (!from.isEmpty() && !sameFile && QFile::exists(to))
    QFile::rename(to, from);
  return false;
}

// The macro is created without saving, as its file is copied separately; Initialize clones the
// records, so the two macros share none. A failed file copy does not stop the copy in memory.
bool CKrActionMacroManagerImpl::CopyActionMacro(const CKrString& sourceName, const CKrString& newName)
{
  CKrActionMacroImplPtr source;
  if (GetIndex(sourceName, source) < 0)
    return false;
  const QString from = GetFilePath(source->GetName()), to = GetFilePath(newName);
  if (!from.isEmpty() && !to.isEmpty())
    QFile::copy(from, to);
  return CreateActionMacro(source->GetActions(), newName, false);
}

// Hands the macro's name to the services as an expression instead of calling Execute, so playback
// goes through the registered command.
void CKrActionMacroManagerImpl::Play(const CKrString& name)
{
  CKrActionMacroImplPtr macro;
  CKrSystemServices* services = GetKrSystemServices();
  if (GetIndex(name, macro) < 0 || !ACTIVE_DOCUMENT() || !services)
    return;
  OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtString, macro->GetName().toOdString());
  chain->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  services->QueueExpr(chain.get());
}
