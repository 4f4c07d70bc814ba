/*
 * Gives the add-in interface read and write access to the host's alias, icon, customization and
 * menu locations. Each property passes a pointer to the matching CKrSystemFiles method to a shared
 * text or list helper.
 */
#include "omFileLocations_o.h"

#include "omFileLocations.h"
#include "omServiceHost.h"

using namespace omFileLocations;

omInterfaceFiles_o::omInterfaceFiles_o(omObject* parent) { setOmParent(parent); }

// Asked for anew at each call, so no pointer is kept that a switch of the current files could
// leave stale.
CKrSystemFiles* omInterfaceFiles_o::GetSystemFiles() const { return omServiceHost::currentSystemFiles(); }

int omInterfaceFiles_o::IsSame(omInterfaceFiles* other)
{
  // Two objects count as the same when their parents match, even if they are separate instances.
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omInterfaceFiles_o::get_AliasFilePath(QString* out) { return getText(&CKrSystemFiles::GetAliasPath, out); }
int omInterfaceFiles_o::put_AliasFilePath(const QString& value) { return setText(&CKrSystemFiles::SetAliasPath, value); }
int omInterfaceFiles_o::get_CustomIconPath(QString* out) { return getText(&CKrSystemFiles::GetCustomIconPath, out); }
int omInterfaceFiles_o::put_CustomIconPath(const QString& value)
{
  return setText(&CKrSystemFiles::SetCustomIconPath, value);
}
// The customization file is what the host calls its menu file; the list of menu paths further down
// is a separate setting.
int omInterfaceFiles_o::get_CustomizationFilePath(QString* out) { return getText(&CKrSystemFiles::GetMenuFile, out); }
int omInterfaceFiles_o::put_CustomizationFilePath(const QString& value)
{
  return setText(&CKrSystemFiles::SetMenuFile, value);
}
int omInterfaceFiles_o::get_MenuFilesPath(QList<QString*>* out) { return getList(&CKrSystemFiles::GetMenusPath, out); }
int omInterfaceFiles_o::put_MenuFilesPath(const QList<QString*>& value)
{
  return setList(&CKrSystemFiles::SetMenusPath, value);
}
