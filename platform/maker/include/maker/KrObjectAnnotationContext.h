// Annotation scaling of objects in the commands library.
#pragma once

#include <kit/DbObjectId.h>

class CKrObjectAnnotationContext
{
public:
  // The name of the application whose extended data marks an object
  // annotative: one 16-bit integer group, 1 for annotative.
  static const wchar_t* const kAnnotativeApp;

  // Whether the object is annotative: its mark says 1. An id that does not
  // open, or an object without the mark, is not. When given, marked tells
  // whether the object carries the mark at all.
  static bool IsAnnotative(const OdDbObjectId& id, bool* marked = nullptr);
};
