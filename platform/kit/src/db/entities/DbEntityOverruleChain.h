// The chain of transform overrules of an entity.
#pragma once

#include <kit/DbEntityOverrule.h>

// The applicable transform overrule of the entity that comes after pAfter
// (the first one for null); null when there is none or overruling is off.
OdDbTransformOverrule* odDbNextTransformOverrule(const OdDbEntity* pSubject, const OdDbTransformOverrule* pAfter);
