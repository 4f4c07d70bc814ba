// The marshallers of the interface objects.
#include <omi/omInterfaceSide.h>

#include <string>

void omRecordWrapperException(const char* label)
{
  const std::string text = std::string(label != nullptr ? label : "") + ": exception";
  auRecordAPICall(text.c_str());
}

omHeterogenousObjectIListPtr::omHeterogenousObjectIListPtr(const QList<omObject*>& interfaceObjects)
{
  for (omObject* object : interfaceObjects) {
    if (object != nullptr)
      list.append(object->getOmParent());
  }
}

void omHeterogenousObjectIListPtr::writeBack()
{
  if (!copyBack || target == nullptr)
    return;
  for (omObject* wrapper : list)
    target->append(wrapper != nullptr ? omGetOmObjectI(wrapper->getOmType(), wrapper) : nullptr);
}
