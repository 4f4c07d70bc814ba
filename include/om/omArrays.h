// Growable arrays of the add-in value types: the element record omArray<T> and
// the byte, double and long arrays built on it. Qt-free; all memory is managed
// inside libomLibrary.
#pragma once

#ifndef OM_LIBRARY_API
#define OM_LIBRARY_API __attribute__((visibility("default")))
#endif

// Element record of every growable array: a block from the C allocator, the
// number of elements in use and the number the block holds. A new or reset
// record holds a block of 128 elements; a full block doubles on append.
// Instantiated (inside libomLibrary only) for unsigned char, double, long and
// omObject*.
template <typename T>
class OM_LIBRARY_API omArray
{
public:
  enum exception : int
  {
    allocationFailed = 0,
    indexOutOfRange = 1
  };

  static constexpr unsigned int kFirstCapacity = 128;

  omArray();
  omArray(const omArray& other);
  ~omArray();
  omArray& operator=(const omArray& other);

  unsigned int getSize() const;
  unsigned int getCapacity() const;
  T* getptr() const;
  // Throws indexOutOfRange when index >= size.
  T& operator[](unsigned int index) const;

  // n == 0 resets; capacity/2 <= n <= capacity keeps the block; otherwise the
  // block is reallocated to exactly n. New elements read as zero.
  void setSize(unsigned int n);
  void add(const T& value);
  bool removeAt(unsigned int index);
  // Removes the first element equal to value; the capacity never changes.
  bool remove(const T& value);
  void clear();

private:
  void reset();

  T* m_data;
  unsigned int m_count;
  unsigned int m_capacity;
};

extern template class omArray<unsigned char>;
extern template class omArray<double>;
extern template class omArray<long>;

class OM_LIBRARY_API omByteArray
{
public:
  typedef omArray<unsigned char>::exception exception;

  omByteArray();
  omByteArray(const omByteArray& other);
  ~omByteArray();
  omByteArray& operator=(const omByteArray& other);

  unsigned int getSize() const;
  void setSize(unsigned int n);
  void add(const unsigned char& value);
  bool removeAt(unsigned int index);
  void clear();
  unsigned char* getptr() const;
  unsigned char& operator[](unsigned int index) const;
  omArray<unsigned char>* getPImpl() const;

private:
  omArray<unsigned char>* m_pimpl;
};

class OM_LIBRARY_API omDoubleArray
{
public:
  typedef omArray<double>::exception exception;

  omDoubleArray();
  omDoubleArray(const omDoubleArray& other);
  ~omDoubleArray();
  omDoubleArray& operator=(const omDoubleArray& other);

  unsigned int getSize() const;
  void setSize(unsigned int n);
  void add(const double& value);
  bool removeAt(unsigned int index);
  void clear();
  double* getptr() const;
  double& operator[](unsigned int index) const;
  omArray<double>* getPImpl() const;

private:
  omArray<double>* m_pimpl;
};

class OM_LIBRARY_API omLongArray
{
public:
  typedef omArray<long>::exception exception;

  omLongArray();
  omLongArray(const omLongArray& other);
  ~omLongArray();
  omLongArray& operator=(const omLongArray& other);

  unsigned int getSize() const;
  void setSize(unsigned int n);
  void add(const long& value);
  bool removeAt(unsigned int index);
  void clear();
  long* getptr() const;
  long& operator[](unsigned int index) const;
  omArray<long>* getPImpl() const;

private:
  omArray<long>* m_pimpl;
};
