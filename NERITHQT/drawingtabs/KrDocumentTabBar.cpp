// The drawing tabs.
#include "drawingtabs/KrDocumentTabBar.h"

#include "drawingtabs/KrCIPDrawingTabsRecorder.h"
#include "drawingtabs/KrDrawingTabCtrl.h"
#include "icons/KrIcons.h"
#include "mainwindow/KrMainWindowSupport.h"
#include "mainwindow/KrWorkspaceImpl.h"

#include <kernel/KrMenu.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/EdCommand.h>
#include <kit/Editor.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

namespace
{
const int kCancelled = OdResBuf::kRtCancel;
const int kToolTipDelay = 1000;
// The preview the strip makes: spacing, tile width and tile height.
const int kSpacing = 10;
const int kTileWidth = 160;
const int kTileHeight = 180;

CKrDocumentManager* documents() { return KrMainWindowSupport::Documents(); }
CKrDocument* activeDocument() { return KrMainWindowSupport::ActiveDocument(); }

CKrFileData* fileDataOf(CKrDocument* document)
{
  CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  return database ? database->GetFileData() : nullptr;
}

QString fullPathOf(CKrDocument* document)
{
  CKrFileData* data = fileDataOf(document);
  return data ? data->GetFileName().toQString() : QString();
}

QStringList piecesOf(const QString& path) { return path.split(QDir::separator()); }

// The path has a folder and the file is read-only.
bool isReadOnlyFile(CKrDocument* document)
{
  CKrFileData* data = fileDataOf(document);
  return data && piecesOf(fullPathOf(document)).size() >= 2 && data->IsReadOnly();
}

CKrSystemServices::CKrExpressionParserData hiddenAllowed()
{
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  return options;
}

QAction* addEntry(QMenu* menu, const QString& icon, const QString& text)
{
  QAction* action = menu->addAction(QIcon(icon), text);
  action->setToolTip(text);
  return action;
}
} // namespace

int GetFontCount(QWidget* widget, int width)
{
  const int a = widget ? widget->fontMetrics().horizontalAdvance(QLatin1Char('A')) : 0;
  return a > 0 ? width / a : 0;
}

CKrString PadString(CKrString text, int) { return text; }

CKrDocumentTabBar::CKrDocumentTabBar(QWidget* parent) : QTabBar(parent)
{
  HideSpinControl();
  setShape(QTabBar::RoundedNorth);
  setTabsClosable(true);
  connect(this, &QTabBar::tabCloseRequested, this, &CKrDocumentTabBar::OnTabCloseRequest);
  connect(this, &QTabBar::currentChanged, this, &CKrDocumentTabBar::OnTabChanged);
  setMovable(false);
  setMouseTracking(true);
  setExpanding(false);
  setElideMode(Qt::ElideRight);
  setStyleSheet(QStringLiteral("QTabBar::close-button {  image: url(:/images/closetab.png); } "
                               "QTabBar::close-button:hover {  image: url(:/images/closetabHover.png); } "
                               "QToolTip{ padding:5px;} "
                               "QTabBar::tear { width: 0px;  border: none; image: none }; "));
  m_hoverIndex = -1;
  if (CKrDocumentManager* manager = documents())
    manager->AddReactor(static_cast<CKrDocumentManagerReactor*>(this));
  if (OdEditorPtr editor = odedEditor())
    editor->addReactor(static_cast<OdEditorReactor*>(static_cast<CKrEditorReactor*>(this)));
  setUsesScrollButtons(true);
  resize(sizeHint().width(), int(height() - 4.15));
  if (parent)
    parent->setVisible(KrMainWindowSupport::FileTabState() == 1);
  AddAllDocuments();
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  m_pContextMenu = new CKrMenu(frame ? frame->GetQWidget() : nullptr);
  connect(m_pContextMenu, &QMenu::aboutToHide, this, &CKrDocumentTabBar::OnContextMenuLeave);
  m_bPressed = false;
  setSelectionBehaviorOnRemove(QTabBar::SelectPreviousTab);
  m_pToolTipTimer = new QTimer(this);
  connect(m_pToolTipTimer, &QTimer::timeout, this, &CKrDocumentTabBar::showToolTip);
}

CKrDocumentTabBar::~CKrDocumentTabBar()
{
  if (CKrDocumentManager* manager = documents())
    manager->RemoveReactor(static_cast<CKrDocumentManagerReactor*>(this));
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(static_cast<OdEditorReactor*>(static_cast<CKrEditorReactor*>(this)));
  delete m_pContextMenu.data();
}

CKrDrawingTabCtrl* CKrDocumentTabBar::container() const { return qobject_cast<CKrDrawingTabCtrl*>(parentWidget()); }

CKrWorkspaceImpl* CKrDocumentTabBar::area() const
{
  CKrDrawingTabCtrl* strip = container();
  return strip ? qobject_cast<CKrWorkspaceImpl*>(strip->parentWidget()) : nullptr;
}

CKrDrawingPreview* CKrDocumentTabBar::preview()
{
  if (!CKrDrawingPreview::m_Instance)
    CKrDrawingPreview::m_Instance = new CKrDrawingPreview(this, this, kSpacing, kTileWidth, kTileHeight);
  return CKrDrawingPreview::m_Instance;
}

void CKrDocumentTabBar::hidePreview(bool force)
{
  if (CKrDrawingPreview* shown = CKrDrawingPreview::m_Instance)
  {
    shown->SetHideMode(true, force);
    shown->LayoutList()->hide();
  }
}

void CKrDocumentTabBar::sendMacro(CKrDocument* document, const wchar_t* text)
{
  if (!document)
    return;
  const CKrSystemServices::CKrExpressionParserData options = hiddenAllowed();
  KrSendCommand(false, document, &options, OdResBuf::kRtRawText, text, OdResBuf::kRtNone);
}

// ---------------------------------------------------------------------------
// Tabs

QString CKrDocumentTabBar::FileNameOf(CKrDocument* document)
{
  const QString path = fullPathOf(document);
  return path.mid(path.lastIndexOf(QDir::separator()) + 1);
}

void CKrDocumentTabBar::AddAllDocuments()
{
  CKrDocumentManager* manager = documents();
  if (!manager)
    return;
  const int count = manager->GetDocumentCount();
  for (int i = 0; i < count; ++i)
  {
    CKrDocumentPtr hold(manager->GetDocumentByIndex(OdUInt16(i)));
    AddDocumentTab(hold.get());
  }
  ActivateDocumentTab(manager->GetActiveDocument());
}

void CKrDocumentTabBar::AddDocumentTab(CKrDocument* document)
{
  if (!document || document->GetKrDatabase().isNull())
    return;
  const int index = addTab(FileNameOf(document));
  if (isReadOnlyFile(document))
    setTabIcon(index, KrPlainIconFromFile(QStringLiteral(":/images/lockfile.png")));
  setTabData(index, QVariant::fromValue(CKrDocumentTabData(document, document->GetKrNumber())));
  Update();
}

void CKrDocumentTabBar::RemoveDocumentTab(CKrDocument* document)
{
  if (!document)
    return;
  {
    const QSignalBlocker blocker(this);
    const int index = GetTabIndexByDocumentNumber(document->GetKrNumber());
    if (index >= 0)
      removeTab(index);
  }
  Update();
}

void CKrDocumentTabBar::ActivateDocumentTab(CKrDocument* document)
{
  if (!document)
    return;
  const int index = GetTabIndexByDocumentNumber(document->GetKrNumber());
  if (index >= 0 && index != currentIndex())
    setCurrentIndex(index);
}

int CKrDocumentTabBar::GetTabIndexByDocumentNumber(int number) const
{
  for (int i = 0; i < count(); ++i)
    if (GetDocumentNumberByTabIndex(i) == number)
      return i;
  return -1;
}

int CKrDocumentTabBar::GetDocumentNumberByTabIndex(int index) const
{
  const QVariant data = tabData(index);
  return data.canConvert<CKrDocumentTabData>() ? data.value<CKrDocumentTabData>().m_number : -1;
}

CKrDocument* CKrDocumentTabBar::documentOfTab(int index) const
{
  const int number = GetDocumentNumberByTabIndex(index);
  CKrDocumentManager* manager = documents();
  return number >= 0 && manager ? manager->GetDocumentByKrNumber(OdUInt16(number)) : nullptr;
}

void CKrDocumentTabBar::Update()
{
  hidePreview(false);
  preview();
  if (CKrWorkspaceImpl* mdi = area())
    resize(mdi->width(), height());
  if (CKrDrawingTabCtrl* strip = container())
    strip->Update();
  UpdateMovability();
}

void CKrDocumentTabBar::UpdateMovability() { setMovable(count() > 1); }

void CKrDocumentTabBar::HideSpinControl()
{
  for (QToolButton* arrow : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
  {
    if (minimumHeight() > 0)
      arrow->setFixedHeight(minimumHeight());
    arrow->setFixedWidth(0);
  }
}

QToolButton* CKrDocumentTabBar::GetSpinControl(int n) const
{
  const QList<QToolButton*> arrows = findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
  return n >= 1 && n <= arrows.size() ? arrows[n - 1] : nullptr;
}

QSize CKrDocumentTabBar::tabSizeHint(int index) const
{
  return QSize(16 * fontMetrics().horizontalAdvance(QLatin1Char('W')), QTabBar::tabSizeHint(index).height());
}

bool CKrDocumentTabBar::IsCursorInside() const
{
  const QPoint local = mapFromGlobal(QCursor::pos());
  return local.y() != 0 && rect().contains(local);
}

CKrString CKrDocumentTabBar::WrapString(CKrString text)
{
  const QString s = text.toQString();
  if (s.size() < 10)
    return text;
  return CKrString(s.left(6) + QLatin1Char('~') + s.right(2));
}

CKrString CKrDocumentTabBar::ShortenedPath(const CKrString& path)
{
  const QString full = path.toQString();
  if (full.size() <= 100)
    return path;
  QStringList pieces = piecesOf(full);
  for (int i = 1; i + 1 < pieces.size(); ++i)
    pieces[i] = WrapString(CKrString(pieces[i])).toQString();
  return CKrString(pieces.join(QDir::separator()));
}

// ---------------------------------------------------------------------------
// Commands

void CKrDocumentTabBar::ActivateDocumentByDocumentNumber(int number)
{
  CKrDocument* active = activeDocument();
  if (number < 0 || (active && active->GetKrNumber() == number))
    return;
  if (CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder())
    recorder->CountDocumentSwitchUsingTabs();
  KrMainWindowSupport::SendSwitchCommand(OdUInt16(number));
}

void CKrDocumentTabBar::TraverseDocument(bool forward)
{
  const int n = count();
  if (n < 2)
    return;
  const int i = currentIndex();
  int target;
  if (i > 0)
    target = forward ? (i + 1) % n : (i - 1) % n;
  else
    target = forward ? 1 : n - 1;
  ActivateDocumentByDocumentNumber(GetDocumentNumberByTabIndex(target));
}

CKrDocument* CKrDocumentTabBar::getNextDocument(CKrDocument* document)
{
  int index = document ? GetTabIndexByDocumentNumber(document->GetKrNumber()) : -1;
  if (index < 0)
    index = 0;
  if (count() <= 1)
    return nullptr;
  return documentOfTab(index + 1 < count() ? index + 1 : index - 1);
}

void CKrDocumentTabBar::CancelRunningCommand()
{
  if (CKrDocument* active = activeDocument())
  {
    const CKrSystemServices::CKrExpressionParserData options = hiddenAllowed();
    KrSendCommand(true, active, &options, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtNone);
  }
}

int CKrDocumentTabBar::CloseDocument(int docNumber)
{
  CancelRunningCommand();
  if (CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder())
    recorder->CountDocumentClosedUsingTabs();
  CKrDocumentManager* manager = documents();
  CKrDocument* document = docNumber >= 0 && manager ? manager->GetDocumentByKrNumber(OdUInt16(docNumber)) : nullptr;
  if (!document)
    return OdResBuf::kRtError;
  const CKrSystemServices::CKrExpressionParserData options = hiddenAllowed();
  OdResBufPtr result =
      KrSendCommand(false, document, &options, OdResBuf::kRtRawText, L"^C^C_CLOSE", OdResBuf::kRtNone);
  return result.isNull() ? OdResBuf::kRtError : result->restype();
}

void CKrDocumentTabBar::ActivateLayout(CKrDocument* document, OdString layoutName)
{
  if (!document)
    return;
  if (document != activeDocument())
    ActivateDocumentByDocumentNumber(document->GetKrNumber());
  if (CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder())
    recorder->CountLayoutSwitchUsingTabs();
  CKrSystemServices::CKrExpressionParserData options = hiddenAllowed();
  options.m_bIgnoreWhiteSpace = true;
  KrSendCommand(true, document, &options, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                L"_.SHEET_CONTROL", OdResBuf::kRtString, L"_ACTIVATE", OdResBuf::kRtString, layoutName.c_str(),
                OdResBuf::kRtNone);
  if (QWidget* window = document->GetDocumentWindow())
    window->activateWindow();
}

// ---------------------------------------------------------------------------
// Marks

void CKrDocumentTabBar::OnDirtyEvent()
{
  // Every tab: a command may have changed or saved a drawing that is not the active one.
  bool changed = false;
  for (int i = 0; i < count(); ++i)
  {
    CKrDocument* document = documentOfTab(i);
    CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
    if (!database)
      continue;
    const QString name = FileNameOf(document);
    QString text = name;
    if (database->getDBMOD() != 0)
      text = tabText(i).endsWith(QLatin1Char('*')) ? tabText(i) : name + QLatin1Char('*');
    if (tabText(i) != text)
    {
      setTabText(i, text);
      changed = true;
    }
  }
  // The strip is laid out again only when a title changed (after every
  // command otherwise).
  if (changed)
    Update();
  else
    hidePreview(false);
}

void CKrDocumentTabBar::saveComplete(OdDbDatabase* pDb, const OdString& actualName)
{
  if (!pDb)
    return;
  const QString saved = QString::fromStdWString(actualName.c_str());
  CKrPreferences* preferences = KrMainWindowSupport::Preferences();
  CKrPreferencesOpenSave* openSave = preferences ? preferences->OpenSave() : nullptr;
  const QString temporary = openSave ? openSave->GetTempFileExtension().toQString() : QString();
  if (!temporary.isEmpty() && saved.endsWith(temporary))
    return;
  CKrDocumentManager* manager = documents();
  CKrDocument* document = manager ? manager->GetKrDocument(pDb) : nullptr;
  const int index = document ? GetTabIndexByDocumentNumber(document->GetKrNumber()) : -1;
  if (index < 0)
    return;
  CKrHostAppServices* host = KrMainWindowSupport::HostApp();
  const QString autoFolder = host ? QString::fromStdWString(host->getSAVEFILEPATH().c_str()) : QString();
  const QString folder = QDir::toNativeSeparators(QFileInfo(saved).path());
  if (folder != autoFolder.left(autoFolder.size() - 1))
  {
    setTabText(index, QFileInfo(saved).fileName());
    setTabIcon(index, QIcon());
  }
  CKrDatabase* database = document->GetKrDatabase().get();
  if (database && (database->getUPDATETHUMBNAIL() & 16))
  {
    OdDbObjectPtr block = database->getActiveLayoutBTRId().openObject();
    if (OdDbBlockTableRecord* record = OdDbBlockTableRecord::cast(block.get()).get())
      document->UpdateThumbNail(record->getLayoutId());
  }
  Update();
}

void CKrDocumentTabBar::commandWillStart(OdEdCommand*, OdEdCommandContext*)
{
  preview();
  hidePreview(true);
}

void CKrDocumentTabBar::commandEnded(OdEdCommand* pCommand, OdEdCommandContext*)
{
  const OdString name = pCommand ? pCommand->globalName() : OdString();
  if (name.iCompare(L"SETACTIVEDOCUMENT") == 0 || name.iCompare(L"MAINSELECT") == 0)
    return;
  OnDirtyEvent();
}

void CKrDocumentTabBar::commandCancelled(OdEdCommand*, OdEdCommandContext*) { OnDirtyEvent(); }

// ---------------------------------------------------------------------------
// Document events

void CKrDocumentTabBar::DocumentCreated(CKrDocument* document)
{
  AddDocumentTab(document);
  if (CKrWorkspaceImpl* mdi = area())
    mdi->SwitchDrawingTabVisibility();
}

void CKrDocumentTabBar::DocumentActivated(CKrDocument* document)
{
  if (CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder())
    recorder->CountDocumentSwitch();
  ActivateDocumentTab(document);
}

void CKrDocumentTabBar::DocumentDestroyed(CKrDocument* document, const CKrString&)
{
  RemoveDocumentTab(document);
  if (CKrWorkspaceImpl* mdi = area())
    mdi->SwitchDrawingTabVisibility();
}

// ---------------------------------------------------------------------------
// Mouse

void CKrDocumentTabBar::mousePressEvent(QMouseEvent* event)
{
  if (m_hoverIndex == -3)
    m_hoverIndex = tabAt(event->pos());
  const int number = GetDocumentNumberByTabIndex(m_hoverIndex);
  if (number < 0)
    m_hoverIndex = -3;
  else
    QTabBar::mousePressEvent(event);
  hidePreview(false);
  if (number >= 0 && event->button() == Qt::LeftButton)
  {
    ActivateDocumentByDocumentNumber(number);
    m_bPressed = true;
  }
  if (CKrDrawingPreview::m_Instance)
    CKrDrawingPreview::m_Instance->m_pTimer->stop();
}

void CKrDocumentTabBar::mouseReleaseEvent(QMouseEvent* event)
{
  QTabBar::mouseReleaseEvent(event);
  hidePreview(false);
  if (m_hoverIndex != -3)
    m_hoverIndex = -2;
  m_bPressed = false;
}

void CKrDocumentTabBar::mouseMoveEvent(QMouseEvent* event)
{
  QTabBar::mouseMoveEvent(event);
  const int g = tabAt(event->pos());
  CKrDocument* document = documentOfTab(g);
  if (document)
  {
    m_toolTip = ShortenedPath(CKrString(fullPathOf(document)));
    m_pToolTipTimer->stop();
    if (g != m_hoverIndex && QToolTip::isVisible())
      QToolTip::hideText();
    if (!m_bPressed)
      m_pToolTipTimer->start(kToolTipDelay);
  }
  if (g == m_hoverIndex)
    return;
  if (g == -1)
  {
    m_hoverIndex = -1;
    return;
  }
  if (CKrDrawingPreview* shown = CKrDrawingPreview::m_Instance)
    shown->LayoutList()->hide();
  m_hoverIndex = g;
  if (!rect().contains(event->pos()))
  {
    hidePreview(false);
    return;
  }
  const QRect tab = tabRect(g);
  const int down = minimumHeight() > 0 ? minimumHeight() : height();
  const QPoint anchor = mapToGlobal(QPoint(int(tab.left() + 0.5 * tab.width()), tab.top() + down));
  CKrDrawingPreview* shown = CKrDrawingPreview::m_Instance;
  if (GetDocumentNumberByTabIndex(g) >= 0 && shown && document)
  {
    shown->UpdateCurrentDesktopScreenIndex(event->globalPos().x());
    shown->m_pDocument = document;
    shown->UpdateGeometryData();
    shown->m_anchorPoint = anchor;
    shown->m_anchor = CKrDrawingPreview::kBelow;
    shown->CalculateGeometry(0);
    UpdatePreviewData(document);
  }
  if (!m_bPressed && shown)
    shown->Show(event->globalPos(), anchor, CKrDrawingPreview::kBelow, true, tab.width());
}

void CKrDocumentTabBar::leaveEvent(QEvent* event)
{
  QTabBar::leaveEvent(event);
  hidePreview(false);
  if (!IsCursorInside())
    m_hoverIndex = -1;
  m_pToolTipTimer->stop();
}

void CKrDocumentTabBar::showToolTip()
{
  m_pToolTipTimer->stop();
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if ((frame && frame->IsTextWindowVisible()) || QToolTip::isVisible())
    return;
  const QPoint cursor = QCursor::pos();
  QToolTip::showText(QPoint(cursor.x(), int(cursor.y() - 2 * (height() + 0.5))), m_toolTip.toQString(), this);
}

void CKrDocumentTabBar::OnTabChanged(int) { hidePreview(false); }

void CKrDocumentTabBar::UpdatePreviewData(CKrDocument* document)
{
  CKrDrawingPreview* shown = CKrDrawingPreview::m_Instance;
  const int index = document ? GetTabIndexByDocumentNumber(document->GetKrNumber()) : -1;
  if (!shown || index < 0)
    return;
  const int layouts = int(shown->GetLayoutTabs().size());
  if (CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder())
    recorder->RaiseMaxLayouts(layouts);
  CKrDocumentTabData data = tabData(index).value<CKrDocumentTabData>();
  data.m_previews = shown->FetchLayoutPreviews(document->GetKrDatabase().get());
  setTabData(index, QVariant::fromValue(data));
  shown->m_previews = data.m_previews;
}

// ---------------------------------------------------------------------------
// Context menu

void CKrDocumentTabBar::OnContextMenuLeave() { update(); }

void CKrDocumentTabBar::contextMenuEvent(QContextMenuEvent* event)
{
  repaint();
  preview();
  hidePreview(false);
  m_contextTab = tabAt(event->pos());
  if (m_contextTab != -1 && m_contextTab < count())
    displayFullContextMenu();
}

void CKrDocumentTabBar::displayFullContextMenu()
{
  QMenu* menu = m_pContextMenu;
  menu->clear();
  CKrDocument* document = documentOfTab(m_contextTab);
  connect(addEntry(menu, QStringLiteral(":/images/icons/command/new.png"), tr("New...")), &QAction::triggered, this,
          &CKrDocumentTabBar::OnNewDocument);
  connect(addEntry(menu, QStringLiteral(":/images/icons/command/open.png"), tr("Open...")), &QAction::triggered,
          this, &CKrDocumentTabBar::OnOpenDocument);
  menu->addSeparator();
  if (!(fileDataOf(document) && fileDataOf(document)->IsReadOnly()))
    connect(addEntry(menu, QStringLiteral(":/images/small_icons/command/save.png"), tr("Save")),
            &QAction::triggered, this, &CKrDocumentTabBar::OnSaveDocument);
  connect(addEntry(menu, QStringLiteral(":/images/small_icons/command/save_all.png"), tr("Save All")),
          &QAction::triggered, this, &CKrDocumentTabBar::OnSaveAllDocuments);
  connect(addEntry(menu, QStringLiteral(":/images/small_icons/command/save_as.png"), tr("Save As...")),
          &QAction::triggered, this, &CKrDocumentTabBar::OnSaveAsDocument);
  menu->addSeparator();
  connect(addEntry(menu, QStringLiteral(":/images/icons/command/close.png"), tr("Close")), &QAction::triggered, this,
          &CKrDocumentTabBar::OnCloseDocument);
  connect(addEntry(menu, QStringLiteral(":/images/icons/command/close_all.png"), tr("Close All")),
          &QAction::triggered, this, &CKrDocumentTabBar::OnCloseAllDocuments);
  if (count() > 1)
    connect(addEntry(menu, QStringLiteral(":/images/small_icons/command/close_others.png"),
                     tr("Close Other Drawings")),
            &QAction::triggered, this, &CKrDocumentTabBar::OnCloseOtherDocuments);
  menu->addSeparator();
  if (m_contextTab != 0)
    connect(addEntry(menu, QStringLiteral(":/images/leftArrow16.png"), tr("Make First Tab")), &QAction::triggered,
            this, &CKrDocumentTabBar::OnMoveToFirst);
  if (m_contextTab != count() - 1)
    connect(addEntry(menu, QStringLiteral(":/images/rightArrow16.png"), tr("Make Last Tab")), &QAction::triggered,
            this, &CKrDocumentTabBar::OnMoveToLast);
  if (piecesOf(fullPathOf(document)).size() >= 2)
  {
    menu->addSeparator();
    connect(addEntry(menu, QStringLiteral(":/images/icons/command/open.png"), tr("Open Containing Folder")),
            &QAction::triggered, this, &CKrDocumentTabBar::OnOpenContainingFolder);
  }
  menu->popup(QCursor::pos());
}

void CKrDocumentTabBar::OnTabCloseRequest(int index)
{
  hidePreview(false);
  CloseDocument(GetDocumentNumberByTabIndex(index));
}

void CKrDocumentTabBar::OnNewDocument()
{
  if (CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder())
    recorder->CountNewDocumentUsingTabs();
  sendMacro(activeDocument(), L"^C^C_NEW");
}

void CKrDocumentTabBar::OnOpenDocument()
{
  if (CKrCIPDrawingTabsRecorder* recorder = GetDrawingTabsRecorder())
    if (CKrDocumentManager* manager = documents())
      recorder->RaiseMaxOpenDocs(manager->GetDocumentCount());
  sendMacro(activeDocument(), L"^C^C_OPEN");
}

void CKrDocumentTabBar::OnSaveDocument()
{
  CKrDocument* target = documentOfTab(m_contextTab);
  CancelRunningCommand();
  sendMacro(target, L"^C^C_SAVE");
}

void CKrDocumentTabBar::OnSaveAllDocuments()
{
  CancelRunningCommand();
  sendMacro(activeDocument(), L"^C^C_SAVEALL");
}

void CKrDocumentTabBar::OnSaveAsDocument()
{
  CKrDocument* target = documentOfTab(m_contextTab);
  CancelRunningCommand();
  sendMacro(target, L"^C^C_SAVEAS");
}

void CKrDocumentTabBar::OnCloseDocument() { CloseDocument(GetDocumentNumberByTabIndex(m_contextTab)); }

void CKrDocumentTabBar::OnCloseAllDocuments() { sendMacro(activeDocument(), L"^C^C_CLOSEALL"); }

void CKrDocumentTabBar::OnCloseOtherDocuments()
{
  std::vector<int> others;
  for (int i = 0; i < count(); ++i)
    if (i != m_contextTab)
      others.push_back(GetDocumentNumberByTabIndex(i));
  CancelRunningCommand();
  for (int number : others)
    if (CloseDocument(number) == kCancelled)
      break;
}

void CKrDocumentTabBar::moveContextTab(int to)
{
  if (m_contextTab < 0 || m_contextTab >= count())
    return;
  const int number = GetDocumentNumberByTabIndex(m_contextTab);
  moveTab(m_contextTab, to);
  ActivateDocumentByDocumentNumber(number);
  setTabText(0, tabText(0));
}

void CKrDocumentTabBar::OnMoveToFirst() { moveContextTab(0); }

void CKrDocumentTabBar::OnMoveToLast() { moveContextTab(count() - 1); }

void CKrDocumentTabBar::OnOpenContainingFolder()
{
  const QString path = fullPathOf(documentOfTab(m_contextTab));
  if (path.isEmpty())
    return;
#ifdef Q_OS_MACOS
  // The path goes in as one quoted script string, so it is always a file name.
  QString quoted = path;
  quoted.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
  QProcess::execute(QStringLiteral("/usr/bin/osascript"),
                    {QStringLiteral("-e"),
                     QStringLiteral("tell application \"Finder\" to reveal POSIX file \"%1\"").arg(quoted)});
  QProcess::execute(QStringLiteral("/usr/bin/osascript"),
                    {QStringLiteral("-e"), QStringLiteral("tell application \"Finder\" to activate")});
#else
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
#endif
}
