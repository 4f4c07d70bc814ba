// The main window's one link to the command window: it makes the window and
// answers for it. Until the command window exists the dock holds an empty
// stand-in and every answer is the one for a missing command window.
#pragma once

#include <kernel/KrMainFrame.h>
#include <kernel/KrString.h>

class CKrDocument;
class QWidget;

namespace KrCommandWindowAccess
{
// The docked first command window (or the stand-in).
QWidget* Create(QWidget* parent);
// Whether Create makes the real command window.
bool IsAvailable();
QWidget* CommandLine(QWidget* window);
QWidget* OutputPane(QWidget* window);
// The large text window, null when it does not exist.
QWidget* SecondWindow(QWidget* window);
CKrString UserInput(QWidget* window);
bool IsTextWindowVisible(QWidget* window);
void Clear(QWidget* window);
void ShowSecondWindow(QWidget* window, bool show);
// The normal result code (5100).
int GetInfo(QWidget* window, CKrMainFrame::CKrCommandWindowInfo& info);
// Hands the text for the document's command line to the window; false without one.
bool AddPrompt(QWidget* window, const CKrString& text, CKrDocument* document);
// The command-option toolbar, without parent; null without the command window.
QWidget* CreateOptionToolBar();
// Attaches the toolbar to its dock: docked mode from then on.
void SetOptionToolBarDock(QWidget* toolbar, QWidget* dock);
} // namespace KrCommandWindowAccess
