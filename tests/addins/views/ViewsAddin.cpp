// An add-in that works with named views, previews and sheet viewports
// through its client handles only: its command OMVIEWS looks along (1,1,1)
// and fits view W1 to the world rectangle from (0,0) to (10,10), previews a
// line it draws in the named views T0 and T90 of the drawing and traces the
// box of the preview's ink, and makes sheet S2 with a viewport that shows
// layer L1 in red, copies the viewport and leaves S2 current. Each step's
// results go into the file that OMBREL_VIEWS_TRACE names. Compiled with no
// Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define VIEWS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kViewsId = L"4e1b7c2a-93d5-4f60-b8a1-2c6d0e5f7a39";
const long kPreviewSize = 64;

omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_VIEWS_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string n(long value) { return std::to_string(value); }

// W1 seen along (1,1,1): its window from the world rectangle; a rectangle
// without width is refused.
void fitWindow(omDocument_c* document, omMathUtility_c* math)
{
  omViewManager_c* views = nullptr;
  omModelNamedView_c* w1 = nullptr;
  omNamedView_c* face = nullptr;
  omMathPoint_c *low = nullptr, *high = nullptr, *flat = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  int turned = -1, saved = -1, fitted = -1, refused = -1;
  if (document->GetViewManager(&views) == 1) {
    turned = views->SetPredefinedView(static_cast<omPredefinedView_e>(9));
    saved = views->SaveCurrentViewAsModelView(omString(L"W1"), omString(L""), &w1, &result);
  }
  if (w1 != nullptr && w1->GetNamedView(&face) == 1 && math->CreatePoint(0, 0, 0, &low) == 1 &&
      math->CreatePoint(10, 10, 0, &high) == 1 && math->CreatePoint(0, 10, 0, &flat) == 1) {
    fitted = face->SetWindow(low, high);
    refused = face->SetWindow(low, flat);
  }
  trace("window " + n(turned) + " " + n(saved) + " " + n(fitted) + " " + n(refused));
  delete low;
  delete high;
  delete flat;
  delete face;
  delete w1;
  delete views;
}

// The box of the pixels that differ from the top left one, as "WxH".
std::string inkBox(const omByteArray& bytes, long width, long height)
{
  long left = width, right = -1, top = height, bottom = -1;
  for (long y = 0; y < height; ++y)
    for (long x = 0; x < width; ++x) {
      const unsigned int at = static_cast<unsigned int>((y * width + x) * 4);
      bool differs = false;
      for (unsigned int c = 0; c < 3; ++c)
        differs = differs || bytes[at + c] != bytes[c];
      if (differs) {
        left = x < left ? x : left, right = x > right ? x : right;
        top = y < top ? y : top, bottom = y > bottom ? y : bottom;
      }
    }
  return right < 0 ? std::string("none") : n(right - left + 1) + "x" + n(bottom - top + 1);
}

void preview(omDocument_c* document)
{
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  omLine_c* line = nullptr;
  if (document->GetModel(&model) != 1 || model->GetSketchManager(&sketch) != 1 ||
      sketch->InsertLine(0, 0, 0, 100, 0, 0, &line) != 1)
    return trace("preview no line");
  omObjectPtrArray objects;
  objects.add(line);
  for (const wchar_t* name : {L"T0", L"T90", L"NONE"}) {
    omByteArray bytes;
    bool ok = false;
    const int made = g_application->GetPreviewOfEntities(objects, static_cast<omBitmapFormat_e>(0),
                                                         static_cast<omPreviewRange_e>(2), omString(name), nullptr,
                                                         nullptr, kPreviewSize, kPreviewSize, &bytes, &ok);
    std::string label;
    for (const wchar_t* c = name; *c != 0; ++c)
      label += static_cast<char>(*c);
    const bool full = bytes.getSize() == static_cast<unsigned int>(kPreviewSize * kPreviewSize * 4);
    trace("preview " + label + " " + n(made) + " " + n(ok) + " " +
          (full ? inkBox(bytes, kPreviewSize, kPreviewSize) : "empty"));
  }
  // No entities: a failure, and the flag says so whatever it held.
  omByteArray none;
  bool ok = true;
  const int made = g_application->GetPreviewOfEntities(omObjectPtrArray(), static_cast<omBitmapFormat_e>(0),
                                                       static_cast<omPreviewRange_e>(0), omString(L""), nullptr,
                                                       nullptr, kPreviewSize, kPreviewSize, &none, &ok);
  trace("preview of nothing " + n(made) + " " + n(ok));
  delete line;
  delete sketch;
  delete model;
}

// S2 with a viewport showing L1 in red there, the viewport copied beside it.
void copyViewport(omDocument_c* document, omMathUtility_c* math)
{
  omSheet_c* sheet = nullptr;
  omMathPoint_c *low = nullptr, *high = nullptr;
  omViewport_c* viewport = nullptr;
  if (document->CreateSheet(omString(L"S2"), &sheet) != 1 || math->CreatePoint(10, 10, 0, &low) != 1 ||
      math->CreatePoint(110, 80, 0, &high) != 1 ||
      sheet->InsertRectangularViewport(omStandardViewportsOne, false, low, high, &viewport) != 1)
    return trace("copy no viewport");
  omRunCommandError_e error = omRunCommandError_e(-1);
  g_application->RunCommand(omString(L"_-LAYER _N L1  "), true, &error);
  omLayerManager_c* layers = nullptr;
  omLayer_c* layer = nullptr;
  omColor_c* red = nullptr;
  int overridden = -1;
  if (document->GetLayerManager(&layers) == 1 && layers->GetLayer(omString(L"L1"), &layer) == 1 &&
      g_application->GetColorByIndex(1, &red) == 1)
    overridden = layer->SetColorInViewport(red, viewport);
  omSketchManager_c* sketch = nullptr;
  int copied = -1;
  const int active = sheet->Activate();
  if (sheet->GetSketchManager(&sketch) == 1) {
    omObjectPtrArray objects;
    objects.add(viewport);
    copied = sketch->CopyEntities(120, 0, 0, omLongArray(), objects);
  }
  trace("copy " + n(overridden) + " " + n(active) + " " + n(copied));
  delete sketch;
  delete red;
  delete layer;
  delete layers;
  delete viewport;
  delete low;
  delete high;
  delete sheet;
}

void onViewsCommand(void*)
{
  omDocument_c* document = nullptr;
  omMathUtility_c* math = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || g_application->GetMathUtility(&math) != 1)
    return trace("no document");
  std::unique_ptr<omDocument_c> documentHandle(document);
  std::unique_ptr<omMathUtility_c> mathHandle(math);
  fitWindow(document, math);
  preview(document);
  copyViewport(document, math);
  trace("done");
}
} // namespace

VIEWS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kViewsId), omString(L"OMVIEWS"), &error, &g_command) == 1 &&
      g_command != nullptr)
    g_command->RegisterExecuteNotify(nullptr, &onViewsCommand);
  trace("connected");
  return true;
}

VIEWS_EXPORT bool disconnectFromOmbrel()
{
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}
