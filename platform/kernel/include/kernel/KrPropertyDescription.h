// The properties of drawing objects as the properties palette lists them:
// each description has a name and a category (translated display texts), a
// kind that tells how its value is shown and edited, a getter and, unless it
// is read-only, a setter that checks the value first.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrVariant.h>

#include <kit/DbObjectId.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class OdDbObject;
class OdRxClass;

class CKrPropertyDescription
{
public:
  // How the value is shown and edited.
  enum Kind
  {
    kText,       // a string
    kReal,       // a plain number
    kDistance,   // a length in the drawing's linear units
    kAngle,      // radians, shown in the drawing's angular units
    kInteger,
    kBool,       // Yes / No
    kPoint,      // a 3-D point, with a pick button
    kColor,      // an OdCmColor
    kLayer,      // a layer name
    kLinetype,   // a line-type name
    kLineweight, // an OdDb::LineWeight as an integer
    kTextStyle,  // a text-style name
    kChoice,     // an integer out of the choices
    kCollection  // a list of tagged values (vertices)
  };
  using Getter = std::function<CKrVariant(const CKrPropertyDescription&, const OdDbObject*, const CKrVariant&)>;
  // Checks the value for the object: an empty text accepts it, any other text
  // is the reason for refusing it.
  using Checker = std::function<CKrString(const OdDbObject*, const CKrVariant&)>;
  // Changes the object, open for write, to a value that passed the checks.
  using Setter = std::function<void(OdDbObject*, const CKrVariant&)>;
  // A cheap key of the value: two objects with equal keys have equal values.
  // Called only with objects of the classes the description is listed for.
  using Keyer = std::function<unsigned long long(const OdDbObject*)>;

  CKrPropertyDescription(const CKrString& category, const CKrString& name, Kind kind, Getter getter,
                         Setter setter = Setter());

  const CKrString& name() const { return m_name; }
  const CKrString& category() const { return m_category; }
  Kind kind() const { return m_kind; }
  bool isReadOnly() const { return !m_setter; }

  // The value of the object; empty for an object the getter cannot read.
  CKrVariant getValue(const OdDbObject* object) const;
  // An empty text when the value may be set on the object, else the reason.
  CKrString checkValue(const OdDbObject* object, const CKrVariant& value) const;
  // Checks, then sets; the reason is filled when the value is refused.
  bool setValue(OdDbObject* object, const CKrVariant& value, CKrString& reason) const;

  // Numbers: the allowed range; an exclusive bound itself is refused.
  CKrPropertyDescription& range(double minimum, double maximum, bool minimumExclusive = false,
                                bool maximumExclusive = false);
  CKrPropertyDescription& minimum(double minimum, bool exclusive = false);
  CKrPropertyDescription& nonZero();
  CKrPropertyDescription& check(Checker checker);
  CKrPropertyDescription& keyedBy(Keyer keyer);
  bool hasKey() const { return bool(m_keyer); }
  unsigned long long key(const OdDbObject* object) const { return m_keyer(object); }
  // Choices: the integer values and their labels.
  CKrPropertyDescription& choices(std::vector<std::pair<int, CKrString>> choices);
  const std::vector<std::pair<int, CKrString>>& choiceList() const { return m_choices; }
  bool hasMinimum() const { return m_hasMinimum; }
  bool hasMaximum() const { return m_hasMaximum; }
  double minimumValue() const { return m_minimum; }
  double maximumValue() const { return m_maximum; }

private:
  CKrString rangeReason(double value) const;

  CKrString m_category;
  CKrString m_name;
  Kind m_kind;
  Getter m_getter;
  Setter m_setter;
  Keyer m_keyer;
  std::vector<Checker> m_checkers;
  std::vector<std::pair<int, CKrString>> m_choices;
  bool m_hasMinimum = false, m_hasMaximum = false;
  bool m_minimumExclusive = false, m_maximumExclusive = false;
  bool m_nonZero = false;
  double m_minimum = 0.0, m_maximum = 0.0;
};

// The descriptions of one class, in palette order.
class CKrPropertyDescriptionCollection
{
public:
  int count() const { return int(m_items.size()); }
  const CKrPropertyDescription* item(int index) const { return m_items.at(size_t(index)).get(); }
  // The description of that name, or null.
  const CKrPropertyDescription* find(const CKrString& name) const;
  void append(std::shared_ptr<const CKrPropertyDescription> description) { m_items.push_back(std::move(description)); }

private:
  std::vector<std::shared_ptr<const CKrPropertyDescription>> m_items;
};

// The property extension of an entity class: its common properties, then
// those of its class and of the classes it derives from.
class CKrPropertyPE
{
public:
  explicit CKrPropertyPE(CKrPropertyDescriptionCollection descriptions) : m_descriptions(std::move(descriptions)) {}
  const CKrPropertyDescriptionCollection& GetPropertyDescriptions(const OdDbObject*) const { return m_descriptions; }
  const CKrPropertyDescriptionCollection& descriptions() const { return m_descriptions; }

private:
  CKrPropertyDescriptionCollection m_descriptions;
};

class CKrPropertyBase
{
public:
  // The object's property extension; null for an object that is no entity.
  static const CKrPropertyPE* GetPropertyPE(const OdDbObject* object);
  static const CKrPropertyPE* GetPropertyPE(OdRxClass* entityClass);
  // The properties shared by every entity (the "All" of a mixed selection).
  static const CKrPropertyDescriptionCollection& CommonProperties();

  // Sets the property on every object as one undo step of the objects'
  // database. Every object is checked first; when one refuses the value,
  // nothing changes and the reason (with the object's class) is filled.
  static bool SetValue(const std::vector<OdDbObjectId>& ids, const CKrPropertyDescription& description,
                       const CKrVariant& value, CKrString& reason);
  // The undo step's label.
  static CKrString UndoLabel();
};
