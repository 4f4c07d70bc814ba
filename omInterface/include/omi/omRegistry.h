// The four registries that turn objects of a known type code into their
// other forms: internal object -> interface object (I), interface object ->
// new client handle (C), proxy link -> interface object (IbyP) and client
// handle -> proxy link (PbyC). The per-class sources fill them while the
// library loads.
#pragma once

#include <om/omEnums.h>
#include <om/omExport.h>
#include <om/omObject.h>

class omConnection;

typedef omObject* (*omObjectFunc)(omObject*);
typedef omObject* (*omObjectByLinkFunc)(omConnection*);
typedef omConnection* (*omLinkByObjectFunc)(omObject*);

OM_INTERFACE_API bool omRegisterOmObjectIFuncPtr(omObjectType_e code, omObjectFunc func);
OM_INTERFACE_API bool omRegisterOmObjectCFuncPtr(omObjectType_e code, omObjectFunc func);
OM_INTERFACE_API bool omRegisterOmObjectIbyPFuncPtr(omObjectType_e code, omObjectByLinkFunc func);
OM_INTERFACE_API bool omRegisterOmObjectPbyCFuncPtr(omObjectType_e code, omLinkByObjectFunc func);

// Null for a null object, a code outside 1 to 121 or a code without entry.
OM_INTERFACE_API omObject* omGetOmObjectI(omObjectType_e code, omObject* internal);
OM_INTERFACE_API omObject* omGetOmObjectC(omObjectType_e code, omObject* interfaceObject);
OM_INTERFACE_API omObject* omGetOmObjectIbyP(omObjectType_e code, omConnection* link);
OM_INTERFACE_API omConnection* omGetOmObjectPbyC(omObjectType_e code, omObject* handle);
OM_INTERFACE_API omObject* omGetOmObjectIbyC(omObjectType_e code, omObject* handle);
OM_INTERFACE_API omObject* omGetOmObjectIbyC(omObject* handle);
