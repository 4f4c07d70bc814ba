// The commands of documents: the hidden start-up of a new or opened
// document, closing, switching the active document, and saving.
#pragma once

#include "KrHostCommands.h"

class CKrDocument;

// DOCINIT runs in a document that has no drawing yet and gives it one: it
// reads the start-up values that the document manager sent and calls the
// manager back for the second pass. A drawing that cannot be made or read
// fails the command, and the manager takes the document back.
class CKrDocInitCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// NEW template: a new drawing from the template file, looked for as given,
// in the profile's template folder and along the support paths. Not given,
// it is asked for; Enter or no prompts give "standard.dwt".
class CKrNewCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// CLOSE closes the command's document; a changed drawing is offered for saving first.
class CKrCloseCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// SETACTIVEDOCUMENT "_NU" number: makes the document of that number the active one.
class CKrSetActiveDocumentCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// QSAVE writes the drawing to its own file; a drawing without a file of its
// own, or a read-only one, needs a name as for SAVEAS.
class CKrQSaveCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// SAVEAS format file name: writes the drawing to that file, in the format
// its extension names, of the version the keyword names (R12 2000 2004 2007
// 2010 2013 2018; Enter keeps the drawing's). Without input values both are
// asked for; a name given alone keeps the version.
class CKrSaveAsCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  // Saving changes nothing to take back: no undo step.
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// SAVE writes the command's drawing as QSAVE does.
class CKrSaveCommand : public CKrQSaveCommand
{
public:
  OdString globalName() const override;
};

// SAVEALL writes every changed drawing to its own file (a drawing without
// one is asked for a name); it stops at the first that is not saved.
class CKrSaveAllCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// CLOSEALL closes every drawing, the command's own last, each changed one
// offered for saving first; a cancel keeps that drawing and the rest open.
class CKrCloseAllCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// SMARTNEW: a new drawing at once, from the default drawing; nothing is asked.
class CKrSmartNewCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// OPEN file name: opens the drawing; asked for when not given.
class CKrOpenCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// Whether the user keeps the drawing open: asks to save a changed drawing
// and saves it on yes. False on cancel or when the save failed. The question
// is typed (Yes No Cancel) when FILEDIA is 0 or a script runs; it then
// needs the command's prompts, and without them nothing is given up: false.
bool KrOfferToSave(CKrDocument* document, OdEdCommandContext* context = nullptr);
