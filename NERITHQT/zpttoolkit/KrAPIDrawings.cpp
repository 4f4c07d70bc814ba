// Drawings: new, open, save, save as and close, in a new document or in
// place of the active document's drawing, and the list of open drawings.
#include "zpttoolkit/KrAPIToolkit.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCustomEvent.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <kit/SysVarInfo.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

using namespace KrAPIToolkit;

namespace
{
constexpr int kCloseDocumentEvent = 1283;

CKrDocumentManager* documents()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

CKrString findDrawing(const wchar_t* name)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub || !name || !*name)
    return CKrString();
  return hub->FindFile(CKrString(name), false, nullptr, 0);
}

// A drawing replaced in place loses what was not saved: a changed drawing is refused.
bool hasUnsavedChanges(CKrDocument* document)
{
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  return !database.isNull() && database->getDBMOD() != 0;
}

int variableInt(OdDbDatabase* database, const wchar_t* name)
{
  try
  {
    OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
    OdResBufPtr value = info.isNull() ? OdResBufPtr() : info->getValue(database);
    return value.isNull() ? 0 : value->getInt32();
  }
  catch (const OdError&)
  {
    return 0;
  }
}

void setVariableText(OdDbDatabase* database, const wchar_t* name, const CKrString& text)
{
  try
  {
    OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
    if (!info.isNull())
      info->setValue(database, OdResBuf::newRb(OdResBuf::kRtString, text.toOdString()).get());
  }
  catch (const OdError&)
  {
  }
}

// The file type of a save-as target by its extension; none or another
// extension appends ".dwg" and keeps the drawing's type.
void typeOfTarget(QString& path, CKrFileData::FileType& type)
{
  const QString suffix = QFileInfo(path).suffix().toLower();
  static const struct
  {
    const char* suffix;
    CKrFileData::FileType type;
  } kTypes[] = {{"dwg", CKrFileData::kDWG}, {"dwt", CKrFileData::kDWT}, {"dxf", CKrFileData::kDXF},
                {"dws", CKrFileData::kDWS}, {"flx", CKrFileData::kFLX}};
  for (const auto& row : kTypes)
    if (suffix == QLatin1String(row.suffix))
    {
      type = row.type;
      return;
    }
  path += QStringLiteral(".dwg");
}

void makeBackup(const QString& path)
{
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  const QString backup = (dot < 0 ? path : path.left(dot)) + QStringLiteral(".bak");
  QFile::remove(backup);
  QFile::copy(path, backup);
}
} // namespace

int CKrAPIImpl::zpt_flxnewW(const wchar_t* drawingName, const wchar_t* templateName)
{
  ResetZPCERRNO();
  CKrDocumentManager* manager = documents();
  CKrSystemServices* hub = GetKrSystemServices();
  if (!manager || !hub)
    return kKrResultError;
  CKrDocument* document = nullptr;
  if (!templateName || !*templateName)
    document = manager->NewDocument(CKrString(), 1, OdString(), CKrString());
  else
  {
    const CKrString found = findDrawing(templateName);
    if (found.isEmpty())
    {
      const QString message =
          QCoreApplication::translate("CKrAPIImpl", "Template \"%1\" cannot be loaded.").arg(ToQ(templateName));
      hub->Write(CKrString(QStringLiteral("\n") + message));
      return kKrResultError;
    }
    document = manager->NewDocument(found, 0, OdString(), CKrString());
    if (document)
      setVariableText(document->GetKrDatabase().get(), L"ZPCTEMPLATE", found);
  }
  if (!document)
    return kKrResultError;
  CKrFileData* data = document->GetKrDatabase().isNull() ? nullptr : document->GetKrDatabase()->GetFileData();
  if (data && drawingName && *drawingName)
  {
    data->SetFileName(CKrString(drawingName));
    data->SetFileType(CKrFileData::kNone);
  }
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_flxnewA(const char* drawingName, const char* templateName)
{
  return zpt_flxnewW(FromA(drawingName).c_str(), FromA(templateName).c_str());
}

int CKrAPIImpl::zpt_flxrnewW(const wchar_t* drawingName, const wchar_t* templateName)
{
  ResetZPCERRNO();
  CKrDocument* active = ACTIVE_DOCUMENT();
  CKrHostAppServices* host = HostServices();
  if (!active || active->GetKrDatabase().isNull() || !host || hasUnsavedChanges(active))
    return kKrResultError;
  OdSmartPtr<CKrDatabase> old = active->GetKrDatabase();
  const CKrString found = findDrawing(templateName);
  OdSmartPtr<CKrDatabase> database;
  try
  {
    if (found.isEmpty())
      database = OdSmartPtr<CKrDatabase>(dynamic_cast<CKrDatabase*>(
          host->createDatabase(true, OdDb::MeasurementValue(old->getMEASUREMENT())).get()));
    else
      database = CKrDatabase::LoadFile(found, nullptr, OdString());
  }
  catch (const OdError&)
  {
    database.release();
  }
  if (database.isNull() || !database->GetFileData())
    return kKrResultError;
  database->setPSTYLEMODE(old->getPSTYLEMODE());
  database->GetFileData()->SetFileName(drawingName && *drawingName ? CKrString(drawingName)
                                                                    : CKrFileData::GetAutoName());
  database->GetFileData()->SetFileType(CKrFileData::kNone);
  active->AttachDatabase(database);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_flxrnewA(const char* drawingName, const char* templateName)
{
  return zpt_flxrnewW(FromA(drawingName).c_str(), FromA(templateName).c_str());
}

// A failed opening is reported.
int CKrAPIImpl::zpt_flxopenW(const wchar_t* fileName, int readOnly)
{
  ResetZPCERRNO();
  CKrDocumentManager* manager = documents();
  const CKrString found = findDrawing(fileName);
  if (!manager || found.isEmpty() || !QFileInfo(found.toQString()).isReadable())
    return kKrResultError;
  return manager->OpenDocument(found, nullptr, readOnly == 1 ? 2 : 0, OdString()) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_flxopenA(const char* fileName, int readOnly)
{
  return zpt_flxopenW(fileName ? FromA(fileName).c_str() : nullptr, readOnly);
}

// A drawing with unsaved changes is not replaced, and one that cannot be
// read leaves the old one in place.
int CKrAPIImpl::zpt_flxropenW(const wchar_t* fileName, int readOnly)
{
  ResetZPCERRNO();
  CKrDocument* active = ACTIVE_DOCUMENT();
  if (!active || hasUnsavedChanges(active))
    return kKrResultError;
  const CKrString found = findDrawing(fileName);
  if (found.isEmpty())
    return kKrResultError;
  OdSmartPtr<CKrDatabase> database;
  try
  {
    database = CKrDatabase::LoadFile(found, nullptr, OdString());
  }
  catch (const OdError&)
  {
    database.release();
  }
  if (database.isNull())
    return kKrResultError;
  if (CKrFileData* data = database->GetFileData())
    data->SetReadOnly(readOnly == 1);
  active->AttachDatabase(database);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_flxropenA(const char* fileName, int readOnly)
{
  return zpt_flxropenW(fileName ? FromA(fileName).c_str() : nullptr, readOnly);
}

int CKrAPIImpl::zpt_flxsave()
{
  ResetZPCERRNO();
  CKrDocument* active = ACTIVE_DOCUMENT();
  OdSmartPtr<CKrDatabase> database = active ? active->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  CKrFileData* data = database.isNull() ? nullptr : database->GetFileData();
  if (!GetKrDatabase() || !data || data->IsReadOnly())
    return kKrResultError;
  const int type = data->GetFileType();
  if (type < 0 || type > 2 || data->IsSaveAs())
    return zpt_flxsaveasW(data->GetFileName().c_str());
  if (variableInt(database.get(), L"ISAVEBAK") != 0)
    makeBackup(data->GetFileName().toQString());
  if (!database->SaveFile(nullptr, true))
    return kKrResultError;
  database->setDBMOD(0);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_flxsaveasW(const wchar_t* fileName)
{
  ResetZPCERRNO();
  CKrDocument* active = ACTIVE_DOCUMENT();
  OdSmartPtr<CKrDatabase> database = active ? active->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  CKrFileData* data = database.isNull() ? nullptr : database->GetFileData();
  if (!fileName || !*fileName || !data || data->IsReadOnly() || QFileInfo(ToQ(fileName)).isDir())
    return kKrResultError;
  CKrFileDataPtr target = CKrFileData::Create(CKrString());
  target->CopyFrom(data);
  QString path = ToQ(fileName);
  CKrFileData::FileType type = data->GetFileType();
  typeOfTarget(path, type);
  target->SetFileName(CKrString(QFileInfo(path).absoluteFilePath()));
  target->SetFileType(type);
  target->SetDwgVersion(31);
  target->SetFlxVersion(14);
  if (!database->SaveFile(target.get(), true))
    return kKrResultError;
  database->setDBMOD(0);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_flxsaveasA(const char* fileName)
{
  return zpt_flxsaveasW(fileName ? FromA(fileName).c_str() : nullptr);
}

int CKrAPIImpl::zpt_flxclose(int save)
{
  ResetZPCERRNO();
  CKrDocument* active = ACTIVE_DOCUMENT();
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (!active)
    return kKrResultError;
  if (save == 1)
  {
    const int code = zpt_flxsave();
    if (code != kKrResultNormal)
      return code;
  }
  if (!frame || !frame->GetQWidget())
    return kKrResultError;
  QCoreApplication::postEvent(frame->GetQWidget(), new CKrCustomEvent(kCloseDocumentEvent, active));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_flxnamesW(zpt_resbufW** list)
{
  ResetZPCERRNO();
  CKrDocumentManager* manager = documents();
  if (!list || !manager)
    return kKrResultError;
  zpt_resbufW* chain = nullptr;
  for (int index = 0; index < manager->GetDocumentCount(); ++index)
  {
    CKrDocument* document = manager->GetDocumentByIndex(OdUInt16(index));
    if (!document || document->GetKrNumber() > 0x7fff)
      continue;
    OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
    if (database.isNull())
    {
      zpt_relrbW(chain);
      return kKrResultError;
    }
    const CKrString name = database->GetFileData() ? database->GetFileData()->GetFileName() : CKrString();
    if (name.isEmpty())
      continue;
    zpt_resbufW* pair = zpt_buildlistW(5003, short(document->GetKrNumber()), 5005, name.c_str(), 0);
    if (!pair)
    {
      zpt_relrbW(chain);
      return kKrResultError;
    }
    Append(&chain, pair);
  }
  if (chain)
    *list = chain;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_flxnamesA(zpt_resbufA** list)
{
  zpt_resbufW* wide = nullptr;
  zpt_flxnamesW(&wide);
  if (list)
  {
    zpt_resbufA* converted = nullptr;
    ConvertToA(wide, &converted);
    *list = converted;
  }
  zpt_relrbW(wide);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getpreviewbitmapW(const wchar_t*, void**, void**)
{
  ResetZPCERRNO();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getpreviewbitmapA(const char* fileName, void** a, void** b)
{
  return zpt_getpreviewbitmapW(FromA(fileName).c_str(), a, b);
}
