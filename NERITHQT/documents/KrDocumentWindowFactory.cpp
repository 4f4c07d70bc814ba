#include "documents/KrDocumentWindowFactory.h"

#include "documents/KrPlainDocumentWindow.h"

namespace
{
KrDocumentWindowFactoryFn s_factory = nullptr;
}

void SetKrDocumentWindowFactory(KrDocumentWindowFactoryFn factory) { s_factory = factory; }

KrDocumentWindowFactoryFn GetKrDocumentWindowFactory() { return s_factory; }

CKrDocumentWindow* KrCreateDocumentWindow(CKrDocument* document)
{
  if (s_factory)
    return s_factory(document);
  return new CKrPlainDocumentWindow(document);
}
