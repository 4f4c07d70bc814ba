// Names and ANSI code-page numbers of the kit's code pages.
#include <kit/OdCharMapper.h>

#include <cwctype>

namespace
{
struct CodePageInfo
{
  OdCodePageId id;
  const wchar_t* desc;
  OdUInt32 ansi;        // 0: no ANSI number
  bool answersForAnsi;  // the identifier a shared number gives back
};

// In identifier order: kInfo[id].id == id.
constexpr CodePageInfo kInfo[] = {
    {CP_UNDEFINED, L"UNDEFINED", 0, false},
    {CP_ASCII, L"ASCII", 20127, true},
    {CP_8859_1, L"ISO8859-1", 28591, true},
    {CP_8859_2, L"ISO8859-2", 28592, true},
    {CP_8859_3, L"ISO8859-3", 28593, true},
    {CP_8859_4, L"ISO8859-4", 28594, true},
    {CP_8859_5, L"ISO8859-5", 28595, true},
    {CP_8859_6, L"ISO8859-6", 28596, true},
    {CP_8859_7, L"ISO8859-7", 28597, true},
    {CP_8859_8, L"ISO8859-8", 28598, true},
    {CP_8859_9, L"ISO8859-9", 28599, true},
    {CP_DOS437, L"DOS437", 437, true},
    {CP_DOS850, L"DOS850", 850, true},
    {CP_DOS852, L"DOS852", 852, true},
    {CP_DOS855, L"DOS855", 855, true},
    {CP_DOS857, L"DOS857", 857, true},
    {CP_DOS860, L"DOS860", 860, true},
    {CP_DOS861, L"DOS861", 861, true},
    {CP_DOS863, L"DOS863", 863, true},
    {CP_DOS864, L"DOS864", 864, true},
    {CP_DOS865, L"DOS865", 865, true},
    {CP_DOS869, L"DOS869", 869, true},
    {CP_DOS932, L"DOS932", 932, false},
    // Its table is the Central European one, hence that number.
    {CP_MACINTOSH, L"MACINTOSH", 10029, true},
    {CP_BIG5, L"BIG5", 950, false},
    {CP_KSC5601, L"KSC5601", 949, false},
    {CP_JOHAB, L"JOHAB", 1361, false},
    {CP_DOS866, L"DOS866", 866, true},
    {CP_ANSI_1250, L"ANSI_1250", 1250, true},
    {CP_ANSI_1251, L"ANSI_1251", 1251, true},
    {CP_ANSI_1252, L"ANSI_1252", 1252, true},
    {CP_GB2312, L"GB2312", 936, false},
    {CP_ANSI_1253, L"ANSI_1253", 1253, true},
    {CP_ANSI_1254, L"ANSI_1254", 1254, true},
    {CP_ANSI_1255, L"ANSI_1255", 1255, true},
    {CP_ANSI_1256, L"ANSI_1256", 1256, true},
    {CP_ANSI_1257, L"ANSI_1257", 1257, true},
    {CP_ANSI_874, L"ANSI_874", 874, true},
    {CP_ANSI_932, L"ANSI_932", 932, true},
    {CP_ANSI_936, L"ANSI_936", 936, true},
    {CP_ANSI_949, L"ANSI_949", 949, true},
    {CP_ANSI_950, L"ANSI_950", 950, true},
    {CP_ANSI_1361, L"ANSI_1361", 1361, true},
    {CP_ANSI_1200, L"ANSI_1200", 1200, true},
    {CP_ANSI_1258, L"ANSI_1258", 1258, true},
};
static_assert(sizeof(kInfo) / sizeof(kInfo[0]) == CP_CNT, "one entry per code page");

constexpr bool inIdentifierOrder()
{
  for (int i = 0; i < CP_CNT; ++i)
    if (kInfo[i].id != i)
      return false;
  return true;
}
static_assert(inIdentifierOrder(), "kInfo[id].id == id");

const CodePageInfo* infoOf(OdCodePageId id)
{
  if (id < CP_UNDEFINED || id >= CP_CNT)
    return nullptr;
  return &kInfo[id];
}

bool equalNoCase(const OdString& a, const wchar_t* b)
{
  const std::wstring& s = a.str();
  size_t i = 0;
  for (; i < s.size() && b[i]; ++i)
    if (std::towupper(std::wint_t(s[i])) != std::towupper(std::wint_t(b[i])))
      return false;
  return i == s.size() && !b[i];
}
} // namespace

OdResult OdCharMapper::acadCpToAnsiCp(OdCodePageId acadCp, OdUInt32& ansiCp)
{
  const CodePageInfo* info = infoOf(acadCp);
  ansiCp = info ? info->ansi : 0;
  return ansiCp ? eOk : eCodepageNotFound;
}

OdResult OdCharMapper::ansiCpToAcadCp(OdUInt32 ansiCp, OdCodePageId& acadCp)
{
  acadCp = CP_UNDEFINED;
  if (ansiCp == 0)
    return eCodepageNotFound;
  for (const CodePageInfo& info : kInfo)
    if (info.ansi == ansiCp && info.answersForAnsi)
    {
      acadCp = info.id;
      return eOk;
    }
  return eCodepageNotFound;
}

OdResult OdCharMapper::codepageIdToDesc(OdCodePageId id, OdString& desc)
{
  const CodePageInfo* info = infoOf(id);
  desc = info ? OdString(info->desc) : OdString();
  return info ? eOk : eCodepageNotFound;
}

OdResult OdCharMapper::codepageDescToId(const OdString& desc, OdCodePageId& id)
{
  for (const CodePageInfo& info : kInfo)
    if (equalNoCase(desc, info.desc))
    {
      id = info.id;
      return eOk;
    }
  id = CP_UNDEFINED;
  return eCodepageNotFound;
}
