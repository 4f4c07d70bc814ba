#include "omInputContextReactor.h"

#include "omApplication_o.h"
#include "document/omSelectionManager_o.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <om/omDocument.h>

#include <algorithm>

namespace
{
CKrDocument* activeDocument()
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrDocumentManager* manager = services != nullptr ? services->GetKrDocumentManager() : nullptr;
  return manager != nullptr ? manager->GetActiveDocument() : nullptr;
}
} // namespace

void omInputContextReactor::attach(CKrDocument* document)
{
  if (CKrInputPointManager* input = document != nullptr ? document->GetKrInputPointManager() : nullptr)
    input->AddInputContextReactor(this);
}

void omInputContextReactor::detach(CKrDocument* document)
{
  if (document == nullptr)
    return;
  if (CKrInputPointManager* input = document->GetKrInputPointManager())
    input->RemoveInputContextReactor(this);
  m_prompts.erase(std::remove_if(m_prompts.begin(), m_prompts.end(),
                                 [document](const std::pair<CKrDocument*, CKrSelectionSet*>& prompt) {
                                   return prompt.first == document;
                                 }),
                  m_prompts.end());
  if (m_document == document)
    m_document = nullptr;
}

// The selection manager of the document's object; with make, both are made
// when missing.
omSelectionManager_o* omInputContextReactor::managerOf(CKrDocument* document, bool make) const
{
  if (document == nullptr)
    return nullptr;
  omDocument* object = make ? m_application->getDocument(document) : m_application->findDocument(document);
  omSelectionManager* manager = nullptr;
  if (object == nullptr || object->GetSelectionManager(&manager) != 1)
    return nullptr;
  return dynamic_cast<omSelectionManager_o*>(manager);
}

void omInputContextReactor::BeginSSGet(CKrUserIO* userIO)
{
  CKrDocument* document = activeDocument();
  m_document = document;
  omSelectionManager_o* manager = managerOf(document, true);
  CKrUserIO* io = document != nullptr ? document->GetKrUserIO() : userIO;
  CKrSelectionSet* set = io != nullptr ? io->GetKrCurrentSelectionSet() : nullptr;
  // A selection the manager runs itself reports its set when it ends; with
  // no add-in listening there is nobody to tell each object to (a program's
  // selection of a whole drawing would otherwise be told object by object).
  if (manager == nullptr || manager->runsOwnSelection() || !manager->hasSink() || set == nullptr ||
      manager->AttachTemporarySelectionSet(set) != 1)
    set = nullptr;
  m_prompts.emplace_back(document, set);
}

void omInputContextReactor::EndSSGet(int, CKrUserIO*, const OdDbObjectIdArray&)
{
  if (m_prompts.empty())
    return;
  const std::pair<CKrDocument*, CKrSelectionSet*> prompt = m_prompts.back();
  m_prompts.pop_back();
  if (prompt.second == nullptr)
    return;
  if (omSelectionManager_o* manager = managerOf(prompt.first, false))
    manager->DetachTemporarySelectionSet(prompt.second);
}
