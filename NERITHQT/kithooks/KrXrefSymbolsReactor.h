// Detaches, when a document receives its drawing, every external reference
// whose chain of first referencing drawings does not lead back to the
// drawing itself.
#pragma once

#include <kernel/KrReactors.h>

class CKrXrefSymbolsReactor : public CKrDocumentManagerReactor
{
public:
  void DatabaseAttached(CKrDocument* document) override;

  // The blocks of the references that DatabaseAttached detaches, in the
  // graph's order.
  static OdDbObjectIdArray CollectUnreachable(OdDbDatabase* pDb);
};
