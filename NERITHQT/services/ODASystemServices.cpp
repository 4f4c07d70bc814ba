/*
 * Gives the drawing kit its files, message texts, modules and warnings, using the application's
 * own file classes, translations and command line. File queries go to Qt, and message codes pass
 * through lookup, translation and then formatting. Module loading goes through a map guarded by a
 * mutex: loadModule fills it and unloadModule clears it before the kit drops the module. What
 * needs the hub asks for it on each call and has a fallback for the time when there is none.
 */
#include "services/ODASystemServices.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrFile.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>

#include <kit/OdMessageTexts.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <cstring>

namespace
{
const char* const kContext = "CODASystemServices";
// Codes run from 0 to 838; formatMessage answers any code from 839 on with its fallback text.
const unsigned int kMessageCount = 839;

// Codes whose texts are used as they stand.
bool isUntranslated(unsigned int code) { return code == 273 || code == 508 || code == 509; }

// Doubles the '%' of every "%1".."%9": such placeholders are not conversions
// of the wide formatter, and no argument may be read for them.
std::wstring protectPlaceholders(const std::wstring& text)
{
  std::wstring out;
  out.reserve(text.size() + 4);
  for (size_t i = 0; i < text.size(); ++i)
  {
    wchar_t c = text[i];
    wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
    // An escaped pair is copied whole and skipped. "%%1" therefore stays "%%1", where taking its
    // second '%' for the start of a placeholder would give "%%%1". A plain "%1 of %d" becomes "%%1
    // of %d".
    if (c == L'%' && next == L'%')
    {
      out += L"%%";
      ++i;
    }
    else if (c == L'%' && next >= L'1' && next <= L'9')
      out += L"%%";
    else
      out += c;
  }
  return out;
}

// The result lies between 0 and 4294967295, so it cannot be mistaken for the -1 that stands for a
// missing file.
OdInt64 secondsOf(const QDateTime& time)
{
  // An unsigned 32-bit count, widened without sign.
  return OdInt64(OdUInt32(time.toSecsSinceEpoch()));
}

// The status bar of the main frame while the hub, the frame and the bar exist
// and the caller runs on the application's thread; null otherwise.
CKrStatusBar* guiStatusBar()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  // Qt widgets may be used only on the application's thread, while a module may be loaded from
  // another one; such a load shows no text.
  if (!bar || !app || QThread::currentThread() != app->thread())
    return nullptr;
  return bar;
}

// QWidget::repaint draws at once. An update would wait for the event loop, which does not run
// while the load blocks this thread.
void repaint(CKrStatusBar* bar)
{
  if (QWidget* widget = bar->GetQWidget())
    widget->repaint();
}

// Shows "Loading <name>..." while a module loads and puts the earlier text
// and the kit's assertion handler back on every way out.
class LoadingScope
{
public:
  explicit LoadingScope(const OdString& name) : m_bar(guiStatusBar())
  {
    if (m_bar)
    {
      m_savedText = m_bar->GetText(true);
      m_bar->SetText(QCoreApplication::translate(kContext, "Loading %1...").arg(CKrString(name).toQString()), true);
      repaint(m_bar);
    }
    // The assertion handler is taken out even when there is no status bar, so the destructor puts
    // it back outside its test of the bar.
    m_assert = odSetAssertFunc(nullptr);
  }
  ~LoadingScope()
  {
    odSetAssertFunc(m_assert);
    if (m_bar)
    {
      m_bar->SetText(m_savedText, true);
      repaint(m_bar);
    }
  }
  // A copy would restore the text and the handler a second time.
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

private:
  CKrStatusBar* m_bar;
  CKrString m_savedText;
  OdAssertFuncPtr m_assert = nullptr;
};
}

CODASystemServices::CODASystemServices() = default;

CODASystemServices::~CODASystemServices() = default;

OdStreamBufPtr CODASystemServices::createFile(const OdString& fileName, Oda::FileAccessMode accessMode,
                                              Oda::FileShareMode shareMode,
                                              Oda::FileCreationDisposition creationDisposition)
{
  CKrFileBufPtr buf = CKrFileBuf::createObject();
  if (fileName.isEmpty())
    throw OdError(eNoFileName);
  if (!buf->Open(CKrString(fileName), OdUInt32(accessMode), OdUInt32(creationDisposition), OdUInt32(shareMode)))
    throw OdError(eCantOpenFile);
  return OdStreamBufPtr(buf.get());
}

bool CODASystemServices::accessFile(const OdString& fileName, int accessMode)
{
  OdUInt32 mode = OdUInt32(accessMode);
  QIODevice::OpenMode flags = QIODevice::NotOpen;
  if (mode & Oda::kFileRead)
    flags |= QIODevice::ReadOnly;
  // In Qt, WriteOnly alone implies Truncate. Append is added so that opening a file to test write
  // access would not empty it.
  if (mode & Oda::kFileWrite)
    flags |= QIODevice::WriteOnly | QIODevice::Append;
  return CKrFile::access(CKrString(fileName), flags);
}

OdInt64 CODASystemServices::getFileCTime(const OdString& fileName)
{
  QFileInfo info(CKrString(fileName).toQString());
  if (!info.exists())
    return -1;
  // Where the file system keeps no birth time, the status-change time stands in.
  QDateTime born = info.birthTime();
  return secondsOf(born.isValid() ? born : info.metadataChangeTime());
}

OdInt64 CODASystemServices::getFileMTime(const OdString& fileName)
{
  QFileInfo info(CKrString(fileName).toQString());
  return info.exists() ? secondsOf(info.lastModified()) : -1;
}

OdInt64 CODASystemServices::getFileSize(const OdString& fileName)
{
  QFileInfo info(CKrString(fileName).toQString());
  return info.exists() ? OdInt64(info.size()) : -1;
}

OdString CODASystemServices::formatMessage(unsigned int formatId, va_list* argList)
{
  if (formatId >= kMessageCount)
  {
    OdString fallback;
    fallback.format(L"Unknown message (code: %d)", int(formatId));
    return fallback;
  }
  // A code in range that has no text gives an empty string, not the fallback.
  const wchar_t* source = odrxMessageText(formatId);
  if (!source || !*source)
    return OdString();
  std::wstring text = source;
  // The English source text itself is the translation key, so a changed source text no longer
  // finds its translation.
  if (!isUntranslated(formatId))
    text = QCoreApplication::translate(kContext, QString::fromWCharArray(source).toUtf8().constData()).toStdWString();
  // Without arguments the text goes out as it is, with its conversions and "%1" placeholders still
  // in it for the caller to fill.
  if (!argList)
    return OdString(text);
  CKrString filled;
  va_list args;
  // Formatting uses up an argument list, so it works on a copy and the caller's list keeps its
  // position.
  va_copy(args, *argList);
  filled.vformat(protectPlaceholders(text).c_str(), args);
  va_end(args);
  return filled.toOdString();
}

OdCodePageId CODASystemServices::systemCodePage() const
{
  // Before the hub is registered the kit's own answer stands.
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetSystemCodepage() : OdRxSystemServices::systemCodePage();
}

CKrString CODASystemServices::createModuleName(const CKrString& name) const { return name; }

OdRxModule* CODASystemServices::loadModule(const OdString& moduleFileName, bool silent)
{
  OdString key = createModuleName(CKrString(moduleFileName)).toOdString();
  {
    // The lock covers the lookup and is let go before the kit loads. The mutex is not recursive,
    // so a module that loads others while it starts would otherwise block here.
    std::lock_guard<std::mutex> lock(m_modulesLock);
    auto it = m_modules.find(key);
    if (it != m_modules.end())
      return it->second;
  }
  OdRxModule* module = nullptr;
  {
    // The text shows only around a real load; a module found in the map has already been returned.
    LoadingScope loading(moduleFileName);
    module = OdRxSystemServices::loadModule(moduleFileName, silent);
  }
  // A failure is not remembered, so the next call for the name tries again.
  if (module)
  {
    std::lock_guard<std::mutex> lock(m_modulesLock);
    m_modules[key] = module;
  }
  return module;
}

void CODASystemServices::unloadModule(OdRxModule* pModule)
{
  if (pModule)
  {
    // The name is read first because the module may be gone after the kit's call at the end.
    CKrString name = pModule->moduleName();
    OdString key = createModuleName(name).toOdString();
    std::lock_guard<std::mutex> lock(m_modulesLock);
    // The module may report a full path although it was asked for by file name, so the file name
    // is tried next: "/bin/KRCurves.tx" also clears "KRCurves.tx".
    if (m_modules.erase(key) == 0)
      m_modules.erase(createModuleName(CKrString(QFileInfo(name.toQString()).fileName())).toOdString());
    // An entry under any other name must not hand out the unloaded module later.
    for (auto it = m_modules.begin(); it != m_modules.end();)
      it = it->second == pModule ? m_modules.erase(it) : std::next(it);
  }
  // By now the entries are gone and the lock is released, so no lookup can hand out the pointer
  // during the unload. A null module skips the map and goes straight to the kit.
  OdRxSystemServices::unloadModule(pModule);
}

OdString CODASystemServices::findModule(const OdString& moduleFileName)
{
  return OdRxSystemServices::findModule(moduleFileName);
}

void CODASystemServices::warning(const char* warnVisGroup, const OdString& message)
{
  if (warnVisGroup && *warnVisGroup && std::strcmp(warnVisGroup, "FNTSUBST") == 0)
    return;
  CKrString line = CKrString(message) + L"\n";
  // "AcDbLine: AUDIT" is written as "Line: CHECK".
  line.replace(CKrString(L"AcDb"), CKrString());
  line.replace(CKrString(L"AUDIT"), CKrString(L"CHECK"));
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(line, nullptr);
}

OdResult CODASystemServices::initModelerLibrary() { return eNotImplementedYet; }

OdResult CODASystemServices::uninitModelerLibrary() { return eNotImplementedYet; }
