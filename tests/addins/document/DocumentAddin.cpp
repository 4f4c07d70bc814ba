// An add-in over the document's drawing-wide operations, written from the
// client headers alone: command options, units, registered applications,
// the clean-up, saves with both save hooks, a copy run as a command, and
// idle notices, the last of which ends the program. Each call and what it answered goes to the trace file that
// OMBREL_DOCUMENT_TRACE names; the drawing is saved to OMBREL_DOCUMENT_FILE.
// Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <cstdarg>
#include <cwchar>
#include <memory>

#define DOCUMENT_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kAddinId = L"2b8e6d14-5f0a-4c3e-9a71-0d4f6b2c8e93";
// Option numbers of the command option enumerations.
const int kDimensionScale = 35;  // double DIMSCALE
const int kAlternateZeros = 1;   // 8-bit DIMALTZ
const int kUserText1 = 19;       // string USERS1
const int kDecimal = 2;          // length type
const int kMillimetres = 8;      // scale unit
const int kLayersBit = 4;        // clean-up mask
const int kDxfOption = 25;       // save-as option: exchange format, newest version
const int kDefaultFormat = 23;   // save-as option: the program's default format
const int kIdleRequests = 70000;

omApplication_c* g_application = nullptr;
omCommand_c* g_document = nullptr;
omCommand_c* g_idle = nullptr;
omCommand_c* g_exit = nullptr;
omCommand_c* g_lisp = nullptr;
omCommand_c* g_saveExit = nullptr;
omCommand_c* g_layout = nullptr;
omCommand_c* g_recover = nullptr;
// The drawing whose hooks stay registered for the rest of the run.
omDocument_c* g_hooked = nullptr;
long g_idleNotices = 0;

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void trace(const char* format, ...)
{
  const char* path = std::getenv("OMBREL_DOCUMENT_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    va_list args;
    va_start(args, format);
    std::vfprintf(file, format, args);
    va_end(args);
    std::fputc('\n', file);
    std::fclose(file);
  }
}

void onSavePre(void*, const omString& name, omDocumentSaveAsOption_e option)
{
  trace("pre-save %d %ls", static_cast<int>(option), static_cast<wchar_t*>(name));
}

void onSavePost(void*) { trace("post-save"); }

void onStringOption(void*, omCommandOptionString_e option) { trace("string option %d", static_cast<int>(option)); }

void hook(omDocument_c* document)
{
  document->RegisterFileSavePreNotify(nullptr, &onSavePre);
  document->RegisterFileSavePostNotify(nullptr, &onSavePost);
  document->RegisterCommandOptionStringChangeNotify(nullptr, &onStringOption);
}

void setOptions(omDocument_c* document)
{
  omSetCommandOptionResult_e result = omSetCommandOptionResult_e(0);
  int answer = document->SetCommandOptionDouble(omCommandOptionDouble_e(kDimensionScale), 2.5, &result);
  trace("DIMSCALE %d %d", answer, static_cast<int>(result));
  answer = document->SetCommandOptionInt8(omCommandOptionInt8_e(kAlternateZeros), 300, &result);
  trace("8-bit 300 %d %d", answer, static_cast<int>(result));
  answer = document->SetCommandOptionString(omCommandOptionString_e(kUserText1), omString(L"x"), &result);
  trace("USERS1 %d %d", answer, static_cast<int>(result));
}

void setUnits(omDocument_c* document)
{
  trace("length units %d",
        document->SetLengthUnitExpression(omLengthType_e(kDecimal), omUnitPrecision_e(3)));
  trace("scale unit millimetres %d", document->put_ScaleUnit(omScaleUnit_e(kMillimetres)));
  // A scale unit outside the table is written as inches.
  trace("scale unit 25 %d", document->put_ScaleUnit(omScaleUnit_e(25)));
  omScaleUnit_e unit = omScaleUnit_e(0);
  document->get_ScaleUnit(&unit);
  trace("scale unit read %d", static_cast<int>(unit));
  trace("scale unit millimetres again %d", document->put_ScaleUnit(omScaleUnit_e(kMillimetres)));
}

void readApplications(omDocument_c* document)
{
  omStringArray names;
  const int answer = document->GetRegisteredApplications(&names);
  for (unsigned int i = 0; i < names.getSize(); ++i)
    trace("registered %ls", static_cast<wchar_t*>(names[i]));
  trace("registered applications %d %u", answer, names.getSize());
}

void saveTwice(omDocument_c* document)
{
  const char* file = std::getenv("OMBREL_DOCUMENT_FILE");
  if (file == nullptr)
    return;
  wchar_t path[1024];
  std::swprintf(path, 1024, L"%s", file);
  for (int round = 1; round <= 2; ++round) {
    omDocumentSaveError_e error = omDocumentSaveError_e(1);
    const int answer = document->SaveAs(omString(path), omDocumentSaveAsOption_e(kDxfOption), &error);
    trace("save %d %d %d", round, answer, static_cast<int>(error));
  }
}

// OMDOCUMENT: the calls of the add-in on the active drawing, in order.
void onDocumentCommand(void*)
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || document == nullptr) {
    trace("no drawing");
    return;
  }
  delete g_hooked;
  g_hooked = document;
  hook(document);
  setOptions(document);
  setUnits(document);
  readApplications(document);
  trace("clean %d", document->Clean(kLayersBit, false));
  omWindowState_e before = omWindowState_e(-1);
  omWindowState_e after = omWindowState_e(-2);
  g_application->get_WindowState(&before);
  const int unknownState = g_application->put_WindowState(omWindowState_e(3));
  g_application->get_WindowState(&after);
  trace("window state 3 %d unchanged %d", unknownState, before == after ? 1 : 0);
  omPrintManager_c* first = nullptr;
  omPrintManager_c* second = nullptr;
  const int got = g_application->GetPrintManager(&first) + g_application->GetPrintManager(&second);
  trace("print managers %d same %d", got, first != nullptr && second != nullptr ? first->IsSame(second) : -1);
  delete first;
  delete second;
  omRunCommandError_e error = omRunCommandError_e(-1);
  const int copied = g_application->RunCommand(omString(L"_COPY _L  0,0 0,300 "), true, &error);
  trace("copy %d %d", copied, static_cast<int>(error));
  saveTwice(document);
  trace("saved twice");
}

// The value of an expression as the trace shows it: its type, then the
// number, the truth or the count of a list's elements.
void traceLisp(omDocument_c* document, const wchar_t* expression)
{
  omLispParameter_c* value = nullptr;
  const int answer = document->InvokeLisp(omString(expression), &value);
  omLispParameterType_e type = omLispParameterType_e(0);
  double number = 0;
  omObjectPtrArray elements;
  if (value != nullptr)
    value->get_Type(&type);
  if (value != nullptr && value->GetDouble(&number) == 1)
    trace("lisp %ls %d %d %.1f", expression, answer, static_cast<int>(type), number);
  else if (value != nullptr && value->GetList(&elements) == 1)
    trace("lisp %ls %d %d list %u", expression, answer, static_cast<int>(type), elements.getSize());
  else
    trace("lisp %ls %d %d", expression, answer, static_cast<int>(type));
  for (unsigned int i = 0; i < elements.getSize(); ++i)
    delete static_cast<omLispParameter_c*>(elements[i]);
  delete value;
}

// OMDOCUMENTLISP: values of LISP expressions evaluated in the drawing.
void onLispCommand(void*)
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || document == nullptr)
    return;
  for (const wchar_t* expression : {L"(+ 1 2)", L"(getvar \"LTSCALE\")", L"(list 1 2)", L"T", L"(car 5)"})
    traceLisp(document, expression);
  delete document;
}

// OMDOCUMENTSAVEEXIT: saves the changed drawing under a new name; the
// script's exit after it has nothing left to ask about.
void onSaveExitCommand(void*)
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || document == nullptr)
    return;
  const char* file = std::getenv("OMBREL_DOCUMENT_FILE");
  wchar_t path[1024];
  std::swprintf(path, 1024, L"%s", file != nullptr ? file : "");
  bool dirty = false;
  document->IsDirty(&dirty);
  trace("dirty before %d", dirty ? 1 : 0);
  omDocumentSaveError_e error = omDocumentSaveError_e(1);
  const int answer = document->SaveAs(omString(path), omDocumentSaveAsOption_e(kDxfOption), &error);
  document->IsDirty(&dirty);
  trace("saved %d %d dirty %d", answer, static_cast<int>(error), dirty ? 1 : 0);
  // The program's own default format (an exchange file here).
  std::swprintf(path, 1024, L"%s.default", file != nullptr ? file : "");
  error = omDocumentSaveError_e(1);
  const int saved = document->SaveAs(omString(path), omDocumentSaveAsOption_e(kDefaultFormat), &error);
  trace("default format %d %d", saved, static_cast<int>(error));
  delete document;
}

// The current layout as the document reads it.
void traceLayout(omDocument_c* document, const char* when)
{
  omString name;
  omGetCommandOptionResult_e read = omGetCommandOptionResult_e(0);
  const int answer = document->GetCommandOptionString(omCommandOptionString_CTAB, &name, &read);
  trace("ctab %s %d %d %ls", when, answer, static_cast<int>(read), static_cast<wchar_t*>(name));
}

// OMDOCUMENTCTAB: reads the current layout, makes a sheet current by its
// name, refuses a name of no layout, and goes back to the model.
void onLayoutCommand(void*)
{
  omDocument_c* document = nullptr;
  if (g_application->GetActiveDocument(&document) != 1 || document == nullptr)
    return;
  traceLayout(document, "first");
  for (const wchar_t* name : {L"Layout1", L"No such layout", L"Model"}) {
    omSetCommandOptionResult_e result = omSetCommandOptionResult_e(0);
    const int answer = document->SetCommandOptionString(omCommandOptionString_CTAB, omString(name), &result);
    trace("ctab set %ls %d %d", name, answer, static_cast<int>(result));
    traceLayout(document, "then");
  }
  delete document;
}

// A copy of the file under the name with the suffix.
void copyFile(const char* from, const char* suffix)
{
  char to[1024];
  std::snprintf(to, sizeof to, "%s%s", from, suffix);
  std::FILE* in = std::fopen(from, "rb");
  std::FILE* out = in != nullptr ? std::fopen(to, "wb") : nullptr;
  char buffer[4096];
  for (std::size_t n; out != nullptr && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
    std::fwrite(buffer, 1, n, out);
  if (out != nullptr)
    std::fclose(out);
  if (in != nullptr)
    std::fclose(in);
}

// OMDOCUMENTRECOVER: recovers the drawing OMBREL_DOCUMENT_FILE names, then
// the same drawing under a standards file's name; traces each result, the
// counts, the number of messages and the open drawings after it.
void onRecoverCommand(void*)
{
  const char* file = std::getenv("OMBREL_DOCUMENT_FILE");
  if (file == nullptr)
    return;
  copyFile(file, ".dws");
  for (const char* suffix : {"", ".dws"}) {
    wchar_t path[1024];
    std::swprintf(path, 1024, L"%s%s", file, suffix);
    long entities = -1, errors = -1, fixes = -1;
    omStringArray messages;
    omDocument_c* recovered = nullptr;
    const int answer = g_application->Recover(omString(path), &entities, &errors, &fixes, &messages, &recovered);
    omObjectPtrArray documents;
    g_application->GetDocuments(&documents);
    trace("recover%s %d %ld %ld %ld messages %u documents %u", suffix, answer, entities, errors, fixes,
          messages.getSize(), documents.getSize());
    for (unsigned int i = 0; i < documents.getSize(); ++i)
      delete static_cast<omDocument_c*>(documents[i]);
    delete recovered;
  }
}

// The last of the idle notices ends the run through the application.
void onIdle(void*)
{
  if (++g_idleNotices != kIdleRequests)
    return;
  trace("idle notices %ld", g_idleNotices);
  trace("exit %d", g_application->ExitApplication());
}

// OMDOCUMENTIDLE: asks for the idle notices, which come once the script has ended.
void onIdleCommand(void*)
{
  int refused = 0;
  for (int i = 0; i < kIdleRequests; ++i)
    refused += g_application->RegisterOnIdleNotify() == 1 ? 0 : 1;
  trace("idle requests %d refused %d", kIdleRequests, refused);
}

// OMDOCUMENTEXIT: ends the program through the application.
void onExitCommand(void*) { trace("exit %d", g_application->ExitApplication()); }

omCommand_c* command(const wchar_t* name, void (*callback)(void*))
{
  omCreateCommandError_e error;
  omCommand_c* made = nullptr;
  if (g_application->CreateCommand(omString(kAddinId), omString(name), &error, &made) == 1 && made != nullptr)
    made->RegisterExecuteNotify(nullptr, callback);
  return made;
}
} // namespace

DOCUMENT_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  g_document = command(L"OMDOCUMENT", &onDocumentCommand);
  g_idle = command(L"OMDOCUMENTIDLE", &onIdleCommand);
  g_exit = command(L"OMDOCUMENTEXIT", &onExitCommand);
  g_lisp = command(L"OMDOCUMENTLISP", &onLispCommand);
  g_saveExit = command(L"OMDOCUMENTSAVEEXIT", &onSaveExitCommand);
  g_layout = command(L"OMDOCUMENTCTAB", &onLayoutCommand);
  g_recover = command(L"OMDOCUMENTRECOVER", &onRecoverCommand);
  g_application->RegisterOnIdleNotify(nullptr, &onIdle);
  trace("connected");
  return true;
}

DOCUMENT_EXPORT bool disconnectFromOmbrel()
{
  trace("disconnected after %ld idle notices", g_idleNotices);
  delete g_document;
  delete g_idle;
  delete g_exit;
  delete g_lisp;
  delete g_saveExit;
  delete g_layout;
  delete g_recover;
  delete g_hooked;
  delete g_application;
  g_document = g_idle = g_exit = g_lisp = g_saveExit = g_layout = g_recover = nullptr;
  g_hooked = nullptr;
  g_application = nullptr;
  return true;
}
