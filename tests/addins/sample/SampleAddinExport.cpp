// The sample add-in's commands OMSAMPLEEXPORT, which for the active drawing
// (saved before) writes a PNG preview of its file, a PDF and a PNG of its model and
// sets and reads back its drawing properties, and OMSAMPLESTL, which exports
// its 3-D geometry as STL; the files go into the folder OMBREL_SAMPLE_EXPORT
// names, each step's outcome to the OMBREL_SAMPLE_TRACE file.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Runs two add-in commands and traces how each call to the application answered. Registering
// stores the application in g_app and creates the two commands; each then calls back into onExport
// or onStl, which fetch the active document and own it for the length of the run. The export
// command passes that document to one helper after another, and a helper that fails traces or
// returns without stopping the next. Release must come after the last command run, since both
// callbacks work through g_app.
void sampleExportCommands(omApplication_c* application);
void sampleExportRelease();

namespace
{
const wchar_t* const kExportId = L"6f1c2a4e-93b7-4d0a-8e51-2b7c9d3f0a15";

omApplication_c* g_app = nullptr;
omCommand_c* g_export = nullptr;
omCommand_c* g_stl = nullptr;

// The attribute has the compiler check the arguments from the second on against the format string;
// it sits on a separate declaration because GCC does not take it on a definition.
void note(const char* format, ...) __attribute__((format(printf, 1, 2)));
void note(const char* format, ...)
{
  const char* path = std::getenv("OMBREL_SAMPLE_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  // Appending and closing for each line leaves finished steps in the file even if a later call
  // crashes, and lets other code write to the same file in between.
  if (std::FILE* file = std::fopen(path, "a")) {
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fputc('\n', file);
    std::fclose(file);
  }
}

std::string folder()
{
  const char* path = std::getenv("OMBREL_SAMPLE_EXPORT");
  return path != nullptr ? path : "";
}

// Widens byte by byte without decoding, which keeps ASCII paths as they are.
omString wide(const std::string& text)
{
  std::wstring out(text.begin(), text.end());
  return omString(out.c_str());
}

// The preview of the drawing's file, written as the PNG bytes it comes in.
void writePreview(const omString& drawing)
{
  long width = 0, height = 0;
  bool ok = false;
  omByteArray bytes;
  const int result = g_app->GetPreviewBitmapBytes(drawing, static_cast<omBitmapFormat_e>(1), &width, &height, &bytes, &ok);
  // A variadic call does not convert class objects, so the cast to wchar_t* is needed for %ls to
  // receive a pointer.
  note("OMSAMPLEEXPORT preview %d %d %ldx%ld %u bytes of %ls", result, ok ? 1 : 0, width, height, bytes.getSize(),
       static_cast<wchar_t*>(drawing));
  // Raw bytes are four a pixel; GIF is not encoded (3); a missing file gives 0.
  omByteArray raw, gif, none;
  // All three calls share w and h, so the size traced after them is what the call for the missing
  // file left there. The two flags starting true show whether a call really wrote false.
  long w = 0, h = 0;
  bool rawOk = false, gifOk = true, noneOk = true;
  const int rawResult = g_app->GetPreviewBitmapBytes(drawing, static_cast<omBitmapFormat_e>(0), &w, &h, &raw, &rawOk);
  const int gifResult = g_app->GetPreviewBitmapBytes(drawing, static_cast<omBitmapFormat_e>(2), &w, &h, &gif, &gifOk);
  const int noneResult = g_app->GetPreviewBitmapBytes(wide(folder() + "/missing.dxf"), static_cast<omBitmapFormat_e>(1),
                                                      &w, &h, &none, &noneOk);
  note("OMSAMPLEEXPORT raw %d %d %u gif %d %d %u missing %d %d %ldx%ld", rawResult, rawOk ? 1 : 0, raw.getSize(),
       gifResult, gifOk ? 1 : 0, gif.getSize(), noneResult, noneOk ? 1 : 0, w, h);
  // The trace line is already written here, so a refused preview is still recorded but creates no
  // preview.png.
  if (result != 1 || !ok)
    return;
  const std::string target = folder() + "/preview.png";
  if (std::FILE* file = std::fopen(target.c_str(), "wb")) {
    for (unsigned int i = 0; i < bytes.getSize(); ++i)
      std::fputc(bytes[i], file);
    std::fclose(file);
  }
}

void writePdf(omDocument_c* document)
{
  omDocumentExporter_c* exporter = nullptr;
  if (document->GetDocumentExporter(&exporter) != 1) {
    note("OMSAMPLEEXPORT pdf no exporter");
    return;
  }
  // Deletes the exporter on leaving; the document stays with onExport, which outlives this call.
  std::unique_ptr<omDocumentExporter_c> held(exporter);
  omStringArray sheets;
  sheets.add(omString(L"Model"));
  // A sheet name meant to match nothing, so the trace shows how the export treats an unknown sheet
  // beside a known one.
  sheets.add(omString(L"NoSuchSheet"));
  bool ok = false;
  const int result = exporter->ExportToPdf(wide(folder() + "/model.pdf"), sheets, 297.0, 210.0, &ok);
  note("OMSAMPLEEXPORT pdf %d %d", result, ok ? 1 : 0);
  bool png = false;
  const int pngResult = exporter->ExportToPng(wide(folder() + "/model.png"), &png);
  // Starts true, so emf 0 in the trace can only have come from the call.
  bool emf = true;
  const int emfResult = exporter->ExportToEmf(wide(folder() + "/model.emf"), &emf);
  note("OMSAMPLEEXPORT png %d %d emf %d %d", pngResult, png ? 1 : 0, emfResult, emf ? 1 : 0);
}

// Sets the title, the author and a custom property (twice), then reads them back.
void properties(omDocument_c* document)
{
  omDrawingProperties_c* properties = nullptr;
  if (document->GetDrawingProperties(&properties) != 1) {
    note("OMSAMPLEEXPORT properties none");
    return;
  }
  std::unique_ptr<omDrawingProperties_c> held(properties);
  // The chain stops at the first call that does not answer 1, so the later values are then not
  // set. "Client" is added twice with different values; the count and value read back show what
  // became of the first.
  const bool set = properties->put_Title(omString(L"Sample plan")) == 1 &&
                   properties->put_Author(omString(L"Sample add-in")) == 1 &&
                   properties->AddCustomProperty(omString(L"Client"), omString(L"first")) == 1 &&
                   properties->AddCustomProperty(omString(L"Client"), omString(L"North")) == 1;
  omString title, author, name, value;
  // These starting values show up in the trace if the reading chain stops early: count=-1 means
  // the count was never delivered.
  long count = -1;
  bool found = true;
  const bool read = properties->get_Title(&title) == 1 && properties->get_Author(&author) == 1 &&
                    properties->GetCustomPropertyCount(&count) == 1 &&
                    properties->GetCustomPropertyAt(0, &name, &value) == 1 &&
                    properties->HasCustomProperty(omString(L"client"), &found) == 1;
  note("OMSAMPLEEXPORT properties %d %d title=%ls author=%ls count=%ld %ls=%ls lower-case found=%d", set ? 1 : 0,
       read ? 1 : 0, static_cast<wchar_t*>(title), static_cast<wchar_t*>(author), count,
       static_cast<wchar_t*>(name), static_cast<wchar_t*>(value), found ? 1 : 0);
}

void onExport(void*)
{
  omDocument_c* document = nullptr;
  // g_app is null before registration and after release; the test comes first because the same
  // condition calls through it.
  if (g_app == nullptr || g_app->GetActiveDocument(&document) != 1 || document == nullptr) {
    note("OMSAMPLEEXPORT no drawing");
    return;
  }
  std::unique_ptr<omDocument_c> held(document);
  omString drawing;
  // The preview is read from the file at this path, while the other two helpers work on the open
  // document.
  document->GetPathName(&drawing);
  writePreview(drawing);
  writePdf(document);
  properties(document);
}
void onStl(void*)
{
  omDocument_c* document = nullptr;
  if (g_app == nullptr || g_app->GetActiveDocument(&document) != 1 || document == nullptr) {
    note("OMSAMPLESTL no drawing");
    return;
  }
  std::unique_ptr<omDocument_c> held(document);
  omDocumentExporter_c* exporter = nullptr;
  if (document->GetDocumentExporter(&exporter) != 1)
    return;
  // Declared after the document's holder and therefore destroyed before it, so the exporter never
  // outlives its document.
  std::unique_ptr<omDocumentExporter_c> heldExporter(exporter);
  bool ok = true;
  const int result = exporter->ExportToStl(wide(folder() + "/model.stl"), &ok);
  note("OMSAMPLESTL %d %d", result, ok ? 1 : 0);
}
} // namespace

void sampleExportCommands(omApplication_c* application)
{
  // Kept as a bare pointer that is not deleted here, so the application must stay valid until
  // sampleExportRelease.
  g_app = application;
  omCreateCommandError_e error;
  // Both commands share one identifier and differ by name. A command that could not be created is
  // skipped, and the other is still tried.
  if (g_app->CreateCommand(omString(kExportId), omString(L"OMSAMPLEEXPORT"), &error, &g_export) == 1 &&
      g_export != nullptr)
    g_export->RegisterExecuteNotify(nullptr, &onExport);
  if (g_app->CreateCommand(omString(kExportId), omString(L"OMSAMPLESTL"), &error, &g_stl) == 1 && g_stl != nullptr)
    g_stl->RegisterExecuteNotify(nullptr, &onStl);
}

// Deletes the command objects but not the application. Clearing the pointers makes a second call
// harmless, and a callback that still arrives ends at its g_app test.
void sampleExportRelease()
{
  delete g_export;
  g_export = nullptr;
  delete g_stl;
  g_stl = nullptr;
  g_app = nullptr;
}
