// What the application object needs of the document objects (document
// wrappers): one factory and a few questions.
#pragma once

class CKrDocument;
class omDocument;
class omDocumentEvents;
class omLispManager;
class omObject;

// A new document object of a host document, a child of parent (none when null).
omDocument* omMakeDocumentObject(omObject* parent, CKrDocument* document);
// The host document, null once it is gone.
CKrDocument* omHostDocumentOf(omDocument* document);
// The host document goes: the object forgets it and answers 0 from now on.
void omForgetHostDocument(omDocument* document);
// The sink registered with the document object, or null.
omDocumentEvents* omDocumentSinkOf(omDocument* document);
// Saves the drawing under its own name; true when the save succeeded.
bool omSaveDocumentObject(omDocument* document);
// The document's add-in LISP functions.
omLispManager* omLispManagerOf(omDocument* document);
