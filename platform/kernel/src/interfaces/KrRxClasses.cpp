// Run-time classes of the kernel's interfaces; the hub registers them at kit
// start (rxInit) and removes them at kit stop (rxUninit).
#include <kernel/KrApplications.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrGeometryClipper.h>
#include <kernel/KrReactors.h>
#include <kernel/KrUndoController.h>

ODRX_NO_CONS_DEFINE_MEMBERS(CKrAppInfo, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrGeometryClipper, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrDatabase, OdDbDatabase)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrDatabaseReactor, OdDbDatabaseReactor)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrDocument, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrDocumentIterator, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrDocumentManagerReactor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrEditorReactor, OdEditorReactor)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrLayoutManagerReactor, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrUndoController, OdDbUndoController)

OdSmartPtr<CKrEditorReactor> CKrEditorReactor::cast(const OdRxObject* pObj)
{
  if (!pObj || !desc())
    return OdSmartPtr<CKrEditorReactor>();
  OdRxObject* p = pObj->queryX(desc());
  if (!p)
    return OdSmartPtr<CKrEditorReactor>();
  // queryX hands out the editor-reactor part with a reference added.
  return OdSmartPtr<CKrEditorReactor>(static_cast<CKrEditorReactor*>(static_cast<OdEditorReactor*>(p)),
                                      kOdRxObjAttach);
}

namespace
{
// True when an object of class `have` answers a request for class `wanted`.
bool answers(const OdRxClass* have, const OdRxClass* wanted)
{
  return have && have->isDerivedFrom(wanted);
}
}

OdRxObject* CKrEditorReactor::queryX(const OdRxClass* pClass) const
{
  if (!pClass)
    return nullptr;
  CKrEditorReactor* self = const_cast<CKrEditorReactor*>(this);
  OdRxObject* part = nullptr;
  if (pClass == OdRxObject::desc() || answers(desc(), pClass) || answers(OdEditorReactor::desc(), pClass))
    part = static_cast<OdEditorReactor*>(self);
  else if (answers(OdEdCommandStackReactor::desc(), pClass))
    part = static_cast<OdEdCommandStackReactor*>(self);
  else if (answers(OdEdLispEngineReactor::desc(), pClass))
    part = static_cast<OdEdLispEngineReactor*>(self);
  if (part)
  {
    self->addRef();
    return part;
  }
  return OdEditorReactor::queryX(pClass);
}

#include <kernel/KrBagFiler.h>
ODRX_NO_CONS_DEFINE_MEMBERS(CKrBagFiler, OdDbDxfFiler)
