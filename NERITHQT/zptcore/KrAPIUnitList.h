// The unit definitions that the interface's unit conversion reads from its
// units file: unit records (names, base, factor, offset) and synonym lists,
// in file order.
#pragma once

#include <kernel/KrString.h>

#include <string>
#include <unordered_map>
#include <vector>

class CKrUnitsFormatter;

struct CKrUnitRecord
{
  // Upper-cased names between single spaces, with a space before the first
  // and after the last, so that a padded name matches only whole names.
  CKrString names;
  // The names of the unit this one is expressed in, padded the same way;
  // empty for a synonym list.
  CKrString base;
  double factor = 0.0;
  double offset = 0.0;
  // 'F' a unit definition, 'V' a synonym list.
  char kind = 'F';
};

class CKrUnitList
{
public:
  bool IsEmpty() const { return m_records.empty(); }
  void Clear()
  {
    m_records.clear();
    m_units.clear();
    m_synonyms.clear();
    m_indexed = 0;
  }
  const std::vector<CKrUnitRecord>& Records() const { return m_records; }
  std::vector<CKrUnitRecord>& Records() { return m_records; }

  // " NAME " of a unit name as the records hold names; empty for a blank name.
  static CKrString Padded(const CKrString& name);

  // Converts value from one padded name to another: kKrResultNormal with
  // *out set, or kKrResultError when no records join the two or a name is
  // empty (*out then holds the value as far as it was converted). Chains
  // that lead back to a unit already passed end with kKrResultError. A chain
  // is walked in time in proportion to its length; stop, when given, is
  // asked now and then on a long one and ends it with kKrResultError when it
  // answers true.
  int Convert(double value, CKrString from, CKrString to, double* out, bool (*stop)() = nullptr) const;

private:
  // The source chain: value carried up from the source through its bases.
  bool climbSource(CKrString& source, const CKrString& target, double& value, bool (*stop)()) const;
  // The target chain: the records from the target up to the (climbed)
  // source, undone from the top down.
  bool climbTarget(const CKrString& source, CKrString target, double& value, bool (*stop)()) const;
  bool direct(CKrString& source, CKrString& target, double value, double& out) const;
  // The first name of the synonym list that holds the name, else the name.
  CKrString canonical(const CKrString& name) const;
  bool baseIs(const CKrUnitRecord& record, const CKrString& unit) const;
  // The first record of the kind ('F' or 'V') whose names hold the padded
  // name, or nullptr; a single name is looked up in the index.
  const CKrUnitRecord* firstHolding(char kind, const CKrString& name) const;
  // Indexes the records added since the last call (records are only added
  // or all cleared).
  void index() const;

  std::vector<CKrUnitRecord> m_records;
  // Each name (upper case, unpadded) to the first unit record and the first
  // synonym list that hold it, for the records up to m_indexed.
  mutable std::unordered_map<std::wstring, size_t> m_units, m_synonyms;
  mutable size_t m_indexed = 0;
  mutable std::wstring m_key; // the name looked up, kept to spare its allocation
};
