// Non-owning array of object pointers.
#include <om/omObject.h>

#include "omRecord.h"

omObjectPtrArray::omObjectPtrArray() : m_pimpl(omNewRecord<omArray<omObject*>>()) {}

omObjectPtrArray::omObjectPtrArray(const omObjectPtrArray& other)
  : m_pimpl(omNewRecord<omArray<omObject*>>(*other.m_pimpl))
{
}

omObjectPtrArray& omObjectPtrArray::operator=(const omObjectPtrArray& other)
{
  if (this != &other)
    *m_pimpl = *other.m_pimpl;
  return *this;
}

omObjectPtrArray::~omObjectPtrArray()
{
  delete m_pimpl;
}

omArray<omObject*>* omObjectPtrArray::getPImpl() const
{
  return m_pimpl;
}

omObject* omObjectPtrArray::operator[](unsigned int index)
{
  return (*m_pimpl)[index];
}

omObject* omObjectPtrArray::operator[](unsigned int index) const
{
  return (*m_pimpl)[index];
}

void omObjectPtrArray::add(const omObject*& object)
{
  m_pimpl->add(const_cast<omObject*>(object));
}

void omObjectPtrArray::add(omObject* object)
{
  m_pimpl->add(object);
}

unsigned int omObjectPtrArray::getSize()
{
  return m_pimpl->getSize();
}

unsigned int omObjectPtrArray::getSize() const
{
  return m_pimpl->getSize();
}

void omObjectPtrArray::setSize(unsigned int n)
{
  m_pimpl->setSize(n);
}

void omObjectPtrArray::clear()
{
  m_pimpl->clear();
}

bool omObjectPtrArray::removeAt(unsigned int index)
{
  return m_pimpl->removeAt(index);
}

bool omObjectPtrArray::remove(const omObject*& object)
{
  return m_pimpl->remove(const_cast<omObject*>(object));
}

bool omObjectPtrArray::remove(omObject* object)
{
  return m_pimpl->remove(object);
}
