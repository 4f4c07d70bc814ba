// An add-in that asks through the command message, through its client
// handles only: its command OMPROMPTS asks for two points, a distance and a
// keyword (Circle/Line), draws a line between the points and, for Circle, a
// circle of that radius about the first, then asks for a selection with the
// selection-changed hook registered. Its LISP function OMCHECK-PT reads a
// point and an angle, OMCHECK-NOTE traces what it is given, OMCHECK-ASK asks
// for a number, OMCHECK-HANDLE hands an entity name back by its handle, OMPROMPTSBLOCK
// has the user place the block B, OMPROMPTSFILE asks for a block or drawing
// file name, has the user place it and inserts it where placed (saving the
// drawing when the placement did not end with a point), and OMPROMPTSSAVE
// saves the drawing as DXF to the path that OMBREL_PROMPTS_DRAWING names.
// Each step's results go to the file that OMBREL_PROMPTS_TRACE names.
// Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#define PROMPTS_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kPromptsId = L"6f2d9a41-3c8e-4b17-a5d0-92e4c7b1f385";
const int kDxfOption = 25;

omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;
omCommand_c* g_save = nullptr;
omCommand_c* g_block = nullptr;
omCommand_c* g_file = nullptr;
omLispFunction_c* g_point = nullptr;
omLispFunction_c* g_note = nullptr;
omLispFunction_c* g_ask = nullptr;
omLispFunction_c* g_handle = nullptr;
// The handle of the circle the command drew.
std::string g_circleHandle;
int g_notices = 0;

void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_PROMPTS_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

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

std::string n(long value) { return std::to_string(value); }

void onSelectionChanged(void*) { ++g_notices; }

// Two points, a distance and a keyword; the line and, for Circle, the circle.
void askAndDraw(omCommandMessage_c* message, omSketchManager_c* sketch)
{
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0, radius = 0;
  bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
  omMathUtility_c* utility = nullptr;
  omMathPlane_c* plane = nullptr;
  if (g_application->GetMathUtility(&utility) == 1 && utility != nullptr)
    utility->CreateXYPlane(&plane);
  std::unique_ptr<omMathUtility_c> utilityHandle(utility);
  std::unique_ptr<omMathPlane_c> planeHandle(plane);
  message->PromptForPoint(omString(L"First point"), &x1, &y1, &z1, &ok1);
  // the second point is asked with a rubber band from the first
  message->PromptForPoint2(omString(L"Second point"), true, x1, y1, z1, &x2, &y2, &z2, plane, &ok2);
  message->PromptForDistance(omString(L"Radius"), 1.0, &radius, &ok3);
  omStringArray keywords;
  keywords.add(omString(L"Circle"));
  keywords.add(omString(L"Line"));
  omString keyword;
  message->PromptForKeyword(omString(L"Draw"), keywords, omString(L"Line"), &keyword, &ok4);
  trace("points " + number(x1) + "," + number(y1) + " " + number(x2) + "," + number(y2) + " radius " +
        number(radius) + " keyword " + narrow(keyword) + " ok " + n(ok1 && ok2 && ok3 && ok4));
  omLine_c* line = nullptr;
  trace("line " + n(sketch->InsertLine(x1, y1, z1, x2, y2, z2, &line)));
  delete line;
  if (narrow(keyword) == "Circle") {
    omCircle_c* circle = nullptr;
    trace("circle " + n(sketch->InsertCircle(x1, y1, z1, radius, &circle)));
    omString handle;
    if (circle != nullptr && circle->get_Handle(&handle) == 1)
      g_circleHandle = narrow(handle);
    delete circle;
  }
}

void askSelection(omCommandMessage_c* message, omDocument_c* document)
{
  omSelectionManager_c* manager = nullptr;
  if (document->GetSelectionManager(&manager) != 1 || manager == nullptr)
    return trace("no selection manager");
  std::unique_ptr<omSelectionManager_c> managerHandle(manager);
  manager->RegisterEvent(omSelectionManagerEvent_SelectionChangedNotify, nullptr,
                         reinterpret_cast<void*>(&onSelectionChanged));
  bool ok = false;
  const int asked = message->PromptForSelection(false, omString(L"Pick"), omString(L"Nothing"), &ok);
  long count = -1;
  manager->GetSelectedObjectCount(omSelectionSetTypeLastSelection, &count);
  trace("selection " + n(asked) + " " + n(ok) + " count " + n(count) + " notices " + n(g_notices));
}

void onCheckPoint(void*);
void onNote(void*);
void onAsk(void*);
void onHandle(void*);
omLispFunction_c* lispFunction(omDocument_c* document, const wchar_t* name, void (*hook)(void*));

void onPromptsCommand(void*)
{
  omDocument_c* document = nullptr;
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  omCommandMessage_c* message = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || g_application->GetCommandMessage(&message) != 1)
    return trace("no document");
  std::unique_ptr<omDocument_c> documentHandle(document);
  std::unique_ptr<omCommandMessage_c> messageHandle(message);
  if (document->GetModel(&model) != 1 || model->GetSketchManager(&sketch) != 1)
    return trace("no sketch manager");
  std::unique_ptr<omModel_c> modelHandle(model);
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  if (g_point == nullptr)
    g_point = lispFunction(document, L"omcheck-pt", &onCheckPoint);
  if (g_note == nullptr)
    g_note = lispFunction(document, L"omcheck-note", &onNote);
  if (g_ask == nullptr)
    g_ask = lispFunction(document, L"omcheck-ask", &onAsk);
  if (g_handle == nullptr)
    g_handle = lispFunction(document, L"omcheck-handle", &onHandle);
  askAndDraw(message, sketch);
  askSelection(message, document);
}

// The block B placed by the user: point, scale asked, rotation asked.
void onBlockCommand(void*)
{
  omCommandMessage_c* message = nullptr;
  if (g_application->GetCommandMessage(&message) != 1 || message == nullptr)
    return trace("block no message");
  std::unique_ptr<omCommandMessage_c> messageHandle(message);
  double x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0, rotation = 0;
  omPromptResultType_e type = static_cast<omPromptResultType_e>(0);
  const int placed = message->PromptForBlockInsertion(omString(L"B"), true, 1, 1, 1, true, 0, &x, &y, &z, &sx, &sy,
                                                      &sz, &rotation, &type);
  trace("block " + n(placed) + " at " + number(x) + "," + number(y) + "," + number(z) + " scale " + number(sx) +
        "," + number(sy) + "," + number(sz) + " rotation " + number(rotation) + " type " + n(type));
}

void onSaveCommand(void*);

// A block or drawing file named by the user, placed at a point only and
// inserted there; any other end saves the drawing as it was left.
void onFileBlockCommand(void*)
{
  omDocument_c* document = nullptr;
  omModel_c* model = nullptr;
  omSketchManager_c* sketch = nullptr;
  omCommandMessage_c* message = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || g_application->GetCommandMessage(&message) != 1)
    return trace("file block no document");
  std::unique_ptr<omDocument_c> documentHandle(document);
  std::unique_ptr<omCommandMessage_c> messageHandle(message);
  if (document->GetModel(&model) != 1 || model->GetSketchManager(&sketch) != 1)
    return trace("file block no sketch manager");
  std::unique_ptr<omModel_c> modelHandle(model);
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  omString name;
  bool ok = false;
  message->PromptForString(false, omString(L"Block or drawing file"), omString(L""), &name, &ok);
  double x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0, rotation = 0;
  omPromptResultType_e type = static_cast<omPromptResultType_e>(0);
  const int placed = message->PromptForBlockInsertion(name, false, 1, 1, 1, false, 0, &x, &y, &z, &sx, &sy, &sz,
                                                      &rotation, &type);
  trace("file block " + n(placed) + " type " + n(type) + " at " + number(x) + "," + number(y));
  if (type != 1)
    return onSaveCommand(nullptr);
  omBlockInstance_c* instance = nullptr;
  trace("inserted " + n(sketch->InsertBlock(name, x, y, z, 1, 0, &instance)));
  delete instance;
}

void onSaveCommand(void*)
{
  omDocument_c* document = nullptr;
  const char* path = std::getenv("OMBREL_PROMPTS_DRAWING");
  if (g_application->GetActiveDocument(&document) != 1 || path == nullptr)
    return trace("saved no");
  std::unique_ptr<omDocument_c> documentHandle(document);
  wchar_t target[1024];
  std::swprintf(target, 1024, L"%s", path);
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  const int result = document->SaveAs(omString(target), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved);
  trace("saved " + n(result) + " " + n(saved));
}

// The arguments of the running call of a function, one handle each.
struct Arguments
{
  explicit Arguments(omLispFunction_c* function) { function->GetArguments(&all); }
  ~Arguments()
  {
    for (unsigned int i = 0; i < all.getSize(); ++i)
      delete all[i];
  }
  omLispParameter_c* at(unsigned int i) const
  {
    return i < all.getSize() ? static_cast<omLispParameter_c*>(all[i]) : nullptr;
  }
  omObjectPtrArray all;
};

void returnTrue(omLispFunction_c* function)
{
  omLispParameter_c* result = nullptr;
  if (function->CreateReturnValue(&result) == 1 && result != nullptr) {
    result->SetToTrue();
    function->SetReturnValue(result);
    delete result;
  }
}

// A list of whole numbers is a list, not a point: its three elements.
void readNumbers(omLispParameter_c* list, double* x, double* y, double* z)
{
  omObjectPtrArray elements;
  if (list->GetList(&elements) != 1)
    return;
  double* coordinates[3] = {x, y, z};
  for (unsigned int i = 0; i < elements.getSize(); ++i) {
    omLispParameter_c* element = static_cast<omLispParameter_c*>(elements[i]);
    long whole = 0;
    if (i < 3 && element->GetInteger(&whole) == 1)
      *coordinates[i] = static_cast<double>(whole);
    else if (i < 3)
      element->GetDouble(coordinates[i]);
    delete element;
  }
}

void onCheckPoint(void*)
{
  Arguments arguments(g_point);
  omLispParameter_c* point = arguments.at(0);
  omLispParameter_c* angle = arguments.at(1);
  omMathPoint_c* position = nullptr;
  double x = 0, y = 0, z = 0, radians = 0;
  omLispParameterType_e type = static_cast<omLispParameterType_e>(0);
  if (point != nullptr)
    point->get_Type(&type);
  if (type == omLispParameterTypePoint && point->GetPoint(&position) == 1 && position != nullptr)
    position->GetPosition(&x, &y, &z);
  else if (type == omLispParameterTypeList)
    readNumbers(point, &x, &y, &z);
  delete position;
  const int read = angle != nullptr ? angle->GetDouble(&radians) : -1;
  trace("point " + number(x) + "," + number(y) + "," + number(z));
  trace("angle " + number(radians) + " " + n(read));
  returnTrue(g_point);
}

void onNote(void*)
{
  Arguments arguments(g_note);
  omLispParameter_c* value = arguments.at(0);
  omLispParameterType_e type = static_cast<omLispParameterType_e>(0);
  long integer = 0;
  double real = 0;
  omString text;
  if (value != nullptr)
    value->get_Type(&type);
  if (value != nullptr && value->GetInteger(&integer) == 1)
    trace("note " + n(integer));
  else if (value != nullptr && value->GetDouble(&real) == 1)
    trace("note " + number(real));
  else if (value != nullptr && value->GetString(&text) == 1)
    trace("note " + narrow(text));
  else
    trace("note of type " + n(type));
  returnTrue(g_note);
}

// A prompt of a LISP function: the script's next line answers it.
void onAsk(void*)
{
  omCommandMessage_c* message = nullptr;
  if (g_application->GetCommandMessage(&message) != 1 || message == nullptr)
    return trace("ask no message");
  std::unique_ptr<omCommandMessage_c> messageHandle(message);
  long value = 0;
  bool ok = false;
  const int asked = message->PromptForInteger(omString(L"How many"), 3, &value, &ok);
  trace("asked " + n(asked) + " " + n(value) + " " + n(ok));
  returnTrue(g_ask);
}

// An entity name in, its handle traced against the circle's, and the
// entity of that handle back.
void onHandle(void*)
{
  Arguments arguments(g_handle);
  omLispParameter_c* name = arguments.at(0);
  omString handle;
  const int read = name != nullptr ? name->GetHandle(&handle) : -1;
  trace("handle " + n(read) + " of the circle " + n(narrow(handle) == g_circleHandle));
  omLispParameter_c* result = nullptr;
  if (g_handle->CreateReturnValue(&result) == 1 && result != nullptr) {
    if (result->SetToHandle(handle) != 1)
      result->SetToNil();
    g_handle->SetReturnValue(result);
    delete result;
  }
}

omLispFunction_c* lispFunction(omDocument_c* document, const wchar_t* name, void (*hook)(void*))
{
  omCreateCommandError_e error;
  omLispFunction_c* function = nullptr;
  if (document->CreateLispFunction(omString(kPromptsId), omString(name), &error, &function) != 1)
    return nullptr;
  function->RegisterEvent(omLispFunctionEvent_ExecuteFunctionNotify, nullptr, reinterpret_cast<void*>(hook));
  return function;
}

omCommand_c* command(const wchar_t* name, void (*hook)(void*))
{
  omCreateCommandError_e error;
  omCommand_c* made = nullptr;
  if (g_application->CreateCommand(omString(kPromptsId), omString(name), &error, &made) == 1 && made != nullptr)
    made->RegisterExecuteNotify(nullptr, hook);
  return made;
}
}

PROMPTS_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  g_command = command(L"OMPROMPTS", &onPromptsCommand);
  g_save = command(L"OMPROMPTSSAVE", &onSaveCommand);
  g_block = command(L"OMPROMPTSBLOCK", &onBlockCommand);
  g_file = command(L"OMPROMPTSFILE", &onFileBlockCommand);
  trace("connected");
  return true;
}

PROMPTS_EXPORT bool disconnectFromOmbrel()
{
  delete g_point;
  delete g_note;
  delete g_ask;
  delete g_handle;
  g_ask = g_handle = nullptr;
  delete g_command;
  delete g_save;
  delete g_block;
  delete g_file;
  g_block = g_file = nullptr;
  g_point = g_note = nullptr;
  g_command = g_save = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}
