// A C add-in as a kit module, built against the kernel's and the kit's
// headers only: its command ZPTVIEWSPROBE lists the viewports of the current
// layout through the interface's zpt_vports, one line each:
// "vport NUMBER: X1,Y1 X2,Y2".
#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrResultCodes.h>

#include <kit/EdCommandStack.h>
#include <kit/RxModule.h>

#include <cwchar>

namespace
{
class VportsCommand : public OdEdCommand
{
public:
  OdString groupName() const override { return L"ZPTVIEWSPROBE"; }
  OdString globalName() const override { return L"ZPTVIEWSPROBE"; }
  void execute(OdEdCommandContext*) override;
  void addRef() override {}
  void release() override {}
};

void VportsCommand::execute(OdEdCommandContext*)
{
  CKrAPI* api = KRAPI();
  if (!api)
    return;
  zpt_resbufW* list = nullptr;
  if (api->zpt_vportsW(&list) != kKrResultNormal)
  {
    api->zpt_promptW(L"\nvports: FAILED");
    return;
  }
  for (const zpt_resbufW* item = list; item && item->next && item->next->next; item = item->next->next->next)
  {
    const double* low = item->next->value.rvPoint;
    const double* high = item->next->next->value.rvPoint;
    wchar_t line[160];
    std::swprintf(line, 160, L"\nvport %d: %.0f,%.0f %.0f,%.0f", int(item->value.rvShort), low[0], low[1], high[0],
                  high[1]);
    api->zpt_promptW(line);
  }
  api->zpt_relrbW(list);
  api->zpt_promptW(L"\nvports done");
}

class ZptViewsProbeModule : public OdRxModule
{
public:
  void initApp() override { odedRegCmds()->addCommand(&m_command); }
  void uninitApp() override { odedRegCmds()->removeGroup(L"ZPTVIEWSPROBE"); }

private:
  VportsCommand m_command;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(ZptViewsProbeModule)
