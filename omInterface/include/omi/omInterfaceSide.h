// The marshallers of the interface objects: interface objects go down to
// their wrappers, wrappers come back as their interface objects.
#pragma once

#include <QList>

#include <cmath>

#include <om/omObject.h>
#include <omi/omApiCallLog.h>
#include <omi/omMarshal.h>
#include <omi/omRegistry.h>

// Records in the API-call log that the wrapper behind label threw.
void omRecordWrapperException(const char* label);

// Whether every number given is finite: coordinates, lengths, angles and
// factors that are not never reach a wrapper (the operation answers 0).
inline bool omIsFinite(double value) { return std::isfinite(value); }
inline bool omIsFinite(const QList<double>& values)
{
  for (double value : values)
    if (!std::isfinite(value))
      return false;
  return true;
}

// An output list of objects of one class: the wrapper fills the marshaller's
// list with wrappers; writeBack() replaces the caller's list by their
// interface objects, in order (null stays null).
template <typename T>
class omObjectIListPtr
{
public:
  explicit omObjectIListPtr(QList<T*>* target) : target(target) {}
  omObjectIListPtr(const omObjectIListPtr&) = delete;
  omObjectIListPtr& operator=(const omObjectIListPtr&) = delete;

  QList<T*>* out() { return &list; }
  void writeBack(int code)
  {
    if (target == nullptr)
      return;
    target->clear();
    for (T* wrapper : list)
      target->append(omInterfaceObjectOf<T>(code, wrapper));
  }

private:
  QList<T*>* target;
  QList<T*> list;
};

// A list of objects of any class. Input form: the wrappers of the non-null
// interface objects, in order. Output form: writeBack() appends the interface
// object of every wrapper, by its own code, without emptying the target.
class omHeterogenousObjectIListPtr
{
public:
  explicit omHeterogenousObjectIListPtr(const QList<omObject*>& interfaceObjects);
  explicit omHeterogenousObjectIListPtr(QList<omObject*>* target) : target(target), copyBack(true) {}
  omHeterogenousObjectIListPtr(const omHeterogenousObjectIListPtr&) = delete;
  omHeterogenousObjectIListPtr& operator=(const omHeterogenousObjectIListPtr&) = delete;

  operator const QList<omObject*>&() const { return list; }
  QList<omObject*>* out() { return &list; }
  void writeBack();

private:
  QList<omObject*>* target = nullptr;
  QList<omObject*> list;
  bool copyBack = false;
};
