// A C add-in that shows a dialog of a dialog file through the document's
// interface object, as add-ins do: kernel and kit headers only.
#include "DclAddinReport.h"

#include <kernel/KrDialogCallback.h>

#include <kit/RxModule.h>

namespace
{
// Runs one dialog from loading to unloading and writes each answer into the caller's report. The
// callback receives only a packet, so the interface and the report reach it through these two
// pointers, which DclAddinRun must set before the dialog starts.
CKrAPI* s_api = nullptr;
DclAddinReport* s_report = nullptr;

void onAccept(void* packet)
{
  auto* seen = static_cast<dcl_callback_packetW*>(packet);
  // The text is read before dcl_done_dialog ends the dialog with status 3.
  s_api->dcl_get_tileW(seen->dialog, L"name", s_report->inAction, 64);
  s_report->reason = seen->reason;
  s_api->dcl_done_dialog(seen->dialog, 3);
}

class CDclAddinModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CDclAddinModule);

extern "C" __attribute__((visibility("default"))) void DclAddinRun(CKrAPI* api, const wchar_t* dialogFile,
                                                                  DclAddinReport* report)
{
  s_api = api;
  s_report = report;
  int engineId = 0;
  // Asked first and expected to fail; its id goes into a local, so report->id belongs to the dcl_
  // load alone.
  report->engineLoad = api->dlg_DialogLoadW(dialogFile, &engineId);
  report->load = api->dcl_load_dialogW(dialogFile, &report->id);
  zpt_hdlg dialog = nullptr;
  report->create = api->dcl_new_dialogW(L"addin", report->id, nullptr, &dialog);
  report->set = api->dcl_set_tileW(dialog, L"name", L"typed by the add-in");
  report->get = api->dcl_get_tileW(dialog, L"name", report->got, 64);
  report->getNarrow = api->dcl_get_tileA(dialog, "name", report->gotNarrow, int(sizeof report->gotNarrow));
  report->action = api->dcl_action_tileW(dialog, L"accept", &onAccept);
  report->start = api->dcl_start_dialog(dialog, &report->status);
  api->dcl_unload_dialog(report->id);
}
