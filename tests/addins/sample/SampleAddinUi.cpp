// The sample add-in's user interface: a user command that runs OMSAMPLE, a
// menu "Sample" at the second place of the menu bar with an item for it, and
// a toolbar "Sample" with a button for it (and an item given the command's
// name, which is refused). With OMBREL_SAMPLE_TRACE set the results go to that
// file.
#include "SampleAddinUi.h"

#include <om/omApplication_c.h>
#include <om/omClients.h>

#include <cstdio>
#include <cstdlib>

namespace
{
void traceResult(const char* step, int result)
{
  const char* path = std::getenv("OMBREL_SAMPLE_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "ui %s %d\n", step, result);
    std::fclose(file);
  }
}

const omUIState_e kState = omUIStateUIDrawingOpen;
const wchar_t* const kDefinition = L"ID_OMSAMPLE";

void addMenu(omApplication_c* application, const omString& id)
{
  omMenuItem_c* menu = nullptr;
  traceResult("menu", application->AddMenu(id, kState, 2, omString(L"Sample"), &menu));
  if (menu == nullptr)
    return;
  omMenuItem_c* item = nullptr;
  traceResult("menu item", menu->InsertMenuItem(id, omMenuItemTypeCommandItem, 1, omString(L"Sample line"),
                                                omString(kDefinition), &item));
  delete item;
  // The mistake an item's author may make: the command's name for the user command's ID.
  item = nullptr;
  traceResult("menu item by name", menu->InsertMenuItem(id, omMenuItemTypeCommandItem, 2, omString(L"By name"),
                                                        omString(L"OMSAMPLE"), &item));
  delete item;
  delete menu;
}

void addToolbar(omApplication_c* application, const omString& id)
{
  omToolbar_c* toolbar = nullptr;
  traceResult("toolbar", application->AddToolbar(id, kState, omString(L"Sample"), &toolbar));
  if (toolbar == nullptr)
    return;
  omToolbarItem_c* button = nullptr;
  traceResult("button", toolbar->InsertToolbarItem(id, omToolbarItemTypeButton, 1, omString(L"Sample line"),
                                                   omString(kDefinition), &button));
  delete button;
  delete toolbar;
}
}

void sampleAddUi(omApplication_c* application, const wchar_t* identifier)
{
  const omString id(identifier);
  omCreateCommandError_e error;
  omUserCommand_c* command = nullptr;
  traceResult("command", application->CreateUserCommand(id, omString(L"OMSAMPLE"), omString(L"^C^C_OMSAMPLE "),
                                                        omString(L"Draws the sample line"), omString(L""),
                                                        omString(L""), kState, &error, &command));
  delete command;
  addMenu(application, id);
  addToolbar(application, id);
}
