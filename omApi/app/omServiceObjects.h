// The service objects the application object makes on first request (each
// its child, deleted with it) and the service commands it registers.
#pragma once

#include <memory>

class omDrawingSupportFiles_o;
class omInterfaceFiles_o;
class omMacroManager_o;
class omMathUtility_o;
class omOMWindow_o;
class omOptionEvents;
class omServiceCommands;
class omSystemFiles_o;

class omServiceObjects
{
public:
  omServiceObjects();
  ~omServiceObjects();
  omServiceObjects(const omServiceObjects&) = delete;
  omServiceObjects& operator=(const omServiceObjects&) = delete;

  omSystemFiles_o* systemFiles = nullptr;
  omDrawingSupportFiles_o* drawingSupportFiles = nullptr;
  omInterfaceFiles_o* interfaceFiles = nullptr;
  omMacroManager_o* macroManager = nullptr;
  omOMWindow_o* mainWindow = nullptr;
  omMathUtility_o* mathUtility = nullptr;

private:
  std::unique_ptr<omServiceCommands> m_commands;
  std::unique_ptr<omOptionEvents> m_optionEvents;
};
