// Conversions between the value types of libomLibrary (client side) and the
// Qt value types of the abstract classes. Each conversion is an explicit
// step; nothing is written back from a destructor.
#pragma once

#include <QList>
#include <QString>

#include <om/omArrays.h>
#include <om/omObject.h>
#include <om/omString.h>
#include <omi/omRegistry.h>

QString omToQString(const omString& text);
// Replaces the text of target (when not null) by the UCS-4 form of text.
void omAssign(omString* target, const QString& text);

// A list of strings allocated one by one, freed by its destructor.
class omQStringList
{
public:
  omQStringList() = default;
  explicit omQStringList(const omStringArray& strings);
  omQStringList(const omQStringList&) = delete;
  omQStringList& operator=(const omQStringList&) = delete;
  ~omQStringList();

  QList<QString*> list;
};

// Clears target (when not null) and appends every string of list in order.
void omAssign(omStringArray* target, const QList<QString*>& list);

QList<double> omToQList(const omDoubleArray& values);
QList<long> omToQList(const omLongArray& values);
QList<unsigned char> omToQList(const omByteArray& values);
void omAssign(omDoubleArray* target, const QList<double>& values);
void omAssign(omLongArray* target, const QList<long>& values);
void omAssign(omByteArray* target, const QList<unsigned char>& values);

// The entries (client handles) of an object array.
QList<omObject*> omToQList(const omObjectPtrArray& objects);

// New client handles for interface objects that came back: code 0 takes each
// object's own code. The array is cleared first; a null array receives nothing.
void omAssignHandles(omObjectPtrArray* target, const QList<omObject*>& interfaceObjects, int code);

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
