// A C add-in as a kit module, built against the kernel's and the kit's
// headers only: its command ZPTCOMMANDPROBE runs commands through the active
// document's interface object, colours what they draw from a database hook,
// hands them entity names and changes a polyline's colour by its list,
// switches a command off and on, sets a variable, is refused malformed
// sequences and selection modes and formats a number into buffers too small
// and large enough; it prints one line per
// check, "cmdprobe NAME: ok" or "cmdprobe NAME: FAILED (what)". Its command
// ZPTREMOVEPROBE removes every line of the drawing through a filtered
// selection set, for the script to bring them back with UNDO; its command
// ZPTLONGMATCHPROBE starts a wildcard match that takes very long.
#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>

#include <kit/EdCommandStack.h>
#include <kit/RxModule.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace
{
const int kEnd = 0;

CKrAPI* g_api = nullptr;
int g_appended = 0;
int g_calls = 0;

// Colours every appended entity 3 through the hook's own entity functions.
int colourAppended(const zpt_name entity)
{
  ++g_calls;
  // a hook that is called back for its own change runs without end
  if (g_calls > 50)
    return kKrResultError;
  zpt_resbufW* list = g_api->zpt_entget_dbhookW(entity, 0);
  if (!list)
    return kKrResultError;
  if (g_api->zpt_entmod_type() == 4)
    ++g_appended;
  zpt_resbufW* colour = g_api->zpt_buildlistW(62, 3, kEnd);
  zpt_resbufW* last = list;
  while (last->next)
    last = last->next;
  last->next = colour;
  const int result = g_api->zpt_entmod_dbhookW(list);
  g_api->zpt_relrbW(list);
  return result;
}

short colourOf(CKrAPI& api, const zpt_name entity)
{
  zpt_resbufW* list = api.zpt_entgetW(entity, false);
  short colour = 256;
  for (const zpt_resbufW* item = list; item; item = item->next)
    if (item->type == 62)
      colour = item->value.rvShort;
  api.zpt_relrbW(list);
  return colour;
}

class CommandProbe : public OdEdCommand
{
public:
  OdString groupName() const override { return L"ZPTCMDPROBE"; }
  OdString globalName() const override { return L"ZPTCOMMANDPROBE"; }
  void execute(OdEdCommandContext*) override;
  void addRef() override {}
  void release() override {}

private:
  void report(CKrAPI& api, const wchar_t* check, bool ok, const std::wstring& what = L"")
  {
    const std::wstring line = std::wstring(L"\ncmdprobe ") + check + (ok ? L": ok" : L": FAILED (" + what + L")");
    api.zpt_promptW(line.c_str());
  }
  void checkHookedLine(CKrAPI& api);
  void checkEntityNames(CKrAPI& api);
  void checkUndefinedCommand(CKrAPI& api);
  void checkVariables(CKrAPI& api);
  void checkViews(CKrAPI& api);
  void checkMalformed(CKrAPI& api);
  void checkTexts(CKrAPI& api);
};

void CommandProbe::checkHookedLine(CKrAPI& api)
{
  g_api = &api;
  g_appended = g_calls = 0;
  report(api, L"sethook", api.zpt_setdbmodhookW(colourAppended, nullptr) == kKrResultNormal);
  const double from[3] = {0, 10, 0}, to[3] = {20, 10, 0};
  const int drawn = api.zpt_commandW(5005, L"_LINE", 5002, from, 5002, to, 5005, L"", kEnd);
  api.zpt_deldbmodhook(colourAppended);
  zpt_name line = {0, 0};
  api.zpt_entlast(line);
  report(api, L"command", drawn == kKrResultNormal, L"answered " + std::to_wstring(drawn));
  report(api, L"hookonce", g_appended == 1 && g_calls < 50,
         std::to_wstring(g_appended) + L" appended, " + std::to_wstring(g_calls) + L" calls");
  report(api, L"colour", colourOf(api, line) == 3, L"colour " + std::to_wstring(colourOf(api, line)));
  g_api = nullptr;
}

// Entity names (5006) answer the prompts of commands: MOVE moves the line
// it is given and ERASE erases its own; a colour appended to a polyline's
// list changes it.
void CommandProbe::checkEntityNames(CKrAPI& api)
{
  const double a[3] = {0, 30, 0}, b[3] = {20, 30, 0}, c[3] = {0, 50, 0}, d[3] = {20, 50, 0}, up[3] = {0, 40, 0};
  zpt_name moved = {0, 0}, erased = {0, 0}, polyline = {0, 0};
  api.zpt_commandW(5005, L"_.LINE", 5002, a, 5002, b, 5005, L"", kEnd);
  api.zpt_entlast(moved);
  api.zpt_commandW(5005, L"_.LINE", 5002, c, 5002, d, 5005, L"", kEnd);
  api.zpt_entlast(erased);
  const int move = api.zpt_commandW(5005, L"_.MOVE", 5006, moved, 5005, L"", 5002, a, 5002, up, kEnd);
  const int erase = api.zpt_commandW(5005, L"_.ERASE", 5006, erased, 5005, L"", kEnd);
  zpt_resbufW* gone = api.zpt_entgetW(erased, false);
  report(api, L"entname", move == kKrResultNormal && erase == kKrResultNormal && !gone,
         L"move " + std::to_wstring(move) + L", erase " + std::to_wstring(erase));
  api.zpt_relrbW(gone);
  api.zpt_commandW(5005, L"_.PLINE", 5002, a, 5002, c, 5002, d, 5005, L"", kEnd);
  api.zpt_entlast(polyline);
  zpt_resbufW* list = api.zpt_entgetW(polyline, false);
  int changed = kKrResultError;
  if (list)
  {
    zpt_resbufW* last = list;
    while (last->next)
      last = last->next;
    last->next = api.zpt_buildlistW(62, 1, kEnd);
    changed = api.zpt_entmodW(list);
    api.zpt_relrbW(list);
  }
  report(api, L"entmodpline", changed == kKrResultNormal && colourOf(api, polyline) == 1,
         L"answered " + std::to_wstring(changed) + L", colour " + std::to_wstring(colourOf(api, polyline)));
}

void CommandProbe::checkUndefinedCommand(CKrAPI& api)
{
  const int off = api.zpt_delcmdW(L"ZOOM");
  const int refused = api.zpt_commandW(5005, L"_ZOOM", 5005, L"_E", kEnd);
  wchar_t* other = nullptr;
  const int found = api.zpt_getcnameW(L"_ZOOM", &other);
  const int on = api.zpt_actcmdW(L"ZOOM");
  const int zoomed = api.zpt_commandW(5005, L"_ZOOM", 5005, L"_E", kEnd);
  report(api, L"delcmd", off == kKrResultNormal && refused == kKrResultError && found == kKrResultError,
         L"answered " + std::to_wstring(refused) + L", found " + std::to_wstring(found));
  report(api, L"actcmd", on == kKrResultNormal && zoomed == kKrResultNormal, L"answered " + std::to_wstring(zoomed));
  report(api, L"nosuchcmd", api.zpt_delcmdW(L"NOSUCHCOMMAND") == kKrResultError);
}

void CommandProbe::checkVariables(CKrAPI& api)
{
  // group 0 would end a built list: the layer's type goes in front by hand
  zpt_resbufW* layer = api.zpt_buildlistW(2, L"PROBED", 70, 0, 62, 5, kEnd);
  zpt_resbufW* type = api.zpt_newrbW(0);
  type->type = 0;
  type->value.rvString = api.zpt_strmallocW(5);
  std::wcscpy(type->value.rvString, L"LAYER");
  type->next = layer;
  layer = type;
  api.zpt_entmakeW(layer);
  api.zpt_relrbW(layer);
  zpt_resbufW* name = api.zpt_buildlistW(5005, L"PROBED", kEnd);
  const int set = api.zpt_setvarW(L"CLAYER", name);
  api.zpt_relrbW(name);
  zpt_resbufW value{};
  const int got = api.zpt_getvarW(L"clayer", &value);
  const std::wstring text = got == kKrResultNormal && value.type == 5005 ? value.value.rvString : L"";
  if (got == kKrResultNormal && value.type == 5005)
    api.zpt_strfreeW(value.value.rvString);
  report(api, L"clayer", set == kKrResultNormal && text == L"PROBED", L"set " + std::to_wstring(set) + L", read " + text);
  zpt_resbufW* zero = api.zpt_buildlistW(5005, L"0", kEnd);
  api.zpt_setvarW(L"CLAYER", zero);
  api.zpt_relrbW(zero);
}

void CommandProbe::checkViews(CKrAPI& api)
{
  short document = -1, viewport = -1, again = -1;
  const int got = api.zpt_getactvport(&document, &viewport);
  const int set = api.zpt_setactvport(document, viewport);
  api.zpt_getactvport(&document, &again);
  report(api, L"actvport", got == kKrResultNormal && set == kKrResultNormal && again == viewport,
         std::to_wstring(viewport) + L" became " + std::to_wstring(again));
  const double down[3] = {0, 0, 1}, second[3] = {-1, 0, 0}, target[3] = {5, 5, 0};
  const int viewed = api.zpt_set3dview(document, 0, down, second, target, 10.0);
  report(api, L"set3dview", viewed == kKrResultNormal, L"answered " + std::to_wstring(viewed));
  const int none = api.zpt_set3dview(document, 9, down, second, target, 10.0);
  report(api, L"set3dviewindex", none == kKrResultError, L"view 9 answered " + std::to_wstring(none));
  const int zoomed = api.zpt_zoomext(document, 0);
  report(api, L"zoomext", zoomed == kKrResultNormal, L"answered " + std::to_wstring(zoomed));
}

// A list start with nothing after it but a literal 0 (which binds to the
// forms taking a va_list), and a selection mode that is none: refused, with
// nothing prompted.
void CommandProbe::checkMalformed(CKrAPI& api)
{
  const int wide = api.zpt_commandW(5016, 0);
  const int narrow = api.zpt_commandA(5016, 0);
  zpt_resbufW* built = api.zpt_buildlistW(5016, 0);
  report(api, L"openlist", wide == kKrResultError && narrow == kKrResultError && !built,
         L"answered " + std::to_wstring(wide) + L" and " + std::to_wstring(narrow));
  api.zpt_relrbW(built);
  zpt_name set = {0, 0};
  const int unknown = api.zpt_ssgetW(L"?Q", nullptr, nullptr, nullptr, set);
  const int trailing = api.zpt_ssgetW(L"_X?", nullptr, nullptr, nullptr, set);
  report(api, L"unknownmode", unknown == kKrResultError && trailing == kKrResultError,
         L"answered " + std::to_wstring(unknown) + L" and " + std::to_wstring(trailing));
}

// A number that does not fit the buffer is an error, not a cut number; a
// prompt stands as written (the run shows it).
void CommandProbe::checkTexts(CKrAPI& api)
{
  wchar_t small[5] = L"????";
  const int cut = api.zpt_rtosW(12345.6789, 2, 4, small, 5);
  report(api, L"rtossmall", cut == kKrResultError && small[0] == 0,
         L"answered " + std::to_wstring(cut) + L" with \"" + std::wstring(small) + L"\"");
  wchar_t room[16] = L"";
  const int whole = api.zpt_rtosW(12345.6789, 2, 4, room, 11);
  report(api, L"rtosfits", whole == kKrResultNormal && std::wstring(room) == L"12345.6789",
         L"answered " + std::to_wstring(whole) + L" with \"" + std::wstring(room) + L"\"");
  api.zpt_promptW(L"\ncmdprobe prompt: a<b c & d > e end");
}

void CommandProbe::execute(OdEdCommandContext*)
{
  CKrAPI* api = KRAPI();
  if (!api)
    return;
  checkHookedLine(*api);
  checkEntityNames(*api);
  checkUndefinedCommand(*api);
  checkVariables(*api);
  checkViews(*api);
  checkMalformed(*api);
  checkTexts(*api);
  api->zpt_promptW(L"\ncmdprobe done");
}

// Removes the drawing's lines in one step that UNDO takes back.
class RemoveProbe : public OdEdCommand
{
public:
  OdString groupName() const override { return L"ZPTCMDPROBE"; }
  OdString globalName() const override { return L"ZPTREMOVEPROBE"; }
  void execute(OdEdCommandContext*) override;
  void addRef() override {}
  void release() override {}
};

// Every line of the drawing as a selection set ((0 . "LINE")); the result of zpt_ssgetW.
int selectLines(CKrAPI& api, zpt_name set, long& count)
{
  zpt_resbufW* filter = api.zpt_buildlistW(5005, L"LINE", kEnd);
  filter->type = 0;
  const int got = api.zpt_ssgetW(L"X", nullptr, nullptr, filter, set);
  api.zpt_relrbW(filter);
  count = 0;
  if (got == kKrResultNormal)
    api.zpt_sslength(set, &count);
  return got;
}

void RemoveProbe::execute(OdEdCommandContext*)
{
  CKrAPI* api = KRAPI();
  if (!api)
    return;
  zpt_name set = {0, 0};
  long count = 0;
  const int removed = selectLines(*api, set, count) == kKrResultNormal ? api->zpt_remove(set) : kKrResultError;
  api->zpt_ssfree(set);
  zpt_name rest = {0, 0};
  long left = 0;
  if (selectLines(*api, rest, left) == kKrResultNormal)
    api->zpt_ssfree(rest);
  const std::wstring line = L"\nremoveprobe " + std::to_wstring(count) + L" lines, remove " + std::to_wstring(removed) +
                            L", " + std::to_wstring(left) + L" left";
  api->zpt_promptW(line.c_str());
}

// ZPTLONGMATCHPROBE matches 2^18 letters against a star, 2^17 letters and a
// b: text times pattern steps, far beyond a test's patience unless a break
// (a termination signal) ends it.
class LongMatchProbe : public OdEdCommand
{
public:
  OdString groupName() const override { return L"ZPTCMDPROBE"; }
  OdString globalName() const override { return L"ZPTLONGMATCHPROBE"; }
  void execute(OdEdCommandContext*) override
  {
    CKrAPI* api = KRAPI();
    if (!api)
      return;
    const std::wstring pattern = L"*" + std::wstring(size_t(1) << 17, L'a') + L"b";
    const std::wstring text(size_t(1) << 18, L'a');
    api->zpt_promptW(L"\nlongmatch started");
    const int result = api->zpt_wcmatchW(text.c_str(), pattern.c_str());
    api->zpt_promptW((L"\nlongmatch after " + std::to_wstring(result)).c_str());
  }
  void addRef() override {}
  void release() override {}
};

class ZptCommandProbeModule : public OdRxModule
{
public:
  void initApp() override
  {
    odedRegCmds()->addCommand(&m_command);
    odedRegCmds()->addCommand(&m_remove);
    odedRegCmds()->addCommand(&m_longMatch);
  }
  void uninitApp() override { odedRegCmds()->removeGroup(L"ZPTCMDPROBE"); }

private:
  CommandProbe m_command;
  RemoveProbe m_remove;
  LongMatchProbe m_longMatch;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(ZptCommandProbeModule)
