// A value of an object property: empty, a bool, an integer, a real, a text,
// a 3-D point, an object id, a colour or a collection of tagged values.
#pragma once

#include <kernel/KrString.h>

#include <kit/CmColor.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>

#include <memory>
#include <variant>
#include <vector>

class CKrDocument;
class CKrVariantCollection;
class QByteArray;

class CKrVariant
{
public:
  enum Type
  {
    kEmpty,
    kBool,
    kInt,
    kDouble,
    kString,
    kPoint,
    kObjectId,
    kColor,
    kCollection
  };

  CKrVariant() = default;
  explicit CKrVariant(bool value) : m_value(value) {}
  explicit CKrVariant(int value) : m_value(value) {}
  explicit CKrVariant(double value) : m_value(value) {}
  explicit CKrVariant(const CKrString& value) : m_value(value) {}
  explicit CKrVariant(const wchar_t* value) : m_value(CKrString(value)) {}
  explicit CKrVariant(const OdGePoint3d& value) : m_value(value) {}
  explicit CKrVariant(const OdDbObjectId& value) : m_value(value) {}
  explicit CKrVariant(const OdCmColor& value) : m_value(value) {}
  explicit CKrVariant(const CKrVariantCollection& value);

  Type type() const { return Type(m_value.index()); }
  bool isEmpty() const { return type() == kEmpty; }
  // Numbers convert among bool, int and double; any other type gives the default.
  bool toBool() const;
  int toInt() const;
  double toDouble() const;
  bool isNumber() const { return type() == kBool || type() == kInt || type() == kDouble; }
  CKrString toString() const;
  OdGePoint3d toPoint() const;
  OdDbObjectId toObjectId() const;
  OdCmColor toColor() const;
  // An empty collection for a variant of another type.
  const CKrVariantCollection& toCollection() const;

  // Same type and equal value; points within the kit's tolerance, reals exactly,
  // collections element by element (values and tags) and by index.
  bool operator==(const CKrVariant& other) const;
  bool operator!=(const CKrVariant& other) const { return !(*this == other); }

  // The value as bytes: object ids travel as their handles, collections
  // element by element. Load rebuilds a value for the document's drawing (an
  // id that the drawing lacks, or no document, gives a null id); bytes that
  // end early or carry an unknown type give an empty value.
  QByteArray Save() const;
  static CKrVariant Load(const QByteArray& bytes, CKrDocument* document);

private:
  std::variant<std::monostate, bool, int, double, CKrString, OdGePoint3d, OdDbObjectId, OdCmColor,
               std::shared_ptr<const CKrVariantCollection>>
      m_value;
};

// One element of a collection: a value with a tag (a vertex and its number).
class CKrVariantCollectionElement
{
public:
  CKrVariantCollectionElement() = default;
  CKrVariantCollectionElement(const CKrVariant& value, const CKrVariant& tag) : m_value(value), m_tag(tag) {}
  const CKrVariant& value() const { return m_value; }
  const CKrVariant& tag() const { return m_tag; }
  void setValue(const CKrVariant& value) { m_value = value; }
  void setTag(const CKrVariant& tag) { m_tag = tag; }
  bool operator==(const CKrVariantCollectionElement& other) const
  {
    return m_value == other.m_value && m_tag == other.m_tag;
  }

private:
  CKrVariant m_value;
  CKrVariant m_tag;
};

class CKrVariantCollection
{
public:
  int count() const { return int(m_elements.size()); }
  const CKrVariantCollectionElement& item(int index) const { return m_elements.at(size_t(index)); }
  CKrVariantCollectionElement& item(int index) { return m_elements.at(size_t(index)); }
  void append(const CKrVariantCollectionElement& element) { m_elements.push_back(element); }
  void append(const CKrVariant& value, const CKrVariant& tag) { m_elements.emplace_back(value, tag); }
  void clear() { m_elements.clear(); }
  // The element a viewer shows first; negative for none.
  int index() const { return m_index; }
  void setIndex(int index) { m_index = index; }
  bool operator==(const CKrVariantCollection& other) const
  {
    return m_index == other.m_index && m_elements == other.m_elements;
  }

private:
  std::vector<CKrVariantCollectionElement> m_elements;
  int m_index = -1;
};
