// The list of applications the host knows: LISP files, add-in libraries, kit
// modules and extended-API modules, and the record of each.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <vector>

class CKrDocument;
class CKrSettings;

// One application file. The list owns its records.
class CKrAppInfo : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrAppInfo);

public:
  enum _ApplicationType
  {
    kTypeUnknown = 0,
    kTypeExtendedApi = 1,
    kTypeLISP = 2,
    kTypeDLL = 4,
    kTypeTX = 8
  };

  // Bit values; a record normally holds one.
  enum _LoadReasons
  {
    kReasonNone = 0,
    kReasonProxy = 1,
    kReasonStartup = 2,
    kReasonCommand = 4,
    kReasonLoad = 8,
    kReasonDisable = 16,
    kReasonTransparent = 32
  };

  enum _Status
  {
    kStatusNotLoaded = 1,
    kStatusLoaded = 2,
    kStatusError = 3,
    kStatusLoadFailed = 4
  };

  virtual _ApplicationType GetType() const = 0;
  virtual void SetType(_ApplicationType type) = 0;
  virtual _LoadReasons GetLoadReasons() const = 0;
  virtual void SetLoadReasons(_LoadReasons reasons) = 0;
  virtual CKrString GetFileName() const = 0;
  virtual void SetFileName(const CKrString& fileName) = 0;
  virtual CKrString GetAppName() const = 0;
  virtual void SetAppName(const CKrString& name) = 0;
  virtual CKrString GetAppDesc() const = 0;
  virtual void SetAppDesc(const CKrString& description) = 0;
  virtual void SetManaged(bool managed) = 0;
  virtual bool IsManaged() const = 0;
  // Reads or writes the record under the group path of the settings store.
  virtual bool Load(CKrSettings* settings, const CKrString& path) = 0;
  virtual bool Save(CKrSettings* settings, const CKrString& path) = 0;
  // The getters copy into the caller's vector; the setters replace the list.
  virtual void SetGlobalCommandNames(const std::vector<CKrString>& names) = 0;
  virtual void GetGlobalCommandNames(std::vector<CKrString>& names) const = 0;
  virtual void SetLocalCommandNames(const std::vector<CKrString>& names) = 0;
  virtual void GetLocalCommandNames(std::vector<CKrString>& names) const = 0;
  virtual void SetGroupNames(const std::vector<CKrString>& names) = 0;
  virtual void GetGroupNames(std::vector<CKrString>& names) const = 0;
  virtual _Status GetStatus() const = 0;
  virtual void SetStatus(_Status status) = 0;
  // Loads into or unloads from the document; true on success.
  virtual bool Load(CKrDocument* document) = 0;
  virtual bool Unload(CKrDocument* document) = 0;
};

inline CKrAppInfo::_LoadReasons operator|(CKrAppInfo::_LoadReasons a, CKrAppInfo::_LoadReasons b)
{
  return CKrAppInfo::_LoadReasons(int(a) | int(b));
}

class CKrApplications
{
public:
  virtual ~CKrApplications() = default;

  // The records whose load reasons include the start-up reason, in list order.
  virtual void GetStartupSuite(std::vector<CKrAppInfo*>& apps) const = 0;
  // The records loaded, or tried, in the document.
  virtual void GetApplicationsByDocument(CKrDocument* document, std::vector<CKrAppInfo*>& apps) const = 0;
  virtual void GetExtendedApiModules(std::vector<CKrAppInfo*>& apps) const = 0;
  // Finds or makes the record and loads it into the document; never null.
  virtual CKrAppInfo* LoadApplication(CKrDocument* document, const CKrString& fileName) = 0;
  // False when no record matches.
  virtual bool UnloadApplication(CKrDocument* document, const CKrString& fileName) = 0;
  // Null when none matches.
  virtual CKrAppInfo* FindApplication(const CKrString& name) const = 0;
  virtual int GetAppCount() const = 0;
  // Null for an index outside the list.
  virtual CKrAppInfo* GetAppInfo(int index) const = 0;
  // The file-dialog filter of the loadable formats.
  virtual CKrString FormatsFilterString() const = 0;
  virtual CKrString DefaultFormat() const = 0;
  virtual CKrString FileDescription(const CKrString& fileName) const = 0;
};
