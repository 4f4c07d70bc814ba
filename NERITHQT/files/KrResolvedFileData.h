// The record of one file lookup, the value of the hub's find-file cache.
#pragma once

#include <kernel/KrString.h>

class CKrResolvedFileData
{
public:
  CKrResolvedFileData() = default;
  CKrResolvedFileData(const CKrString& requestedName, const CKrString& resolvedPath, bool found, bool reported);
  CKrResolvedFileData(const CKrResolvedFileData& other) = default;
  // Copies both texts and the reported flag; found only while the source's
  // file still exists.
  CKrResolvedFileData& operator=(const CKrResolvedFileData& other);

  // Found, and the file is still there.
  bool IsValid() const;

  const CKrString& GetRequestedName() const { return m_requestedName; }
  const CKrString& GetResolvedPath() const { return m_resolvedPath; }
  bool IsFound() const { return m_found; }
  bool IsReported() const { return m_reported; }

private:
  CKrString m_requestedName;
  CKrString m_resolvedPath;
  bool m_found = false;
  // The report flag of a failed lookup.
  bool m_reported = false;
};
