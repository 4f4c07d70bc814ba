// The per-entity dimension variables of dimensions, leaders and tolerances:
// overrides kept in the "ACAD" extended data as the list
// 1000 "DSTYLE", 1002 "{", (1070 group code, value)..., 1002 "}".
#pragma once

#include <kit/DbDimStyleTable.h>
#include <kit/DbObject.h>

#include <utility>
#include <vector>

namespace OdDbDimVars
{
typedef std::vector<std::pair<int, OdResBufPtr>> Overrides;

// The overrides of the object, in their order.
Overrides read(const OdDbObject* pObject);
// Replaces the list (the other "ACAD" data stays); an empty list removes it.
void write(OdDbObject* pObject, const Overrides& overrides);
// The override of one variable, or null.
OdResBufPtr find(const OdDbObject* pObject, int groupCode);
// Sets (or with a null value removes) one override.
void set(OdDbObject* pObject, int groupCode, const OdResBufPtr& value);

// The style in effect: the record of the id, else the database's current
// style (DIMSTYLE); null when there is none.
OdDbDimStyleTableRecordPtr style(const OdDbObject* pObject, const OdDbObjectId& styleId);

// Values to and from the extended data groups.
OdResBufPtr toRb(double v);
OdResBufPtr toRb(OdInt16 v);
OdResBufPtr toRb(bool v);
OdResBufPtr toRb(const OdString& v);
OdResBufPtr toRb(const OdDbObjectId& v);
void fromRb(const OdResBuf* rb, OdDbDatabase* pDb, double& v);
void fromRb(const OdResBuf* rb, OdDbDatabase* pDb, OdInt16& v);
void fromRb(const OdResBuf* rb, OdDbDatabase* pDb, bool& v);
void fromRb(const OdResBuf* rb, OdDbDatabase* pDb, OdString& v);
void fromRb(const OdResBuf* rb, OdDbDatabase* pDb, OdDbObjectId& v);

// A value refused for an entity: DIMJOGANG outside 5 to 90 degrees raises eInvalidInput.
void check(int groupCode, double v);
template <class T> void check(int, const T&) {}

// The value in effect for an object with the style id.
template <class T>
T effective(const OdDbObject* pObject, const OdDbObjectId& styleId, int code, T (OdDbDimStyleTableRecord::*getter)() const,
            const T& dflt)
{
  OdResBufPtr rb = find(pObject, code);
  if (!rb.isNull())
  {
    T v = dflt;
    fromRb(rb, pObject->database(), v);
    return v;
  }
  OdDbDimStyleTableRecordPtr pStyle = style(pObject, styleId);
  return pStyle.isNull() ? dflt : ((*pStyle).*getter)();
}

// The dimension style record of the name, or a null id (also without a
// database or a name).
OdDbObjectId namedStyle(OdDbDatabase* pDb, const OdString& name);

// Every value in effect into the record.
void fill(const OdDbObject* pObject, const OdDbObjectId& styleId, OdDbDimStyleTableRecord* pRecord);
// Overrides for the record's values that differ from the style's.
void assign(OdDbObject* pObject, const OdDbObjectId& styleId, const OdDbDimStyleTableRecord* pRecord);
}

// The accessors of the dimension variables for a class with dimensionStyle():
// define ODDB_DIMVAR_CLASS to the class and ODDB_DIMVAR_AFTER_SET to what a
// setter does after the change (may be empty), then expand
// ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_DEFINE).
#define ODDB_DIMVAR_DEFINE(Suffix, getter, Type, code, dflt, name)                                    \
  Type ODDB_DIMVAR_CLASS::getter() const                                                             \
  {                                                                                                  \
    assertReadEnabled();                                                                             \
    return OdDbDimVars::effective<Type>(this, dimensionStyle(), code, &OdDbDimStyleTableRecord::getter, \
                                        Type(dflt));                                                 \
  }                                                                                                  \
  void ODDB_DIMVAR_CLASS::set##Suffix(const Type& value)                                             \
  {                                                                                                  \
    OdDbDimVars::check(code, value);                                                                 \
    assertWriteEnabled();                                                                            \
    OdDbDimVars::set(this, code, OdDbDimVars::toRb(value));                                          \
    ODDB_DIMVAR_AFTER_SET                                                                            \
  }

// The style data accessors of such a class (one with m_styleId and m_styleName
// as well): dimensionStyleName, getDimstyleData and both setDimstyleData, with
// ODDB_DIMVAR_CLASS and ODDB_DIMVAR_AFTER_SET as above. The file includes
// DbAnnotationUtil.h.
#define ODDB_DIMSTYLE_DATA_DEFINE()                                                \
  OdString ODDB_DIMVAR_CLASS::dimensionStyleName() const                          \
  {                                                                               \
    assertReadEnabled();                                                          \
    const OdString name = OdDbAnnotationUtil::recordNameOf(m_styleId);            \
    return name.isEmpty() ? m_styleName : name;                                   \
  }                                                                               \
  void ODDB_DIMVAR_CLASS::getDimstyleData(OdDbDimStyleTableRecord* pRecord) const \
  {                                                                               \
    if (!pRecord)                                                                 \
      throw OdError(eNullObjectPointer);                                          \
    assertReadEnabled();                                                          \
    OdDbDimVars::fill(this, dimensionStyle(), pRecord);                           \
  }                                                                               \
  void ODDB_DIMVAR_CLASS::setDimstyleData(const OdDbDimStyleTableRecord* pRecord) \
  {                                                                               \
    if (!pRecord)                                                                 \
      throw OdError(eNullObjectPointer);                                          \
    assertWriteEnabled();                                                         \
    OdDbDimVars::assign(this, dimensionStyle(), pRecord);                         \
    ODDB_DIMVAR_AFTER_SET                                                         \
  }                                                                               \
  void ODDB_DIMVAR_CLASS::setDimstyleData(const OdDbObjectId& recordId)           \
  {                                                                               \
    OdDbDimStyleTableRecordPtr pRecord =                                          \
        OdDbDimStyleTableRecord::cast(recordId.openObject());                     \
    if (pRecord.isNull())                                                         \
      throw OdError(eInvalidInput);                                               \
    setDimstyleData(pRecord.get());                                               \
  }
