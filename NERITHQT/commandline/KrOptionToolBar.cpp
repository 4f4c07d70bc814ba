// The command-option toolbar: keyword buttons, their sizes in the dock and
// in the standalone options window.
#include "commandline/KrOptionToolBar.h"

#include "icons/KrIcons.h"

#include <maker/KrKeywordsResolver.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDialog.h>
#include <kernel/KrDocument.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace
{
// Each constructor takes this over and the destructor clears it only for the toolbar it still
// names. When the newest toolbar goes, it stays null even if an older one is alive.
CKrOptionToolBar* s_pCurrent = nullptr;
// As a maximum size this takes a limit off again, for the dock when it is docked and for the
// standalone window before it is refilled.
const int kLargest = 16777215;
const int kHelpTopic = 3082;

QString noOptionsText() { return QCoreApplication::translate("QToolBar", "No command options available"); }

// A widget's size once it has been rendered, so that its style settled.
QSize settledSize(QWidget& widget)
{
  widget.ensurePolished();
  widget.adjustSize();
  // At least 1 x 1, because a pixmap without an area cannot be painted on.
  QPixmap pixmap(widget.size().expandedTo(QSize(1, 1)));
  widget.render(&pixmap);
  return widget.sizeHint().expandedTo(widget.size());
}

// Sends the keyword to the document active when the button is pressed, which need not be the one
// active when the button was made.
void answerKeyword(const QString& global)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  QString answer = global;
  // The underscore marks the global name, so the answer does not depend on the language: "Close"
  // is sent as "_Close" and a line feed, while "_Close" gets no second underscore.
  if (!answer.startsWith(QLatin1Char('_')))
    answer.prepend(QLatin1Char('_'));
  answer += QLatin1Char('\n');
  // A named local, because the pointer from c_str() below must stay valid until the call returns.
  const std::wstring text = answer.toStdWString();
  KrSendCommand(true, document, nullptr, OdResBuf::kRtRawText, text.c_str(), OdResBuf::kRtNone);
}
} // namespace

CKrOptionToolBar::CKrOptionToolBar(QWidget* parent) : QToolBar(parent)
{
  setObjectName(QStringLiteral("CKrOptionToolBar"));
  m_pHelpAction = new QAction(KrPlainIconFromFile(QStringLiteral(":/images/small_icons/command/help.png")),
                              QCoreApplication::translate("CKrOptionToolBar", "Help"), this);
  connect(m_pHelpAction, &QAction::triggered, this, &CKrOptionToolBar::OnHelpClicked);

  // The keywords get a toolbar of their own because the button style belongs to a whole bar: text
  // for them, an icon for the help button beside them.
  m_pKeywordBar = new QToolBar(this);
  m_pKeywordBar->setObjectName(QStringLiteral("keywords"));
  m_pKeywordBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Keyword actions carry no icons: their buttons show the text.
  m_pKeywordBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  addWidget(m_pKeywordBar);
  addAction(m_pHelpAction);

  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIconSize(QSize(16, 16));
  s_pCurrent = this;
}

CKrOptionToolBar::~CKrOptionToolBar()
{
  if (s_pCurrent == this)
    s_pCurrent = nullptr;
}

CKrOptionToolBar* CKrOptionToolBar::GetCurrent() { return s_pCurrent; }

std::vector<QAction*> CKrOptionToolBar::CreateKeywordActions(QObject* parent)
{
  std::vector<QAction*> actions;
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  // The resolver is asked for only while a prompt waits; without a document, a prompt or keywords
  // the result is an empty list, which Update takes as "no options".
  CKrKeywordsResolver* keywords = io && io->IsPending() ? io->GetKeywordsResolver() : nullptr;
  if (!keywords || keywords->IsEmpty())
    return actions;
  const std::vector<CKrString> global = keywords->GetKeywords();
  const std::vector<CKrString> local = keywords->GetKeywordsLocal();
  // Global and local names are paired by index, and a keyword without a local name shows its
  // global one.
  for (size_t i = 0; i < global.size(); ++i)
  {
    const QString name = global[i].toQString();
    QString text = i < local.size() ? local[i].toQString() : name;
    // Only the shown text loses the underscore: a global "_Yes" with no local name shows as "Yes",
    // while the action's data keeps "_Yes".
    if (text.startsWith(QLatin1Char('_')))
      text.remove(0, 1);
    auto* action = new QAction(text, parent);
    action->setData(name);
    // The name is captured by value, since these actions outlive the loop and keep their keyword
    // for life. The toolbar's own kept actions do not, see replaceKeywords.
    QObject::connect(action, &QAction::triggered, [name]() { answerKeyword(name); });
    actions.push_back(action);
  }
  return actions;
}

// Null when the parent is missing or is not a dock, so callers must check it.
QDockWidget* CKrOptionToolBar::dock() const { return qobject_cast<QDockWidget*>(parentWidget()); }

// The width the dock needs while the label shows: with a label of 180, a margin of 10 and a help
// button of 24 it is 180 + 20 + 24 = 224.
int CKrOptionToolBar::labelWidth() const
{
  QWidget* help = widgetForAction(m_pHelpAction);
  const int helpWidth = help ? help->sizeHint().width() : 0;
  const int label = m_pNoOptionsLabel ? m_pNoOptionsLabel->sizeHint().width() : 0;
  return label + 2 * m_margin + helpWidth;
}

void CKrOptionToolBar::SetDockWidget(QDockWidget* dock)
{
  if (!dock)
    return;
  m_bStandalone = false;
  setParent(dock);
  if (!dock->widget())
    dock->setWidget(this);
  dock->setMaximumSize(kLargest, dock->isFloating() ? 50 : kLargest);
  connect(dock, &QDockWidget::topLevelChanged, this, &CKrOptionToolBar::OnTopLevelChanged);
  connect(dock, &QDockWidget::dockLocationChanged, this, &CKrOptionToolBar::OnLocationChanged);

  // Throwaway widgets are measured so that the bar gets one fixed height that suits both the label
  // and a button; changing between the two then does not change its height.
  QLabel measureLabel(noOptionsText());
  QPushButton measureButton(QStringLiteral("Test"));
  const QSize label = settledSize(measureLabel);
  const int h = std::max(label.height(), settledSize(measureButton).height());
  m_dockedMinimumHeight = 30;
  m_floatingMaximumHeight = 50;
  setMinimumHeight(h);
  setMaximumHeight(h);
  setMovable(false);

  // The label is a plain child placed by hand, not an item of the toolbar's layout. The bar's size
  // hint therefore leaves it out, and labelWidth has to supply the width.
  m_pNoOptionsLabel = new QLabel(noOptionsText(), this);
  m_pNoOptionsLabel->setMinimumWidth(label.width());
  m_pNoOptionsLabel->setMaximumHeight(h);
  m_pNoOptionsLabel->move(m_margin, 0);
}

// Kept actions are reused by position. With three kept and two given, the first two are renamed
// and the third is hidden; with five given, two more are made. Given actions owned by this toolbar
// are deleted here, so the caller must not use its list afterwards.
void CKrOptionToolBar::replaceKeywords(const std::vector<QAction*>& actions)
{
  // The texts and names go into the kept actions; the given ones are released.
  for (size_t i = 0; i < actions.size(); ++i)
  {
    if (i == m_keywordActions.size())
    {
      auto* kept = new QAction(this);
      // The keyword is read from the action's data at the moment of the press, because the same
      // action carries another keyword at the next prompt. A name captured here would send the
      // first one for good.
      connect(kept, &QAction::triggered, kept, [kept]() { answerKeyword(kept->data().toString()); });
      m_pKeywordBar->addAction(kept);
      m_keywordActions.push_back(kept);
    }
    QAction* kept = m_keywordActions[i];
    kept->setText(actions[i]->text());
    kept->setData(actions[i]->data());
    kept->setVisible(true);
    if (actions[i]->parent() == this)
      delete actions[i];
  }
  for (size_t i = actions.size(); i < m_keywordActions.size(); ++i)
    m_keywordActions[i]->setVisible(false);
  // Keeps the bar an icon high even when all its buttons are hidden.
  m_pKeywordBar->setMinimumHeight(m_pKeywordBar->iconSize().height());
}

void CKrOptionToolBar::UpdateSoon()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document || !document->IsScriptActive())
  {
    Update();
    return;
  }
  // Further requests before the timer fires are covered by the one already queued.
  if (m_bUpdateQueued)
    return;
  m_bUpdateQueued = true;
  // Having this as the context drops the call if the toolbar is destroyed first. The flag is
  // cleared before Update, so a request made during the update can queue a new one.
  QTimer::singleShot(0, this, [this]() {
    m_bUpdateQueued = false;
    Update();
  });
}

// Hidden actions are left out, as they still hold the keywords of earlier prompts.
QList<QAction*> CKrOptionToolBar::GetKeywordActions() const
{
  QList<QAction*> shown;
  for (QAction* action : m_keywordActions)
    if (action->isVisible())
      shown << action;
  return shown;
}

// Standalone, the parent window is shown, fitted to the buttons, or hidden when there are none.
// Docked, the dock stays and the label takes the place of the buttons.
void CKrOptionToolBar::Update()
{
  if (m_bStandalone)
  {
    QWidget* window = parentWidget();
    const std::vector<QAction*> actions = CreateKeywordActions(this);
    if (actions.empty())
    {
      replaceKeywords(actions);
      if (window)
        window->hide();
      return;
    }
    if (window)
    {
      window->show();
      // The previous update pinned the window to the size of its old buttons; both limits must go
      // before the new content is laid out.
      window->setMinimumSize(0, 0);
      window->setMaximumSize(kLargest, kLargest);
    }
    // Painting is held back while the buttons change, so that half-filled states are not drawn.
    m_pKeywordBar->setUpdatesEnabled(false);
    setOrientation(Qt::Vertical);
    m_pKeywordBar->setOrientation(Qt::Vertical);
    m_pKeywordBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    replaceKeywords(actions);
    m_pKeywordBar->setUpdatesEnabled(true);
    if (window)
    {
      // Equal minimum and maximum fix the window at exactly the size its buttons ask for.
      window->setMinimumSize(sizeHint());
      window->setMaximumSize(sizeHint());
    }
    return;
  }

  // A hidden docked bar skips the work; showEvent calls Update once it appears.
  if (!isVisible())
    return;
  // The old buttons are hidden first, so none remains on the paths below that return early.
  replaceKeywords({});
  if (m_pNoOptionsLabel)
    m_pNoOptionsLabel->move(m_margin, 0);
  const std::vector<QAction*> actions = CreateKeywordActions(this);
  QDockWidget* owner = dock();
  if (!owner)
  {
    // Nothing took these over, and as children of the toolbar they would otherwise stay until it
    // is destroyed.
    for (QAction* action : actions)
      delete action;
    return;
  }
  if (actions.empty())
  {
    if (m_pNoOptionsLabel)
      m_pNoOptionsLabel->show();
    owner->setMinimumSize(labelWidth(), m_dockedMinimumHeight);
    return;
  }
  replaceKeywords(actions);
  if (m_pNoOptionsLabel)
    m_pNoOptionsLabel->hide();
  owner->setMinimumSize(sizeHint().width(), m_dockedMinimumHeight);
}

void CKrOptionToolBar::showEvent(QShowEvent* event)
{
  QToolBar::showEvent(event);
  // A standalone Update shows the window itself, so calling it from here would enter it a second
  // time.
  if (!m_bStandalone)
    Update();
}

void CKrOptionToolBar::hideEvent(QHideEvent* event) { QToolBar::hideEvent(event); }

void CKrOptionToolBar::OnTopLevelChanged(bool floating)
{
  QDockWidget* owner = dock();
  if (!owner)
    return;
  const bool label = m_pNoOptionsLabel && m_pNoOptionsLabel->isVisible();
  // The label is not part of the size hint, so the minimum width depends on which of the two is
  // showing.
  owner->setMinimumSize(label ? labelWidth() : sizeHint().width(), m_dockedMinimumHeight);
  if (!floating)
  {
    owner->setMaximumSize(kLargest, kLargest);
    return;
  }
  owner->setMaximumSize(kLargest, m_floatingMaximumHeight);
  if (m_pNoOptionsLabel)
    m_pNoOptionsLabel->move(m_margin, 0);
}

void CKrOptionToolBar::OnLocationChanged(Qt::DockWidgetArea area)
{
  const Qt::Orientation orientation =
      (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea) ? Qt::Vertical : Qt::Horizontal;
  // The keyword bar is a separate toolbar and does not follow the outer one, so both are turned.
  setOrientation(orientation);
  m_pKeywordBar->setOrientation(orientation);
}

void CKrOptionToolBar::OnHelpClicked()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  // If any link of the chain above is null, help is still called, with an empty file name.
  CKrHelp::Help(files ? files->GetHelpFile().toQString() : QString(), kHelpTopic, nullptr);
}
