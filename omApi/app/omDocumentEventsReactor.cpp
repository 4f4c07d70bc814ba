#include "omDocumentEventsReactor.h"

#include "omApplication_o.h"
#include "../document/omDocument_o.h"
#include "../events/omDispatchGuard.h"
#include "omCommandOptionNames.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>

#include <om/omEvents.h>

#include <QHash>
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

void notify(omDocumentEvents* sink, int kind, int option)
{
  switch (kind)
  {
  case 0: sink->CommandOptionBoolChangeNotify(static_cast<omCommandOptionBool_e>(option)); break;
  case 1: sink->CommandOptionInt8ChangeNotify(static_cast<omCommandOptionInt8_e>(option)); break;
  case 2: sink->CommandOptionInt16ChangeNotify(static_cast<omCommandOptionInt16_e>(option)); break;
  case 3: sink->CommandOptionInt32ChangeNotify(static_cast<omCommandOptionInt32_e>(option)); break;
  case 4: sink->CommandOptionDoubleChangeNotify(static_cast<omCommandOptionDouble_e>(option)); break;
  case 5: sink->CommandOptionStringChangeNotify(static_cast<omCommandOptionString_e>(option)); break;
  case 6: sink->CommandOptionPoint2DChangeNotify(static_cast<omCommandOptionPoint2d_e>(option)); break;
  case 7: sink->CommandOptionPoint3DChangeNotify(static_cast<omCommandOptionPoint3d_e>(option)); break;
  default: break;
  }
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

// Each variable by its own name: the string options USERS1 to USERS5 too.
bool omDocumentEventsReactor::commandOptionOf(const OdString& name, int* kind, int* option)
{
  static const QHash<QString, int> rows = [] {
    QHash<QString, int> byName;
    const int count = static_cast<int>(sizeof(kOmCommandOptions) / sizeof(kOmCommandOptions[0]));
    for (int i = count - 1; i >= 0; --i)
      byName.insert(QString::fromLatin1(kOmCommandOptions[i].name), i);
    return byName;
  }();
  const auto found = rows.constFind(QString::fromWCharArray(name.c_str()).toUpper());
  if (found == rows.constEnd())
    return false;
  *kind = kOmCommandOptions[found.value()].kind;
  *option = kOmCommandOptions[found.value()].option;
  return true;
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

void omDocumentEventsReactor::sysVarChanged(OdDbDatabase* database, const OdString& name)
{
  int kind = 0, option = 0;
  omDocumentEvents* sink = sinkOf(database);
  if (sink == nullptr || !commandOptionOf(name, &kind, &option))
    return;
  omDispatchGuard dispatch;
  notify(sink, kind, option);
}
