// The host's system services for the drawing kit: files, message texts,
// modules and warnings.
#pragma once

#include <kernel/KrString.h>

#include <kit/RxSystemServices.h>

#include <map>
#include <mutex>

class CODASystemServices : public OdRxSystemServices
{
public:
  CODASystemServices();
  // Frees the module map; the modules stay loaded.
  ~CODASystemServices() override;

  // Failures are thrown: 254 without the kernel's file-buffer class, 51 for
  // an empty path, 48 when the file cannot be opened as asked.
  OdStreamBufPtr createFile(const OdString& fileName, Oda::FileAccessMode accessMode = Oda::kFileRead,
                            Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                            Oda::FileCreationDisposition creationDisposition = Oda::kOpenExisting) override;
  bool accessFile(const OdString& fileName, int accessMode) override;
  // Seconds since 1970 (UTC), or -1 for a missing file.
  OdInt64 getFileCTime(const OdString& fileName) override;
  OdInt64 getFileMTime(const OdString& fileName) override;
  // Bytes, or -1 for a missing file.
  OdInt64 getFileSize(const OdString& fileName) override;
  // The translated text of the code, filled from the list when one is given.
  OdString formatMessage(unsigned int formatId, va_list* argList = nullptr) override;
  OdCodePageId systemCodePage() const override;
  // Loads through the kit once per name; a loaded name is answered from the map.
  OdRxModule* loadModule(const OdString& moduleFileName, bool silent = true) override;
  void unloadModule(OdRxModule* pModule) override;
  OdString findModule(const OdString& moduleFileName) override;
  using OdRxSystemServices::warning;
  // Written to the command line; font-substitution warnings are dropped.
  void warning(const char* warnVisGroup, const OdString& message) override;
  OdResult initModelerLibrary() override;
  OdResult uninitModelerLibrary() override;

  // The map key of a module name.
  CKrString createModuleName(const CKrString& name) const;

private:
  std::map<OdString, OdRxModule*> m_modules;
  mutable std::mutex m_modulesLock;
};
