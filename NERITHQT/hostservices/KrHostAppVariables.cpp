// The application-level variables of the host services: accessors,
// defaults and profile persistence, all made from the generated lists of the
// variable table.
#include "KrHostAppServicesImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdError.h>

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QStringList>

#include <limits>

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
    if (!CKrVariableImpl::ACCESSOR<ID, TYPE>(&m_var_##NAME, value, name, valid, OUT))       \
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
  auto text = [settings](const wchar_t* key, const wchar_t* fallback) {
    if (!settings->HasKey(L"preferences_opensave", key))
      return OdString(fallback);
    OdResBufPtr rb = settings->Read(L"preferences_opensave", key, CKrSettings::kValueString);
    return rb.isNull() ? OdString() : rb->getString();
  };
  const OdString metric = text(L"metrictemplate", L"standardiso.dwt");
  const OdString imperial = text(L"imperialtemplate", L"standard.dwt");
  const bool us = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
  CKrSystemServices* hub = GetKrSystemServices();
  if (CKrHostAppServices* services = hub ? hub->GetHostAppServices() : nullptr)
    services->setZPCTEMPLATE(us ? imperial : metric);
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

bool parseWhole(const QString& text, long long low, long long high, long long& value)
{
  bool ok = false;
  value = text.trimmed().toLongLong(&ok, 10);
  return ok && value >= low && value <= high;
}

bool parse(const QString& text, short& value)
{
  long long v = 0;
  if (!parseWhole(text, std::numeric_limits<short>::min(), std::numeric_limits<short>::max(), v))
    return false;
  value = short(v);
  return true;
}
bool parse(const QString& text, int& value)
{
  long long v = 0;
  if (!parseWhole(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
    return false;
  value = int(v);
  return true;
}
bool parse(const QString& text, unsigned int& value)
{
  long long v = 0;
  if (!parseWhole(text, 0, std::numeric_limits<unsigned int>::max(), v))
    return false;
  value = static_cast<unsigned int>(v);
  return true;
}
bool parse(const QString& text, signed char& value)
{
  long long v = 0;
  if (!parseWhole(text, -128, 127, v))
    return false;
  value = static_cast<signed char>(v);
  return true;
}
bool parse(const QString& text, OdDb::LineWeight& value)
{
  int v = 0;
  if (!parse(text, v))
    return false;
  value = OdDb::LineWeight(v);
  return true;
}
bool parse(const QString& text, OdDb::ProxyImage& value)
{
  int v = 0;
  if (!parse(text, v))
    return false;
  value = OdDb::ProxyImage(v);
  return true;
}
bool parse(const QString& text, bool& value)
{
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1") ||
      t.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
    value = true;
  else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0") ||
           t.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
    value = false;
  else
    return false;
  return true;
}
bool parse(const QString& text, double& value)
{
  bool ok = false;
  value = text.trimmed().toDouble(&ok);
  return ok;
}
bool parse(const QString& text, OdString& value)
{
  value = OdString(text.toStdWString().c_str());
  return true;
}
bool parse(const QString& text, OdGePoint2d& value)
{
  const QStringList parts = text.split(QLatin1Char(','));
  if (parts.size() != 2)
    return false;
  return parse(parts[0], value.x) && parse(parts[1], value.y);
}

QString textOf(double value) { return QString::number(value, 'g', 17); }
QString textOf(const OdGePoint2d& value) { return textOf(value.x) + QLatin1Char(',') + textOf(value.y); }

// The buffer a value is written with: integers and flags as 32-bit numbers,
// reals as reals, texts and points as text.
OdResBufPtr bufferOf(short value) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)); }
OdResBufPtr bufferOf(int value) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)); }
OdResBufPtr bufferOf(signed char value) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)); }
OdResBufPtr bufferOf(OdDb::LineWeight value) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)); }
OdResBufPtr bufferOf(OdDb::ProxyImage value) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value)); }
OdResBufPtr bufferOf(bool value) { return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(value ? 1 : 0)); }
OdResBufPtr bufferOf(unsigned int value) { return OdResBuf::newRb(OdResBuf::kRtString, OdString(QString::number(value).toStdWString().c_str())); }
OdResBufPtr bufferOf(double value) { return OdResBuf::newRb(OdResBuf::kRtDouble, value); }
OdResBufPtr bufferOf(const OdString& value) { return OdResBuf::newRb(OdResBuf::kRtString, value); }
// No point is kept in a profile today; the form is there for one.
[[maybe_unused]] OdResBufPtr bufferOf(const OdGePoint2d& value)
{
  return OdResBuf::newRb(OdResBuf::kRtString, OdString(textOf(value).toStdWString().c_str()));
}

// The text of the entry, whatever form it was written in.
bool readText(CKrSettings* settings, const CKrString& key, QString& text)
{
  OdResBufPtr rb;
  switch (settings->GetType(kSection, key))
  {
  case CKrSettings::kValueInt32:
  case CKrSettings::kValueInt64:
    rb = settings->Read(kSection, key, CKrSettings::kValueInt64);
    if (rb.isNull())
      return false;
    text = QString::number(rb->getInt64());
    return true;
  case CKrSettings::kValueDouble:
    rb = settings->Read(kSection, key, CKrSettings::kValueDouble);
    if (rb.isNull())
      return false;
    text = QString::number(rb->getDouble(), 'g', 17);
    return true;
  case CKrSettings::kValueString:
    rb = settings->Read(kSection, key, CKrSettings::kValueString);
    if (rb.isNull())
      return false;
    text = QString::fromWCharArray(rb->getString().c_str(), int(rb->getString().getLength()));
    return true;
  default:
    return false;
  }
}
}

template <class T>
bool CKrHostAppServicesImpl::readProfileValue(CKrSettings* settings, const CKrString& key, T& value)
{
  QString text;
  return readText(settings, key, text) && parse(text, value);
}

template <class T>
void CKrHostAppServicesImpl::writeProfileValue(CKrSettings* settings, const CKrString& key, const T& value)
{
  settings->Write(kSection, key, bufferOf(value));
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
void CKrHostAppServicesImpl::loadProgramVariable(CKrSettings* settings, CKrSysVariable<Id, T>& binding)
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
void CKrHostAppServicesImpl::loadKitVariable(CKrSettings* settings, void (CKrHostAppServices::*setter)(T))
{
  typedef KrSysVarTraits<Id> Traits;
  const T fallback = Traits::defaultValue(false);
  const CKrString name(Traits::name);
  const CKrString key = keyOf(*this, name, settings);
  T value = fallback;
  if (settings->HasKey(kSection, key) && !readProfileValue(settings, key, value))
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

void CKrHostAppServicesImpl::LoadVariables(CKrSettings* settings)
{
  m_refusedProfileValues.clear();
  if (!settings)
  {
    SetVariablesDefault();
    return;
  }
#define KR_LOAD_PROGRAM(NAME, TYPE, ID) loadProgramVariable(settings, m_var_##NAME);
#define KR_LOAD_KIT(NAME, TYPE, ID) loadKitVariable<ID, TYPE>(settings, &CKrHostAppServices::set##NAME);
  KR_SYSVARS_APP_PERSIST_PROFILE(KR_LOAD_PROGRAM)
  KR_SYSVARS_APP_PERSIST_LOAD(KR_LOAD_PROGRAM)
  KR_SYSVARS_APP_PERSIST_RESET(KR_LOAD_PROGRAM)
  KR_SYSVARS_KIT_PERSIST_PROFILE(KR_LOAD_KIT)
  KR_SYSVARS_KIT_PERSIST_LOAD(KR_LOAD_KIT)
#undef KR_LOAD_KIT
#undef KR_LOAD_PROGRAM
  if (firstRun(settings))
  {
    ChooseZPCTEMPLATE(settings);
    resetThumbnailDiskCache();
  }
}

void CKrHostAppServicesImpl::SaveVariables(CKrSettings* settings)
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
