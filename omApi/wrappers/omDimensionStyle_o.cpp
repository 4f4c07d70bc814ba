/*
 * Reads a dimension style's name, gets the style's wrapper by its id, and sets up the object for a
 * dimension's own overrides.
 */
#include "omDimensionStyle_o.h"

#include "document/omWrapperLookup.h"

omDimensionStyle_o::omDimensionStyle_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(36));
}

int omDimensionStyle_o::get_Name(QString* out)
{
  if (out == nullptr)
    return 0;
  *out = QString();
  // The text is already empty here, so a failed opening leaves no old name behind.
  KitPtr style = getObjectPtr(false, true);
  if (style.isNull())
    return 0;
  *out = CKrString(style->getName()).toQString();
  return 1;
}

omDimensionStyleUserData_o::omDimensionStyleUserData_o(omObject* dimension)
{
  setOmParent(dimension);
  setOmType(static_cast<omObjectType_e>(106));
}

int omDimensionStyleUserData_o::IsSame(omDimensionStyleUserData* other)
{
  return other == this ? 1 : 0;
}

omDimensionStyle* omLookUpDimensionStyle(const OdDbObjectId& id, omDocument_o* document)
{
  return omDocument_o::getOmObject<omDimensionStyle_o>(id, document);
}
