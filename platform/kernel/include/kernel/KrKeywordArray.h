// An ordered list of keyword pairs: the global name ("_Window") and the local
// name the user sees. The index of a pair is its position, from 0.
#pragma once

#include <kernel/KrString.h>

#include <utility>
#include <vector>

class CKrKeywordArray
{
public:
  typedef std::pair<CKrString, CKrString> Pair;

  void push_back(const CKrString& globalName, const CKrString& localName)
  {
    m_pairs.emplace_back(globalName, localName);
  }
  void clear() { m_pairs.clear(); }
  bool empty() const { return m_pairs.empty(); }
  int size() const { return int(m_pairs.size()); }

  const Pair& operator[](int index) const { return m_pairs[size_t(index)]; }
  const CKrString& GetGlobal(int index) const { return m_pairs[size_t(index)].first; }
  const CKrString& GetLocal(int index) const { return m_pairs[size_t(index)].second; }

  std::vector<Pair>::const_iterator begin() const { return m_pairs.begin(); }
  std::vector<Pair>::const_iterator end() const { return m_pairs.end(); }

private:
  std::vector<Pair> m_pairs;
};
