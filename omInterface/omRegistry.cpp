// The object-type registries: four tables of 122 entries, filled while the
// library loads and read only afterwards.
#include <omi/omConnection.h>
#include <omi/omRegistry.h>

namespace
{
constexpr int kTableSize = 122;

// Constant-initialised, so registration from any static initialiser finds them ready.
omObjectFunc g_iTable[kTableSize];
omObjectFunc g_cTable[kTableSize];
omObjectByLinkFunc g_ibyPTable[kTableSize];
omLinkByObjectFunc g_pbyCTable[kTableSize];

bool inRange(omObjectType_e code)
{
  return static_cast<int>(code) > 0 && static_cast<int>(code) < kTableSize;
}

template <typename Func>
bool store(Func* table, omObjectType_e code, Func func)
{
  table[0] = nullptr;
  if (inRange(code))
    table[static_cast<int>(code)] = func;
  return true;
}

template <typename Func>
Func entry(Func* table, omObjectType_e code)
{
  return inRange(code) ? table[static_cast<int>(code)] : nullptr;
}
}

bool omRegisterOmObjectIFuncPtr(omObjectType_e code, omObjectFunc func)
{
  return store(g_iTable, code, func);
}

bool omRegisterOmObjectCFuncPtr(omObjectType_e code, omObjectFunc func)
{
  return store(g_cTable, code, func);
}

bool omRegisterOmObjectIbyPFuncPtr(omObjectType_e code, omObjectByLinkFunc func)
{
  return store(g_ibyPTable, code, func);
}

bool omRegisterOmObjectPbyCFuncPtr(omObjectType_e code, omLinkByObjectFunc func)
{
  return store(g_pbyCTable, code, func);
}

omObject* omGetOmObjectI(omObjectType_e code, omObject* internal)
{
  omObjectFunc func = entry(g_iTable, code);
  return internal != nullptr && func != nullptr ? func(internal) : nullptr;
}

omObject* omGetOmObjectC(omObjectType_e code, omObject* interfaceObject)
{
  omObjectFunc func = entry(g_cTable, code);
  return interfaceObject != nullptr && func != nullptr ? func(interfaceObject) : nullptr;
}

omObject* omGetOmObjectIbyP(omObjectType_e code, omConnection* link)
{
  omObjectByLinkFunc func = entry(g_ibyPTable, code);
  return link != nullptr && func != nullptr ? func(link) : nullptr;
}

omConnection* omGetOmObjectPbyC(omObjectType_e code, omObject* handle)
{
  omLinkByObjectFunc func = entry(g_pbyCTable, code);
  return handle != nullptr && func != nullptr ? func(handle) : nullptr;
}

omObject* omGetOmObjectIbyC(omObjectType_e code, omObject* handle)
{
  if (handle == nullptr)
    return nullptr;
  return omGetOmObjectIbyP(code, omGetOmObjectPbyC(code, handle));
}

omObject* omGetOmObjectIbyC(omObject* handle)
{
  return handle == nullptr ? nullptr : omGetOmObjectIbyC(handle->getOmType(), handle);
}
