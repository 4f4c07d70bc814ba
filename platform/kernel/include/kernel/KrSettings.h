// A settings store: groups and keys of one settings file, seen as result buffers.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <vector>

// Group paths are names joined by "/"; names match without regard to case.
class CKrSettings
{
public:
  // The kinds of value the store tells apart, with the result-buffer type used for each.
  enum ValueType
  {
    kValueNone = 0,   // 5000
    kValueInt32 = 1,  // 5010
    kValueInt64 = 2,  // 160
    kValueDouble = 3, // 5001
    kValueString = 4, // 5005
    kValueBinary = 5  // 310
  };

  virtual ~CKrSettings() = default;

  virtual bool HasGroup(const CKrString& group) = 0;
  virtual bool HasKey(const CKrString& group, const CKrString& key) = 0;
  // The direct sub-groups, in the store's order.
  virtual std::vector<CKrString> GetGroups(const CKrString& group) = 0;
  // The keys directly in the group.
  virtual std::vector<CKrString> GetKeys(const CKrString& group) = 0;
  virtual ValueType GetType(const CKrString& group, const CKrString& key) = 0;
  // A one-element result buffer with the value in the requested form.
  virtual OdResBufPtr Read(const CKrString& group, const CKrString& key, ValueType type) = 0;
  virtual void Write(const CKrString& group, const CKrString& key, OdResBufPtr value) = 0;
  virtual void RemoveKey(const CKrString& group, const CKrString& key) = 0;
  // An absent group changes nothing.
  virtual void RemoveGroup(const CKrString& group) = 0;
  virtual bool IsEmpty() = 0;
  // Whether the group has a direct sub-group of that name.
  virtual bool HasGroup(CKrString group, CKrString subGroup) = 0;
  // Writes what changed to the file now; a store without a file keeps it.
  virtual void Flush() {}
};
