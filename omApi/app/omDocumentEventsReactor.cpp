#include "omDocumentEventsReactor.h"

#include "omApplication_o.h"
#include "document/omDocument_o.h"
#include "base/omDispatchGuard.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>

#include <om/omEvents.h>

#include <QString>

namespace
{
// The document object of the drawing with its sink, or null; none is made.
omDocumentEvents* sinkOf(OdDbDatabase* database)
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* manager = hub != nullptr ? hub->GetKrDocumentManager() : nullptr;
  if (database == nullptr || application == nullptr || manager == nullptr)
    return nullptr;
  for (int i = 0; i < manager->GetDocumentCount(); ++i)
  {
    CKrDocument* host = manager->GetDocumentByIndex(static_cast<OdUInt16>(i));
    if (host == nullptr || host->GetKrDatabase().get() != database)
      continue;
    omDocument_o* document = dynamic_cast<omDocument_o*>(application->findDocument(host));
    return document != nullptr ? document->GetEvents() : nullptr;
  }
  return nullptr;
}

} // namespace

omDocumentEventsReactor::omDocumentEventsReactor()
{
  if (OdEditorPtr editor = odedEditor())
  {
    editor->addReactor(this);
    m_registered = true;
  }
}

omDocumentEventsReactor::~omDocumentEventsReactor()
{
  if (!m_registered)
    return;
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(this);
}

int omDocumentEventsReactor::saveOptionOf(int fileType, int version)
{
  if (fileType == 5)
    return 22;
  if (fileType == 7)
    return 27;
  static const int kVersions[] = {29, 27, 25, 23, 21, 19, 16};
  const int first = fileType == 0 ? 1 : fileType == 1 ? 8 : 15;
  for (int i = 0; i < 7; ++i)
    if (kVersions[i] == version)
      return first + i;
  if (version == 31)
    return fileType == 0 ? 24 : fileType == 1 ? 25 : 26;
  return 23;
}

void omDocumentEventsReactor::beginSaveEx(OdDbDatabase* database, const OdString& intendedName, int fileType,
                                          int version)
{
  if (omDocumentEvents* sink = sinkOf(database))
  {
    omDispatchGuard dispatch;
    sink->FileSavePreNotify(QString::fromWCharArray(intendedName.c_str()),
                            static_cast<omDocumentSaveAsOption_e>(saveOptionOf(fileType, version)));
  }
}

void omDocumentEventsReactor::saveComplete(OdDbDatabase* database, const OdString& actualName)
{
  if (omDocumentEvents* sink = sinkOf(database))
  {
    omDispatchGuard dispatch;
    sink->FileSavePostNotify();
    sink->FileSavePostNotify2(QString::fromWCharArray(actualName.c_str()));
  }
}
