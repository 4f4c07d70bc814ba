// A multi-line text as single-line texts, one per line.
#include <kit/DbMText.h>
#include <kit/DbText.h>

#include <string>
#include <vector>

namespace
{
// Skips a code's argument up to its ';'.
size_t skipArgument(const std::wstring& s, size_t i)
{
  const size_t end = s.find(L';', i);
  return end == std::wstring::npos ? s.size() : end + 1;
}

// The plain lines of contents: "\P" and line feeds break lines, braces and
// the format codes go, "\S" stacks read as "a/b", "\~" is a space and an
// escaped character stands for itself.
std::vector<std::wstring> plainLines(const std::wstring& s)
{
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < s.size();)
  {
    const wchar_t c = s[i];
    if (c == L'{' || c == L'}')
    {
      ++i;
      continue;
    }
    if (c == L'\n')
    {
      lines.emplace_back();
      ++i;
      continue;
    }
    if (c != L'\\' || i + 1 >= s.size())
    {
      lines.back() += c;
      ++i;
      continue;
    }
    const wchar_t code = s[i + 1];
    i += 2;
    if (code == L'P')
      lines.emplace_back();
    else if (code == L'~')
      lines.back() += L' ';
    else if (code == L'S')
    {
      const size_t end = skipArgument(s, i);
      std::wstring stack = s.substr(i, end - i - (end <= s.size() && end > i && s[end - 1] == L';' ? 1 : 0));
      for (wchar_t& ch : stack)
        if (ch == L'^' || ch == L'#')
          ch = L'/';
      lines.back() += stack;
      i = end;
    }
    else if (std::wstring(L"fFHCcWQTApa").find(code) != std::wstring::npos)
      i = skipArgument(s, i);
    else if (std::wstring(L"LlOoKkX").find(code) == std::wstring::npos)
      lines.back() += code; // "\\", "\{", "\}" and any other escaped character
  }
  return lines;
}
} // namespace

OdResult OdDbMText::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const std::vector<std::wstring> lines = plainLines(contents().c_str());
  const double height = textHeight();
  const double spacing = height * 5.0 / 3.0 * lineSpacingFactor();
  const int attach = int(attachment());
  const int column = (attach - 1) % 3; // 0 left, 1 centre, 2 right
  const int row = (attach - 1) / 3;    // 0 top, 1 middle, 2 bottom
  const double block = spacing * double(lines.size() - 1) + height;
  // The first line's base below the location.
  const double firstBase = row == 0 ? height : row == 1 ? height - block / 2.0 : height - block;
  const OdGeVector3d along = direction();
  const OdGeVector3d down = -normal().crossProduct(along).normal();
  const OdDb::TextHorzMode modes[] = {OdDb::kTextLeft, OdDb::kTextCenter, OdDb::kTextRight};
  for (size_t i = 0; i < lines.size(); ++i)
  {
    if (lines[i].empty())
      continue;
    OdDbTextPtr text = OdDbText::createObject();
    text->setPropertiesFrom(this);
    text->setNormal(normal());
    text->setTextStyle(textStyle());
    text->setHeight(height);
    text->setRotation(rotation());
    text->setTextString(OdString(lines[i].c_str()));
    const OdGePoint3d base = location() + down * (firstBase + spacing * double(i));
    text->setPosition(base);
    text->setHorizontalMode(modes[column]);
    if (column != 0)
      text->setAlignmentPoint(base);
    entitySet.push_back(OdRxObjectPtr(text.get()));
  }
  return eOk;
}
