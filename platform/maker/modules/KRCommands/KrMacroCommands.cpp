/*
 * Runs the two ends of recording an action macro. One command starts the document's recorder; the
 * other stops it, takes the records out, asks for a name and hands both to the macro manager. The
 * recorder's own recording state is the only thing that links the two commands, so each tests it
 * first and ends with a message when it does not fit. A name must pass the spelling rule and clash
 * with no macro and no registered command.
 */
#include "KrMacroCommands.h"
#include "KrCommandInput.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrActionMacro.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSystemServices.h>

#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QRegularExpression>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrMacroCommands", text); }

// Throws eNotApplicable when there is no document or it has no recorder, so callers use the result
// without a null test.
CKrActionRecorder* recorderOf(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (!recorder)
    throw OdError(eNotApplicable);
  return recorder;
}

// Like recorderOf, turns a missing service into an exception; the pointer returned is not null.
CKrActionMacroManager* managerOf()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrActionMacroManager* manager = services ? services->GetKrActionMacroManager() : nullptr;
  if (!manager)
    throw OdError(eNotInitializedYet);
  return manager;
}

// The name typed for the new macro, asked again until it may be used.
bool askName(CKrCommandInput& input, CKrActionMacroManager* manager, QString& name)
{
  // The suggestion is made once, before the loop, so the same default is offered each time the
  // question is repeated.
  const QString suggested = manager->GenerateDefaultName().toQString();
  for (;;)
  {
    if (input.text(tr("Action macro name"), suggested, name).isEnter())
      name = suggested;
    // Trimmed before the tests, so the name checked is exactly the name handed back.
    name = name.trimmed();
    QString problem = KrMacroNameProblem(name);
    // The tests run from cheap to costly and the first problem found is the one reported; the
    // manager is asked only about well-formed names.
    if (problem.isEmpty() && manager->GetAt(CKrString(name)))
      problem = tr("An action macro named \"%1\" exists already.").arg(name);
    // A macro is played by typing its name, so a name that a registered command already has is
    // refused too.
    if (problem.isEmpty() && !odedRegCmds()->lookupCmd(CKrString(name).toOdString()).isNull())
      problem = tr("A command named \"%1\" exists already.").arg(name);
    if (problem.isEmpty())
      return true;
    KrWriteLine(input, problem);
  }
}
} // namespace

QString KrMacroNameProblem(const QString& name)
{
  // One leading letter or digit plus up to 30 more characters gives the limit of 31: "a_1" passes,
  // "_a" and a name of 32 letters do not.
  static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,30}$"));
  if (name.isEmpty())
    return tr("An action macro needs a name.");
  if (!valid.match(name).hasMatch())
    return tr("\"%1\" is no valid action macro name: use up to 31 letters, digits, \"-\" and \"_\", "
              "starting with a letter or a digit.")
        .arg(name);
  return QString();
}

OdString CKrRecordMacroCommand::globalName() const { return L"RECORDMACRO"; }

// Keeps the command itself out of the action recording and the undo record.
OdUInt32 CKrRecordMacroCommand::flags() const { return kNoActionRecord | kNoUndoRecord; }

void CKrRecordMacroCommand::execute(OdEdCommandContext* pCmdCtx)
{
  CKrActionRecorder* recorder = recorderOf(pCmdCtx);
  CKrCommandInput input(pCmdCtx);
  if (recorder->IsRecording())
  {
    KrWriteLine(input, tr("An action macro is being recorded already; STOPMACRO ends it."));
    return;
  }
  recorder->StartRecording(true, CKrActionRecorder::kMacro);
  KrWriteLine(input, tr("Recording an action macro; STOPMACRO ends it."));
}

OdString CKrStopMacroCommand::globalName() const { return L"STOPMACRO"; }

OdUInt32 CKrStopMacroCommand::flags() const { return kNoActionRecord | kNoUndoRecord; }

void CKrStopMacroCommand::execute(OdEdCommandContext* pCmdCtx)
{
  CKrActionRecorder* recorder = recorderOf(pCmdCtx);
  CKrCommandInput input(pCmdCtx);
  if (!recorder->IsRecording())
  {
    KrWriteLine(input, tr("No action macro is being recorded."));
    return;
  }
  OdArray<OdSmartPtr<CKrActionRecord>> records;
  // Recording ends before the name is asked, so the prompts below are no part of the macro. From
  // here on the records live only in this array.
  recorder->StopRecording(records);
  if (records.isEmpty())
  {
    KrWriteLine(input, tr("Nothing was recorded; no action macro was made."));
    return;
  }
  CKrActionMacroManager* manager = managerOf();
  QString name;
  askName(input, manager, name);
  CKrString reason;
  if (!manager->CreateActionMacro(records, CKrString(name), true, &reason))
  {
    // The recording is not lost while the macro exists as a command.
    KrWriteLine(input, reason.toQString());
    if (!manager->GetAt(CKrString(name)))
      throw OdError(eInvalidInput);
    return;
  }
  KrWriteLine(input, tr("The action macro \"%1\" was made; type its name to play it.").arg(name));
}
