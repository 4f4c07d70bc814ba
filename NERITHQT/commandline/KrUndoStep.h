// One undo step around what runs while a scope lives: a command defined in
// LISP, or a menu, toolbar or shortcut macro while UNDO Auto is on.
#pragma once

#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrUserIO.h>

class CKrUndoStep
{
public:
  enum class When
  {
    Always,
    // A menu macro: only while UNDOCTL has its Auto bit (and undo is on),
    // and only when it starts no input to a command or a prompt that waits.
    UnderUndoAuto
  };

  // Used inside another command (transparently) or inside a block already
  // open, what runs adds to that step instead.
  CKrUndoStep(CKrDocument* document, const CKrString& name, When when = When::Always)
  {
    OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
    CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
    if (database.isNull() || database->isUndoBlockStarted() || (context && context->IsTransparentCommandActive()))
      return;
    if (when == When::UnderUndoAuto && !startsAMacroStep(*document, *database))
      return;
    database->StartUndoRecord(name);
    database->blockUndoRecording(true);
    m_database = database;
  }
  ~CKrUndoStep()
  {
    // a U inside ended the block already
    if (m_database.isNull() || !m_database->isUndoBlockStarted())
      return;
    m_database->blockUndoRecording(false);
    m_database->startUndoRecord();
  }
  CKrUndoStep(const CKrUndoStep&) = delete;
  CKrUndoStep& operator=(const CKrUndoStep&) = delete;

private:
  static bool startsAMacroStep(CKrDocument& document, CKrDatabase& database)
  {
    if ((database.getUNDOCTL() & (kUndoOn | kUndoAuto)) != (kUndoOn | kUndoAuto))
      return false;
    CKrCommandContext* context = document.GetKrCommandContext();
    CKrUserIO* io = document.GetKrUserIO();
    return (!context || context->IsQuiescent()) && (!io || !io->IsPending());
  }

  // UNDOCTL's bits
  enum : short
  {
    kUndoOn = 1,
    kUndoAuto = 4
  };
  OdSmartPtr<CKrDatabase> m_database;
};
