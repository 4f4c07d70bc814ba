/*
 * Keeps settings in an XML file through QSettings, with group and key names folded to lower case.
 * Begin finds the file, checks that it reads and opens the store; End writes it out and closes it;
 * Flush does both. In between, reads and writes go through the one QSettings object, inside a
 * group entered for just that operation. When the store could not be opened that object is null:
 * reads then give empty values, writes do nothing, and the reason is kept as the last error. One
 * registered file format and one file name rule are shared by all stores.
 */
#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUnitsFormatter.h>
#include <kernel/KrUtils.h>

#include <kit/DxfCode.h>
#include <kit/ResBuf.h>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

const QString CKrSettingsImpl::q_strName = QStringLiteral("name");
const QString CKrSettingsImpl::q_strType = QStringLiteral("type");
const QString CKrSettingsImpl::q_strValue = QStringLiteral("value");
const QString CKrSettingsImpl::q_strGroup = QStringLiteral("group");
const QString CKrSettingsImpl::q_strSetting = QStringLiteral("setting");
const QString CKrSettingsImpl::q_strSeparator = QStringLiteral("/");

// InvalidFormat means not registered yet; OnCreate and Begin both test for it.
QSettings::Format CKrSettingsImpl::s_XmlFormat = QSettings::InvalidFormat;

namespace
{
const char* const kContext = "CKrSettingsImpl";
// More kept copies of one unreadable file than this are not made.
const int kMaxKeptCopies = 100;

// A static inside the function is built on first use, so a rule can be set even while other static
// objects are still being constructed.
CKrSettingsImpl::FileNameRule& fileNameRule()
{
  static CKrSettingsImpl::FileNameRule rule;
  return rule;
}

// Names are stored in lower case, so that they match without regard to case.
QString folded(const CKrString& name) { return name.toQString().toLower(); }

bool containsNoCase(const QStringList& names, const QString& name)
{
  return names.contains(name, Qt::CaseInsensitive);
}

std::vector<CKrString> toVector(const QStringList& names)
{
  std::vector<CKrString> result;
  result.reserve(size_t(names.size()));
  for (const QString& name : names)
    result.emplace_back(name);
  return result;
}

// Enters a group for the length of one operation.
class GroupScope
{
public:
  // QSettings nests its groups, so a beginGroup without its endGroup would shift every later key.
  // The destructor keeps the pair together on early returns too. An empty group leaves the keys at
  // the top level.
  GroupScope(QSettings& settings, const CKrString& group) : m_settings(settings)
  {
    m_settings.beginGroup(folded(group));
  }
  ~GroupScope() { m_settings.endGroup(); }
  GroupScope(const GroupScope&) = delete;
  GroupScope& operator=(const GroupScope&) = delete;

private:
  QSettings& m_settings;
};

// The file a store has just read to see that it reads, with what it read, so
// that the platform's first read of that file takes it instead of a second
// parse (of the same thread). It is cleared as soon as the store is opened.
struct ReadAhead
{
  QString path;
  QSettings::SettingsMap map;
};

// Each thread has its own, so two stores opened at once on different threads cannot take each
// other's map.
ReadAhead& readAhead()
{
  thread_local ReadAhead ahead;
  return ahead;
}

// The platform reads and writes through the store's format; this build of it
// keeps names as given, so the store folds the names it reads.
bool readFolded(QIODevice& device, QSettings::SettingsMap& map)
{
  QSettings::SettingsMap read;
  ReadAhead& ahead = readAhead();
  const QFile* file = qobject_cast<const QFile*>(&device);
  // The map is taken once: swapping it out and clearing the path makes any later read parse the
  // file again. If the names do not match, the file is simply parsed here.
  if (!ahead.path.isEmpty() && file && file->fileName() == ahead.path)
  {
    read.swap(ahead.map);
    ahead.path.clear();
  }
  else if (!CKrSettingsImpl::ReadXmlFile(device, read))
    return false;
  // Names that differ only in case fall together, and the one later in the map's order wins.
  // Capitals sort first, so of "Color/A" and "color/a" the value of "color/a" stays.
  for (auto it = read.constBegin(); it != read.constEnd(); ++it)
    map.insert(it.key().toLower(), it.value());
  return true;
}

bool writeFile(QIODevice& device, const QSettings::SettingsMap& map)
{
  return CKrSettingsImpl::WriteXmlFile(device, map);
}

bool sameContent(const QString& a, const QString& b)
{
  QFile fa(a), fb(b);
  // Comparing the sizes first avoids reading files that cannot be equal. A file that does not open
  // counts as different.
  if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
    return false;
  return fa.readAll() == fb.readAll();
}

template <class T>
T converted(const QVariant& value)
{
  if (!value.isValid())
    return T();
  // QVariant::convert changes the value in place, hence the copy. Text "12" read as int gives 12;
  // text that is no number fails to convert and gives 0, the same as a missing key.
  QVariant v(value);
  if (!v.convert(qMetaTypeId<T>()))
    return T();
  return v.value<T>();
}

// These are the buffer types that Read uses for values it finds, so a caller gets the same type
// whether the key exists or not.
int resultBufferType(CKrSettings::ValueType type)
{
  switch (type)
  {
    case CKrSettings::kValueInt32: return OdResBuf::kRtInt32;
    case CKrSettings::kValueInt64: return 160;
    case CKrSettings::kValueDouble: return OdResBuf::kRtDouble;
    case CKrSettings::kValueString: return OdResBuf::kRtString;
    case CKrSettings::kValueBinary: return 310;
    default: return OdResBuf::kRtNone;
  }
}
}

// The store is opened at once. If that fails the object still exists, but closed.
CKrSettingsImpl::CKrSettingsImpl(QSettings::Scope scope, const CKrString& profileFileName, bool isBackupCopy)
    : m_scope(scope), m_profileFileName(profileFileName), m_isBackupCopy(isBackupCopy)
{
  Begin();
}

CKrSettingsImpl::~CKrSettingsImpl() { End(); }

void CKrSettingsImpl::OnCreate()
{
  // The platform takes only a few custom formats per process; one registration serves every store.
  if (s_XmlFormat != QSettings::InvalidFormat)
    return;
  s_XmlFormat = QSettings::registerFormat(QStringLiteral("xml"), readFolded, writeFile, Qt::CaseInsensitive);
}

void CKrSettingsImpl::OnDestroy() {}

void CKrSettingsImpl::SetFileNameRule(FileNameRule rule) { fileNameRule() = std::move(rule); }

// Opens the store in a fixed order: write out and close the old one, find the file, check that it
// reads, keep a copy if it does not, and only then let QSettings have it. Each early return leaves
// m_settings null, which keeps the file from being written.
void CKrSettingsImpl::Begin()
{
  End();
  if (s_XmlFormat == QSettings::InvalidFormat)
    OnCreate();

  const QString path = resolveFile();
  if (path.isEmpty())
  {
    setError(QCoreApplication::translate(kContext, "There is no settings file for \"%1\"; nothing is read or saved.")
                 .arg(m_profileFileName.toQString()));
    return;
  }

  m_damaged = false;
  const QFileInfo info(path);
  bool readsAsSettings = false;
  // A missing or empty file skips the check and opens as an empty store; there is nothing in it
  // worth keeping.
  if (info.isFile() && info.size() > 0)
  {
    QFile file(path);
    QMap<QString, QVariant> probe;
    if (file.open(QIODevice::ReadOnly))
    {
      // The file is parsed before QSettings gets it, so an unreadable one is copied aside before a
      // save could replace its content.
      readsAsSettings = ReadXmlFile(file, probe);
      file.close();
      // The absolute path is stored because readFolded compares it with the name of the file that
      // QSettings opens.
      if (readsAsSettings)
        readAhead() = ReadAhead{info.absoluteFilePath(), std::move(probe)};
      // With no copy kept, opening the store would let the next save destroy the only content
      // there is.
      if (!readsAsSettings && !keepUnreadableFile(path))
        return;
    }
  }
  // A link is written through only to a settings file that reads; whatever
  // else it points to (another kind of file, a device, nothing) is left alone
  // and the link gives way to a file of the store's own.
  if (info.isSymLink() && !readsAsSettings && !QFile::remove(path))
  {
    setError(QCoreApplication::translate(kContext, "The settings file \"%1\" is a link to something that is not a "
                                                   "settings file and cannot be replaced; nothing is saved.")
                 .arg(path));
    return;
  }

  m_settings.reset(new QSettings(path, s_XmlFormat));
  // QSettings has read the file in its constructor. A map left untaken here could be served to a
  // later opening of the same path, when the file may have changed.
  readAhead() = ReadAhead();
  // Changes reach the file through a temporary file renamed over it, never in place.
  m_settings->setAtomicSyncRequired(true);
}

void CKrSettingsImpl::End()
{
  if (!m_settings)
    return;
  // The destructor of QSettings would save as well, but then nobody could ask for the status.
  // Syncing first lets a failed write be reported before the object goes.
  m_settings->sync();
  if (m_settings->status() == QSettings::AccessError)
    setError(QCoreApplication::translate(kContext, "The settings file \"%1\" could not be written; it is left as it was.")
                 .arg(m_settings->fileName()));
  m_settings.reset();
}

// Reopening also picks up what others have written to the file, and asks the file name rule again,
// so the store may continue in a different file if the rule's answer has changed.
void CKrSettingsImpl::Flush()
{
  End();
  Begin();
}

QString CKrSettingsImpl::GetFilePath() const { return m_settings ? m_settings->fileName() : QString(); }

QString CKrSettingsImpl::resolveFile()
{
  const QString candidate = m_profileFileName.toQString();
  // A name with a slash is taken as a path even when nothing is there yet, so a new file can be
  // started at a chosen place.
  if (QFileInfo(candidate).isFile() || candidate.contains(q_strSeparator))
    return candidate;
  // A bare name is a profile name, never a file in the working folder.
  if (const FileNameRule& rule = fileNameRule())
    return rule(m_scope, m_profileFileName, m_isBackupCopy).toQString();
  // The empty path makes Begin report the error and leave the store closed.
  return QString();
}

bool CKrSettingsImpl::keepUnreadableFile(const QString& path)
{
  m_damaged = true;
  for (int n = 0; n < kMaxKeptCopies; ++n)
  {
    // For "a.xml" the names tried are "a.xml.bad", "a.xml.bad.1" and so on up to "a.xml.bad.99".
    const QString copy = path + QStringLiteral(".bad") + (n ? QStringLiteral(".%1").arg(n) : QString());
    // Taken before the copy is made, since the test after it asks whether the name was free
    // beforehand.
    const bool exists = QFileInfo::exists(copy);
    // A copy with the same content is used again, so opening one damaged file repeatedly does not
    // pile up copies. A name holding other content is passed over for the next number.
    if ((exists && sameContent(path, copy)) || (!exists && QFile::copy(path, copy)))
    {
      setError(QCoreApplication::translate(kContext, "The settings file \"%1\" is not readable settings XML; it is "
                                                     "read as empty and a copy of it is kept as \"%2\".")
                   .arg(path, copy));
      return true;
    }
    // The name was free and the copy still failed, so another number would hardly help.
    if (!exists)
      break;
  }
  setError(QCoreApplication::translate(kContext, "The settings file \"%1\" is not readable settings XML and no copy "
                                                 "of it could be kept; it is left as it was and nothing is saved.")
               .arg(path));
  return false;
}

// Only the latest error is held; earlier ones remain in the log output alone.
void CKrSettingsImpl::setError(const QString& error)
{
  m_error = error;
  qWarning().noquote() << error;
}

// The common source of GetType and the reads. A closed store and a missing key both give an
// invalid QVariant, which the callers turn into kValueNone or an empty value.
QVariant CKrSettingsImpl::value(const CKrString& group, const CKrString& key) const
{
  if (!m_settings)
    return QVariant();
  GroupScope scope(*m_settings, group);
  return m_settings->value(folded(key));
}

bool CKrSettingsImpl::HasGroup(const CKrString& group)
{
  if (!m_settings)
    return false;
  const QString path = group.toQString();
  // A nested name is split at its last slash: "a/b/c" asks whether "a/b" has a child group "c".
  const int slash = path.lastIndexOf(q_strSeparator);
  if (slash >= 0)
    return HasGroup(CKrString(path.left(slash)), CKrString(path.mid(slash + 1)));
  // The top level does not count as a group, even when keys are stored there.
  if (path.isEmpty())
    return false;
  // A group is there when something is stored under it; asked inside the
  // group, only its own keys are looked at, not every key of the store.
  GroupScope scope(*m_settings, group);
  return !m_settings->childKeys().isEmpty() || !m_settings->childGroups().isEmpty();
}

bool CKrSettingsImpl::HasGroup(CKrString group, CKrString subGroup)
{
  if (!m_settings)
    return false;
  // Here an empty group does mean the top level, so HasGroup("", "a") looks for "a" among the
  // outermost groups.
  GroupScope scope(*m_settings, group);
  return containsNoCase(m_settings->childGroups(), subGroup.toQString());
}

bool CKrSettingsImpl::HasKey(const CKrString& group, const CKrString& key)
{
  if (!m_settings || key.isEmpty())
    return false;
  GroupScope scope(*m_settings, group);
  return m_settings->contains(folded(key));
}

bool CKrSettingsImpl::HasGroupAndKey(const CKrString& group, const CKrString& key)
{
  if (!HasKey(group, key))
    return false;
  const QString name = group.toQString();
  // A key found under a proper group name already proves the group. An empty name goes to
  // HasGroup, which says no, so a top-level key that HasKey finds is answered with false here.
  return (!name.isEmpty() && !name.endsWith(q_strSeparator)) || HasGroup(group);
}

std::vector<CKrString> CKrSettingsImpl::GetGroups(const CKrString& group)
{
  if (!m_settings)
    return {};
  // Only direct children are listed, and in lower case, as they are stored. An empty group lists
  // the outermost ones.
  GroupScope scope(*m_settings, group);
  return toVector(m_settings->childGroups());
}

std::vector<CKrString> CKrSettingsImpl::GetKeys(const CKrString& group)
{
  if (!m_settings)
    return {};
  GroupScope scope(*m_settings, group);
  return toVector(m_settings->childKeys());
}

CKrSettings::ValueType CKrSettingsImpl::GetType(const CKrString& group, const CKrString& key)
{
  // The answer follows the type of the held value, not the way it was written. A missing key has
  // no type and falls to the default.
  switch (value(group, key).userType())
  {
    case QMetaType::Int: return kValueInt32;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return kValueInt64;
    case QMetaType::Double: return kValueDouble;
    case QMetaType::QString: return kValueString;
    case QMetaType::QByteArray: return kValueBinary;
    default: return kValueNone;
  }
}

OdResBufPtr CKrSettingsImpl::Read(const CKrString& group, const CKrString& key, ValueType type)
{
  const QVariant v = value(group, key);
  OdResBufPtr result;
  // The stored type decides, and the requested one is used only when no value of a listed kind is
  // held. Asking for a string where the integer 5 is stored gives a 32-bit integer buffer with 5.
  switch (v.userType())
  {
    case QMetaType::Int: return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(v.toInt()));
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      result = OdResBuf::newRb(160);
      result->setInt64(OdInt64(v.toLongLong()));
      return result;
    case QMetaType::Double: return OdResBuf::newRb(OdResBuf::kRtDouble, v.toDouble());
    case QMetaType::QString: return OdResBuf::newRb(OdResBuf::kRtString, CKrString(v.toString()).toOdString());
    case QMetaType::QByteArray:
      result = OdResBuf::newRb(310);
      result->setBinaryChunk(CKrUtils::ConvertToBinaryData(v.toByteArray()));
      return result;
    default:
      // A new buffer of a kind holds that kind's empty value.
      return OdResBuf::newRb(resultBufferType(type));
  }
}

void CKrSettingsImpl::Write(const CKrString& group, const CKrString& key, OdResBufPtr value)
{
  if (value.isNull())
    return;
  QVariant v;
  // The kit maps many buffer codes onto few data kinds, so the cases go by kind. A null buffer or
  // a kind not listed writes nothing and leaves the old value in place.
  switch (OdDxfCode::_getType(value->restype()))
  {
    case OdDxfCode::String: v = CKrString(value->getString()).toQString(); break;
    // Truth values and the 8-bit and 16-bit integers are stored as int, so they come back from
    // Read as 32-bit integers.
    case OdDxfCode::Bool: v = value->getBool() ? 1 : 0; break;
    case OdDxfCode::Integer8: v = int(value->getInt8()); break;
    case OdDxfCode::Integer16: v = int(value->getInt16()); break;
    case OdDxfCode::Integer32: v = int(value->getInt32()); break;
    case OdDxfCode::Double:
    case OdDxfCode::Angle: v = value->getDouble(); break;
    case OdDxfCode::BinaryChunk: v = CKrUtils::ConvertToByteArray(value->getBinaryChunk()); break;
    case OdDxfCode::Integer64: v = qlonglong(value->getInt64()); break;
    default: return;
  }
  Write(group, key, v);
}

void CKrSettingsImpl::Write(const CKrString& group, const CKrString& key, const QVariant& value)
{
  if (!m_settings || key.isEmpty())
    return;
  GroupScope scope(*m_settings, group);
  const QString name = folded(key);
  // A value the store already holds, of the same type, is not written again:
  // the file is then left as it is.
  const QVariant held = m_settings->value(name);
  // The types are compared as well because QVariant finds the integer 1 equal to the double 1.0;
  // without that test a change of type alone would be lost.
  if (held.isValid() && held.userType() == value.userType() && held == value)
    return;
  m_settings->setValue(name, value);
}

void CKrSettingsImpl::RemoveKey(const CKrString& group, const CKrString& key)
{
  // Both empty would name the whole store.
  if (!m_settings || (group.isEmpty() && key.isEmpty()))
    return;
  // Group "a" and key "k" give "a/k", and a key alone gives "k". A group alone gives "a", and as
  // QSettings removes a name with everything below it, the whole group goes.
  const QString separator = !group.isEmpty() && !key.isEmpty() ? q_strSeparator : QString();
  m_settings->remove(folded(group) + separator + folded(key));
}

void CKrSettingsImpl::RemoveGroup(const CKrString& group)
{
  if (!m_settings)
    return;
  GroupScope scope(*m_settings, group);
  // An empty name tells QSettings to remove everything in the group just entered. With an empty
  // group that is the whole store, which RemoveKey refuses to clear.
  m_settings->remove(QString());
}

bool CKrSettingsImpl::IsEmpty()
{
  if (m_settings)
    return m_settings->allKeys().isEmpty();
  // A closed store is opened only to answer the question and closed again, so the call leaves it
  // as it found it. One that cannot be opened counts as empty.
  Begin();
  const bool empty = !m_settings || m_settings->allKeys().isEmpty();
  End();
  return empty;
}

// ---------------------------------------------------------------------------
// Typed values

template <> QVariant CKrSettingsImpl::Read<QVariant>(const CKrString& group, const CKrString& key)
{
  return value(group, key);
}
template <> QString CKrSettingsImpl::Read<QString>(const CKrString& group, const CKrString& key)
{
  return converted<QString>(value(group, key));
}
template <> short CKrSettingsImpl::Read<short>(const CKrString& group, const CKrString& key)
{
  return converted<short>(value(group, key));
}
template <> bool CKrSettingsImpl::Read<bool>(const CKrString& group, const CKrString& key)
{
  return converted<bool>(value(group, key));
}
template <> int CKrSettingsImpl::Read<int>(const CKrString& group, const CKrString& key)
{
  return converted<int>(value(group, key));
}
template <> double CKrSettingsImpl::Read<double>(const CKrString& group, const CKrString& key)
{
  return converted<double>(value(group, key));
}
template <> QByteArray CKrSettingsImpl::Read<QByteArray>(const CKrString& group, const CKrString& key)
{
  return converted<QByteArray>(value(group, key));
}
// Converted through qlonglong, Qt's name for the same type.
template <> long long CKrSettingsImpl::Read<long long>(const CKrString& group, const CKrString& key)
{
  return converted<qlonglong>(value(group, key));
}
template <> OdString CKrSettingsImpl::Read<OdString>(const CKrString& group, const CKrString& key)
{
  return CKrString(Read<QString>(group, key)).toOdString();
}
template <> OdGePoint2d CKrSettingsImpl::Read<OdGePoint2d>(const CKrString& group, const CKrString& key)
{
  OdGePoint3d point(0.0, 0.0, 0.0);
  // The point is set back after a failed parse, as the parser may have filled part of it. Missing
  // or unreadable text thus gives (0, 0), and a third coordinate is dropped.
  if (!CKrUnitsFormatter().ParsePoint(CKrString(Read<QString>(group, key)), OdGePoint3d(0.0, 0.0, 0.0), point))
    point = OdGePoint3d(0.0, 0.0, 0.0);
  return OdGePoint2d(point.x, point.y);
}

template <> void CKrSettingsImpl::Write<QString>(const CKrString& group, const CKrString& key, const QString& value)
{
  // The QVariant argument selects the plain overload above, so typed writes share its folding of
  // names and its test for unchanged values.
  Write(group, key, QVariant(value));
}
template <> void CKrSettingsImpl::Write<short>(const CKrString& group, const CKrString& key, const short& value)
{
  // fromValue keeps the value a short; the QVariant constructor would widen it to int.
  Write(group, key, QVariant::fromValue(value));
}
template <> void CKrSettingsImpl::Write<bool>(const CKrString& group, const CKrString& key, const bool& value)
{
  Write(group, key, QVariant(value));
}
template <> void CKrSettingsImpl::Write<int>(const CKrString& group, const CKrString& key, const int& value)
{
  Write(group, key, QVariant(value));
}
template <> void CKrSettingsImpl::Write<double>(const CKrString& group, const CKrString& key, const double& value)
{
  Write(group, key, QVariant(value));
}
template <> void CKrSettingsImpl::Write<unsigned int>(const CKrString& group, const CKrString& key,
                                                      const unsigned int& value)
{
  Write(group, key, QVariant(value));
}
template <> void CKrSettingsImpl::Write<QByteArray>(const CKrString& group, const CKrString& key,
                                                    const QByteArray& value)
{
  Write(group, key, QVariant(value));
}
template <> void CKrSettingsImpl::Write<unsigned long>(const CKrString& group, const CKrString& key,
                                                       const unsigned long& value)
{
  // QVariant has no constructor for unsigned long, and a direct call would be ambiguous between
  // the other number types.
  Write(group, key, QVariant::fromValue(value));
}
template <> void CKrSettingsImpl::Write<OdString>(const CKrString& group, const CKrString& key, const OdString& value)
{
  Write(group, key, QVariant(CKrString(value).toQString()));
}
template <> void CKrSettingsImpl::Write<OdDb::LineWeight>(const CKrString& group, const CKrString& key,
                                                          const OdDb::LineWeight& value)
{
  // Enumeration values are stored as plain integers, so Read<int> gets them back and the caller
  // casts them.
  Write(group, key, QVariant(int(value)));
}
template <> void CKrSettingsImpl::Write<OdDb::ProxyImage>(const CKrString& group, const CKrString& key,
                                                          const OdDb::ProxyImage& value)
{
  Write(group, key, QVariant(int(value)));
}
template <> void CKrSettingsImpl::Write<signed char>(const CKrString& group, const CKrString& key,
                                                     const signed char& value)
{
  // Stored as a number and not as a character, so the value 5 is kept as the integer 5.
  Write(group, key, QVariant(int(value)));
}

CKrSettingsImpl* GetSettingsImpl()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* manager = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = manager ? manager->ProfileGetCurrent() : nullptr;
  // The cast gives null when the profile's settings are of another class. Callers must expect null
  // for that, and also when the hub, the profile manager or the current profile is absent.
  return profile ? dynamic_cast<CKrSettingsImpl*>(profile->GetSettings()) : nullptr;
}
