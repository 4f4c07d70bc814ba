// An add-in that draws a stair through its client handles only, written as
// an author would from the guides. Its commands:
// - OMSTAIRSAVE: a closed profile polyline with a width, hatched from its
//   boundary, both put into the block STAIR (replaced by an instance), the
//   drawing saved as DXF to OMBREL_STAIR_DRAWING;
// - OMSTAIRHEAD: asks for the stair's head point with a point that was never
//   set (a sentinel) and traces what came back;
// - OMSTAIRMODEL: makes the sheet "Model" current, saves the current view as
//   HEAD and moves the current coordinate system's origin to (5,6,0);
// - OMSTAIRUCS: moves the current coordinate system's origin to (3,4,0);
// - OMSTAIRACTIVE: traces the origin of the active tile's record as LISP's
//   tblsearch reads it;
// - OMSTAIRAIM: on the sheet Layout1, makes a viewport current, applies the
//   model view FLIGHT to it and exports the sheet as PNG before and after
//   (OMBREL_STAIR_BEFORE, OMBREL_STAIR_AFTER), then saves the drawing;
// - OMSTAIRDIMS: a stair profile with an aligned and a rotated dimension
//   between its vertices (DIMASSOC 2), the profile moved by (10,20);
//   the drawing saved to OMBREL_STAIR_DRAWING;
// - OMSTAIRREF: attaches the drawing OMBREL_STAIR_PART as a reference.
// Each step's results go to the file that OMBREL_STAIR_TRACE names.
// Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define STAIR_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kStairId = L"5b2e8c41-7d3a-4f19-a6c0-9e4d2b7f1a83";
// The save-as option of a DXF file of the newest version.
const int kDxfOption = 25;
// What an author's point holds before anything sets it.
const double kUnset = 6.9e-310;

omApplication_c* g_application = nullptr;
omCommand_c* g_commands[8] = {};

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_STAIR_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

std::string n(long value) { return std::to_string(value); }

std::string number(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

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
  std::swprintf(buffer, 1024, L"%s", text != nullptr ? text : "");
  return omString(buffer);
}

omDoubleArray doubles(std::initializer_list<double> values)
{
  omDoubleArray out;
  for (double v : values)
    out.add(v);
  return out;
}

struct Drawing
{
  std::unique_ptr<omDocument_c> document;
  std::unique_ptr<omModel_c> model;
  std::unique_ptr<omSketchManager_c> sketch;
};

bool open(Drawing& drawing)
{
  omDocument_c* document = nullptr;
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  if (g_application->GetActiveDocument(&document) != 1)
    return false;
  drawing.document.reset(document);
  if (document->GetModel(&model) != 1)
    return false;
  drawing.model.reset(model);
  if (model->GetSketchManager(&sketch) != 1)
    return false;
  drawing.sketch.reset(sketch);
  return true;
}

int save(omDocument_c* document)
{
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  const int result = document->SaveAs(wide(std::getenv("OMBREL_STAIR_DRAWING")),
                                      static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved);
  return result == 1 && saved == static_cast<omDocumentSaveError_e>(0) ? 1 : 0;
}

// Three steps of 3 by 2 from (0,0), closed down to the floor.
std::unique_ptr<omPolyLine_c> profile(omSketchManager_c* sketch)
{
  omPolyLine_c* made = nullptr;
  sketch->InsertPolyline2D(doubles({0, 0, 0, 2, 3, 2, 3, 4, 6, 4, 6, 6, 9, 6, 9, 0}), true, &made);
  return std::unique_ptr<omPolyLine_c>(made);
}

void onSave(void*)
{
  Drawing drawing;
  if (!open(drawing))
    return trace("save no drawing");
  std::unique_ptr<omPolyLine_c> polyline = profile(drawing.sketch.get());
  const int width = polyline != nullptr ? polyline->put_GlobalWidth(0.1) : -1;
  omObjectPtrArray boundary;
  boundary.add(polyline.get());
  omHatch_c* hatch = nullptr;
  const int hatched = drawing.sketch->InsertHatchByEntities(boundary, omString(L"ANSI31"), 1, 0, &hatch);
  std::unique_ptr<omHatch_c> hatchHandle(hatch);
  omObjectPtrArray objects;
  objects.add(polyline.get());
  objects.add(hatch);
  omBlockDefinition_c* block = nullptr;
  const int blocked = drawing.document->CreateBlockDefinition(
      omString(L"STAIR"), omString(L""), 0, 0, 0, omLongArray(), objects, omBlockDefinitionEntitiesReplaced, &block);
  delete block;
  trace("save " + n(width) + " " + n(hatched) + " " + n(blocked) + " " + n(save(drawing.document.get())));
}

void onHead(void*)
{
  omCommandMessage_c* message = nullptr;
  if (g_application->GetCommandMessage(&message) != 1)
    return trace("head no message");
  std::unique_ptr<omCommandMessage_c> messageHandle(message);
  double x = kUnset, y = kUnset, z = kUnset;
  bool ok = true;
  const int asked = message->PromptForPoint(omString(L"Head of the stair"), &x, &y, &z, &ok);
  omRunCommandError_e error = static_cast<omRunCommandError_e>(-1);
  message->GetLastError(&error);
  const bool untouched = x == kUnset && y == kUnset && z == kUnset;
  trace("head " + n(asked) + " ok " + n(ok) + " error " + n(error) + " " +
        (untouched ? std::string("untouched") : number(x) + "," + number(y) + "," + number(z)));
}

int moveOrigin(omDocument_c* document, double x, double y)
{
  omCustomCoordinateSystemManager_c* systems = nullptr;
  if (document->GetCustomCoordinateSystemManager(&systems) != 1)
    return -1;
  const int moved = systems->SetActiveCustomCoordinateSystemOrigin(x, y, 0);
  delete systems;
  return moved;
}

void onModel(void*)
{
  Drawing drawing;
  omSheet_c* sheet = nullptr;
  if (!open(drawing) || drawing.document->GetSheet(omString(L"Model"), &sheet) != 1)
    return trace("model no sheet");
  std::unique_ptr<omSheet_c> sheetHandle(sheet);
  const int activated = sheet->Activate();
  bool active = false;
  sheet->IsActive(&active);
  omViewManager_c* views = nullptr;
  omModelNamedView_c* view = nullptr;
  omCreateObjectResult_e result = static_cast<omCreateObjectResult_e>(0);
  int saved = -1;
  if (drawing.document->GetViewManager(&views) == 1)
    saved = views->SaveCurrentViewAsModelView(omString(L"HEAD"), omString(L""), &view, &result);
  delete view;
  delete views;
  trace("model " + n(activated) + " " + n(active) + " view " + n(saved) + " " + n(result) + " origin " +
        n(moveOrigin(drawing.document.get(), 5, 6)));
}

void onUcs(void*)
{
  Drawing drawing;
  if (!open(drawing))
    return trace("ucs no drawing");
  trace("ucs " + n(moveOrigin(drawing.document.get(), 3, 4)));
}

// The origin (group 110) of the record "*ACTIVE" of the viewport table.
void onActive(void*)
{
  Drawing drawing;
  omLispParameter_c* value = nullptr;
  if (!open(drawing) ||
      drawing.document->InvokeLisp(
          omString(L"(cdr (assoc 110 (tblsearch \"VPORT\" \"*ACTIVE\")))"), &value) != 1 ||
      value == nullptr)
    return trace("active none");
  std::unique_ptr<omLispParameter_c> held(value);
  omMathPoint_c* point = nullptr;
  if (value->GetPoint(&point) != 1 || point == nullptr)
    return trace("active no point");
  std::unique_ptr<omMathPoint_c> pointHandle(point);
  double x = 0, y = 0, z = 0;
  point->GetPosition(&x, &y, &z);
  const std::string text = number(x) + "," + number(y) + "," + number(z);
  trace("active " + text);
}
} // namespace

void stairAimCommand(void*);
void stairDimensionsCommand(void*);
void stairReferenceCommand(void*);

namespace
{
struct CommandRow
{
  const wchar_t* name;
  void (*hook)(void*);
};

const CommandRow kCommands[] = {
    {L"OMSTAIRSAVE", &onSave},     {L"OMSTAIRHEAD", &onHead},        {L"OMSTAIRMODEL", &onModel},
    {L"OMSTAIRUCS", &onUcs},       {L"OMSTAIRACTIVE", &onActive},    {L"OMSTAIRAIM", &stairAimCommand},
    {L"OMSTAIRDIMS", &stairDimensionsCommand}, {L"OMSTAIRREF", &stairReferenceCommand},
};
} // namespace

omApplication_c* stairApplication() { return g_application; }
void stairTrace(const std::string& text) { trace(text); }
int stairSave(omDocument_c* document) { return save(document); }

STAIR_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  for (unsigned int i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i) {
    omCreateCommandError_e error;
    if (g_application->CreateCommand(omString(kStairId), omString(kCommands[i].name), &error, &g_commands[i]) == 1 &&
        g_commands[i] != nullptr)
      g_commands[i]->RegisterExecuteNotify(nullptr, kCommands[i].hook);
  }
  trace("connected");
  return true;
}

STAIR_EXPORT bool disconnectFromOmbrel()
{
  for (omCommand_c*& command : g_commands) {
    delete command;
    command = nullptr;
  }
  delete g_application;
  g_application = nullptr;
  return true;
}
