// The command window's text window, its context menu with copy and paste,
// the slots of the user interface's actions and the window report.
#include "commandline/KrCommandWindow.h"

#include "commandline/KrCommandLine.h"
#include "commandline/KrOutputWindow.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

// Opens, fills and reports on a second command window that serves as the text window, and turns
// menu picks and accelerator actions into input or commands. The second window shares the input
// document of the first, so text written to one input line shows in both. The paste slots go
// through WriteToCommandLine, while the option slots send their command to the active document.
// The geometry bytes pass through the current profile's settings under the group and key below, so
// reading and writing must use the same pair.
const CKrCommandWindow::CmdProfileNames CKrCommandWindow::s_CmdProfileNames = {QStringLiteral("window"),
                                                                               QStringLiteral("second_cmdwnd_geometry")};

namespace
{
// The settings store keeps byte arrays as binary chunks.
const int kBinaryChunk = 310;

QString tr(const char* text) { return QCoreApplication::translate("QWidget", text); }

CKrSettings* profileSettings()
{
  // Each link of the chain may be null, for example when no profile is current; callers then get
  // null and must test for it.
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetSettings() : nullptr;
}

// Data with URLs is refused even if it also has a text form, as copied files often do, so file
// paths don't land in the input line.
bool clipboardHasPlainText()
{
  const QClipboard* clipboard = QApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && !data->hasUrls() && !clipboard->text().isEmpty();
}

// The menu owns the action, so the entry goes away with the menu and needs no delete. The enabled
// state is set once here and doesn't follow later changes of the selection or clipboard.
QAction* addEntry(QMenu* menu, const QString& text, bool enabled)
{
  QAction* action = menu->addAction(text);
  action->setToolTip(text);
  action->setEnabled(enabled);
  return action;
}
} // namespace

// Returns an empty array when there are no settings, no stored key or a null value, so the caller
// can't tell these cases apart.
QByteArray CKrCommandWindow::ReadTextWindowGeometry()
{
  CKrSettings* settings = profileSettings();
  if (!settings || !settings->HasKey(CKrString(s_CmdProfileNames.m_group), CKrString(s_CmdProfileNames.m_key)))
    return QByteArray();
  const OdResBufPtr value = settings->Read(CKrString(s_CmdProfileNames.m_group), CKrString(s_CmdProfileNames.m_key),
                                           CKrSettings::kValueBinary);
  QByteArray bytes;
  if (!value.isNull())
  {
    const OdBinaryData& data = value->getBinaryChunk();
    for (OdBinaryData::size_type i = 0; i < data.size(); ++i)
      bytes.append(char(data[i]));
  }
  return bytes;
}

void CKrCommandWindow::WriteTextWindowGeometry(const QByteArray& geometry)
{
  CKrSettings* settings = profileSettings();
  if (!settings)
    return;
  OdBinaryData data;
  // The cast keeps the bits of each byte: where char is signed, -1 is stored as 255, and
  // ReadTextWindowGeometry casts it back to the same char.
  for (char byte : geometry)
    data.push_back(OdUInt8(byte));
  OdResBufPtr value = OdResBuf::newRb(kBinaryChunk);
  value->setBinaryChunk(data);
  settings->Write(CKrString(s_CmdProfileNames.m_group), CKrString(s_CmdProfileNames.m_key), value);
}

// Creates the text window on the first request to show it and afterwards only hides and shows it
// again, so its output and place survive a hide.
void CKrCommandWindow::ShowSecondWindow(bool show)
{
  CKrCommandWindow* second = GetSecondCommandWindow();
  if (!second)
  {
    // Hiding a window that was never made must not create it.
    if (!show)
      return;
    second = new CKrCommandWindow(true, nullptr);
    second->SwitchDocumentContext(m_pDocument);
    // Both input lines show one text: typing in either reaches OnInputChanged here.
    second->m_pInput->setDocument(m_pInput->document());
    // An editor given another document starts with its cursor at the beginning; typing has to go
    // on after the text already there.
    second->m_pInput->moveCursor(QTextCursor::End);
    second->ArrangeCommandWindows();
    m_textWindowId = second->winId();
  }
  if (!show)
  {
    second->hide();
    return;
  }
  // Geometry is restored only while the window is hidden, so asking again for a visible window
  // doesn't move it from where the user put it.
  if (second->isHidden() && !m_textWindowGeometry.isEmpty())
    second->restoreGeometry(m_textWindowGeometry);
  // The state is read after restoreGeometry, which can itself bring back a maximized window;
  // showNormal would undo that. For other states showNormal also brings a minimized window back.
  if (second->windowState() & Qt::WindowMaximized)
    second->showMaximized();
  else
    second->showNormal();
  second->activateWindow();
  second->setEnabled(true);
  // The input line follows the first window's enabled state, so the text window doesn't take
  // typing while the first one refuses it.
  second->m_pInput->setEnabled(m_pInput->isEnabled());
  second->setFocus();
  // Lines written while it was hidden left its scroll range as a hidden
  // pane's (one line a step to the last): the range is made again for the
  // shown pane before it scrolls to the end.
  second->scrollSoon();
}

bool CKrCommandWindow::IsTextWindowVisible() const
{
  const CKrCommandWindow* second = GetSecondCommandWindow();
  // Stricter than GetInfo: a text window that is on screen but not the active window counts as not
  // visible here.
  return second && second->isVisible() && second->isActiveWindow();
}

int CKrCommandWindow::GetInfo(CKrMainFrame::CKrCommandWindowInfo& info) const
{
  info.m_bCommandWindowVisible = isVisible();
  info.m_commandWindowLines = m_pOutput->GetLinesCount();
  info.m_bTextWindowVisible = false;
  // A line count of -1 means that no text window exists. A hidden one still reports its real
  // count, with the visible flag false.
  info.m_textWindowLines = -1;
  if (const CKrCommandWindow* second = GetSecondCommandWindow())
  {
    info.m_bTextWindowVisible = second->isVisible();
    info.m_textWindowLines = second->m_pOutput->GetLinesCount();
  }
  return kKrResultNormal;
}

void CKrCommandWindow::WriteToCommandLine(const QString& text, bool append)
{
  // Appended text goes after all the typed text, wherever the cursor stands: "LI" typed and "NE"
  // pasted give "LINE". Without append the typed text is replaced.
  const QString typed = append ? m_pInput->GetUserInput().toQString() + text : text;
  // Signals stay on: a pasted text that holds a complete token is sent at once.
  m_pInput->SetUserInput(CKrString(typed), false);
}

void CKrCommandWindow::DisplayContextMenu(const QPoint& position)
{
  // The position is in the coordinates of the widget that sent the signal, so this works only as a
  // slot of a widget's signal; with a direct call there is no sender and no menu opens.
  QWidget* origin = qobject_cast<QWidget*>(sender());
  if (!origin)
    return;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  // One menu at a time: a new request replaces the open one.
  if (m_pLastContextMenu)
    m_pLastContextMenu->close();
  // The menu lives on the heap because popup returns at once, before the user picks anything;
  // WA_DeleteOnClose then frees it.
  QMenu* menu = new QMenu(frame && frame->GetQWidget() ? frame->GetQWidget() : this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const bool selection = m_pOutput->textCursor().hasSelection();
  connect(addEntry(menu, tr("Copy"), selection), &QAction::triggered, this, &CKrCommandWindow::OnCopy);
  connect(addEntry(menu, tr("Copy History"), !m_pOutput->document()->isEmpty()), &QAction::triggered, this,
          &CKrCommandWindow::OnCopyHistory);
  connect(addEntry(menu, tr("Paste"), clipboardHasPlainText()), &QAction::triggered, this,
          &CKrCommandWindow::OnPaste);
  connect(addEntry(menu, tr("Paste into command"), selection), &QAction::triggered, this,
          &CKrCommandWindow::OnPasteToCmd);
  menu->addSeparator();
  connect(addEntry(menu, tr("Options..."), true), &QAction::triggered, this, &CKrCommandWindow::OnOptions);
  connect(addEntry(menu, tr("Drafting Options..."), true), &QAction::triggered, this,
          &CKrCommandWindow::OnDSettings);
  m_pLastContextMenu = menu;
  menu->popup(origin->mapToGlobal(position));
}

void CKrCommandWindow::OnCopy() { m_pOutput->copy(); }

void CKrCommandWindow::OnCopyHistory()
{
  if (QClipboard* clipboard = QApplication::clipboard())
    clipboard->setText(m_pOutput->toPlainText());
}

void CKrCommandWindow::OnPaste()
{
  // Tested again because the clipboard may have changed since the menu entry was enabled.
  if (!clipboardHasPlainText())
    return;
  WriteToCommandLine(QApplication::clipboard()->text(), true);
}

void CKrCommandWindow::OnPasteToCmd()
{
  // Qt separates the paragraphs of a selection with U+2029 instead of a line feed. Two selected
  // lines "LINE" and "0,0" would otherwise reach the input as one line with an odd character in
  // it.
  const QString selected = m_pOutput->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
  if (selected.isEmpty())
    return;
  if (QClipboard* clipboard = QApplication::clipboard())
    clipboard->setText(selected);
  WriteToCommandLine(selected, true);
}

void CKrCommandWindow::OnOptions()
{
  if (CKrDocument* document = ACTIVE_DOCUMENT())
  {
    const CKrExpressionParserData data;
    // The two cancel entries stand ahead of the command string in the same list, and kRtNone
    // closes the list. OnDSettings builds its list the same way.
    KrSendCommand(true, document, &data, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"'_OPTIONS", OdResBuf::kRtNone);
  }
}

void CKrCommandWindow::OnDSettings()
{
  if (CKrDocument* document = ACTIVE_DOCUMENT())
  {
    const CKrExpressionParserData data;
    KrSendCommand(true, document, &data, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                  L"'_DRAFTINGOPTIONS", OdResBuf::kRtNone);
  }
}

void CKrCommandWindow::OnAcceleratorCommandString(const QString& text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->SendStringToExecute(CKrString(text), nullptr);
}

void CKrCommandWindow::OnHorizontalScroll(int) {}

void CKrCommandWindow::OnAcceleratorAction()
{
  QAction* action = qobject_cast<QAction*>(sender());
  if (!action)
    return;
  // The action's data holds the address of the definition as an integer, so the definition must
  // live as long as the action can fire. Data that is missing or not a number converts to 0, a
  // null pointer, and nothing runs.
  auto* definition = reinterpret_cast<CKrUIItemDefinition*>(quintptr(action->data().toULongLong()));
  if (CKrUIContext* context = definition ? definition->GetContext() : nullptr)
    context->OnCommand(definition);
}
