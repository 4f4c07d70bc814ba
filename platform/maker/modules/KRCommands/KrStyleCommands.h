// Text styles and line types: STYLE and -STYLE make and change text styles,
// LINETYPE and -LINETYPE list, load and set line types. Also the text style
// questions the text commands share.
#pragma once

#include "KrHostCommands.h"
#include "KrTextStyleRecords.h"

#include <kit/DbDatabase.h>

class CKrCommandInput;

// -STYLE: the name (new or existing), the font (one of the system's font
// families), the height (0: asked with each text), the width factor, the
// oblique angle, and whether it becomes the current style.
class CKrStyleCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// STYLE: the text style dialog; in scripts and with FILEDIA 0 the questions of -STYLE.
class CKrStyleDialogCommand : public CKrStyleCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// -LINETYPE: ? lists the loaded line types, Load reads line types from a
// line type file (the shipped one of the drawing's units by default), Set
// makes one current (CELTYPE); options until Enter.
class CKrLinetypeCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// LINETYPE: the same options.
class CKrLinetypeDialogCommand : public CKrLinetypeCommand
{
public:
  OdString globalName() const override;
};

// "Enter style name or [?]": a style of the drawing; ? lists them. False on Enter.
bool KrAskTextStyle(CKrCommandInput& input, OdDbDatabase* database, OdDbObjectId& styleId);
// The file of the shipped line types for the drawing's units.
QString KrShippedLinetypeFile(OdDbDatabase* database);
