// The usage-statistics service: the recorders registered with it, each
// recording from its registration to its removal.
#pragma once

#include <kernel/KrCIP.h>

#include <vector>

class CKrCIPService : public CKrCIP
{
public:
  ~CKrCIPService() override;

  // A recorder is registered once; it starts recording when it is added.
  void AddRecorder(CKrCIPRecorder* recorder) override;
  // The recorder stops recording; an unknown recorder is ignored.
  void RemoveRecorder(CKrCIPRecorder* recorder) override;
  // The records stay with their recorder until it is asked to write them.
  void OnRecorderDataChanged(CKrCIPRecorder* recorder) override {}
  // The document's number among the open documents; empty for none.
  CKrString GetDocumentId(CKrDocument* document) override;

  // Stops every recorder and forgets it.
  void RemoveAllRecorders();

private:
  std::vector<CKrCIPRecorder*> m_recorders;
};
