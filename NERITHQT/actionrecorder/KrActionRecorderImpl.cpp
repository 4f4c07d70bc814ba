/*
 * Turns notifications from the editor, the database, the prompts and the documents into a tree of
 * action records. Commands, prompts and selections wait on stacks of their own while they are
 * open, and each end call works on the top of its stack, so begin and end have to pair up.
 * AddAction files a finished record in the innermost open command, or in m_actions when there is
 * none. StartRecording empties this state and connects the listeners, and StopRecording hands
 * m_actions over and empties it again. AbortPlaying serves playback instead and gives unused input
 * back to the application.
 */
#include "actionrecorder/KrActionRecorderImpl.h"
#include "actionrecorder/KrPropertyRecords.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <maker/KrKeywordsResolver.h>

#include "userinput/KrUserIOImpl.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbObject.h>
#include <kit/EdCommand.h>
#include <kit/DbHostAppServices.h>
#include <kit/Editor.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

CKrActionRecorderImpl::CKrActionRecorderImpl(CKrDocument* document) : m_document(document) {}

CKrActionRecorderImpl::~CKrActionRecorderImpl()
{
  // The listeners are members of this object, so they must be out of the reactor lists before its
  // memory goes.
  if (m_recording)
    detach(true);
}

OdDbDatabase* CKrActionRecorderImpl::database() const
{
  return m_document ? m_document->GetKrDatabase().get() : nullptr;
}

CKrInputPointManager* CKrActionRecorderImpl::inputPoints() const
{
  return m_document ? m_document->GetKrInputPointManager() : nullptr;
}

// Connects the recorder to whichever sources exist. Resume passes false because Pause leaves the
// document listener in place, and adding it again would register it twice.
void CKrActionRecorderImpl::attach(bool withDocuments)
{
  if (m_attached)
    return;
  m_attached = true;
  if (CKrInputPointManager* points = inputPoints())
    points->AddInputContextReactor(this);
  if (OdEditorPtr editor = odedEditor())
    editor->addReactor(&m_editorListener);
  if (OdDbDatabase* db = database())
    db->addReactor(&m_databaseListener);
  CKrSystemServices* services = GetKrSystemServices();
  if (withDocuments && services && services->GetKrDocumentManager())
    services->GetKrDocumentManager()->AddReactor(&m_documentListener);
}

// Counterpart of attach, except that the document listener does not depend on m_attached.
void CKrActionRecorderImpl::detach(bool withDocuments)
{
  if (m_attached)
  {
    m_attached = false;
    if (CKrInputPointManager* points = inputPoints())
      points->RemoveInputContextReactor(this);
    if (OdEditorPtr editor = odedEditor())
      editor->removeReactor(&m_editorListener);
    if (OdDbDatabase* db = database())
      db->removeReactor(&m_databaseListener);
  }
  // Outside the block above on purpose: when a paused recording is stopped, m_attached is already
  // false, yet the document listener is still registered and has to go.
  CKrSystemServices* services = GetKrSystemServices();
  if (withDocuments && services && services->GetKrDocumentManager())
    services->GetKrDocumentManager()->RemoveReactor(&m_documentListener);
}

// Drops finished and open records alike, but leaves the recording flags and the type to the
// callers.
void CKrActionRecorderImpl::clearAll()
{
  m_actions.clear();
  m_commands.clear();
  m_interactions.clear();
  m_selections.clear();
  m_primaryResult = kKrResultNormal;
}

// Starting while a recording runs disconnects first and throws away what was recorded so far.
// After that, attach finds m_attached false and connects everything anew.
void CKrActionRecorderImpl::StartRecording(bool detailed, _Type type)
{
  if (m_recording)
    detach(true);
  clearAll();
  m_type = type;
  m_recording = true;
  m_detailed = detailed;
  m_polylineCapture = m_sheetCapture = true;
  attach(true);
  if (CKrInputPointManager* points = inputPoints())
    points->AddTracker(&m_tracker, true);
}

void CKrActionRecorderImpl::StopRecording(CKrActionRecordArray& records)
{
  // Done without asking whether a recording runs, since the tracker is not part of what attach and
  // detach handle.
  if (CKrInputPointManager* points = inputPoints())
    points->RemoveTracker(&m_tracker);
  // Remembered because the flag is cleared before the listeners are disconnected; from then on the
  // methods that test it record nothing.
  const bool wasRecording = m_recording;
  m_recording = false;
  m_detailed = false;
  if (wasRecording)
    detach(true);
  // Copied before clearAll empties the list. The caller gets an empty array if nothing was
  // recorded.
  records = m_actions;
  // The records still open (the command that stops the recording among
  // them) go with this recording.
  clearAll();
  m_type = kNone;
}

// The document listener stays connected, as it is what calls Resume when the document comes back.
// The records and the open stacks are kept.
void CKrActionRecorderImpl::Pause()
{
  if (m_recording)
    detach(false);
}

void CKrActionRecorderImpl::Resume()
{
  if (m_recording)
    attach(false);
}

void CKrRecorderDocumentListener::DocumentToBeDeactivated(CKrDocument* document)
{
  // The listener hears about every document, but only the recorder's own one pauses it.
  if (document == m_recorder->GetDocument())
    m_recorder->Pause();
}

void CKrRecorderDocumentListener::DocumentActivated(CKrDocument* document)
{
  if (document == m_recorder->GetDocument())
    m_recorder->Resume();
}

// The record goes to the innermost command still open. For a command with two point prompts, both
// answers land in its nested actions, and commandEnded then files the command itself in m_actions.
// A null record is ignored.
void CKrActionRecorderImpl::AddAction(CKrActionRecord* record)
{
  if (!record)
    return;
  if (!m_commands.empty() && !m_commands.back().isNull())
    m_commands.back()->GetNestedActions().push_back(CKrActionRecordPtr(record));
  else
    m_actions.push_back(CKrActionRecordPtr(record));
}

// This and the next two return the top of their stack, or null when it is empty. The stack holds
// the reference, so the pointer is good only as long as the record stays there or is kept
// elsewhere.
CKrUserCommandImpl* CKrActionRecorderImpl::GetActiveUserCommand() const
{
  return m_commands.empty() ? nullptr : m_commands.back().get();
}

CKrUserInteractionImpl* CKrActionRecorderImpl::GetActiveUserInteraction() const
{
  return m_interactions.empty() ? nullptr : m_interactions.back().get();
}

CKrUserSelectionImpl* CKrActionRecorderImpl::GetActiveSelection() const
{
  return m_selections.empty() ? nullptr : m_selections.back().get();
}

// ---------------------------------------------------------------------------
// Commands

CKrString CKrActionRecorderImpl::TrimmedVariableName(const CKrString& text)
{
  // Blanks and tabs go from the end first, then line feeds, and the prefixes last. "'_OSMODE"
  // followed by a line feed and a blank loses the blank, the line feed, the apostrophe and the
  // underscore, which leaves "OSMODE".
  QString name = text.toQString();
  while (name.endsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char('\t')))
    name.chop(1);
  while (name.endsWith(QLatin1Char('\n')))
    name.chop(1);
  // Each prefix is stripped completely before the next one is tried, in this order, so "'_.OSMODE"
  // is reduced to "OSMODE".
  for (QChar lead : {QLatin1Char('\''), QLatin1Char('_'), QLatin1Char('.')})
    while (name.startsWith(lead))
      name.remove(0, 1);
  return CKrString(name);
}

void CKrRecorderEditorListener::commandWillStart(OdEdCommand* c, OdEdCommandContext* x) { m_recorder->commandWillStart(c, x); }
void CKrRecorderEditorListener::commandEnded(OdEdCommand* c, OdEdCommandContext*) { m_recorder->commandEnded(c); }
// A cancelled command is filed like one that ended, with the steps it got through; a failed one is
// discarded.
void CKrRecorderEditorListener::commandCancelled(OdEdCommand* c, OdEdCommandContext*) { m_recorder->commandEnded(c); }
void CKrRecorderEditorListener::commandFailed(OdEdCommand* c, OdEdCommandContext*) { m_recorder->commandFailed(c); }
void CKrRecorderEditorListener::sysVarChanged(OdDbDatabase* db, const OdString& n) { m_recorder->sysVarChanged(db, n); }
void CKrRecorderEditorListener::modelessOperationWillStart(const OdString& o) { m_recorder->modelessOperationWillStart(o); }
void CKrRecorderEditorListener::modelessOperationEnded(const OdString& o) { m_recorder->modelessOperationEnded(o); }

// Opens a record that stays on the stack until the command ends, so that prompts, selections and
// inner commands nest in it.
void CKrActionRecorderImpl::commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
  if (!command)
    return;
  CKrString global = command->globalName(), local = command->localName();
  CKrCommandContext* commands = m_document ? m_document->GetKrCommandContext() : nullptr;
  // The token is consulted only for a real command start. OnLayerControlWillStart passes no
  // context and so keeps the command's own names.
  CKrCommandToken* token = context && commands ? commands->GetActiveCommandToken() : nullptr;
  // When a variable's name was typed as a command, the record is to carry that name and not the
  // name of the command that sets variables.
  if (token && token->IsSetVarCommand())
    global = local = TrimmedVariableName(token->GetToken());
  // The group tells a macro from an ordinary command, as macros are registered under a group of
  // their own.
  const bool macro = command->groupName() == CKrActionMacro::GroupName();
  m_commands.push_back(CKrUserCommandImpl::create(global, local, macro));
}

void CKrActionRecorderImpl::commandEnded(OdEdCommand* command)
{
  if (m_commands.empty())
    return;
  OdSmartPtr<CKrUserCommandImpl> record = m_commands.back();
  // Popped before it is filed, so that the record goes to the enclosing command and not into
  // itself.
  m_commands.pop_back();
  // A command flagged this way disappears together with everything nested in it. A null command,
  // as the layer control passes, has no flags to test and is filed.
  if (record.isNull() || (command && (command->flags() & OdEdCommand::kNoActionRecord)))
    return;
  AddAction(record.get());
}

void CKrActionRecorderImpl::commandFailed(OdEdCommand*)
{
  // The nested actions live in the record, so they are discarded with it.
  if (!m_commands.empty())
    m_commands.pop_back();
}

// ---------------------------------------------------------------------------
// Prompts

void CKrActionRecorderImpl::beginPrompt(CKrUserInteraction::_Mode mode)
{
  // Only the mode is known at this point; endPrompt fills in the status and the value.
  m_interactions.push_back(CKrUserInteractionImpl::create(mode));
}

void CKrActionRecorderImpl::recordKeywords(CKrUserInteractionImpl* record, CKrUserIO* userIO)
{
  // Without a resolver the record is left without keyword lists.
  const CKrKeywordsResolver* resolver = userIO ? userIO->GetKeywordsResolver() : nullptr;
  if (resolver)
    record->SetKeywordArrays(resolver->GetKeywordsLocal(), resolver->GetKeywords());
}

namespace
{
// The type decides which field of the answer is read: 5009 the point, 5001 and 5004 the real
// number, 5010 the integer. Any other type is stored as text under 5005.
OdResBufPtr answerValue(const CKrActionRecorderImpl::Answer& answer)
{
  switch (answer.type)
  {
  case 5009: return OdResBuf::newRb(5009, answer.point);
  case 5001:
  case 5004: return OdResBuf::newRb(answer.type, answer.real);
  case 5010: return OdResBuf::newRb(5010, OdInt32(answer.integer));
  default: return OdResBuf::newRb(5005, answer.text.toOdString());
  }
}

// Replaces the typed text by the keyword's abbreviation, but only if exactly one keyword matches
// and its index lies within the list. Ambiguous or unknown text is returned as typed.
CKrString keywordText(CKrUserIO* userIO, const CKrString& raw)
{
  const CKrKeywordsResolver* resolver = userIO ? userIO->GetKeywordsResolver() : nullptr;
  if (!resolver)
    return raw;
  CKrString found;
  std::vector<int> indices;
  resolver->FindKeyword(raw, found, indices);
  const std::vector<CKrString> abbreviations = resolver->GetAbbreviations();
  if (indices.size() == 1 && indices[0] >= 0 && size_t(indices[0]) < abbreviations.size())
    return abbreviations[size_t(indices[0])];
  return raw;
}
} // namespace

// Completes the prompt on top of the stack and files it. A keyword is stored as text, a normal
// answer as a typed value, and other results, such as a cancel, leave just their status.
void CKrActionRecorderImpl::endPrompt(int result, CKrUserIO* userIO, const Answer& answer)
{
  if (m_interactions.empty() || m_interactions.back().isNull())
    return;
  OdSmartPtr<CKrUserInteractionImpl> record = m_interactions.back();
  record->SetReturnStatus(result);
  const CKrString raw = userIO ? userIO->GetUserInput() : CKrString();
  if (result == kKrResultKeyword)
  {
    recordKeywords(record.get(), userIO);
    record->SetResult(OdResBuf::newRb(5005, keywordText(userIO, raw).toOdString()), kKrResultKeyword);
  }
  else if (result == kKrResultNormal && raw.isEmpty() && m_primaryResult == 5005 && askValueAtPlayback())
    record->SetResult(OdResBuf::newRb(5005, OdString()), kKrResultNormal);
  else if (result == kKrResultNormal)
  {
    // Enter on a prompt with a default: the default that the prompt took.
    const int type = answer.type == kKrResultKeyword ? 5005 : answer.type;
    // A default that is itself a keyword arrives with kKrResultKeyword as its type. It is stored
    // as text under 5005 while its status stays normal, and the keyword lists are added further
    // down.
    Answer stored = answer;
    stored.type = type;
    record->SetResult(answerValue(stored), kKrResultNormal);
    record->SetRawInput(raw);
    if (answer.type == kKrResultKeyword)
      recordKeywords(record.get(), userIO);
  }
  if (userIO)
    record->SetActivePrompt(userIO->GetActivePrompt());
  AddAction(record.get());
  m_interactions.pop_back();
  // Reset so that the type set for this prompt does not decide how the next one is handled.
  m_primaryResult = kKrResultNormal;
}

// Returns true if the value is to be left open until playback, in which case endPrompt stores an
// empty text instead of the default.
bool CKrActionRecorderImpl::askValueAtPlayback() const
{
  // A script cannot answer; it keeps the default it took.
  if (!m_document || m_document->IsScriptActive())
    return false;
  CKrSystemServices* services = GetKrSystemServices();
  CKrHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  const char* const context = "CKrActionRecordImpl";
  CKrMessageBox box(QMessageBox::Warning, host ? CKrString(host->program()).toQString() : QString(),
                    QCoreApplication::translate(context, "No value was recorded when you pressed the Enter key. \n"
                                                         "What do you want to do?"),
                    QMessageBox::NoButton, m_document->GetDocumentWindow());
  // The one button whose pointer is kept: closing the box in another way gives false and so keeps
  // the default.
  QPushButton* atPlayback =
      box.addButton(QCoreApplication::translate(context, "Use the value that is current at playback"),
                    QMessageBox::ActionRole);
  box.addButton(QCoreApplication::translate(context, "Use the current default value"), QMessageBox::ActionRole);
  // A message box lays its buttons out in a row; its inner button box is fetched to stack the two
  // long captions instead.
  if (QDialogButtonBox* buttons = box.findChild<QDialogButtonBox*>())
  {
    buttons->setOrientation(Qt::Vertical);
    buttons->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  box.exec();
  return box.clickedButton() == atPlayback;
}

// ---------------------------------------------------------------------------
// Selections

void CKrActionRecorderImpl::beginSelection(CKrUserSelection::Type type, CKrUserIO* userIO)
{
  // The set that the prompt fills: steps of other sets are not this selection's.
  OdSmartPtr<CKrUserSelectionImpl> record = CKrUserSelectionImpl::create(type);
  // Without an input context the record's set is null, and OnSelection compares against that.
  const CKrInputContext* context = userIO ? userIO->GetCurrentIOContext() : nullptr;
  record->SetSelectionSet(context ? context->GetSelectionSet() : nullptr);
  m_selections.push_back(record);
}

// Steps with method 0 are taken from any set; the others must come from the set this prompt fills.
// Without an open selection nothing is recorded.
void CKrActionRecorderImpl::OnSelection(CKrSelectionSet* set, int method, const OdArray<OdGePoint3d>& points,
                                        const OdDbObjectId& id)
{
  CKrUserSelectionImpl* record = GetActiveSelection();
  if (record && (method == 0 || set == record->GetSelectionSet()))
    record->AddData(method, points, id);
}

void CKrActionRecorderImpl::OnGetPointInternal(int status, CKrUserIO* userIO, const OdGePoint3d&)
{
  CKrUserSelectionImpl* record = GetActiveSelection();
  // A normal status is a picked point, which needs no entry here.
  if (!record || status == kKrResultNormal)
    return;
  // A cancel, an empty answer or an error only marks the selection with its status; the record
  // stays open until endSelection.
  if (status != kKrResultKeyword)
  {
    record->SetReturnStatus(status);
    return;
  }
  const CKrString raw = userIO ? userIO->GetUserInput() : CKrString();
  // A keyword of the selection prompt, typed in either language, is one of
  // its steps (which the selection reports itself); other text is its answer.
  CKrString global = raw;
  std::vector<int> indices;
  const CKrKeywordsResolver* resolver = userIO ? userIO->GetKeywordsResolver() : nullptr;
  // Only a single match counts as known, and global then holds the keyword's name. Otherwise the
  // typed text itself is tested below.
  const bool known = resolver && resolver->FindKeyword(raw, global, indices) == 1;
  if (!known && !CKrUserSelectionImpl::IsSelectionKeyword(raw))
  {
    // Text that is no selection keyword answers the prompt that asked for the selection, so it is
    // kept as the result with the keyword status.
    record->SetResult(OdResBuf::newRb(5005, raw.toOdString()));
    record->SetReturnStatus(kKrResultKeyword);
    return;
  }
  // The resolved name is used where there is one, so a local keyword and its global form lead to
  // the same step. If the resolver gives "_Add", it becomes "_ADD" here and is recorded as kAdd.
  const QString upper = (known ? global : raw).toQString().toUpper();
  if (upper == QLatin1String("_ADD"))
    record->AddData(CKrUserSelection::kAdd, OdArray<OdGePoint3d>(), OdDbObjectId());
  else if (upper == QLatin1String("_REMOVE"))
    record->AddData(CKrUserSelection::kRemove, OdArray<OdGePoint3d>(), OdDbObjectId());
}

// Gives the open record the final objects and files it in the current command. An empty array is
// accepted and still closes the record.
void CKrActionRecorderImpl::endSelection(const OdDbObjectIdArray& ids)
{
  if (m_selections.empty() || m_selections.back().isNull())
    return;
  OdSmartPtr<CKrUserSelectionImpl> record = m_selections.back();
  record->SelectionEnded(ids);
  AddAction(record.get());
  m_selections.pop_back();
}

void CKrActionRecorderImpl::EndEntsel(int, CKrUserIO*, const OdDbObjectId& id)
{
  OdDbObjectIdArray ids;
  // A pick that hit nothing gives an empty array instead of one holding a null id.
  if (!id.isNull())
    ids.push_back(id);
  endSelection(ids);
}

void CKrActionRecorderImpl::EndNentsel(int, CKrUserIO*, const OdDbObjectIdArray& path, const OdGePoint3d&)
{
  // The whole array is passed on as it came, while the picked point is not used.
  endSelection(path);
}

// ---------------------------------------------------------------------------
// Playback

void CKrActionRecorderImpl::AbortPlaying()
{
  // Cleared before the parser is looked up, so playback counts as over even when there is no
  // parser to empty.
  m_playing = false;
  CKrUserIO* userIO = m_document ? m_document->GetKrUserIO() : nullptr;
  CKrExpressionParser* parser = userIO ? userIO->GetParameterParser() : nullptr;
  if (!parser)
    return;
  // The buffer is cleared first, so what GetToken returns afterwards does not come from it.
  parser->ClearBuffer();
  OdResBufPtr chain, token;
  // Takes out the tokens not yet used, one by one, and links them in the order they come.
  while (parser->GetToken(token))
  {
    KrAppendChain(chain, token);
    // The chain has the buffer now; releasing it here lets the next GetToken start from a null
    // pointer.
    token.release();
  }
  CKrSystemServices* services = GetKrSystemServices();
  // The collected input is queued as one expression, so that it is not lost with the macro. With
  // no tokens left nothing is queued.
  if (!chain.isNull() && services)
    services->QueueExpr(chain.get());
}
