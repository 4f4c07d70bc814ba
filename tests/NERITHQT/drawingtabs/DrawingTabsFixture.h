// The main window with the real hub, its documents, the command road and the
// drawing-tab strip, over copies of the shared drawings; every chain sent
// through the command entry is kept for the tests to read.
#pragma once

#include "../support/HubFixture.h"

#include "app/KrApplication.h"
#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "commandline/KrCommandLineInstall.h"
#include "commandline/KrCommandWindow.h"
#include "commandline/KrEventFilter.h"
#include "documents/KrDocumentImpl.h"
#include "drawingtabs/KrDocumentTabBar.h"
#include "drawingtabs/KrDrawingTabCtrl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"
#include "userinput/KrUserIOImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <vector>

// GoogleTest finds PrintTo() through the namespace of the argument's type, so it must stand in the
// namespace that holds QString. The macros open and close it when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace drawingtabs_test
{
// One chain that reached the command entry.
struct SentChain
{
  bool plain = false;
  CKrDocument* document = nullptr;
  bool hiddenAllowed = false;
  bool ignoreWhiteSpace = false;
  QStringList values; // "^C" for a cancel value, texts as they are
};

// The static inside an inline function gives one list to all the test sources that include this
// header.
inline std::vector<SentChain>& sentChains()
{
  static std::vector<SentChain> chains;
  return chains;
}

// The command entry that was in place before the recorder. It is null until installParts() stores
// it, so recordingEntry() must not run earlier.
inline KrCommandEntryFn& nextEntry()
{
  static KrCommandEntryFn entry = nullptr;
  return entry;
}

// Stands in for the command entry: it notes the chain, then passes the same arguments on, so
// commands run as they would without it.
inline OdResBufPtr recordingEntry(bool plain, CKrDocument* document, const CKrExpressionParserData* options,
                                  const OdResBufPtr& chain)
{
  SentChain sent;
  sent.plain = plain;
  sent.document = document;
  // A chain may come without options; both flags are then recorded as false.
  sent.hiddenAllowed = options && options->m_bHiddenCommandAllowed;
  sent.ignoreWhiteSpace = options && options->m_bIgnoreWhiteSpace;
  // Values other than cancels, strings and raw texts are skipped, so the list can be shorter than
  // the chain.
  for (OdResBuf* value = chain.get(); value; value = value->next().get())
  {
    if (value->restype() == OdResBuf::kRtCancel)
      sent.values << QStringLiteral("^C");
    else if (value->restype() == OdResBuf::kRtString || value->restype() == OdResBuf::kRtRawText)
      sent.values << QString::fromStdWString(value->getString().c_str());
  }
  // Stored before it is passed on, so a chain sent while this one runs comes after it in the list.
  sentChains().push_back(sent);
  return nextEntry()(plain, document, options, chain);
}

using hub_test::settle;

class DrawingTabsWithHub : public hub_test::HubWithMainWindow
{
protected:
  void TearDown() override
  {
    // An answer that was pushed but not used would otherwise answer a box shown later, in the
    // teardown or in the next test.
    CKrMessageBox::clearTestState();
    HubWithMainWindow::TearDown();
  }
  bool withCommandRoad() const override { return true; }
  void installParts() override
  {
    // The old entry must be read before it is replaced. In the other order nextEntry() would hold
    // the recorder itself, which would then call itself without end.
    nextEntry() = GetKrCommandEntry();
    SetKrCommandEntry(recordingEntry);
    sentChains().clear();
    KrInstallDrawingTabs();
  }
  void uninstallParts() override
  {
    // The reverse of installParts(): the tabs go first, then the earlier entry comes back.
    KrUninstallDrawingTabs();
    SetKrCommandEntry(nextEntry());
  }
  // Wide enough for three tabs without arrows, which the test of the opening order relies on.
  QSize windowSize() const override { return QSize(1200, 800); }

  // A writable copy of a shared drawing, under a name of its own.
  QString copyOf(const QString& sample, const QString& name)
  {
    const QString target = m_drawings.filePath(name);
    // QFile::copy() does not overwrite, so a file left under this name would make it fail. A
    // failed copy gives an empty path.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(OMBREL_DXF_SAMPLES "/") + sample, target))
      return QString();
    // The copy takes over the permissions of its source; a write-protected sample would otherwise
    // give a drawing that cannot be saved.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
  }

  CKrDocument* open(const QString& path)
  {
    CKrDocument* document =
        m_hub->GetKrDocumentManager()->OpenDocument(CKrString(path), nullptr, 0, OdString());
    // Opening leaves work in the event queue; the tabs and the active drawing are read after it
    // has run.
    settle();
    return document;
  }

  // Opens copies of the samples named first.dxf, second.dxf, ... in turn.
  std::vector<CKrDocument*> openSeveral(int count)
  {
    static const char* const kSamples[] = {"examples/colors.dxf", "examples/VP4.dxf", "examples/text.dxf",
                                           "examples/3dface.dxf", "examples/hatches_1.dxf"};
    static const char* const kNames[] = {"first.dxf", "second.dxf", "third.dxf", "fourth.dxf", "fifth.dxf"};
    std::vector<CKrDocument*> opened;
    // The two tables are read in step and hold five entries, so a larger count still opens five.
    // The result keeps the opening order, and a failed open leaves a null in its place.
    for (int i = 0; i < count && i < 5; ++i)
      opened.push_back(open(copyOf(QString::fromLatin1(kSamples[i]), QString::fromLatin1(kNames[i]))));
    return opened;
  }

  CKrDocumentManager* documents() { return m_hub->GetKrDocumentManager(); }
  CKrDocument* active() { return documents()->GetActiveDocument(); }
  // Null while the workspace has no strip, as with FILETABSTATE 0. Fetch it again after the strip
  // is removed and restored rather than keeping the pointer.
  CKrDrawingTabCtrl* strip()
  {
    return dynamic_cast<CKrDrawingTabCtrl*>(m_window->GetWorkspaceImpl()->GetDrawingTabCtrl());
  }
  CKrDocumentTabBar* bar()
  {
    CKrDrawingTabCtrl* tabs = strip();
    return tabs ? tabs->TabBar() : nullptr;
  }
  QStringList tabTexts()
  {
    QStringList texts;
    if (CKrDocumentTabBar* tabs = bar())
      for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
  }
  // Needs the strip to be there, unlike tabTexts(), which gives an empty list without one.
  int tabOf(CKrDocument* document) { return bar()->GetTabIndexByDocumentNumber(document->GetKrNumber()); }

  // The mouse comes over the tab, then presses and releases its left button there.
  void clickTab(int index)
  {
    // Positions are in the bar's own coordinates. The release names the left button as the one
    // that changed but lists no button as still down, as Qt does for a real click.
    const QPoint at = bar()->tabRect(index).center();
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar(), &release);
    settle();
  }

  // Draws one point in the document through the command road.
  void drawLine(CKrDocument* document)
  {
    // The spaces in the raw text act as Enter: the first ends the command name and the last ends
    // the point. kRtNone closes the argument list.
    KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText, L"_POINT 5,5 ", OdResBuf::kRtNone);
    settle();
  }

  // The switch chains sent since the given count.
  std::vector<SentChain> switchesSince(size_t from)
  {
    // Take the count from sentChains().size() just before the action; chains sent earlier, such as
    // those from opening the drawings, then stay out.
    std::vector<SentChain> found;
    for (size_t i = from; i < sentChains().size(); ++i)
      if (sentChains()[i].values.contains(QStringLiteral("_SETACTIVEDOCUMENT")))
        found.push_back(sentChains()[i]);
    return found;
  }

  // The folder is declared before the QDir that is built from its path. It is deleted with the
  // fixture, so the copies last through TearDown().
  QTemporaryDir m_drawingsFolder;
  QDir m_drawings{m_drawingsFolder.path()};
};
} // namespace drawingtabs_test
