// Conversions of objects on the interface side: interface objects go down to
// their wrappers, wrappers come back as their interface objects.
#pragma once

#include <QList>

#include <om/omObject.h>
#include <omi/omApiCallLog.h>
#include <omi/omMarshal.h>
#include <omi/omRegistry.h>

// Records in the API-call log that the wrapper behind label threw.
void omRecordWrapperException(const char* label);

// The wrappers of the non-null interface objects of list, in order.
QList<omObject*> omWrappersOf(const QList<omObject*>& interfaceObjects);

// The interface objects behind client handles, each found with the handle's
// own type code; a null entry stands for a handle without one.
QList<omObject*> omInterfaceObjectsOf(const QList<omObject*>& handles);

// Appends the interface object of every wrapper (by its own code; null for
// null or a code without entry) to target, which is not emptied first.
void omAppendInterfaceObjects(QList<omObject*>* target, const QList<omObject*>& wrappers);

// Replaces target by the interface objects of wrappers of one class.
template <typename Abstract>
void omInterfaceList(QList<Abstract*>* target, const QList<Abstract*>& wrappers, int code)
{
  target->clear();
  for (Abstract* wrapper : wrappers)
    target->append(omInterfaceObjectOf<Abstract>(code, wrapper));
}

template <typename T>
QList<omObject*> omAsObjects(const QList<T*>& list)
{
  QList<omObject*> objects;
  for (T* entry : list)
    objects.append(entry);
  return objects;
}
