// A minimal C++ add-in: a command HELLO that draws a line, and a menu item
// that runs it. Built with the client headers and the two add-in libraries only.
#include <om/omClients.h>

#define ADDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
const wchar_t* const kId = L"0a6b3c9e-52d1-4f7a-9c4e-3d2b1a0f8e71";
omApplication_c* g_application = nullptr;
omCommand_c* g_hello = nullptr;

void onHello(void*)
{
  omRunCommandError_e error;
  g_application->RunCommand(omString(L"_LINE 0,0 30,40  "), true, &error);
}

// A menu "Hello" whose item runs HELLO. A menu item takes the ID of a user
// command (GetID: "ID_HELLO"), not the name of a command.
void addMenu()
{
  omCreateCommandError_e error;
  omUserCommand_c* command = nullptr;
  omMenuItem_c* menu = nullptr;
  omMenuItem_c* item = nullptr;
  omString id;
  if (g_application->CreateUserCommand(omString(kId), omString(L"HELLO"), omString(L"^C^C_HELLO "),
                                       omString(L"Draws a line"), omString(L""), omString(L""),
                                       omUIStateUIDrawingOpen, &error, &command) == 1 &&
      command->GetID(&id) == 1 &&
      g_application->AddMenu(omString(kId), omUIStateUIDrawingOpen, 2, omString(L"Hello"), &menu) == 1)
    menu->InsertMenuItem(omString(kId), omMenuItemTypeCommandItem, 1, omString(L"Draw a line"), id, &item);
  delete item;
  delete menu;
  delete command;
}
}

// Called once the library is loaded; the add-in owns the application handle.
ADDIN_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  g_application = application;
  omCreateCommandError_e error;
  if (g_application->CreateCommand(omString(kId), omString(L"HELLO"), &error, &g_hello) != 1)
    return false;
  g_hello->RegisterExecuteNotify(nullptr, &onHello);
  addMenu();
  return true;
}

// Called before the library is unloaded; true lets the host unload it.
ADDIN_EXPORT bool disconnectFromOmbrel()
{
  delete g_hello;
  delete g_application;
  g_hello = nullptr;
  g_application = nullptr;
  return true;
}
