// The cursor position, the add-in's own drag modes and the help of LISP
// commands.
#include "zptcore/KrAPIImpl.h"
#include "zpttoolkit/KrAPIToolkit.h"

#include "commandline/KrLISPCommand.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrResultCodes.h>

#include <kit/EdCommandStack.h>

#include <vector>

using KrAPIToolkit::UserToWorld;
using KrAPIToolkit::WorldToUser;

int CKrAPIImpl::zpt_getcurr_mousepos(zpt_point point)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  CKrDocument* document = GetKrDocument();
  CKrInputPointManager* manager = document ? document->GetKrInputPointManager() : nullptr;
  if (!database || !manager || !point)
    return kKrResultError;
  CKrAPI::GetPointZPT(WorldToUser(database, manager->GetRubberLinePoint()), point);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_init_dragmodeW(int mode, const zpt_resbufW* points)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  CKrDocument* document = GetKrDocument();
  if (!database || !document)
    return kKrResultError;
  std::vector<OdGePoint3d> world;
  for (const zpt_resbufW* item = points; item; item = item->next)
  {
    if (item->type != 5002 && item->type != 5009)
      return kKrResultError;
    const double z = item->type == 5009 ? item->value.rvPoint[2] : 0.0;
    world.push_back(UserToWorld(database, OdGePoint3d(item->value.rvPoint[0], item->value.rvPoint[1], z)));
  }
  // only two points can be handed on: longer lists are refused
  if (world.size() > 2 || !document->GetActiveKrView())
    return kKrResultError;
  if ((mode != CZPTDragModeTracker::kLine && mode != CZPTDragModeTracker::kRectangle) || world.empty())
    return kKrResultError;
  m_dragMode.Start(CZPTDragModeTracker::Mode(mode), world[0], document->GetKrInputPointManager());
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_init_dragmodeA(int mode, const zpt_resbufA* points)
{
  zpt_resbufW* wide = nullptr;
  if (points && ConvertToW(points, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_init_dragmodeW(mode, wide);
  zpt_relrbW(wide);
  return result;
}

int CKrAPIImpl::zpt_exit_dragmode()
{
  ResetZPCERRNO();
  CKrDocument* document = GetKrDocument();
  if (!GetKrDatabase() || !document || !document->GetActiveKrView())
    return kKrResultError;
  m_dragMode.End();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_setfunhelpW(const wchar_t* function, const wchar_t* helpFile, const wchar_t* topic)
{
  ResetZPCERRNO();
  if (!function || !*function || !topic || !*topic)
    return kKrResultError;
  CKrString name(function);
  name.makeUpper();
  const CKrString group = CKrLISPCommand::GetLISPGroupName(GetKrDocument());
  try
  {
    OdEdCommandPtr command = odedRegCmds()->lookupCmd(name.toOdString(), 3, group.toOdString());
    CKrLISPCommand* lisp = dynamic_cast<CKrLISPCommand*>(command.get());
    if (!lisp)
      return kKrResultError;
    lisp->SetHelpInfo(CKrString(helpFile ? helpFile : L""), CKrString(topic));
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

int CKrAPIImpl::zpt_setfunhelpA(const char* function, const char* helpFile, const char* topic)
{
  return zpt_setfunhelpW(Conv(function).c_str(), Conv(helpFile).c_str(), Conv(topic).c_str());
}
