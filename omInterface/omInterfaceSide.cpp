// Object conversions of the interface objects and the proxies.
#include <omi/omInterfaceSide.h>

#include <string>

void omRecordWrapperException(const char* label)
{
  const std::string text = std::string(label != nullptr ? label : "") + ": exception";
  auRecordAPICall(text.c_str());
}

QList<omObject*> omWrappersOf(const QList<omObject*>& interfaceObjects)
{
  QList<omObject*> wrappers;
  for (omObject* object : interfaceObjects) {
    if (object != nullptr)
      wrappers.append(object->getOmParent());
  }
  return wrappers;
}

QList<omObject*> omInterfaceObjectsOf(const QList<omObject*>& handles)
{
  QList<omObject*> objects;
  for (omObject* handle : handles) {
    const omObjectType_e code = handle != nullptr ? handle->getOmType() : static_cast<omObjectType_e>(0);
    objects.append(omGetOmObjectIbyP(code, omGetOmObjectPbyC(code, handle)));
  }
  return objects;
}

void omAppendInterfaceObjects(QList<omObject*>* target, const QList<omObject*>& wrappers)
{
  for (omObject* wrapper : wrappers)
    target->append(wrapper != nullptr ? omGetOmObjectI(wrapper->getOmType(), wrapper) : nullptr);
}
