// The commands that write texts: single-line texts (TEXT, DTEXT), multi-line
// texts (MTEXT) and the editing of their contents (TEXTEDIT, DDEDIT).
#pragma once

#include "KrHostCommands.h"

#include <kit/EdCommandStack.h>

#include <vector>

// TEXT: the start point (or Justify and its point, or Style), the height
// when the current style has none, the rotation, then lines until an empty
// one, each below the last (one line when a LISP program or a script gives
// the answers). TEXTSIZE keeps the height given.
class CKrTextCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DTEXT: the same as TEXT, lines until an empty one whoever answers.
class CKrDTextCommand : public CKrTextCommand
{
public:
  OdString globalName() const override;
};

// MTEXT: the first corner, the opposite corner (or Height, Justify,
// Rotation, Style, Width), then the contents: typed lines in scripts and
// without dialogs (an empty line ends), else the text dialog.
class CKrMTextCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// TEXTEDIT: a picked text or multi-line text gets new contents, typed or in
// the text dialog; texts until Enter.
class CKrTextEditCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// DDEDIT: the same as TEXTEDIT.
class CKrDDEditCommand : public CKrTextEditCommand
{
public:
  OdString globalName() const override;
};

// Adds the text, text style and line type commands of the module.
void KrAddTextCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands);
