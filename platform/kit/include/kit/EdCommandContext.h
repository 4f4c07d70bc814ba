// What a running command works with: the user's input and output, the
// database, and data that applications attach for the command's time.
#pragma once

#include <kit/RxObject.h>

#include <map>
#include <string>

class OdEdUserIO;
class OdEdFunctionIO;

class KIT_EXPORT OdEdCommandContext : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdEdCommandContext);

public:
  virtual OdEdUserIO* userIO() = 0;
  // Input and output of a command called as a function; null unless overridden.
  virtual OdEdFunctionIO* funcIO();
  // The database the command works on (an OdDbDatabase for drawings), or null.
  virtual OdRxObject* baseDatabase() = 0;

  // Data under an application's name; a null object removes the entry.
  virtual void setArbitraryData(const OdString& appName, OdRxObject* pDataObj);
  // The data under the name, or null.
  virtual OdRxObjectPtr arbitraryData(const OdString& appName) const;

private:
  std::map<std::wstring, OdRxObjectPtr> m_arbitraryData;
};
typedef OdSmartPtr<OdEdCommandContext> OdEdCommandContextPtr;
