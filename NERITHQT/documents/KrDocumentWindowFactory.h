// The hook through which each new document gets its window.
#pragma once

class CKrDocument;
class CKrDocumentWindow;

typedef CKrDocumentWindow* (*KrDocumentWindowFactoryFn)(CKrDocument* document);

// A factory set here makes the windows instead of the document window;
// null brings the document window back.
void SetKrDocumentWindowFactory(KrDocumentWindowFactoryFn factory);
KrDocumentWindowFactoryFn GetKrDocumentWindowFactory();
// A new window for the document, made by the factory that is set.
CKrDocumentWindow* KrCreateDocumentWindow(CKrDocument* document);
