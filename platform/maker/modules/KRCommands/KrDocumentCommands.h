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

// NEW template: a new drawing from the template file ("standard.dwt" when
// none is given), looked for as given, in the profile's template folder and
// along the support paths.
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

// SAVEAS file name: writes the drawing to that file, in the format its extension names.
class CKrSaveAsCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// Whether the user keeps the drawing open: asks to save a changed drawing
// and saves it on yes. False on cancel or when the save failed.
bool KrOfferToSave(CKrDocument* document);
