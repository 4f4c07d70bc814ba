// A C add-in as a kit module, built against the kernel's and the kit's
// headers only: its command ZPTENTITYPROBE calls the entity functions of the
// active document's interface object and prints one line per check,
// "probe NAME: ok" or "probe NAME: FAILED (what)".
#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>

#include <kit/EdCommandStack.h>
#include <kit/RxModule.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace
{
// A wide list element by element.
class Builder
{
public:
  explicit Builder(CKrAPI& api) : m_api(api) {}
  // Frees the whole chain, so the builder keeps ownership of what get() hands out: callers neither
  // release that list nor use it after the builder is gone.
  ~Builder() { m_api.zpt_relrbW(m_head); }
  Builder& text(int code, const wchar_t* value)
  {
    if (zpt_resbufW* item = add(code))
    {
      // The text is copied into memory of the interface's own allocator, because zpt_relrbW
      // releases it together with the list.
      item->value.rvString = m_api.zpt_strmallocW(int(std::wcslen(value)));
      if (item->value.rvString)
        std::wcscpy(item->value.rvString, value);
    }
    return *this;
  }
  Builder& point(int code, double x, double y)
  {
    if (zpt_resbufW* item = add(code))
    {
      item->value.rvPoint[0] = x;
      item->value.rvPoint[1] = y;
      item->value.rvPoint[2] = 0.0;
    }
    return *this;
  }
  Builder& integer(int code, short value)
  {
    if (zpt_resbufW* item = add(code))
      item->value.rvShort = value;
    return *this;
  }
  Builder& name(int code, const zpt_name value)
  {
    if (zpt_resbufW* item = add(code))
    {
      item->value.rvName[0] = value[0];
      item->value.rvName[1] = value[1];
    }
    return *this;
  }
  const zpt_resbufW* get() const { return m_head; }

private:
  // Appends without walking the list: m_tail is the address of the link to fill next, first m_head
  // and then the next field of the last item, so an empty list needs no case of its own. When no
  // item can be made the element is left out and the chain stays intact.
  zpt_resbufW* add(int code)
  {
    zpt_resbufW* item = m_api.zpt_newrbW(code);
    if (!item)
      return nullptr;
    item->next = nullptr;
    item->type = short(code);
    // A zeroed value leaves a null text pointer when the text's allocation fails afterwards.
    std::memset(&item->value, 0, sizeof(item->value));
    *m_tail = item;
    m_tail = &item->next;
    return item;
  }
  CKrAPI& m_api;
  zpt_resbufW* m_head = nullptr;
  // Points into this very object until the first add, so it has to be declared after m_head and a
  // builder has to be passed by reference, not copied.
  zpt_resbufW** m_tail = &m_head;
};

// Returns the first item of the code, or null, also for a null list, so results of entget and
// tblsearch can be passed in unchecked. The item belongs to the list and is gone once that is
// released.
const zpt_resbufW* find(const zpt_resbufW* list, int code)
{
  for (; list; list = list->next)
    if (list->type == code)
      return list;
  return nullptr;
}

// The same elements in both layouts: codes, texts, reals, points and names.
bool sameValues(const zpt_resbufW* wide, const zpt_resbufA* narrow)
{
  for (; wide && narrow; wide = wide->next, narrow = narrow->next)
  {
    // Every group has to agree in its code; values are compared for 0, 8, 10 and -1 only.
    if (wide->type != narrow->type)
      return false;
    if (wide->type == 0 || wide->type == 8)
    {
      const std::string text = CKrString(wide->value.rvString).ansi_str();
      if (!narrow->value.rvString || text != narrow->value.rvString)
        return false;
    }
    // Compares bytes, without a tolerance: both layouts have to carry exactly the same doubles.
    if (wide->type == 10 && std::memcmp(wide->value.rvPoint, narrow->value.rvPoint, sizeof(wide->value.rvPoint)) != 0)
      return false;
    if (wide->type == -1 && std::memcmp(wide->value.rvName, narrow->value.rvName, sizeof(wide->value.rvName)) != 0)
      return false;
  }
  // The loop ends with the shorter list, so both have to be at their end for the lists to be
  // equal.
  return !wide && !narrow;
}

class ProbeCommand : public OdEdCommand
{
public:
  OdString groupName() const override { return L"ZPTPROBE"; }
  OdString globalName() const override { return L"ZPTENTITYPROBE"; }
  void execute(OdEdCommandContext*) override;
  // The command is a member of the module object, so counting references must never delete it.
  void addRef() override {}
  void release() override {}

private:
  void report(CKrAPI& api, const wchar_t* check, bool ok, const wchar_t* what = L"")
  {
    const std::wstring line = std::wstring(L"\nprobe ") + check + (ok ? L": ok" : std::wstring(L": FAILED (") + what + L")");
    api.zpt_promptW(line.c_str());
  }
  int errorNumber(CKrAPI& api) { return api.GetKrDatabase() ? api.GetKrDatabase()->getERRNO() : -1; }
  void checkLists(CKrAPI& api, const zpt_name line);
  void checkTables(CKrAPI& api);
};

void ProbeCommand::checkLists(CKrAPI& api, const zpt_name line)
{
  zpt_resbufW* wide = api.zpt_entgetW(line, false);
  zpt_resbufA* narrow = api.zpt_entgetA(line, false);
  report(api, L"entget", wide && narrow && sameValues(wide, narrow), L"the layouts differ");
  // Points into wide, which is therefore released only after the handle has been looked up.
  const zpt_resbufW* handle = find(wide, 5);
  zpt_name found{0, 0};
  const bool byHandle = handle && api.zpt_handentW(handle->value.rvString, found) == kKrResultNormal && found[1] == line[1];
  report(api, L"handent", byHandle, L"another name");
  api.zpt_relrbW(wide);
  api.zpt_relrbA(narrow);

  Builder unnamed(api);
  // The name comes second here, after the type; the call has to refuse such a list and set ERRNO
  // to 2.
  unnamed.text(0, L"LINE").name(-1, line);
  const int modified = api.zpt_entmodW(unnamed.get());
  report(api, L"entmod", modified == kKrResultError && errorNumber(api) == 2, L"a list without its name first");

  Builder nothing(api);
  nothing.text(0, L"NO_SUCH_CLASS").point(10, 0, 0);
  // Starts as zeros, so made[1] == 0 afterwards shows that the refused call handed out no name.
  zpt_name made{0, 0};
  report(api, L"entmakex", api.zpt_entmakexW(nothing.get(), made) == kKrResultError && made[1] == 0, L"a class that is none");

  // A made-up name of no entity: both calls have to refuse it instead of following it as an
  // address.
  const zpt_name garbage = {0, 0xdeadbeef};
  report(api, L"garbage", !api.zpt_entgetW(garbage, false) && api.zpt_entdel(garbage) == kKrResultError, L"followed");
}

void ProbeCommand::checkTables(CKrAPI& api)
{
  Builder layer(api);
  layer.text(0, L"LAYER").text(2, L"WALLS").integer(70, 0).integer(62, 1);
  api.zpt_entmakeW(layer.get());
  // Searches in lower case for a layer made as WALLS: the search has to ignore case and still
  // answer the stored spelling.
  zpt_resbufW* walls = api.zpt_tblsearchW(L"LAYER", L"walls", 0);
  const zpt_resbufW* name = find(walls, 2);
  report(api, L"tblsearch", name && std::wcscmp(name->value.rvString, L"WALLS") == 0, L"no layer WALLS");
  api.zpt_relrbW(walls);

  Builder block(api), inside(api), end(api);
  block.text(0, L"BLOCK").text(2, L"PROBEBLOCK").point(10, 0, 0);
  inside.text(0, L"LINE").point(10, 0, 0).point(11, 1, 1);
  end.text(0, L"ENDBLK");
  // The order matters: BLOCK opens the definition, the line goes into it and ENDBLK closes it, so
  // the table can list PROBEBLOCK only after the third call.
  api.zpt_entmakeW(block.get());
  api.zpt_entmakeW(inside.get());
  api.zpt_entmakeW(end.get());
  bool layoutBlock = false, probeBlock = false;
  // The 1 starts at the table's first record and the 0 goes on from there; each record is a list
  // of its own, released at the end of its round.
  for (zpt_resbufW* record = api.zpt_tblnextW(L"BLOCK", 1); record; record = api.zpt_tblnextW(L"BLOCK", 0))
  {
    const zpt_resbufW* blockName = find(record, 2);
    const std::wstring text = blockName && blockName->value.rvString ? blockName->value.rvString : L"";
    // Matches names such as *Model_Space and *Paper_Space, but not *U1. For a name of just "*",
    // text[1] reads the terminator and matches neither letter.
    layoutBlock = layoutBlock || (!text.empty() && text[0] == L'*' && (text[1] == L'M' || text[1] == L'P'));
    probeBlock = probeBlock || text == L"PROBEBLOCK";
    api.zpt_relrbW(record);
  }
  report(api, L"blocks", probeBlock && !layoutBlock, L"a layout block or no PROBEBLOCK");
}

void ProbeCommand::execute(OdEdCommandContext*)
{
  CKrAPI* api = KRAPI();
  if (!api)
    return;
  Builder line(*api);
  line.text(0, L"LINE").point(10, 1, 2).point(11, 3, 4).text(8, L"0");
  zpt_name made{0, 0};
  const int result = api->zpt_entmakexW(line.get(), made);
  report(*api, L"line", result == kKrResultNormal && made[1] != 0, L"no line");
  // The list checks need the line just made; the table checks make their own entries and run
  // either way.
  if (result == kKrResultNormal)
    checkLists(*api, made);
  checkTables(*api);
  api->zpt_promptW(L"\nprobe done");
}

class ZptEntityProbeModule : public OdRxModule
{
public:
  void initApp() override { odedRegCmds()->addCommand(&m_command); }
  // Takes the command off the stack by its group, which has to equal groupName(), before the
  // member it points to is destroyed.
  void uninitApp() override { odedRegCmds()->removeGroup(L"ZPTPROBE"); }

private:
  ProbeCommand m_command;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(ZptEntityProbeModule)
