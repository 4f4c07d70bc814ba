/*
 * Edits a tab's label in place and renames the sheet behind it. Typed text is mirrored on the tab,
 * and Enter, Escape, loss of focus and a change of tab all end in closeControl, with renameSheet
 * before it when the text is to be kept. These steps set off focus and tab events of their own,
 * and the flags keep those from renaming or closing twice. The parent has to be the CKrTabBar, as
 * bar() finds it there.
 */
#include "documents/KrLayoutRenameControl.h"

#include "documents/KrTabBar.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <QFocusEvent>
#include <QKeyEvent>

namespace
{
const int kLabelLength = 22;

bool scrollBarsShown()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  // Scroll bars count as shown when the preferences cannot be reached.
  return !display || display->GetDisplayScrollBars();
}
} // namespace

CKrLayoutRenameControl::CKrLayoutRenameControl(const CKrString& label, int index, QWidget* parent)
    : QLineEdit(parent), m_initialLabel(label), m_tabIndex(index)
{
  // Qt defers this deletion to the event loop, so the editor can close itself from within its own
  // event handlers.
  setAttribute(Qt::WA_DeleteOnClose, true);
  setObjectName(QStringLiteral("CKrLayoutRenameControl"));
  if (CKrTabBar* tabs = bar())
  {
    connect(tabs, &QTabBar::currentChanged, this, &CKrLayoutRenameControl::Destroy);
    tabs->setStyleSheet(QString());
  }
  connect(this, &QLineEdit::textChanged, this, &CKrLayoutRenameControl::OnTextChanged);
}

CKrTabBar* CKrLayoutRenameControl::bar() const
{
  return qobject_cast<CKrTabBar*>(parentWidget());
}

void CKrLayoutRenameControl::OnTextChanged(const QString& text)
{
  CKrTabBar* tabs = bar();
  // Longer text stays in the editor and is used for the rename, but the tab keeps its last shorter
  // label.
  if (tabs && text.size() <= kLabelLength)
  {
    tabs->setTabText(m_tabIndex, text);
    ArrangeTabBar();
  }
  m_edited = true;
}

void CKrLayoutRenameControl::keyPressEvent(QKeyEvent* event)
{
  QLineEdit::keyPressEvent(event);
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter)
  {
    renameSheet();
    event->accept();
  }
  else if (key == Qt::Key_Escape)
  {
    if (CKrTabBar* tabs = bar())
      tabs->setTabText(m_tabIndex, m_initialLabel.toQString());
    ArrangeTabBar();
  }
  else
  {
    return;
  }
  // This leads into focusOutEvent, which closes the editor; the call after it then returns at
  // once.
  clearFocus();
  closeControl();
}

void CKrLayoutRenameControl::focusOutEvent(QFocusEvent* event)
{
  QLineEdit::focusOutEvent(event);
  if (m_inContextMenu || m_renaming || m_closing)
    return;
  // clearFocus in keyPressEvent arrives with OtherFocusReason: Enter has renamed already and
  // Escape must not rename.
  if (event->reason() != Qt::OtherFocusReason)
    renameSheet();
  closeControl();
}

void CKrLayoutRenameControl::contextMenuEvent(QContextMenuEvent* event)
{
  // The menu may take the focus while it opens, which would otherwise close the editor.
  m_inContextMenu = true;
  QLineEdit::contextMenuEvent(event);
  m_inContextMenu = false;
}

void CKrLayoutRenameControl::Destroy(int)
{
  if (m_closing)
    return;
  if (m_edited)
    renameSheet();
  closeControl();
}

void CKrLayoutRenameControl::renameSheet()
{
  CKrTabBar* tabs = bar();
  if (!tabs)
    return;
  const QString oldName = tabs->LayoutNameOf(m_tabIndex);
  const QString newName = text();
  if (newName.isEmpty() || CKrString(newName) == CKrString(oldName))
  {
    tabs->setTabText(m_tabIndex, oldName);
    ArrangeTabBar();
    return;
  }
  // The sheet is the drawing's whose tab this is, whichever drawing is active.
  m_renaming = true;
  tabs->SendSheetCommand({QStringLiteral("_RENAME"), oldName, newName});
  m_renaming = false;
}

void CKrLayoutRenameControl::ArrangeTabBar()
{
  CKrTabBar* tabs = bar();
  if (!tabs || m_tabIndex < 0 || m_tabIndex >= tabs->count())
    return;
  int x0 = 0;
  for (int i = 0; i < m_tabIndex; ++i)
    x0 += tabs->tabSizeHint(i).width();
  const QRect rect = tabs->tabRect(m_tabIndex);
  const int w = tabs->tabSizeHint(m_tabIndex).width();
  const int d = rect.height() / 3;
  // With tabs of 60 and 80 before it, a tab 100 wide and 24 high gives d = 8: the editor is 80
  // wide and starts at 150.
  resize(w - 2 * d - 4, rect.height() - 1);
  move(x0 + d + 2, rect.y());

  int total = 0;
  for (int i = 0; i < tabs->count(); ++i)
    total += tabs->tabSizeHint(i).width();
  const int hb = tabs->count() > 0 ? tabs->tabRect(tabs->count() - 1).height() : tabs->height();
  CKrDocument* document = tabs->GetDocument();
  QWidget* overall = document ? document->GetOverallWindow() : nullptr;
  const int W = overall ? overall->width() : total;
  int width = std::min(total, W);
  // With scroll bars the tabs get at most two thirds of the window: 900 of tabs in a window of
  // 1200 is cut to 800.
  if (scrollBarsShown())
    width = std::min(width, 2 * W / 3);
  tabs->resize(width, hb);
}

void CKrLayoutRenameControl::closeControl()
{
  if (m_closing)
    return;
  // Set before hiding, as hide and the rebuilding of the tabs can send focus and tab events back
  // here.
  m_closing = true;
  CKrTabBar* tabs = bar();
  if (tabs)
    disconnect(tabs, &QTabBar::currentChanged, this, &CKrLayoutRenameControl::Destroy);
  hide();
  close();
  if (tabs)
    tabs->CreateLayoutTabs();
}
