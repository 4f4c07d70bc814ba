// Opens the benchmark drawing through the document manager and saves it
// through the document's save command, beside the bare kit reading and
// writing the same file; prints the figures and the document layer's share.
// A save puts its file on the disc before it moves it into place, so the
// bare writer it is measured against does so too; the bare writer without
// that flush is printed beside.
//
//   document_open_save DRAWING.dxf [--repeat N]
//
// The program's hub and kit are started as the program starts them, with
// the staged modules and a home folder of its own. Times are the best of N
// runs. Target: the document layer adds less than 20% to the bare kit.
#include "BenchSupport.h"
#include "hub/KrSystemServicesImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResources.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbHostAppServices.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxModule.h>
#include <kit/RxSystemServices.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

namespace
{
double seconds(const std::function<void()>& f)
{
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of repeat timings of f.
double best(int repeat, const std::function<void()>& f)
{
  double result = 1e300;
  for (int i = 0; i < repeat; ++i)
    result = std::min(result, seconds(f));
  return result;
}

void report(const char* what, double bare, double document)
{
  const double share = bare > 0 ? (document - bare) / bare * 100.0 : 0.0;
  std::printf("%-6s bare kit %8.3f s   document manager %8.3f s   layer %+6.1f%%  (target < 20%%)  %s\n", what, bare,
              document, share, share < 20.0 ? "met" : "NOT MET");
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: document_open_save DRAWING.dxf [--repeat N]\n");
    return 2;
  }
  int repeat = 3;
  for (int i = 2; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--repeat") == 0)
      repeat = std::max(1, std::atoi(argv[i + 1]));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString drawing = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  if (!QFileInfo(drawing).isFile())
  {
    std::fprintf(stderr, "document_open_save: no drawing %s\n", argv[1]);
    return 1;
  }

  QTemporaryDir home;
  bench::useFreshHome(home);
  CKrResourcesImpl resources(QStringLiteral(OMBREL_STAGE_DIR "/bin"));
  SetKrResources(&resources);
  CKrMessageBox::setTestMode(true);
  odrxAddModuleFolder(OdString(QStringLiteral(OMBREL_STAGE_DIR "/bin").toStdWString()));
  int status = 0;
  {
    CKrSystemServicesImpl hub;
    hub.InitializeDWGDirect(nullptr, nullptr, nullptr);
    CKrHostAppServices* host = hub.GetHostAppServices();
    CKrDocumentManager* documents = hub.GetKrDocumentManager();
    const OdString path(drawing.toStdWString().c_str());
    const QString bareCopy = home.filePath(QStringLiteral("bare.dxf"));
    const QString documentCopy = home.filePath(QStringLiteral("document.dxf"));

    // The opens take turns, the bare reader's and the document's, so that
    // both meet the machine as it is at the time, and each is timed with no
    // other drawing loaded and nothing of the one before left to delete.
    const auto bareRead = [&]() {
      // The kit's own reader, without the host's checks and repairs.
      OdStreamBufPtr in = odSystemServices()->createFile(path, Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
      return host->OdDbHostAppServices::readFile(in.get(), false, false, OdString());
    };
    OdDbDatabasePtr bareDatabase;
    CKrDocument* document = nullptr;
    double bareOpen = 1e300, documentOpen = 1e300;
    for (int i = 0; i < repeat; ++i)
    {
      if (document)
        documents->CloseDocument(document);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      bareOpen = std::min(bareOpen, seconds([&]() { bareDatabase = bareRead(); }));
      bareDatabase.release();
      documentOpen = std::min(documentOpen, seconds([&]() {
        document = documents->OpenDocument(CKrString(drawing), nullptr, 0, OdString());
      }));
    }
    bareDatabase = bareRead();
    // The bare writer as the kit's tools use it, and with the file put on
    // the disc at the end as a safe save must do: the document's save is
    // measured against the latter.
    const double bareSave = best(repeat, [&]() {
      OdStreamBufPtr out = odSystemServices()->createFile(OdString(bareCopy.toStdWString().c_str()), Oda::kFileWrite,
                                                          Oda::kShareDenyNo, Oda::kCreateAlways);
      bareDatabase->writeFile(out.get(), OdDb::kDxf, bareDatabase->originalFileVersion(), false, 16);
    });
    double bareFlush = 1e300;
    const double bareSynced = best(repeat, [&]() {
      OdSmartPtr<OdFileBuf> out = OdRxObjectImpl<OdFileBuf>::createObject();
      out->open(OdString(bareCopy.toStdWString().c_str()), Oda::kFileWrite, Oda::kShareDenyNo, Oda::kCreateAlways);
      bareDatabase->writeFile(out.get(), OdDb::kDxf, bareDatabase->originalFileVersion(), false, 16);
      bareFlush = std::min(bareFlush, seconds([&]() { out->flush(); }));
    });
    bareDatabase.release();

    bool saved = document != nullptr;
    const double documentSave = best(repeat, [&]() {
      OdResBufPtr result = KrSendCommand(true, document, nullptr, OdResBuf::kRtString, L"_SAVEAS", OdResBuf::kRtString,
                                         documentCopy.toStdWString().c_str(), OdResBuf::kRtNone);
      saved = saved && result->restype() == OdResBuf::kRtNorm;
    });
    if (document)
      documents->CloseDocument(document);
    std::printf("document_open_save: %s, best of %d\n", argv[1], repeat);
    report("open", bareOpen, documentOpen);
    if (saved)
      report("save", bareSynced, documentSave);
    else
    {
      std::printf("save   bare kit %8.3f s   the document's save did not write the drawing\n", bareSynced);
      status = 1;
    }
    std::printf("       bare kit without the flush to the disc %8.3f s (the flush alone %.3f s)\n", bareSave,
                bareFlush);
    hub.UninitializeDWGDirect();
  }
  SetKrResources(nullptr);
  return status;
}
