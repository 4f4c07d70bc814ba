// Conversions between the client value types and the Qt value types.
#include <omi/omMarshal.h>

QString omToQString(const omString& text)
{
  const wchar_t* chars = static_cast<wchar_t*>(text);
  if (chars == nullptr)
    return QString();
  static_assert(sizeof(wchar_t) == 4, "omString holds UCS-4 characters");
  return QString::fromUcs4(reinterpret_cast<const uint*>(chars));
}

void omAssign(omString* target, const QString& text)
{
  if (target == nullptr)
    return;
  QVector<uint> chars = text.toUcs4();
  chars.append(0);
  *target = reinterpret_cast<const wchar_t*>(chars.constData());
}

omStringArrayPtr::omStringArrayPtr(const omStringArray& strings)
{
  for (unsigned int i = 0; i < strings.getSize(); ++i)
    list.append(new QString(omToQString(strings[i])));
}

omStringArrayPtr::~omStringArrayPtr()
{
  qDeleteAll(list);
}

void omStringArrayPtr::writeBack()
{
  if (!copyBack || target == nullptr)
    return;
  target->clear();
  for (const QString* text : list) {
    omString value;
    omAssign(&value, text != nullptr ? *text : QString());
    target->add(value);
  }
}

omHeterogenousObjectCListPtr::omHeterogenousObjectCListPtr(const QList<omObject*>& handles)
  : inputEmpty(handles.isEmpty())
{
  for (omObject* handle : handles) {
    const omObjectType_e code = handle != nullptr ? handle->getOmType() : static_cast<omObjectType_e>(0);
    list.append(omGetOmObjectIbyP(code, omGetOmObjectPbyC(code, handle)));
  }
}
