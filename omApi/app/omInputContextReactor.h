// The host's selection prompts as the selection manager of the active
// document sees them: the set a prompt fills is watched while it runs.
#pragma once

#include <kernel/KrInputContextReactor.h>

#include <utility>
#include <vector>

class CKrDocument;
class CKrSelectionSet;
class omApplication_o;
class omSelectionManager_o;

class omInputContextReactor : public CKrInputContextReactor
{
public:
  explicit omInputContextReactor(omApplication_o* application) : m_application(application) {}
  omInputContextReactor(const omInputContextReactor&) = delete;
  omInputContextReactor& operator=(const omInputContextReactor&) = delete;

  // Hears the prompts of the document from now on, respectively no more.
  void attach(CKrDocument* document);
  void detach(CKrDocument* document);

  void BeginSSGet(CKrUserIO* userIO) override;
  void EndSSGet(int result, CKrUserIO* userIO, const OdDbObjectIdArray& ids) override;
  CKrDocument* GetKrDocumentImpl() override { return m_document; }

private:
  omSelectionManager_o* managerOf(CKrDocument* document, bool make) const;

  omApplication_o* m_application;
  CKrDocument* m_document = nullptr;
  // The prompts under way, innermost last: the document and the set watched
  // (null when the manager runs the selection itself).
  std::vector<std::pair<CKrDocument*, CKrSelectionSet*>> m_prompts;
};
