// A minimal document object, until the document wrapper takes its place:
// its host document, its name, its sink, its save, and its LISP functions.
#include <QDir>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrFileData.h>
#include <kit/DbDatabaseReactor.h>
#include <kit/DbLine.h>

#include <om/omEvents.h>

#include "../commands/omLispManager.h"
#include "../events/omDispatchGuard.h"
#include "../generated/omDocument_u.h"
#include "../generated/omLine_u.h"
#include "../omDocumentFactory.h"

namespace
{
class omDocumentStandIn;

// A line of the drawing as the append event names it, until the line wrapper joins.
class omLineStandIn : public omLine_u
{
public:
  explicit omLineStandIn(const OdDbObjectId& id) : objectId(id) {}
  OdDbObjectId objectId;
};

// Hands the document's sink the lines appended to its drawing.
class omAppendReactor : public OdStaticRxObject<OdDbDatabaseReactor>
{
public:
  explicit omAppendReactor(omDocumentStandIn* document) : m_document(document) {}
  void objectAppended(const OdDbDatabase*, const OdDbObject* object) override;

private:
  omDocumentStandIn* m_document;
};

class omDocumentStandIn : public omDocument_u
{
public:
  explicit omDocumentStandIn(CKrDocument* document) : host(document), functions(document, this), appends(this)
  {
    if (host != nullptr && !host->GetKrDatabase().isNull())
      host->GetKrDatabase()->addReactor(&appends);
  }
  ~omDocumentStandIn() override { detach(); }
  void detach()
  {
    if (host != nullptr && !host->GetKrDatabase().isNull())
      host->GetKrDatabase()->removeReactor(&appends);
  }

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
  omAppendReactor appends;
};

void omAppendReactor::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
  if (m_document->sink == nullptr || OdDbLine::cast(object).isNull())
    return;
  omLineStandIn* line = new omLineStandIn(object->objectId());
  line->setOmParent(m_document);
  omDispatchGuard dispatch;
  m_document->sink->ObjectAppendNotify(line, true);
}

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
    object->detach();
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
