/*
 * Keeps the list of records that makes up one macro and plays it back as a command. On playback,
 * execute calls Execute, which walks the list in order: playRecord turns an executable record into
 * a chain of result buffers and sends it, while property changes go to KrPlaybackPropertyAction.
 * After each played record, goOn judges the result code and decides whether the walk continues.
 * PlaybackScope surrounds the whole walk, so the recorder's playing state and the undo blocking
 * end together.
 */
#include "actionrecorder/KrActionMacroImpl.h"
#include "actionrecorder/KrActionRecorderImpl.h"
#include "actionrecorder/KrActionRecordsImpl.h"

#include <commandline/KrCommandParser.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/OdError.h>

#include <QCoreApplication>

OdSmartPtr<CKrActionMacroImpl> CKrActionMacroImpl::create()
{
  return OdSmartPtr<CKrActionMacroImpl>(static_cast<CKrActionMacroImpl*>(new OdRxObjectImpl<CKrActionMacroImpl>),
                                        kOdRxObjAttach);
}

CKrActionRecord* CKrActionMacroImpl::GetAt(int index)
{
  if (index < 0 || unsigned(index) >= m_actions.size())
    throw OdError(eInvalidIndex);
  return m_actions[unsigned(index)].get();
}

const CKrActionRecord* CKrActionMacroImpl::GetAt(int index) const
{
  return const_cast<CKrActionMacroImpl*>(this)->GetAt(index);
}

void CKrActionMacroImpl::SetName(const CKrString& globalName, const CKrString& localName)
{
  m_globalName = globalName;
  m_localName = localName;
}

void CKrActionMacroImpl::Initialize(const CKrActionRecordArray& records) { CopyActions(records, m_actions); }

// Appends to the destination without clearing it. A record of another kind than the four tested is
// dropped together with anything nested in it. Nested lists are filled by recursion, and the clone
// of a command has to be a CKrUserCommand too.
void CKrActionMacroImpl::CopyActions(const CKrActionRecordArray& source, CKrActionRecordArray& destination)
{
  for (const CKrActionRecordPtr& record : source)
  {
    CKrActionRecord* r = record.get();
    if (!dynamic_cast<CKrUserCommand*>(r) && !dynamic_cast<CKrUserInteraction*>(r) &&
        !dynamic_cast<CKrUserSelection*>(r) && !dynamic_cast<CKrPropertyChanged*>(r))
      continue;
    CKrActionRecordPtr copy = KrCloneRecord(r);
    if (copy.isNull())
      continue;
    if (auto* command = dynamic_cast<CKrUserCommand*>(r))
      CopyActions(command->GetNestedActions(), dynamic_cast<CKrUserCommand*>(copy.get())->GetNestedActions());
    destination.push_back(copy);
  }
}

void CKrActionMacroImpl::AddAction(CKrActionRecord* record)
{
  // The caller's reference passes to the list.
  m_actions.push_back(CKrActionRecordPtr(record, kOdRxObjAttach));
}

// ---------------------------------------------------------------------------
// Playback

namespace
{
CKrString tr(const char* text) { return CKrString(QCoreApplication::translate("CKrActionMacroImpl", text)); }

CKrString programName()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  return host ? CKrString(host->program()) : CKrString();
}

void write(CKrDocument* document, const QString& text)
{
  if (CKrSystemServices* services = GetKrSystemServices())
    services->Write(CKrString(text), document);
}

QString commandLineText()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  return host ? CKrString(host->getCMDLNTEXT()).toQString() : QString();
}

// Playback ends at a break as a long evaluation does: a termination signal
// or the program's exit (control then gets back to the event loop), or a user break.
bool breakRequested()
{
  if (CKrCommandParser::IsProgramEnding())
    return true;
  CKrSystemServices* services = GetKrSystemServices();
  return services && services->userBreak();
}

// Playing state and one undo step on every way out, an exception included.
struct PlaybackScope
{
  CKrActionRecorderImpl* recorder;
  OdDbDatabase* database;
  // Either pointer may be null, and its half is then skipped. Neither is owned, so both objects
  // must outlive the scope.
  PlaybackScope(CKrActionRecorderImpl* r, OdDbDatabase* db) : recorder(r), database(db)
  {
    if (database)
      database->blockUndoRecording(true);
    if (recorder)
      recorder->StartPlaying();
  }
  ~PlaybackScope()
  {
    if (recorder)
      recorder->StopPlaying();
    if (database)
    {
      database->startUndoRecord();
      database->blockUndoRecording(false);
    }
  }
};
} // namespace

// Returns the type code of the first item of the answer, or kKrResultNormal when there is no
// answer or nothing to send. played is set only once KrSendCommand has returned, so a record
// without a chain leaves it as earlier records set it.
int CKrActionMacroImpl::playRecord(CKrDocument* document, const CKrActionRecordPtr& record, bool& played)
{
  if (!record->IsExecutable())
    return kKrResultNormal;
  try
  {
    OdResBufPtr chain = record->GetExecutableData();
    if (chain.isNull())
      return kKrResultNormal;
    KrAppendChain(chain, OdResBuf::newRb(OdResBuf::kRtNone));
    CKrSystemServices::CKrExpressionParserData options;
    options.m_bHiddenCommandAllowed = true;
    write(document, QStringLiteral("\n%1: ").arg(commandLineText()));
    // A command recorded with the selection of its time plays on the
    // selection current now, which it leaves as it found it.
    auto* command = dynamic_cast<CKrUserCommandImpl*>(record.get());
    auto* selection = dynamic_cast<CKrSelectionSetImpl*>(document->GetKrMainSelectionSet());
    const bool restore = command && command->GetRestoreSelection() && selection;
    // The ids are copied out before the command runs, as the command may change the set they come
    // from.
    const OdDbObjectIdArray kept = restore ? selection->GetIdArray() : OdDbObjectIdArray();
    OdResBufPtr result = KrSendCommand(true, document, &options, chain);
    played = true;
    // The selection set is asked for again, since the command may have put another object in its
    // place.
    if (restore)
      if (auto* now = dynamic_cast<CKrSelectionSetImpl*>(document->GetKrMainSelectionSet()))
        now->SetIdArrayImpl(kept, false);
    return result.isNull() ? kKrResultNormal : result->restype();
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

// A cancelled record ends playback only when there is no recorder or it no longer reports that it
// is playing. An error is put to the user, and every other code lets playback go on.
bool CKrActionMacroImpl::goOn(CKrDocument* document, int& result, bool& played)
{
  CKrActionRecorderImpl* recorder = dynamic_cast<CKrActionRecorderImpl*>(document->GetActionRecorder());
  if (result == kKrResultCancel)
  {
    if (recorder && recorder->IsPlaying())
      return true;
    played = false;
    return false;
  }
  if (result != kKrResultError)
    return true;
  CKrSystemServices* services = GetKrSystemServices();
  const QString text = tr("En error occured with '%1' action during playing.\n Would you like to continue playing anyway?")
                           .toQString()
                           .arg(m_globalName.toQString());
  // Without system services there is nobody to ask, so the answer counts as 7 and playback stops.
  const int answer = services ? services->MessageBox(CKrString(text), programName(), 0x44) : 7;
  // "No" ends playback as a failure.
  return answer != 7;
}

int CKrActionMacroImpl::Execute(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocument(context);
  if (!document)
    return kKrResultError;
  // Declared before the scope so that it is destroyed after it: the scope holds a bare pointer
  // that its destructor still uses.
  OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  PlaybackScope scope(dynamic_cast<CKrActionRecorderImpl*>(document->GetActionRecorder()), database.get());
  int result = kKrResultNormal;
  bool played = false;
  for (const CKrActionRecordPtr& record : m_actions)
  {
    if (record.isNull())
      continue;
    // Asked between records, so a record already running is not cut short here. Clearing played
    // suppresses the completion line.
    if (breakRequested())
    {
      result = kKrResultCancel;
      played = false;
      break;
    }
    int code = kKrResultNormal;
    if (record->IsExecutable())
      code = playRecord(document, record, played);
    else if (dynamic_cast<CKrPropertyChanged*>(record.get()))
    {
      code = KrPlaybackPropertyAction(document, dynamic_cast<CKrPropertyChanged*>(record.get()));
      played = true;
    }
    else
      continue;
    result = code;
    if (!goOn(document, result, played))
      break;
    // An error the user chose to pass over is forgotten here. If record 2 of 3 fails, the user
    // continues and record 3 succeeds, the macro returns kKrResultNormal; if the user stops, the
    // loop is left above with the error still in result.
    result = result == kKrResultError ? kKrResultNormal : result;
  }
  if (played)
    write(document, QStringLiteral("\n** Play of \"%1\" macro completed. **").arg(m_globalName.toQString()));
  return result == kKrResultCancel || result == kKrResultError ? result : kKrResultNormal;
}

// Entry point for the command stack, which gets no return code: an error becomes an exception,
// while a cancel ends quietly.
void CKrActionMacroImpl::execute(OdEdCommandContext* context)
{
  if (Execute(context) == kKrResultError)
    throw OdError(eInvalidInput);
}
