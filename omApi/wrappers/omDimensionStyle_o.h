// The wrapper of a dimension style record (type code 36), as far as a
// dimension hands it out: the object level and the style's name; and the
// object of a dimension's own overrides (type code 106), a child of the
// dimension's wrapper, whose option groups answer 0 (not available) yet.
#pragma once

#include "omDbObjectImpl.h"
#include "omDimensionStyleUserData_u.h"
#include "omDimensionStyle_u.h"

#include <kit/DbDimStyleTable.h>

class omDimensionStyle_o : public omDbObjectImpl<omDimensionStyle_u, OdDbDimStyleTableRecord>
{
public:
  omDimensionStyle_o(omObject* parent, const OdDbObjectId& id);

  int get_Name(QString* out) override;
};

class omDimensionStyleUserData_o : public omDimensionStyleUserData_u
{
public:
  explicit omDimensionStyleUserData_o(omObject* dimension);

  int IsSame(omDimensionStyleUserData* other) override;
};

// The style record's wrapper through the document's lookup.
omDimensionStyle* omLookUpDimensionStyle(const OdDbObjectId& id, omDocument_o* document);
