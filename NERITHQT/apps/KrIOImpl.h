// Foreign-format input and output: DWF through the DWF library, opened at
// first use; FLX and SHP answer without a library.
#pragma once

#include <kernel/KrIO.h>

#include <QCoreApplication>
#include <QString>

#include <memory>

class QLibrary;

class CKrIOImpl : public CKrIO
{
  Q_DECLARE_TR_FUNCTIONS(CKrIOImpl)

public:
  // The library in "../Frameworks/" beside the executable.
  CKrIOImpl();
  explicit CKrIOImpl(const QString& libraryPath);
  ~CKrIOImpl() override;

  OdDbDatabasePtr ReadFLXFile(const CKrString& fileName, int& version) override;
  bool WriteFLXFile(OdDbDatabase* database, const CKrString& fileName, int version) override;
  // Null, and the reason in LastError, when the library or its entry point is missing.
  OdDbDatabasePtr ReadDWFFile(const CKrString& fileName) override;
  bool WriteDWFFile(OdDbDatabase* database, const CKrString& fileName) override;
  OdDbDatabasePtr ReadSHPFile(const CKrString& fileName) override;
  bool WriteSHPFile(OdDbDatabase* database, const CKrString& fileName) override;

  // True when the library is open; a failed open is tried again next time.
  bool LoadDWF();
  bool LoadFLX() { return true; }
  bool LoadSHP() { return true; }
  // Closes the library when it is open.
  void Unload();
  bool IsDWFLoaded() const;

  // Why the last DWF operation could not run; empty after one that ran.
  const QString& LastError() const { return m_lastError; }
  static QString DefaultLibraryPath();

  // The library's entry points, by their exported names.
  static const char* const kReadEntry;
  static const char* const kWriteEntry;

private:
  // The entry point, or null with LastError set.
  void* Resolve(const char* name);

  QString m_libraryPath;
  std::unique_ptr<QLibrary> m_pLibrary;
  QString m_lastError;
};
