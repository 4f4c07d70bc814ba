// LAYER and -LAYER: the layers of the drawing at the command line and in
// the layer dialog.
#pragma once

#include "KrCommandInput.h"
#include "KrHostCommands.h"

#include <kit/CmColor.h>
#include <kit/EdCommandStack.h>

#include <QString>

#include <vector>

// -LAYER: options ? Make Set New ON OFF Color Ltype LWeight Freeze Thaw LOck
// Unlock stAte until Enter; the options that change layers take a name list
// (commas, wildcards) whose Enter means the current layer.
class CKrLayerCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// LAYER: the layer dialog; in scripts and with FILEDIA 0 the questions of -LAYER.
class CKrLayerDialogCommand : public CKrLayerCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// An option of the keywords, asked until one is typed; -1 for Enter (or an
// empty answer, "" in a script).
int KrAskOption(CKrCommandInput& input, const QString& question, const CKrKeywords& keywords);
// A colour as typed: an index from 1 to 255, a colour name or "R,G,B"; false for none.
bool KrParseLayerColor(const QString& typed, OdCmColor& color);
// A line weight in millimetres ("0.25", "0.25mm") or "Default" (-3); -99 for none.
int KrParseLineWeight(const QString& typed);

// Files LAYER, -LAYER, PROPERTIES and PROPERTIESCLOSE.
void KrAddPropertyCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands);
