// The one way the application object makes the wrapper of a host document.
#pragma once

class CKrDocument;
class omDocument;

// A new document wrapper over the host document, without a parent.
omDocument* omMakeDocumentObject(CKrDocument* document);
