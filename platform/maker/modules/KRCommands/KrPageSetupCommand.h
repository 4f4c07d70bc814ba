// -PAGESETUP: the page of the current layout, asked for in steps: the paper
// (a standard size), its orientation, the plot scale and the area plotted,
// where the Placement option of the area asks for the plot offset (or
// centring) and whether the plot is upside down. Each step offers the
// layout's current choice; Enter keeps it. PAGESETUP shows the same
// settings in a dialog, and asks them as -PAGESETUP does in scripts and
// while FILEDIA is 0.
#pragma once

#include "KrHostCommands.h"

#include <kit/GePoint3d.h>

#include <QString>
#include <QStringList>

class OdDbLayout;

// The page of a layout as it is, and as it is to be.
struct CKrPageSetup
{
  int paper = 0; // of KrPageSetupPapers
  bool landscape = false;
  bool upsideDown = false;
  QString scale; // "Fit" or paper units to drawing units, such as "1:50"
  int area = 0;  // of KrPageSetupAreas
  OdGePoint3d windowFrom, windowTo; // the corners of a window area
  bool centred = false;
  double offsetX = 0.0, offsetY = 0.0; // from the printable area's corner, when not centred
};

// The keywords of the standard papers and of the plot areas, in order.
QStringList KrPageSetupPapers();
QStringList KrPageSetupAreas();
// Whether the area is the window one.
bool KrPageSetupIsWindow(int area);
// Whether the text is a scale the page takes ("Fit", "1:50", "2=1", "0.5").
bool KrPageSetupScaleValid(const QString& scale);
CKrPageSetup KrPageSetupOf(const OdDbLayout* layout);
void KrApplyPageSetup(OdDbLayout* layout, const CKrPageSetup& page);

class CKrPageSetupTypedCommand : public CKrHostCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};

class CKrPageSetupCommand : public CKrPageSetupTypedCommand
{
public:
  OdString globalName() const override;
  void execute(OdEdCommandContext* pCmdCtx) override;
};
