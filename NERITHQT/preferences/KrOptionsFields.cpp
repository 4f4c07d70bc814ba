#include "preferences/KrOptionsFields.h"

#include "preferences/KrVariableFields.h"

#include <kernel/KrPreferences.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemFiles.h>

#include <QCoreApplication>
#include <QStringList>

namespace
{
using Kind = CKrSettingField::Kind;

QString tr(const char* text) { return QCoreApplication::translate("CKrOptionsDialog", text); }

QVariant toVariant(bool value) { return value; }
QVariant toVariant(int value) { return value; }
QVariant toVariant(unsigned int value) { return value; }
QVariant toVariant(const CKrString& value) { return value.toQString(); }

template <class T> T fromVariant(const QVariant& value);
template <> bool fromVariant<bool>(const QVariant& value) { return value.toBool(); }
template <> int fromVariant<int>(const QVariant& value) { return value.toInt(); }
template <> unsigned int fromVariant<unsigned int>(const QVariant& value) { return value.toUInt(); }
template <> CKrString fromVariant<CKrString>(const QVariant& value) { return CKrString(value.toString()); }

// A preference of a group through its getter and setter; none without the group.
template <class Group, class T>
CKrSettingField bind(Group* group, T (Group::*get)() const, void (Group::*set)(const T&), const char* key,
                     const QString& label, Kind kind, double minimum = 0.0, double maximum = 0.0)
{
  CKrSettingField field;
  field.key = QString::fromLatin1(key);
  field.label = label;
  field.kind = kind;
  field.minimum = minimum;
  field.maximum = maximum;
  if (!group)
    return field;
  field.read = [group, get] { return toVariant((group->*get)()); };
  field.write = [group, set](const QVariant& value) { (group->*set)(fromVariant<T>(value)); };
  return field;
}

QStringList toList(const std::vector<CKrString>& paths)
{
  QStringList list;
  for (const CKrString& path : paths)
    list << path.toQString();
  return list;
}

std::vector<CKrString> fromList(const QStringList& list)
{
  std::vector<CKrString> paths;
  for (const QString& path : list)
    paths.emplace_back(path);
  return paths;
}

CKrSettingField folders(CKrSystemFiles* files, std::vector<CKrString> (CKrSystemFiles::*get)() const,
                        void (CKrSystemFiles::*set)(const std::vector<CKrString>&), const char* key,
                        const QString& label)
{
  CKrSettingField field;
  field.key = QString::fromLatin1(key);
  field.label = label;
  field.kind = CKrSettingField::kPaths;
  if (!files)
    return field;
  field.read = [files, get] { return QVariant(toList((files->*get)())); };
  field.write = [files, set](const QVariant& value) { (files->*set)(fromList(value.toStringList())); };
  return field;
}

template <class Group> Group* groupOf(CKrPreferences* preferences, Group* (CKrPreferences::*accessor)())
{
  return preferences ? (preferences->*accessor)() : nullptr;
}
} // namespace

std::vector<CKrSettingField> KrOptionsFields::Display(CKrPreferences* preferences)
{
  using D = CKrPreferencesDisplay;
  D* display = groupOf(preferences, &CKrPreferences::Display);
  return {
      bind(display, &D::GetGraphicsWinModelBackgrndColor, &D::SetGraphicsWinModelBackgrndColor,
           "GraphicsWinModelBackgrndColor", tr("Model background"), CKrSettingField::kColour),
      bind(display, &D::GetModelCrosshairColor, &D::SetModelCrosshairColor, "ModelCrosshairColor",
           tr("Model crosshair"), CKrSettingField::kColour),
      bind(display, &D::GetGraphicsWinLayoutBackgrndColor, &D::SetGraphicsWinLayoutBackgrndColor,
           "GraphicsWinLayoutBackgrndColor", tr("Sheet background"), CKrSettingField::kColour),
      bind(display, &D::GetLayoutCrosshairColor, &D::SetLayoutCrosshairColor, "LayoutCrosshairColor",
           tr("Sheet crosshair"), CKrSettingField::kColour),
      KrVariableFields::Value(QStringLiteral("CURSORSIZE"), tr("Crosshair size (% of the view)"),
                              CKrSettingField::kInteger, 1, 100),
      bind(display, &D::GetDisplayScrollBars, &D::SetDisplayScrollBars, "DisplayScrollBars",
           tr("Show scroll bars in drawing windows"), CKrSettingField::kFlag),
      bind(display, &D::GetDisplayLayoutTabs, &D::SetDisplayLayoutTabs, "DisplayLayoutTabs",
           tr("Show the Model and sheet tabs"), CKrSettingField::kFlag),
      bind(display, &D::GetUseLargeToolbarsButtons, &D::SetUseLargeToolbarsButtons, "UseLargeToolbarsButtons",
           tr("Large toolbar buttons"), CKrSettingField::kFlag),
  };
}

std::vector<CKrSettingField> KrOptionsFields::CommandWindow(CKrPreferences* preferences)
{
  using D = CKrPreferencesDisplay;
  D* display = groupOf(preferences, &CKrPreferences::Display);
  CKrPreferencesSystem* system = groupOf(preferences, &CKrPreferences::System);
  return {
      bind(display, &D::GetTextWinTextColor, &D::SetTextWinTextColor, "TextWinTextColor", tr("Text"),
           CKrSettingField::kColour),
      bind(display, &D::GetTextWinBackgrndColor, &D::SetTextWinBackgrndColor, "TextWinBackgrndColor",
           tr("Background"), CKrSettingField::kColour),
      bind(display, &D::GetTextFont, &D::SetTextFont, "TextFont", tr("Font"), CKrSettingField::kFont),
      bind(display, &D::GetTextFontSize, &D::SetTextFontSize, "TextFontSize", tr("Font size (points)"),
           CKrSettingField::kInteger, 6, 72),
      bind(display, &D::GetDockedVisibleLines, &D::SetDockedVisibleLines, "DockedVisibleLines",
           tr("Lines shown when docked"), CKrSettingField::kInteger, 1, 50),
      bind(display, &D::GetHistoryLines, &D::SetHistoryLines, "HistoryLines", tr("Input lines remembered"),
           CKrSettingField::kInteger, 1, 100000),
      bind(system, &CKrPreferencesSystem::GetOutputMaxLineCount, &CKrPreferencesSystem::SetOutputMaxLineCount,
           "OutputMaxLineCount", tr("Output lines kept"), CKrSettingField::kInteger, 1, 100000),
      bind(display, &D::GetDisplayOptionToolbar, &D::SetDisplayOptionToolbar, "DisplayOptionToolbar",
           tr("Show the option toolbar"), CKrSettingField::kFlag),
  };
}

std::vector<CKrSettingField> KrOptionsFields::Files(CKrSystemFiles* files)
{
  using F = CKrSystemFiles;
  return {
      folders(files, &F::GetSupportPath, &F::SetSupportPath, "SupportPath", tr("Support folders")),
      folders(files, &F::GetFontsPath, &F::SetFontsPath, "FontsPath", tr("Font folders")),
      folders(files, &F::GetDrawingsPath, &F::SetDrawingsPath, "DrawingsPath", tr("Drawing folders")),
      folders(files, &F::GetMenusPath, &F::SetMenusPath, "MenusPath", tr("Customisation folders")),
      bind(files, &F::GetTemplateDWGPath, &F::SetTemplateDWGPath, "TemplateDWGPath", tr("Template folder"),
           CKrSettingField::kText),
      bind(files, &F::GetAutosavePath, &F::SetAutosavePath, "AutosavePath", tr("AutoSave folder"),
           CKrSettingField::kText),
      bind(files, &F::GetTempPath, &F::SetTempPath, "TempPath", tr("Temporary folder"), CKrSettingField::kText),
      bind(files, &F::GetAliasPath, &F::SetAliasPath, "AliasPath", tr("Command alias file"),
           CKrSettingField::kText),
      bind(files, &F::GetLinetypesPath, &F::SetLinetypesPath, "LinetypesPath", tr("Line type file"),
           CKrSettingField::kText),
      bind(files, &F::GetHelpFile, &F::SetHelpFile, "HelpFile", tr("Help file"), CKrSettingField::kText),
  };
}

std::vector<CKrSettingField> KrOptionsFields::OpenAndSave(CKrPreferences* preferences)
{
  using O = CKrPreferencesOpenSave;
  O* openSave = groupOf(preferences, &CKrPreferences::OpenSave);
  return {
      KrVariableFields::Value(QStringLiteral("SAVETIME"), tr("AutoSave every (minutes, 0 for never)"),
                              CKrSettingField::kInteger, 0, 600),
      KrVariableFields::Value(QStringLiteral("ISAVEBAK"), tr("Keep a backup copy (.bak) when saving"),
                              CKrSettingField::kFlag),
      bind(openSave, &O::GetTempFileExtension, &O::SetTempFileExtension, "TempFileExtension",
           tr("Extension of temporary files"), CKrSettingField::kText),
      bind(openSave, &O::GetTryRecovery, &O::SetTryRecovery, "TryRecovery",
           tr("Offer to recover a damaged drawing"), CKrSettingField::kFlag),
      bind(openSave, &O::GetAutoAudit, &O::SetAutoAudit, "AutoAudit", tr("Audit each drawing that is read"),
           CKrSettingField::kFlag),
      KrVariableFields::Value(QStringLiteral("ZPCTEMPLATE"), tr("Template of new drawings"),
                              CKrSettingField::kText),
      bind(openSave, &O::GetMetricTemplate, &O::SetMetricTemplate, "MetricTemplate", tr("Metric template"),
           CKrSettingField::kText),
      bind(openSave, &O::GetImperialTemplate, &O::SetImperialTemplate, "ImperialTemplate",
           tr("Imperial template"), CKrSettingField::kText),
  };
}

std::vector<CKrSettingField> KrOptionsFields::Selection(CKrPreferences* preferences)
{
  CKrPreferencesSelection* selection = groupOf(preferences, &CKrPreferences::Selection);
  return {
      KrVariableFields::Value(QStringLiteral("PICKBOX"), tr("Pick box size (pixels)"), CKrSettingField::kInteger, 0,
                              50),
      KrVariableFields::Value(QStringLiteral("PICKFIRST"), tr("Select objects before the command"),
                              CKrSettingField::kFlag),
      KrVariableFields::Value(QStringLiteral("PICKADD"), tr("Picks add to the selection (0 replaces)"),
                              CKrSettingField::kInteger, 0, 2),
      KrVariableFields::Value(QStringLiteral("PICKAUTO"), tr("Implied windows at object prompts"),
                              CKrSettingField::kInteger, 0, 5),
      KrVariableFields::Value(QStringLiteral("PICKDRAG"), tr("Windows by pressing and dragging"),
                              CKrSettingField::kInteger, 0, 2),
      KrVariableFields::Value(QStringLiteral("HIGHLIGHT"), tr("Highlight selected objects"),
                              CKrSettingField::kFlag),
      bind(selection, &CKrPreferencesSelection::GetPickGroup, &CKrPreferencesSelection::SetPickGroup, "PickGroup",
           tr("A pick selects the whole group"), CKrSettingField::kFlag),
  };
}

std::vector<CKrSettingField> KrOptionsFields::Drafting(CKrPreferences* preferences)
{
  using D = CKrPreferencesDrafting;
  D* drafting = groupOf(preferences, &CKrPreferences::Drafting);
  return {
      KrVariableFields::Bit(QStringLiteral("AUTOSNAP"), 1, tr("Show the snap marker")),
      KrVariableFields::Bit(QStringLiteral("AUTOSNAP"), 2, tr("Magnet")),
      KrVariableFields::Bit(QStringLiteral("AUTOSNAP"), 4, tr("Snap tooltips")),
      KrVariableFields::Value(QStringLiteral("APERTURE"), tr("Snap aperture (pixels)"), CKrSettingField::kInteger,
                              1, 50),
      KrVariableFields::Value(QStringLiteral("APBOX"), tr("Show the aperture box"), CKrSettingField::kFlag),
      bind(drafting, &D::GetDynaSnapMarkerColor, &D::SetDynaSnapMarkerColor, "DynaSnapMarkerColor",
           tr("Marker colour"), CKrSettingField::kColour),
      bind(drafting, &D::GetDynaSnapMarkerSize, &D::SetDynaSnapMarkerSize, "DynaSnapMarkerSize",
           tr("Marker size (pixels)"), CKrSettingField::kInteger, 1, 20),
  };
}
