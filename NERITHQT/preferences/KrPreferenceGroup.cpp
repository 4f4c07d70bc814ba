#include "preferences/KrPreferenceGroup.h"

#include "settings/KrSettingsImpl.h"

template <>
void krPreferenceImplLoad<QString>(const CKrString& key, const QString& defaultValue, QString& member,
                                   const CKrString& group, CKrSettingsImpl* settings)
{
  if (settings && settings->HasGroupAndKey(group, key))
    member = settings->Read<QString>(group, key);
  else
    member = defaultValue;
}

CKrPreferenceGroup::CKrPreferenceGroup(const CKrString& groupName, const KrPreferenceField* fields, int count)
    : m_groupName(groupName), m_fields(fields), m_values(std::size_t(count))
{
  for (int i = 0; i < count; ++i)
    if (m_fields[i].options & kPreferenceConstructed)
      setDefault(i);
}

void CKrPreferenceGroup::setDefault(int index)
{
  const KrPreferenceField& field = m_fields[index];
  Value& v = m_values[std::size_t(index)];
  switch (field.kind)
  {
    case KrPreferenceKind::Real: v.real = field.number; break;
    case KrPreferenceKind::Text: v.text = QString::fromUtf8(field.text); break;
    default: v.integer = std::int64_t(field.number); break;
  }
}

void CKrPreferenceGroup::Load(CKrSettingsImpl* settings)
{
  for (int i = 0; i < int(m_values.size()); ++i)
  {
    const KrPreferenceField& field = m_fields[i];
    const CKrString key(field.key);
    Value& v = m_values[std::size_t(i)];
    if (field.kind == KrPreferenceKind::Text)
    {
      krPreferenceImplLoad<QString>(key, QString::fromUtf8(field.text), v.text, m_groupName, settings);
      continue;
    }
    if (!settings || !settings->HasGroupAndKey(m_groupName, key))
    {
      setDefault(i);
      continue;
    }
    switch (field.kind)
    {
      case KrPreferenceKind::FlagInt:
      case KrPreferenceKind::Int: v.integer = settings->Read<int>(m_groupName, key); break;
      case KrPreferenceKind::FlagBool: v.integer = settings->Read<bool>(m_groupName, key) ? 1 : 0; break;
      case KrPreferenceKind::Real: v.real = settings->Read<double>(m_groupName, key); break;
      case KrPreferenceKind::Handle: v.integer = std::int64_t(settings->Read<long long>(m_groupName, key)); break;
      case KrPreferenceKind::Text: break;
    }
  }
}

void CKrPreferenceGroup::Save(CKrSettingsImpl* settings)
{
  if (!settings)
    return;
  for (int i = 0; i < int(m_values.size()); ++i)
  {
    const KrPreferenceField& field = m_fields[i];
    if (!(field.options & kPreferenceSaved))
      continue;
    const CKrString key(field.key);
    const Value& v = m_values[std::size_t(i)];
    switch (field.kind)
    {
      case KrPreferenceKind::FlagInt:
      case KrPreferenceKind::Int: settings->Write<int>(m_groupName, key, int(v.integer)); break;
      case KrPreferenceKind::FlagBool: settings->Write<bool>(m_groupName, key, v.integer != 0); break;
      case KrPreferenceKind::Real: settings->Write<double>(m_groupName, key, v.real); break;
      case KrPreferenceKind::Handle:
        settings->Write<unsigned long>(m_groupName, key, static_cast<unsigned long>(std::uint64_t(v.integer)));
        break;
      case KrPreferenceKind::Text: settings->Write<QString>(m_groupName, key, v.text); break;
    }
  }
}

bool CKrPreferenceGroup::store(int index, const Value& value)
{
  Value& v = m_values[std::size_t(index)];
  const bool changed = v.integer != value.integer || v.real != value.real || v.text != value.text;
  v = value;
  OnChanged(index, changed);
  return changed;
}

// ---------------------------------------------------------------------------
// Accessor types

template <> bool CKrPreferenceGroup::value<bool>(int index) const
{
  return m_values[std::size_t(index)].integer != 0;
}
template <> int CKrPreferenceGroup::value<int>(int index) const
{
  return int(std::int32_t(m_values[std::size_t(index)].integer));
}
template <> unsigned int CKrPreferenceGroup::value<unsigned int>(int index) const
{
  return unsigned(std::uint32_t(m_values[std::size_t(index)].integer));
}
template <> unsigned short CKrPreferenceGroup::value<unsigned short>(int index) const
{
  return static_cast<unsigned short>(std::uint16_t(m_values[std::size_t(index)].integer));
}
template <> unsigned long CKrPreferenceGroup::value<unsigned long>(int index) const
{
  const std::int64_t integer = m_values[std::size_t(index)].integer;
  // A 32-bit member widens with its sign; a drawing handle is 64 bits already.
  if (m_fields[index].kind == KrPreferenceKind::Handle)
    return static_cast<unsigned long>(std::uint64_t(integer));
  return static_cast<unsigned long>(std::int64_t(std::int32_t(integer)));
}
template <> double CKrPreferenceGroup::value<double>(int index) const
{
  return m_values[std::size_t(index)].real;
}
template <> CKrString CKrPreferenceGroup::value<CKrString>(int index) const
{
  return CKrString(m_values[std::size_t(index)].text);
}

template <> bool CKrPreferenceGroup::setValue<bool>(int index, const bool& value)
{
  if ((m_fields[index].options & kPreferenceCompared) && this->value<bool>(index) == value)
  {
    OnChanged(index, false);
    return false;
  }
  Value v = m_values[std::size_t(index)];
  v.integer = value ? 1 : 0;
  return store(index, v);
}
template <> bool CKrPreferenceGroup::setValue<int>(int index, const int& value)
{
  Value v = m_values[std::size_t(index)];
  v.integer = value;
  return store(index, v);
}
template <> bool CKrPreferenceGroup::setValue<unsigned int>(int index, const unsigned int& value)
{
  Value v = m_values[std::size_t(index)];
  v.integer = std::int32_t(std::uint32_t(value));
  return store(index, v);
}
template <> bool CKrPreferenceGroup::setValue<unsigned short>(int index, const unsigned short& value)
{
  Value v = m_values[std::size_t(index)];
  v.integer = value;
  return store(index, v);
}
template <> bool CKrPreferenceGroup::setValue<unsigned long>(int index, const unsigned long& value)
{
  Value v = m_values[std::size_t(index)];
  // A 32-bit member keeps the low 32 bits.
  if (m_fields[index].kind == KrPreferenceKind::Handle)
    v.integer = std::int64_t(std::uint64_t(value));
  else
    v.integer = std::int32_t(std::uint32_t(value & 0xFFFFFFFFu));
  return store(index, v);
}
template <> bool CKrPreferenceGroup::setValue<double>(int index, const double& value)
{
  Value v = m_values[std::size_t(index)];
  v.real = value;
  return store(index, v);
}
template <> bool CKrPreferenceGroup::setValue<CKrString>(int index, const CKrString& value)
{
  Value v = m_values[std::size_t(index)];
  v.text = value.toQString();
  return store(index, v);
}
