#include "omFileLocations_o.h"

#include <kernel/KrHostAppServices.h>
#include <kit/OdError.h>

#include "omFileLocations.h"
#include "omServiceHost.h"

using namespace omFileLocations;

namespace
{
using VariableGetter = OdString (CKrHostAppServices::*)() const;
using VariableSetter = void (CKrHostAppServices::*)(OdString);

// The alternate files are application-level variables; like the other
// locations they need the profile's file locations.
int getVariable(VariableGetter getter, QString* out)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (out == nullptr || omServiceHost::currentSystemFiles() == nullptr || services == nullptr)
    return 0;
  *out = QString::fromStdWString(std::wstring((services->*getter)().c_str()));
  return 1;
}

// A value the variable's check refuses leaves it as it was and gives 0.
int setVariable(VariableSetter setter, const QString& value)
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  if (omServiceHost::currentSystemFiles() == nullptr || services == nullptr)
    return 0;
  try {
    (services->*setter)(OdString(value.toStdWString().c_str()));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}
}

omDrawingSupportFiles_o::omDrawingSupportFiles_o(omObject* parent) { setOmParent(parent); }

CKrSystemFiles* omDrawingSupportFiles_o::GetSystemFiles() const { return omServiceHost::currentSystemFiles(); }

int omDrawingSupportFiles_o::IsSame(omDrawingSupportFiles* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omDrawingSupportFiles_o::get_AlternateShxFontFile(QString* out)
{
  return getVariable(&CKrHostAppServices::getFONTALT, out);
}
int omDrawingSupportFiles_o::put_AlternateShxFontFile(const QString& value)
{
  return setVariable(&CKrHostAppServices::setFONTALT, value);
}
int omDrawingSupportFiles_o::get_AlternateBigFontFile(QString* out)
{
  return getVariable(&CKrHostAppServices::getBIGFONTALT, out);
}
int omDrawingSupportFiles_o::put_AlternateBigFontFile(const QString& value)
{
  return setVariable(&CKrHostAppServices::setBIGFONTALT, value);
}
int omDrawingSupportFiles_o::get_AlternateShapeFile(QString* out)
{
  return getVariable(&CKrHostAppServices::getSHAPEALT, out);
}
int omDrawingSupportFiles_o::put_AlternateShapeFile(const QString& value)
{
  return setVariable(&CKrHostAppServices::setSHAPEALT, value);
}
int omDrawingSupportFiles_o::get_DrawingFilesPath(QList<QString*>* out)
{
  return getList(&CKrSystemFiles::GetDrawingsPath, out);
}
int omDrawingSupportFiles_o::put_DrawingFilesPath(const QList<QString*>& value)
{
  return setList(&CKrSystemFiles::SetDrawingsPath, value);
}
int omDrawingSupportFiles_o::get_DrawingTemplateFilesPath(QString* out)
{
  return getText(&CKrSystemFiles::GetTemplateDWGPath, out);
}
int omDrawingSupportFiles_o::put_DrawingTemplateFilesPath(const QString& value)
{
  return setText(&CKrSystemFiles::SetTemplateDWGPath, value);
}
int omDrawingSupportFiles_o::get_ExternalReferencesFilesPath(QString* out)
{
  return getText(&CKrSystemFiles::GetXRefPath, out);
}
int omDrawingSupportFiles_o::put_ExternalReferencesFilesPath(const QString& value)
{
  return setText(&CKrSystemFiles::SetXRefPath, value);
}
int omDrawingSupportFiles_o::get_FontMappingFile(QString* out) { return getText(&CKrSystemFiles::GetFontFileMap, out); }
int omDrawingSupportFiles_o::put_FontMappingFile(const QString& value)
{
  return setText(&CKrSystemFiles::SetFontFileMap, value);
}
int omDrawingSupportFiles_o::get_LibraryFilesPath(QString* out) { return getText(&CKrSystemFiles::GetWBLOCKPath, out); }
int omDrawingSupportFiles_o::put_LibraryFilesPath(const QString& value)
{
  return setText(&CKrSystemFiles::SetWBLOCKPath, value);
}
int omDrawingSupportFiles_o::get_LineStyleFilePath(QString* out)
{
  return getText(&CKrSystemFiles::GetLinetypesPath, out);
}
int omDrawingSupportFiles_o::put_LineStyleFilePath(const QString& value)
{
  return setText(&CKrSystemFiles::SetLinetypesPath, value);
}
int omDrawingSupportFiles_o::get_PrintSettingsPath(QString* out)
{
  return getText(&CKrSystemFiles::GetPrintSettingsPath, out);
}
int omDrawingSupportFiles_o::put_PrintSettingsPath(const QString& value)
{
  return setText(&CKrSystemFiles::SetPrintSettingsPath, value);
}
int omDrawingSupportFiles_o::get_RichLineStyleFilePath(QString* out)
{
  return getText(&CKrSystemFiles::GetMultilineStylePath, out);
}
int omDrawingSupportFiles_o::put_RichLineStyleFilePath(const QString& value)
{
  return setText(&CKrSystemFiles::SetMultilineStylePath, value);
}
