/*
 * Builds and runs one document's window: a canvas from the display context, tabs along the bottom
 * and two scroll bars. UpdateLayoutTabs compares the drawing and its file with those shown last
 * and refreshes title, layout and picture where they differ, while ArrangeWindows places the
 * parts. A scroll bar's change goes through its slot to panView, which turns the bar's value into
 * a view centre. Arrow keys go to the command line, and the close button becomes a command through
 * KrSendCommand. A close is accepted only once SetDocument(nullptr) has run or the document is no
 * longer valid.
 */
#include "documents/KrDocumentWindowImpl.h"

#include <kernel/KrSendCommand.h>
#include "documents/KrTabBar.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrView.h>

#include <maker/KrDisplayDeviceImpl.h>
#include <maker/KrDrawingCanvas.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace
{
// Set only while an arrow key is being handed to the command line.
bool s_forwardingKey = false;
// Shared by all windows. While it is null, refEditName returns an empty name and titles carry no
// reference prefix.
CKrDocumentWindowImpl::RefEditNameSource s_refEditNameSource = nullptr;

// The centre must stay half the range: panView divides the travel on both sides by kScrollCentre,
// so 0 and 1000 stand for equal and opposite shifts. The header's starting values of 500 have to
// match it too.
const int kScrollRange = 1000;
const int kScrollCentre = 500;

// Any link from the services to the current profile may be null, and the result is then null. Each
// caller supplies its own default for that case.
CKrPreferences* currentPreferences()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  return profile ? profile->GetPreferences() : nullptr;
}

// Without preferences both are shown, as the preferences' defaults have it.
bool scrollBarsShown()
{
  CKrPreferences* preferences = currentPreferences();
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  return !display || display->GetDisplayScrollBars();
}

bool layoutTabsShown()
{
  CKrPreferences* preferences = currentPreferences();
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  return !display || display->GetDisplayLayoutTabs();
}

// Returns 0 without preferences, which setCurrentFile reads as "show the file name alone".
int useFullPath()
{
  CKrPreferences* preferences = currentPreferences();
  CKrPreferencesUser* user = preferences ? preferences->User() : nullptr;
  return user ? user->GetUseFullPath() : 0;
}

CKrMainFrame* mainFrame()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetMainFrame() : nullptr;
}

QWidget* mainWindowWidget()
{
  CKrMainFrame* frame = mainFrame();
  return frame ? frame->GetQWidget() : nullptr;
}

// Without host services the engine counts as 1 and so falls to the default mode, 1. The
// constructor connects the resume signal only for mode 3, which engines 2 and 5 give.
int displayMode()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  switch (host ? host->getRENDERENGINE() : 1)
  {
    case 2:
    case 5:
      return 3;
    case 3:
      return 257;
    default:
      return 1;
  }
}

// The main window is known here only as a QWidget, so the signal is looked up by name at run time.
// The string-based connect would otherwise fail with a warning on a main window that lacks it.
bool hasResumeSignal(QWidget* widget)
{
  return widget && widget->metaObject()->indexOfSignal("resumeOS()") >= 0;
}

QScrollBar* makeScrollBar(Qt::Orientation orientation, QWidget* parent)
{
  auto* bar = new QScrollBar(orientation, parent);
  bar->setRange(0, kScrollRange);
  bar->setPageStep(30);
  bar->setSingleStep(10);
  bar->setTracking(true);
  // The value is set before the constructor connects valueChanged, so centring a new bar does not
  // pan the view.
  bar->setValue(kScrollCentre);
  bar->setContextMenuPolicy(Qt::CustomContextMenu);
  return bar;
}

// The title of a path shortened to at most about n characters: the leading
// folders that fit, "...", the file name.
QString shortenedTitle(const QString& path, int n)
{
  const QChar separator = QDir::separator();
  const QStringList parts = path.split(separator, Qt::KeepEmptyParts);
  // With fewer than three parts there is no folder between the root and the file name worth
  // dropping.
  if (parts.size() < 3)
    return path;
  // The file name is counted first because it is kept whatever its length; folders only get the
  // room left over.
  int counter = parts.last().size();
  QStringList taken;
  for (int i = 0; i < parts.size() - 1; ++i)
  {
    // The 1 is the separator. For "/home/work/plans/a.dwg" and n = 20 the count runs 5, 6, 11, 16,
    // and "plans" would make it 22, so the title is "/home/work/.../a.dwg". The "..." and its
    // separator are not counted, so a title can exceed n by three characters. The caller passes
    // only paths longer than n, so the loop stops before it has taken every folder.
    if (counter + 1 + parts[i].size() >= n)
      break;
    counter += 1 + parts[i].size();
    taken << parts[i];
  }
  taken << QStringLiteral("...") << parts.last();
  return taken.join(separator);
}

CKrString refEditName(CKrDocument* document)
{
  CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  CKrDatabaseHistory* history = database ? database->GetDatabaseHistory() : nullptr;
  // The source is asked only when the drawing has a REFEDIT history, so an ordinary drawing costs
  // one lookup.
  if (!history || !history->Get(L"REFEDIT") || !s_refEditNameSource)
    return CKrString();
  return s_refEditNameSource(database);
}

OdResBufPtr stringValue(const QString& text)
{
  return OdResBuf::newRb(OdResBuf::kRtString, CKrString(text).toOdString());
}

// How far the view's centre moves from the extents' centre between the
// middle and an end of a bar: half the extents and half the field, so that
// an end brings the drawing's edge to the window's far edge and a bar pans in
// proportion to its travel whether the field is wider than the drawing or
// not (the difference of the two would barely pan a drawing zoomed to fit).
double scrollHalfRange(double field, double extent) { return (std::fabs(field) + std::fabs(extent)) * 0.5; }

// Chains the values in order and ends the chain with 5000.
OdResBufPtr chainOf(std::initializer_list<OdResBufPtr> values)
{
  // Holding the head keeps the chain reachable for the caller; last only marks where the next
  // value is linked. Null values are skipped, and an empty list still gives the end marker.
  OdResBufPtr head;
  OdResBufPtr last;
  auto append = [&](const OdResBufPtr& value) {
    if (last)
      last->setNext(value.get());
    else
      head = value;
    last = value;
  };
  for (const OdResBufPtr& value : values)
    if (value)
      append(value);
  append(OdResBuf::newRb(OdResBuf::kRtNone));
  return head;
}
}

CKrDocumentWindowImpl::CKrDocumentWindowImpl(CKrDocument* document) : QWidget(nullptr), m_pDocument(document)
{
  // An accepted close deletes the window, which is why closeEvent ignores the event while the
  // document is still valid. Closing the last document window must not quit the application
  // either.
  setAttribute(Qt::WA_DeleteOnClose, true);
  setAttribute(Qt::WA_QuitOnClose, false);

  // ArrangeWindows uses the tab bar and the scroll bars without null checks, so they have to exist
  // before the first resize event arrives.
  m_pTabBar = new CKrTabBar(document, this);

  const int mode = displayMode();
  m_pDisplayContext.reset(CKrDisplayDeviceImpl::CreateDisplayContext(this, document, mode));
  QWidget* main = mainWindowWidget();
  if (mode == 3 && hasResumeSignal(main))
    connect(main, SIGNAL(resumeOS()), m_pDisplayContext->GetOverallWindow(), SLOT(OSWakeup()));

  m_pHorizontal = makeScrollBar(Qt::Horizontal, this);
  m_pVertical = makeScrollBar(Qt::Vertical, this);
  m_lastHorizontal = m_lastVertical = kScrollCentre;
  connect(m_pHorizontal, &QScrollBar::valueChanged, this, &CKrDocumentWindowImpl::OnHorizontalScrollBarMoved);
  connect(m_pVertical, &QScrollBar::valueChanged, this, &CKrDocumentWindowImpl::OnVerticalScrollBarMoved);
  connect(m_pHorizontal, &QWidget::customContextMenuRequested, this,
          &CKrDocumentWindowImpl::DisplayScrollBarContextMenu);
  connect(m_pVertical, &QWidget::customContextMenuRequested, this,
          &CKrDocumentWindowImpl::DisplayScrollBarContextMenu);
  if (!scrollBarsShown())
  {
    m_pHorizontal->hide();
    m_pVertical->hide();
  }

  m_savedState = Qt::WindowMaximized;
  setAcceptDrops(true);
}

CKrDocumentWindowImpl::~CKrDocumentWindowImpl()
{
  // The mode is not stored, so the disconnect is tried for every mode; in Qt, breaking a
  // connection that was never made just returns false. It runs here in the destructor's body
  // because the display context is still alive at this point.
  QWidget* main = mainWindowWidget();
  if (hasResumeSignal(main) && m_pDisplayContext)
    disconnect(main, SIGNAL(resumeOS()), m_pDisplayContext->GetOverallWindow(), SLOT(OSWakeup()));
}

CKrDocumentWindow* CKrDocumentWindowImpl::Create(CKrDocument* document)
{
  return new CKrDocumentWindowImpl(document);
}

void CKrDocumentWindowImpl::SetDocument(CKrDocument* document)
{
  // A non-null document is ignored. With null, the window's own pointer is cleared first, then the
  // tab bar and the canvas let go of the document; from then on closeEvent takes the plain path
  // and UpdateLayoutTabs returns at once.
  if (document)
    return;
  m_pDocument = nullptr;
  m_pTabBar->ReleaseDocument();
  ShutDownDisplay();
}

void CKrDocumentWindowImpl::ShutDownDisplay()
{
  // Only the canvas drops the document. The display context itself stays until the window is
  // destroyed, so GetOverallWindow keeps working after the shutdown.
  if (m_pDisplayContext)
    m_pDisplayContext->GetCanvas()->ReleaseDocument();
}

QWidget* CKrDocumentWindowImpl::GetOverallWindow()
{
  return m_pDisplayContext ? m_pDisplayContext->GetOverallWindow() : nullptr;
}

QWidget* CKrDocumentWindowImpl::GetTabBar() const
{
  return m_pTabBar;
}

QString CKrDocumentWindowImpl::userFriendlyCurrentFile() const
{
  return strippedName(m_currentFile);
}

QString CKrDocumentWindowImpl::strippedName(const QString& path)
{
  return QFileInfo(path).fileName();
}

void CKrDocumentWindowImpl::setCurrentFile(const CKrString& fileName, bool readOnly)
{
  setCurrentFile(fileName.toQString(), readOnly);
}

void CKrDocumentWindowImpl::setCurrentFile(const QString& file, bool readOnly)
{
  const QFileInfo info(file);
  // A file that does not exist yet, such as a new drawing, has no canonical path, so its bare name
  // is kept; if even that is empty the given text is used as it is.
  m_currentFile = info.exists() ? info.canonicalFilePath() : info.fileName();
  if (m_currentFile.isEmpty())
    m_currentFile = file;
  // The title is rebuilt for a newly shown file, so the modified mark is cleared with it. Calling
  // this without a change of file would lose the mark, which is why UpdateLayoutTabs compares
  // first.
  setWindowModified(false);

  const int n = useFullPath();
  QString title;
  if (n <= 0)
    title = userFriendlyCurrentFile();
  else if (file.size() <= n)
    title = file;
  else
    title = shortenedTitle(file, n);
  // Qt replaces "[*]" with the modified mark, or with nothing when the window is unmodified. It
  // must stay in the title for setWindowModified to show.
  title += QStringLiteral("[*]");
  if (readOnly)
    title += tr("- Read Only");
  const CKrString editName = refEditName(m_pDocument);
  if (!editName.isEmpty())
    title = editName.toQString() + tr("-in-") + title;

  setWindowTitle(title);
  // The enclosing frame gets the file name alone, without the read-only or reference-edit marks.
  if (QWidget* frame = parentWidget())
    frame->setWindowTitle(m_currentFile.split(QDir::separator()).last());
}

void CKrDocumentWindowImpl::SetRefEditNameSource(RefEditNameSource source)
{
  s_refEditNameSource = source;
}

void CKrDocumentWindowImpl::UpdateLayoutTabs()
{
  if (!m_pDocument)
    return;
  const OdSmartPtr<CKrDatabase> database = m_pDocument->GetKrDatabase();
  // Without a database nothing is recorded as shown, so a drawing attached later still counts as
  // new.
  if (!database)
    return;
  // After every command: the title only when the file changed, so that the
  // modified mark stays.
  if (CKrFileData* data = database->GetFileData())
    if (database.get() != m_pShownDatabase || data->GetFileName().toQString() != m_shownFile ||
        data->IsReadOnly() != m_shownReadOnly)
    {
      m_shownFile = data->GetFileName().toQString();
      m_shownReadOnly = data->IsReadOnly();
      setCurrentFile(data->GetFileName(), data->IsReadOnly());
    }
  // The parts are laid out again when the tabs or the drawing changed.
  if (m_pTabBar->CreateLayoutTabs() || database.get() != m_pShownDatabase)
    ArrangeWindows();
  // A drawing just attached shows whole.
  if (database.get() != m_pShownDatabase && m_pDisplayContext)
    m_pDisplayContext->GetCanvas()->Regenerate();
  // Stored last, because the title, layout and redraw tests above all compare with the previous
  // drawing. The pointer is only compared and does not keep the database alive.
  m_pShownDatabase = database.get();
}

void CKrDocumentWindowImpl::ShowTabBar(bool show)
{
  m_pTabBar->setVisible(show);
  ArrangeWindows();
}

void CKrDocumentWindowImpl::ShowScrollBars(bool show)
{
  // ArrangeWindows goes by the preference, not by this flag, so the preference should already hold
  // the new value when this is called; otherwise the space and the visible bars disagree.
  m_pHorizontal->setVisible(show);
  m_pVertical->setVisible(show);
  ArrangeWindows();
}

void CKrDocumentWindowImpl::ArrangeWindows()
{
  const int w = width();
  const int h = height();
  const int tabs = m_pTabBar->count();
  // One thickness t serves the tab strip and both bars. It comes from the last tab, or from the
  // tab bar itself when there are no tabs.
  const int t = tabs > 0 ? m_pTabBar->tabRect(tabs - 1).height() : m_pTabBar->height();
  int s = 0;
  for (int i = 0; i < tabs; ++i)
    s += m_pTabBar->tabSizeHint(i).width();
  s = std::min(s, w);
  // With bars shown the tabs get at most two thirds of the width, and the horizontal bar takes the
  // rest. For w = 900, h = 600 and t = 20, with tabs and bars on, the bar starts at x = 600 and is
  // 900 - 20 - 600 = 280 long, the vertical bar is 580 high, and the canvas is 880 by 580. The t
  // by t corner at the bottom right stays empty.
  const int twoThirds = (2 * w) / 3;

  const bool bars = scrollBarsShown();
  const bool layoutTabs = layoutTabsShown();
  const int canvasWidth = bars ? w - t : w;
  if (bars)
    s = std::min(s, twoThirds);
  m_pTabBar->setGeometry(0, h - t, s, t);

  const int x = layoutTabs ? twoThirds : 0;
  const int canvasHeight = (layoutTabs || bars) ? h - t : h;
  if (bars)
  {
    const int barWidth = w - t - x;
    m_pHorizontal->setGeometry(x, h - t, barWidth, t);
    // A bar without length keeps its page step: the ratio would be zero.
    if (barWidth > 0 && h - t > 0)
      m_pHorizontal->setPageStep(int(m_pVertical->pageStep() / (double(barWidth) / double(h - t))));
    m_pVertical->setGeometry(w - t, 0, t, h - t);
  }
  if (QWidget* canvas = GetOverallWindow())
    canvas->setGeometry(0, 0, canvasWidth, canvasHeight);
}

void CKrDocumentWindowImpl::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  ArrangeWindows();
}

void CKrDocumentWindowImpl::OnHorizontalScrollBarMoved(int value)
{
  panView(m_pHorizontal, value, false);
}

void CKrDocumentWindowImpl::OnVerticalScrollBarMoved(int value)
{
  panView(m_pVertical, value, true);
}

void CKrDocumentWindowImpl::panView(QScrollBar* bar, int value, bool vertical)
{
  // A reference, so the stores below update the field that belongs to the moved bar.
  int& last = vertical ? m_lastVertical : m_lastHorizontal;
  // Without a view of the document's display device the canvas's own view pans.
  CKrView* view = m_pDocument ? m_pDocument->GetActiveKrView() : nullptr;
  if (!view && m_pDocument && m_pDisplayContext)
    view = &m_pDisplayContext->GetCanvas()->View();
  OdGeBoundBlock3d extents;
  // Without extents there is no centre to measure the bar's travel from, so only the value is
  // remembered.
  if (!view || !view->viewExtents(extents))
  {
    last = value;
    return;
  }
  // The sums are done in eye coordinates, where x and y run along the window whatever the view's
  // direction. A matrix without an inverse offers no way back to the world, so the view then stays
  // put.
  const OdGeMatrix3d toEye = view->viewingMatrix();
  OdGeMatrix3d toWorld;
  if (!toEye.inverse(toWorld, 1e-12))
  {
    last = value;
    return;
  }
  const OdGePoint3d target = view->target();
  const OdGePoint3d targetEye = toEye * target;
  const OdGePoint3d low = extents.minPoint();
  const OdGePoint3d high = extents.maxPoint();
  const OdGePoint3d centre = extents.center();
  OdGeVector3d delta;
  if (vertical)
  {
    const double range = scrollHalfRange(view->fieldHeight(), high.y - low.y);
    // The bar's value fixes the centre itself, not a step from the last position. With a field
    // height of 200 and extents 100 high around 0, the range is 150, and value 250 puts the centre
    // at 75. The sign is opposite to the horizontal case because a vertical bar grows downwards
    // while eye y grows upwards.
    const double eyeY = centre.y + (kScrollCentre - value) * range / kScrollCentre;
    delta.set(0.0, targetEye.y - eyeY, 0.0);
  }
  else
  {
    const double range = scrollHalfRange(view->fieldWidth(), high.x - low.x);
    const double eyeX = centre.x + (value - kScrollCentre) * range / kScrollCentre;
    delta.set(targetEye.x - eyeX, 0.0, 0.0);
  }
  // The canvas's view pans by whole pixels, so that the canvas shifts its
  // kept picture instead of drawing it all again (a canvas not laid out yet
  // has no pixels to round to).
  CKrDrawingCanvas* canvas = m_pDisplayContext ? m_pDisplayContext->GetCanvas() : nullptr;
  if (canvas && view == &canvas->DrawingView().View() && canvas->width() > 0 && canvas->height() > 0)
  {
    // Rounding happens while delta is still in eye coordinates, where the pixels line up with x
    // and y. With a pixel size of 0.5, a shift of 1.3 is 2.6 pixels, rounds to 3 and becomes 1.5.
    const double pixel = canvas->DrawingView().PixelSize();
    if (pixel > 0.0)
      delta.set(std::round(delta.x / pixel) * pixel, std::round(delta.y / pixel) * pixel, 0.0);
  }
  // Position and target are later moved by this same world vector, so the view's direction, field
  // and projection are kept.
  delta = toWorld * delta;

  if (last <= 0)
  {
    bar->setValue(kScrollCentre);
  }
  else
  {
    // Signals are held back during setView so that a change of this bar made on the way cannot
    // start another pan. The earlier blocking state is restored, not simply switched off.
    const bool blocked = bar->blockSignals(true);
    view->setView(view->position() - delta, target - delta, view->upVector(), view->fieldWidth(),
                  view->fieldHeight(), view->isPerspective() ? CKrView::kPerspective : CKrView::kParallel);
    bar->blockSignals(blocked);
    if (QWidget* canvas = GetOverallWindow())
      canvas->update();
  }
  last = value;
}

int CKrDocumentWindowImpl::PixelPosToRangeValue(QScrollBar* bar, int pos)
{
  // The option is filled by hand because QScrollBar's initStyleOption is protected. The style
  // needs it to tell where the groove and the slider lie.
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_None;
  option.activeSubControls = QStyle::SC_None;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  if (bar->orientation() == Qt::Horizontal)
    option.state |= QStyle::State_Horizontal;

  QStyle* style = bar->style();
  const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
  const QRect slider = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  int sliderLength, sliderMin, sliderMax;
  if (bar->orientation() == Qt::Horizontal)
  {
    sliderLength = slider.width();
    sliderMin = groove.x();
    // QRect::right() is the last pixel inside, hence the + 1. A groove from 16 to 283 with a
    // slider of 30 gives starts from 16 to 254; a click at 135 is 119 of 238 pixels, which maps
    // 0..1000 to 500. The position stands for the slider's start, not its middle.
    sliderMax = groove.right() - sliderLength + 1;
    // In a right-to-left layout a horizontal bar grows to the left, so the direction is flipped.
    if (bar->layoutDirection() == Qt::RightToLeft)
      option.upsideDown = !option.upsideDown;
  }
  else
  {
    sliderLength = slider.height();
    sliderMin = groove.y();
    sliderMax = groove.bottom() - sliderLength + 1;
  }
  // Positions before or past the travel give the end values, so a click on an arrow button still
  // yields a value in range.
  return QStyle::sliderValueFromPosition(bar->minimum(), bar->maximum(), pos - sliderMin, sliderMax - sliderMin,
                                         option.upsideDown);
}

void CKrDocumentWindowImpl::DisplayScrollBarContextMenu(const QPoint& pos)
{
  // The bar is found through sender(), so this works only as a slot of a bar's signal; a direct
  // call returns without a menu.
  auto* bar = qobject_cast<QScrollBar*>(sender());
  if (!bar)
    return;
  const bool horizontal = bar->orientation() == Qt::Horizontal;
  QMenu menu(this);
  QAction* here = menu.addAction(tr("Scroll here"));
  menu.addSeparator();
  QAction* first = menu.addAction(horizontal ? tr("Left edge") : tr("Top"));
  QAction* end = menu.addAction(horizontal ? tr("Right edge") : tr("Bottom"));
  menu.addSeparator();
  QAction* pageBack = menu.addAction(horizontal ? tr("Page left") : tr("Page up"));
  QAction* pageOn = menu.addAction(horizontal ? tr("Page right") : tr("Page down"));
  menu.addSeparator();
  QAction* stepBack = menu.addAction(horizontal ? tr("Scroll left") : tr("Scroll up"));
  QAction* stepOn = menu.addAction(horizontal ? tr("Scroll right") : tr("Scroll down"));

  // exec blocks until the menu closes and returns null if it is dismissed, which matches no entry.
  // Each choice changes the bar's value, and valueChanged then pans the view as a drag would.
  QAction* chosen = menu.exec(bar->mapToGlobal(pos));
  if (chosen == here)
    bar->setValue(PixelPosToRangeValue(bar, horizontal ? pos.x() : pos.y()));
  else if (chosen == first)
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
  else if (chosen == end)
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
  else if (chosen == pageBack)
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  else if (chosen == pageOn)
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  else if (chosen == stepBack)
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  else if (chosen == stepOn)
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

void CKrDocumentWindowImpl::keyPressEvent(QKeyEvent* event)
{
  switch (event->key())
  {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      break;
    default:
      // Other keys get Qt's default handling, which lets them travel on to the parent widget.
      QWidget::keyPressEvent(event);
      return;
  }
  // A key that comes back while it is being forwarded is dropped.
  if (s_forwardingKey)
    return;
  CKrMainFrame* frame = mainFrame();
  QWidget* commandLine = frame ? frame->GetCommandLine() : nullptr;
  if (!commandLine)
    return;
  // sendEvent returns only after the key has been handled, so the flag covers exactly that time.
  // If the command line does not take the key, Qt may pass it up through its parents and back
  // here.
  s_forwardingKey = true;
  // With the focus moved, the keys that follow go straight to the command line.
  commandLine->setFocus(Qt::OtherFocusReason);
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                 event->nativeModifiers(), event->text(), event->isAutoRepeat(), ushort(event->count()));
  QCoreApplication::sendEvent(commandLine, &copy);
  s_forwardingKey = false;
}

bool CKrDocumentWindowImpl::event(QEvent* event)
{
  if (event->type() == QEvent::KeyPress)
  {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::AltModifier;
    // Other modifiers may be held as well, since only Ctrl and Alt are tested. While the timer is
    // disabled the key takes the ordinary path.
    if (key->key() == Qt::Key_T && (key->modifiers() & both) == both && CKrIncrementalTimerManager::isEnabled())
    {
      KrSendCommand(true, ACTIVE_DOCUMENT(), nullptr,
                    chainOf({stringValue(QStringLiteral("_STATISTICS")), stringValue(QStringLiteral("_COUNTERS")),
                             stringValue(QStringLiteral("_SHOW"))}));
      // Returning true marks the key as handled, so it does not reach keyPressEvent.
      return true;
    }
  }
  return QWidget::event(event);
}

void CKrDocumentWindowImpl::closeEvent(QCloseEvent* event)
{
  if (!m_pDocument || !m_pDocument->IsValid())
  {
    QWidget::closeEvent(event);
    return;
  }
  // The window stays open for now; closing is left to the command. The window can go once the
  // document has been released or is no longer valid.
  event->ignore();
  // These two links go into whichever chain is sent. Only one of the branches below runs, so they
  // are not linked into two chains.
  OdResBufPtr cancel1 = OdResBuf::newRb(OdResBuf::kRtCancel);
  OdResBufPtr cancel2 = OdResBuf::newRb(OdResBuf::kRtCancel);
  CKrDocument* active = ACTIVE_DOCUMENT();
  if (active == m_pDocument)
  {
    CKrExpressionParserData defaults;
    KrSendCommand(true, active, &defaults, chainOf({cancel1, cancel2, stringValue(QStringLiteral("_CLOSE"))}));
    return;
  }
  // Closing a drawing that is not active only activates it.
  CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  // The document is named by its number, sent as text like the rest of the command's input.
  const QString number = QString::number(unsigned(m_pDocument->GetKrNumber()));
  KrSendCommand(true, active, &options,
                chainOf({cancel1, cancel2, stringValue(QStringLiteral("_SETACTIVEDOCUMENT")),
                         stringValue(QStringLiteral("_NU")), stringValue(number)}));
}
