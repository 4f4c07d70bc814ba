// The hook through which each new document gets its window.
#pragma once

class CKrDocument;
class CKrDocumentWindow;

typedef CKrDocumentWindow* (*KrDocumentWindowFactoryFn)(CKrDocument* document);

// The window code sets its factory once; null brings back the plain window.
void SetKrDocumentWindowFactory(KrDocumentWindowFactoryFn factory);
KrDocumentWindowFactoryFn GetKrDocumentWindowFactory();
// A new window for the document, made by the factory that is set.
CKrDocumentWindow* KrCreateDocumentWindow(CKrDocument* document);
