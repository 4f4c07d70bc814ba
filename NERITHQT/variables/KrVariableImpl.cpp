// The registration of all system variables in the kit's dictionary, driven
// by the lists generated from the variable table.
#include "variables/KrVariableImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>

#include <kit/DbSysVarMapping.h>

#include <QDir>

void CKrVariableImpl::Initialize()
{
  OdRxDictionaryPtr dictionary = odrxSysRegistry()->getAt(OdString(ODDB_SYSVARDICT));
  OdSmartPtr<OdSysVarInfo> info;

  CKrVariable<-1, OdString>::Add(true, dictionary, info, CKrString(L"MENUNAME"));
  CKrVariable<-1, OdString>::s_getFn = &OdDbDatabase::getMENUNAME;
  CKrVariable<-1, OdString>::s_setFn = nullptr;

  Check();

#define KR_REGISTER_HOST(NAME, TYPE, ID, RO, KIT)                                            \
  CKrSysVariable<ID, TYPE>::Add(RO != 0, dictionary, info, CKrString(L## #NAME), KIT);       \
  CKrSysVariable<ID, TYPE>::s_getFn = &CKrHostAppServices::get##NAME;                        \
  CKrSysVariable<ID, TYPE>::s_setFn = &CKrHostAppServices::set##NAME;
#define KR_REGISTER_APP(NAME, TYPE, ID, RO) KR_REGISTER_HOST(NAME, TYPE, ID, RO, false)
#define KR_REGISTER_KIT(NAME, TYPE, ID, RO) KR_REGISTER_HOST(NAME, TYPE, ID, RO, true)
#define KR_REGISTER_DRAWING(NAME, TYPE, ID, RO)                                              \
  CKrVariable<ID, TYPE>::Add(RO != 0, dictionary, info, CKrString(L## #NAME));               \
  CKrVariable<ID, TYPE>::s_getFn = &CKrDatabase::get##NAME;                                  \
  CKrVariable<ID, TYPE>::s_setFn = &CKrDatabase::set##NAME;
#define KR_REGISTER_COMPUTED(NAME, TYPE, ID, RO)                                             \
  CKrQuasiVariable<ID, TYPE>::Add(RO != 0, dictionary, info, CKrString(L## #NAME));          \
  CKrVariable<ID, TYPE>::s_getFn = &CKrDatabase::get##NAME;                                  \
  CKrVariable<ID, TYPE>::s_setFn = &CKrDatabase::set##NAME;
  KR_SYSVARS_APP(KR_REGISTER_APP)
  KR_SYSVARS_DRAWING(KR_REGISTER_DRAWING)
  KR_SYSVARS_COMPUTED(KR_REGISTER_COMPUTED)
  KR_SYSVARS_KIT(KR_REGISTER_KIT)
#undef KR_REGISTER_COMPUTED
#undef KR_REGISTER_DRAWING
#undef KR_REGISTER_KIT
#undef KR_REGISTER_APP
#undef KR_REGISTER_HOST

  // The table files RE_INIT under its accessors' name; by name it is RE-INIT.
  OdRxObjectPtr reinit = dictionary->remove(OdString(L"RE_INIT"));
  if (!reinit.isNull())
    dictionary->putAt(OdString(L"RE-INIT"), reinit.get());

  OdRxObjectPtr ctab = dictionary->getAt(OdString(L"CTAB"));
  if (!ctab.isNull())
    OdSmartPtr<OdSysVarInfo>(ctab)->m_pMapTypeFn = &MapTypeFn_LayoutId;
}

void CKrVariableImpl::Check()
{
  OdRxDictionaryPtr dictionary = odrxSysRegistry()->getAt(OdString(ODDB_SYSVARDICT));
  auto lookUp = [&dictionary](const wchar_t* name) {
    OdRxObjectPtr found = dictionary->getAt(OdString(name));
    // The conversion raises OdError_NotThatKindOfClass for a foreign entry.
    if (!found.isNull())
      (void)OdSmartPtr<OdSysVarInfo>(found);
  };
#define KR_CHECK_NAME(NAME, TYPE, ID, RO) lookUp(L## #NAME);
  KR_SYSVARS_APP(KR_CHECK_NAME)
  KR_SYSVARS_DRAWING(KR_CHECK_NAME)
  KR_SYSVARS_COMPUTED(KR_CHECK_NAME)
  KR_SYSVARS_KIT(KR_CHECK_NAME)
#undef KR_CHECK_NAME
  lookUp(L"RE-INIT");
}

bool CKrVariableImpl::IsDirExists(CKrString path)
{
  // QDir of an empty text is the working folder; a plain file is no folder.
  return QDir(path.toQString()).exists();
}

OdResult CKrVariableImpl::MapTypeFn_LayoutId(OdDbDatabase* pDb, OdResBuf* pValue, int toStored)
{
  if (!pDb)
    return eNoDatabase;
  const OdDbObjectId layouts = pDb->getLayoutDictionaryId(true);
  return map_type_DICT_ITEM_ID(pDb, layouts, pValue, toStored, nullptr);
}

OdDbDwgFiler* CKrVariableImpl::undoFilerOfActiveDrawing()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return nullptr;
  OdSmartPtr<CKrDatabase> drawing = document->GetKrDatabase();
  if (drawing.isNull())
    return nullptr;
  drawing->assertWriteEnabled(false, true);
  return drawing->undoFiler();
}
