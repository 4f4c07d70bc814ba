// The application-level variables of the host services: accessors,
// defaults and profile persistence, all made from the generated lists of the
// variable table.
#include "KrHostAppServicesImpl.h"

#include "settings/KrSettingsImpl.h"
#include "variables/KrVariablesConversion.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QStringList>

#include <limits>
#include <type_traits>

// --- Accessors ---

#define KR_GENERIC_GETTER(NAME, TYPE, ID, RO) \
  TYPE CKrHostAppServicesImpl::get##NAME() const { return m_var_##NAME.m_value; }
#define KR_SPECIAL_GETTER(NAME, TYPE, ID, RO) \
  TYPE CKrHostAppServicesImpl::get##NAME() const { return CKrVariableImpl::get<ID, TYPE>(&m_var_##NAME); }
KR_SYSVARS_KIT_GENERIC_GET(KR_GENERIC_GETTER)
KR_SYSVARS_KIT_SPECIAL_GET(KR_SPECIAL_GETTER)
KR_SYSVARS_APP_GENERIC_GET(KR_GENERIC_GETTER)
KR_SYSVARS_APP_SPECIAL_GET(KR_SPECIAL_GETTER)
#undef KR_GENERIC_GETTER
#undef KR_SPECIAL_GETTER

// OUT is the kit's own copy of a kit registry variable, null for the others.
#define KR_SETTER(NAME, TYPE, ID, RO, ACCESSOR, OUT)                                        \
  void CKrHostAppServicesImpl::set##NAME(TYPE value)                                        \
  {                                                                                         \
    static const CKrString name(L## #NAME);                                                 \
    const bool valid = KrSysVarTraits<ID>::isValid(value);                                  \
    if (!CKrVariableImpl::ACCESSOR<ID, TYPE>(&m_var_##NAME, std::move(value), name, valid, OUT)) \
      throw OdError_InvalidSysvarValue(name.toOdString());                                  \
  }
#define KR_KIT_GENERIC_SETTER(NAME, TYPE, ID, RO) KR_SETTER(NAME, TYPE, ID, RO, set_impl, &this->OdDbHostAppServices::m_##NAME)
#define KR_KIT_SPECIAL_SETTER(NAME, TYPE, ID, RO) KR_SETTER(NAME, TYPE, ID, RO, set, &this->OdDbHostAppServices::m_##NAME)
#define KR_APP_GENERIC_SETTER(NAME, TYPE, ID, RO) KR_SETTER(NAME, TYPE, ID, RO, set_impl, nullptr)
#define KR_APP_SPECIAL_SETTER(NAME, TYPE, ID, RO) KR_SETTER(NAME, TYPE, ID, RO, set, nullptr)
KR_SYSVARS_KIT_GENERIC_SET(KR_KIT_GENERIC_SETTER)
KR_SYSVARS_KIT_SPECIAL_SET(KR_KIT_SPECIAL_SETTER)
KR_SYSVARS_APP_GENERIC_SET(KR_APP_GENERIC_SETTER)
KR_SYSVARS_APP_SPECIAL_SET(KR_APP_SPECIAL_SETTER)
#undef KR_APP_SPECIAL_SETTER
#undef KR_APP_GENERIC_SETTER
#undef KR_KIT_SPECIAL_SETTER
#undef KR_KIT_GENERIC_SETTER
#undef KR_SETTER

// --- Defaults ---

void CKrHostAppServicesImpl::SetVariablesDefault()
{
#define KR_STORE_DEFAULT(NAME, TYPE, ID, RO) m_var_##NAME.m_value = KrSysVarTraits<ID>::defaultValue(false);
  KR_SYSVARS_APP(KR_STORE_DEFAULT)
#undef KR_STORE_DEFAULT
}

bool CKrHostAppServicesImpl::firstRun(CKrSettings* settings)
{
  if (!settings || !settings->HasKey(L"variables", L"firstrun"))
    return false;
  settings->RemoveKey(L"variables", L"firstrun");
  return true;
}

void CKrHostAppServicesImpl::ChooseZPCTEMPLATE(CKrSettings* settings)
{
  const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  ChooseZPCTEMPLATE(settings, !us);
}

void CKrHostAppServicesImpl::ChooseZPCTEMPLATE(CKrSettings* settings, bool metricUnits)
{
  // A template the profile names, else the shipped one (a key without a name names none).
  auto text = [settings](const wchar_t* key, const wchar_t* fallback) {
    OdResBufPtr rb = settings->HasKey(L"preferences_opensave", key)
                         ? settings->Read(L"preferences_opensave", key, CKrSettings::kValueString)
                         : OdResBufPtr();
    const OdString name = rb.isNull() ? OdString() : rb->getString();
    return name.isEmpty() ? OdString(fallback) : name;
  };
  const OdString metric = text(L"metrictemplate", L"standardiso.dwt");
  const OdString imperial = text(L"imperialtemplate", L"standard.dwt");
  CKrSystemServices* hub = GetKrSystemServices();
  if (CKrHostAppServices* services = hub ? hub->GetHostAppServices() : nullptr)
    services->setZPCTEMPLATE(metricUnits ? metric : imperial);
}

void CKrHostAppServicesImpl::resetThumbnailDiskCache()
{
#ifdef Q_OS_MACOS
  QProcess process;
  process.start(QStringLiteral("qlmanage"), {QStringLiteral("-r"), QStringLiteral("cache")});
  process.waitForFinished(30000);
#endif
}

// --- Profile values ---

namespace
{
const wchar_t* const kSection = L"variables";

// The entry's text as the format gives it; a real with all its digits.
QString textOf(const QVariant& entry)
{
  if (entry.userType() == QMetaType::Double)
    return QString::number(entry.toDouble(), 'g', 17);
  return entry.toString();
}

// The entry as a whole number: an integer entry as stored, a flag as 1 or 0,
// a text or a real when it reads as a decimal integer.
bool wholeOf(const QVariant& entry, long long& value)
{
  switch (entry.userType())
  {
  case QMetaType::Bool:
    value = entry.toBool() ? 1 : 0;
    return true;
  case QMetaType::Char:
  case QMetaType::SChar:
  case QMetaType::UChar:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::Long:
  case QMetaType::LongLong:
    value = entry.toLongLong();
    return true;
  case QMetaType::ULong:
  case QMetaType::ULongLong:
  {
    const qulonglong whole = entry.toULongLong();
    value = static_cast<long long>(whole);
    return whole <= qulonglong(std::numeric_limits<long long>::max());
  }
  default:
  {
    bool ok = false;
    value = textOf(entry).trimmed().toLongLong(&ok, 10);
    return ok;
  }
  }
}

// The bounds of the whole-number types of variables; the enumerations take an int.
template <class T>
struct WholeBounds
{
  typedef T Stored;
};
template <>
struct WholeBounds<OdDb::LineWeight>
{
  typedef int Stored;
};
template <>
struct WholeBounds<OdDb::ProxyImage>
{
  typedef int Stored;
};

template <class T>
bool fits(long long value)
{
  typedef typename WholeBounds<T>::Stored S;
  return value >= static_cast<long long>(std::numeric_limits<S>::min()) &&
         value <= static_cast<long long>(std::numeric_limits<S>::max());
}

// A whole number that fits the type, never one cut to its low bits.
template <class T>
bool readWhole(const QVariant& entry, T& value)
{
  long long whole = 0;
  if (!wholeOf(entry, whole) || !fits<T>(whole))
    return false;
  value = static_cast<T>(whole);
  return true;
}

bool read(const QVariant& entry, short& value) { return readWhole(entry, value); }
bool read(const QVariant& entry, int& value) { return readWhole(entry, value); }
bool read(const QVariant& entry, bool& value)
{
  const QString t = textOf(entry).trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
    value = true;
  else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
    value = false;
  else
  {
    long long whole = 0;
    if (!wholeOf(entry, whole) || (whole != 0 && whole != 1))
      return false;
    value = whole == 1;
  }
  return true;
}
bool read(const QVariant& entry, double& value)
{
  if (entry.userType() == QMetaType::Bool)
    return false;
  bool ok = false;
  value = textOf(entry).trimmed().toDouble(&ok);
  return ok;
}
bool read(const QVariant& entry, OdString& value)
{
  value = OdString(textOf(entry).toStdWString().c_str());
  return true;
}
bool read(const QVariant& entry, OdGePoint2d& value)
{
  const QStringList parts = textOf(entry).split(QLatin1Char(','));
  return parts.size() == 2 && read(QVariant(parts[0]), value.x) && read(QVariant(parts[1]), value.y);
}

// The kit's variables take their entry's text through the converter of their
// type. A whole number that does not fit the type is refused before it could
// be cut to its low bits; one that fits is handed over as the converters read
// it, a signed 32-bit decimal (so an unsigned value above that range as its
// 32 bits).
bool convert(const CKrString& text, bool& value)
{
  value = CKrVariablesConversion::ConvertToODTBOOL(text);
  return true;
}
bool convert(const CKrString& text, short& value)
{
  value = CKrVariablesConversion::ConvertToOdInt16(text);
  return true;
}
bool convert(const CKrString& text, double& value)
{
  value = CKrVariablesConversion::ConvertToODTDIST(text);
  return true;
}
bool convert(const CKrString& text, OdDb::LineWeight& value)
{
  value = CKrVariablesConversion::ConvertToODTDB_LINEWEIGHT(text);
  return true;
}
bool convert(const CKrString& text, OdString& value)
{
  value = CKrVariablesConversion::ConvertToOdString(text);
  return true;
}
bool convert(const CKrString& text, OdDb::ProxyImage& value)
{
  value = CKrVariablesConversion::ConvertToODTDB_PROXYIMAGE(text);
  return true;
}
bool convert(const CKrString& text, unsigned int& value)
{
  value = CKrVariablesConversion::ConvertToOdUInt32(text);
  return true;
}
bool convert(const CKrString& text, signed char& value)
{
  value = CKrVariablesConversion::ConvertToOdInt8(text);
  return true;
}

template <class T>
struct IsWhole : std::integral_constant<bool, std::is_integral<T>::value || std::is_enum<T>::value>
{
};
template <>
struct IsWhole<bool> : std::false_type
{
};

template <class T>
bool convertEntry(const QVariant& entry, T& value)
{
  QString text = entry.toString();
  if constexpr (IsWhole<T>::value)
  {
    long long whole = 0;
    if (wholeOf(entry, whole))
    {
      if (!fits<T>(whole))
        return false;
      text = QString::number(static_cast<OdInt32>(static_cast<OdUInt32>(whole)));
    }
  }
  return convert(CKrString(text), value);
}
}

template <class T>
bool CKrHostAppServicesImpl::readProfileValue(CKrSettingsImpl* settings, const CKrString& key, T& value)
{
  return read(settings->Read<QVariant>(kSection, key), value);
}

template <class T>
void CKrHostAppServicesImpl::writeProfileValue(CKrSettingsImpl* settings, const CKrString& key, const T& value)
{
  settings->Write<T>(kSection, key, value);
}

void CKrHostAppServicesImpl::reportRefused(const CKrString& name)
{
  m_refusedProfileValues.push_back(name);
  const QString text = QCoreApplication::translate("CKrHostAppServicesImpl",
                                                   "The profile's value of %1 is not accepted; the default is used.")
                           .arg(name.toQString());
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(text));
}

namespace
{
// The key of a variable: the alias hook's name, or the variable's own when
// the hook has none.
CKrString keyOf(CKrHostAppServicesImpl& services, const CKrString& name, CKrSettings* settings)
{
  const CKrString alias = services.getOmName(name);
  if (!alias.isEmpty() && alias.toQString().compare(QLatin1String("NoOp"), Qt::CaseInsensitive) != 0 &&
      (!settings || settings->HasKey(kSection, alias)))
    return alias;
  return name;
}
}

template <int Id, class T>
void CKrHostAppServicesImpl::loadProgramVariable(CKrSettingsImpl* settings, CKrSysVariable<Id, T>& binding)
{
  typedef KrSysVarTraits<Id> Traits;
  const T fallback = Traits::defaultValue(false);
  if (Traits::persist == KrSysVarPersist::kReset)
  {
    binding.m_value = fallback;
    return;
  }
  const CKrString name(Traits::name);
  const CKrString key = keyOf(*this, name, settings);
  if (!settings->HasKey(kSection, key))
  {
    binding.m_value = fallback;
    return;
  }
  T value = fallback;
  if (!readProfileValue(settings, key, value) || !Traits::isValid(value))
  {
    reportRefused(name);
    value = fallback;
  }
  binding.m_value = value;
}

template <int Id, class T>
void CKrHostAppServicesImpl::loadKitVariable(CKrSettingsImpl* settings, void (CKrHostAppServices::*setter)(T))
{
  typedef KrSysVarTraits<Id> Traits;
  const T fallback = Traits::defaultValue(false);
  const CKrString name(Traits::name);
  const CKrString key = keyOf(*this, name, settings);
  T value = fallback;
  if (settings->HasKey(kSection, key) && !convertEntry(settings->Read<QVariant>(kSection, key), value))
  {
    reportRefused(name);
    value = fallback;
  }
  try
  {
    (this->*setter)(value);
  }
  catch (const OdError_InvalidSysvarValue&)
  {
    reportRefused(name);
    (this->*setter)(fallback);
  }
}

void CKrHostAppServicesImpl::LoadVariables(CKrSettingsImpl* settings)
{
  m_refusedProfileValues.clear();
  if (!settings)
  {
    SetVariablesDefault();
    return;
  }
  // A profile that never kept the template of new drawings starts for the first time.
  const bool firstStart = !settings->HasKey(kSection, keyOf(*this, CKrString(L"ZPCTEMPLATE"), settings));
#define KR_LOAD_PROGRAM(NAME, TYPE, ID) loadProgramVariable(settings, m_var_##NAME);
#define KR_LOAD_KIT(NAME, TYPE, ID) loadKitVariable<ID, TYPE>(settings, &CKrHostAppServices::set##NAME);
  KR_SYSVARS_APP_PERSIST_PROFILE(KR_LOAD_PROGRAM)
  KR_SYSVARS_APP_PERSIST_LOAD(KR_LOAD_PROGRAM)
  KR_SYSVARS_APP_PERSIST_RESET(KR_LOAD_PROGRAM)
  KR_SYSVARS_KIT_PERSIST_PROFILE(KR_LOAD_KIT)
  KR_SYSVARS_KIT_PERSIST_LOAD(KR_LOAD_KIT)
#undef KR_LOAD_KIT
#undef KR_LOAD_PROGRAM
  // A profile marked for its first run takes the locale's template; one
  // that never kept a template, MEASUREINIT's or the locale's units.
  const bool marked = firstRun(settings);
  if (marked)
    ChooseZPCTEMPLATE(settings);
  else if (firstStart)
    chooseStartUnits(settings);
  if (marked || firstStart)
    resetThumbnailDiskCache();
}

// A profile's first start: MEASUREINIT as the profile sets it, else by the
// locale's measurement system (imperial for the US), and the template of
// those units (the profile's metric or imperial template) for new drawings.
// The C locale tells no units: the start stays as it was.
void CKrHostAppServicesImpl::chooseStartUnits(CKrSettings* settings)
{
  const bool given = settings->HasKey(kSection, keyOf(*this, CKrString(L"MEASUREINIT"), settings));
  const QLocale locale = QLocale::system();
  if (!given && locale.language() == QLocale::C)
    return;
  const bool metric = given ? getMEASUREINIT() != 0 : locale.measurementSystem() != QLocale::ImperialUSSystem;
  if (!given)
    setMEASUREINIT(metric ? 1 : 0);
  ChooseZPCTEMPLATE(settings, metric);
}

void CKrHostAppServicesImpl::SaveVariables(CKrSettingsImpl* settings)
{
  if (!settings)
    return;
#define KR_SAVE_PROGRAM(NAME, TYPE, ID) \
  writeProfileValue(settings, keyOf(*this, CKrString(L## #NAME), nullptr), m_var_##NAME.m_value);
#define KR_SAVE_KIT(NAME, TYPE, ID) writeProfileValue(settings, keyOf(*this, CKrString(L## #NAME), nullptr), get##NAME());
  KR_SYSVARS_APP_PERSIST_PROFILE(KR_SAVE_PROGRAM)
  KR_SYSVARS_KIT_PERSIST_PROFILE(KR_SAVE_KIT)
#undef KR_SAVE_KIT
#undef KR_SAVE_PROGRAM
}
