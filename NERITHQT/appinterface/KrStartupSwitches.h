// The start-up switches: parsed from the process arguments (or from an
// argument list handed over by a second instance).
#pragma once

#include <kernel/KrString.h>

#include <QDir>
#include <QStringList>

#include <cstdint>
#include <set>
#include <vector>

class CKrStartupSwitches
{
public:
  // The kind of an argument; a value mode waits for the next argument.
  enum Mode : std::int32_t
  {
    kNoSwitch = 0,           // a bare argument, taken as the drawing
    kScript = 1,             // -b, -m
    kTemplate = 2,           // -t
    kHardwareConfig = 3,     // -c
    kView = 4,               // -v
    kSupportFolders = 5,     // -s, folders joined with ';'
    kDefaultPointing = 6,    // -r
    kNoLogo = 7,             // -nologo
    kProfile = 8,            // -p
    kNoSSM = 9,              // -nossm
    kSheetSet = 10,          // -set
    kWorkspace = 11,         // -w
    kPlotFile = 12,          // -pl
    kIgnoreAllAsserts = 13,  // -ia
    kShowAllAsserts = 14,    // -sa
    kDrawing = 15,           // -d
    kMinimized = 16,         // -i
    kAutomation = 17,        // -embedding
    kPerformanceMonitor = 18,  // -perfmon
    kVersion = 19,           // --version; a following argument is the drawing
    kActiveX = 20,           // -activex, only where the product supports it
    kHidden = 21,            // -h
    kMigration = 22,         // -migration
    kResetProfile = 23,      // -resetprofile
    kSkipDriverWarnings = 24 // -skipdriverwarnings
  };

  // The fields whose getters have been called once.
  enum Field
  {
    kFieldScript,
    kFieldTemplate,
    kFieldHardwareConfig,
    kFieldView,
    kFieldSupportFolders,
    kFieldProfile,
    kFieldSheetSet,
    kFieldWorkspace,
    kFieldDrawing,
    kFieldPlotFile
  };

  // Parses arguments 1 to count - 1 (element 0, the program path, is never
  // read). Without a vector the texts come from list (the hand-over form).
  CKrStartupSwitches(int& count, char** arguments, QStringList list = QStringList());
  virtual ~CKrStartupSwitches() = default;

  // The mode of an argument; kNoSwitch when it is none.
  Mode GetMode(const CKrString& argument) const;
  static Mode ModeOf(const CKrString& argument);

  // The argument list (the program path first) with the drawing and every
  // file or folder a switch names made absolute against base, read as the
  // constructor reads them; everything else stays as given.
  static QStringList WithAbsolutePaths(const QStringList& arguments, const QDir& base);
  // Applies a value (empty for a flag) to the pending mode, which it clears;
  // false when the value is itself a switch, and the mode stays pending.
  bool GetValue(Mode& mode, const CKrString& value);
  // True when argument is "-" followed by name, ignoring case.
  static bool CheckParameterByMode(const CKrString& argument, const CKrString& name);

  // The script and the drawing are searched through the hub on the first
  // call; a file that is not found is reported once and the field emptied.
  const CKrString& GetScript();
  const CKrString& GetTemplate();
  const CKrString& GetHardwareConfiguration();
  const CKrString& GetView();
  const std::vector<CKrString>& GetSupportFolders();
  const CKrString& GetProfile();
  const CKrString& GetSheetSet();
  const CKrString& GetWorkspace();
  const CKrString& GetDrawingFile();
  const CKrString& GetPlotFile();

  bool IsDefaultPointingDevice() const { return m_defaultPointingDevice; }
  bool IsNoLogo() const { return m_noLogo; }
  bool IsMinimized() const { return m_minimized; }
  bool IsHidden() const { return m_hidden; }
  bool IsNoSSM() const { return m_noSSM; }
  bool IsIgnoreAllAsserts() const { return m_ignoreAllAsserts; }
  bool IsAutomation() const { return m_automation; }
  bool IsPerformanceMonitor() const { return m_performanceMonitor; }
  bool ShowVersionInformation() const { return m_showVersionInformation; }
  bool IsIgnoreBlacklist() const { return m_skipDriverWarnings; }
  bool IsMigration() const { return m_migration; }
  bool IsResetProfile() const { return m_resetProfile; }

  void SetScript(const CKrString& value) { m_script = value; }
  void SetTemplate(const CKrString& value) { m_template = value; }
  void SetHardwareConfiguration(const CKrString& value) { m_hardwareConfiguration = value; }
  void SetView(const CKrString& value) { m_view = value; }
  void SetSupportFolders(const CKrString& value);
  void SetProfile(const CKrString& value) { m_profile = value; }
  void SetSheetSet(const CKrString& value) { m_sheetSet = value; }
  void SetWorkspace(const CKrString& value) { m_workspace = value; }
  void SetDrawingFile(const CKrString& value);
  void SetPlotFile(const CKrString& value) { m_plotFile = value; }

  void SetIsDefaultPointingDevice() { m_defaultPointingDevice = true; }
  void SetIsNoLogo() { m_noLogo = true; }
  void SetIsMinimized() { m_minimized = true; }
  void SetIsHidden() { m_hidden = true; }
  void SetIsNoSSM() { m_noSSM = true; }
  void SetIsIgnoreAllAsserts(bool value) { m_ignoreAllAsserts = value; }
  void SetIsAutomation() { m_automation = true; }
  void SetIsPerformanceMonitor() { m_performanceMonitor = true; }
  void SetShowVersionInformation() { m_showVersionInformation = true; }
  void SetIsIgnoreBlacklist(bool value) { m_skipDriverWarnings = value; }
  void SetIsMigration() { m_migration = true; }
  void SetIsResetProfile() { m_resetProfile = true; }

  bool HasValid(Field field) const { return m_validated.count(field) != 0; }
  void SetHasValid(Field field) { m_validated.insert(field); }

private:
  const CKrString& validatedText(Field field, const CKrString& text);
  // Searches the file through the hub; reports it with the message when it
  // is missing and answers the found path or an empty text.
  CKrString findOrReport(const CKrString& name, const char* message) const;

  CKrString m_script;
  CKrString m_template;
  CKrString m_hardwareConfiguration;
  CKrString m_view;
  std::vector<CKrString> m_supportFolders;
  bool m_defaultPointingDevice = false;
  bool m_noLogo = false;
  bool m_minimized = false;
  bool m_hidden = false;
  CKrString m_profile;
  bool m_noSSM = false;
  CKrString m_sheetSet;
  CKrString m_workspace;
  CKrString m_drawing;
  CKrString m_plotFile;
  std::set<Field> m_validated;
  bool m_ignoreAllAsserts = true;
  bool m_automation = false;
  bool m_performanceMonitor = false;
  bool m_showVersionInformation = false;
  bool m_skipDriverWarnings = false;
  bool m_migration = false;
  bool m_resetProfile = false;
};
