// An add-in that works with sheets, viewports, coordinate systems, views
// and printing through its client handles only: its command OMSHEETS makes
// sheet S2 and a copy, a viewport on S2 with a colour of its own for layer
// L1, saves coordinate system U1 and view V1 with a solid background, names
// the current print style "Hidden" through the model and reads it through
// S2, draws a line on S2 while Layout1 is current, prints S2 to the PDF file that
// OMBREL_SHEETS_PDF names, traces each step's results into the file that
// OMBREL_SHEETS_TRACE names and saves the drawing as DXF to the path that
// OMBREL_SHEETS_DRAWING names. Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define SHEETS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kSheetsId = L"9d3f1a6c-2b84-4e07-8c15-7a4e2f90b6d1";
const int kDxfOption = 25;

omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_SHEETS_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string n(long value) { return std::to_string(value); }

std::string narrow(const omString& text)
{
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
    out += static_cast<char>(*c < 128 ? *c : '?');
  return out;
}

omString wide(const char* text)
{
  wchar_t buffer[1024];
  std::swprintf(buffer, 1024, L"%s", text);
  return omString(buffer);
}

// The names of the document's sheets, the model included, joined by commas.
std::string sheetNames(omDocument_c* document)
{
  omObjectPtrArray sheets;
  const int listed = document->GetSheets(&sheets);
  std::string names = n(listed);
  for (unsigned int i = 0; i < sheets.getSize(); ++i) {
    omSheet_c* sheet = dynamic_cast<omSheet_c*>(sheets[i]);
    omString name;
    if (sheet != nullptr && sheet->get_Name(&name) == 1)
      names += "," + narrow(name);
    delete sheets[i];
  }
  return names;
}

// S2 and its copy; removing the model or a missing sheet is refused.
void makeSheets(omDocument_c* document)
{
  omSheet_c *made = nullptr, *copy = nullptr;
  const int created = document->CreateSheet(omString(L"S2"), &made);
  const int copied = document->CopySheet(omString(L"S2 copy"), omString(L"S2"), &copy);
  delete made;
  delete copy;
  const int model = document->RemoveSheet(omString(L"Model"));
  const int missing = document->RemoveSheet(omString(L"No such sheet"));
  trace("sheets " + n(created) + " " + n(copied) + " remove " + n(model) + " " + n(missing));
  trace("listed " + sheetNames(document));
}

// The colour of layer L1 in the viewport: through the layer's own operations.
void overrideLayer(omDocument_c* document, omViewport_c* viewport)
{
  omRunCommandError_e error = omRunCommandError_e(-1);
  g_application->RunCommand(omString(L"_-LAYER _N L1  "), true, &error);
  omLayerManager_c* layers = nullptr;
  omLayer_c* layer = nullptr;
  omColor_c* red = nullptr;
  int set = -1, got = -1;
  long index = -1;
  bool isOverride = false;
  if (document->GetLayerManager(&layers) == 1 && layers->GetLayer(omString(L"L1"), &layer) == 1 &&
      g_application->GetColorByIndex(1, &red) == 1) {
    set = layer->SetColorInViewport(red, viewport);
    omColor_c* read = nullptr;
    got = layer->GetColorInViewport(viewport, &isOverride, &read);
    if (read != nullptr)
      read->GetColorIndex(&index);
    delete read;
  }
  delete red;
  delete layer;
  delete layers;
  trace("override " + n(set) + " " + n(got) + " " + n(isOverride) + " " + n(index));
}

void makeViewport(omDocument_c* document, omSheet_c* sheet)
{
  omMathUtility_c* math = nullptr;
  omMathPoint_c *low = nullptr, *high = nullptr;
  omViewport_c* viewport = nullptr;
  int made = -1;
  double width = 0, height = 0;
  if (g_application->GetMathUtility(&math) == 1 && math->CreatePoint(10, 10, 0, &low) == 1 &&
      math->CreatePoint(110, 80, 0, &high) == 1) {
    made = sheet->InsertRectangularViewport(omStandardViewportsOne, false, low, high, &viewport);
    if (viewport != nullptr)
      viewport->get_Width(&width), viewport->get_Height(&height);
  }
  trace("viewport " + n(made) + " " + n(static_cast<long>(width)) + " " + n(static_cast<long>(height)));
  if (viewport != nullptr)
    overrideLayer(document, viewport);
  delete viewport;
  delete low;
  delete high;
  delete math;
}

// U1 at (10,0,0), and V1 with a solid background.
void saveSystemAndView(omDocument_c* document)
{
  omCustomCoordinateSystemManager_c* systems = nullptr;
  omCustomCoordinateSystem_c* u1 = nullptr;
  omCreateObjectResult_e result = omCreateObjectResult_e(0);
  int moved = -1, saved = -1;
  if (document->GetCustomCoordinateSystemManager(&systems) == 1) {
    moved = systems->SetActiveCustomCoordinateSystemOrigin(10, 0, 0);
    saved = systems->SaveActiveViewAs(omString(L"U1"), &u1, &result);
  }
  trace("ucs " + n(moved) + " " + n(saved) + " " + n(result));
  delete u1;
  delete systems;
  omViewManager_c* views = nullptr;
  omModelNamedView_c* v1 = nullptr;
  omColor_c* colour = nullptr;
  omSolidBackground_c* background = nullptr;
  int view = -1, made = -1, set = -1;
  result = omCreateObjectResult_e(0);
  if (document->GetViewManager(&views) == 1) {
    view = views->SaveCurrentViewAsModelView(omString(L"V1"), omString(L""), &v1, &result);
    if (g_application->GetColorByIndex(3, &colour) == 1)
      made = views->CreateSolidBackground(colour, &background);
    if (v1 != nullptr && background != nullptr)
      set = v1->SetSolidBackground(background);
  }
  trace("view " + n(view) + " " + n(result) + " background " + n(made) + " " + n(set));
  delete background;
  delete colour;
  delete v1;
  delete views;
}

// The drawing's one current print style, set through the model and read through the sheet.
void namePrintStyle(omDocument_c* document, omSheet_c* sheet)
{
  omModel_c* model = nullptr;
  omString before, after;
  int got = -1, set = -1, empty = -1, read = -1;
  if (document->GetModel(&model) == 1) {
    got = model->get_PrintStyle(&before);
    set = model->put_PrintStyle(omString(L"Hidden"));
    empty = model->put_PrintStyle(omString(L""));
  }
  read = sheet->get_PrintStyle(&after);
  trace("print style " + n(got) + " " + narrow(before) + " " + n(set) + " " + n(empty) + " " + n(read) + " " +
        narrow(after));
  delete model;
}

void tryTiles(omDocument_c* document)
{
  omModel_c* model = nullptr;
  omObjectPtrArray tiles;
  int invalid = -1;
  if (document->GetModel(&model) == 1)
    invalid = model->InsertViewTiles(static_cast<omViewTilesMode_e>(12), static_cast<omViewTilesApplyTo_e>(1), &tiles);
  trace("tiles " + n(invalid) + " " + n(static_cast<long>(tiles.getSize())));
  delete model;
}

// A line on S2 drawn by S2's sketch manager while Layout1 is current.
void drawOnSheet(omDocument_c* document, omSheet_c* sheet)
{
  omSheet_c* layout1 = nullptr;
  omSketchManager_c* sketch = nullptr;
  omLine_c* line = nullptr;
  int activated = -1, drawn = -1;
  if (document->GetSheet(omString(L"Layout1"), &layout1) == 1)
    activated = layout1->Activate();
  if (sheet->GetSketchManager(&sketch) == 1)
    drawn = sketch->InsertLine(5, 5, 0, 115, 85, 0, &line);
  trace("line " + n(activated) + " " + n(drawn));
  delete line;
  delete sketch;
  delete layout1;
}

// S2 current, its extents fitted to the paper, printed to PDF.
void print(omSheet_c* sheet)
{
  omPrintManager_c* printer = nullptr;
  if (g_application->GetPrintManager(&printer) != 1)
    return trace("print no manager");
  std::unique_ptr<omPrintManager_c> printerHandle(printer);
  const int invalid = printer->SetPrintRange(static_cast<omPrintRange_e>(9), omString(L""), false, 0, 0, 0, 0);
  const int device = printer->put_Printer(omString(L"PDF"));
  const int paper = printer->SetClosestValidPaperSize(210, 297);
  const int range = printer->SetPrintRange(static_cast<omPrintRange_e>(1), omString(L""), false, 0, 0, 0, 0);
  const int fit = printer->put_ScaleToFit(true);
  const int orientation = printer->put_Orientation(static_cast<omPrintOrientation_e>(2));
  const int active = sheet->Activate();
  const char* path = std::getenv("OMBREL_SHEETS_PDF");
  const int printed = path != nullptr ? printer->PrintOut(1, wide(path)) : -1;
  trace("print " + n(invalid) + " " + n(device) + " " + n(paper) + " " + n(range) + " " + n(fit) + " " +
        n(orientation) + " " + n(active) + " " + n(printed));
}

int run()
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1)
    return 1;
  std::unique_ptr<omDocument_c> documentHandle(document);
  makeSheets(document);
  saveSystemAndView(document);
  tryTiles(document);
  omSheet_c* sheet = nullptr;
  if (document->GetSheet(omString(L"S2"), &sheet) != 1)
    return 2;
  std::unique_ptr<omSheet_c> sheetHandle(sheet);
  makeViewport(document, sheet);
  namePrintStyle(document, sheet);
  drawOnSheet(document, sheet);
  print(sheet);
  const char* path = std::getenv("OMBREL_SHEETS_DRAWING");
  if (path == nullptr || *path == '\0')
    return 3;
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if (document->SaveAs(wide(path), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved) != 1)
    return 4;
  return saved == static_cast<omDocumentSaveError_e>(0) ? 0 : 5;
}

void onSheetsCommand(void*)
{
  trace("saved " + n(run()));
}
} // namespace

SHEETS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kSheetsId), omString(L"OMSHEETS"), &error, &g_command) == 1 &&
      g_command != nullptr)
    g_command->RegisterExecuteNotify(nullptr, &onSheetsCommand);
  trace("connected");
  return true;
}

SHEETS_EXPORT bool disconnectFromOmbrel()
{
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}
