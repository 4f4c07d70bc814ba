// The application's document objects are document wrappers.
#include "omDocumentFactory.h"

#include "omDocument_o.h"

namespace
{
// Null for a null pointer and for a document object of another class; the functions below turn
// that into null, false or no action.
omDocument_o* wrapper(omDocument* document) { return dynamic_cast<omDocument_o*>(document); }
} // namespace

// With a null parent the object stays without one, and the returned pointer is the only hold this
// function gives on it.
omDocument* omMakeDocumentObject(omObject* parent, CKrDocument* document)
{
  omDocument_o* made = new omDocument_o(document);
  if (parent != nullptr)
    made->setOmParent(parent);
  return made;
}

CKrDocument* omHostDocumentOf(omDocument* document)
{
  omDocument_o* object = wrapper(document);
  return object != nullptr ? object->GetKRDocument() : nullptr;
}

void omForgetHostDocument(omDocument* document)
{
  if (omDocument_o* object = wrapper(document))
    object->ForgetHost();
}

omDocumentEvents* omDocumentSinkOf(omDocument* document)
{
  omDocument_o* object = wrapper(document);
  return object != nullptr ? object->GetEvents() : nullptr;
}

// False covers both a failed save and an object that is no document wrapper.
bool omSaveDocumentObject(omDocument* document)
{
  omDocument_o* object = wrapper(document);
  return object != nullptr && object->Save();
}

omLispManager* omLispManagerOf(omDocument* document)
{
  omDocument_o* object = wrapper(document);
  return object != nullptr ? object->GetLispManager() : nullptr;
}
