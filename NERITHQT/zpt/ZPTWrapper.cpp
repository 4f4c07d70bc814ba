#include "zpt/ZPTWrapper.h"

#include "zptentities/KrEntityMaker.h"
#include "zptentities/ZPTEntityData.h"

#include <documents/KrCommandContextImpl.h>
#include <documents/KrDocumentImpl.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrLISP.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSendCommand.h>

CZPTWrapper::CZPTWrapper() = default;

CZPTWrapper::~CZPTWrapper() = default;

void CZPTWrapper::SetDatabase(CKrDocumentImpl* document)
{
  // Sets handed out for the drawing bound before are no longer accepted.
  GetZPTSelectionSets()->Clear();
  // the vectors painted over the old document's view go while it is still there
  if (document != m_pDocument)
    DropOverlays();
  m_pDocument = document;
  GetTableUtils().SetDatabase(GetKrDatabase());
  if (document)
    return;
  SetCurrentEntity(OdDbObjectId());
  GetDatabaseReactor()->clear();
  GetSelectReactor()->clear();
  GetEntityMaker().Clear();
  // the lists this object made for the drawing's objects go with it
  CKrZPTCache::ResetAllOf(this);
}

CKrDocument* CZPTWrapper::GetKrDocument() { return m_pDocument; }

CKrDatabase* CZPTWrapper::GetKrDatabase() { return m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr; }

const CKrDatabase* CZPTWrapper::GetKrDatabase() const
{
  return m_pDocument ? m_pDocument->GetKrDatabase().get() : nullptr;
}

CKrUserIO* CZPTWrapper::GetUserIO() { return m_pDocument ? m_pDocument->GetKrUserIO() : nullptr; }

const CKrUserIO* CZPTWrapper::GetUserIO() const { return m_pDocument ? m_pDocument->GetKrUserIO() : nullptr; }

CKrLISP* CZPTWrapper::engine() const { return m_pDocument ? m_pDocument->GetKrLISP() : nullptr; }

bool CZPTWrapper::opening()
{
  ResetZPCERRNO();
  return GetKrDatabase() != nullptr;
}

// ---------------------------------------------------------------------------
// Error number and undo

void CZPTWrapper::ResetZPCERRNO()
{
  // The drawing's setter of ERRNO writes no undo record and tells nobody.
  if (IsErrnoKept())
    return;
  if (CKrDatabase* database = GetKrDatabase())
    database->setERRNO(0);
}

void CZPTWrapper::StartUndo()
{
  CKrDatabase* database = GetKrDatabase();
  if (!database || m_pDocument->IsInsideCommand() || m_undoStarted)
    return;
  m_undoStarted = 1;
  database->startUndoRecord();
}

void CZPTWrapper::BeginLISP() { m_undoStarted = 0; }

void CZPTWrapper::EndLISP() { m_undoStarted = 0; }

// ---------------------------------------------------------------------------
// Application functions

int CZPTWrapper::Register(const wchar_t* function, const wchar_t* appName, const OdUInt64* parameter)
{
  CKrLISP* lisp = engine();
  return lisp && function ? lisp->Register(CKrString(function), CKrString(appName ? appName : L""), parameter)
                          : kKrResultError;
}

int CZPTWrapper::RegFunc(const wchar_t* function, int (*callback)())
{
  CKrLISP* lisp = engine();
  return lisp && function ? lisp->RegFunc(CKrString(function), callback) : kKrResultError;
}

int CZPTWrapper::UnregFunc(const wchar_t* function)
{
  CKrLISP* lisp = engine();
  return lisp && function ? lisp->UnregFunc(CKrString(function)) : kKrResultError;
}

int CZPTWrapper::LoadLisp(const wchar_t* fileName)
{
  CKrLISP* lisp = engine();
  return lisp && fileName ? lisp->LoadLisp(CKrString(fileName)) : kKrResultError;
}

int CZPTWrapper::Load(const wchar_t* appName, bool load)
{
  CKrLISP* lisp = engine();
  return lisp && appName ? lisp->LoadApplication(*this, CKrString(appName), load) : kKrResultError;
}

zpt_resbufW* CZPTWrapper::GetArguments()
{
  CKrLISP* lisp = engine();
  return lisp ? lisp->GetArguments(*this) : nullptr;
}

int CZPTWrapper::SetReturnResBuf(const zpt_resbufW* value)
{
  CKrLISP* lisp = engine();
  return lisp ? lisp->SetReturnResBuf(value) : kKrResultError;
}

zpt_resbufW* CZPTWrapper::Loaded()
{
  CKrLISP* lisp = engine();
  return lisp ? lisp->Loaded(*this) : nullptr;
}

int CZPTWrapper::GetSym(const wchar_t* symbol, zpt_resbufW** value)
{
  if (value)
    *value = nullptr;
  CKrLISP* lisp = engine();
  return lisp && symbol && value ? lisp->GetSym(*this, CKrString(symbol), value) : kKrResultError;
}

int CZPTWrapper::SetSym(const wchar_t* symbol, const zpt_resbufW* value)
{
  CKrLISP* lisp = engine();
  return lisp && symbol ? lisp->SetSym(CKrString(symbol), value) : kKrResultError;
}

int CZPTWrapper::Invoke(const zpt_resbufW* call, zpt_resbufW** result)
{
  if (result)
    *result = nullptr;
  if (!m_pDocument)
    return kKrResultError;
  if (CKrLISP* lisp = engine())
  {
    const int answer = lisp->Invoke(*this, call, result);
    if (answer != kKrResultError)
      return answer;
    // The engine's own function failed: sending its name as a command would
    // run something else under that name.
    if (call && call->type == 5005 && call->value.rvString && lisp->IsFunction(CKrString(call->value.rvString)))
      return kKrResultError;
  }
  // Not one of the engine's functions: the call runs as a command.
  OdResBufPtr chain;
  if (GetResBufDDW(call, chain, -1) != kKrResultNormal || chain.isNull())
    return kKrResultError;
  if (chain->last()->restype() != OdResBuf::kRtNone)
    chain->last()->setNext(OdResBuf::newRb(OdResBuf::kRtNone).get());
  CKrSystemServices::CKrExpressionParserData data;
  data.m_bSuppressCommandNames = true;
  const OdResBufPtr reply = KrSendCommand(true, m_pDocument, &data, chain);
  if (!result)
    return kKrResultError;
  if (reply.isNull() || reply->restype() == OdResBuf::kRtNone)
    return kKrResultError;
  return GetResBufZPTW(reply, result, true, true);
}

int CZPTWrapper::Invoke(const wchar_t* function, zpt_resbufW** result)
{
  if (result)
    *result = nullptr;
  if (!m_pDocument || !engine() || !function)
    return 0;
  CKrSystemServices::CKrExpressionParserData data;
  data.m_bSuppressCommandNames = true;
  const OdResBufPtr reply =
      KrSendCommand(true, m_pDocument, &data, OdResBuf::kRtString, function, OdResBuf::kRtNone);
  if (!result || reply.isNull() || reply->restype() == OdResBuf::kRtNone)
    return 0;
  if (reply->restype() == OdResBuf::kRtCancel)
    return -20;
  if (reply->restype() == OdResBuf::kRtError)
    return -1;
  return GetResBufZPTW(reply, result, true, true) == kKrResultNormal ? 0 : -1;
}

// ---------------------------------------------------------------------------
// Commands

int CZPTWrapper::zpt_initdialog(int value)
{
  ResetZPCERRNO();
  if (m_pDocument)
    m_pDocument->GetKrCommandContextImpl()->SetInitdia(value);
  return kKrResultNormal;
}

// ---------------------------------------------------------------------------
// Hooks

int CZPTWrapper::zpt_setselecthookA(zpt_hook_callback callback, const char* appName)
{
  ResetZPCERRNO();
  return zpt_setselecthookW(callback, Conv(appName).c_str());
}

int CZPTWrapper::zpt_setselecthookW(zpt_hook_callback callback, const wchar_t* appName)
{
  return opening() ? GetSelectReactor()->AddHook(callback, appName) : kKrResultError;
}

int CZPTWrapper::zpt_setselecthookex(zpt_ssname_callback procedure, zpt_ssname_callback* previous)
{
  if (!opening())
    return kKrResultError;
  CZPTSelectReactor* select = GetSelectReactor();
  if (previous)
    select->GetExHookProc(previous);
  select->SetExHookProc(procedure);
  select->SetExSelectionSet(nullptr);
  return kKrResultNormal;
}

int CZPTWrapper::zpt_delselecthook(zpt_hook_callback callback)
{
  return opening() ? GetSelectReactor()->RemoveHook(callback) : kKrResultError;
}

int CZPTWrapper::zpt_delselecthookex()
{
  if (!opening())
    return kKrResultError;
  GetSelectReactor()->SetExSelectionSet(nullptr);
  GetSelectReactor()->SetExHookProc(nullptr);
  zpti_notify_short(19, 0);
  return kKrResultNormal;
}

int CZPTWrapper::zpt_purgeselecthooklist()
{
  if (!opening())
    return kKrResultError;
  GetSelectReactor()->CZPTHookReactorT<zpt_hook_callback>::clear();
  return kKrResultNormal;
}

int CZPTWrapper::zpt_setmousehook(zpt_mouse_callback callback, short flags)
{
  ResetZPCERRNO();
  CZPTMouseReactor::Set(callback, flags < 0 ? 0 : flags > 7 ? 7 : flags);
  return kKrResultNormal;
}

int CZPTWrapper::zpt_delmousehook()
{
  ResetZPCERRNO();
  CZPTMouseReactor::Set(nullptr, 0);
  return kKrResultNormal;
}

int CZPTWrapper::zpt_setdbmodhookA(zpt_hook_callback callback, const char* appName)
{
  ResetZPCERRNO();
  return zpt_setdbmodhookW(callback, Conv(appName).c_str());
}

int CZPTWrapper::zpt_setdbmodhookW(zpt_hook_callback callback, const wchar_t* appName)
{
  return opening() ? GetDatabaseReactor()->AddHook(callback, appName) : kKrResultError;
}

int CZPTWrapper::zpt_deldbmodhook(zpt_hook_callback callback)
{
  return opening() ? GetDatabaseReactor()->RemoveHook(callback) : kKrResultError;
}

int CZPTWrapper::zpt_purgedbmodhooklist()
{
  if (!opening())
    return kKrResultError;
  GetDatabaseReactor()->CZPTHookReactorT<zpt_hook_callback>::clear();
  return kKrResultNormal;
}

int CZPTWrapper::zpt_entnext_dbhook(const zpt_name entity, zpt_name next)
{
  if (!opening() || !next)
    return kKrResultError;
  // A null name asks for the object being reported.
  OdDbObjectId id;
  if (entity && entity[1] != 0 && ObjectIdOfName(entity, id) != kKrResultNormal)
    return kKrResultError;
  OdDbObjectId reported;
  if (GetDatabaseReactor()->GetNext(id, reported) != kKrResultNormal)
    return kKrResultError;
  zptNameOf(reported, next);
  return kKrResultNormal;
}

int CZPTWrapper::zpt_entmod_type() { return opening() ? GetDatabaseReactor()->GetMode() : kKrResultError; }

zpt_resbufW* CZPTWrapper::zpt_entget_dbhookW(const zpt_name entity, int flag)
{
  OdDbObjectId id;
  if (!opening() || ObjectIdOfName(entity, id) != kKrResultNormal)
    return nullptr;
  return GetDatabaseReactor()->Get(id, flag);
}

zpt_resbufA* CZPTWrapper::zpt_entget_dbhookA(const zpt_name entity, int flag)
{
  ResetZPCERRNO();
  zpt_resbufW* wide = zpt_entget_dbhookW(entity, flag);
  zpt_resbufA* list = nullptr;
  if (wide)
    ConvertToA(wide, &list);
  zpt_relrbW(wide);
  return list;
}

int CZPTWrapper::zpt_entmod_dbhookW(const zpt_resbufW* list)
{
  return opening() ? GetDatabaseReactor()->Modify(list) : kKrResultError;
}

int CZPTWrapper::zpt_entmod_dbhookA(const zpt_resbufA* list)
{
  ResetZPCERRNO();
  zpt_resbufW* wide = nullptr;
  if (list && ConvertToW(list, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_entmod_dbhookW(wide);
  zpt_relrbW(wide);
  return result;
}

void CZPTWrapper::OnEntityEvent(int mode, const OdDbObjectId& id)
{
  if (mode == CZPTDatabaseReactor::kModified)
    SetCurrentEntity(id);
  else if (mode == CZPTDatabaseReactor::kErased && GetCurrentEntity() == id)
    SetCurrentEntity(OdDbObjectId());
  if (!GetDatabaseReactor()->IsEmpty())
    GetDatabaseReactor()->CallHook(mode, id);
}

int CZPTWrapper::zpt_isselecthook()
{
  return opening() && !GetSelectReactor()->IsEmpty() ? kKrResultNormal : kKrResultError;
}

int CZPTWrapper::zpt_isdbmodhook()
{
  return opening() && !GetDatabaseReactor()->IsEmpty() ? kKrResultNormal : kKrResultError;
}

int CZPTWrapper::zpt_ismousehook() { return opening() ? CZPTMouseReactor::GetButton() : kKrResultError; }

// ---------------------------------------------------------------------------

void KrInstallZPT()
{
  CKrDocumentImpl::APIFactory factory;
  factory.create = [](CKrDocumentImpl*) -> CKrAPI* { return new CZPTWrapper; };
  factory.bind = [](CKrAPI* api, CKrDocumentImpl* document) {
    if (auto* wrapper = dynamic_cast<CZPTWrapper*>(api))
      wrapper->SetDatabase(document);
  };
  factory.entityEvent = [](CKrAPI* api, int mode, const OdDbObjectId& id) {
    if (auto* wrapper = dynamic_cast<CZPTWrapper*>(api))
      wrapper->OnEntityEvent(mode, id);
  };
  CKrDocumentImpl::SetAPIFactory(factory);
}
