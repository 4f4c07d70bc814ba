// The entity, table and dictionary functions: each goes through the
// document's C-level add-in interface.
#include "krlisp/KrLispEntityLists.h"

#include <kernel/KrAPI.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>

#include <cwchar>

namespace KrLisp
{
namespace
{
CKrAPI& api(Interpreter& l) { return l.RequireInterface(); }

struct Name
{
  zpt_name words{0, 0};
};

Name nameArg(Interpreter& l, const Value& value)
{
  Name name;
  if (!EntityNameOf(value, name.words))
    l.BadArgument(L"lentityp", value);
  return name;
}

Value nameValue(int result, const zpt_name name) { return result == kKrResultNormal ? MakeEntityName(name) : Value(); }

// A list the interface made, as LISP pairs; the list is released.
Value taken(CKrAPI& interface, zpt_resbufW* list)
{
  Value pairs = FromEntityList(interface, list);
  interface.zpt_relrbW(list);
  return pairs;
}

zpt_resbufW* listArg(Interpreter& l, CKrAPI& interface, const Value& value)
{
  zpt_resbufW* list = nullptr;
  Value bad;
  if (!value.isCons() || !ToEntityList(interface, value, &list, &bad))
    l.BadArgument(L"bad DXF group", bad.isNil() ? value : bad);
  return list;
}

Value fnEntget(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  const Name entity = nameArg(l, a[0]);
  if (a.n < 2 || a[1].isNil())
    return taken(interface, interface.zpt_entgetW(entity.words, false));
  zpt_resbufW* apps = nullptr;
  zpt_resbufW** tail = &apps;
  for (Value rest = a[1]; rest.isCons(); rest = Cdr(rest))
  {
    const std::wstring& app = StringArg(l, Car(rest));
    zpt_resbufW* item = interface.zpt_newrbW(5005);
    if (!item)
      break;
    item->next = nullptr;
    item->value.rvString = interface.zpt_strmallocW(int(app.size()));
    if (item->value.rvString)
      std::wcscpy(item->value.rvString, app.c_str());
    *tail = item;
    tail = &item->next;
  }
  zpt_resbufW* list = interface.zpt_entgetxW(entity.words, apps, false);
  interface.zpt_relrbW(apps);
  return taken(interface, list);
}

Value fnEntmod(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  zpt_resbufW* list = listArg(l, interface, a[0]);
  const int result = interface.zpt_entmodW(list);
  ReleaseKeepingErrno(l, interface, {list});
  return result == kKrResultNormal ? a[0] : Value();
}

Value make(Interpreter& l, const Args& a, bool wantName)
{
  CKrAPI& interface = api(l);
  zpt_resbufW* list = listArg(l, interface, a[0]);
  zpt_name made{0, 0};
  const int result = interface.zpt_entmakexW(list, made);
  ReleaseKeepingErrno(l, interface, {list});
  if (result != kKrResultNormal && result != kKrResultKeyword)
    return Value();
  if (!wantName)
    return a[0];
  return made[1] ? MakeEntityName(made) : Value();
}
Value fnEntmake(Interpreter& l, const Args& a) { return a.n ? make(l, a, false) : Value(); }
Value fnEntmakex(Interpreter& l, const Args& a) { return a.n ? make(l, a, true) : Value(); }

Value fnEntdel(Interpreter& l, const Args& a)
{
  return api(l).zpt_entdel(nameArg(l, a[0]).words) == kKrResultNormal ? a[0] : Value();
}

Value fnEntnext(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  Name entity;
  if (a.n > 0 && !a[0].isNil())
    entity = nameArg(l, a[0]);
  zpt_name next{0, 0};
  return nameValue(interface.zpt_entnext(entity.words, next), next);
}

Value fnEntlast(Interpreter& l, const Args&)
{
  zpt_name last{0, 0};
  return nameValue(api(l).zpt_entlast(last), last);
}

Value fnEntupd(Interpreter& l, const Args& a)
{
  return api(l).zpt_entupd(nameArg(l, a[0]).words) == kKrResultNormal ? a[0] : Value();
}

Value fnHandent(Interpreter& l, const Args& a)
{
  zpt_name found{0, 0};
  return nameValue(api(l).zpt_handentW(StringArg(l, a[0]).c_str(), found), found);
}

Value fnTblsearch(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  const bool setNext = a.n > 2 && !a[2].isNil();
  return taken(interface,
               interface.zpt_tblsearchW(StringArg(l, a[0]).c_str(), StringArg(l, a[1]).c_str(), setNext ? 1 : 0));
}

Value fnTblnext(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  const bool rewind = a.n > 1 && !a[1].isNil();
  return taken(interface, interface.zpt_tblnextW(StringArg(l, a[0]).c_str(), rewind ? 1 : 0));
}

Value fnTblobjname(Interpreter& l, const Args& a)
{
  zpt_name found{0, 0};
  return nameValue(api(l).zpt_tblobjnameW(StringArg(l, a[0]).c_str(), StringArg(l, a[1]).c_str(), found), found);
}

Value fnNamedobjdict(Interpreter& l, const Args&)
{
  zpt_name found{0, 0};
  return nameValue(api(l).zpt_namedobjdict(found), found);
}

Value fnDictsearch(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  const Name dictionary = nameArg(l, a[0]);
  const bool setNext = a.n > 2 && !a[2].isNil();
  return taken(interface, interface.zpt_dictionary_searchW(dictionary.words, StringArg(l, a[1]).c_str(), setNext));
}

Value fnDictnext(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  const Name dictionary = nameArg(l, a[0]);
  const bool rewind = a.n > 1 && !a[1].isNil();
  return taken(interface, interface.zpt_dictionary_nextW(dictionary.words, rewind ? 1 : 0));
}

Value fnDictadd(Interpreter& l, const Args& a)
{
  const Name dictionary = nameArg(l, a[0]);
  const Name object = nameArg(l, a[2]);
  return api(l).zpt_dictionary_addW(dictionary.words, StringArg(l, a[1]).c_str(), object.words) == kKrResultNormal ? a[2]
                                                                                                      : Value();
}

Value fnDictremove(Interpreter& l, const Args& a)
{
  const Name dictionary = nameArg(l, a[0]);
  zpt_name removed{0, 0};
  return nameValue(api(l).zpt_dictionary_deleteW(dictionary.words, StringArg(l, a[1]).c_str(), removed), removed);
}

Value fnDictrename(Interpreter& l, const Args& a)
{
  const Name dictionary = nameArg(l, a[0]);
  const std::wstring& newKey = StringArg(l, a[2]);
  const int result = api(l).zpt_dictionary_renameW(dictionary.words, StringArg(l, a[1]).c_str(), newKey.c_str());
  return result == kKrResultNormal ? a[2] : Value();
}

Value fnRegapp(Interpreter& l, const Args& a)
{
  return api(l).zpt_regappW(StringArg(l, a[0]).c_str()) == kKrResultNormal ? a[0] : Value();
}

Value fnSnvalid(Interpreter& l, const Args& a)
{
  const int flag = a.n > 1 ? IntArg(l, a[1]) : 0;
  return l.Bool(api(l).zpt_snvalidW(StringArg(l, a[0]).c_str(), flag) == kKrResultNormal);
}
} // namespace

void DefineEntityFunctions(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"ENTGET", fnEntget, 1, 2},         {L"ENTMOD", fnEntmod, 1, 1},       {L"ENTMAKE", fnEntmake, 0, 1},
      {L"ENTMAKEX", fnEntmakex, 0, 1},     {L"ENTDEL", fnEntdel, 1, 1},       {L"ENTNEXT", fnEntnext, 0, 1},
      {L"ENTLAST", fnEntlast, 0, 0},       {L"ENTUPD", fnEntupd, 1, 1},       {L"HANDENT", fnHandent, 1, 1},
      {L"TBLSEARCH", fnTblsearch, 2, 3},   {L"TBLNEXT", fnTblnext, 1, 2},     {L"TBLOBJNAME", fnTblobjname, 2, 2},
      {L"NAMEDOBJDICT", fnNamedobjdict, 0, 0}, {L"DICTSEARCH", fnDictsearch, 2, 3}, {L"DICTNEXT", fnDictnext, 1, 2},
      {L"DICTADD", fnDictadd, 3, 3},       {L"DICTREMOVE", fnDictremove, 2, 2}, {L"DICTRENAME", fnDictrename, 3, 3},
      {L"REGAPP", fnRegapp, 1, 1},         {L"SNVALID", fnSnvalid, 1, 2},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp
