/*
 * Parses a command line into stored values and marks that getters hand out later. The constructor
 * walks the arguments once, classifying them through ModeOf and storing through GetValue, while a
 * pending mode ties a switch to the value after it. WithAbsolutePaths makes the same walk over a
 * copy of the list and rewrites its paths, so both walks must agree on which switches take a
 * value. The script and the drawing are searched for on the first read after the service hub is
 * registered, and the validity marks keep that search from running again.
 */
#include "appinterface/KrStartupSwitches.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>
#include <kit/DbBaseHostAppServices.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace
{
// Two names may share one mode, as b and m do for the script; a later switch then overwrites the
// value of an earlier one.
struct SwitchName
{
  const wchar_t* name;
  CKrStartupSwitches::Mode mode;
};

// Written as "-" and the name; "--version" is matched apart.
const SwitchName kSwitchNames[] = {
    {L"b", CKrStartupSwitches::kScript},
    {L"m", CKrStartupSwitches::kScript},
    {L"t", CKrStartupSwitches::kTemplate},
    {L"c", CKrStartupSwitches::kHardwareConfig},
    {L"v", CKrStartupSwitches::kView},
    {L"s", CKrStartupSwitches::kSupportFolders},
    {L"r", CKrStartupSwitches::kDefaultPointing},
    {L"nologo", CKrStartupSwitches::kNoLogo},
    {L"p", CKrStartupSwitches::kProfile},
    {L"nossm", CKrStartupSwitches::kNoSSM},
    {L"set", CKrStartupSwitches::kSheetSet},
    {L"w", CKrStartupSwitches::kWorkspace},
    {L"pl", CKrStartupSwitches::kPlotFile},
    {L"ia", CKrStartupSwitches::kIgnoreAllAsserts},
    {L"sa", CKrStartupSwitches::kShowAllAsserts},
    {L"d", CKrStartupSwitches::kDrawing},
    {L"i", CKrStartupSwitches::kMinimized},
    {L"embedding", CKrStartupSwitches::kAutomation},
    {L"perfmon", CKrStartupSwitches::kPerformanceMonitor},
    {L"activex", CKrStartupSwitches::kActiveX},
    {L"h", CKrStartupSwitches::kHidden},
    {L"migration", CKrStartupSwitches::kMigration},
    {L"resetprofile", CKrStartupSwitches::kResetProfile},
    {L"skipdriverwarnings", CKrStartupSwitches::kSkipDriverWarnings},
};

// True for switches that stand alone. A new switch without a value must be listed here, or both
// walks would take the argument after it as its value. kVersion is left out because a drawing may
// follow it.
bool isFlag(CKrStartupSwitches::Mode mode)
{
  switch (mode)
  {
  case CKrStartupSwitches::kDefaultPointing:
  case CKrStartupSwitches::kNoLogo:
  case CKrStartupSwitches::kNoSSM:
  case CKrStartupSwitches::kIgnoreAllAsserts:
  case CKrStartupSwitches::kShowAllAsserts:
  case CKrStartupSwitches::kMinimized:
  case CKrStartupSwitches::kAutomation:
  case CKrStartupSwitches::kPerformanceMonitor:
  case CKrStartupSwitches::kActiveX:
  case CKrStartupSwitches::kHidden:
  case CKrStartupSwitches::kMigration:
  case CKrStartupSwitches::kResetProfile:
  case CKrStartupSwitches::kSkipDriverWarnings:
    return true;
  default:
    return false;
  }
}

// Without the resources object the answer is no, and ModeOf then reports "-activex" as no switch
// at all.
bool activeXSupported()
{
  const CKrResources* resources = GetKrResources();
  return resources && resources->IsActiveXSupported();
}

// The modes whose value is a file or, for the support folders, a list of folders.
bool namesPaths(CKrStartupSwitches::Mode mode)
{
  switch (mode)
  {
  case CKrStartupSwitches::kScript:
  case CKrStartupSwitches::kTemplate:
  case CKrStartupSwitches::kHardwareConfig:
  case CKrStartupSwitches::kSupportFolders:
  case CKrStartupSwitches::kSheetSet:
  case CKrStartupSwitches::kPlotFile:
  case CKrStartupSwitches::kDrawing:
  case CKrStartupSwitches::kVersion:
    return true;
  default:
    return false;
  }
}

// An empty path stays empty, since joining it to the base would turn it into the base folder
// itself. With base /work/x, "../a.dwg" becomes /work/a.dwg.
QString absolutePath(const QString& path, const QDir& base)
{
  return path.isEmpty() || QDir::isAbsolutePath(path) ? path : QDir::cleanPath(base.absoluteFilePath(path));
}
}

// Returns a list of the same length and order, with relative file and folder arguments resolved
// against base. For base /work, "-b a.scr -p name" becomes "-b /work/a.scr -p name", as a profile
// is not a path.
QStringList CKrStartupSwitches::WithAbsolutePaths(const QStringList& arguments, const QDir& base)
{
  QStringList result = arguments;
  Mode pending = kNoSwitch;
  // Index 0 is the program itself and is left alone.
  for (int i = 1; i < result.size(); ++i)
  {
    QString& text = result[i];
    const Mode mode = ModeOf(CKrString(text));
    if (pending != kNoSwitch)
    {
      // A switch in the place of a value is refused and the value still awaited.
      if (!text.isEmpty() && mode != kNoSwitch)
        continue;
      // Each folder is resolved on its own, because the joined text is not one path: with base
      // /work, "a;/b" becomes "/work/a;/b".
      if (pending == kSupportFolders)
      {
        QStringList folders = text.split(QLatin1Char(';'));
        for (QString& folder : folders)
          folder = absolutePath(folder, base);
        text = folders.join(QLatin1Char(';'));
      }
      else if (namesPaths(pending))
        text = absolutePath(text, base);
      // An accepted value ends the wait even when it was empty or not a path.
      pending = kNoSwitch;
      continue;
    }
    // An argument that is neither a switch nor a value is a drawing name, so it is resolved too.
    if (mode == kNoSwitch)
      text = absolutePath(text, base);
    else if (!isFlag(mode))
      pending = mode;
  }
  return result;
}

// Reads from the vector when there is one, otherwise from the list. For "prog -t a.dwt b.dwg", -t
// leaves the template pending, a.dwt fills it, and b.dwg, with nothing pending, becomes the
// drawing.
CKrStartupSwitches::CKrStartupSwitches(int& count, char** arguments, QStringList list)
{
  // Cleared before the walk, because a drawing that exists sets it again from GetValue.
  CKrUtils::SetWorkingDirPath(CKrString());

  // The framework's list is decoded properly; the vector is the fallback.
  const QStringList decoded = (arguments && QCoreApplication::instance()) ? QCoreApplication::arguments()
                                                                          : QStringList();
  Mode pending = kNoSwitch;
  for (int i = 1; i < count; ++i)
  {
    // Stays empty when the list is shorter than count; the argument is then handled as an empty
    // one.
    QString text;
    if (arguments)
      text = i < decoded.size() ? decoded.at(i) : QString::fromLocal8Bit(arguments[i]);
    else if (i < list.size())
      text = list.at(i);
    const CKrString argument(text);

    if (pending != kNoSwitch)
    {
      // A refused value is dropped; the switch waits for the next argument.
      GetValue(pending, argument);
      continue;
    }
    pending = GetMode(argument);
    if (isFlag(pending))
    {
      // Flags take effect at once; GetValue also resets pending, so the next argument starts
      // afresh.
      GetValue(pending, CKrString());
    }
    else if (pending == kNoSwitch)
    {
      // GetValue picks the field by mode, so a bare argument is given the drawing mode first. With
      // several bare arguments the last one remains the drawing.
      pending = kDrawing;
      GetValue(pending, argument);
    }
    else if (pending == kVersion)
    {
      // Set here because no argument may follow. The mode stays pending, so an argument that does
      // follow is taken as the drawing.
      SetShowVersionInformation();
    }
  }
}

CKrStartupSwitches::Mode CKrStartupSwitches::GetMode(const CKrString& argument) const { return ModeOf(argument); }

CKrStartupSwitches::Mode CKrStartupSwitches::ModeOf(const CKrString& argument)
{
  if (argument == L"--version")
    return kVersion;
  for (const SwitchName& s : kSwitchNames)
  {
    if (CheckParameterByMode(argument, s.name))
      return s.mode == kActiveX && !activeXSupported() ? kNoSwitch : s.mode;
  }
  return kNoSwitch;
}

// Compares the whole argument, ignoring case, so "-P" matches p while "-pl" does not.
bool CKrStartupSwitches::CheckParameterByMode(const CKrString& argument, const CKrString& name)
{
  return argument.equalNoCase(L"-" + name);
}

// Stores value under mode and resets mode to kNoSwitch. When value is itself a switch it returns
// false and leaves mode as it was, which keeps the caller waiting.
bool CKrStartupSwitches::GetValue(Mode& mode, const CKrString& value)
{
  if (!value.isEmpty() && GetMode(value) != kNoSwitch)
    return false;

  switch (mode)
  {
  case kScript: m_script = value; break;
  case kTemplate: m_template = value; break;
  case kHardwareConfig: m_hardwareConfiguration = value; break;
  case kView: m_view = value; break;
  case kSupportFolders: SetSupportFolders(value); break;
  case kProfile: m_profile = value; break;
  case kSheetSet: m_sheetSet = value; break;
  case kWorkspace: m_workspace = value; break;
  case kPlotFile: m_plotFile = value; break;
  case kDefaultPointing: SetIsDefaultPointingDevice(); break;
  case kNoLogo: SetIsNoLogo(); break;
  case kNoSSM: SetIsNoSSM(); break;
  // This and the next case write one shared setting, so the later switch on the command line wins.
  case kIgnoreAllAsserts: SetIsIgnoreAllAsserts(true); break;
  case kShowAllAsserts: SetIsIgnoreAllAsserts(false); break;
  case kMinimized: SetIsMinimized(); break;
  case kAutomation: SetIsAutomation(); break;
  case kPerformanceMonitor: SetIsPerformanceMonitor(); break;
  case kHidden: SetIsHidden(); break;
  case kMigration: SetIsMigration(); break;
  case kResetProfile: SetIsResetProfile(); break;
  case kSkipDriverWarnings: SetIsIgnoreBlacklist(true); break;
  case kVersion:
    SetShowVersionInformation();
    [[fallthrough]];  // the value is the drawing
  case kDrawing:
  {
    SetDrawingFile(value);
    const QFileInfo file(value.toQString());
    // The working folder follows the drawing only if the file exists: /work/a.dwg gives /work.
    // Otherwise the folder set before stays.
    if (!value.isEmpty() && file.isFile())
      CKrUtils::SetWorkingDirPath(file.absolutePath());
    break;
  }
  case kActiveX:
    if (CKrOMAPIManager* manager = GetKrOMAPIManager())
      manager->fCKrStartupSwitches_GetValue_SetActivexMode();
    break;
  default:
    break;
  }
  mode = kNoSwitch;
  return true;
}

void CKrStartupSwitches::SetSupportFolders(const CKrString& value)
{
  m_supportFolders = value.SplitW(L';');
}

// Trailing blanks are cut, so a name made of blanks alone counts as no drawing.
void CKrStartupSwitches::SetDrawingFile(const CKrString& value)
{
  m_drawing = value;
  m_drawing.trimRight();
}

// Marks the field and returns the same reference it was given, so callers must pass a member, not
// a temporary.
const CKrString& CKrStartupSwitches::validatedText(Field field, const CKrString& text)
{
  SetHasValid(field);
  return text;
}

// Callers must have checked that the hub exists. The message arrives as untranslated source text
// and is translated here, under the same context name it was marked with. The result is empty when
// nothing was found.
CKrString CKrStartupSwitches::findOrReport(const CKrString& name, const char* message) const
{
  CKrSystemServices* hub = GetKrSystemServices();
  const CKrString found = hub->FindFile(name, false, nullptr, OdDbBaseHostAppServices::kDefault);
  if (found.isEmpty())
  {
    const QString text = QCoreApplication::translate("CKrStartupSwitches", message).arg(name.toQString());
    hub->MessageBox(text, QCoreApplication::translate("CKrStartupSwitches", "Error"), 0);
  }
  return found;
}

const CKrString& CKrStartupSwitches::GetScript()
{
  // Searching needs the hub; before it is registered the name stays as typed.
  if (HasValid(kFieldScript) || m_script.isEmpty() || !GetKrSystemServices())
    return m_script;
  // The found path replaces the typed name. After a failed search the field is empty and marked,
  // so later calls return empty without a second message.
  m_script = findOrReport(m_script, QT_TRANSLATE_NOOP("CKrStartupSwitches", "Cannot find script %1"));
  SetHasValid(kFieldScript);
  return m_script;
}

const CKrString& CKrStartupSwitches::GetDrawingFile()
{
  // Leaving early sets no mark, so a call made before the hub exists does not use up the search.
  if (HasValid(kFieldDrawing) || m_drawing.isEmpty() || !GetKrSystemServices())
    return m_drawing;
  m_drawing = findOrReport(m_drawing, QT_TRANSLATE_NOOP("CKrStartupSwitches", "Cannot find drawing %1."));
  SetHasValid(kFieldDrawing);
  return m_drawing;
}

const CKrString& CKrStartupSwitches::GetTemplate() { return validatedText(kFieldTemplate, m_template); }
const CKrString& CKrStartupSwitches::GetHardwareConfiguration()
{
  return validatedText(kFieldHardwareConfig, m_hardwareConfiguration);
}
const CKrString& CKrStartupSwitches::GetView() { return validatedText(kFieldView, m_view); }
const std::vector<CKrString>& CKrStartupSwitches::GetSupportFolders()
{
  // The list is not a single text, so validatedText cannot serve it and the mark is set directly.
  SetHasValid(kFieldSupportFolders);
  return m_supportFolders;
}
const CKrString& CKrStartupSwitches::GetProfile() { return validatedText(kFieldProfile, m_profile); }
const CKrString& CKrStartupSwitches::GetSheetSet() { return validatedText(kFieldSheetSet, m_sheetSet); }
const CKrString& CKrStartupSwitches::GetWorkspace() { return validatedText(kFieldWorkspace, m_workspace); }
const CKrString& CKrStartupSwitches::GetPlotFile() { return validatedText(kFieldPlotFile, m_plotFile); }
