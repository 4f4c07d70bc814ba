// The PDF underlay module: files its command under the group "PdfUnderlay".
// The kit has no PDF reader, so the command reports that it is not available.
#include <kit/EdCommandStack.h>
#include <kit/OdError.h>
#include <kit/RxModule.h>

namespace
{
const OdChar kGroup[] = L"PdfUnderlay";
const OdChar kCommand[] = L"PDFUNDERLAY";

class PdfUnderlayCommand : public OdEdCommand
{
public:
  explicit PdfUnderlayCommand(OdRxModule* module) : m_module(module) {}
  OdString groupName() const override { return kGroup; }
  OdString globalName() const override { return kCommand; }
  void execute(OdEdCommandContext*) override { throw OdError(eNotImplementedYet); }
  OdRxModule* module() const override { return m_module; }

private:
  OdRxModule* m_module;
};

class PdfModule : public OdRxModule
{
public:
  void initApp() override
  {
    m_command = OdEdCommandPtr(new OdRxObjectImpl<PdfUnderlayCommand>(this), kOdRxObjAttach);
    odedRegCmds()->addCommand(m_command.get());
  }

  void uninitApp() override
  {
    // The host may have removed the group already; only this module's own
    // command is taken out.
    OdEdCommandStackPtr stack = odedRegCmds();
    if (stack->lookupCmd(kCommand, OdEdCommandStack::kGlobalNames, kGroup).get() == m_command.get())
      stack->removeCmd(kGroup, kCommand);
    m_command.release();
  }

private:
  OdEdCommandPtr m_command;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(PdfModule)
