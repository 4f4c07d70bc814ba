// Functions of the interface that need no drawing: the native handles of
// the main window, translation of texts, the size of extended data and the
// names of the loaded applications, modules and add-in libraries.
#include "zpttoolkit/KrAPIToolkit.h"
#include "zpttoolkit/KrImageLibrary.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrApplications.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <kit/RxModule.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

#include <cstring>
#include <vector>

using namespace KrAPIToolkit;

namespace
{
// The bytes extended data takes: 3 for the list, then each element by its
// type; further application names count 3 from the second on, a name
// counted once. wideStrings counts four bytes a character of a string.
template <class Rb, class Text>
long extendedDataSize(const Rb* list, bool wideStrings, Text text)
{
  // A leading -3 only marks the start of extended data and takes no bytes.
  if (list && list->type == -3)
    list = list->next;
  // An application name with nothing after it counts as no data at all, not as the 3 bytes of the
  // list.
  if (!list || !list->next)
    return 0;
  // The first element is read as the application name, so the list has to begin with it. The loop
  // below meets it again and skips it by this text.
  const QString application = text(list);
  QStringList seen;
  long size = 3;
  for (const Rb* item = list; item; item = item->next)
    switch (item->type)
    {
    // The text "abc" adds 3 + 3 = 6 bytes with narrow strings and 3 + 4 * 3 = 15 with wide ones.
    case 1000: size += 3 + (wideStrings ? 4 : 1) * text(item).size(); break;
    case 1001:
    {
      const QString name = text(item);
      if (name.compare(application, Qt::CaseInsensitive) == 0 || seen.contains(name, Qt::CaseInsensitive))
        break;
      // The first further name adds nothing. The names A, B, C and b give 3 for the list, 0 for B,
      // 3 for C and 0 for b, which repeats B in another case: 6 in all.
      if (!seen.isEmpty())
        size += 3;
      seen << name;
      break;
    }
    case 1002: size += 4; break;
    case 1003:
    case 1070: size += 3; break;
    // The length comes from the element itself; the bytes are not looked at.
    case 1004: size += item->value.rvBinary.length + 3; break;
    case 1005:
    case 1040:
    case 1041:
    case 1042:
    case 1071: size += 9; break;
    case 1010:
    case 1011:
    case 1012:
    case 1013: size += 25; break;
    // Elements of other types are passed over without an error and add nothing.
    default: break;
    }
  return size;
}
} // namespace

int CKrAPIImpl::zpt_gethandle(int* mainWindow, int* workspace)
{
  ResetZPCERRNO();
  if (!mainWindow || !workspace)
    return kKrResultError;
  CKrSystemServices* hub = GetKrSystemServices();
  // A missing main frame is no error: the call succeeds and the main window's handle is 0.
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  *mainWindow = frame ? int(frame->GetWindowHandle()) : 0;
  if (QWidget* area = frame ? frame->GetWorkspace() : nullptr)
    *workspace = int(area->winId());
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_translateW(const wchar_t* context, const wchar_t* source, wchar_t* buffer, int size)
{
  ResetZPCERRNO();
  const std::string from = CKrString(context ? context : L"").ansi_str();
  const std::string text = CKrString(source ? source : L"").ansi_str();
  // When no translator knows the text, Qt gives back the source, so the buffer then receives the
  // untranslated text.
  CopyCut(CKrString(QCoreApplication::translate(from.c_str(), text.c_str())), buffer, size);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_translateA(const char* context, const char* source, char* buffer, int size)
{
  ResetZPCERRNO();
  // Qt takes narrow strings here, so this one works on its arguments directly and does not pass
  // through the wide function. Null counts as an empty text.
  const QString translated = QCoreApplication::translate(context ? context : "", source ? source : "");
  CopyCut(CKrString(translated).ansi_str(), buffer, size);
  return kKrResultNormal;
}

// Counts strings as wide, so the same list measures larger here than through zpt_xdsizeA as soon
// as it holds a string that is not empty.
int CKrAPIImpl::zpt_xdsizeW(const zpt_resbufW* list, long* size)
{
  ResetZPCERRNO();
  if (!list || !size)
    return kKrResultError;
  *size = extendedDataSize(list, true, [](const zpt_resbufW* item) { return ToQ(item->value.rvString); });
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_xdsizeA(const zpt_resbufA* list, long* size)
{
  ResetZPCERRNO();
  if (!list || !size)
    return kKrResultError;
  *size = extendedDataSize(list, false, [](const zpt_resbufA* item) {
    // A null string counts as an empty one and still takes its 3 bytes.
    return item->value.rvString ? FromA(item->value.rvString).toQString() : QString();
  });
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_loaded_appsW(int flags, zpt_resbufW** list)
{
  ResetZPCERRNO();
  if (!list)
    return kKrResultError;
  flags &= 0x107;
  // Bits 1, 2 and 4 choose the sources and 0x100 asks for bare file names. Flags of 0 mean the
  // three sources with full names, while 0x100 alone chooses no source and gives an empty list.
  if ((flags & 7) == 0 && !(flags & 0x100))
    flags = 7;
  QStringList names;
  // The names of loaded applications are asked for only while a document is open; without one this
  // source is passed over and the others still count.
  if ((flags & 1) && GetKrDocument())
    if (zpt_resbufW* lisp = zpt_loadedW())
    {
      for (const zpt_resbufW* item = lisp; item; item = item->next)
        if (item->type == 5005 && item->value.rvString)
          names << ToQ(item->value.rvString);
      // The names have been taken over as QStrings, so the list can go before the result is built.
      zpt_relrbW(lisp);
    }
  if (flags & 2)
    if (OdRxDynamicLinker* linker = odrxDynamicLinker())
      for (OdUInt32 k = 0; k < linker->getModuleCount(); ++k)
        if (OdRxModulePtr module = linker->getModuleAt(k))
          names << QString::fromStdWString(module->moduleName().str());
  CKrSystemServices* hub = GetKrSystemServices();
  if ((flags & 4) && hub && hub->GetKrApplications())
  {
    std::vector<CKrAppInfo*> libraries;
    // These names are turned to upper case below, unlike those of the other two sources.
    hub->GetKrApplications()->GetExtendedApiModules(libraries);
    for (const CKrAppInfo* library : libraries)
      names << library->GetFileName().toQString().toUpper();
  }
  // The result keeps the order of the sources, and a name found in two of them appears twice. With
  // 0x100, "C:/Tools/GRID.DLL" becomes "GRID.DLL". No names at all give a null list and still
  // success.
  zpt_resbufW* result = nullptr;
  for (QString name : names)
    Append(&result, NewText(*this, CKrString((flags & 0x100) ? QFileInfo(name).fileName() : name)));
  *list = result;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_loaded_appsA(int flags, zpt_resbufA** list)
{
  // Tested here as well, because the wide function only sees the local list and would not notice a
  // null one.
  if (!list)
    return kKrResultError;
  zpt_resbufW* wide = nullptr;
  const int code = zpt_loaded_appsW(flags, &wide);
  *list = nullptr;
  // The wide function fails only on a null list, which cannot happen here, so its code need not be
  // tested before converting.
  ConvertToA(wide, list);
  zpt_relrbW(wide);
  return code;
}

int CKrAPIImpl::zpt_addimage2libW(const wchar_t* a, const wchar_t* b, const wchar_t* c, short type)
{
  ResetZPCERRNO();
  // The library answers with true or false; the result codes of the interface are made here.
  return CKrImageLibrary::Add(ToQ(a), ToQ(b), ToQ(c), type) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_addimage2libA(const char* a, const char* b, const char* c, short type)
{
  return zpt_addimage2libW(FromA(a).c_str(), FromA(b).c_str(), FromA(c).c_str(), type);
}

int CKrAPIImpl::zpt_delimagefromlibW(const wchar_t* a, const wchar_t* b)
{
  ResetZPCERRNO();
  return CKrImageLibrary::Remove(ToQ(a), ToQ(b)) ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_delimagefromlibA(const char* a, const char* b)
{
  return zpt_delimagefromlibW(FromA(a).c_str(), FromA(b).c_str());
}

short CKrAPIImpl::zpt_getimagetypeW(const wchar_t* a, const wchar_t* b)
{
  ResetZPCERRNO();
  // The type is handed on as the library gives it, without a result code, so a caller has to tell
  // a failure from the type itself.
  return CKrImageLibrary::Type(ToQ(a), ToQ(b));
}

short CKrAPIImpl::zpt_getimagetypeA(const char* a, const char* b)
{
  return zpt_getimagetypeW(FromA(a).c_str(), FromA(b).c_str());
}
