// The hooks through which add-ins are called back: the hook lists of each
// interface object (database modifications, selections), the application's
// mouse hook and the hidden command "_MOUSEHOOK" that raises it.
#pragma once

#include <kernel/KrAPI.h>
#include <kernel/KrString.h>

#include <kit/DbObjectId.h>
#include <kit/EdCommand.h>
#include <kit/GePoint3d.h>

#include <vector>

class CKrSelectionSet;

// An ordered list of callbacks, called in registration order. An entry with
// an application name is called only for objects that carry extended data of
// that application.
template <class Callback>
class CZPTHookReactorT
{
public:
  struct HOOKT
  {
    Callback callback;
    CKrString appName;
  };

  // Replaces an entry of the same callback without application name; 5100.
  int AddHook(Callback callback, const wchar_t* appName);
  // The first entry of the callback without application name: 5100, or 5000 when none matched.
  int RemoveHook(Callback callback);
  // Calls every entry with the object's name: 5100, or -5001 when one failed
  // (the others are still called), a callback is missing or the id is null.
  int CallHook(const OdDbObjectId& id);
  bool IsEmpty() const { return m_hooks.empty(); }
  void clear() { m_hooks.clear(); }

private:
  std::vector<HOOKT> m_hooks;
};

class CZPTDatabaseReactor : public CZPTHookReactorT<zpt_hook_callback>
{
public:
  enum Mode { kIdle = 0, kModified = 1, kErased = 2, kAppended = 4 };

  // Reports one event to the hooks; mode and object hold while they run and
  // are those of the outer event again when a nested one ends. A change of an
  // object made while its own event is reported is not reported again (a
  // hook that modifies its entity would otherwise be called without end).
  int CallHook(int mode, const OdDbObjectId& id);
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }
  OdDbObjectId GetObject() const { return m_object; }
  void SetObject(const OdDbObjectId& id) { m_object = id; }
  // For a null id the object being reported: 5100; otherwise -5001.
  int GetNext(const OdDbObjectId& id, OdDbObjectId& next) const;
  // The entity list of the object (flag: erased objects too) from the
  // interface object of the document that owns its drawing; null when no
  // document owns it.
  zpt_resbufW* Get(const OdDbObjectId& id, int flag) const;
  // zpt_entmodW with the list on the interface object of the document that
  // owns the reported object's drawing; 0 when none owns it.
  int Modify(const zpt_resbufW* list) const;
  void clear();

private:
  int m_mode = kIdle;
  OdDbObjectId m_object;
  // The objects whose events are being reported, outermost first.
  std::vector<OdDbObjectId> m_reporting;
};

class CZPTSelectReactor : public CZPTHookReactorT<zpt_hook_callback>
{
public:
  // The select hooks for an entity added to a set; a walk started from
  // inside one of them is skipped with 5100.
  int CallHook(const OdDbObjectId& id);
  // The extended hook for the whole extended selection set: its result, or
  // -5001 (ERRNO 95) when entered again while it runs.
  int CallHookEx();
  void SetExSelectionSet(CKrSelectionSet* set) { m_pExSelectionSet = set; }
  CKrSelectionSet* GetExSelectionSet() const { return m_pExSelectionSet; }
  int SetExHookProc(zpt_ssname_callback procedure);
  int GetExHookProc(zpt_ssname_callback* procedure) const;
  void clear();

private:
  bool m_running = false;
  zpt_ssname_callback m_exProcedure = nullptr;
  CKrSelectionSet* m_pExSelectionSet = nullptr;
};

// The add-in mouse hook of the whole application, raised by "_MOUSEHOOK".
class CZPTMouseReactor
{
public:
  // Null while the command does not exist.
  static CZPTMouseReactor* Instance() { return s_pInstance; }

  // mask: the buttons (1 left, 2 right, 4 middle) the callback hears.
  static void Set(zpt_mouse_callback callback, int mask);
  static zpt_mouse_callback GetHook();
  static int GetButton();
  // Calls the hook for a button in its mask, with SHORTCUTMENU 32 meanwhile;
  // 5100 when it is not called.
  static int CallMouseHook(int button, const OdGePoint3d& point1, const OdGePoint3d& point2);

private:
  friend class CKrMouseHookCommand;
  static CZPTMouseReactor* s_pInstance;
  zpt_mouse_callback m_callback = nullptr;
  int m_mask = 0;
};

// The hidden command that reads a button code and two points and calls the mouse hook.
class CKrMouseHookCommand : public OdEdCommand
{
public:
  static constexpr OdUInt32 kFlags = 0x1800000 | 0x2;

  // Made and registered once the kit has started, removed before it stops.
  static void Create();
  static void Destroy();

  ~CKrMouseHookCommand() override;
  OdString groupName() const override { return L"ZPT"; }
  // Sent as "._MOUSEHOOK ": the command line drops the marks "._" before it looks the name up.
  OdString globalName() const override { return L"MOUSEHOOK"; }
  OdUInt32 flags() const override { return OdEdCommand::flags() | kFlags; }
  void execute(OdEdCommandContext* pCmdCtx) override;

protected:
  CKrMouseHookCommand() = default;

private:
  static CKrMouseHookCommand* s_pCommand;
};
