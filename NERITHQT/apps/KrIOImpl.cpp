#include "apps/KrIOImpl.h"

#include <kernel/KrUtils.h>

#include <kit/DbDatabase.h>

#include <QLibrary>

const char* const CKrIOImpl::kReadEntry = "_Z17DWFIO_READDWFFILEPKw";
const char* const CKrIOImpl::kWriteEntry = "_Z18DWFIO_WRITEDWFFILEP12OdDbDatabasePKw";

namespace
{
// The library's own signatures (wide paths, the kit's database).
typedef OdDbDatabasePtr (*ReadDWFEntry)(const wchar_t* fileName);
typedef bool (*WriteDWFEntry)(OdDbDatabase* database, const wchar_t* fileName);
}

CKrIOImpl::CKrIOImpl() = default;

CKrIOImpl::CKrIOImpl(const QString& libraryPath) : m_libraryPath(libraryPath) {}

CKrIOImpl::~CKrIOImpl()
{
  Unload();
}

QString CKrIOImpl::DefaultLibraryPath()
{
  return CKrUtils::applicationDirPath().toQString() + QStringLiteral("/../Frameworks/libKRDWFIO.so");
}

bool CKrIOImpl::IsDWFLoaded() const
{
  return m_pLibrary && m_pLibrary->isLoaded();
}

bool CKrIOImpl::LoadDWF()
{
  if (IsDWFLoaded())
    return true;
  // The program's folder is known only once main has set it.
  const QString path = m_libraryPath.isEmpty() ? DefaultLibraryPath() : m_libraryPath;
  std::unique_ptr<QLibrary> library(new QLibrary(path));
  // Lazy symbol binding: only the entry points called are resolved.
  library->setLoadHints(QLibrary::LoadHints());
  if (!library->load())
  {
    m_lastError = tr("The DWF library \"%1\" could not be loaded: %2").arg(path, library->errorString());
    return false;
  }
  m_pLibrary = std::move(library);
  return true;
}

void CKrIOImpl::Unload()
{
  if (m_pLibrary)
  {
    if (m_pLibrary->isLoaded())
      m_pLibrary->unload();
    m_pLibrary.reset();
  }
}

void* CKrIOImpl::Resolve(const char* name)
{
  if (!LoadDWF())
    return nullptr;
  void* entry = reinterpret_cast<void*>(m_pLibrary->resolve(name));
  if (!entry)
    m_lastError = tr("The DWF library \"%1\" has no entry point %2.").arg(m_pLibrary->fileName(), QLatin1String(name));
  return entry;
}

OdDbDatabasePtr CKrIOImpl::ReadDWFFile(const CKrString& fileName)
{
  auto entry = reinterpret_cast<ReadDWFEntry>(Resolve(kReadEntry));
  if (!entry)
    return OdDbDatabasePtr();
  m_lastError.clear();
  return entry(fileName.c_str());
}

bool CKrIOImpl::WriteDWFFile(OdDbDatabase* database, const CKrString& fileName)
{
  auto entry = reinterpret_cast<WriteDWFEntry>(Resolve(kWriteEntry));
  if (!entry)
    return false;
  m_lastError.clear();
  return entry(database, fileName.c_str());
}

OdDbDatabasePtr CKrIOImpl::ReadFLXFile(const CKrString&, int&)
{
  return OdDbDatabasePtr();
}

bool CKrIOImpl::WriteFLXFile(OdDbDatabase*, const CKrString&, int)
{
  return true;
}

OdDbDatabasePtr CKrIOImpl::ReadSHPFile(const CKrString&)
{
  return OdDbDatabasePtr();
}

bool CKrIOImpl::WriteSHPFile(OdDbDatabase*, const CKrString&)
{
  return true;
}
