// Owning array of strings and its pointer block.
#include <om/omString.h>

#include "omRecord.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
omString** allocItems(unsigned int count)
{
  return static_cast<omString**>(std::malloc(static_cast<size_t>(count) * sizeof(omString*)));
}

// A new string that the array owns; a failure throws and leaves nothing behind.
omString* newItem(const omString& text)
{
  omString* item = new (std::nothrow) omString(text);
  if (!item)
    throw omStringArray_pimpl::allocationFailed;
  return item;
}
} // namespace

omStringArray_pimpl::omStringArray_pimpl()
  : m_items(allocItems(kFirstCapacity)), m_count(0), m_capacity(kFirstCapacity)
{
  if (!m_items)
    throw allocationFailed;
}

omStringArray_pimpl::omStringArray_pimpl(const omStringArray_pimpl& other)
  : m_items(allocItems(other.m_capacity)), m_count(0), m_capacity(other.m_capacity)
{
  if (!m_items)
    throw allocationFailed;
  try
  {
    for (; m_count < other.m_count; ++m_count)
      m_items[m_count] = newItem(*other.m_items[m_count]);
  }
  catch (...)
  {
    clear();
    std::free(m_items);
    throw;
  }
}

omStringArray_pimpl::~omStringArray_pimpl()
{
  clear();
  std::free(m_items);
}

// Every copy is made before anything of this array changes.
omStringArray_pimpl& omStringArray_pimpl::operator=(const omStringArray_pimpl& other)
{
  if (this == &other)
    return *this;
  omString** copies = other.m_count ? allocItems(other.m_count) : nullptr;
  if (other.m_count && !copies)
    throw allocationFailed;
  unsigned int made = 0;
  try
  {
    for (; made < other.m_count; ++made)
      copies[made] = newItem(*other.m_items[made]);
    if (!reserve(other.m_count))
      throw allocationFailed;
  }
  catch (...)
  {
    while (made)
      delete copies[--made];
    std::free(copies);
    throw;
  }
  clear();
  if (other.m_count)
    std::memcpy(m_items, copies, static_cast<size_t>(other.m_count) * sizeof(omString*));
  m_count = other.m_count;
  std::free(copies);
  return *this;
}

// Strings go last first.
void omStringArray_pimpl::clear()
{
  while (m_count)
    delete m_items[--m_count];
}

void omStringArray_pimpl::add(const omString& text)
{
  omString* item = newItem(text);
  if (m_count == UINT_MAX || !reserve(m_count + 1))
  {
    delete item;
    throw allocationFailed;
  }
  m_items[m_count++] = item;
}

bool omStringArray_pimpl::removeAt(unsigned int index)
{
  if (index >= m_count)
    return false;
  delete m_items[index];
  std::memmove(m_items + index, m_items + index + 1, static_cast<size_t>(m_count - index - 1) * sizeof(omString*));
  --m_count;
  return true;
}

omString omStringArray_pimpl::getAt(unsigned int index) const
{
  if (index >= m_count)
    return omString();
  return *m_items[index];
}

unsigned int omStringArray_pimpl::getSize() const
{
  return m_count;
}

unsigned int omStringArray_pimpl::getCapacity() const
{
  return m_capacity;
}

// Doubles the block until it holds count pointers; false (block unchanged)
// when it cannot.
bool omStringArray_pimpl::reserve(unsigned int count)
{
  if (count <= m_capacity)
    return true;
  unsigned int capacity = m_capacity ? m_capacity : kFirstCapacity;
  while (capacity < count)
  {
    if (capacity > UINT_MAX / 2)
      return false;
    capacity *= 2;
  }
  omString** items = static_cast<omString**>(std::realloc(m_items, static_cast<size_t>(capacity) * sizeof(omString*)));
  if (!items)
    return false;
  m_items = items;
  m_capacity = capacity;
  return true;
}

omStringArray::omStringArray() : m_pimpl(omNewRecord<omStringArray_pimpl>()) {}

omStringArray::omStringArray(const omStringArray& other) : m_pimpl(omNewRecord<omStringArray_pimpl>(*other.m_pimpl))
{
}

omStringArray& omStringArray::operator=(const omStringArray& other)
{
  if (this != &other)
    *m_pimpl = *other.m_pimpl;
  return *this;
}

omStringArray::~omStringArray()
{
  delete m_pimpl;
}

unsigned int omStringArray::getSize() const
{
  return m_pimpl->getSize();
}

void omStringArray::add(const omString& text)
{
  m_pimpl->add(text);
}

omString omStringArray::operator[](unsigned int index) const
{
  if (index >= m_pimpl->getSize())
    throw indexOutOfRange;
  return m_pimpl->getAt(index);
}

void omStringArray::clear()
{
  m_pimpl->clear();
}

bool omStringArray::removeAt(unsigned int index)
{
  return m_pimpl->removeAt(index);
}

omStringArray_pimpl* omStringArray::getImpl() const
{
  return m_pimpl;
}
