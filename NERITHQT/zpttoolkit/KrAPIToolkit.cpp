/*
 * Gives the interface functions guarded access to the hub's profiles and services, bounded text
 * copies, result list building and point conversion. Each accessor goes through the hub and passes
 * null on when a link in the chain is absent, so callers test only the final pointer. The
 * functions keep no state of their own and look the hub up anew on each call.
 */
#include "zpttoolkit/KrAPIToolkit.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCCSInfo.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUnitsFormatter.h>

#include <cstring>
#include <cwchar>

namespace KrAPIToolkit
{
namespace
{
CKrProfileManager* profileManager()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrProfileManager() : nullptr;
}
} // namespace

CKrProfile* CurrentProfile()
{
  CKrProfileManager* manager = profileManager();
  return manager ? manager->ProfileGetCurrent() : nullptr;
}

CKrProfile* FixedProfile()
{
  CKrProfileManager* manager = profileManager();
  return manager ? manager->ProfileGetFixed() : nullptr;
}

CKrSystemFiles* CurrentSystemFiles()
{
  CKrProfile* profile = CurrentProfile();
  return profile ? profile->GetSystemFiles() : nullptr;
}

CKrHostAppServices* HostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

bool CopyWhole(const CKrString& text, wchar_t* buffer, int size)
{
  // The terminator needs a place too: a text of 3 characters fails with size 3 and fits with size
  // 4.
  if (!buffer || size <= text.getLength())
    return false;
  std::wmemcpy(buffer, text.c_str(), size_t(text.getLength()) + 1);
  return true;
}

bool CopyWhole(const std::string& text, char* buffer, int size)
{
  if (!buffer || size <= int(text.size()))
    return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

void CopyCut(const CKrString& text, wchar_t* buffer, int size)
{
  if (!buffer || size <= 0)
    return;
  // One place is held back for the terminator: with 5 characters and size 4, 3 are copied and the
  // terminator goes to index 3.
  const int count = std::min(text.getLength(), size - 1);
  std::wmemcpy(buffer, text.c_str(), size_t(count));
  buffer[count] = L'\0';
}

void CopyCut(const std::string& text, char* buffer, int size)
{
  if (!buffer || size <= 0)
    return;
  const int count = std::min(int(text.size()), size - 1);
  std::memcpy(buffer, text.data(), size_t(count));
  buffer[count] = '\0';
}

QString ToQ(const wchar_t* text) { return text ? QString::fromWCharArray(text) : QString(); }

zpt_resbufW* NewText(CKrAPIImpl& api, const CKrString& text)
{
  zpt_resbufW* item = api.zpt_newrbW(5005);
  if (!item)
    return nullptr;
  item->value.rvString = api.zpt_strmallocW(text.getLength());
  if (!item->value.rvString)
  {
    // The element is given back when its text cannot be allocated, so the caller gets a complete
    // element or null.
    api.zpt_relrbW(item);
    return nullptr;
  }
  std::wmemcpy(item->value.rvString, text.c_str(), size_t(text.getLength()) + 1);
  return item;
}

void Append(zpt_resbufW** list, zpt_resbufW* chain)
{
  if (!*list)
  {
    *list = chain;
    return;
  }
  zpt_resbufW* last = *list;
  // The walk starts at the head each time, so appending to a long list costs time in proportion to
  // its length.
  while (last->next)
    last = last->next;
  last->next = chain;
}

OdGePoint3d UserToWorld(OdDbDatabase* database, const OdGePoint3d& point)
{
  if (!database)
    return point;
  CKrCCSInfo ucs;
  ucs.Init(database);
  OdGeVector3d x = ucs.GetXAxis();
  OdGeVector3d y = ucs.GetYAxis();
  OdGeVector3d z = x.crossProduct(y);
  // Parallel or zero axes span no plane, and the point is then returned unchanged.
  if (z.isZeroLength())
    return point;
  // Unit axes keep the lengths of the drawing.
  x.normalize();
  y.normalize();
  z.normalize();
  // With origin (10,0,0), x axis (0,1,0) and y axis (-1,0,0), the point (2,3,0) becomes (7,2,0).
  return ucs.GetOrigin() + x * point.x + y * point.y + z * point.z;
}

OdGePoint3d WorldToUser(OdDbDatabase* database, const OdGePoint3d& point)
{
  return CKrUnitsFormatter(database).WorldToUser(point);
}
} // namespace KrAPIToolkit
