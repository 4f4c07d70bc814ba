// The host functions that the commands library's commands reach through the
// host's gate: the note editor, the workspace layout and image-menu geometry.
#pragma once

#include <kernel/KrKitTypes.h>

#include <vector>

class CKrString;
class CKrTracker;
class CKrUIImageItem;
class OdGePlane;

class CKrNERITHQTGate
{
public:
  virtual ~CKrNERITHQTGate() = default;

  // The in-place note editor of the context's document; a result code.
  virtual int GetNoteEditor(OdEdCommandContext* context, OdSmartPtr<OdDbEntity>& note, int a, int b,
                            const CKrString& text, std::vector<CKrTracker*>* trackers, const OdGePlane* plane,
                            bool flag) = 0;
  virtual void RestoreCurrentWorkspace() = 0;
  virtual void SaveState() = 0;
  // 0 for a null item.
  virtual int GetImageMenuColumns(const CKrUIImageItem* item) = 0;
  virtual int GetImageMenuRows(const CKrUIImageItem* item) = 0;
};

// The gate registers itself before the program's main runs; null before.
void SetKrNERITHQTGate(CKrNERITHQTGate* gate);
CKrNERITHQTGate* GetKrNERITHQTGate();
