#include "omFileLocations_o.h"

#include "omFileLocations.h"
#include "omServiceHost.h"

using namespace omFileLocations;

omSystemFiles_o::omSystemFiles_o(omObject* parent) { setOmParent(parent); }

CKrSystemFiles* omSystemFiles_o::GetSystemFiles() const { return omServiceHost::currentSystemFiles(); }

int omSystemFiles_o::IsSame(omSystemFiles* other)
{
  return other != nullptr && other->getOmParent() == getOmParent() ? 1 : 0;
}

int omSystemFiles_o::get_CustomDictionaryFile(QString* out) { return getText(&CKrSystemFiles::GetCustomDictionary, out); }
int omSystemFiles_o::put_CustomDictionaryFile(const QString& value)
{
  return setText(&CKrSystemFiles::SetCustomDictionary, value);
}
int omSystemFiles_o::get_MainDictionaryFile(QString* out) { return getText(&CKrSystemFiles::GetMainDictionary, out); }
int omSystemFiles_o::put_MainDictionaryFile(const QString& value)
{
  return setText(&CKrSystemFiles::SetMainDictionary, value);
}
int omSystemFiles_o::get_HelpFile(QString* out) { return getText(&CKrSystemFiles::GetHelpFile, out); }
int omSystemFiles_o::put_HelpFile(const QString& value) { return setText(&CKrSystemFiles::SetHelpFile, value); }
int omSystemFiles_o::get_LogFilePath(QString* out) { return getText(&CKrSystemFiles::GetLogFilePath, out); }
int omSystemFiles_o::put_LogFilePath(const QString& value) { return setText(&CKrSystemFiles::SetLogFilePath, value); }
int omSystemFiles_o::get_TempPath(QString* out) { return getText(&CKrSystemFiles::GetTempPath, out); }
int omSystemFiles_o::put_TempPath(const QString& value) { return setText(&CKrSystemFiles::SetTempPath, value); }
int omSystemFiles_o::get_FontsPaths(QList<QString*>* out) { return getList(&CKrSystemFiles::GetFontsPath, out); }
int omSystemFiles_o::put_FontsPaths(const QList<QString*>& value)
{
  return setList(&CKrSystemFiles::SetFontsPath, value);
}
int omSystemFiles_o::get_SupportPaths(QList<QString*>* out) { return getList(&CKrSystemFiles::GetSupportPath, out); }
int omSystemFiles_o::put_SupportPaths(const QList<QString*>& value)
{
  return setList(&CKrSystemFiles::SetSupportPath, value);
}

int omSystemFiles_o::GetUserDataPath(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = QString();
  return getText(&CKrSystemFiles::GetUserDataPath, out);
}

int omSystemFiles_o::get_DrawingBorderPaths(QList<QString*>* out)
{
  return getList(&CKrSystemFiles::GetDrawingBorderPaths, out);
}
int omSystemFiles_o::put_DrawingBorderPaths(const QList<QString*>& value)
{
  return setList(&CKrSystemFiles::SetDrawingBorderPaths, value);
}
int omSystemFiles_o::get_TitleBlockPaths(QList<QString*>* out)
{
  return getList(&CKrSystemFiles::GetTitleBlockPaths, out);
}
int omSystemFiles_o::put_TitleBlockPaths(const QList<QString*>& value)
{
  return setList(&CKrSystemFiles::SetTitleBlockPaths, value);
}
