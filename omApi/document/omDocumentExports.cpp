// The document object's exporter and drawing properties: one of each per
// document object, its child.
#include "omDocument_o.h"

#include "export/omDocumentExporter_o.h"
#include "export/omDrawingProperties_o.h"

namespace
{
// The type code is compared first, then the class: a child that carries the code but is no T is
// passed over and the search goes on.
template <class T>
T* childOfType(omObject* parent, int type)
{
  omObjectPtrArray* children = parent->getOmChildren();
  for (unsigned int i = 0; children != nullptr && i < children->getSize(); ++i)
  {
    omObject* child = (*children)[i];
    if (child != nullptr && static_cast<int>(child->getOmType()) == type)
      if (T* found = dynamic_cast<T*>(child))
        return found;
  }
  return nullptr;
}

// Reuse depends on T's constructor entering the object among the parent's children, as nothing
// here does so; otherwise each call would make another.
template <class T>
T* keptChild(omObject* parent, int type)
{
  T* found = childOfType<T>(parent, type);
  return found != nullptr ? found : new T(parent);
}
} // namespace

// The number has to match what the exporter's getOmType reports, or childOfType would not find it
// again.
int omDocument_o::GetDocumentExporter(omDocumentExporter** out)
{
  if (out == nullptr)
    return 0;
  *out = keptChild<omDocumentExporter_o>(this, 14);
  return 1;
}

int omDocument_o::GetDrawingProperties(omDrawingProperties** out)
{
  if (out == nullptr)
    return 0;
  *out = keptChild<omDrawingProperties_o>(this, 116);
  return 1;
}
