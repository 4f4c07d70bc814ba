/*
 * Keeps a list of recorders, starting each as it enters the list and stopping it as it leaves, at
 * the latest when the service is destroyed. The pointers are not owned: nothing here deletes a
 * recorder.
 */
#include "KrCIPService.h"

#include <kernel/KrDocument.h>

#include <algorithm>

CKrCIPService::~CKrCIPService() { RemoveAllRecorders(); }

void CKrCIPService::AddRecorder(CKrCIPRecorder* recorder)
{
  if (!recorder || std::find(m_recorders.begin(), m_recorders.end(), recorder) != m_recorders.end())
    return;
  m_recorders.push_back(recorder);
  recorder->StartRecording();
}

void CKrCIPService::RemoveRecorder(CKrCIPRecorder* recorder)
{
  auto it = std::find(m_recorders.begin(), m_recorders.end(), recorder);
  if (it == m_recorders.end())
    return;
  // Taken off the list before it is stopped, so a recorder that removes itself while stopping is
  // no longer found and is not stopped twice.
  m_recorders.erase(it);
  recorder->StopRecording();
}

CKrString CKrCIPService::GetDocumentId(CKrDocument* document)
{
  return document ? CKrString(QString::number(document->GetKrNumber())) : CKrString();
}

void CKrCIPService::RemoveAllRecorders()
{
  // A recorder may remove itself while it stops; work on a copy.
  std::vector<CKrCIPRecorder*> recorders;
  recorders.swap(m_recorders);
  for (CKrCIPRecorder* recorder : recorders)
    recorder->StopRecording();
}
