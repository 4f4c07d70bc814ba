#include "KrVertex.h"

#include <kit/OdError.h>
#include <kit/RxDictionary.h>

namespace
{
// What a vertex class took over at its registration, to give it back.
struct VertexClassState
{
  OdRxClass* desc = nullptr;
  OdRxObjectPtr formerEntry;
  OdPseudoConstructorType formerConstructor = nullptr;
};

void registerVertexClass(VertexClassState& state, const OdChar* name, const OdChar* entry, OdRxClass* base,
                         OdPseudoConstructorType constructor)
{
  if (state.desc)
    throw OdError(eExtendedError);
  OdRxDictionaryPtr classes = odrxClassDictionary();
  OdRxObjectPtr formerEntry = classes->getAt(entry);
  state.desc = newOdRxClass(name, base, constructor);
  state.formerEntry = formerEntry;
  state.formerConstructor = base->constructor();
  classes->putAt(entry, state.desc);
  base->setConstructor(constructor);
}

void unregisterVertexClass(VertexClassState& state, const OdChar* entry, OdRxClass* base,
                           OdPseudoConstructorType constructor)
{
  if (!state.desc)
    throw OdError(eNotInitializedYet);
  OdRxDictionaryPtr classes = odrxClassDictionary();
  classes->putAt(base->name(), base);
  if (classes->getAt(entry).get() == state.desc)
  {
    if (state.formerEntry.isNull())
      classes->remove(entry);
    else
      classes->putAt(entry, state.formerEntry.get());
  }
  if (base->constructor() == constructor)
    base->setConstructor(state.formerConstructor);
  deleteOdRxClass(state.desc);
  state = VertexClassState();
}
} // namespace

#define KR_DEFINE_VERTEX_MEMBERS(ClassName, BaseClass, EntryName)                                    \
  namespace                                                                                          \
  {                                                                                                  \
  VertexClassState g_##ClassName;                                                                    \
  }                                                                                                  \
  OdRxClass* ClassName::desc() { return g_##ClassName.desc; }                                        \
  OdRxClass* ClassName::isA() const { return g_##ClassName.desc ? g_##ClassName.desc : BaseClass::desc(); } \
  OdRxObject* ClassName::queryX(const OdRxClass* pClass) const                                       \
  {                                                                                                  \
    if (!pClass)                                                                                     \
      return nullptr;                                                                                \
    if (OdRxClass* mine = desc())                                                                    \
    {                                                                                                \
      if (pClass == mine)                                                                            \
      {                                                                                              \
        const_cast<ClassName*>(this)->addRef();                                                      \
        return const_cast<ClassName*>(this);                                                         \
      }                                                                                              \
      OdRxObjectPtr extension = mine->getX(pClass);                                                  \
      if (!extension.isNull())                                                                       \
      {                                                                                              \
        extension->addRef();                                                                         \
        return extension.get();                                                                      \
      }                                                                                              \
    }                                                                                                \
    return BaseClass::queryX(pClass);                                                                \
  }                                                                                                  \
  OdRxObjectPtr ClassName::pseudoConstructor()                                                       \
  {                                                                                                  \
    return OdRxObjectPtr(static_cast<OdRxObject*>(new ClassName), kOdRxObjAttach);                   \
  }                                                                                                  \
  void ClassName::rxInit()                                                                           \
  {                                                                                                  \
    registerVertexClass(g_##ClassName, L## #ClassName, EntryName, BaseClass::desc(), &pseudoConstructor); \
  }                                                                                                  \
  void ClassName::rxUninit()                                                                         \
  {                                                                                                  \
    unregisterVertexClass(g_##ClassName, EntryName, BaseClass::desc(), &pseudoConstructor);          \
  }

KR_DEFINE_VERTEX_MEMBERS(CKr3dPolylineVertex, OdDb3dPolylineVertex, L"AcDb3dPolylineVertex")
KR_DEFINE_VERTEX_MEMBERS(CKr2dPolylineVertex, OdDb2dVertex, L"AcDb2dPolylineVertex")
KR_DEFINE_VERTEX_MEMBERS(CKrPolyFaceMeshVertex, OdDbPolyFaceMeshVertex, L"AcDbPolyFaceMeshVertex")
KR_DEFINE_VERTEX_MEMBERS(CKrPolygonMeshVertex, OdDbPolygonMeshVertex, L"AcDbPolygonMeshVertex")
