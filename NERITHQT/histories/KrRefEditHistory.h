// The reference-edit history of a drawing: the settings of in-place edits,
// newest last, and the names of the reference and block being edited. The
// history attached to the drawing hands the drawing's object events to the
// newest settings while a reference is edited.
#pragma once

#include <kernel/KrHistoryStack.h>
#include <kernel/KrReactors.h>
#include <kernel/KrRefEditSettings.h>
#include <kernel/KrString.h>

#include <deque>

class CKrDatabase;

class CKrRefEditHistory : public CKrHistoryStack, public OdStaticRxObject<CKrDatabaseReactor>
{
public:
  // Follows the database's object events when one is given.
  explicit CKrRefEditHistory(CKrDatabase* database);
  ~CKrRefEditHistory() override;
  CKrRefEditHistory(const CKrRefEditHistory&) = delete;
  CKrRefEditHistory& operator=(const CKrRefEditHistory&) = delete;

  bool IsEmpty() const override { return m_stack.empty(); }
  // The newest settings; null when the stack is empty.
  CKrRefEditSettings* Top() override;
  // Nothing happens on an empty stack.
  void Pop() override;
  // The item must be a CKrRefEditSettings (others are ignored); a copy is kept.
  void Push(CKrHistoryItem& item) override;
  int GetStackDepth() const override { return int(m_stack.size()); }

  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;
  void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) override;

  // A name that is not empty locks the reference of the newest settings,
  // an empty one unlocks it.
  void SetREFEDITNAME(OdString name);
  OdString GetREFEDITNAME() const { return m_refEditName; }
  void SetBEDITNAME(OdString name);
  OdString GetBEDITNAME() const { return m_blockEditName; }

private:
  // The settings that follow the drawing's events now, or null.
  CKrRefEditSettings* Following();
  void LockNewest(bool lock);

  std::deque<CKrRefEditSettings> m_stack;
  OdString m_refEditName;
  OdString m_blockEditName;
  CKrDatabase* m_pDatabase;
};

// The edits that undo took away, parked for redo; attached to no drawing.
class CKrRefEditHistoryForUndo : public CKrRefEditHistory
{
public:
  CKrRefEditHistoryForUndo() : CKrRefEditHistory(nullptr) {}

  void Pop() override { CKrRefEditHistory::Pop(); }
  void Push(CKrHistoryItem& item) override { CKrRefEditHistory::Push(item); }
};
