// The product version built into the program and its two readings, the OEM
// version and the version of the application data.
#pragma once

#include <kernel/KrString.h>

#include <functional>

class CKrProductVersion
{
public:
  // appDataVersion: reads the version the default files name.
  explicit CKrProductVersion(std::function<CKrString()> appDataVersion);

  static const char* BuiltInVersion();
  // The four numbers of the built-in version, the first cut to its last two digits; zeros when it has not four.
  static bool GetVersion(int* major, int* minor, int* revision, int* build);
  static CKrString GetVersion();

  void SetOEMVersion(const CKrString& version) { m_oemVersion = version; }
  CKrString GetOEMVersion() const { return m_oemVersion; }
  CKrString GetAppDataVersion() const;

private:
  std::function<CKrString()> m_appDataVersion;
  CKrString m_oemVersion;
};
