// The link to the command window. OMBREL_HAS_COMMAND_WINDOW is set by the
// build once the command window is part of the tree.
#include "mainwindow/KrCommandWindowAccess.h"

#include <kernel/KrResultCodes.h>

#include <QWidget>

#if defined(OMBREL_HAS_COMMAND_WINDOW)
#include "commandline/KrCommandLine.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrOptionToolBar.h"

#include <QDockWidget>
#include <QPlainTextEdit>
#endif

namespace KrCommandWindowAccess
{
namespace
{
// Sends the main window's requests to the command window behind a plain QWidget pointer, so that
// callers need none of its types. The build picks one of two sets of the same functions: one casts
// the widget and forwards the call, the other makes an empty panel and gives fixed answers. In
// both, a widget that is not a command window leads to a null, empty or false answer and not to an
// error, so callers can ask without checking first. This constant is the result code for a GetInfo
// that is answered here.
const int kNormal = kKrResultNormal;
}

#if defined(OMBREL_HAS_COMMAND_WINDOW)

namespace
{
// Null for a null pointer as well as for a widget of another class; the functions below rely on
// this single test.
CKrCommandWindow* commandWindow(QWidget* window) { return qobject_cast<CKrCommandWindow*>(window); }
} // namespace

bool IsAvailable() { return true; }

QWidget* Create(QWidget* parent) { return new CKrCommandWindow(false, parent); }

QWidget* CommandLine(QWidget* window)
{
  CKrCommandWindow* command = commandWindow(window);
  return command ? command->GetCommandLine() : nullptr;
}

QWidget* OutputPane(QWidget* window)
{
  CKrCommandWindow* command = commandWindow(window);
  return command ? command->GetCommandOutputWindow() : nullptr;
}

QWidget* SecondWindow(QWidget* window)
{
  CKrCommandWindow* command = commandWindow(window);
  return command ? command->GetSecondCommandWindow() : nullptr;
}

CKrString UserInput(QWidget* window)
{
  CKrCommandWindow* command = commandWindow(window);
  // The command line is checked too, as the window may answer null for it; both cases give an
  // empty string.
  return command && command->GetCommandLine() ? command->GetCommandLine()->GetUserInput() : CKrString();
}

bool IsTextWindowVisible(QWidget* window)
{
  CKrCommandWindow* command = commandWindow(window);
  return command && command->IsTextWindowVisible();
}

void Clear(QWidget* window)
{
  if (CKrCommandWindow* command = commandWindow(window))
    command->ClearCommandWindow();
}

void ShowSecondWindow(QWidget* window, bool show)
{
  if (CKrCommandWindow* command = commandWindow(window))
    command->ShowSecondWindow(show);
}

int GetInfo(QWidget* window, CKrMainFrame::CKrCommandWindowInfo& info)
{
  if (CKrCommandWindow* command = commandWindow(window))
    return command->GetInfo(info);
  // The caller's structure is reset, so no values from an earlier call remain in it when there is
  // no command window.
  info = CKrMainFrame::CKrCommandWindowInfo();
  return kNormal;
}

bool AddPrompt(QWidget* window, const CKrString& text, CKrDocument* document)
{
  CKrCommandWindow* command = commandWindow(window);
  if (!command)
    return false;
  // True means that the text was handed over; what the window does with it is not reported.
  command->AddPrompt(text, document);
  return true;
}

QWidget* CreateOptionToolBar() { return new CKrOptionToolBar(nullptr); }

void SetOptionToolBarDock(QWidget* toolbar, QWidget* dock)
{
  // A dock that is not a QDockWidget becomes null in the cast and is passed on as null.
  if (auto* options = qobject_cast<CKrOptionToolBar*>(toolbar))
    options->SetDockWidget(qobject_cast<QDockWidget*>(dock));
}

#else

// The stand-in: an empty panel with the command window's name.
bool IsAvailable() { return false; }

QWidget* Create(QWidget* parent)
{
  auto* standIn = new QWidget(parent);
  standIn->setObjectName(QStringLiteral("CommandWindowStandIn"));
  return standIn;
}

QWidget* CommandLine(QWidget*) { return nullptr; }
QWidget* OutputPane(QWidget*) { return nullptr; }
QWidget* SecondWindow(QWidget*) { return nullptr; }
CKrString UserInput(QWidget*) { return CKrString(); }
bool IsTextWindowVisible(QWidget*) { return false; }
void Clear(QWidget*) {}
void ShowSecondWindow(QWidget*, bool) {}

int GetInfo(QWidget* window, CKrMainFrame::CKrCommandWindowInfo& info)
{
  // The panel's own visibility counts as that of the command window; a null window counts as
  // hidden.
  info.m_bCommandWindowVisible = window && window->isVisible();
  info.m_bTextWindowVisible = false;
  info.m_textWindowLines = -1;
  return kNormal;
}

bool AddPrompt(QWidget*, const CKrString&, CKrDocument*) { return false; }
QWidget* CreateOptionToolBar() { return nullptr; }
void SetOptionToolBarDock(QWidget*, QWidget*) {}

#endif
} // namespace KrCommandWindowAccess
