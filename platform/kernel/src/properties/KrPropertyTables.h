// What the property tables of the entity classes share: typed getters and
// setters, the translated texts and the registration of a class's list.
#pragma once

#include <kernel/KrPropertyDescription.h>

#include <kit/DbObject.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

using KrPropertyList = std::vector<std::shared_ptr<CKrPropertyDescription>>;

struct KrPropertyRegistration
{
  OdRxClass* entityClass;
  KrPropertyList properties;
};

// A property name in the translation context of the property types.
inline CKrString KrPropertyText(const char* text)
{
  return CKrString(QCoreApplication::translate("property_types", text));
}
inline CKrString KrCategoryText(const char* text)
{
  return CKrString(QCoreApplication::translate("property_categories", text));
}

// A getter that reads the object as a T; empty for an object of another class.
template <class T, class F>
CKrPropertyDescription::Getter KrGet(F read)
{
  // The class test without a smart pointer: the palette reads every value of
  // large selections through here.
  return [read](const CKrPropertyDescription&, const OdDbObject* object, const CKrVariant&) {
    return object && object->isKindOf(T::desc()) ? CKrVariant(read(static_cast<const T*>(object))) : CKrVariant();
  };
}

template <class T, class F>
CKrPropertyDescription::Setter KrSet(F write)
{
  return [write](OdDbObject* object, const CKrVariant& value) {
    OdSmartPtr<T> typed = T::cast(object);
    if (!typed.isNull())
      write(typed.get(), value);
  };
}

template <class T, class G, class S>
std::shared_ptr<CKrPropertyDescription> KrProperty(const CKrString& category, const CKrString& name,
                                                   CKrPropertyDescription::Kind kind, G read, S write)
{
  return std::make_shared<CKrPropertyDescription>(category, name, kind, KrGet<T>(read), KrSet<T>(write));
}

template <class T, class G>
std::shared_ptr<CKrPropertyDescription> KrReadOnly(const CKrString& category, const CKrString& name,
                                                   CKrPropertyDescription::Kind kind, G read)
{
  return std::make_shared<CKrPropertyDescription>(category, name, kind, KrGet<T>(read));
}

// A checker that refuses every value that is not a number.
CKrPropertyDescription::Checker KrNeedsNumber();
CKrPropertyDescription::Checker KrNeedsPoint();
CKrPropertyDescription::Checker KrNeedsText(bool allowEmpty);

// The lists of the entity classes, one function per family.
KrPropertyList KrCommonEntityProperties();
std::vector<KrPropertyRegistration> KrCurveProperties();
std::vector<KrPropertyRegistration> KrPolylineProperties();
std::vector<KrPropertyRegistration> KrTextProperties();
std::vector<KrPropertyRegistration> KrBlockAndHatchProperties();
std::vector<KrPropertyRegistration> KrDimensionProperties();
std::vector<KrPropertyRegistration> KrViewportProperties();

// The record of that name in the table, or a null id.
OdDbObjectId KrFindRecord(const OdDbObject* object, const OdDbObjectId& tableId, const CKrString& name);
// A checker that refuses a name that the table of the object's database lacks.
CKrPropertyDescription::Checker KrNeedsRecord(OdDbObjectId (OdDbDatabase::*table)() const, const char* what);
// The name of a symbol-table record, empty for none.
CKrString KrRecordName(const OdDbObjectId& id);
