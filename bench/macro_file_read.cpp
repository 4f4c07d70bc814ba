// Reading action macro files as the start reads every file of ACTPATH: flat
// macros of 1, 4 and 16 MB (the largest read), commands with prompt answers
// and selections, then the deepest chain the limits allow and a 60 MB file
// (refused by its size, unread). It prints the time, the rate and the peak
// resident size of the process after each read (the files grow, so each peak
// is that read's).
#include "actionrecorder/KrActionMacroImpl.h"

#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

namespace
{
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"Bench\">\n";

// One recorded LINE with two points and one ERASE with a window: about 900 bytes.
const QByteArray kBlock =
    "    <action name=\"LINE\" type=\"command\">\n"
    "        <action mode=\"0\" raw_input=\"0,0\" result=\"AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" "
    "return_status=\"5100\" type=\"input\"/>\n"
    "        <action mode=\"0\" raw_input=\"10,10\" result=\"AAATkUAkAAAAAAAAQCQAAAAAAAAAAAAAAAAAAA==\" "
    "return_status=\"5100\" type=\"input\"/>\n"
    "        <action mode=\"0\" return_status=\"-5002\" type=\"input\"/>\n"
    "    </action>\n"
    "    <action name=\"ERASE\" restore_selection=\"1\" type=\"command\">\n"
    "        <action mode=\"2\" result=\"AAATjQAAAAgAXwBBAEwATA==\" return_status=\"-5005\" type=\"selection\">\n"
    "            <interaction mode=\"2\">\n"
    "                <point data=\"AAATkT/wAAAAAAAAQAAAAAAAAABACAAAAAAAAA==\"/>\n"
    "                <point data=\"AAATkUAQAAAAAAAAQBQAAAAAAABAGAAAAAAAAA==\"/>\n"
    "            </interaction>\n"
    "        </action>\n"
    "    </action>\n";

QByteArray flatMacro(qint64 bytes)
{
  QByteArray text = kHead;
  while (text.size() + kBlock.size() + 9 <= bytes)
    text += kBlock;
  return text + "</macro>\n";
}

QByteArray deepMacro(int levels)
{
  QByteArray text = kHead;
  for (int i = 0; i < levels; ++i)
    text += "<action type=\"command\" name=\"REDRAW\">";
  for (int i = 0; i < levels; ++i)
    text += "</action>";
  return text + "</macro>\n";
}

long peakMb()
{
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void readOnce(const QString& path, const char* what)
{
  CKrActionMacroImplPtr macro = CKrActionMacroImpl::create();
  CKrString reason;
  const qint64 size = QFileInfo(path).size();
  const auto start = std::chrono::steady_clock::now();
  const bool read = macro->Load(CKrString(path), &reason);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-28s %8.1f MB %9.1f ms %8.1f MB/s  peak %5ld MB  %s\n", what, size / 1048576.0, ms,
              size / 1048576.0 / (ms / 1000.0), peakMb(),
              read ? QString::asprintf("%u records", macro->GetActionCount()).toUtf8().constData()
                   : reason.toQString().toUtf8().constData());
}

bool writeFile(const QString& path, const QByteArray& text, qint64 size = 0)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size() &&
         (size == 0 || file.resize(size));
}
} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  odInitialize(nullptr);
  QTemporaryDir dir;
  std::printf("peak before reading: %ld MB\n", peakMb());
  struct Flat
  {
    const char* what;
    qint64 bytes;
  };
  for (const Flat& flat : {Flat{"flat, 1 MB", 1 << 20}, Flat{"flat, 4 MB", 4 << 20},
                           Flat{"flat, 16 MB (largest read)", CKrActionMacroImpl::kMaxFileSize}})
  {
    const QString path = dir.filePath(QStringLiteral("flat.am"));
    if (!writeFile(path, flatMacro(flat.bytes)))
      return 1;
    readOnce(path, flat.what);
  }
  const QString deep = dir.filePath(QStringLiteral("deep.am"));
  if (!writeFile(deep, deepMacro(255)))
    return 1;
  readOnce(deep, "chain of 255 (deepest read)");
  const QString large = dir.filePath(QStringLiteral("large.am"));
  if (!writeFile(large, kHead, 60 << 20))
    return 1;
  readOnce(large, "60 MB (refused)");
  odUninitialize();
  return 0;
}
