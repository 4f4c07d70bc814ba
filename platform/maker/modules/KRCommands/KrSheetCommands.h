// The sheet command of the Model and Sheet tabs.
#pragma once

#include "KrHostCommands.h"

// SHEET_CONTROL option arguments..., all of them strings; what is not given
// is asked for. Each option changes the drawing in the command's undo step
// and refuses, with a message on the command line and an error result, a
// name that is empty, invalid or taken, a layout that does not exist and
// what cannot be done to the model:
//   _NEW [name]                      a new empty sheet after the last tab
//                                    (Enter: the next free "Layout<n>")
//   _TEMPLATE [name [file [sheet]]]  a copy of a sheet of a template drawing
//                                    (Enter for the name: the sheet's own, or
//                                    the next free "Layout<n>" when taken)
//   _DELETE name                     the sheet and its entities; never the
//                                    model or the last sheet
//   _ACTIVATE name                   makes the layout current (TILEMODE follows)
//   _RENAME old new                  renames a sheet
//   _TABORDER name position          moves the sheet to that tab (1 is first)
//   _COPY source new position        a copy of the sheet at that tab
class CKrSheetControlCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// The next free name "Layout<n>" of the drawing, n from 1.
class OdDbDatabase;
OdString KrNextFreeLayoutName(OdDbDatabase* database);
