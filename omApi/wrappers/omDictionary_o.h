// The wrapper of a dictionary (type code 98): what the object level gives it.
#pragma once

#include "omDbObjectImpl.h"
#include "omDictionary_u.h"

#include <kit/DbDictionary.h>

class omDictionary_o : public omDbObjectImpl<omDictionary_u, OdDbDictionary>
{
public:
  omDictionary_o(omObject* parent, const OdDbObjectId& id);

  int HasEntry(const QString& name, bool* out) override;
};
