// Growable array of the kit, with the kit's member names; indices are checked.
#pragma once

#include <kit/OdPlatform.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

// Wraps a std::vector behind 32-bit counts and indices. Access by index goes through check, which
// calls odThrowInvalidIndex before the vector is touched; iterators, raw pointers and vector()
// bypass that test. The searching and removing calls build on the same few primitives, so a change
// to at, check or find reaches many of them. As with any std::vector, growth may move the items,
// which invalidates the references, pointers and iterators taken earlier.
[[noreturn]] KIT_EXPORT void odThrowInvalidIndex();

// The allocators that callers may name as the array's second argument; the
// array keeps its items in a std::vector whatever is named, so
// OdArray<T, OdMemoryAllocator<T>> and OdArray<T> are one type.
template <class T>
using OdMemoryAllocator = std::allocator<T>;
template <class T>
using OdObjectsAllocator = std::allocator<T>;
template <class T>
using OdPlainObjectsAllocator = std::allocator<T>;

template <class T, class A = std::allocator<T>>
class OdArray
{
public:
  typedef OdUInt32 size_type;
  typedef T value_type;
  typedef typename std::vector<T>::iterator iterator;
  typedef typename std::vector<T>::const_iterator const_iterator;

  OdArray() = default;
  // Only reserves room: OdArray<int> a(5) has size 0, so a[0] raises until items are added, while
  // a{5} picks the list constructor and holds the single item 5.
  explicit OdArray(size_type physicalLength, int /*growLength*/ = 8) { m_v.reserve(physicalLength); }
  OdArray(std::initializer_list<T> items) : m_v(items) {}

  size_type size() const { return size_type(m_v.size()); }
  size_type length() const { return size(); }
  size_type logicalLength() const { return size(); }
  size_type physicalLength() const { return size_type(m_v.capacity()); }
  bool isEmpty() const { return m_v.empty(); }
  bool empty() const { return m_v.empty(); }

  size_type append(const T& value) { m_v.push_back(value); return size() - 1; }
  OdArray& append(const OdArray& other) { m_v.insert(m_v.end(), other.m_v.begin(), other.m_v.end()); return *this; }
  void push_back(const T& value) { m_v.push_back(value); }
  void push_back(T&& value) { m_v.push_back(std::move(value)); }
  OdArray& insertAt(size_type index, const T& value)
  {
    // An index equal to size() is accepted and appends, so check, which refuses it, cannot be used
    // here.
    if (index > size()) odThrowInvalidIndex();
    m_v.insert(m_v.begin() + index, value);
    return *this;
  }
  OdArray& removeAt(size_type index) { check(index); m_v.erase(m_v.begin() + index); return *this; }
  OdArray& removeFirst() { return removeAt(0); }
  // On an empty array size() - 1 wraps round to the largest unsigned value, which check refuses;
  // last() relies on the same wrap.
  OdArray& removeLast() { return removeAt(size() - 1); }
  OdArray& removeSubArray(size_type start, size_type end)
  {
    check(start); check(end);
    // The end index is included, hence the + 1: removing 1 to 2 from {a, b, c, d} leaves {a, d}.
    m_v.erase(m_v.begin() + start, m_v.begin() + end + 1);
    return *this;
  }
  // Takes out just the first match at or after start; later duplicates stay.
  bool remove(const T& value, size_type start = 0)
  {
    size_type i = 0;
    if (!find(value, i, start)) return false;
    removeAt(i);
    return true;
  }
  iterator erase(iterator where) { return m_v.erase(where); }
  iterator erase(iterator first, iterator last) { return m_v.erase(first, last); }
  void insert(iterator before, const T& value) { m_v.insert(before, value); }

  T& at(size_type index) { check(index); return m_v[index]; }
  const T& at(size_type index) const { check(index); return m_v[index]; }
  const T& getAt(size_type index) const { return at(index); }
  OdArray& setAt(size_type index, const T& value) { at(index) = value; return *this; }
  T& operator[](size_type index) { return at(index); }
  const T& operator[](size_type index) const { return at(index); }
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(size() - 1); }
  const T& last() const { return at(size() - 1); }

  bool contains(const T& value, size_type start = 0) const { size_type i; return find(value, i, start); }
  // Writes index on a match only, so after false the caller's variable is unchanged. A start at or
  // past the end gives false instead of raising.
  bool find(const T& value, size_type& index, size_type start = 0) const
  {
    for (size_type i = start; i < size(); ++i)
      if (m_v[i] == value) { index = i; return true; }
    return false;
  }

  OdArray& resize(size_type n) { m_v.resize(n); return *this; }
  OdArray& resize(size_type n, const T& value) { m_v.resize(n, value); return *this; }
  OdArray& setLogicalLength(size_type n) { return resize(n); }
  OdArray& setPhysicalLength(size_type n)
  {
    // A length below size() drops the items at the tail. The capacity does not shrink, since
    // reserve can only raise it: 5 items set to 3 keep the first 3 and room for at least 5.
    if (n < size()) m_v.resize(n);
    m_v.reserve(n);
    return *this;
  }
  void reserve(size_type n) { m_v.reserve(n); }
  void clear() { m_v.clear(); }
  OdArray& setAll(const T& value) { std::fill(m_v.begin(), m_v.end(), value); return *this; }
  OdArray& reverse() { std::reverse(m_v.begin(), m_v.end()); return *this; }
  void swap(size_type a, size_type b) { check(a); check(b); std::swap(m_v[a], m_v[b]); }

  iterator begin() { return m_v.begin(); }
  iterator end() { return m_v.end(); }
  const_iterator begin() const { return m_v.begin(); }
  const_iterator end() const { return m_v.end(); }
  T* asArrayPtr() { return m_v.data(); }
  const T* asArrayPtr() const { return m_v.data(); }
  const T* getPtr() const { return m_v.data(); }

  bool operator==(const OdArray& other) const { return m_v == other.m_v; }
  bool operator!=(const OdArray& other) const { return m_v != other.m_v; }

  std::vector<T>& vector() { return m_v; }
  const std::vector<T>& vector() const { return m_v; }

private:
  void check(size_type index) const { if (index >= size()) odThrowInvalidIndex(); }
  std::vector<T> m_v;
};

// The forward declaration is enough for the typedef; code that uses OdStringArray's items needs
// the full OdString.
class OdString;
typedef OdArray<OdString> OdStringArray;
typedef OdArray<OdInt32> OdInt32Array;
typedef OdArray<OdUInt8> OdUInt8Array;
typedef OdArray<OdUInt8> OdBinaryData;
typedef OdArray<double> OdGeDoubleArray;
