// Fakes of the command side of a document for the reactor tests: commands,
// a document that is its own command context, the pick-first set, the
// display device, the input modes, the main window and the host services.
#pragma once

#include "AppsFakes.h"
#include "NullHostAppServices.h"
#include "NullMainFrame.h"
#include "NullUI.h"

#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrSelectionSet.h>

#include <kit/EdCommand.h>
#include <kit/EdCommandContext.h>

// The test picks the name and the flags; the local name is derived, so "LINE" gives "local LINE"
// and the two names can't be mistaken for each other. Running the command leaves no trace.
class FakeCommand : public OdEdCommand
{
public:
  FakeCommand(const wchar_t* name, OdUInt32 flags) : m_name(name), m_flags(flags) {}
  OdString groupName() const override { return L"TEST"; }
  OdString globalName() const override { return m_name; }
  OdString localName() const override { return OdString(L"local ") + m_name; }
  OdUInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext*) override {}

  OdString m_name;
  OdUInt32 m_flags;
};
// The static wrapper supplies reference counting that deletes nothing, so a command can be a local
// or a member. It must outlive each smart pointer that refers to it.
typedef OdStaticRxObject<FakeCommand> Command;

class FakeSelectionSet : public CKrSelectionSet
{
public:
  // Derived from the count, which a test sets directly: with m_count at 2 the set is not empty
  // until Clear brings it back to 0.
  bool IsEmpty() const override { return m_count == 0; }
  void Clear() override { m_count = 0; }
  void SetRemoveMode(bool remove) override { m_removeMode = remove; }

  int m_count = 0;
  // Starts as true so that a call with false shows as a change; a call with true can't be told
  // from no call.
  bool m_removeMode = true;
};

// The three calls write to one log, so a test can check their order as well as their number. The
// end of a command is logged as "reset".
class FakeDisplayDevice : public CKrDisplayDevice
{
public:
  void OnCommandEnded() override { m_log.push_back("reset"); }
  void UpdateView() override { m_log.push_back("update"); }
  void RefreshGraphics() override { m_log.push_back("refresh"); }
  std::vector<std::string> m_log;
};

class FakeInputPoints : public CKrInputPointManager
{
public:
  // The mode goes into the entry as a decimal number, so 33 is logged as "osmode 33".
  void SetCurrentOSMODE(int osmode) override { m_log.push_back("osmode " + std::to_string(osmode)); }
  void EnableOtrackCalculation(bool on) override { m_log.push_back(std::string("otrack ") + (on ? "on" : "off")); }
  void EnableOrthoCalculation(bool on) override { m_log.push_back(std::string("ortho ") + (on ? "on" : "off")); }
  std::vector<std::string> m_log;
};

class FakeDocumentWindow : public CKrDocumentWindow
{
public:
  void setCurrentFile(const CKrString& fileName, bool readOnly) override
  {
    // A writable file gets no suffix: "a.dwg" opened for writing is logged as "a.dwg", opened
    // read-only as "a.dwg read-only".
    m_files.push_back(narrow(fileName) + (readOnly ? " read-only" : ""));
  }
  std::vector<std::string> m_files;
};

// A document that is at the same time its own command context.
class CommandDocument : public FakeDocument, public OdEdCommandContext
{
public:
  // Counting is switched off because the test owns the object; a smart pointer that lets go of it
  // must not delete it.
  void addRef() override {}
  void release() override {}
  // Answers with the class of CKrDocument, so a run-time class check made through the command
  // context still finds a document.
  OdRxClass* isA() const override { return CKrDocument::desc(); }
  OdEdUserIO* userIO() override { return nullptr; }
  // Hands out a bare pointer that holds no reference, so the database must be kept alive elsewhere
  // while a caller uses it.
  OdRxObject* baseDatabase() override { return GetKrDatabase().get(); }

  CKrSelectionSet* GetKrMainSelectionSet() override { return m_pPickfirst; }
  CKrInputPointManager* GetKrInputPointManager() override { return m_pInputPoints; }
  CKrDocumentWindow* GetKrDocumentWindow() override { return m_pWindowObject; }
  // Keeps each value in order: a matched pair leaves {true, false}, and a missing second call
  // shows as a lone true.
  void SetInsideModelessOperation(bool inside) override { m_modeless.push_back(inside); }
  void SetDisplayDevice(CKrDisplayDevice* device) { m_pKrDisplayDevice = device; }

  // These three are borrowed and start as null, which stands for a document without that part. A
  // test that sets one must keep the object alive.
  CKrSelectionSet* m_pPickfirst = nullptr;
  CKrInputPointManager* m_pInputPoints = nullptr;
  CKrDocumentWindow* m_pWindowObject = nullptr;
  std::vector<bool> m_modeless;
};

class FakeStatusBar : public NullStatusBar
{
public:
  void OnOSNAPChanged(bool on, bool any) override
  {
    // Both arguments end up in one entry: (true, false) is logged as "osnap on none".
    m_log.push_back(std::string("osnap ") + (on ? "on" : "off") + (any ? " any" : " none"));
  }
  void OnORTHOChanged(bool on) override { m_log.push_back(std::string("ortho ") + (on ? "on" : "off")); }
  void OnPOLARChanged(bool on) override { m_log.push_back(std::string("polar ") + (on ? "on" : "off")); }
  void OnENTTRACKChanged(bool on) override { m_log.push_back(std::string("enttrack ") + (on ? "on" : "off")); }
  void OnDYNChanged(bool on) override { m_log.push_back(std::string("dyn ") + (on ? "on" : "off")); }
  // The entry holds just the variable's name; which database sent the change is not recorded.
  void sysVarChanged(OdDbDatabase*, const CKrString& name) override { m_log.push_back("var " + narrow(name)); }
  std::vector<std::string> m_log;
};

class FakePropertiesWindow : public CKrPropertiesWindow
{
public:
  void UpdateProperties() override { m_log.push_back("update"); }
  void On_PICKADD_Changed() override { m_log.push_back("pickadd"); }
  std::vector<std::string> m_log;
};

class FakeMainFrame : public NullMainFrame
{
public:
  // The bar and the properties window are members, so these getters don't return null and the
  // pointers last as long as the frame.
  CKrStatusBar* GetStatusBar() override { return &m_bar; }
  CKrPropertiesWindow* GetPropertiesWindow() override { return &m_properties; }
  void OnLOCKUIChanged() override { ++m_lockui; }

  FakeStatusBar m_bar;
  FakePropertiesWindow m_properties;
  int m_lockui = 0;
};

// Every application variable kept in a member.
class FakeHostAppServices : public MemberHostAppServices
{
public:
  // Empty for the same reason as in CommandDocument: the test owns the object and no smart pointer
  // may delete it.
  void addRef() override {}
  void release() override {}
};

// Each service is a borrowed pointer that is null until the test sets it, so a test can also run
// with any of them absent.
class ReactorHub : public FakeHub
{
public:
  CKrMainFrame* GetMainFrame() override { return m_pFrame; }
  CKrHostAppServices* GetHostAppServices() override { return m_pHost; }
  CKrProfileManager* GetKrProfileManager() override { return m_pProfiles; }

  CKrMainFrame* m_pFrame = nullptr;
  CKrHostAppServices* m_pHost = nullptr;
  CKrProfileManager* m_pProfiles = nullptr;
};

// A command context that is no document.
class FakeCommandContextOnly : public OdEdCommandContext
{
public:
  OdEdUserIO* userIO() override { return nullptr; }
  // With no database and no document class reported through isA, this is the counterpart of
  // CommandDocument for code that must cope with a context that isn't a document.
  OdRxObject* baseDatabase() override { return nullptr; }
};
