// Test hooks of the program entry.
#include "app/KrTestHooks.h"

#include "app/KrApplication.h"
#include "help/KrHelpWindow.h"
#include "output/KrFileDialog.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandLineOutput.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrFileData.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrReactors.h>

#include <kit/RxModule.h>

#include <krdcl/DclDialog.h>

#include <maker/KrPropertiesPalette.h>
#include <maker/KrPropertyControls.h>

#include <chrono>
#include <functional>
#include <thread>

#include <QAbstractButton>
#include <pthread.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>
#include <QTextDocumentFragment>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <memory>

namespace
{
std::unique_ptr<QFile>& logFile()
{
  static std::unique_ptr<QFile> file;
  return file;
}

class CKrTestLinkerReactor : public OdRxDLinkerReactor
{
public:
  void rxAppLoaded(OdRxModule* module) override
  {
    KrTestLog("module", QString::fromStdWString(module->moduleName().str()));
  }
  void addRef() override {}
  void release() override {}
};

CKrTestLinkerReactor& linkerReactor()
{
  static CKrTestLinkerReactor reactor;
  return reactor;
}

bool s_linkerReactorAdded = false;

// Document events as "document" lines: the event, the drawing's file and the window's title.
class CKrTestDocumentReactor : public CKrDocumentManagerReactor
{
public:
  void DocumentCreated(CKrDocument* document) override { log("created", document); }
  void DocumentActivated(CKrDocument* document) override { log("activated", document); }
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override
  {
    KrTestLog("document", QStringLiteral("destroyed\t") + fileName.toQString());
  }
  void addRef() override {}
  void release() override {}

private:
  static void log(const char* event, CKrDocument* document)
  {
    const OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
    const CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData();
    const QWidget* window = document ? document->GetDocumentWindow() : nullptr;
    KrTestLog("document", QString::fromLatin1(event) + QLatin1Char('\t') +
                              (fileData ? fileData->GetFileName().toQString() : QString()) + QLatin1Char('\t') +
                              (window ? window->windowTitle() : QString()));
  }
};

CKrTestDocumentReactor& documentReactor()
{
  static CKrTestDocumentReactor reactor;
  return reactor;
}

CKrDocumentManager* s_pLoggedDocuments = nullptr;

// Boxes shown for real are logged as they come up, as "messagebox" lines like the answered ones.
class CKrShownBoxLogger : public QObject
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(watched))
        KrTestLog("messagebox", box->windowTitle() + QLatin1Char('\t') + box->text());
    return false;
  }
};

// The window as a PNG beside the main window's screenshot (SUFFIX before
// its ".png"), taken a moment after it shows and again each half second
// while it shows, so that the file holds what it showed last; each window
// shown replaces the last one's.
void keepShownWindow(QWidget* window, const QString& suffix)
{
  QString path = QString::fromLocal8Bit(qgetenv("OMBREL_TEST_SCREENSHOT"));
  if (path.isEmpty())
    return;
  if (path.endsWith(QLatin1String(".png")))
    path.chop(4);
  path += suffix + QStringLiteral(".png");
  auto* timer = new QTimer(window);
  timer->setInterval(500);
  QObject::connect(timer, &QTimer::timeout, window, [window, timer, path]() {
    if (window->isVisible())
      window->grab().save(path, "PNG");
    else
      timer->deleteLater();
  });
  timer->start();
}

// Menus and dialogs as they come up: "menu" lines with the entries' texts
// joined by "|" (separators as "-"), "dialog" lines with the title; each
// kept as a PNG ("-menu", "-dialog").
class CKrShownWindowLogger : public QObject
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::Show)
      return false;
    if (auto* menu = qobject_cast<QMenu*>(watched))
    {
      QStringList entries;
      for (const QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text().section(QLatin1Char('\t'), 0, 0));
      KrTestLog("menu", entries.join(QLatin1Char('|')));
      keepShownWindow(menu, QStringLiteral("-menu"));
    }
    else if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && !qobject_cast<QMessageBox*>(watched))
    {
      KrTestLog("dialog", dialog->windowTitle());
      keepShownWindow(dialog, QStringLiteral("-dialog"));
    }
    return false;
  }
};

CKrShownWindowLogger& shownWindowLogger()
{
  static CKrShownWindowLogger logger;
  return logger;
}

std::unique_ptr<CKrShownBoxLogger>& shownBoxLogger()
{
  static std::unique_ptr<CKrShownBoxLogger> logger;
  return logger;
}

// The command window's output colours, how many whole lines it shows and
// where its dock begins (in the window), and where the option toolbar is: its dock area ("top", "bottom", "left", "right" or
// "floating") and whether it lies clear below the menu bar.
QStringList dockParts(QWidget* window)
{
  QStringList parts;
  auto* main = qobject_cast<QMainWindow*>(window);
  if (const auto* output = window->findChild<QPlainTextEdit*>(QStringLiteral("output")))
    if (output->isVisible())
      parts << QStringLiteral("command window colours\t%1 on %2")
                   .arg(output->palette().color(QPalette::Text).name(), output->palette().color(QPalette::Base).name())
            << QStringLiteral("command window lines\t%1")
                   .arg(int(output->viewport()->height() - 2 * output->document()->documentMargin()) /
                        std::max(1, output->fontMetrics().lineSpacing()));
  if (const auto* commands = window->findChild<QDockWidget*>(QStringLiteral("CommandWindow")))
    if (commands->isVisible() && !commands->isFloating())
      parts << QStringLiteral("command window top\t%1").arg(commands->mapTo(window, QPoint(0, 0)).y());
  auto* options = window->findChild<QDockWidget*>(QStringLiteral("OptionToolBar"));
  if (!main || !options || !options->isVisible())
    return parts;
  static const std::pair<Qt::DockWidgetArea, const char*> areas[] = {
      {Qt::TopDockWidgetArea, "top"}, {Qt::BottomDockWidgetArea, "bottom"},
      {Qt::LeftDockWidgetArea, "left"}, {Qt::RightDockWidgetArea, "right"}};
  QString area = QStringLiteral("floating");
  for (const auto& entry : areas)
    if (!options->isFloating() && main->dockWidgetArea(options) == entry.first)
      area = QString::fromLatin1(entry.second);
  const QWidget* menus = main->menuBar();
  const int top = options->mapTo(window, QPoint(0, 0)).y();
  const bool clear = !menus || top >= menus->geometry().bottom();
  parts << QStringLiteral("option toolbar\t") + area + (clear ? QStringLiteral("|below the menus") : QString());
  return parts;
}

// The menu bar's titles as one "menu bar" line, each shown toolbar as a
// "toolbar" line: its title, its dock area ("top", "bottom", "left", "right"
// or "floating"), the centre of its first button and its own place in the
// window (x y width height); then the "disabled buttons" line.
QStringList barParts(QWidget* window)
{
  QStringList parts;
  auto* main = qobject_cast<QMainWindow*>(window);
  if (!main)
    return parts;
  QStringList titles;
  if (const QMenuBar* bar = main->menuBar())
    for (const QAction* action : bar->actions())
      titles << action->text();
  parts << QStringLiteral("menu bar\t") + titles.join(QLatin1Char('|'));
  static const std::pair<Qt::ToolBarArea, const char*> areas[] = {{Qt::TopToolBarArea, "top"},
                                                                   {Qt::BottomToolBarArea, "bottom"},
                                                                   {Qt::LeftToolBarArea, "left"},
                                                                   {Qt::RightToolBarArea, "right"}};
  for (QToolBar* toolbar : window->findChildren<QToolBar*>())
  {
    if (!toolbar->isVisible() || toolbar->windowTitle().isEmpty())
      continue;
    QString area = QStringLiteral("floating");
    for (const auto& entry : areas)
      if (!toolbar->isFloating() && main->toolBarArea(toolbar) == entry.first)
        area = QString::fromLatin1(entry.second);
    QPoint centre(-1, -1);
    for (QAction* action : toolbar->actions())
      if (QWidget* button = action->isVisible() && !action->isSeparator() ? toolbar->widgetForAction(action) : nullptr)
      {
        centre = button->mapTo(window, button->rect().center());
        break;
      }
    const QRect place(toolbar->mapTo(window, QPoint(0, 0)), toolbar->size());
    parts << QStringLiteral("toolbar\t%1\t%2\t%3 %4\t%5 %6 %7 %8")
                 .arg(toolbar->windowTitle(), area)
                 .arg(centre.x())
                 .arg(centre.y())
                 .arg(place.x())
                 .arg(place.y())
                 .arg(place.width())
                 .arg(place.height());
  }
  // The buttons of the shown customised toolbars that cannot be picked, by tool tip.
  QStringList disabled;
  for (QToolBar* toolbar : window->findChildren<QToolBar*>())
    if (toolbar->isVisible() && toolbar->inherits("CKrToolBarWidget"))
      for (QAction* action : toolbar->actions())
        if (!action->isSeparator() && !action->isEnabled() && !action->toolTip().isEmpty())
          disabled << action->toolTip();
  parts << QStringLiteral("disabled buttons\t") + disabled.join(QLatin1Char('|'));
  return parts;
}

// What frames the drawings as the picture shows it, as "frame" lines (each
// when it changes): the texts of the drawing tabs and of the active
// drawing's sheet tabs, and whether the status bar and the command window show.
void logFrameParts(QWidget* window, CKrMainFrame* frame)
{
  static QStringList last;
  QStringList parts;
  auto texts = [](const QTabBar* bar) {
    QStringList names;
    for (int i = 0; i < bar->count(); ++i)
      names << bar->tabText(i);
    return names.join(QLatin1Char('|'));
  };
  CKrDocument* document = ACTIVE_DOCUMENT();
  QWidget* active = document ? document->GetDocumentWindow() : nullptr;
  if (active)
    parts << QStringLiteral("active\t") + active->windowTitle();
  for (const QTabBar* bar : window->findChildren<QTabBar*>())
  {
    if (!bar->isVisible())
      continue;
    if (bar->inherits("CKrDocumentTabBar"))
    {
      parts << QStringLiteral("drawing tabs\t") + texts(bar);
      // Where each tab is, for a click on it: its centre in the window.
      for (int i = 0; i < bar->count(); ++i)
      {
        const QPoint centre = bar->mapTo(window, bar->tabRect(i).center());
        parts << QStringLiteral("drawing tab\t%1\t%2 %3").arg(bar->tabText(i)).arg(centre.x()).arg(centre.y());
      }
    }
    else if (bar->inherits("CKrTabBar") && active && active->isAncestorOf(bar))
      parts << QStringLiteral("sheet tabs\t") + texts(bar);
  }
  for (const QStatusBar* bar : window->findChildren<QStatusBar*>())
    if (bar->isVisible())
    {
      parts << QStringLiteral("status bar\tshown");
      for (const QLabel* label : bar->findChildren<QLabel*>(QStringLiteral("right_label")))
        if (label->parentWidget() == bar)
          parts << QStringLiteral("coordinates\t") + label->text();
    }
  if (QWidget* commands = frame->GetCommandLine())
    if (commands->isVisible())
      parts << QStringLiteral("command window\tshown");
  parts << dockParts(window);
  parts << barParts(window);
  // The properties palette with what it shows.
  if (const auto* palette = dynamic_cast<CKrPropertiesPalette*>(frame->GetPropertiesWindow()))
    if (palette->isVisible())
      parts << QStringLiteral("properties\t%1\t%2").arg(palette->Title(), palette->Categories().join(QLatin1Char('|')));
  QStringList controls;
  for (const CKrPropertyControl* control : window->findChildren<CKrPropertyControl*>())
    if (control->isVisible())
      controls << control->ControlName() + QLatin1Char('=') + control->currentText();
  if (!controls.isEmpty())
    parts << QStringLiteral("property controls\t") + controls.join(QLatin1Char('|'));
  // Each shown control with its centre in the window and its entries, for a click on it.
  for (const CKrPropertyControl* control : window->findChildren<CKrPropertyControl*>())
    if (control->isVisible())
    {
      QStringList entries;
      for (int i = 0; i < control->count(); ++i)
        entries << control->itemText(i);
      const QPoint centre = control->mapTo(window, control->rect().center());
      parts << QStringLiteral("property control\t%1\t%2 %3\t%4")
                   .arg(control->ControlName())
                   .arg(centre.x())
                   .arg(centre.y())
                   .arg(entries.join(QLatin1Char('|')));
    }
  // The tool matrix with the names of the toolbars it shows.
  if (const QWidget* matrix = window->findChild<QWidget*>(QStringLiteral("CKrMatrixToolbar")))
    if (matrix->isVisible())
    {
      QStringList names;
      for (const QWidget* entry : window->findChildren<QWidget*>())
        if (entry->inherits("CKrMatrixToolbarWidget") && entry->isVisible())
          if (const QLabel* name = entry->findChild<QLabel*>(QStringLiteral("name")))
            names << name->text();
      parts << QStringLiteral("tool matrix\t") + names.join(QLatin1Char('|'));
    }
  if (parts == last)
    return;
  last = parts;
  for (const QString& part : parts)
    KrTestLog("frame", part);
}

// Where the rows of the shown properties palette lie, as "palette row NAME"
// parts, for a click on a value.
QStringList paletteRows(QWidget* window, CKrMainFrame* frame)
{
  QStringList parts;
  const auto* palette = dynamic_cast<CKrPropertiesPalette*>(frame->GetPropertiesWindow());
  const QTreeWidget* tree = palette && palette->isVisible() ? palette->Tree() : nullptr;
  for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
    for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
    {
      QTreeWidgetItem* row = tree->topLevelItem(i)->child(k);
      const QRect rect = tree->visualItemRect(row);
      if (rect.isEmpty())
        continue;
      const QPoint at = tree->viewport()->mapTo(window, rect.topLeft());
      parts << QStringLiteral("palette row %1\t%2 %3 %4 %5")
                   .arg(row->text(0))
                   .arg(at.x())
                   .arg(at.y())
                   .arg(rect.width())
                   .arg(rect.height());
    }
  return parts;
}

// Where the drawing's canvas, its sheet tabs ("tab NAME"), the command
// window and the status bar's MODEL switch lie in the main window's screenshot, as "geometry" lines (each when
// it changes): x y width height.
void logGeometry(QWidget* window, CKrMainFrame* frame)
{
  static QStringList last;
  QStringList parts;
  auto place = [window](const char* name, const QWidget* widget) {
    const QPoint at = widget->mapTo(window, QPoint(0, 0));
    return QStringLiteral("%1\t%2 %3 %4 %5").arg(QLatin1String(name)).arg(at.x()).arg(at.y()).arg(widget->width()).arg(widget->height());
  };
  CKrDocument* document = ACTIVE_DOCUMENT();
  QWidget* active = document ? document->GetDocumentWindow() : nullptr;
  if (active)
    for (const QWidget* child : active->findChildren<QWidget*>())
      if (child->inherits("CKrDrawingCanvas") && child->isVisible())
        parts << place("drawing", child);
      else if (const auto* tabs = qobject_cast<const QTabBar*>(child))
        for (int i = 0; tabs->inherits("CKrTabBar") && tabs->isVisible() && i < tabs->count(); ++i)
        {
          const QRect rect(tabs->mapTo(window, tabs->tabRect(i).topLeft()), tabs->tabRect(i).size());
          parts << QStringLiteral("tab %1\t%2 %3 %4 %5")
                       .arg(tabs->tabText(i))
                       .arg(rect.x())
                       .arg(rect.y())
                       .arg(rect.width())
                       .arg(rect.height());
        }
  if (QWidget* commands = frame->GetCommandLine())
    if (commands->isVisible())
      parts << place("command window", commands);
  // The status bar's switch between the model and the sheet.
  if (const QWidget* model = window->findChild<QWidget*>(QStringLiteral("MODEL")))
    if (model->isVisible())
      parts << place("status MODEL", model);
  // The annotation or viewport scale beside it.
  for (const QWidget* scale : window->findChildren<QWidget*>(QStringLiteral("right_label")))
    if (scale->isVisible() && scale->accessibleName() == QLatin1String("scale"))
      parts << place("status scale", scale);
  // What the switch reads, once each time it changes.
  static QString lastSwitch;
  if (const auto* model = window->findChild<QAbstractButton*>(QStringLiteral("MODEL")))
    if (model->text() != lastSwitch)
    {
      lastSwitch = model->text();
      KrTestLog("switch", lastSwitch);
    }
  parts << paletteRows(window, frame);
  if (parts == last)
    return;
  last = parts;
  for (const QString& part : parts)
    KrTestLog("geometry", part);
}

// The rows of the tree views of a window, as one "tree" line per view: the
// window's name, then each row's column texts joined by " = ", rows
// depth first and "|"-separated.
void logTrees(const QWidget& window, const QString& name)
{
  for (const QTreeWidget* tree : window.findChildren<QTreeWidget*>()) {
    QStringList rows;
    std::function<void(const QTreeWidgetItem*)> add = [&](const QTreeWidgetItem* item) {
      QStringList texts;
      for (int column = 0; column < item->columnCount(); ++column)
        if (!item->text(column).isEmpty())
          texts << item->text(column);
      rows << texts.join(QStringLiteral(" = "));
      for (int i = 0; i < item->childCount(); ++i)
        add(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      add(tree->topLevelItem(i));
    KrTestLog("tree", name + QLatin1Char('\t') + rows.join(QLatin1Char('|')));
  }
}

QTimer* screenshotTimer();

// Windows of their own (dialogs, the preview, the help) as "window" lines
// when they show: the object name (else the class) and the title; each is
// grabbed (twice) a moment later beside the main window's screenshot, as
// STEM-window-NAME.png.
class CKrWindowGrabber : public QObject
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // What follows the pointer (a preview, a rubber band, what is dragged
    // over a drawing) shows in the main window's screenshot, too.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::DragMove)
      if (QTimer* timer = screenshotTimer())
        timer->start();
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !widget || !widget->isWindow())
      return false;
    if (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog)
      return false;
    CKrSystemServices* hub = GetKrSystemServices();
    CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
    if (frame && frame->GetQWidget() == widget)
      return false;
    const QString name =
        widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
    KrTestLog("window", name + QLatin1Char('\t') + widget->windowTitle());
    // The rows of its trees, once filled, as "tree" lines.
    QTimer::singleShot(700, widget, [widget, name]() { logTrees(*widget, name); });
    QString path = QString::fromLocal8Bit(qgetenv("OMBREL_TEST_SCREENSHOT"));
    if (path.endsWith(QLatin1String(".png")))
      path.chop(4);
    // Once it has drawn, and again when slower contents (a preview) are done.
    if (!path.isEmpty())
      for (int delay : {700, 2500})
        QTimer::singleShot(delay, widget, [widget, path, name]() {
          widget->grab().save(path + QStringLiteral("-window-") + name.toLower() + QStringLiteral(".png"), "PNG");
        });
    return false;
  }
};

std::unique_ptr<CKrWindowGrabber>& windowGrabber()
{
  static std::unique_ptr<CKrWindowGrabber> grabber;
  return grabber;
}

// A drawing's view that has painted for the first time, as a "painted" line
// with the title of its drawing's window, once the paint is done.
class CKrFirstPaintLogger : public QObject
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() != QEvent::Paint || !watched->inherits("CKrDrawingCanvas") || m_painted.contains(watched))
      return false;
    m_painted.insert(watched);
    auto* canvas = static_cast<QWidget*>(watched);
    QPointer<QWidget> guard(canvas);
    QTimer::singleShot(0, this, [guard]() {
      if (!guard)
        return;
      QString title;
      for (const QWidget* widget = guard; widget && title.isEmpty(); widget = widget->parentWidget())
        if (widget->inherits("QMdiSubWindow"))
          title = widget->windowTitle();
      KrTestLog("painted", title);
    });
    return false;
  }

private:
  QSet<QObject*> m_painted;
};

std::unique_ptr<CKrFirstPaintLogger>& firstPaintLogger()
{
  static std::unique_ptr<CKrFirstPaintLogger> logger;
  return logger;
}

// The status bar's progress bar painted while it was shown: when it goes
// again, a "progress" line with the percentage it showed and where it lies
// in the main window (x y width height), and the main window as the screen
// shows it then, beside the main window's screenshot ("-progress" before its
// suffix). The work that reports progress holds the event loop, so only a
// bar painted while it runs is seen.
class CKrProgressLogger : public QObject
{
public:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Paint && type != QEvent::Hide) || !watched->inherits("QProgressBar"))
      return false;
    auto* bar = static_cast<QProgressBar*>(watched);
    QWidget* window = bar->window();
    if (!qobject_cast<QStatusBar*>(bar->parentWidget()) || !qobject_cast<QMainWindow*>(window))
      return false;
    if (type == QEvent::Paint)
    {
      m_painted.insert(bar);
      return false;
    }
    if (!m_painted.remove(bar))
      return false;
    const QRect place(bar->mapTo(window, QPoint(0, 0)), bar->size());
    KrTestLog("progress", QStringLiteral("%1\t%2 %3 %4 %5")
                              .arg(bar->value())
                              .arg(place.x())
                              .arg(place.y())
                              .arg(place.width())
                              .arg(place.height()));
    QString path = QString::fromLocal8Bit(qgetenv("OMBREL_TEST_SCREENSHOT"));
    if (path.endsWith(QLatin1String(".png")))
      path.chop(4);
    if (!path.isEmpty() && window->windowHandle() && window->windowHandle()->screen())
      window->windowHandle()->screen()->grabWindow(window->winId()).save(path + QStringLiteral("-progress.png"), "PNG");
    return false;
  }

private:
  QSet<QObject*> m_painted;
};

std::unique_ptr<CKrProgressLogger>& progressLogger()
{
  static std::unique_ptr<CKrProgressLogger> logger;
  return logger;
}

// The main window as a PNG, OMBREL_TEST_SCREENSHOT, taken again a moment
// after each burst of command-line output or of mouse moves, so that it
// shows the last state.
void takeScreenshot()
{
  const QString path = QString::fromLocal8Bit(qgetenv("OMBREL_TEST_SCREENSHOT"));
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  QWidget* window = frame ? frame->GetQWidget() : nullptr;
  if (path.isEmpty() || !window || !window->isVisible())
    return;
  if (!window->grab().save(path, "PNG"))
    KrTestLog("screenshot", QStringLiteral("failed\t") + path);
  logFrameParts(window, frame);
  logGeometry(window, frame);
}

QTimer* screenshotTimer()
{
  static QTimer* timer = nullptr;
  if (!timer && !qEnvironmentVariableIsEmpty("OMBREL_TEST_SCREENSHOT"))
  {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setInterval(300);
    QObject::connect(timer, &QTimer::timeout, &takeScreenshot);
  }
  return timer;
}

// Each opening of the help window as a "help" line of the commands it lists
// ("|"-separated, with one at each end), and the window as a PNG beside the
// main window's screenshot ("-help" before its suffix).
void logHelpWindow(CKrHelpWindow& window)
{
  KrTestLog("help", QStringLiteral("|%1|").arg(window.ShownNames().join(QLatin1Char('|'))));
  QString path = QString::fromLocal8Bit(qgetenv("OMBREL_TEST_SCREENSHOT"));
  if (path.isEmpty())
    return;
  if (path.endsWith(QLatin1String(".png")))
    path.chop(4);
  path += QStringLiteral("-help.png");
  QTimer::singleShot(500, &window, [&window, path]() { window.grab().save(path, "PNG"); });
}

// Command-line output as "commandline" lines of plain text, one per finished
// line, and the open line that waits for input as a "prompt" line each time
// it is written.
QString s_openCommandLine;

QString plain(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText(); }

// OMBREL_TEST_CRASH_AFTER_LINE=TEXT: a fatal signal once a finished line shows TEXT.
void crashAfter(const QString& line)
{
  static const QString text = QString::fromLocal8Bit(qgetenv("OMBREL_TEST_CRASH_AFTER_LINE"));
  if (!text.isEmpty() && plain(line).contains(text))
    std::raise(SIGSEGV);
}

void logCommandLine(const CKrString& text, CKrDocument*)
{
  s_openCommandLine += text.toQString();
  int end;
  while ((end = s_openCommandLine.indexOf(QLatin1Char('\n'))) >= 0)
  {
    const QString line = s_openCommandLine.left(end);
    s_openCommandLine.remove(0, end + 1);
    if (!line.isEmpty())
      KrTestLog("commandline", plain(line));
    crashAfter(line);
  }
  if (!s_openCommandLine.isEmpty() && !text.toQString().endsWith(QLatin1Char('\n')))
    KrTestLog("prompt", plain(s_openCommandLine));
  if (QTimer* timer = screenshotTimer())
    timer->start();
}

// The answers of the first boxes, in order, by button name ("Yes,No").
void pushAnswers(const QByteArray& names)
{
  static const std::pair<const char*, QMessageBox::StandardButton> buttons[] = {
      {"Yes", QMessageBox::Yes}, {"No", QMessageBox::No}, {"Ok", QMessageBox::Ok}, {"Cancel", QMessageBox::Cancel}};
  for (const QByteArray& name : names.split(','))
    for (const auto& button : buttons)
      if (name.trimmed().compare(button.first, Qt::CaseInsensitive) == 0)
        CKrMessageBox::pushAnswer(button.second);
}
}

void KrTestLog(const char* kind, const QString& text)
{
  std::unique_ptr<QFile>& file = logFile();
  if (!file)
    return;
  QString line = QString::fromLatin1(kind);
  if (!text.isNull())
  {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    line += QLatin1Char('\t') + escaped;
  }
  line += QLatin1Char('\n');
  file->write(line.toUtf8());
  file->flush();
}

void KrInstallTestHooks(CKrApplication& application)
{
  const QByteArray path = qgetenv("OMBREL_TEST_LOG");
  if (path.isEmpty())
    return;
  auto file = std::make_unique<QFile>(QString::fromLocal8Bit(path));
  // A pipe or terminal cannot seek: append only to a regular file.
  QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
  if (QFileInfo(file->fileName()).isFile())
    mode |= QIODevice::Append;
  if (!file->open(mode))
    return;
  logFile() = std::move(file);
  application.installEventFilter(&shownWindowLogger());
  KrDcl::SetShownObserver([](const QString& line) { KrTestLog("dcl-tile", line); });

  if (qgetenv("OMBREL_TEST_SHOW_BOXES") == "1")
  {
    shownBoxLogger() = std::make_unique<CKrShownBoxLogger>();
    application.installEventFilter(shownBoxLogger().get());
  }
  else
  {
    CKrMessageBox::setTestMode(true);
    pushAnswers(qgetenv("OMBREL_TEST_ANSWERS"));
    CKrMessageBox::setRecordSink([](const CKrMessageBoxRecord& record) {
      KrTestLog("messagebox", record.title + QLatin1Char('\t') + record.text);
    });
    // A file dialog under a test driver takes the next of the files it is
    // given (separated by ";"), then cancels instead of waiting for a person.
    CKrFileDialog::setTestMode(true);
    for (const QString& file : QString::fromLocal8Bit(qgetenv("OMBREL_TEST_FILE_ANSWERS")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
      CKrFileDialog::pushAnswer(QStringList{file});
    CKrFileDialog::setRecordSink([](const CKrFileDialogRecord& record) {
      KrTestLog("filedialog", record.caption + QLatin1Char('\t') + record.folder + QLatin1Char('\t') +
                                  record.selectedName);
    });
    // A dialog of a dialog file presses its default button by itself.
    KrDcl::SetAnswerObserver([](const QString& line) { KrTestLog("dcl", line); });
  }
  windowGrabber() = std::make_unique<CKrWindowGrabber>();
  application.installEventFilter(windowGrabber().get());
  firstPaintLogger() = std::make_unique<CKrFirstPaintLogger>();
  application.installEventFilter(firstPaintLogger().get());
  progressLogger() = std::make_unique<CKrProgressLogger>();
  application.installEventFilter(progressLogger().get());
  odrxDynamicLinker()->addReactor(&linkerReactor());
  s_linkerReactorAdded = true;
  SetKrCommandLineObserver(&logCommandLine);
  CKrHelpWindow::SetObserver(&logHelpWindow);

  s_pLoggedDocuments = application.GetKrSystemServicesImpl()->GetKrDocumentManager();
  s_pLoggedDocuments->AddReactor(&documentReactor());
  QObject::connect(&application, &CKrSingleApplication::messageReceived,
                   [](const QString& message, bool&) { KrTestLog("handover", message); });
  // A thread besides the main one that only waits, for a driver that sends
  // a fatal signal to a thread other than the main one; found by its name.
  if (qgetenv("OMBREL_TEST_WORKER_THREAD") == "1")
    std::thread([] {
      ::pthread_setname_np(::pthread_self(), "test-worker");
      for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
    }).detach();
  const bool exitWhenIdle = qgetenv("OMBREL_TEST_EXIT_WHEN_IDLE") == "1";
  const bool crashWhenIdle = qgetenv("OMBREL_TEST_CRASH_WHEN_IDLE") == "1";
  QObject::connect(&application, &CKrApplication::firstIdle, [&application, exitWhenIdle, crashWhenIdle]() {
    KrTestLog("idle", QString());
    if (crashWhenIdle)
      std::raise(SIGSEGV);
    if (exitWhenIdle)
      QTimer::singleShot(0, &application, [&application]() {
        application.GetKrSystemServicesImpl()->ExitApplication(0);
      });
  });
}

void KrRemoveTestHooks()
{
  if (GetKrCommandLineObserver() == &logCommandLine)
    SetKrCommandLineObserver(nullptr);
  if (s_pLoggedDocuments)
    s_pLoggedDocuments->RemoveReactor(&documentReactor());
  s_pLoggedDocuments = nullptr;
  if (s_linkerReactorAdded)
    odrxDynamicLinker()->removeReactor(&linkerReactor());
  s_linkerReactorAdded = false;
  CKrMessageBox::setRecordSink(nullptr);
  CKrFileDialog::setRecordSink(nullptr);
  CKrHelpWindow::SetObserver(nullptr);
  KrDcl::SetAnswerObserver(nullptr);
  KrDcl::SetShownObserver(nullptr);
  shownBoxLogger().reset();
  windowGrabber().reset();
  firstPaintLogger().reset();
  progressLogger().reset();
  logFile().reset();
}
