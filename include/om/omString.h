// Wide-character string of the add-in interface and the owning array of such
// strings. Qt-free; all memory is managed inside libomLibrary.
#pragma once

#ifndef OM_LIBRARY_API
#define OM_LIBRARY_API __attribute__((visibility("default")))
#endif

// Character record of a string: a buffer from the C allocator and its length
// counted with the terminating NUL (1 for an empty string, 0 only after clear()
// or setSize(0), when the buffer is null).
class OM_LIBRARY_API omString_pimpl
{
public:
  enum exception : int
  {
    allocationFailed = 0
  };

  omString_pimpl();
  // A null text gives the empty string.
  omString_pimpl(const wchar_t* text);
  omString_pimpl(const omString_pimpl& other);
  ~omString_pimpl();
  omString_pimpl& operator=(const omString_pimpl& other);
  // Safe also when text lies in this record's own buffer.
  omString_pimpl& operator=(const wchar_t* text);

  // New buffer of n characters, all NUL; the old buffer is kept when allocation fails.
  void setSize(unsigned long n);
  // Copies min(n, length) characters of text and writes NUL over the last one copied.
  void initStr(const wchar_t* text, unsigned long n);
  void clear();
  unsigned long getSize() const;
  operator wchar_t*() const;
  // Copy with every character before the first NUL upper-cased (current locale).
  omString_pimpl ToUpper() const;

private:
  void assignBuffer(const wchar_t* source, unsigned long length);

  wchar_t* m_buffer;
  unsigned long m_length;
};

class OM_LIBRARY_API omString
{
public:
  omString();
  omString(const wchar_t* text);
  omString(const omString& other);
  ~omString();
  omString& operator=(const omString& other);
  omString& operator=(const wchar_t* text);

  // The live, writable buffer; valid until the string is assigned to or destroyed.
  operator wchar_t*() const;
  unsigned long getSize() const;
  omString_pimpl* getImpl() const;

  // Ordered by character code up to the first NUL.
  int Compare(const omString& other) const;
  int CompareNoCase(const omString& other) const;
  bool operator==(const omString& other) const;
  bool operator!=(const omString& other) const;
  bool operator<(const omString& other) const;
  bool operator<=(const omString& other) const;
  bool operator>(const omString& other) const;
  bool operator>=(const omString& other) const;

private:
  omString_pimpl* m_pimpl;
};

// Pointer block of a string array; every item is a string owned by the record.
class OM_LIBRARY_API omStringArray_pimpl
{
public:
  enum exception : int
  {
    allocationFailed = 0
  };

  static constexpr unsigned int kFirstCapacity = 128;

  omStringArray_pimpl();
  omStringArray_pimpl(const omStringArray_pimpl& other);
  ~omStringArray_pimpl();
  // Strong guarantee: on failure this record is unchanged.
  omStringArray_pimpl& operator=(const omStringArray_pimpl& other);

  void clear();
  void add(const omString& text);
  bool removeAt(unsigned int index);
  // A copy of the string at index; the empty string for an index >= count.
  omString getAt(unsigned int index) const;
  unsigned int getSize() const;
  unsigned int getCapacity() const;

private:
  bool reserve(unsigned int count);

  omString** m_items;
  unsigned int m_count;
  unsigned int m_capacity;
};

class OM_LIBRARY_API omStringArray
{
public:
  enum exception : int
  {
    indexOutOfRange = 0
  };

  omStringArray();
  omStringArray(const omStringArray& other);
  omStringArray& operator=(const omStringArray& other);
  ~omStringArray();

  unsigned int getSize() const;
  void add(const omString& text);
  // A copy of the string at index; throws indexOutOfRange when index >= size.
  omString operator[](unsigned int index) const;
  void clear();
  bool removeAt(unsigned int index);
  omStringArray_pimpl* getImpl() const;

private:
  omStringArray_pimpl* m_pimpl;
};
