// The commands module: files its commands in the kit's command stack while it
// is loaded.
#include "KrDocumentCommands.h"
#include "KrHostCommands.h"

#include <kit/EdCommandStack.h>
#include <kit/RxModule.h>

#include <vector>

namespace
{
template <class T>
OdEdCommandPtr makeCommand(OdRxModule* module)
{
  auto* command = new OdRxObjectImpl<T>();
  command->setModule(module);
  return OdEdCommandPtr(command, kOdRxObjAttach);
}

class CKrCommandsModule : public OdRxModule
{
public:
  void initApp() override
  {
    m_commands = {makeCommand<CKrExitCommand>(this),          makeCommand<CKrLoadScriptCommand>(this),
                  makeCommand<CKrDocInitCommand>(this),       makeCommand<CKrCloseCommand>(this),
                  makeCommand<CKrSetActiveDocumentCommand>(this), makeCommand<CKrQSaveCommand>(this),
                  makeCommand<CKrSaveAsCommand>(this),        makeCommand<CKrNewCommand>(this)};
    OdEdCommandStackPtr stack = odedRegCmds();
    try
    {
      for (const OdEdCommandPtr& command : m_commands)
        stack->addCommand(command.get());
    }
    catch (...)
    {
      // A name taken already fails the load; the commands filed so far must
      // not outlive the module's code.
      uninitApp();
      throw;
    }
  }

  void uninitApp() override
  {
    // Only this module's own commands are taken out; their code goes with the module.
    OdEdCommandStackPtr stack = odedRegCmds();
    for (const OdEdCommandPtr& command : m_commands)
    {
      const OdString group = command->groupName(), name = command->globalName();
      if (stack->lookupCmd(name, OdEdCommandStack::kGlobalNames, group).get() == command.get())
        stack->removeCmd(group, name);
    }
    m_commands.clear();
  }

private:
  std::vector<OdEdCommandPtr> m_commands;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrCommandsModule)
