// Element record of the growable arrays and its four instances.
#include <om/omArrays.h>
#include <om/omObject.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace
{
template <typename T>
T* reallocBlock(T* block, unsigned int count)
{
  static_assert(std::is_trivially_copyable<T>::value, "elements are moved as bytes");
  return static_cast<T*>(std::realloc(block, static_cast<size_t>(count) * sizeof(T)));
}
} // namespace

template <typename T>
omArray<T>::omArray()
  : m_data(static_cast<T*>(std::malloc(kFirstCapacity * sizeof(T)))), m_count(0), m_capacity(kFirstCapacity)
{
  if (!m_data)
    throw allocationFailed;
}

template <typename T>
omArray<T>::omArray(const omArray& other)
  : m_data(static_cast<T*>(std::malloc(static_cast<size_t>(other.m_capacity) * sizeof(T)))),
    m_count(other.m_count), m_capacity(other.m_capacity)
{
  if (!m_data)
    throw allocationFailed;
  if (m_count)
    std::memcpy(m_data, other.m_data, static_cast<size_t>(m_count) * sizeof(T));
}

template <typename T>
omArray<T>::~omArray()
{
  std::free(m_data);
}

template <typename T>
omArray<T>& omArray<T>::operator=(const omArray& other)
{
  if (this == &other || m_data == other.m_data)
    return *this;
  setSize(other.m_count); // resets when other is empty; unchanged when it throws
  if (m_count)
    std::memcpy(m_data, other.m_data, static_cast<size_t>(m_count) * sizeof(T));
  return *this;
}

template <typename T>
unsigned int omArray<T>::getSize() const
{
  return m_count;
}

template <typename T>
unsigned int omArray<T>::getCapacity() const
{
  return m_capacity;
}

template <typename T>
T* omArray<T>::getptr() const
{
  return m_data;
}

template <typename T>
T& omArray<T>::operator[](unsigned int index) const
{
  if (index >= m_count)
    throw indexOutOfRange;
  return m_data[index];
}

template <typename T>
void omArray<T>::setSize(unsigned int n)
{
  if (n == 0)
  {
    reset();
    return;
  }
  if (n < m_capacity / 2 || n > m_capacity)
  {
    T* block = reallocBlock(m_data, n);
    if (!block)
      throw allocationFailed;
    m_data = block;
    m_capacity = n;
  }
  if (n > m_count)
    std::memset(static_cast<void*>(m_data + m_count), 0, static_cast<size_t>(n - m_count) * sizeof(T));
  m_count = n;
}

template <typename T>
void omArray<T>::add(const T& value)
{
  const T copy = value; // value may live in the block that is about to move
  if (m_count == m_capacity)
  {
    if (m_capacity > UINT_MAX / 2)
      throw allocationFailed;
    const unsigned int capacity = m_capacity ? m_capacity * 2 : kFirstCapacity;
    T* block = reallocBlock(m_data, capacity);
    if (!block)
      throw allocationFailed;
    m_data = block;
    m_capacity = capacity;
  }
  m_data[m_count++] = copy;
}

template <typename T>
bool omArray<T>::removeAt(unsigned int index)
{
  if (index >= m_count)
    return false;
  if (m_count == 1)
  {
    reset();
    return true;
  }
  std::memmove(static_cast<void*>(m_data + index), m_data + index + 1,
               static_cast<size_t>(m_count - index - 1) * sizeof(T));
  --m_count;
  return true;
}

template <typename T>
bool omArray<T>::remove(const T& value)
{
  for (unsigned int i = 0; i < m_count; ++i)
  {
    if (m_data[i] == value)
    {
      std::memmove(static_cast<void*>(m_data + i), m_data + i + 1, static_cast<size_t>(m_count - i - 1) * sizeof(T));
      --m_count;
      return true;
    }
  }
  return false;
}

template <typename T>
void omArray<T>::clear()
{
  reset();
}

// Back to a block of 128 elements. When that reallocation fails the old block
// stays, with its real capacity, so nothing is ever written beyond it.
template <typename T>
void omArray<T>::reset()
{
  m_count = 0;
  if (m_capacity == kFirstCapacity)
    return;
  if (T* block = reallocBlock(m_data, kFirstCapacity))
  {
    m_data = block;
    m_capacity = kFirstCapacity;
  }
}

template class omArray<unsigned char>;
template class omArray<double>;
template class omArray<long>;
template class omArray<omObject*>;
