// LISP's dialog functions over the document's interface object: dialog
// files, dialogs, tiles, lists and images. A tile's action (its action
// attribute, an ACTION_TILE text or the dialog's default) runs here with
// $KEY, $VALUE, $REASON, $DATA, $X and $Y set.
#include "krlisp/KrLispDialogs.h"
#include "krlisp/KrLispInterpreter.h"

#include <kernel/KrAPI.h>
#include <kernel/KrDialogCallback.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>

#include <QFileInfo>

#include <functional>
#include <map>
#include <vector>

namespace KrLisp
{
namespace
{
constexpr int kDone = kKrResultNormal;
constexpr int kTextRoom = 1 << 16;

// What LISP keeps of one of its dialogs.
struct LispDialog
{
  std::wstring defaultAction;
  std::map<std::wstring, std::wstring> actions;
  std::map<std::wstring, std::wstring> data;
};

struct DialogState
{
  std::vector<void*> current; // made and not yet run, innermost last
  std::map<void*, LispDialog> dialogs;
  std::wstring runningKey; // the key of the tile whose action runs
};

std::map<Interpreter*, DialogState>& states()
{
  static std::map<Interpreter*, DialogState> all;
  return all;
}

// The dialogs LISP made, with their interpreter, for the action callback.
std::map<void*, Interpreter*>& owners()
{
  static std::map<void*, Interpreter*> all;
  return all;
}

CKrAPI& api(Interpreter& l) { return l.RequireInterface(); }

void* currentDialog(Interpreter& l)
{
  const DialogState& state = states()[&l];
  return state.current.empty() ? nullptr : state.current.back();
}

std::wstring tileText(const std::function<int(wchar_t*, int)>& read, bool* found = nullptr)
{
  std::vector<wchar_t> buffer(kTextRoom, L'\0');
  const bool ok = read(buffer.data(), kTextRoom) == kDone;
  if (found)
    *found = ok;
  return ok ? std::wstring(buffer.data()) : std::wstring();
}

void setGlobal(Interpreter& l, const wchar_t* name, Value value)
{
  Symbol* symbol = l.Intern(name);
  symbol->value = std::move(value);
  symbol->bound = true;
}

// The text that runs for the tile: its ACTION_TILE text, its action
// attribute, else the dialog's default action.
std::wstring actionOf(CKrAPI& interface, const LispDialog& dialog, const std::wstring& key, void* tile)
{
  const auto given = dialog.actions.find(key);
  if (given != dialog.actions.end())
    return given->second;
  bool found = false;
  const std::wstring own =
      tileText([&](wchar_t* buffer, int size) { return interface.dcl_get_attr_stringW(tile, L"action", buffer, size); },
               &found);
  return found ? own : dialog.defaultAction;
}

// Called by the dialog library for every use of a tile of a LISP dialog.
void tileCallback(dcl_callback_packetW* packet)
{
  const auto owner = owners().find(packet->dialog);
  if (owner == owners().end())
    return;
  Interpreter& l = *owner->second;
  DialogState& state = states()[&l];
  CKrAPI* interface = l.Interface();
  if (!interface || !state.dialogs.count(packet->dialog))
    return;
  const std::wstring key =
      tileText([&](wchar_t* buffer, int size) { return interface->dcl_get_tile_keyW(packet->tile, buffer, size); });
  const std::wstring action = actionOf(*interface, state.dialogs[packet->dialog], key, packet->tile);
  if (action.empty())
  {
    if (key == L"accept" || key == L"cancel")
      interface->dcl_done_dialog(packet->dialog, key == L"accept" ? 1 : 0);
    return;
  }
  setGlobal(l, L"$KEY", MakeString(key));
  setGlobal(l, L"$VALUE", MakeString(packet->value ? packet->value : L""));
  setGlobal(l, L"$REASON", Value::Int(packet->reason));
  setGlobal(l, L"$DATA", packet->client_data ? MakeString(*static_cast<std::wstring*>(packet->client_data)) : Value());
  setGlobal(l, L"$X", Value::Int(std::int32_t(packet->x)));
  setGlobal(l, L"$Y", Value::Int(std::int32_t(packet->y)));
  const std::wstring outer = state.runningKey;
  state.runningKey = key;
  l.Run([&]() { return l.EvalAll(l.ReadAll(action)); }, nullptr);
  states()[&l].runningKey = outer;
}

void* dialogArg(Interpreter& l)
{
  void* dialog = currentDialog(l);
  if (!dialog)
    l.Fail(l.CurrentFunction() + L": no dialog is current");
  return dialog;
}

Value fnLoadDialog(Interpreter& l, const Args& a)
{
  std::wstring name = StringArg(l, a[0]);
  if (QFileInfo(QString::fromStdWString(name)).suffix().isEmpty())
    name += L".dcl";
  const CKrString found = l.Host() ? l.Host()->FindFile(CKrString(name)) : CKrString();
  int id = -1;
  if (api(l).dcl_load_dialogW(found.str().empty() ? name.c_str() : found.c_str(), &id) != kDone)
    return Value::Int(-1);
  return Value::Int(id);
}

Value fnUnloadDialog(Interpreter& l, const Args& a)
{
  api(l).dcl_unload_dialog(IntArg(l, a[0]));
  return Value();
}

Value fnNewDialog(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  const int id = IntArg(l, a[1]);
  LispDialog made;
  if (a.n > 2 && !a[2].isNil())
    made.defaultAction = StringArg(l, a[2]);
  double at[3] = {-1, -1, 0};
  const bool positioned = a.n > 3 && !a[3].isNil();
  if (positioned && !PointOf(a[3], at))
    l.BadArgument(L"point", a[3]);
  zpt_hdlg dialog = nullptr;
  const int result =
      positioned ? api(l).dcl_new_positioned_dialogW(name.c_str(), id, reinterpret_cast<zpt_dlg_callback>(&tileCallback), int(at[0]), int(at[1]), &dialog)
                 : api(l).dcl_new_dialogW(name.c_str(), id, reinterpret_cast<zpt_dlg_callback>(&tileCallback), &dialog);
  if (result != kDone || !dialog)
    return Value();
  DialogState& state = states()[&l];
  if (state.current.empty() || state.current.back() != dialog)
    state.current.push_back(dialog); // a host that did not tell of the new dialog
  state.dialogs[dialog] = std::move(made);
  owners()[dialog] = &l;
  return l.T();
}

Value fnStartDialog(Interpreter& l, const Args&)
{
  int status = 0;
  void* dialog = dialogArg(l);
  const int result = api(l).dcl_start_dialog(dialog, &status);
  DialogState& state = states()[&l];
  if (!state.current.empty() && state.current.back() == dialog)
    DialogStarted(l); // a host that did not tell of the run's end
  state.dialogs.erase(dialog);
  owners().erase(dialog);
  return result == kDone ? Value::Int(status) : Value::Int(-1);
}

Value fnDoneDialog(Interpreter& l, const Args& a)
{
  const std::wstring& key = states()[&l].runningKey;
  const int status = a.n > 0 ? IntArg(l, a[0]) : key == L"accept" ? 1 : 0;
  int x = -1, y = -1;
  if (api(l).dcl_done_positioned_dialog(dialogArg(l), status, &x, &y) != kDone)
    return Value();
  return MakeCons(Value::Int(x), MakeCons(Value::Int(y), Value()));
}

Value fnTermDialog(Interpreter& l, const Args&)
{
  api(l).dcl_term_dialog();
  DialogsEnded(l);
  return Value();
}

Value fnActionTile(Interpreter& l, const Args& a)
{
  const std::wstring& key = StringArg(l, a[0]);
  const std::wstring& action = StringArg(l, a[1]);
  void* dialog = dialogArg(l);
  if (api(l).dcl_action_tileW(dialog, key.c_str(), reinterpret_cast<zpt_dlg_callback>(&tileCallback)) != kDone)
    return Value();
  states()[&l].dialogs[dialog].actions[key] = action;
  return l.T();
}

Value fnSetTile(Interpreter& l, const Args& a)
{
  const std::wstring& key = StringArg(l, a[0]);
  const std::wstring& value = StringArg(l, a[1]);
  if (api(l).dcl_set_tileW(dialogArg(l), key.c_str(), value.c_str()) != kDone)
    return Value();
  return a[1];
}

Value fnGetTile(Interpreter& l, const Args& a)
{
  const std::wstring& key = StringArg(l, a[0]);
  void* dialog = dialogArg(l);
  CKrAPI& interface = api(l);
  bool found = false;
  const std::wstring value =
      tileText([&](wchar_t* buffer, int size) { return interface.dcl_get_tileW(dialog, key.c_str(), buffer, size); },
               &found);
  return found ? MakeString(value) : Value();
}

Value fnGetAttr(Interpreter& l, const Args& a)
{
  const std::wstring& key = StringArg(l, a[0]);
  const std::wstring& attribute = StringArg(l, a[1]);
  void* dialog = dialogArg(l);
  CKrAPI& interface = api(l);
  bool found = false;
  const std::wstring value = tileText(
      [&](wchar_t* buffer, int size) {
        return interface.dcl_get_attrW(dialog, key.c_str(), attribute.c_str(), buffer, size);
      },
      &found);
  return found ? MakeString(value) : Value();
}

Value fnModeTile(Interpreter& l, const Args& a)
{
  api(l).dcl_mode_tileW(dialogArg(l), StringArg(l, a[0]).c_str(), IntArg(l, a[1]));
  return Value();
}

// The client data is kept by LISP and handed to the library by address.
Value fnClientDataTile(Interpreter& l, const Args& a)
{
  const std::wstring& key = StringArg(l, a[0]);
  void* dialog = dialogArg(l);
  std::wstring& kept = states()[&l].dialogs[dialog].data[key];
  kept = a[1].tag() == Tag::Str ? a[1].as<String>()->text() : Interpreter::Print(a[1], true);
  api(l).dcl_client_data_tileW(dialog, key.c_str(), &kept);
  return Value();
}

Value fnStartList(Interpreter& l, const Args& a)
{
  const std::wstring& key = StringArg(l, a[0]);
  const int operation = a.n > 1 && !a[1].isNil() ? IntArg(l, a[1]) : 3;
  const int index = a.n > 2 && !a[2].isNil() ? IntArg(l, a[2]) : 0;
  if (api(l).dcl_start_listW(dialogArg(l), key.c_str(), operation, index) != kDone)
    return Value();
  return a[0];
}

Value fnAddList(Interpreter& l, const Args& a)
{
  return api(l).dcl_add_listW(StringArg(l, a[0]).c_str()) == kDone ? a[0] : Value();
}

Value fnEndList(Interpreter& l, const Args&)
{
  api(l).dcl_end_list();
  return Value();
}

Value fnStartImage(Interpreter& l, const Args& a)
{
  return api(l).dcl_start_imageW(dialogArg(l), StringArg(l, a[0]).c_str()) == kDone ? a[0] : Value();
}

Value fnVectorImage(Interpreter& l, const Args& a)
{
  const int color = IntArg(l, a[4]);
  api(l).dcl_vector_image(IntArg(l, a[0]), IntArg(l, a[1]), IntArg(l, a[2]), IntArg(l, a[3]), color);
  return Value::Int(color);
}

Value fnFillImage(Interpreter& l, const Args& a)
{
  const int color = IntArg(l, a[4]);
  api(l).dcl_fill_image(IntArg(l, a[0]), IntArg(l, a[1]), IntArg(l, a[2]), IntArg(l, a[3]), color);
  return Value::Int(color);
}

// A slide file named without a folder is found as LOAD finds files.
Value fnSlideImage(Interpreter& l, const Args& a)
{
  std::wstring name = StringArg(l, a[4]);
  if (QFileInfo(QString::fromStdWString(name)).suffix().isEmpty())
    name += L".sld";
  const CKrString found = l.Host() ? l.Host()->FindFile(CKrString(name)) : CKrString();
  const std::wstring path = found.str().empty() ? name : found.str();
  api(l).dcl_slide_imageW(IntArg(l, a[0]), IntArg(l, a[1]), IntArg(l, a[2]), IntArg(l, a[3]), path.c_str());
  return a[4];
}

Value fnEndImage(Interpreter& l, const Args&)
{
  api(l).dcl_end_image();
  return Value();
}

Value dimension(Interpreter& l, const Args& a, bool across)
{
  int width = 0, height = 0;
  if (api(l).dcl_dimensions_tileW(dialogArg(l), StringArg(l, a[0]).c_str(), &width, &height) != kDone)
    return Value();
  // The last pixel's coordinate, as the image functions count from 0.
  return Value::Int((across ? width : height) - 1);
}

Value fnDimxTile(Interpreter& l, const Args& a) { return dimension(l, a, true); }
Value fnDimyTile(Interpreter& l, const Args& a) { return dimension(l, a, false); }
} // namespace

void DialogCreated(Interpreter& lisp, void* dialog) { states()[&lisp].current.push_back(dialog); }

void DialogStarted(Interpreter& lisp)
{
  DialogState& state = states()[&lisp];
  if (state.current.empty())
    return;
  void* dialog = state.current.back();
  state.current.pop_back();
  state.dialogs.erase(dialog);
  owners().erase(dialog);
}

void DialogsEnded(Interpreter& lisp)
{
  // Dialogs still running keep their actions until their run returns.
  states()[&lisp].current.clear();
}

void ForgetDialogs(Interpreter& lisp)
{
  for (auto at = owners().begin(); at != owners().end();)
    at = at->second == &lisp ? owners().erase(at) : std::next(at);
  states().erase(&lisp);
}

void DefineDialogFunctions(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"LOAD_DIALOG", fnLoadDialog, 1, 1},    {L"UNLOAD_DIALOG", fnUnloadDialog, 1, 1},
      {L"NEW_DIALOG", fnNewDialog, 2, 4},      {L"START_DIALOG", fnStartDialog, 0, 0},
      {L"DONE_DIALOG", fnDoneDialog, 0, 1},    {L"TERM_DIALOG", fnTermDialog, 0, 0},
      {L"ACTION_TILE", fnActionTile, 2, 2},    {L"SET_TILE", fnSetTile, 2, 2},
      {L"GET_TILE", fnGetTile, 1, 1},          {L"GET_ATTR", fnGetAttr, 2, 2},
      {L"MODE_TILE", fnModeTile, 2, 2},        {L"CLIENT_DATA_TILE", fnClientDataTile, 2, 2},
      {L"START_LIST", fnStartList, 1, 3},      {L"ADD_LIST", fnAddList, 1, 1},
      {L"END_LIST", fnEndList, 0, 0},          {L"START_IMAGE", fnStartImage, 1, 1},
      {L"VECTOR_IMAGE", fnVectorImage, 5, 5},  {L"FILL_IMAGE", fnFillImage, 5, 5},
      {L"SLIDE_IMAGE", fnSlideImage, 5, 5},    {L"END_IMAGE", fnEndImage, 0, 0},
      {L"DIMX_TILE", fnDimxTile, 1, 1},        {L"DIMY_TILE", fnDimyTile, 1, 1},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp
