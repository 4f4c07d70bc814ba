// The host's system services: files, message texts and module loading.
#pragma once

#include <kit/OdCodePage.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxModule.h>

#include <cstdarg>

class KIT_EXPORT OdRxSystemServices : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxSystemServices);

public:
  virtual OdStreamBufPtr createFile(const OdString& fileName, Oda::FileAccessMode accessMode = Oda::kFileRead,
                                    Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                    Oda::FileCreationDisposition creationDisposition = Oda::kOpenExisting);
  virtual bool accessFile(const OdString& fileName, int accessMode);
  virtual OdInt64 getFileCTime(const OdString& fileName);
  virtual OdInt64 getFileMTime(const OdString& fileName);
  virtual OdInt64 getFileSize(const OdString& fileName);
  // The text of a code; with an argument list its conversions are filled.
  virtual OdString formatMessage(unsigned int formatId, va_list* argList = nullptr);
  virtual OdString formatMsg(unsigned int formatId, ...);
  virtual OdCodePageId systemCodePage() const;
  virtual OdString createGuid();
  // Finds, opens and creates the module (without initApp).
  virtual OdRxModule* loadModule(const OdString& moduleFileName, bool silent = true);
  // Deletes the module object and closes its library.
  virtual void unloadModule(OdRxModule* pModule);
  // The full path of the module's file, or an empty text.
  virtual OdString findModule(const OdString& moduleFileName);
  virtual void warning(const OdString& message);
  virtual void warning(const char* warnVisGroup, const OdString& message);
  virtual OdResult initModelerLibrary();
  virtual OdResult uninitModelerLibrary();
};
typedef OdSmartPtr<OdRxSystemServices> OdRxSystemServicesPtr;

// Starts the kit with the host's services (counted: only the first call
// starts, only the last odUninitialize stops).
KIT_EXPORT void odInitialize(OdRxSystemServices* pSystemServices);
KIT_EXPORT void odUninitialize();
KIT_EXPORT bool odIsInitialized();
// Work that the first odInitialize does after the registry exists, in the
// order added (the kit's own parts add theirs when the library loads).
typedef void (*OdKitStartHook)();
KIT_EXPORT void odrxAddKitStartHook(OdKitStartHook hook);
// The host's services, or the kit's own defaults when none was given.
KIT_EXPORT OdRxSystemServices* odSystemServices();

// Kit assertions.
typedef void (*OdAssertFuncPtr)(const char* expression, const char* fileName, int lineNo);
KIT_EXPORT OdAssertFuncPtr odSetAssertFunc(OdAssertFuncPtr assertFunc);
KIT_EXPORT void odAssert(const char* expression, const char* fileName, int lineNo);

// The kit's allocator.
KIT_EXPORT void* odrxAlloc(size_t size);
KIT_EXPORT void* odrxRealloc(void* p, size_t newSize, size_t oldSize);
KIT_EXPORT void odrxFree(void* p);
