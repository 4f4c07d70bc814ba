// A C++ add-in: exports the two entries the host calls and keeps the
// application handle it is given. It makes the command OMSAMPLE, which draws
// a line through RunCommand, the command OMSAMPLEDRAW, which draws and edits
// a line through the object model and saves the drawing to the DXF file
// OMBREL_SAMPLE_DRAWING names, the command OMSAMPLECLOSE, which closes the
// active drawing after saving it, the command OMSAMPLERUN, which runs the
// command texts OMBREL_SAMPLE_RUN names, the command OMSAMPLEDOCS, which opens
// and makes drawings, and the LISP function omsample-add in every
// drawing; with OMBREL_SAMPLE_TRACE set it writes what happens to that file.
// Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

#include "SampleAddinUi.h"

#define SAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

// SampleAddinExport.cpp: the command OMSAMPLEEXPORT.
void sampleExportCommands(omApplication_c* application);
void sampleExportRelease();

namespace
{
const wchar_t* const kSampleId = L"6f1c2a4e-93b7-4d0a-8e51-2b7c9d3f0a15";

omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;
omCommand_c* g_once = nullptr;
omCommand_c* g_draw = nullptr;
omCommand_c* g_close = nullptr;
omCommand_c* g_run = nullptr;
omCommand_c* g_documents = nullptr;
// The drawings whose appends the add-in follows (their handles carry the hooks).
omDocument_c* g_followed[16] = {};

void trace(const char* text, const wchar_t* detail)
{
  const char* path = std::getenv("OMBREL_SAMPLE_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    if (detail != nullptr)
      std::fprintf(file, "%s %ls\n", text, detail);
    else
      std::fprintf(file, "%s\n", text);
    std::fclose(file);
  }
}

// OMSAMPLE: a line from 0,0 to 10,10 through the host's LINE command.
void onSampleCommand(void*)
{
  omRunCommandError_e error;
  const int result = g_application->RunCommand(omString(L"_LINE 0,0 10,10  "), true, &error);
  trace(result == 1 ? "OMSAMPLE drew" : "OMSAMPLE failed", nullptr);
}

// The layer OMSAMPLEDRAW puts its line on (the script makes it).
const wchar_t* const kDrawLayer = L"OMSAMPLE";
// The save-as option of a DXF file of the newest version.
const int kDxfOption = 25;

// OMSAMPLEDRAW: a line 0,0 to 100,50 from the model's sketch manager, its
// length traced, its first point moved to 10,10, put on kDrawLayer, and the
// drawing saved. The first step that does not answer 1 is traced.
int drawAndSave()
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1)
    return 1;
  std::unique_ptr<omDocument_c> documentHandle(document);
  omModel_c* model = nullptr;
  if (document->GetModel(&model) != 1)
    return 2;
  std::unique_ptr<omModel_c> modelHandle(model);
  omSketchManager_c* sketch = nullptr;
  if (model->GetSketchManager(&sketch) != 1)
    return 3;
  std::unique_ptr<omSketchManager_c> sketchHandle(sketch);
  omLine_c* line = nullptr;
  if (sketch->InsertLine(0, 0, 0, 100, 50, 0, &line) != 1)
    return 4;
  std::unique_ptr<omLine_c> lineHandle(line);
  double length = 0;
  if (line->GetLength(&length) != 1)
    return 5;
  char text[64];
  std::snprintf(text, sizeof text, "OMSAMPLEDRAW length %.4f", length);
  trace(text, nullptr);
  if (line->SetFirstPoint(10, 10, 0) != 1 || line->put_Layer(omString(kDrawLayer)) != 1)
    return 6;
  const char* path = std::getenv("OMBREL_SAMPLE_DRAWING");
  if (path == nullptr || *path == '\0')
    return 7;
  wchar_t target[1024];
  std::swprintf(target, 1024, L"%s", path);
  omDocumentSaveError_e saved = static_cast<omDocumentSaveError_e>(1);
  if (document->SaveAs(omString(target), static_cast<omDocumentSaveAsOption_e>(kDxfOption), &saved) != 1)
    return 8;
  return saved == static_cast<omDocumentSaveError_e>(0) ? 0 : 9;
}

void onDrawCommand(void*)
{
  char text[32];
  std::snprintf(text, sizeof text, "OMSAMPLEDRAW step %d", drawAndSave());
  trace(text, nullptr);
}

// OMSAMPLEONCE: its newest hook removes the command while it runs; the
// older hook still runs for this run, and the command is gone afterwards.
void onOnceRemove(void*)
{
  trace(g_application->RemoveCommand(g_once) == 1 ? "OMSAMPLEONCE removed" : "OMSAMPLEONCE kept", nullptr);
}

void onOnceAfter(void*)
{
  omString name;
  const int answer = g_once->GetName(&name);
  trace(answer == 2 ? "OMSAMPLEONCE after, command gone" : "OMSAMPLEONCE after", nullptr);
}

// The number of open drawings, -1 when the application does not answer.
int documentCount()
{
  omObjectPtrArray documents;
  if (g_application->GetDocuments(&documents) != 1)
    return -1;
  const int count = static_cast<int>(documents.getSize());
  for (unsigned int i = 0; i < documents.getSize(); ++i)
    delete documents[i];
  return count;
}

// OMSAMPLECLOSE: closes the active drawing, saving it first; traces the
// result and the drawings open before and after.
void onCloseCommand(void*)
{
  omDocument_c* document = nullptr;
  omString path;
  if (g_application->GetActiveDocument(&document) != 1 || document->GetPathName(&path) != 1) {
    delete document;
    trace("OMSAMPLECLOSE no drawing", nullptr);
    return;
  }
  delete document;
  const int before = documentCount();
  const int result = g_application->CloseDocument(path, true);
  char text[64];
  std::snprintf(text, sizeof text, "OMSAMPLECLOSE %d %d %d", result, before, documentCount());
  trace(text, nullptr);
}

// OMSAMPLERUN: runs each command text of OMBREL_SAMPLE_RUN (separated by
// "|") through RunCommand; traces each result and error.
void onRunCommand(void*)
{
  const char* texts = std::getenv("OMBREL_SAMPLE_RUN");
  for (const char* text = texts; text != nullptr && *text != '\0';) {
    const char* end = std::strchr(text, '|');
    const int length = end != nullptr ? static_cast<int>(end - text) : static_cast<int>(std::strlen(text));
    wchar_t wide[512];
    std::swprintf(wide, sizeof wide / sizeof wide[0], L"%.*s", length, text);
    omRunCommandError_e error = omRunCommandError_e(-1);
    const int result = g_application->RunCommand(omString(wide), true, &error);
    char line[64];
    std::snprintf(line, sizeof line, "OMSAMPLERUN %d %d", result, static_cast<int>(error));
    trace(line, nullptr);
    text = end != nullptr ? end + 1 : nullptr;
  }
}

// OMSAMPLEDOCS: opens the drawing OMBREL_SAMPLE_FILE names without a window,
// makes a new drawing from it as a template, and asks for a template by a
// bare name; traces each result with the open drawings' count after it; then
// recovers the drawing and traces what the recovery counted.
void onDocumentsCommand(void*)
{
  const char* file = std::getenv("OMBREL_SAMPLE_FILE");
  if (file == nullptr)
    return;
  wchar_t path[512];
  std::swprintf(path, sizeof path / sizeof path[0], L"%s", file);
  omDocument_c* document = nullptr;
  const int held = g_application->OpenDocument2(omString(path), omDocumentOpenOption_e(3), omEncoding_e(0), &document);
  omString name;
  const int named = document != nullptr ? document->GetPathName(&name) : -1;
  delete document;
  document = nullptr;
  const int count = documentCount();
  const int made = g_application->NewDocument(omString(path), &document);
  delete document;
  document = nullptr;
  const int countAfterNew = documentCount();
  const int bare = g_application->NewDocument(omString(L"no-such-template.dwt"), &document);
  delete document;
  document = nullptr;
  char line[96];
  std::snprintf(line, sizeof line, "OMSAMPLEDOCS %d %d %d %d %d %d", held, named, count, made, countAfterNew, bare);
  trace(line, nullptr);
  long entities = -1, errors = -1, fixes = -1;
  omStringArray messages;
  const int recovered = g_application->Recover(omString(path), &entities, &errors, &fixes, &messages, &document);
  delete document;
  std::snprintf(line, sizeof line, "OMSAMPLEDOCS recovered %d %ld %ld %ld %d", recovered, entities, errors, fixes,
                documentCount());
  trace(line, nullptr);
}

// (omsample-add a b): the sum of two integers, nil for anything else.
void onSampleAdd(void* context)
{
  omLispFunction_c* function = static_cast<omLispFunction_c*>(context);
  omObjectPtrArray arguments;
  function->GetArguments(&arguments);
  long sum = 0;
  bool numbers = arguments.getSize() == 2;
  for (unsigned int i = 0; numbers && i < arguments.getSize(); ++i) {
    long value = 0;
    numbers = static_cast<omLispParameter_c*>(arguments[i])->GetInteger(&value) == 1;
    sum += value;
  }
  for (unsigned int i = 0; i < arguments.getSize(); ++i)
    delete arguments[i];
  omLispParameter_c* result = nullptr;
  if (function->CreateReturnValue(&result) != 1)
    return;
  if (numbers)
    result->SetToInteger(sum);
  else
    result->SetToNil();
  function->SetReturnValue(result);
  delete result;
}

// Makes omsample-add in a drawing (once: a second time answers error 1).
void addLispFunction(omDocument_c* document)
{
  if (document == nullptr)
    return;
  omCreateCommandError_e error;
  omLispFunction_c* function = nullptr;
  if (document->CreateLispFunction(omString(kSampleId), omString(L"omsample-add"), &error, &function) == 1 &&
      function != nullptr) {
    // The handle stays the add-in's for the life of the drawing.
    function->RegisterExecuteFunctionNotify(function, &onSampleAdd);
  } else {
    delete function;
  }
}

// Each appended object comes as a handle of its own class: a line as an
// omLine_c, traced with its type code, handle, layer, box and length.
void traceLine(omObject* object, omLine_c* line)
{
  omString handle;
  omString layer;
  double box[6] = {};
  double length = 0;
  if (line->get_Handle(&handle) != 1 || line->get_Layer(&layer) != 1 ||
      line->GetBoundingBox(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]) != 1 ||
      line->GetLength(&length) != 1) {
    trace("appended a line, unreadable", nullptr);
    return;
  }
  char text[256];
  std::snprintf(text, sizeof text, "appended a line %d %ls %ls %g,%g,%g %g,%g,%g %.4f",
                static_cast<int>(object->getOmType()), static_cast<wchar_t*>(handle),
                static_cast<wchar_t*>(layer), box[0], box[1], box[2], box[3], box[4], box[5], length);
  trace(text, nullptr);
}

void onAppend(void*, omObject* object, bool appended)
{
  if (omLine_c* line = dynamic_cast<omLine_c*>(object)) {
    if (appended)
      traceLine(object, line);
  }
  delete object;
}

void follow(omDocument_c* document)
{
  for (omDocument_c*& slot : g_followed) {
    if (slot == nullptr) {
      slot = document;
      document->RegisterObjectAppendNotify(nullptr, &onAppend);
      return;
    }
  }
  delete document;
}

void onDocument(void*, omDocument_c* document)
{
  addLispFunction(document);
  follow(document);
}

// The command notices, when OMBREL_SAMPLE_COMMANDS is set: name and whether a document came.
void traceCommand(const char* what, const omString& name, omDocument_c* document)
{
  const char* wanted = std::getenv("OMBREL_SAMPLE_COMMANDS");
  if (wanted != nullptr && *wanted != '\0') {
    char text[64];
    std::snprintf(text, sizeof text, "command %s%s", what, document != nullptr ? "" : " without a document");
    trace(text, static_cast<wchar_t*>(name));
  }
  delete document;
}

void onCommandPre(void*, const omString& name, omDocument_c* document) { traceCommand("pre", name, document); }
void onCommandPost(void*, const omString& name, omDocument_c* document) { traceCommand("post", name, document); }
void onCommandCancel(void*, const omString& name, omDocument_c* document) { traceCommand("cancel", name, document); }

void onActiveDocumentChanged(void*)
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) == 1)
    addLispFunction(document);
  delete document;
}

// The drawing open when the add-in connects is followed too.
void followActiveDocument()
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) == 1 && document != nullptr)
    follow(document);
  else
    delete document;
}

void makeCommandAndFunctions()
{
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kSampleId), omString(L"OMSAMPLE"), &error, &g_command) == 1 &&
      g_command != nullptr)
    g_command->RegisterExecuteNotify(nullptr, &onSampleCommand);
  if (g_application->CreateCommand(omString(kSampleId), omString(L"OMSAMPLEDRAW"), &error, &g_draw) == 1 &&
      g_draw != nullptr)
    g_draw->RegisterExecuteNotify(nullptr, &onDrawCommand);
  if (g_application->CreateCommand(omString(kSampleId), omString(L"OMSAMPLEONCE"), &error, &g_once) == 1 &&
      g_once != nullptr) {
    g_once->RegisterExecuteNotify(nullptr, &onOnceAfter);
    g_once->RegisterExecuteNotify(nullptr, &onOnceRemove);
  }
  if (g_application->CreateCommand(omString(kSampleId), omString(L"OMSAMPLECLOSE"), &error, &g_close) == 1 &&
      g_close != nullptr)
    g_close->RegisterExecuteNotify(nullptr, &onCloseCommand);
  if (g_application->CreateCommand(omString(kSampleId), omString(L"OMSAMPLERUN"), &error, &g_run) == 1 &&
      g_run != nullptr)
    g_run->RegisterExecuteNotify(nullptr, &onRunCommand);
  if (g_application->CreateCommand(omString(kSampleId), omString(L"OMSAMPLEDOCS"), &error, &g_documents) == 1 &&
      g_documents != nullptr)
    g_documents->RegisterExecuteNotify(nullptr, &onDocumentsCommand);
  g_application->RegisterFileNewNotify(nullptr, &onDocument);
  g_application->RegisterFileOpenPostNotify(nullptr, &onDocument);
  g_application->RegisterActiveDocumentChangedNotify(nullptr, &onActiveDocumentChanged);
  g_application->RegisterCommandPreNotify(nullptr, &onCommandPre);
  g_application->RegisterCommandPostNotify(nullptr, &onCommandPost);
  g_application->RegisterCommandCancelNotify(nullptr, &onCommandCancel);
  onActiveDocumentChanged(nullptr);
  followActiveDocument();
}
}

// Connects with the application handle, which the add-in owns from now on,
// and asks for the application's version as its first call.
SAMPLE_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omString version;
  if (g_application->GetVersion(&version) != 1)
    return false;
  trace("connected", version);
  makeCommandAndFunctions();
  sampleExportCommands(g_application);
  sampleAddUi(g_application, kSampleId);
  return true;
}

// Lets the host unload the library once the handles are given back.
SAMPLE_EXPORT bool disconnectFromOmbrel()
{
  trace("disconnected", nullptr);
  sampleExportRelease();
  delete g_command;
  g_command = nullptr;
  delete g_once;
  g_once = nullptr;
  delete g_draw;
  g_draw = nullptr;
  delete g_close;
  g_close = nullptr;
  delete g_run;
  g_run = nullptr;
  delete g_documents;
  g_documents = nullptr;
  for (omDocument_c*& slot : g_followed) {
    delete slot;
    slot = nullptr;
  }
  delete g_application;
  g_application = nullptr;
  return true;
}

// What a call through the kept handle answers now: 1 while the application
// lives, 2 once it is gone, -1 without a handle.
SAMPLE_EXPORT int sampleAddinProbe()
{
  if (g_application == nullptr)
    return -1;
  bool visible = false;
  return g_application->get_Visible(&visible);
}
