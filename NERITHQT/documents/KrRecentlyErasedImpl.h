// The objects that the last erasing command of a drawing removed: collected
// while one of the followed commands runs, published when it ends normally,
// dropped when a command that restores or closes a component ends.
#pragma once

#include <kernel/KrRecentlyErased.h>
#include <kernel/KrReactors.h>

class CKrDatabase;

class CKrRecentlyErasedImpl : public CKrRecentlyErased, public CKrEditorReactor, public CKrDatabaseReactor
{
public:
  CKrRecentlyErasedImpl() = default;
  ~CKrRecentlyErasedImpl() override;
  CKrRecentlyErasedImpl(const CKrRecentlyErasedImpl&) = delete;
  CKrRecentlyErasedImpl& operator=(const CKrRecentlyErasedImpl&) = delete;

  // The drawing database owns the object: no reference counting.
  void addRef() override {}
  void release() override {}

  OdDbObjectIdArray GetObjects() const override { return m_published; }
  void setEnabled(bool enabled) override { m_collecting = enabled; }

  void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;
  void commandFailed(OdEdCommand* command, OdEdCommandContext* context) override;
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;

  // Follows that drawing's erasures and the kit editor's commands.
  void SetDatabase(CKrDatabase* database);
  void Enable(bool start, OdEdCommand* command, bool success);

private:
  void Detach();

  OdDbObjectIdArray m_published;
  OdDbObjectIdArray m_collected;
  bool m_collecting = false;
  CKrDatabase* m_pDatabase = nullptr;
  // The editor it joined; it leaves that one and the one in force.
  OdEditorPtr m_pEditor;
};
