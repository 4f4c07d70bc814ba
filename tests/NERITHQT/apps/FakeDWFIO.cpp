// A stand-in for the DWF library with its two entry points: reading gives no
// drawing, writing leaves a marker file.
#include <kit/DbDatabase.h>

#include <cstdio>
#include <string>

__attribute__((visibility("default"))) OdDbDatabasePtr DWFIO_READDWFFILE(const wchar_t*)
{
  return OdDbDatabasePtr();
}

__attribute__((visibility("default"))) bool DWFIO_WRITEDWFFILE(OdDbDatabase*, const wchar_t* fileName)
{
  std::string path;
  for (const wchar_t* p = fileName; p && *p; ++p)
    path += char(*p);
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file)
    return false;
  std::fputs("dwf", file);
  std::fclose(file);
  return true;
}
