// The byte, double and long arrays: thin value classes over their omArray record.
#include <om/omArrays.h>

#include "omRecord.h"

// The three classes differ only in their element type.
#define OM_DEFINE_VALUE_ARRAY(Class, T)                                                                                \
  Class::Class() : m_pimpl(omNewRecord<omArray<T>>()) {}                                                               \
  Class::Class(const Class& other) : m_pimpl(omNewRecord<omArray<T>>(*other.m_pimpl)) {}                               \
  Class::~Class() { delete m_pimpl; }                                                                                  \
  Class& Class::operator=(const Class& other)                                                                          \
  {                                                                                                                    \
    if (this != &other)                                                                                                \
      *m_pimpl = *other.m_pimpl;                                                                                       \
    return *this;                                                                                                      \
  }                                                                                                                    \
  unsigned int Class::getSize() const { return m_pimpl->getSize(); }                                                   \
  void Class::setSize(unsigned int n) { m_pimpl->setSize(n); }                                                         \
  void Class::add(const T& value) { m_pimpl->add(value); }                                                             \
  bool Class::removeAt(unsigned int index) { return m_pimpl->removeAt(index); }                                        \
  void Class::clear() { m_pimpl->clear(); }                                                                            \
  T* Class::getptr() const { return m_pimpl->getptr(); }                                                               \
  T& Class::operator[](unsigned int index) const { return (*m_pimpl)[index]; }                                         \
  omArray<T>* Class::getPImpl() const { return m_pimpl; }

OM_DEFINE_VALUE_ARRAY(omByteArray, unsigned char)
OM_DEFINE_VALUE_ARRAY(omDoubleArray, double)
OM_DEFINE_VALUE_ARRAY(omLongArray, long)
