#include "files/KrResolvedFileData.h"

#include <QFileInfo>

namespace
{
bool fileExists(const CKrString& path)
{
  return !path.isEmpty() && QFileInfo(path.toQString()).isFile();
}
}

CKrResolvedFileData::CKrResolvedFileData(const CKrString& requestedName, const CKrString& resolvedPath, bool found,
                                         bool reported)
    : m_requestedName(requestedName), m_resolvedPath(resolvedPath), m_found(found), m_reported(reported)
{
}

CKrResolvedFileData& CKrResolvedFileData::operator=(const CKrResolvedFileData& other)
{
  if (this == &other)
    return *this;
  m_requestedName = other.m_requestedName;
  m_resolvedPath = other.m_resolvedPath;
  m_reported = other.m_reported;
  m_found = other.m_found && fileExists(other.m_resolvedPath);
  return *this;
}

bool CKrResolvedFileData::IsValid() const { return m_found && fileExists(m_resolvedPath); }
