// The commands that change what the document's active view shows: ZOOM,
// PAN and REGEN. ZOOM and PAN are view commands that run transparently.
#pragma once

#include "KrHostCommands.h"

#include <QString>

class CKrView;

// ZOOM: Extents, All (extents and limits), Window (two corners), Previous
// (the view before the last ZOOM or PAN of that view), or a scale factor:
// "n" relative to the limits, "nX" relative to the current view, "nXP" as
// "nX" (there is no sheet viewport to relate it to). A point typed first is
// the window's first corner.
class CKrZoomCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// PAN: a base point and a second point, or a displacement alone (Enter at the
// second point); the drawing moves by it.
class CKrPanCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  OdUInt32 flags() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// REGEN: the document's graphics are made again.
class CKrRegenCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

// A typed zoom factor: a positive number, optionally followed by "x" or
// "xp" (any case).
struct CKrZoomScale
{
  enum Kind
  {
    kLimits,
    kCurrent,
    kPaper
  };
  Kind kind = kLimits;
  double factor = 1.0;
};
bool KrParseZoomScale(const QString& text, CKrZoomScale& scale);

// Forgets the previous views (the module is leaving).
void KrReleaseViewHistory();
