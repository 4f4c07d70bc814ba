// A hub for the main window's tests: documents with windows of their own,
// a profile with real system and display preferences and a settings store,
// application variables, and a record of what was written, asked and opened.
#pragma once

#include "DocumentWindowFakes.h"
#include "NullHostAppServices.h"

#include "preferences/KrPreferencesSystemImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrDocumentManager.h>

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Stands in for the application around a main window under test. A MainWindowHub hands out its own
// profile manager, document manager and host services, so code that asks the hub for them lands in
// these objects. What the window does is kept in plain lists, such as files opened, documents
// closed, text written and boxes asked, which a test reads afterwards. Opening a document records
// the call but adds nothing to ListDocumentManager::documents, so a test fills that list itself.
class WindowedDocument : public FakeDocument
{
public:
  explicit WindowedDocument(OdUInt16 number) : window(std::make_unique<QWidget>()) { setNumber(number); }
  QWidget* GetDocumentWindow() override { return window.get(); }
  const QWidget* GetDocumentWindow() const override { return window.get(); }
  // Owned by the document. If a parent adopts the widget, the document must be destroyed first, or
  // the widget is deleted twice.
  std::unique_ptr<QWidget> window;
};

class ListIterator : public CKrDocumentIterator
{
public:
  bool Done() const override { return m_index >= documents.size(); }
  void Step() override { ++m_index; }
  CKrDocument* Document() const override { return Done() ? nullptr : documents[m_index]; }
  // A document that is not in the list leaves the index at the end, so Done() turns true and
  // Document() gives null.
  void Seek(const CKrDocument* document) override
  {
    for (m_index = 0; m_index < documents.size() && documents[m_index] != document; ++m_index)
    {
    }
  }
  void Start() override { m_index = 0; }
  std::vector<CKrDocument*> documents;

private:
  size_t m_index = 0;
};

class ListDocumentManager : public FakeDocumentManager
{
public:
  OdUInt16 GetDocumentCount() override { return OdUInt16(documents.size()); }
  CKrDocumentIteratorPtr CreateDocumentIterator() override
  {
    // The new object starts with one reference, which kOdRxObjAttach hands to the smart pointer
    // without adding another; counting it again would leak the iterator.
    auto* it = new OdRxObjectImpl<ListIterator>();
    // The iterator walks a copy, so documents added or removed later do not disturb a running
    // loop.
    it->documents = documents;
    return CKrDocumentIteratorPtr(it, kOdRxObjAttach);
  }
  CKrDocument* OpenDocument(const CKrString& fileName, OdCodePageId*, OdUInt64 request, const OdString&) override
  {
    opened << fileName.toQString();
    openFiles << fileName.toQString();
    // A request above 3 is taken as the address of a CKrDocumentRequest that must still be alive.
    // Smaller values are not dereferenced and add no kind or extra, so those two lists can be
    // shorter than opened.
    if (request > 3)
    {
      openKinds.push_back(reinterpret_cast<const CKrDocumentRequest*>(uintptr_t(request))->m_kind);
      openExtras.push_back(reinterpret_cast<const CKrDocumentRequest*>(uintptr_t(request))->m_extra);
    }
    // Counts opens that are nested. If whileOpening opens a second file, opening reaches 2 and
    // maxOpening stays 2; two opens one after the other leave it at 1.
    ++opening;
    maxOpening = std::max(maxOpening, opening);
    if (whileOpening)
      whileOpening(fileName.toQString());
    --opening;
    return nullptr;
  }
  // The match is exact, case included, and gives the active document whichever name was asked for.
  // CloseDocument takes no name out of openFiles, so a closed file is still found.
  CKrDocument* GetDocumentByFileName(const CKrString& fileName) override
  {
    return openFiles.contains(fileName.toQString()) ? active : nullptr;
  }
  void CloseDocument(CKrDocument* document) override { closed.push_back(document); }
  std::vector<CKrDocument*> documents;
  QStringList opened;
  std::vector<int> openKinds;
  // The open flag of each request (the request's last field).
  std::vector<int> openExtras;
  std::vector<CKrDocument*> closed;
  QStringList openFiles;
  // Runs inside each open, as a drawing's start-up that runs the events.
  std::function<void(const QString&)> whileOpening;
  int opening = 0;
  int maxOpening = 0;
};

class MainWindowPreferences : public FakePreferences
{
public:
  CKrPreferencesSystem* System() override { return &system; }
  CKrPreferencesSystemImpl system;
};

class MainWindowProfile : public FakeProfile
{
public:
  MainWindowProfile()
  {
    CKrSettingsImpl::OnCreate();
    settings = std::make_unique<CKrSettingsImpl>(QSettings::UserScope,
                                                 CKrString(folder.filePath(QStringLiteral("profile.xml"))), false);
  }
  CKrPreferences* GetPreferences() override { return &mainPreferences; }
  CKrSettings* GetSettings() override { return settings.get(); }
  MainWindowPreferences mainPreferences;
  // Declared before settings and so destroyed after it: the settings object goes while the folder
  // of its profile.xml still exists.
  QTemporaryDir folder;
  std::unique_ptr<CKrSettingsImpl> settings;
};

class MainWindowProfileManager : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return &profile; }
  // The fixed and the current profile are one object, so a value written through one is seen
  // through the other.
  CKrProfile* ProfileGetFixed() override { return &profile; }
  MainWindowProfile profile;
};

class HostVariables : public MemberHostAppServices
{
public:
  // The object is a member of the hub, so counting references must not end its life.
  void addRef() override {}
  void release() override {}
};

class MainWindowHub : public FakeHub
{
public:
  CKrProfileManager* GetKrProfileManager() override { return &mainProfiles; }
  CKrDocumentManager* GetKrDocumentManager() override { return &list; }
  CKrHostAppServices* GetHostAppServices() override { return &host; }
  CKrMainFrame* GetMainFrame() override { return mainFrame; }
  void Write(const CKrString& text, CKrDocument*) override { written << text.toQString(); }
  // Gives the name back unchanged when it is an existing file, else an empty string. No search
  // folders are tried; a relative name counts from the working directory.
  CKrString FindFile(const CKrString& name, bool, const OdRxObject*, int) override
  {
    return QFileInfo(name.toQString()).isFile() ? name : CKrString();
  }
  // The window mode that the main window reads when it is made.
  void SetTopLevelMode(bool on)
  {
    mainProfiles.profile.settings->Write(CKrString(L"mac_ui"), CKrString(L"top_mode"),
                                         OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(on ? 1 : 0)));
  }
  void SetUserBreak(bool on) override { userBreak = on; }
  // Every box is answered with 0. Text and flags are added together, so boxes[i] belongs to
  // boxFlags[i].
  int MessageBox(const CKrString& text, const CKrString&, unsigned int flags) override
  {
    boxes << text.toQString();
    boxFlags.push_back(flags);
    return 0;
  }

  MainWindowProfileManager mainProfiles;
  ListDocumentManager list;
  HostVariables host;
  CKrMainFrame* mainFrame = nullptr;
  bool userBreak = false;
  QStringList written;
  QStringList boxes;
  std::vector<unsigned> boxFlags;
};
