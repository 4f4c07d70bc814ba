// One record of the application list: a LISP file, an add-in library or a
// kit module, with why it is listed and whether it is loaded.
#pragma once

#include <kernel/KrApplications.h>

#include <vector>

class CKrAppInfoImpl : public CKrAppInfo
{
public:
  // The type follows the suffix of the file name; status 1, reasons 8.
  explicit CKrAppInfoImpl(const CKrString& fileName);

  // The list owns and deletes its records; references count nothing.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  _ApplicationType GetType() const override { return m_type; }
  void SetType(_ApplicationType type) override { m_type = type; }
  _LoadReasons GetLoadReasons() const override { return m_reasons; }
  void SetLoadReasons(_LoadReasons reasons) override { m_reasons = reasons; }
  CKrString GetFileName() const override { return m_fileName; }
  void SetFileName(const CKrString& fileName) override { m_fileName = fileName; }
  CKrString GetAppName() const override { return m_appName; }
  void SetAppName(const CKrString& name) override { m_appName = name; }
  CKrString GetAppDesc() const override { return m_description; }
  void SetAppDesc(const CKrString& description) override { m_description = description; }
  void SetManaged(bool managed) override { m_managed = managed; }
  bool IsManaged() const override { return m_managed; }
  // Reads "Type", "Reasons", "File" and "Description" of the group; always true.
  bool Load(CKrSettings* settings, const CKrString& path) override;
  // Writes "Name", "Type", "Reasons", "File" and a non-empty "Description".
  bool Save(CKrSettings* settings, const CKrString& path) override;
  void SetGlobalCommandNames(const std::vector<CKrString>& names) override { m_globalNames = names; }
  void GetGlobalCommandNames(std::vector<CKrString>& names) const override { names = m_globalNames; }
  void SetLocalCommandNames(const std::vector<CKrString>& names) override { m_localNames = names; }
  void GetLocalCommandNames(std::vector<CKrString>& names) const override { names = m_localNames; }
  void SetGroupNames(const std::vector<CKrString>& names) override { m_groupNames = names; }
  void GetGroupNames(std::vector<CKrString>& names) const override { names = m_groupNames; }
  _Status GetStatus() const override { return m_status; }
  void SetStatus(_Status status) override { m_status = status; }
  // LISP files load through the document's ZPT interface, add-in libraries
  // through the add-in manager; other kinds fail (status 4).
  bool Load(CKrDocument* document) override;
  // Only a LISP record goes back to "not loaded"; other loaded kinds stay.
  bool Unload(CKrDocument* document) override;

  // Stored texts of the type and the load reasons, both ways. A text that is
  // not in the table reads as type 0 and as reason 16.
  static CKrString ConvertApplicationType(_ApplicationType type);
  static _ApplicationType ConvertApplicationType(const CKrString& text);
  static CKrString ConvertLoadReasons(_LoadReasons reasons);
  static _LoadReasons ConvertLoadReasons(const CKrString& text);
  // The type of a file by its suffix.
  static _ApplicationType TypeOfFile(const CKrString& fileName);
  // Upper-case complete base name, a dot and the suffix.
  static CKrString AppNameOfFile(const CKrString& fileName);

  static CKrString GetAppNameKey() { return L"Name"; }
  static CKrString GetTypeKey() { return L"Type"; }
  static CKrString GetReasonsKey() { return L"Reasons"; }
  static CKrString GetFileNameKey() { return L"File"; }
  static CKrString GetAppDescKey() { return L"Description"; }
  static CKrString GetGroupNameKey() { return L"Group"; }
  static CKrString GetGlobalNameKey() { return L"GlobalName"; }
  static CKrString GetLocalNameKey() { return L"LocalName"; }

private:
  _ApplicationType m_type = kTypeUnknown;
  _LoadReasons m_reasons = kReasonLoad;
  CKrString m_appName;
  CKrString m_fileName;
  CKrString m_description;
  std::vector<CKrString> m_groupNames;
  std::vector<CKrString> m_globalNames;
  std::vector<CKrString> m_localNames;
  _Status m_status = kStatusNotLoaded;
  bool m_managed = false;
};

// Text values of a settings store; a missing or non-text value reads empty.
CKrString KrReadSettingsText(CKrSettings* settings, const CKrString& group, const CKrString& key);
void KrWriteSettingsText(CKrSettings* settings, const CKrString& group, const CKrString& key, const CKrString& value);
