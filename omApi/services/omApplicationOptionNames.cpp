// The variable behind each option number of the five option families.
#include "omApplicationOptions_o.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <kernel/KrHostAppVariables.h>
#include <kit/DbHostAppServices.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
// An option's number is its place in its family's row, counted from 1: ATTREQ is number 2 of the
// first row. Adding or removing a name in the middle would renumber all names after it. That is
// why number 12 of the text row is held by an empty string, which keeps SHPNAME at 13.
const QStringList& namesOf(omApplicationOptions_o::Family family)
{
  static const QStringList names[] = {
      {"ATTDIA", "ATTREQ", "RASTERPREVIEW", "PICKFIRST", "APBOX", "IMAGEHLT", "FILEDIA", "PROXYNOTICE", "DELOBJ",
       "RTDISPLAY", "TEXTFILL"},
      {"EXPLMODE",   "CHAMMODE",    "CMDDIA",      "DRAGMODE",     "EDGEMODE",   "GRIPBLOCK", "GRIPTIPS",
       "HIGHLIGHT",  "TRACKPATH",   "TRIMMODE",    "MBUTTONPAN",   "NOMUTT",     "PEDITACCEPT", "SNAPTYPE",
       "TOOLTIPS",   "SYSCODEPAGE", "SCREENMODE",  "ACISOUTVER",   "STARTUP",    "WMFBKGND",  "WMFFOREGND",
       "INSUNITSDEFSOURCE", "AFLAGS", "UCSAXISANG", "XFADECTL",    "COORDS",     "LWDEFAULT", "GRIPHOT",
       "GRIPOBJLIMIT", "GRIPS",     "GRIPCOLOR",   "PICKSTYLE",    "OSMODE",     "APERTURE",  "HPASSOC",
       "LOGFILEMODE", "LWUNITS",    "MENUECHO",    "OFFSETGAPTYPE", "OLEQUALITY", "POLYSIDES", "CURSORSIZE",
       "PLOTROTMODE", "PROJMODE",   "PROXYSHOW",   "PICKBOX",      "SHORTCUTMENU"},
      {"PICKDRAG", "PICKAUTO", "EXPERT", "OSNAPCOORD", "PICKADD", "SAVETIME"},
      {"CDATE", "DATE", "POLARANG", "POLARDIST"},
      // Number 12 has no variable.
      {"DCTCUST", "LOGINNAME", "LOCALE", "SAVENAME", "CPROFILE", "SAVEFILE", "PRODUCT", "PROGRAM", "PLATFORM",
       "ACADPREFIX", "DWGPREFIX", QString(), "SHPNAME", "MENUNAME", "FONTALT", "SAVEFILEPATH", "INETLOCATION",
       "DCTMAIN", "FONTMAP", "LOGFILEPATH", "POLARADDANG", "CMDLNTEXT", "PSPROLOG", "TEMPPREFIX", "SHAPEALT",
       "BIGFONTALT", "WSCURRENT"}};
  // The family is used directly as the index, so the rows must stand in the order of the Family
  // values, as must the texts in variableName.
  return names[family];
}
}

QString omApplicationOptions_o::variableName(Family family, int option)
{
  // Stands in for a number that has no variable, so the caller always gets a non-empty text to
  // look up.
  static const char* const unknown[] = {"omApplicationOptionBool_NO", "omApplicationOptionInt16_NO",
                                        "omApplicationOptionInt32_NO", "omApplicationOptionDouble_NO",
                                        "omApplicationOptionString_NO"};
  const QStringList& names = namesOf(family);
  // The first row has 11 names, so its options 1 to 11 pass and 0 or 12 fall through to the
  // placeholder. The empty entry of the text row does the same.
  if (option >= 1 && option <= names.size() && !names.at(option - 1).isEmpty())
    return names.at(option - 1);
  return QString::fromLatin1(unknown[family]);
}

bool omApplicationOptions_o::isApplicationLevel(const QString& name)
{
// KR_HOST_APP_VARIABLES applies this macro to each variable of its list; only the name is used,
// turned into a string, and type and id are dropped.
#define OM_HOST_APP_NAME(NAME, TYPE, ID) QStringLiteral(#NAME),
  static const QSet<QString> host = {KR_HOST_APP_VARIABLES(OM_HOST_APP_NAME)};
#undef OM_HOST_APP_NAME
  // Capitals make the answer independent of the caller's letter case. A name counts as application
  // level if either the static set or the kit's own lookup knows it.
  const QString upper = name.toUpper();
  return host.contains(upper) || odDbHostAppVarFind(OdString(upper.toStdWString().c_str())) != nullptr;
}

bool omApplicationOptions_o::optionOf(const QString& name, Family* family, int* option)
{
  // Every variable change asks (several per command): a table made once.
  struct Entry
  {
    Family family;
    int option;
  };
  static const QHash<QString, Entry> table = [] {
    QHash<QString, Entry> entries;
    // Families and numbers are walked backwards because insert replaces an existing entry: if a
    // name stood twice, the first family and the lowest number would remain. The wide-character
    // table below reaches the same outcome by walking forwards with emplace, which keeps the first
    // entry.
    for (Family candidate : {kString, kDouble, kInt32, kInt16, kBool})
    {
      const QStringList& names = namesOf(candidate);
      for (int i = names.size() - 1; i >= 0; --i)
        if (!names.at(i).isEmpty())
          entries.insert(names.at(i), Entry{candidate, i + 1});
    }
    return entries;
  }();
  // On a miss family and option are left untouched, so they may be read only after true.
  const auto found = table.constFind(name.toUpper());
  if (found == table.constEnd())
    return false;
  *family = found->family;
  *option = found->option;
  return true;
}

namespace
{
using OptionEntry = std::pair<omApplicationOptions_o::Family, int>;
using OptionTable = std::unordered_map<std::wstring_view, OptionEntry>;

// The names of all families in capitals, held once, with their entries.
const OptionTable& optionTable()
{
  using Family = omApplicationOptions_o::Family;
  static const Family families[] = {omApplicationOptions_o::kBool, omApplicationOptions_o::kInt16,
                                    omApplicationOptions_o::kInt32, omApplicationOptions_o::kDouble,
                                    omApplicationOptions_o::kString};
  // Owns the characters that the views in the table point to. It must be complete before the table
  // is built and must not change afterwards, since a reallocation would leave the views dangling.
  static const std::vector<std::wstring> held = [] {
    std::vector<std::wstring> names;
    for (Family family : families)
      for (const QString& each : namesOf(family))
        names.push_back(each.toStdWString());
    return names;
  }();
  static const OptionTable table = [] {
    OptionTable entries;
    size_t at = 0;
    for (Family family : families)
    {
      const int count = namesOf(family).size();
      // The counter at runs through held in step with these loops, so both must visit families and
      // names in the same order, and it advances over empty names too. After the 11 names of the
      // first family, at is 11 and i is 0 for EXPLMODE, which becomes number 1 of kInt16.
      for (int i = 0; i < count; ++i, ++at)
        if (!held[at].empty())
          entries.emplace(held[at], std::make_pair(family, i + 1));
    }
    return entries;
  }();
  return table;
}

// The name in capitals; the kit names its variables so, and such a name is
// taken as it comes. upper holds the capitals of a short name, longUpper of
// a longer one.
std::wstring_view capitals(std::wstring_view name, wchar_t (&upper)[64], std::wstring& longUpper)
{
  // A name of plain ASCII without small letters is returned as a view of the caller's own text,
  // with no copy. One small letter or one character from 0x80 up sends the whole name through the
  // conversion below.
  if (std::all_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x80 && (c < L'a' || c > L'z'); }))
    return name;
  wchar_t* out = upper;
  // A name of exactly 64 characters still fits, because the view carries its length and needs no
  // terminating zero; 65 go to longUpper.
  if (name.size() > sizeof upper / sizeof *upper)
  {
    longUpper.resize(name.size());
    out = &longUpper[0];
  }
  for (size_t i = 0; i < name.size(); ++i)
    out[i] = wchar_t(std::towupper(wint_t(name[i])));
  // The view points into one of the caller's buffers, so it is valid only as long as they are.
  return std::wstring_view(out, name.size());
}
} // namespace

bool omApplicationOptions_o::optionOf(const wchar_t* name, Family* family, int* option)
{
  // Tested first because the view built from name below needs a valid pointer.
  if (!name || !*name)
    return false;
  // Both buffers are declared here so that they outlive the lookup; a name of usual length then
  // needs no heap memory.
  wchar_t upper[64];
  std::wstring longUpper;
  const auto found = optionTable().find(capitals(name, upper, longUpper));
  if (found == optionTable().end())
    return false;
  *family = found->second.first;
  *option = found->second.second;
  return true;
}
