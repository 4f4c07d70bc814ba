// The text interface to the menus' state: entries of a group or of the menu
// bar are disabled, checked, cleared or read through their labels' markers;
// an image menu is selected and shown; a DIESEL expression is evaluated.
#include "customization/KrUIImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImageItemImpl.h"

#include "diesel/KrDIESELParser.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrResultCodes.h>

#include <QFileInfo>

#include <cwctype>

namespace
{
constexpr int kNormal = kKrResultNormal;
constexpr int kNone = 5000;
constexpr int kError = kKrResultError;

// The image menu that "I=" requests select, for the life of the process.
struct ImageMenuSelection
{
  CKrString group;
  CKrString menu;
  bool found = false;
};

ImageMenuSelection& selection()
{
  static ImageMenuSelection value;
  return value;
}

CKrString trimmed(CKrString text) { return text.trim(); }

// Leading blanks, a sign and the digits that follow; 0 for no number.
int toInt(const CKrString& text)
{
  const std::wstring& s = text.str();
  size_t i = 0;
  while (i < s.size() && std::iswspace(wint_t(s[i])))
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
    negative = s[i++] == L'-';
  long long value = 0;
  for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9' && value < 0x80000000LL; ++i)
    value = value * 10 + (s[i] - L'0');
  value = negative ? -value : value;
  return value > 0x7fffffffLL || value < -0x80000000LL ? 0 : int(value);
}

bool startsWith(const CKrString& text, const wchar_t* prefix) { return text.find(prefix) == 0; }

// The first action of a group's menus whose definition has the id: the
// group's own list first, then the entries below it.
CKrUIMenuItem* findEntry(CKrUIMenuItemCollection* items, const CKrString& id, bool deep)
{
  if (!items)
    return nullptr;
  for (unsigned i = 0; i < items->GetCount(); ++i)
  {
    CKrUIMenuItem* item = items->GetItem(i);
    if (item && item->GetDefinition() && item->GetDefinition()->GetId().equalNoCase(id))
      return item;
  }
  if (!deep)
    return nullptr;
  for (unsigned i = 0; i < items->GetCount(); ++i)
    if (CKrUIMenuItem* item = items->GetItem(i))
      if (CKrUIMenuItem* found = findEntry(item->GetChildren(), id, true))
        return found;
  return nullptr;
}

CKrUIImageItem* findImageMenu(CKrUIGroup* group, const CKrString& name)
{
  CKrUIImageItemCollection* menus = group ? group->GetImageItems() : nullptr;
  if (!menus)
    return nullptr;
  for (unsigned i = 0; i < menus->GetCount(); ++i)
    if (CKrUIImageItem* menu = menus->GetItem(i))
      if (menu->GetName().equalNoCase(name))
        return menu;
  return nullptr;
}

CKrString marker(const CKrString& name)
{
  if (startsWith(name, L"~"))
    return L"~";
  if (startsWith(name, L"!."))
    return L"!.";
  return CKrString();
}

// The entry of "Ggroup.id=value": found by its id in the group's menus.
CKrUIMenuItem* entryByGroupId(CKrUI* ui, const CKrString& request, CKrString& value)
{
  const int dot = request.find(L'.');
  const CKrString groupName = trimmed(request.mid(1, dot < 0 ? -1 : dot - 1));
  CKrString id;
  if (dot >= 0)
  {
    const int assign = request.find(L'=', dot + 1);
    if (assign >= 0)
    {
      id = trimmed(request.mid(dot + 1, assign - dot - 1));
      value = request.mid(assign + 1);
    }
  }
  if (id.isEmpty())
    return nullptr;
  CKrUIGroup* group = ui->GetGroup(groupName);
  return group ? findEntry(group->GetMenus(), id, true) : nullptr;
}

// The entry of "Pmenu.position=value": counted from 1 in the menu bar.
CKrUIMenuItem* entryByPosition(CKrUIMenuItemCollection* bar, const CKrString& request, CKrString& value)
{
  const int dot = request.find(L'.');
  if (dot < 0)
    return nullptr;
  const int assign = request.find(L'=', dot + 1);
  const int menu = toInt(request.mid(1, dot - 1));
  const int position = toInt(assign < 0 ? request.mid(dot + 1) : request.mid(dot + 1, assign - dot - 1));
  value = assign < 0 ? CKrString() : request.mid(assign + 1);
  CKrUIMenuItem* top = bar && menu >= 1 ? bar->GetItem(unsigned(menu - 1)) : nullptr;
  CKrUIMenuItemCollection* entries = top ? top->GetChildren() : nullptr;
  return entries && position >= 1 ? entries->GetItem(unsigned(position - 1)) : nullptr;
}

// Sets, clears or reads the marker of an action entry by the request's value;
// true when the value asked for the marker, which is then in output.
bool applyMarker(CKrUIMenuItem* entry, const CKrString& value, const CKrString& request, CKrString& output)
{
  const CKrString name = entry->GetName();
  if (value.isEmpty())
  {
    if (startsWith(name, L"~"))
      entry->SetName(name.mid(1));
    else if (startsWith(name, L"!."))
      entry->SetName(name.mid(2));
  }
  else if (value == L"?")
  {
    output = marker(name);
    return true;
  }
  else if (value == L"#?")
  {
    output = request.left(request.getLength() - 2);
    output += marker(name);
    return true;
  }
  // A marker already in front is not doubled: one clear undoes one set.
  else if (startsWith(value, L"~"))
  {
    if (!startsWith(name, L"~"))
      entry->SetName(CKrString(L"~") + name);
  }
  else if (startsWith(value, L"!."))
  {
    if (!startsWith(name, L"!."))
      entry->SetName(CKrString(L"!.") + name);
  }
  return false;
}
} // namespace

int CKrUIImpl::Menucmd(CKrString request, CKrString& output)
{
  if (request.isEmpty())
    return kNormal;
  const wchar_t form = request[0];
  CKrUIMenuItem* entry = nullptr;
  CKrString value;
  const int equals = request.find(L'=');
  if (form == L'G')
    entry = entryByGroupId(this, request, value);
  else if (form == L'P')
    entry = entryByPosition(m_currentWorkspace ? m_currentWorkspace->GetMenus() : nullptr, request, value);
  else if (form == L'I')
  {
    if (equals < 0)
      return kNone;
    const int dot = request.find(L'.', equals + 1);
    if (dot >= 0)
    {
      ImageMenuSelection& chosen = selection();
      chosen.group = trimmed(request.mid(equals + 1, dot - equals - 1));
      chosen.menu = trimmed(request.mid(dot + 1));
      if (!chosen.group.isEmpty() && !chosen.menu.isEmpty())
        chosen.found = findImageMenu(GetGroup(chosen.group), chosen.menu) != nullptr;
    }
    else if (request.find(L'*', equals + 1) >= 0)
      value = request.mid(equals + 1);
  }
  else if (form == L'M')
  {
    const int dollar = request.find(L'$');
    if (dollar < 0)
      return kNone;
    CKrDIESELParser parser(ACTIVE_DOCUMENT(), true);
    OdResBufPtr result;
    output = parser.ParseString(request.mid(dollar), result);
    return output.isEmpty() ? kError : kNormal;
  }
  else
    return kNone;

  value.trim();
  if (entry && entry->IsAction() && applyMarker(entry, value, request, output))
    return kNormal;

  const ImageMenuSelection& chosen = selection();
  if (chosen.found && value == L"*")
    if (CKrUIGroup* group = GetGroup(chosen.group))
    {
      const QString base = QFileInfo(group->GetFileName().toQString()).completeBaseName();
      const CKrString command(QStringLiteral("^C^CIMAGEMENU;%1;%2;").arg(base, chosen.menu.toQString()));
      if (CKrSystemServices* hub = GetKrSystemServices())
        hub->SendStringToExecute(command, nullptr);
    }
  return kNone;
}
