// Wrappers of the drawing-wide collections a document hands out: a group
// (type code 95), an external reference's block (9), a block definition
// (6), a sheet's block (4). The highlight set has its own header. The object level is theirs; their own operations answer 0 through
// their default bases until each class is built.
#pragma once

#include "omBlockDefinition_u.h"
#include "omDbObjectImpl.h"
#include "omExternalReference_u.h"
#include "omGroup_u.h"
#include "omSheet_u.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbGroup.h>

#include <QList>

class omGroup_o : public omDbObjectImpl<omGroup_u, OdDbGroup>
{
public:
  omGroup_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(95));
  }
};

class omExternalReference_o : public omDbObjectImpl<omExternalReference_u, OdDbBlockTableRecord>
{
public:
  omExternalReference_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(9));
  }
};

class omBlockDefinition_o : public omDbObjectImpl<omBlockDefinition_u, OdDbBlockTableRecord>
{
public:
  omBlockDefinition_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(6));
  }
};

class omSheet_o : public omDbObjectImpl<omSheet_u, OdDbBlockTableRecord>
{
public:
  omSheet_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(4));
  }
};
