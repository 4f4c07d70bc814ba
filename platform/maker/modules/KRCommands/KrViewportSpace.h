// Working in the model through a sheet's viewport: MSPACE makes a viewport
// of the current sheet current (CVPORT its number), PSPACE the sheet itself
// (CVPORT 1). MODELMODE and SHEETMODE are the same, for the status bar's switch.
#pragma once

#include "KrHostCommands.h"

#include <kit/DbObjectId.h>

class OdDbDatabase;

class CKrModelSpaceCommand : public CKrHostCommand
{
public:
  explicit CKrModelSpaceCommand(const wchar_t* name = L"MSPACE") : m_name(name) {}
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;

private:
  const wchar_t* m_name;
};

class CKrSheetSpaceCommand : public CKrHostCommand
{
public:
  explicit CKrSheetSpaceCommand(const wchar_t* name = L"PSPACE") : m_name(name) {}
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;

private:
  const wchar_t* m_name;
};

// The viewport of the current sheet that is current (its number is CVPORT,
// above 1); null on the model, on the sheet itself or without a drawing.
OdDbObjectId KrCurrentSheetViewport(OdDbDatabase* database);
