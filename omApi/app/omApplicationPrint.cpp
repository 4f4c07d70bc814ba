// The application's print manager: one, made on first request as a child of
// the application.
#include "omApplication_o.h"

#include "omPrintManager_o.h"

int omApplication_o::GetPrintManager(omPrintManager** manager)
{
  if (manager == nullptr)
    return 0;
  *manager = nullptr;
  omObjectPtrArray* children = getOmChildren();
  for (unsigned int i = 0; children != nullptr && i < children->getSize(); ++i)
    if (omPrintManager_o* found = dynamic_cast<omPrintManager_o*>((*children)[i]))
      *manager = found;
  if (*manager == nullptr)
    *manager = new omPrintManager_o(this);
  return 1;
}
