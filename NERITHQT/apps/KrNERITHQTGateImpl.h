// The host's gate for the commands library: one instance for the run, made
// and registered before main.
#pragma once

#include <kernel/KrNERITHQTGate.h>

class CKrNERITHQTGateImpl : public CKrNERITHQTGate
{
public:
  // Registers the gate with the commands library.
  CKrNERITHQTGateImpl();

  int GetNoteEditor(OdEdCommandContext* context, OdSmartPtr<OdDbEntity>& note, int a, int b, const CKrString& text,
                    std::vector<CKrTracker*>* trackers, const OdGePlane* plane, bool flag) override;
  void RestoreCurrentWorkspace() override;
  void SaveState() override;
  int GetImageMenuColumns(const CKrUIImageItem* item) override;
  int GetImageMenuRows(const CKrUIImageItem* item) override;

  // The program's gate. Referencing it keeps its file, and the registration
  // made before main, in the program.
  static CKrNERITHQTGateImpl& Instance();
};
