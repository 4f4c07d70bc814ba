// How an option group reaches the dimension variables it reads and writes:
// the style form opens its style's record, the override form the entity of
// its override object (a dimension through its own values, a leader or a
// geometric tolerance through a copy of its style data). Both hand the
// variables to generic readers and writers, so one group template serves
// both forms. No group keeps a value or opens an undo record of its own.
#pragma once

#include "omDimensionStyle_o.h"

#include <kit/DbDimension.h>
#include <kit/DbDimStyleTable.h>

#include <QString>

#include <cmath>

// The conversions that the groups share.
struct omDimVarRules
{
  // A zero-suppression rule: a bit value (1, 2, 4, 8), or -1 zero feet
  // hidden, -2 zero inches hidden (the code of the two low bits).
  static bool zinRule(int value, int rule);
  static int zinWithRule(int value, int rule, bool on);
  // The prefix and suffix of a DIMPOST-like text. A text without "<>" is a
  // suffix, as the dimension text is composed from it.
  static QString prefixOf(const QString& post);
  static QString suffixOf(const QString& post);
  static QString withPrefix(const QString& post, const QString& prefix);
  static QString withSuffix(const QString& post, const QString& suffix);
};

// The style form: the parent is the style wrapper.
template <class U>
class omDimStyleAccess : public U, public omDimVarRules
{
public:
  omDimStyleAccess(omObject* style, int code)
  {
    this->setOmParent(style);
    this->setOmType(static_cast<omObjectType_e>(code));
  }

protected:
  omDimensionStyle_o* style() { return dynamic_cast<omDimensionStyle_o*>(this->getOmParent()); }
  OdDbDatabase* database()
  {
    omDimensionStyle_o* owner = style();
    return owner != nullptr ? owner->GetKrDatabase() : nullptr;
  }
  template <class T, class Read>
  int readVar(T* out, int nullResult, Read read)
  {
    if (out == nullptr)
      return nullResult;
    omDimensionStyle_o* owner = style();
    OdDbDimStyleTableRecordPtr record = owner != nullptr ? owner->GetDimStyleTableRecord(false) : nullptr;
    if (record.isNull())
      return 0;
    *out = read(static_cast<const OdDbDimStyleTableRecord&>(*record));
    return 1;
  }
  // A kit error while writing is a failure; what was written before it stays.
  template <class Write>
  int writeVar(Write write)
  {
    omDimensionStyle_o* owner = style();
    OdDbDimStyleTableRecordPtr record = owner != nullptr ? owner->GetDimStyleTableRecord(true) : nullptr;
    if (record.isNull())
      return 0;
    try
    {
      write(*record);
      return 1;
    }
    catch (const OdError&)
    {
      return 0;
    }
  }
  // Groups of one kind are the same when their styles are.
  int sameGroup(omObject* other)
  {
    omDimensionStyle_o* mine = style();
    omDimensionStyle_o* theirs = other != nullptr ? dynamic_cast<omDimensionStyle_o*>(other->getOmParent()) : nullptr;
    return mine != nullptr && theirs != nullptr && mine->IsSame(theirs) == 1 ? 1 : 0;
  }
};

// The override form: the parent is an entity's override object.
template <class U>
class omDimUserDataAccess : public U, public omDimVarRules
{
public:
  omDimUserDataAccess(omObject* overrides, int code)
  {
    this->setOmParent(overrides);
    this->setOmType(static_cast<omObjectType_e>(code));
  }

protected:
  omDimensionStyleUserData_o* overrides()
  {
    return dynamic_cast<omDimensionStyleUserData_o*>(this->getOmParent());
  }
  OdDbDatabase* database()
  {
    omDimensionStyleUserData_o* data = overrides();
    return data != nullptr ? data->getDatabase() : nullptr;
  }
  template <class T, class Read>
  int readVar(T* out, int nullResult, Read read)
  {
    if (out == nullptr)
      return nullResult;
    omDimensionStyleUserData_o* data = overrides();
    if (data == nullptr)
      return 0;
    if (data->entityKind() == 53)
    {
      OdDbDimensionPtr dimension = data->getDimension(false);
      if (dimension.isNull())
        return 0;
      *out = read(static_cast<const OdDbDimension&>(*dimension));
      return 1;
    }
    OdDbDimStyleTableRecordPtr copy = data->styleData();
    if (copy.isNull())
      return 0;
    *out = read(static_cast<const OdDbDimStyleTableRecord&>(*copy));
    return 1;
  }
  template <class Write>
  int writeVar(Write write)
  {
    omDimensionStyleUserData_o* data = overrides();
    if (data == nullptr)
      return 0;
    try
    {
      if (data->entityKind() == 53)
      {
        OdDbDimensionPtr dimension = data->getDimension(true);
        if (dimension.isNull())
          return 0;
        write(*dimension);
        return 1;
      }
      return data->changeStyleData([&](OdDbDimStyleTableRecord& copy) { write(copy); });
    }
    catch (const OdError&)
    {
      return 0;
    }
  }
  // Groups of one kind are the same when they belong to one override object.
  int sameGroup(omObject* other)
  {
    omDimensionStyleUserData_o* mine = overrides();
    return mine != nullptr && other != nullptr && other->getOmParent() == mine ? 1 : 0;
  }
};
