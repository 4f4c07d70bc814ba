// Conversions between the client value types and the Qt value types.
#include <omi/omMarshal.h>
#include <omi/omRegistry.h>

#include <vector>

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
  std::vector<wchar_t> buffer(chars.begin(), chars.end());
  buffer.push_back(L'\0');
  *target = buffer.data();
}

omQStringList::omQStringList(const omStringArray& strings)
{
  for (unsigned int i = 0; i < strings.getSize(); ++i)
    list.append(new QString(omToQString(strings[i])));
}

omQStringList::~omQStringList()
{
  qDeleteAll(list);
}

void omAssign(omStringArray* target, const QList<QString*>& list)
{
  if (target == nullptr)
    return;
  target->clear();
  for (const QString* text : list) {
    omString value;
    omAssign(&value, text != nullptr ? *text : QString());
    target->add(value);
  }
}

namespace
{
template <typename T, typename Array>
QList<T> toList(const Array& values)
{
  QList<T> list;
  for (unsigned int i = 0; i < values.getSize(); ++i)
    list.append(values[i]);
  return list;
}

template <typename T, typename Array>
void assignList(Array* target, const QList<T>& values)
{
  if (target == nullptr)
    return;
  target->clear();
  for (const T& value : values)
    target->add(value);
}
}

QList<double> omToQList(const omDoubleArray& values)
{
  return toList<double>(values);
}

QList<long> omToQList(const omLongArray& values)
{
  return toList<long>(values);
}

QList<unsigned char> omToQList(const omByteArray& values)
{
  return toList<unsigned char>(values);
}

void omAssign(omDoubleArray* target, const QList<double>& values)
{
  assignList(target, values);
}

void omAssign(omLongArray* target, const QList<long>& values)
{
  assignList(target, values);
}

void omAssign(omByteArray* target, const QList<unsigned char>& values)
{
  assignList(target, values);
}

QList<omObject*> omToQList(const omObjectPtrArray& objects)
{
  QList<omObject*> list;
  for (unsigned int i = 0; i < objects.getSize(); ++i)
    list.append(objects[i]);
  return list;
}

void omAssignHandles(omObjectPtrArray* target, const QList<omObject*>& interfaceObjects, int code)
{
  if (target == nullptr)
    return;
  target->clear();
  for (omObject* object : interfaceObjects) {
    omObject* handle = nullptr;
    if (object != nullptr) {
      const omObjectType_e type = code != 0 ? static_cast<omObjectType_e>(code) : object->getOmType();
      handle = omGetOmObjectC(type, object);
    }
    target->add(handle);
  }
}
