// An add-in that reaches the application's service objects through its
// client handles: its command OMSERVICES traces, one line each, what the
// file locations, the options, the line-style files, the macro settings,
// the colour picker, the main window and the zoom answer, into the file that
// OMBREL_SERVICES_TRACE names. OMBREL_SERVICES_FOLDER names a folder the
// add-in may write. Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// C linkage keeps the two entry points' names unmangled, so they can be looked up by name, and
// default visibility exports them even when the library is built with hidden symbols.
#define SERVICES_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kServicesId = L"ce0350c4-cd57-4dbf-9c28-091f55dce975";

// Both handles are owned here: connectToOmbrel sets them and disconnectFromOmbrel deletes them.
// The trace functions use g_application without a null check, so they may run only between the
// two.
omApplication_c* g_application = nullptr;
omCommand_c* g_command = nullptr;

// Opens, appends and closes for each line, so what was traced before a crash stays in the file.
// Without a path, or when the file can't be opened, the line is dropped silently.
void trace(const std::string& text)
{
  const char* path = std::getenv("OMBREL_SERVICES_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text.c_str());
    std::fclose(file);
  }
}

// Characters from 128 up become '?', which keeps the trace plain ASCII; a null text gives an empty
// string.
std::string narrow(const omString& text)
{
  std::string out;
  for (const wchar_t* c = text; c != nullptr && *c != 0; ++c)
    out += static_cast<char>(*c < 128 ? *c : '?');
  return out;
}

// Widens the folder's path byte by byte, which is right for ASCII paths only. With the variable
// unset, "temp" gives "/tmp/temp".
std::wstring folder(const wchar_t* name)
{
  const char* base = std::getenv("OMBREL_SERVICES_FOLDER");
  std::wstring path;
  for (const char* c = base != nullptr ? base : "/tmp"; *c != 0; ++c)
    path += static_cast<wchar_t>(*c);
  return path + L"/" + name;
}

void traceFileLocations()
{
  omSystemFiles_c* files = nullptr;
  if (g_application->GetSystemFiles(&files) != 1)
    return trace("system files failed");
  // Owns the client handle from here on, so it is freed however the function ends.
  std::unique_ptr<omSystemFiles_c> handle(files);
  const std::wstring temp = folder(L"temp");
  omString read;
  // The path goes in without a trailing slash; the script run test expects it back with one, as
  // "temp 1 1 <folder>/temp/".
  const int put = files->put_TempPath(omString(temp.c_str()));
  const int got = files->get_TempPath(&read);
  trace("temp " + std::to_string(put) + " " + std::to_string(got) + " " + narrow(read));
}

void traceOptions()
{
  omApplicationOptions_c* options = nullptr;
  if (g_application->GetApplicationOptions(&options) != 1)
    return trace("options failed");
  std::unique_ptr<omApplicationOptions_c> handle(options);
  omSetApplicationOptionResult_e set = static_cast<omSetApplicationOptionResult_e>(0);
  omGetApplicationOptionResult_e got = static_cast<omGetApplicationOptionResult_e>(0);
  long box = -1;
  options->SetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), 7, &set);
  // The first result has to be put into the line now, because the next call overwrites set.
  std::string line = "pickbox set " + std::to_string(set);
  // 500 is the value to be refused, and the read after it must still give 7: the expected line is
  // "pickbox set 1 refused 4 read 1 7".
  options->SetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), 500, &set);
  options->GetApplicationOptionInt16(static_cast<omApplicationOptionInt16_e>(46), &box, &got);
  trace(line + " refused " + std::to_string(set) + " read " + std::to_string(got) + " " + std::to_string(box));
}

void traceLineStyles()
{
  const std::wstring file = folder(L"styles.lin");
  bool made = false;
  const int first = g_application->CreateLineStyle(omString(L"DASHES"), omString(file.c_str()),
                                                   omString(L"Dashes, long"), omString(L"0.5,-0.25"), &made);
  // A comma in the name must be refused with 0. The list read next proves that nothing was written
  // for it, since only DASHES may appear in "linestyles 1 0 1 DASHES=Dashes, long".
  const int refused = g_application->CreateLineStyle(omString(L"A,B"), omString(file.c_str()), omString(L"comma"),
                                                     omString(L"1,-1"), &made);
  omStringArray names, descriptions;
  const int listed = g_application->GetLineStyleListFromFile(omString(file.c_str()), &names, &descriptions);
  std::string line = "linestyles " + std::to_string(first) + " " + std::to_string(refused) + " " +
                     std::to_string(listed);
  // Names and descriptions come in two arrays matched by index, so the loop stops at the shorter
  // one.
  for (unsigned int i = 0; i < names.getSize() && i < descriptions.getSize(); ++i)
    line += " " + narrow(names[i]) + "=" + narrow(descriptions[i]);
  trace(line);
}

// Each block traces its line only if its object was obtained, so a failure shows as a missing
// line, not as a "failed" one.
void traceMacrosAndPicker()
{
  omMacroManager_c* macros = nullptr;
  if (g_application->GetMacroManager(&macros) == 1) {
    std::unique_ptr<omMacroManager_c> handle(macros);
    omString path;
    macros->get_SavePath(&path);
    trace("macro path " + narrow(path));
  }
  omColorPicker_c* picker = nullptr;
  if (g_application->CreateColorPicker(true, false, &picker) == 1) {
    std::unique_ptr<omColorPicker_c> handle(picker);
    // Starts at -1 so that the expected 0 can only come from GetParent, showing that the refused
    // parent was not kept.
    long parent = -1;
    const int refused = picker->SetParent(0x1234);
    picker->GetParent(&parent);
    trace("picker parent " + std::to_string(refused) + " " + std::to_string(parent));
  }
  omOMWindow_c* window = nullptr;
  if (g_application->GetMainWindow(&window) == 1) {
    std::unique_ptr<omOMWindow_c> handle(window);
    long height = 0, width = 0;
    const int size = window->GetFrameSize(&height, &width);
    // The size itself depends on the run, so only whether both sides are positive is traced.
    trace("window " + std::to_string(size) + " " + std::string(height > 0 && width > 0 ? "sized" : "unsized"));
  }
}

void traceZoom()
{
  // Corners are passed as arrays of numbers: first is (0,0), second is (50,40), and single is one
  // number short of a point.
  omDoubleArray first, second, single;
  first.add(0);
  first.add(0);
  second.add(50);
  second.add(40);
  single.add(1);
  // Range 0 is expected to succeed even with the incomplete corners, while range 2 must refuse
  // them, hence "zoom 1 1 0 state 1".
  const int extents = g_application->Zoom(static_cast<omZoomRange_e>(0), single, single);
  const int window = g_application->Zoom(static_cast<omZoomRange_e>(2), first, second);
  const int tooFew = g_application->Zoom(static_cast<omZoomRange_e>(2), single, second);
  omWindowState_e state = static_cast<omWindowState_e>(-1);
  // Only the call's result is traced, not the state it reads.
  const int got = g_application->get_WindowState(&state);
  trace("zoom " + std::to_string(extents) + " " + std::to_string(window) + " " + std::to_string(tooFew) +
        " state " + std::to_string(got));
}

// Kept objects compare the same through two handles; colour pickers are new each time.
void traceIdentity()
{
  omSystemFiles_c *files1 = nullptr, *files2 = nullptr;
  omApplicationOptions_c *options1 = nullptr, *options2 = nullptr;
  omColorPicker_c *picker1 = nullptr, *picker2 = nullptr;
  g_application->GetSystemFiles(&files1);
  g_application->GetSystemFiles(&files2);
  g_application->GetApplicationOptions(&options1);
  g_application->GetApplicationOptions(&options2);
  g_application->CreateColorPicker(false, false, &picker1);
  g_application->CreateColorPicker(false, false, &picker2);
  // The handles are taken over before the null check, so those that were obtained are freed even
  // when another is missing.
  std::unique_ptr<omSystemFiles_c> f1(files1), f2(files2);
  std::unique_ptr<omApplicationOptions_c> o1(options1), o2(options2);
  std::unique_ptr<omColorPicker_c> p1(picker1), p2(picker2);
  if (!files1 || !files2 || !options1 || !options2 || !picker1 || !picker2)
    return trace("identity failed");
  // IsSame looks at the object behind a handle, as each pair here is two separate fetches: 1 is
  // expected for files and options, 0 for the two pickers.
  trace("same files " + std::to_string(files1->IsSame(files2)) + " options " +
        std::to_string(options1->IsSame(options2)) + " pickers " + std::to_string(picker1->IsSame(picker2)));
}

void onServicesCommand(void*)
{
  traceFileLocations();
  traceOptions();
  traceLineStyles();
  traceMacrosAndPicker();
  traceZoom();
  traceIdentity();
}
}

// Takes ownership of the application handle and deletes one kept from an earlier connection. A
// call with connect false or no application is turned down and changes nothing.
SERVICES_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omCreateCommandError_e error;
  // Failing to create the command does not fail the connection; the trace then holds "connected"
  // and none of the command's lines.
  if (g_application->CreateCommand(omString(kServicesId), omString(L"OMSERVICES"), &error, &g_command) == 1 &&
      g_command != nullptr)
    g_command->RegisterExecuteNotify(nullptr, &onServicesCommand);
  trace("connected");
  return true;
}

// The command handle was obtained through the application handle and is deleted before it. Setting
// both to null makes a repeated call harmless, since deleting null does nothing.
SERVICES_EXPORT bool disconnectFromOmbrel()
{
  delete g_command;
  g_command = nullptr;
  delete g_application;
  g_application = nullptr;
  return true;
}
