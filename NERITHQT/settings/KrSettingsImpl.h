// The settings store: typed keys and values of one settings XML file, kept by
// the platform settings object in the store's own file format.
#pragma once

#include <kernel/KrSettings.h>
#include <kernel/KrString.h>

#include <kit/DbEntityEnums.h>
#include <kit/GePoint2d.h>

#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QIODevice;

class CKrSettingsImpl : public CKrSettings
{
public:
  // The file behind a profile name (scope, name, backup copy); empty when
  // there is none. Installed by the profile manager.
  typedef std::function<CKrString(QSettings::Scope, const CKrString&, bool)> FileNameRule;

  // Opens the store at once (Begin).
  CKrSettingsImpl(QSettings::Scope scope, const CKrString& profileFileName, bool isBackupCopy);
  ~CKrSettingsImpl() override;
  CKrSettingsImpl(const CKrSettingsImpl&) = delete;
  CKrSettingsImpl& operator=(const CKrSettingsImpl&) = delete;

  // Registers the file format with the platform, once per process.
  static void OnCreate();
  static void OnDestroy();
  static void SetFileNameRule(FileNameRule rule);

  // Resolves the file and opens it. A name that is not an existing file and
  // holds no "/" is a profile name, resolved by the file-name rule; when that
  // gives no file the store stays closed. A file that is not readable settings
  // XML opens as an empty store, after a copy of it has been kept beside it.
  // A link is followed only to a settings file that reads; any other link is
  // removed, so that the store writes a file of its own in its place.
  void Begin();
  // Writes pending changes and closes the store.
  void End();
  void Flush() override;

  QSettings::Scope GetScope() const { return m_scope; }
  const CKrString& GetProfileFileName() const { return m_profileFileName; }
  bool IsBackupCopy() const { return m_isBackupCopy; }
  // The file the store has open; empty while it is closed.
  QString GetFilePath() const;
  // The last failure to read or write the file, translated; empty when none.
  const QString& GetError() const { return m_error; }
  // Whether the last Begin found the file damaged (read as empty, with a copy kept or the file left alone).
  bool IsDamaged() const { return m_damaged; }

  bool HasGroup(const CKrString& group) override;
  bool HasKey(const CKrString& group, const CKrString& key) override;
  // HasGroup(group) && HasKey(group, key), cheaper: a key held under a group
  // shows that the group is there, so the group's own entries are listed only
  // for a name the store reads otherwise (empty, or ending in "/").
  bool HasGroupAndKey(const CKrString& group, const CKrString& key);
  std::vector<CKrString> GetGroups(const CKrString& group) override;
  std::vector<CKrString> GetKeys(const CKrString& group) override;
  ValueType GetType(const CKrString& group, const CKrString& key) override;
  OdResBufPtr Read(const CKrString& group, const CKrString& key, ValueType type) override;
  // Texts, integers, reals, angles and binary chunks; other buffers set nothing.
  void Write(const CKrString& group, const CKrString& key, OdResBufPtr value) override;
  // An empty group and an empty key name nothing, and nothing is removed.
  void RemoveKey(const CKrString& group, const CKrString& key) override;
  void RemoveGroup(const CKrString& group) override;
  bool IsEmpty() override;
  bool HasGroup(CKrString group, CKrString subGroup) override;

  // The value converted to T; T's zero value when absent or not convertible.
  template <class T>
  T Read(const CKrString& group, const CKrString& key);
  template <class T>
  void Write(const CKrString& group, const CKrString& key, const T& value);
  void Write(const CKrString& group, const CKrString& key, const QVariant& value);

  // The file format. Keys are paths of names joined by "/"; the reader fails
  // on content that is not well-formed XML.
  static bool ReadXmlFile(QIODevice& device, QMap<QString, QVariant>& map);
  static bool WriteXmlFile(QIODevice& device, const QMap<QString, QVariant>& map);

  static const QString q_strName;
  static const QString q_strType;
  static const QString q_strValue;
  static const QString q_strGroup;
  static const QString q_strSetting;
  static const QString q_strSeparator;

  static QSettings::Format s_XmlFormat;

private:
  QVariant value(const CKrString& group, const CKrString& key) const;
  QString resolveFile();
  bool keepUnreadableFile(const QString& path);
  void setError(const QString& error);

  std::unique_ptr<QSettings> m_settings;
  QSettings::Scope m_scope;
  CKrString m_profileFileName;
  bool m_isBackupCopy;
  QString m_error;
  bool m_damaged = false;
};

// The entry as stored, of the type its file gives; invalid when absent.
template <> QVariant CKrSettingsImpl::Read<QVariant>(const CKrString& group, const CKrString& key);
template <> QString CKrSettingsImpl::Read<QString>(const CKrString& group, const CKrString& key);
template <> short CKrSettingsImpl::Read<short>(const CKrString& group, const CKrString& key);
template <> bool CKrSettingsImpl::Read<bool>(const CKrString& group, const CKrString& key);
template <> int CKrSettingsImpl::Read<int>(const CKrString& group, const CKrString& key);
template <> double CKrSettingsImpl::Read<double>(const CKrString& group, const CKrString& key);
template <> QByteArray CKrSettingsImpl::Read<QByteArray>(const CKrString& group, const CKrString& key);
template <> long long CKrSettingsImpl::Read<long long>(const CKrString& group, const CKrString& key);
template <> OdString CKrSettingsImpl::Read<OdString>(const CKrString& group, const CKrString& key);
// The text read as a point ("x,y" or any point input), the origin when it is none.
template <> OdGePoint2d CKrSettingsImpl::Read<OdGePoint2d>(const CKrString& group, const CKrString& key);

template <> void CKrSettingsImpl::Write<QString>(const CKrString& group, const CKrString& key, const QString& value);
template <> void CKrSettingsImpl::Write<short>(const CKrString& group, const CKrString& key, const short& value);
template <> void CKrSettingsImpl::Write<bool>(const CKrString& group, const CKrString& key, const bool& value);
template <> void CKrSettingsImpl::Write<int>(const CKrString& group, const CKrString& key, const int& value);
template <> void CKrSettingsImpl::Write<double>(const CKrString& group, const CKrString& key, const double& value);
template <> void CKrSettingsImpl::Write<unsigned int>(const CKrString& group, const CKrString& key,
                                                      const unsigned int& value);
template <> void CKrSettingsImpl::Write<QByteArray>(const CKrString& group, const CKrString& key,
                                                    const QByteArray& value);
template <> void CKrSettingsImpl::Write<unsigned long>(const CKrString& group, const CKrString& key,
                                                       const unsigned long& value);
template <> void CKrSettingsImpl::Write<OdString>(const CKrString& group, const CKrString& key, const OdString& value);
template <> void CKrSettingsImpl::Write<OdDb::LineWeight>(const CKrString& group, const CKrString& key,
                                                          const OdDb::LineWeight& value);
template <> void CKrSettingsImpl::Write<OdDb::ProxyImage>(const CKrString& group, const CKrString& key,
                                                          const OdDb::ProxyImage& value);
template <> void CKrSettingsImpl::Write<signed char>(const CKrString& group, const CKrString& key,
                                                     const signed char& value);

// The current profile's main store; null while there is no current profile.
CKrSettingsImpl* GetSettingsImpl();
