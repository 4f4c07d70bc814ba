// The module's own commands: "_OMSCRIPTRUNNER" runs a script file,
// "_ADDINS" lists the add-ins and their state.
#pragma once

#include <QString>

class CKrDocument;
class omCommandScript;
class omCommandAddinMgr;

class omCommandScript
{
public:
  // Hands the file to the document's script engine; its answer.
  static bool RunScript(CKrDocument* document, const QString& path);
};

// Registers the commands with the kit's command stack for its life.
class omModuleCommands
{
public:
  omModuleCommands();
  ~omModuleCommands();
  omModuleCommands(const omModuleCommands&) = delete;
  omModuleCommands& operator=(const omModuleCommands&) = delete;
};
