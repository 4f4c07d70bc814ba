// The marshallers: stack objects that convert one argument between the value
// types of libomLibrary (client side) and the Qt value types of the abstract
// classes. The constructor converts what comes in; what goes out is written
// back by an explicit writeBack() after the call; destructors only free.
#pragma once

#include <QList>
#include <QString>

#include <om/omArrays.h>
#include <om/omExport.h>
#include <om/omObject.h>
#include <om/omString.h>
#include <omi/omRegistry.h>

QString omToQString(const omString& text);
// Replaces the text of target (when not null) by the UCS-4 form of text.
void omAssign(omString* target, const QString& text);

class omStringPtr
{
public:
  // Input form: the text of the string.
  explicit omStringPtr(const omString& text) : value(omToQString(text)) {}
  // Output form: an empty text for the operation to fill; target may be null.
  explicit omStringPtr(omString* target) : target(target) {}
  omStringPtr(const omStringPtr&) = delete;
  omStringPtr& operator=(const omStringPtr&) = delete;

  const QString& in() const { return value; }
  QString* out() { return &value; }
  void writeBack() { omAssign(target, value); }

private:
  QString value;
  omString* target = nullptr;
};

// A list of strings allocated one by one, freed by the destructor.
class omStringArrayPtr
{
public:
  explicit omStringArrayPtr(const omStringArray& strings);
  explicit omStringArrayPtr(omStringArray* target) : target(target), copyBack(true) {}
  omStringArrayPtr(const omStringArrayPtr&) = delete;
  omStringArrayPtr& operator=(const omStringArrayPtr&) = delete;
  ~omStringArrayPtr();

  const QList<QString*>& in() const { return list; }
  QList<QString*>* out() { return &list; }
  // Clears the add-in's array and appends every string of the list in order.
  void writeBack();

private:
  omStringArray* target = nullptr;
  QList<QString*> list;
  bool copyBack = false;
};

// The number arrays: omInDoubleArray, omInLongArray, omInByteArray.
template <typename T, typename Array>
class omInNumberArray
{
public:
  explicit omInNumberArray(const Array& values)
  {
    for (unsigned int i = 0; i < values.getSize(); ++i)
      list.append(values[i]);
  }
  explicit omInNumberArray(Array* target) : target(target), copyBack(true) {}
  omInNumberArray(const omInNumberArray&) = delete;
  omInNumberArray& operator=(const omInNumberArray&) = delete;

  const QList<T>& in() const { return list; }
  QList<T>* out() { return &list; }
  // Clears the add-in's array and appends every element in order.
  void writeBack()
  {
    if (!copyBack || target == nullptr)
      return;
    target->clear();
    for (const T& value : list)
      target->add(value);
  }

private:
  QList<T> list;
  Array* target = nullptr;
  bool copyBack = false;
};

typedef omInNumberArray<double, omDoubleArray> omInDoubleArray;
typedef omInNumberArray<long, omLongArray> omInLongArray;
typedef omInNumberArray<unsigned char, omByteArray> omInByteArray;

// The client side of a list of objects: the entries of the add-in's array in,
// new client handles for the interface objects that came back out.
template <typename T>
class omObjectPtrArrayPtr
{
public:
  explicit omObjectPtrArrayPtr(const omObjectPtrArray& objects)
  {
    for (unsigned int i = 0; i < objects.getSize(); ++i)
      list.append(objects[i]);
  }
  explicit omObjectPtrArrayPtr(omObjectPtrArray* target) : target(target) {}
  omObjectPtrArrayPtr(const omObjectPtrArrayPtr&) = delete;
  omObjectPtrArrayPtr& operator=(const omObjectPtrArrayPtr&) = delete;

  const QList<T*>& in() const { return list; }
  QList<T*>* out() { return &list; }
  // Unless the object was gone (2: the array keeps what it held), clears the
  // array and gives it a new client handle for every interface object that
  // came back, made by code (0: each object's own), also after a failure.
  void writeBack(int result, int code)
  {
    if (target == nullptr || result == 2)
      return;
    target->clear();
    for (T* object : list) {
      omObject* handle = nullptr;
      if (object != nullptr) {
        const omObjectType_e type = code != 0 ? static_cast<omObjectType_e>(code) : object->getOmType();
        handle = omGetOmObjectC(type, object);
      }
      target->add(handle);
    }
  }

private:
  QList<T*> list;
  omObjectPtrArray* target = nullptr;
};

// The proxy side of an input list of client handles of any class: each
// becomes the interface object behind it, found by the handle's own type
// code; null where there is none, so the list keeps its length.
class OM_INTERFACE_API omHeterogenousObjectCListPtr
{
public:
  explicit omHeterogenousObjectCListPtr(const QList<omObject*>& handles);
  omHeterogenousObjectCListPtr(const omHeterogenousObjectCListPtr&) = delete;
  omHeterogenousObjectCListPtr& operator=(const omHeterogenousObjectCListPtr&) = delete;

  operator const QList<omObject*>&() const { return list; }
  // Whether the list holds any entry.
  bool Validate() const { return !list.isEmpty(); }
  // Whether the list holds any entry or the given list was empty too.
  bool Validate2() const { return !list.isEmpty() || inputEmpty; }

private:
  QList<omObject*> list;
  bool inputEmpty;
};

// A new client handle of the given class for an interface object, null for
// null or for an object that yields no handle of that class.
template <typename Client>
Client* omNewHandle(int code, omObject* interfaceObject)
{
  omObject* handle = omGetOmObjectC(static_cast<omObjectType_e>(code), interfaceObject);
  Client* typed = dynamic_cast<Client*>(handle);
  if (typed == nullptr)
    delete handle;
  return typed;
}

// The interface object of an internal object of the given class, typed as that
// class; null for null or for an object of another class.
template <typename Abstract>
Abstract* omInterfaceObjectOf(int code, omObject* internal)
{
  return dynamic_cast<Abstract*>(omGetOmObjectI(static_cast<omObjectType_e>(code), internal));
}
