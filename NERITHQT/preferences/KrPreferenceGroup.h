// The common part of every preference group: a table of its stored
// preferences (key, kind, default) and the values, loaded from and saved
// into one settings group of a profile's store.
#pragma once

#include <kernel/KrString.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class CKrSettingsImpl;

// How a preference is kept in the store.
enum class KrPreferenceKind
{
  FlagInt,  // bool accessors over a 32-bit integer member, "int" in the file
  FlagBool, // bool member, "bool" in the file
  Int,      // 32-bit integer member, "int" in the file
  Real,     // double, "double" in the file
  Handle,   // 64-bit unsigned member, read signed, "ulong" in the file
  Text      // QString, "QString" in the file
};

// Options of a row of a group's table.
enum KrPreferenceOption : unsigned
{
  kPreferenceSaved = 1,       // written by Save
  kPreferenceConstructed = 2, // the constructor sets the default too
  kPreferenceCompared = 4     // the setter stores nothing when the value reads the same
};

struct KrPreferenceField
{
  const char* key;
  KrPreferenceKind kind;
  double number;    // default of every kind but text
  const char* text; // default of a text
  unsigned options;
};

// A row for the tables; texts take a string literal, every other kind a number.
constexpr KrPreferenceField krPreferenceField(const char* key, KrPreferenceKind kind, double number,
                                              unsigned options)
{
  return KrPreferenceField{key, kind, number, "", options};
}
template <std::size_t N>
constexpr KrPreferenceField krPreferenceField(const char* key, KrPreferenceKind kind, const char (&text)[N],
                                              unsigned options)
{
  return KrPreferenceField{key, kind, 0.0, text, options};
}

// Sets member to the text stored under group and key, or to the default text
// when the store lacks either.
template <class T>
void krPreferenceImplLoad(const CKrString& key, const T& defaultValue, T& member, const CKrString& group,
                          CKrSettingsImpl* settings);
template <>
void krPreferenceImplLoad<QString>(const CKrString& key, const QString& defaultValue, QString& member,
                                   const CKrString& group, CKrSettingsImpl* settings);

class CKrPreferenceGroup
{
public:
  CKrPreferenceGroup(const CKrString& groupName, const KrPreferenceField* fields, int count);
  virtual ~CKrPreferenceGroup() = default;
  CKrPreferenceGroup(const CKrPreferenceGroup&) = delete;
  CKrPreferenceGroup& operator=(const CKrPreferenceGroup&) = delete;

  // Every row from the store, or its default when the store lacks the group
  // or the key; a null store gives every default.
  void Load(CKrSettingsImpl* settings);
  // Writes every saved row; nothing without a store.
  void Save(CKrSettingsImpl* settings);
  void Apply() {}

  const CKrString& GroupName() const { return m_groupName; }

protected:
  // The value of row index as the accessor type T.
  template <class T>
  T value(int index) const;
  // Stores the value of row index given as the accessor type T, then calls
  // OnChanged; false when the value read the same before.
  template <class T>
  bool setValue(int index, const T& value);

  // Runs after each setter of a row; changed tells whether the value differs
  // from the one stored before.
  virtual void OnChanged(int index, bool changed) {}

private:
  struct Value
  {
    std::int64_t integer = 0;
    double real = 0.0;
    QString text;
  };

  void setDefault(int index);
  bool store(int index, const Value& value);

  const CKrString& m_groupName;
  const KrPreferenceField* m_fields;
  std::vector<Value> m_values;
};

template <> bool CKrPreferenceGroup::value<bool>(int index) const;
template <> int CKrPreferenceGroup::value<int>(int index) const;
template <> unsigned int CKrPreferenceGroup::value<unsigned int>(int index) const;
template <> unsigned short CKrPreferenceGroup::value<unsigned short>(int index) const;
template <> unsigned long CKrPreferenceGroup::value<unsigned long>(int index) const;
template <> double CKrPreferenceGroup::value<double>(int index) const;
template <> CKrString CKrPreferenceGroup::value<CKrString>(int index) const;
template <> bool CKrPreferenceGroup::setValue<bool>(int index, const bool& value);
template <> bool CKrPreferenceGroup::setValue<int>(int index, const int& value);
template <> bool CKrPreferenceGroup::setValue<unsigned int>(int index, const unsigned int& value);
template <> bool CKrPreferenceGroup::setValue<unsigned short>(int index, const unsigned short& value);
template <> bool CKrPreferenceGroup::setValue<unsigned long>(int index, const unsigned long& value);
template <> bool CKrPreferenceGroup::setValue<double>(int index, const double& value);
template <> bool CKrPreferenceGroup::setValue<CKrString>(int index, const CKrString& value);

// The accessor pair of one row, declared inside a group class.
#define KR_PREFERENCE_ACCESSORS(Name, Kind, Type, Default, Options)                                                 \
  Type Get##Name() const override { return value<Type>(k##Name); }                                                  \
  void Set##Name(const Type& v) override { setValue<Type>(k##Name, v); }
#define KR_PREFERENCE_INDEX(Name, Kind, Type, Default, Options) k##Name,
#define KR_PREFERENCE_FIELD(Name, Kind, Type, Default, Options)                                                     \
  krPreferenceField(#Name, KrPreferenceKind::Kind, Default, Options),

// Short names for the options in the group tables.
#define KR_SAVED kPreferenceSaved
#define KR_LOADED 0u
#define KR_CTOR (kPreferenceSaved | kPreferenceConstructed)

// The row enumeration and the generated accessors of a group class whose
// rows are the table; the table is a list macro of
// X(Name, Kind, AccessorType, Default, Options) rows in interface order.
#define KR_PREFERENCE_GROUP_MEMBERS(Table)                                                                        \
protected:                                                                                                          \
  enum Row                                                                                                          \
  {                                                                                                                 \
    Table(KR_PREFERENCE_INDEX) kCount                                                                               \
  };                                                                                                                \
                                                                                                                    \
public:                                                                                                             \
  Table(KR_PREFERENCE_ACCESSORS)

// Defines the settings group name and the default constructor of a group class.
#define KR_PREFERENCE_GROUP_DEFINE(Class, Table, GroupName)                                                       \
  const CKrString Class::s_GroupName(GroupName);                                                                    \
  namespace                                                                                                         \
  {                                                                                                                 \
  const KrPreferenceField k##Class##Fields[] = {Table(KR_PREFERENCE_FIELD)};                                        \
  }                                                                                                                 \
  Class::Class() : CKrPreferenceGroup(s_GroupName, k##Class##Fields, kCount)                                        \
  {                                                                                                                 \
    static_assert(sizeof(k##Class##Fields) / sizeof(KrPreferenceField) == kCount, "one field per row");             \
  }
