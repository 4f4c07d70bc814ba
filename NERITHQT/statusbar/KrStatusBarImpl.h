// The main window's status bar: the left text field, the drafting toggles,
// the MODEL/SHEET switch, the annotation scale, the Model and Sheet layout
// buttons, the progress bar and the cursor coordinates. It is the kernel's
// CKrStatusBar, through which the kernel and the libraries set its texts.
#pragma once

#include "statusbar/KrQtWidgetAnnotationScaleList.h"

#include <kernel/KrMainFrame.h>
#include <kernel/KrString.h>

#include <QRect>
#include <QStatusBar>
#include <QVariant>

#include <memory>

class CKrDatabase;
class CKrDocument;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;
class QWidgetAction;

class CKrStatusBarImpl : public QStatusBar, public CKrStatusBar
{
  Q_OBJECT
public:
  // The OSMODE bit that suspends the running entity snaps.
  static constexpr int kSuspendSnapsBit = 0x4000;
  // DEBUGMODE bit that keeps the whole bar still while a progress runs.
  static constexpr int kFreezeDebugBit = 0x10000000;

  explicit CKrStatusBarImpl(QWidget* parent);
  ~CKrStatusBarImpl() override;

  // The kernel's status bar.
  void StartProgressor(const CKrString& text) override;
  void StopProgressor() override;
  void MeterProgress(double percent) override;
  // The left field when left is true, else the coordinates.
  CKrString GetText(bool left) const override;
  void SetText(const CKrString& text, bool left) override;
  void RefreshCoords(const OdGePoint3d& point, bool relative, const OdGePoint3d* basePoint) override;
  QWidget* GetQWidget() override { return this; }
  WId GetWindowHandle() const override { return winId(); }

  // A variable's state shown on its toggle, with the toggle's signals blocked.
  void OnSNAPChanged(bool on);
  void OnGRIDChanged(bool on);
  void OnORTHOChanged(bool on) override;
  void OnPOLARChanged(bool on) override;
  void OnENTTRACKChanged(bool on) override;
  void OnDYNChanged(bool on) override;
  void OnLWTChanged(bool on);
  void OnOSNAPChanged(bool on, bool any) override;
  // sheet is true while a sheet is active.
  void OnMODELChanged(bool sheet);

  // Follows the document's drawing; nothing for a document that is not the active one.
  void UpdateButtons(CKrDocument* document);
  // Follows any variable change; a drawing other than the active one's is ignored.
  void sysVarChanged(OdDbDatabase* database, const CKrString& name) override;
  void SetVisible(bool visible);
  void DisplayApplicationName();
  void ShowLayoutButtons(bool show) override;
  void UpdateLayoutsButtons();
  QMenu* CreateLayoutsPopupMenu(QWidget* parent);
  void NewMenuSelection(QMenu* menu);
  // The annotation scale of the active drawing's current space, empty without one.
  CKrString getUpdatedScaleValue();
  void addAnnotationScaleListMenu();
  QPoint adjustScaleListMenuPosition();

  bool IsFrozen() const { return m_bFrozen; }
  QMenu* GetAnnotationMenu() const { return m_pAnnotationMenu; }
  QWidgetAction* GetScaleListAction() const { return m_pScaleListAction; }

  bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
  void OnSNAPButton(bool bOptionActivated);
  void OnGRIDButton(bool bOptionActivated);
  void OnORTHOButton(bool bOptionActivated);
  void OnPOLARButton(bool bOptionActivated);
  void OnENTSNAPButton(bool bOptionActivated);
  void OnENTTRACKButton(bool bOptionActivated);
  void OnDYNButton(bool bOptionActivated);
  void OnLWTButton(bool bOptionActivated);
  void OnMODELButton(bool bOptionActivated);
  void DisplayContextMenu(const QPoint& pos);
  void OnAction();
  void OnSetCurrentLayout();
  void OnMODELLAYOUTButton(bool bOptionActivated);
  void popupAnnotationScaleListWidget();
  void OnAnnotationActionClicked(QAction* action);
  void OnAnnotationMenuHide();
  void OnActionWidgetHoverd(CKrQtWidgetAnnotationScaleList::AnnotationMenuActionType actionType);
  void OnListWidgetItemClicked();
  void onUpdateScaleValue(QString str);

private:
  class Reactors;
  friend class Reactors;

  QToolButton* toggle(const char* name) const;
  void showState(const char* name, bool on);
  // The message between the command line's angle brackets.
  void writeSwitch(const char* message);
  // The left text and the annotation scale, made from the variables.
  void RefreshTexts();
  // Updates the buttons once the events run.
  void scheduleButtons();
  // Follows the drawing's own toggles and its space.
  void followDrawingVariable(OdDbDatabase* database, const CKrString& name);
  // The cursor of the active document's view.
  void followCursor(CKrDocument* document, const OdGePoint3d& point);
  void sendLayoutCommand(const CKrString& layoutName);
  void buildToggles();
  void buildAnnotation();
  void buildLayoutButtons();
  // The menu of a context request; the widget is the one that asked.
  void fillContextMenu(QMenu* menu, QWidget* widget);
  void coordinatesAction(const QString& text);
  void toggleAction(QToolButton* button, const QString& text);

  QLabel* m_pLeftLabel = nullptr;
  QProgressBar* m_pProgressBar = nullptr;
  QToolButton* m_pSnapButton = nullptr;
  QToolButton* m_pGridButton = nullptr;
  QToolButton* m_pOrthoButton = nullptr;
  QToolButton* m_pPolarButton = nullptr;
  QToolButton* m_pESnapButton = nullptr;
  QToolButton* m_pETrackButton = nullptr;
  QToolButton* m_pQInputButton = nullptr;
  QToolButton* m_pLWeightButton = nullptr;
  QToolButton* m_pModelSwitch = nullptr;
  QToolButton* m_pModelButton = nullptr;
  QToolButton* m_pSheetButton = nullptr;
  QToolButton* m_pAnnotationButton = nullptr;
  QLabel* m_pCoordsLabel = nullptr;
  QLabel* m_pRecordingMark = nullptr;
  QVariant m_modelLayoutId;
  QRect m_sheetButtonRect;
  CKrString m_leftText;
  QGroupBox* m_pFirstGroup = nullptr;
  QGroupBox* m_pSecondGroup = nullptr;
  QWidget* m_pLayoutButtons = nullptr;
  bool m_bRebuildLayoutMenu = true;
  bool m_bFrozen = false;
  bool m_textsPending = false;
  bool m_buttonsPending = false;
  QMenu* m_pAnnotationMenu = nullptr;
  QWidgetAction* m_pScaleListAction = nullptr;
  QGroupBox* m_pAnnotationGroup = nullptr;
  QLabel* m_pScaleLabel = nullptr;
  // The scale text last shown and the label width it was fitted to: every
  // variable change asks again, and measuring the text is not free.
  QString m_shownScale;
  int m_shownScaleWidth = -1;
  std::unique_ptr<Reactors> m_pReactors;
};

// The status bar of the main frame, or null.
CKrStatusBarImpl* KrStatusBar();
