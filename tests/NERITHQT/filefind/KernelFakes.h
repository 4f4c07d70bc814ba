// Fakes of the kernel interfaces that file finding and downloads reach:
// profile file locations, drawings with their histories, the status bar.
#pragma once

#include "NullKrDatabase.h"
#include "NullMainFrame.h"
#include "NullProfiles.h"

#include <kernel/KrHistoryStack.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

// The locations are plain public fields that a test fills in. The getters return copies, so a list
// already handed out does not follow later changes, while the next call does.
class FakeSystemFiles : public NullSystemFiles
{
public:
  std::vector<CKrString> support, drawings, menus, fonts;
  CKrString templates, plotStyles, linetypes, multilineStyles, xrefs;

  std::vector<CKrString> GetSupportPath() const override { return support; }
  std::vector<CKrString> GetDrawingsPath() const override { return drawings; }
  std::vector<CKrString> GetMenusPath() const override { return menus; }
  std::vector<CKrString> GetFontsPath() const override { return fonts; }
  CKrString GetPlotStyleTablesPath() const override { return plotStyles; }
  CKrString GetMultilineStylePath() const override { return multilineStyles; }
  CKrString GetLinetypesPath() const override { return linetypes; }
  CKrString GetTemplateDWGPath() const override { return templates; }
  CKrString GetXRefPath() const override { return xrefs; }
};

// The named stacks of a drawing; owns them.
class FakeDatabaseHistory : public CKrDatabaseHistory
{
public:
  // Looks up with find, since operator[] would insert an empty entry for an unknown name. Such a
  // name gives null.
  CKrHistoryStack* Get(const CKrString& name) override
  {
    const auto it = stacks.find(name);
    return it == stacks.end() ? nullptr : it->second.get();
  }
  // Takes ownership of the stack. One already held under the same name is deleted, which leaves
  // pointers from earlier Get calls dangling.
  void Add(const CKrString& name, CKrHistoryStack* stack) override { stacks[name].reset(stack); }

  std::map<CKrString, std::unique_ptr<CKrHistoryStack>> stacks;
};

class FakeDatabase : public NullKrDatabase
{
public:
  OdString prefix;
  mutable FakeDatabaseHistory history;

  CKrDatabaseHistory* GetDatabaseHistory() override { return &history; }
  OdString getDWGPREFIX() const override { return prefix; }
};

// Start, text and stop go into one list so that tests can check their order. Percentages are kept
// apart, so progress reports do not disturb the first and last event.
class FakeStatusBar : public NullStatusBar
{
public:
  std::vector<CKrString> events;
  std::vector<double> percents;

  void StartProgressor(const CKrString& text) override { events.push_back(L"start " + text); }
  void StopProgressor() override { events.push_back(L"stop"); }
  void MeterProgress(double percent) override { percents.push_back(percent); }
  void SetText(const CKrString& text, bool b) override { events.push_back(L"text " + text); }
};

class FakeMainFrame : public NullMainFrame
{
public:
  FakeStatusBar statusBar;

  // Returns the same member on each call, so events add up over the life of the frame.
  CKrStatusBar* GetStatusBar() override { return &statusBar; }
};
