/*
 * Turns a text into one double-quoted token with backslash escapes: the LISP form is quoted
 * whatever the text holds, the command line form only when needsQuotes() finds a reason.
 */
#include "commands/KrCommandQuoting.h"

#include <cwchar>
#include <string>

namespace
{
bool needsQuotes(const std::wstring& text)
{
  // An empty value without quotes would vanish from the line, so it becomes a pair of quotes.
  if (text.empty())
    return true;
  for (wchar_t c : text)
    if (c == L' ' || c == L'"' || c == L';' || c < 0x20 || c == 0x7F)
      return true;
  return false;
}

std::wstring quoted(const std::wstring& text)
{
  std::wstring out = L"\"";
  for (wchar_t c : text)
  {
    switch (c)
    {
      case L'\\': out += L"\\\\"; break;
      case L'"': out += L"\\\""; break;
      case L'\n': out += L"\\n"; break;
      case L'\r': out += L"\\r"; break;
      case L'\t': out += L"\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F)
        {
          // Escape (0x1B) becomes the four characters \x1B, which fit the buffer with their
          // terminator.
          wchar_t code[8];
          std::swprintf(code, 8, L"\\x%02X", unsigned(c));
          out += code;
        }
        else
          out += c;
    }
  }
  out += L'"';
  return out;
}
}

CKrString KrQuoteLispString(const CKrString& text)
{
  return CKrString(quoted(text.str()));
}

CKrString KrQuoteCommandLineValue(const CKrString& text)
{
  return needsQuotes(text.str()) ? CKrString(quoted(text.str())) : text;
}
