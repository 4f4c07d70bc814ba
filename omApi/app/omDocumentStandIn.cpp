// A minimal document object, until the document wrapper takes its place:
// its host document, its name, its sink, its save, and its LISP functions.
#include <QDir>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrFileData.h>

#include "../commands/omLispManager.h"
#include "../generated/omDocument_u.h"
#include "../omDocumentFactory.h"

namespace
{
class omDocumentStandIn : public omDocument_u
{
public:
  explicit omDocumentStandIn(CKrDocument* document) : host(document), functions(document, this) {}

  int IsSame(omDocument* other) override
  {
    omDocumentStandIn* document = dynamic_cast<omDocumentStandIn*>(other);
    return document != nullptr && document->host == host && host != nullptr ? 1 : 0;
  }
  int RegisterEvents(omDocumentEvents* events) override
  {
    sink = events;
    return 1;
  }
  int UnRegisterEvents(omDocumentEvents*) override
  {
    sink = nullptr;
    return 0;
  }
  int GetPathName(QString* name) override
  {
    if (name == nullptr || host == nullptr || host->GetKrDatabase().isNull())
      return 0;
    *name = QDir::toNativeSeparators(QString::fromStdWString(host->GetKrDatabase()->getFilename().c_str()));
    return 1;
  }
  int CreateLispFunction(const QString& identifier, const QString& name, omCreateCommandError_e* error,
                         omLispFunction** function) override
  {
    return functions.CreateLispFunction(identifier, name, error, function);
  }
  int RemoveLispFunction(const QString& name) override { return functions.RemoveLispFunction(name); }

  CKrDocument* host;
  omDocumentEvents* sink = nullptr;
  omLispManager functions;
};

omDocumentStandIn* standIn(omDocument* document) { return dynamic_cast<omDocumentStandIn*>(document); }
}

omDocument* omMakeDocumentObject(omObject* parent, CKrDocument* document)
{
  omDocumentStandIn* made = new omDocumentStandIn(document);
  made->setOmParent(parent);
  return made;
}

CKrDocument* omHostDocumentOf(omDocument* document)
{
  omDocumentStandIn* object = standIn(document);
  return object != nullptr ? object->host : nullptr;
}

void omForgetHostDocument(omDocument* document)
{
  if (omDocumentStandIn* object = standIn(document)) {
    object->functions.forgetDocument();
    object->host = nullptr;
  }
}

omDocumentEvents* omDocumentSinkOf(omDocument* document)
{
  omDocumentStandIn* object = standIn(document);
  return object != nullptr ? object->sink : nullptr;
}

bool omSaveDocumentObject(omDocument* document)
{
  omDocumentStandIn* object = standIn(document);
  if (object == nullptr || object->host == nullptr || object->host->GetKrDatabase().isNull())
    return false;
  CKrDatabase* database = object->host->GetKrDatabase().get();
  CKrFileData* data = database->GetFileData();
  if (data == nullptr || data->IsNewDrawing())
    return false;
  return database->SaveFile(data, false);
}

omLispManager* omLispManagerOf(omDocument* document)
{
  omDocumentStandIn* object = standIn(document);
  return object != nullptr ? &object->functions : nullptr;
}
