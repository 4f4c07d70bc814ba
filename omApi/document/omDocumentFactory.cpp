#include "omDocumentFactory.h"

#include "document/omDocument_o.h"

omDocument* omMakeDocumentObject(CKrDocument* document)
{
  return new omDocument_o(document);
}
