// A fresh home with a real profile manager and a current profile whose menu
// file and workspace folder are the test's own, a main window that has a
// command window, an active drawing, and a record of every command string
// that reaches the command entry.
#pragma once

#include "KrProfileManagerFixture.h"
#include "NullKrDatabase.h"
#include "NullMainFrame.h"

#include "DocumentWindowFakes.h"

#include "commandline/KrCommandWindow.h"
#include "customization/KrUIImpl.h"
#include "files/KrSystemFilesImpl.h"

#include <kernel/KrMessageBox.h>
#include <kernel/KrSendCommand.h>

#include <QAction>
#include <QCoreApplication>
#include <QDomDocument>
#include <QMenu>
#include <QWidget>

#include <memory>

struct UICommandSent
{
  bool plainParser;
  CKrDocument* document;
  QString text;
};

class CustomizationFixture : public ProfilesFixture
{
protected:
  class Frame : public NullMainFrame
  {
  public:
    QWidget* GetQWidget() override { return widget.get(); }
    std::unique_ptr<QWidget> widget;
  };

  class Hub : public ProfilesHub
  {
  public:
    CKrMainFrame* GetMainFrame() override { return frame; }
    CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
    CKrMainFrame* frame = nullptr;
    FakeDocumentManager documents;
  };

  void SetUp() override
  {
    ProfilesFixture::SetUp();
    uiHub.manager = manager.get();
    SetKrSystemServices(&uiHub);
    sent().clear();
    SetKrCommandEntry(&CustomizationFixture::record);
    CKrMessageBox::setTestMode(true);
    CKrMessageBox::clearTestState();
    addFixed();
    profile = addProfile(L"Test");
    manager->ProfileSetCurrent(profile);
    userFolder = home() + "/user";
    workspaceFolder = userFolder + "/Workspace";
    QDir().mkpath(workspaceFolder);
  }

  void TearDown() override
  {
    root.reset();
    frame.widget.reset();
    drawing.setDatabase(nullptr);
    database.release();
    SetKrCommandEntry(nullptr);
    CKrMessageBox::setTestMode(false);
    ProfilesFixture::TearDown();
  }

  // The main window with a command window, as the program's window has one.
  void makeMainWindow()
  {
    frame.widget = std::make_unique<QWidget>();
    new CKrCommandWindow(false, frame.widget.get());
    uiHub.frame = &frame;
  }
  void openDrawing()
  {
    if (database.isNull())
      database = OdSmartPtr<CKrDatabase>(new NullKrDatabase, kOdRxObjAttach);
    drawing.setDatabase(database.get());
    uiHub.documents.active = &drawing;
  }

  static QString fixture(const QString& name)
  {
    return QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/customization/fixtures/") + name;
  }
  // Copies a fixture into the user's folder (or a workspace file into its folder).
  QString install(const QString& name, const QString& as = QString(), bool workspace = false)
  {
    const QString target = (workspace ? workspaceFolder : userFolder) + "/" + (as.isEmpty() ? name : as);
    QFile::remove(target);
    QFile::copy(fixture(name), target);
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return target;
  }
  // The profile points at the user's main file and workspace folder.
  void useMainFile(const QString& path)
  {
    profile->GetSystemFilesImpl()->SetMenuFile(CKrString(path));
    profile->GetSystemFilesImpl()->SetWorkspacePath({CKrString(workspaceFolder)});
  }
  void load()
  {
    root.reset(new CKrUIImpl);
    root->LoadInterface();
  }
  // The main file with its partial file and the workspace files "One" and,
  // unless oneWorkspace, "Two" as the profile's files; the main file's path.
  QString installMainFiles(bool oneWorkspace = false)
  {
    const QString mainFile = install("main.xml");
    install("partial.xml");
    install("one.xml", QString(), true);
    if (!oneWorkspace)
      install("two.xml", QString(), true);
    useMainFile(mainFile);
    return mainFile;
  }

  // The program's start on a main window: the window, then the root on it;
  // the hub's frame and UI are the two.
  template <class Window, class LiveHub>
  void startOnWindow(std::unique_ptr<Window>& window, LiveHub& hub)
  {
    window = std::make_unique<Window>();
    window->SetInitialized(true);
    hub.frame = window.get();
    root.reset(new CKrUIImpl);
    hub.ui = root.get();
    root->OnMainFrameCreated(window.get());
    window->show();
    QCoreApplication::processEvents();
  }
  // The program's end: the root leaves the window, both go, and so does what they left for deletion.
  template <class Window, class LiveHub>
  void stopOnWindow(std::unique_ptr<Window>& window, LiveHub& hub)
  {
    root->OnMainFrameAboutToDestroy();
    root.reset();
    hub.ui = nullptr;
    window.reset();
    hub.frame = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static std::vector<UICommandSent>& sent()
  {
    static std::vector<UICommandSent> commands;
    return commands;
  }

  std::unique_ptr<CKrUIImpl> root;
  Hub uiHub;
  Frame frame;
  FakeDocument drawing;
  OdSmartPtr<CKrDatabase> database;
  CKrProfileImpl* profile = nullptr;
  QString userFolder;
  QString workspaceFolder;

private:
  static OdResBufPtr record(bool plainParser, CKrDocument* document, const CKrSystemServices::CKrExpressionParserData*,
                            const OdResBufPtr& chain)
  {
    QString text;
    for (OdResBuf* value = chain.get(); value; value = value->next().get())
      if (value->restype() == 1000 || value->restype() == 5005)
        text += (text.isEmpty() ? QString() : QStringLiteral("|")) + QString::fromStdWString(value->getString().c_str());
    sent().push_back({plainParser, document, text});
    return OdResBufPtr();
  }
};

// The menu's action of the text, or of the text followed by a tab and a shortcut; none when there is none.
inline QAction* MenuEntry(QMenu& menu, const QString& text)
{
  for (QAction* action : menu.actions())
    if (action->text() == text || action->text().startsWith(text + "\t"))
      return action;
  return nullptr;
}

// Two XML trees equal element by element: names, attributes (in any order)
// and child elements in order; comments and white space do not count.
inline bool SameXml(const QDomElement& a, const QDomElement& b, QString* where)
{
  if (a.tagName() != b.tagName())
  {
    *where = a.tagName() + " / " + b.tagName();
    return false;
  }
  const QDomNamedNodeMap aa = a.attributes();
  const QDomNamedNodeMap bb = b.attributes();
  if (aa.count() != bb.count())
  {
    *where = a.tagName() + " attributes";
    return false;
  }
  for (int i = 0; i < aa.count(); ++i)
  {
    const QDomAttr attribute = aa.item(i).toAttr();
    if (b.attribute(attribute.name(), QStringLiteral("\x01")) != attribute.value())
    {
      *where = a.tagName() + "@" + attribute.name();
      return false;
    }
  }
  QDomElement x = a.firstChildElement();
  QDomElement y = b.firstChildElement();
  for (; !x.isNull() && !y.isNull(); x = x.nextSiblingElement(), y = y.nextSiblingElement())
    if (!SameXml(x, y, where))
      return false;
  if (!x.isNull() || !y.isNull())
  {
    *where = a.tagName() + " children";
    return false;
  }
  return true;
}

inline QDomElement ReadXmlRoot(const QString& path)
{
  QDomDocument document;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly))
    document.setContent(&file);
  return document.documentElement();
}
