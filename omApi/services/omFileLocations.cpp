#include "omFileLocations.h"

#include "omServiceHost.h"

int omFileLocations::getText(TextGetter getter, QString* out)
{
  CKrSystemFiles* files = omServiceHost::currentSystemFiles();
  if (out == nullptr || files == nullptr)
    return 0;
  *out = (files->*getter)().toQString();
  return 1;
}

int omFileLocations::setText(TextSetter setter, const QString& value)
{
  CKrSystemFiles* files = omServiceHost::currentSystemFiles();
  if (files == nullptr)
    return 0;
  (files->*setter)(CKrString(value));
  return 1;
}

int omFileLocations::getList(ListGetter getter, QList<QString*>* out)
{
  CKrSystemFiles* files = omServiceHost::currentSystemFiles();
  if (out == nullptr || files == nullptr)
    return 0;
  for (const CKrString& folder : (files->*getter)())
    out->append(new QString(folder.toQString()));
  return 1;
}

int omFileLocations::setList(ListSetter setter, const QList<QString*>& value)
{
  CKrSystemFiles* files = omServiceHost::currentSystemFiles();
  if (files == nullptr)
    return 0;
  std::vector<CKrString> folders;
  for (const QString* folder : value) {
    if (folder != nullptr)
      folders.push_back(CKrString(*folder));
  }
  (files->*setter)(folders);
  return 1;
}

int omFileLocations::defaultDrawingFolder(QString* out)
{
  CKrSystemFiles* files = omServiceHost::currentSystemFiles();
  if (out == nullptr || files == nullptr)
    return 0;
  const std::vector<CKrString> folders = files->GetDrawingsPath();
  if (folders.empty())
    return 0;
  *out = folders.front().toQString();
  return 1;
}
