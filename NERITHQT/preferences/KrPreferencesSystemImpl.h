// The system group (application-wide switches, file names and limits) and the
// user group (working habits).
#pragma once

#include "preferences/KrPreferenceGroup.h"

#include <kernel/KrPreferences.h>

// The top-level window mode has no row: it lives in the fixed profile.
#define KR_PREFERENCES_SYSTEM(X)                                                                                   \
  X(DisplayOLEScale, FlagInt, bool, true, KR_SAVED)                                                                 \
  X(StoreSQLIndex, FlagInt, bool, true, KR_SAVED)                                                                   \
  X(TablesReadOnly, FlagInt, bool, false, KR_SAVED)                                                                 \
  X(EnableStartupDialog, FlagInt, bool, false, KR_SAVED)                                                            \
  X(BeepOnError, FlagInt, bool, false, KR_SAVED)                                                                    \
  X(ShowWarningMessages, FlagInt, bool, false, KR_SAVED)                                                            \
  X(HelpFileName, Text, CKrString, "", KR_SAVED)                                                                    \
  X(UsePerformanceMonitor, FlagInt, bool, false, KR_LOADED)                                                         \
  X(CheckBackBufferIssues, FlagInt, bool, true, KR_SAVED)                                                           \
  X(CheckForKwikupUpdates, FlagInt, bool, true, KR_SAVED)                                                           \
  X(AdditionalSupportPaths, Text, CKrString, "", KR_SAVED)                                                          \
  X(UseDefaultFileLocationSetting, Int, int, 0, KR_LOADED)                                                          \
  X(LoadMFCUI, FlagInt, bool, false, KR_SAVED)                                                                      \
  X(3DMousePlugged, FlagInt, bool, false, KR_LOADED)                                                                \
  X(PrintDialogQuickPreview, FlagInt, bool, false, KR_SAVED)                                                        \
  X(ScaleListFileName, Text, CKrString, "", KR_SAVED)                                                               \
  X(ScaleListIsMetric, FlagInt, bool, true, KR_SAVED)                                                               \
  X(ScaleListRstDlgUseSystem, FlagInt, bool, false, KR_SAVED)                                                       \
  X(OutputMaxLineCount, Int, int, 100, KR_SAVED)                                                                    \
  X(MaxArray, Int, int, 100000, KR_SAVED)                                                                           \
  X(AppCastEnabled, FlagInt, bool, true, KR_SAVED)                                                                  \
  X(ReportMissingXRefsEnabled, FlagInt, bool, true, KR_SAVED)                                                       \
  X(SavedSystemLanguage, Int, int, 0, KR_SAVED)

#define KR_PREFERENCES_USER(X)                                                                                     \
  X(KeyboardAccelerator, Int, int, 0, KR_SAVED)                                                                     \
  X(HyperlinkDisplayCursor, FlagInt, bool, true, KR_SAVED)                                                          \
  X(HyperlinkDisplayTooltip, FlagInt, bool, true, KR_SAVED)                                                         \
  X(SCMTimeValue, Int, int, 250, KR_SAVED)                                                                          \
  X(ToggleLanguages, Text, CKrString, "0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", KR_SAVED)             \
  X(UseFullPath, Int, int, 0, KR_SAVED)                                                                             \
  X(KeepPaperUnits, Int, int, -1, KR_SAVED)                                                                         \
  X(ApplyFilterToLayersToolbar, FlagInt, bool, false, KR_SAVED)                                                     \
  X(DrawingProperties, Text, CKrString, KR_DEFAULT_DRAWING_PROPERTIES, KR_SAVED)                                    \
  X(CmdLinePrompt, Text, CKrString, "", KR_SAVED)

#define KR_DEFAULT_DRAWING_PROPERTIES                                                                              \
  "Description;PartNo;Number;Revision;Material;Weight;Finish;StockSize;UnitOfMeasure;Cost;MakeOrBuy;LeadTime;"     \
  "CheckedBy;CheckedDate;DrawnBy;DrawnDate;EngineeringApproval;EngAppDate;ManufacturingApproval;MfgAppDate;"       \
  "QAApproval;QAAppDate;Vendor;VendorNo;Client;Project;Status;DateCompleted;CompanyName;Department;Division;"      \
  "Group;Author;Owner;Source"

class CKrPreferencesSystemImpl : public CKrPreferencesSystem, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  // The names of the top-level window mode: group "mac_ui", keys "top_mode"
  // and "top_mode_next", the old place "preferences_system"/"TopLevelMode".
  struct TopLevelModeStrings
  {
    CKrString m_group;
    CKrString m_key;
    CKrString m_nextKey;
    CKrString m_oldGroup;
    CKrString m_oldKey;
  };
  static const TopLevelModeStrings& TopLevelMode_Strings();

  CKrPreferencesSystemImpl();

  // The mode in force, from the fixed profile's store; a value still kept in
  // the current profile is moved there on the first read.
  bool GetTopLevelMode() const override;
  // Recorded for the next start: the fixed profile takes it when it is saved.
  void SetTopLevelMode(const bool& on) override;

  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_SYSTEM)

protected:
  // The output line limit reaches every open drawing at once.
  void OnChanged(int index, bool changed) override;
};

class CKrPreferencesUserImpl : public CKrPreferencesUser, public CKrPreferenceGroup
{
public:
  static const CKrString s_GroupName;
  CKrPreferencesUserImpl();
  KR_PREFERENCE_GROUP_MEMBERS(KR_PREFERENCES_USER)
};
