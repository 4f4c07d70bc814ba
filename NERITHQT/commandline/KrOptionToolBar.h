// The command-option toolbar: the keywords of the waiting prompt as buttons
// that answer it, and a help button. It lives in a dock of the main window,
// or alone in a floating options window (standalone).
#pragma once

#include <QToolBar>

#include <vector>

class QAction;
class QDockWidget;
class QLabel;

class CKrOptionToolBar : public QToolBar
{
  Q_OBJECT

public:
  explicit CKrOptionToolBar(QWidget* parent = nullptr);
  ~CKrOptionToolBar() override;

  // The toolbar the command window updates after each prompt: the one made
  // last, while it exists.
  static CKrOptionToolBar* GetCurrent();

  // Attaches the toolbar to its dock; docked mode from then on. Null does nothing.
  void SetDockWidget(QDockWidget* dock);
  // Rebuilds the keyword buttons for the active document's current prompt.
  void Update();
  // The same, except while the active document runs a script: its prompts
  // come and go without a person to see them, so the buttons follow once
  // the events run again.
  void UpdateSoon();

  bool IsStandalone() const { return m_bStandalone; }
  QToolBar* GetKeywordBar() const { return m_pKeywordBar; }
  // The keyword buttons shown, in order.
  QList<QAction*> GetKeywordActions() const;
  QLabel* GetNoOptionsLabel() const { return m_pNoOptionsLabel; }
  QAction* GetHelpAction() const { return m_pHelpAction; }

  // One action per keyword of the active document's waiting prompt, in
  // keyword order, owned by parent; triggering one answers the prompt.
  static std::vector<QAction*> CreateKeywordActions(QObject* parent);

public slots:
  void OnTopLevelChanged(bool floating);
  void OnLocationChanged(Qt::DockWidgetArea area);
  void OnHelpClicked();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QDockWidget* dock() const;
  void replaceKeywords(const std::vector<QAction*>& actions);
  int labelWidth() const;

  // The keyword buttons' actions, kept and reused from prompt to prompt (the
  // ones not needed hidden): removing a button deletes it later, and a script
  // never returns to the loop that would, so buttons would pile up.
  std::vector<QAction*> m_keywordActions;
  QLabel* m_pNoOptionsLabel = nullptr;
  QToolBar* m_pKeywordBar = nullptr;
  QAction* m_pHelpAction = nullptr;
  int m_dockedMinimumHeight = 0;
  int m_floatingMaximumHeight = 0;
  int m_margin = 10;
  bool m_bStandalone = true;
  bool m_bUpdateQueued = false;
};
