// Base of every object of the add-in interface (parent link, owned children,
// type code) and the non-owning array of object pointers.
#pragma once

#include <om/omArrays.h>

// Type code of the add-in interface's objects (1 to 121, 0 = not set). The
// enumerators are defined with the object-type registries; every definition
// must keep the 32-bit underlying type declared here.
enum omObjectType_e : int;

class omObject;
class omObject_pimpl;

extern template class omArray<omObject*>;

// Non-owning list of object pointers: no operation deletes a pointed-to object.
class OM_LIBRARY_API omObjectPtrArray
{
public:
  typedef omArray<omObject*>::exception exception;

  omObjectPtrArray();
  omObjectPtrArray(const omObjectPtrArray& other);
  omObjectPtrArray& operator=(const omObjectPtrArray& other);
  ~omObjectPtrArray();

  omArray<omObject*>* getPImpl() const;
  // Throws omArray<omObject*>::exception indexOutOfRange when index >= size.
  omObject* operator[](unsigned int index);
  omObject* operator[](unsigned int index) const;
  void add(const omObject*& object);
  void add(omObject* object);
  unsigned int getSize();
  unsigned int getSize() const;
  void setSize(unsigned int n);
  void clear();
  bool removeAt(unsigned int index);
  // Removes the first entry equal to object; the capacity never changes.
  bool remove(const omObject*& object);
  bool remove(omObject* object);

private:
  omArray<omObject*>* m_pimpl;
};

// An object owns its children: deleting it deletes them, first attached first,
// each with its whole subtree. Objects are handled by pointer and not copied.
class OM_LIBRARY_API omObject
{
public:
  omObject();
  virtual ~omObject();
  omObject(const omObject&) = delete;
  omObject& operator=(const omObject&) = delete;

  // Moves the object to the end of parent's child list (null detaches it). A
  // parent that is the object itself or one of its descendants is refused.
  void setOmParent(omObject* parent);
  omObject* getOmParent();
  // The live child list; direct writes must keep every entry a child of this object.
  omObjectPtrArray* getOmChildren();
  omObjectType_e getOmType();
  void setOmType(omObjectType_e type);

protected:
  // Deletes the children as the destructor does, leaving the object empty.
  void deleteOmChildren();

private:
  omObject_pimpl* m_pimpl;
};
