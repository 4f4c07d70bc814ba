// Saving the document under a new name, in the format an option names.
#include "omDocument_o.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrOMAPI.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <kit/RxSystemServices.h>

#include <QDir>
#include <QFileInfo>

namespace
{
struct SaveFormat
{
  int fileType;  // CKrFileData::FileType; -1 for an option without a format
  int version;   // the kit's drawing version
};

// The host file type and drawing version of a save-as option.
SaveFormat formatOf(int option)
{
  static const int kVersions[] = {29, 27, 25, 23, 21, 19, 16};
  if (option == 0 || option == 1)
    return {0, 29};
  if (option >= 2 && option <= 7)
    return {0, kVersions[option - 1]};
  if (option >= 8 && option <= 14)
    return {1, kVersions[option - 8]};
  if (option >= 15 && option <= 21)
    return {2, kVersions[option - 15]};
  switch (option)
  {
  case 22: return {5, 29};
  case 23:
  {
    // The program's default format (SAVEFILTERINDEX), from its host helper.
    CKrOMAPIHelper* helper = GetOMAPIHelper();
    CKrFileData::FileType type = CKrFileData::kDXF;
    int version = 31;
    if (helper == nullptr)
      return {-1, 0};
    helper->GetDefaultSaveAsData(type, version);
    return {static_cast<int>(type), version};
  }
  case 24: return {0, 31};
  case 25: return {1, 31};
  case 26: return {2, 31};
  case 27: return {7, 31};
  default: return {0, 31};
  }
}

QString extensionOf(int fileType)
{
  switch (fileType)
  {
  case 0: return QStringLiteral(".dwg");
  case 1:
  case 2: return QStringLiteral(".dxf");
  case 5: return QStringLiteral(".dwt");
  case 7: return QStringLiteral(".dws");
  default: return QString();
  }
}

// The drawing extension the path ends in, or empty.
QString givenExtension(const QString& path)
{
  const QStringList parts = path.split(QLatin1Char('.'));
  if (parts.size() < 2)
    return QString();
  const QString candidate = QLatin1Char('.') + parts.last();
  for (const char* known : {".dwg", ".dwt", ".dxf", ".dws"})
    if (candidate.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
      return candidate;
  return QString();
}

bool referenceEditedInPlace()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* services = hub != nullptr ? hub->GetHostAppServices() : nullptr;
  return services != nullptr && !CKrString(services->getREFEDITNAME()).isEmpty();
}

// Whether a file may be written at path: a missing file always, an existing
// one only with overwrite and when it is writable.
bool fileIsUnprotected(const QString& path, bool overwrite)
{
  const QFileInfo file(path);
  if (!file.exists())
    return true;
  return overwrite && file.isFile() && file.isWritable();
}
} // namespace

bool omDocument_o::editingReferenceInPlace() { return referenceEditedInPlace(); }

// A drawing never saved goes, with the untitled save, to the default drawing
// folder under its name, in the exchange format the program writes.
bool omDocument_o::Save(bool untitled)
{
  CKrDatabase* database = m_host != nullptr ? dynamic_cast<CKrDatabase*>(GetKrDatabase()) : nullptr;
  CKrFileData* data = database != nullptr ? database->GetFileData() : nullptr;
  if (data == nullptr || (data->IsNewDrawing() && !untitled))
    return false;
  try
  {
    CKrFileDataPtr copy = CKrFileData::Create(CKrString());
    copy->CopyFrom(data);
    if (data->IsNewDrawing() && !untitledTarget(copy.get()))
      return false;
    // A drawing saved has no changes left, as after the program's own save.
    if (!database->SaveFile(data->IsNewDrawing() ? copy.get() : data, false))
      return false;
    database->setDBMOD(0);
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

// The default drawing folder and the new drawing's name, as a DXF file.
bool omDocument_o::untitledTarget(CKrFileData* copy)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub != nullptr ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
  const std::vector<CKrString> folders = files != nullptr ? files->GetDrawingsPath() : std::vector<CKrString>();
  if (folders.empty())
    return false;
  const QString folder = folders.front().toQString();
  // The new drawing's own name ("Drawing1.dxf"), not its template's.
  QString name = QFileInfo(copy->GetFileName().toQString()).fileName();
  if (name.isEmpty())
    return false;
  if (givenExtension(name).isEmpty())
    name += QStringLiteral(".dxf");
  copy->SetFileType(CKrFileData::kDXF);
  copy->SetDwgVersion(31);
  copy->SetFileName(CKrString(QDir(folder).filePath(name)));
  return true;
}

int omDocument_o::SaveAs(const QString& path, omDocumentSaveAsOption_e option, omDocumentSaveError_e* result)
{
  return SaveAs2(path, option, true, result);
}

int omDocument_o::SaveAs2(const QString& path, omDocumentSaveAsOption_e option, bool overwrite,
                          omDocumentSaveError_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omDocumentSaveError_e>(1);
  if (referenceEditedInPlace())
  {
    *result = static_cast<omDocumentSaveError_e>(16);
    return 0;
  }
  if (GetKrDatabase() == nullptr || path.isEmpty())
    return 0;
  const QString native = QDir::toNativeSeparators(path);
  if (!fileIsUnprotected(native, overwrite))
  {
    *result = static_cast<omDocumentSaveError_e>(2);
    return 0;
  }
  const SaveFormat format = formatOf(static_cast<int>(option));
  const QString required = extensionOf(format.fileType);
  if (required.isEmpty())
    return 0;
  QString target = native;
  if (givenExtension(native).compare(required, Qt::CaseInsensitive) != 0)
    target += required;
  if (!fileIsUnprotected(target, overwrite))
  {
    *result = static_cast<omDocumentSaveError_e>(2);
    return 0;
  }
  if (!writeDrawing(target, format.fileType, format.version))
    return 0;
  *result = static_cast<omDocumentSaveError_e>(0);
  return 1;
}

// The host database saves through its own file data; a drawing held without
// a host is written by the kit (the exchange formats only).
bool omDocument_o::writeDrawing(const QString& path, int fileType, int version)
{
  OdDbDatabase* database = GetKrDatabase();
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  try
  {
    if (host != nullptr)
    {
      CKrFileDataPtr copy = CKrFileData::Create(CKrString());
      if (host->GetFileData() != nullptr)
        copy->CopyFrom(host->GetFileData());
      copy->SetDwgVersion(version);
      copy->SetFileType(static_cast<CKrFileData::FileType>(fileType));
      copy->SetFileName(CKrString(path));
      // As the host's own saves do: a file replaced keeps its ".bak", and
      // the drawing saved has no changes left.
      if (!host->SaveFile(copy.get(), false))
        return false;
      host->setDBMOD(0);
      return true;
    }
    if (fileType != 1)
      return false;
    OdStreamBufPtr stream = odSystemServices()->createFile(CKrString(path).toOdString(), Oda::kFileWrite,
                                                           Oda::kShareDenyNo, Oda::kCreateAlways);
    database->writeFile(stream.get(), OdDb::kDxf, static_cast<OdDb::DwgVersion>(version));
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}
