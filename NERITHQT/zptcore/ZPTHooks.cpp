#include "zptcore/ZPTHooks.h"

#include "zptcore/ZPTResBuf.h"

#include <maker/KrMainTracker.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSelectionSet.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/DbObject.h>
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <algorithm>

// ---------------------------------------------------------------------------
// Hook lists

template <class Callback>
int CZPTHookReactorT<Callback>::AddHook(Callback callback, const wchar_t* appName)
{
  RemoveHook(callback);
  m_hooks.push_back({callback, CKrString(appName ? appName : L"")});
  return kKrResultNormal;
}

template <class Callback>
int CZPTHookReactorT<Callback>::RemoveHook(Callback callback)
{
  for (auto it = m_hooks.begin(); it != m_hooks.end(); ++it)
    if (it->callback == callback && it->appName.isEmpty())
    {
      m_hooks.erase(it);
      return kKrResultNormal;
    }
  return kKrResultNone;
}

template <class Callback>
int CZPTHookReactorT<Callback>::CallHook(const OdDbObjectId& id)
{
  if (id.isNull())
    return kKrResultError;
  OdUInt64 name[2];
  zptNameOf(id, name);
  int result = kKrResultNormal;
  // A hook may register or remove hooks: the walk goes over the list as it was.
  const std::vector<HOOKT> hooks = m_hooks;
  try
  {
    for (const HOOKT& hook : hooks)
    {
      if (!hook.appName.isEmpty())
      {
        OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
        if (object.isNull() || object->xData(hook.appName.toOdString()).isNull())
          continue;
      }
      if (!hook.callback)
        return kKrResultError;
      if (hook.callback(name) != kKrResultNormal)
        result = kKrResultError;
    }
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
  return result;
}

template class CZPTHookReactorT<zpt_hook_callback>;

int CZPTDatabaseReactor::CallHook(int mode, const OdDbObjectId& id)
{
  if (mode == kModified && std::find(m_reporting.begin(), m_reporting.end(), id) != m_reporting.end())
    return kKrResultNormal;
  const int outerMode = m_mode;
  const OdDbObjectId outerObject = m_object;
  m_mode = mode;
  m_object = id;
  m_reporting.push_back(id);
  struct Restore
  {
    CZPTDatabaseReactor& r;
    int mode;
    OdDbObjectId object;
    ~Restore()
    {
      r.m_reporting.pop_back();
      r.m_mode = mode;
      r.m_object = object;
    }
  } restore{*this, outerMode, outerObject};
  return CZPTHookReactorT<zpt_hook_callback>::CallHook(id);
}

namespace
{
// The interface object of the document that owns the object's drawing.
CKrAPI* ownerInterface(const OdDbObjectId& id)
{
  OdDbDatabase* database = id.isNull() ? nullptr : id.database();
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* manager = hub && database ? hub->GetKrDocumentManager() : nullptr;
  CKrDocument* document = manager ? manager->GetKrDocument(database) : nullptr;
  return document ? document->GetKrAPI() : nullptr;
}
} // namespace

zpt_resbufW* CZPTDatabaseReactor::Get(const OdDbObjectId& id, int flag) const
{
  CKrAPI* api = ownerInterface(id);
  if (!api)
    return nullptr;
  OdUInt64 name[2];
  zptNameOf(id, name);
  return api->zpt_entgetW(name, flag != 0);
}

int CZPTDatabaseReactor::Modify(const zpt_resbufW* list) const
{
  CKrAPI* api = ownerInterface(m_object);
  return api ? api->zpt_entmodW(list) : 0;
}

int CZPTDatabaseReactor::GetNext(const OdDbObjectId& id, OdDbObjectId& next) const
{
  if (!id.isNull())
    return kKrResultError;
  next = m_object;
  return kKrResultNormal;
}

void CZPTDatabaseReactor::clear()
{
  CZPTHookReactorT<zpt_hook_callback>::clear();
  m_mode = kIdle;
  m_object = OdDbObjectId();
}

namespace
{
// Sets a flag for the length of a call, also when an exception leaves it.
struct Running
{
  explicit Running(bool& flag) : m_flag(flag) { m_flag = true; }
  ~Running() { m_flag = false; }
  bool& m_flag;
};

void showHookError()
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->MessageBox(CKrString(QCoreApplication::translate("CZPTSelectReactor", "Error in HOOK-function.")),
                    CKrString(L"ZPT_Error"), 0x2010);
}
} // namespace

int CZPTSelectReactor::CallHook(const OdDbObjectId& id)
{
  if (m_running)
    return kKrResultNormal;
  Running running(m_running);
  return CZPTHookReactorT<zpt_hook_callback>::CallHook(id);
}

int CZPTSelectReactor::CallHookEx()
{
  if (m_running)
  {
    CKrDocument* active = ACTIVE_DOCUMENT();
    if (CKrDatabase* database = active ? active->GetKrDatabase().get() : nullptr)
      database->setERRNO(95);
    return kKrResultError;
  }
  Running running(m_running);
  if (!m_exProcedure || !m_pExSelectionSet || m_pExSelectionSet->IsEmpty())
    return kKrResultNormal;
  OdUInt64 name[2] = {0, 0};
  CKrAPI::GetSSName(m_pExSelectionSet, name);
  try
  {
    return m_exProcedure(name);
  }
  catch (const OdError&)
  {
    showHookError();
    return kKrResultError;
  }
  catch (...)
  {
    showHookError();
    throw;
  }
}

int CZPTSelectReactor::SetExHookProc(zpt_ssname_callback procedure)
{
  m_exProcedure = procedure;
  return kKrResultNormal;
}

int CZPTSelectReactor::GetExHookProc(zpt_ssname_callback* procedure) const
{
  if (procedure)
    *procedure = m_exProcedure;
  return kKrResultNormal;
}

void CZPTSelectReactor::clear()
{
  CZPTHookReactorT<zpt_hook_callback>::clear();
  m_exProcedure = nullptr;
  m_pExSelectionSet = nullptr;
}

// ---------------------------------------------------------------------------
// Mouse hook

CZPTMouseReactor* CZPTMouseReactor::s_pInstance = nullptr;

void CZPTMouseReactor::Set(zpt_mouse_callback callback, int mask)
{
  if (!s_pInstance)
    return;
  s_pInstance->m_callback = callback;
  s_pInstance->m_mask = mask;
}

zpt_mouse_callback CZPTMouseReactor::GetHook() { return s_pInstance ? s_pInstance->m_callback : nullptr; }

int CZPTMouseReactor::GetButton() { return s_pInstance ? s_pInstance->m_mask : 0; }

int CZPTMouseReactor::CallMouseHook(int button, const OdGePoint3d& point1, const OdGePoint3d& point2)
{
  zpt_mouse_callback callback = GetHook();
  if (!callback || (button & GetButton()) == 0)
    return kKrResultNormal;
  const double first[3] = {point1.x, point1.y, point1.z};
  const double second[3] = {point2.x, point2.y, point2.z};
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  // The hook's own right click shows no menu while it runs.
  const short shortcutMenu = host ? host->getSHORTCUTMENU() : 0;
  struct Restore
  {
    CKrHostAppServices* host;
    short value;
    ~Restore()
    {
      if (host)
        host->setSHORTCUTMENU(value);
    }
  } restore{host, shortcutMenu};
  if (host)
    host->setSHORTCUTMENU(32);
  try
  {
    return callback(button, first, second);
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

CKrMouseHookCommand* CKrMouseHookCommand::s_pCommand = nullptr;

void CKrMouseHookCommand::Create()
{
  OdEdCommandStackPtr stack = odedRegCmds();
  if (s_pCommand || stack.isNull())
    return;
  CZPTMouseReactor::s_pInstance = new CZPTMouseReactor;
  OdSmartPtr<CKrMouseHookCommand> command = OdRxObjectImpl<CKrMouseHookCommand>::createObject();
  stack->addCommand(command.get());
  s_pCommand = command.detach();
  // While no command runs, the main tracker sends the buttons the hook hears.
  CKrMainTracker::SetMouseHookButtons(&CZPTMouseReactor::GetButton);
}

void CKrMouseHookCommand::Destroy()
{
  if (!s_pCommand)
    return;
  CKrMainTracker::SetMouseHookButtons(nullptr);
  OdEdCommandStackPtr stack = odedRegCmds();
  if (!stack.isNull())
    stack->removeCmd(s_pCommand->groupName(), s_pCommand->globalName());
  delete CZPTMouseReactor::s_pInstance;
  CZPTMouseReactor::s_pInstance = nullptr;
  CKrMouseHookCommand* command = s_pCommand;
  s_pCommand = nullptr;
  command->release();
}

CKrMouseHookCommand::~CKrMouseHookCommand() = default;

void CKrMouseHookCommand::execute(OdEdCommandContext* pCmdCtx)
{
  CKrDocument* document = KrCommandDocument(pCmdCtx);
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  if (!io)
    return;
  int button = 0;
  OdGePoint3d first;
  OdGePoint3d second;
  const CKrString none;
  if (io->GetInt(none, nullptr, &button, nullptr, nullptr, none, nullptr) != kKrResultNormal ||
      io->GetPoint(none, nullptr, nullptr, &first, nullptr, none, false, nullptr, nullptr) != kKrResultNormal ||
      io->GetPoint(none, nullptr, nullptr, &second, nullptr, none, false, nullptr, nullptr) != kKrResultNormal)
    return;
  // The command ends normally whatever the hook answers.
  CZPTMouseReactor::CallMouseHook(button, first, second);
}
