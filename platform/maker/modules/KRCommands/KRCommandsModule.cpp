// The commands module: files its commands in the kit's command stack while it
// is loaded.
#include "KrAnnotationCommands.h"
#include "KrCurveCommandList.h"
#include "KrBlockCommands.h"
#include "KrDimensionCommandList.h"
#include "KrDocumentCommands.h"
#include "KrDrawCommands.h"
#include "KrEditCommands.h"
#include "KrHatchCommand.h"
#include "KrHostCommands.h"
#include "KrModifyCommandList.h"
#include "KrLayerCommand.h"
#include "KrMacroCommands.h"
#include "KrPageSetupCommand.h"
#include "KrPlotCommands.h"
#include "KrRoadCommands.h"
#include "KrScaleListCommand.h"
#include "KrShapeCommands.h"
#include "KrSheetCommands.h"
#include "KrTextCommands.h"
#include "KrUcsCommand.h"
#include "KrUndoCommands.h"
#include "KrVariableCommands.h"
#include "KrViewCommands.h"
#include "KrViewportSpace.h"

#include <kit/EdCommandStack.h>
#include <kit/RxModule.h>

#include <vector>

namespace
{
// Builds one command object and ties it to the module. The extra arguments are taken by value, so
// a literal such as L"MODELMODE" reaches the constructor of T as a plain const wchar_t pointer.
// kOdRxObjAttach hands over the reference that the new object starts with; without it the count
// would stay one too high and the command would never be freed.
template <class T, class... Args>
OdEdCommandPtr makeCommand(OdRxModule* module, Args... args)
{
  auto* command = new OdRxObjectImpl<T>(args...);
  command->setModule(module);
  return OdEdCommandPtr(command, kOdRxObjAttach);
}

// Owns the commands from load to unload: initApp fills the list and files it in the stack,
// uninitApp takes the same objects out again. The list is what lets the unload tell its own
// commands from others of the same name.
class CKrCommandsModule : public OdRxModule
{
public:
  void initApp() override
  {
    // Assigning the list replaces whatever it held, so a second load starts afresh.
    // CKrModelSpaceCommand and CKrSheetSpaceCommand are each made twice, plain and with a string
    // argument, as separate objects.
    m_commands = {makeCommand<CKrAnnotativeInternalCommand>(this), makeCommand<CKrExitCommand>(this),          makeCommand<CKrLoadScriptCommand>(this),
                  makeCommand<CKrScriptCommand>(this),         makeCommand<CKrRScriptCommand>(this),
                  makeCommand<CKrDocInitCommand>(this),       makeCommand<CKrCloseCommand>(this),
                  makeCommand<CKrSetActiveDocumentCommand>(this), makeCommand<CKrQSaveCommand>(this),
                  makeCommand<CKrSaveAsCommand>(this),        makeCommand<CKrNewCommand>(this),
                  makeCommand<CKrSaveCommand>(this),          makeCommand<CKrSaveAllCommand>(this),
                  makeCommand<CKrCloseAllCommand>(this),      makeCommand<CKrSmartNewCommand>(this),
                  makeCommand<CKrOpenCommand>(this),          makeCommand<CKrLineCommand>(this),
                  makeCommand<CKrCircleCommand>(this),        makeCommand<CKrArcCommand>(this),
                  makeCommand<CKrPlineCommand>(this),         makeCommand<CKrPointCommand>(this),
                  makeCommand<CKrUCommand>(this),             makeCommand<CKrUndoCommand>(this),
                  makeCommand<CKrRedoCommand>(this),          makeCommand<CKrZoomCommand>(this),
                  makeCommand<CKrPanCommand>(this),           makeCommand<CKrRegenCommand>(this),
                  makeCommand<CKrSetVarCommand>(this),        makeCommand<CKrHelpCommand>(this),
                  makeCommand<CKrRepeatCommand>(this),        makeCommand<CKrEraseCommand>(this),
                  makeCommand<CKrUndefineCommand>(this),      makeCommand<CKrRedefineCommand>(this),
                  makeCommand<CKrMoveCommand>(this),          makeCommand<CKrCopyCommand>(this),
                  makeCommand<CKrRotateCommand>(this),        makeCommand<CKrScaleCommand>(this),
                  makeCommand<CKrMirrorCommand>(this),        makeCommand<CKrDropGeometryCommand>(this),
                  makeCommand<CKrSheetControlCommand>(this),
                  makeCommand<CKrModelSpaceCommand>(this),    makeCommand<CKrSheetSpaceCommand>(this),
                  makeCommand<CKrModelSpaceCommand>(this, L"MODELMODE"),
                  makeCommand<CKrSheetSpaceCommand>(this, L"SHEETMODE"),
                  makeCommand<CKrPreviewCommand>(this),        makeCommand<CKrPlotCommand>(this),
                  makeCommand<CKrPageSetupCommand>(this),     makeCommand<CKrPageSetupTypedCommand>(this),
                  makeCommand<CKrRectangCommand>(this),       makeCommand<CKrPolygonCommand>(this),
                  makeCommand<CKrDistCommand>(this),          makeCommand<CKrIdCommand>(this),
                  makeCommand<CKrListCommand>(this),
                  makeCommand<CKrEditScaleListCommand>(this), makeCommand<CKrHatchCommand>(this),
                  makeCommand<CKrUcsCommand>(this),
                  makeCommand<CKrRecordMacroCommand>(this), makeCommand<CKrStopMacroCommand>(this)};
    // These helpers get the list before the stack is touched: whatever they add to it is filed by
    // the loop below and taken out by uninitApp. An exception here leaves nothing filed.
    KrAddCurveCommands(this, m_commands);
    KrAddBlockCommands(this, m_commands);
    KrAddTextCommands(this, m_commands);
    KrAddDimensionCommands(this, m_commands);
    KrAddModifyCommands(this, m_commands);
    KrAddPropertyCommands(this, m_commands);
    OdEdCommandStackPtr stack = odedRegCmds();
    try
    {
      for (const OdEdCommandPtr& command : m_commands)
        stack->addCommand(command.get());
      // The reactor gets its module before the stack can call it.
      m_sysVarReactor.setModule(this);
      stack->addReactor(&m_sysVarReactor);
    }
    catch (...)
    {
      // A name taken already fails the load; the commands filed so far must
      // not outlive the module's code.
      uninitApp();
      // The same exception goes on to the loader, so that the module does not count as loaded.
      throw;
    }
  }

  // Runs on unload and also after a failed load, so it must cope with a list that is only partly
  // filed. If the fifth addCommand throws, the first four are found and removed, while the others
  // fail the comparison below and are skipped.
  void uninitApp() override
  {
    // Only this module's own commands are taken out; their code goes with the module.
    OdEdCommandStackPtr stack = odedRegCmds();
    // Taken off before the commands, so the reactor hears nothing of their removal.
    stack->removeReactor(&m_sysVarReactor);
    KrReleaseUndoStates();
    KrReleaseViewHistory();
    for (const OdEdCommandPtr& command : m_commands)
    {
      const OdString group = command->groupName(), name = command->globalName();
      // removeCmd goes by name alone, so the pointers are compared first: a command that someone
      // else filed under this group and name stays in place.
      if (stack->lookupCmd(name, OdEdCommandStack::kGlobalNames, group).get() == command.get())
        stack->removeCmd(group, name);
    }
    // Comes last, since the loop reads the names from these objects, and while the code of their
    // destructors is still loaded.
    m_commands.clear();
  }

private:
  std::vector<OdEdCommandPtr> m_commands;
  // A member that is not freed by reference counting: it lives exactly as long as the module
  // object, so the stack must let go of it before then.
  OdStaticRxObject<CKrSysVarCommandReactor> m_sysVarReactor;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrCommandsModule)
