// The system code page: at first the one of the given language, then as set.
#pragma once

#include <kit/OdCodePage.h>

class CKrSystemCodepage
{
public:
  // qtLanguage: a language of the framework's enumeration.
  explicit CKrSystemCodepage(int qtLanguage) : m_codePage(CodepageForLanguage(qtLanguage)) {}

  OdCodePageId Get() const { return m_codePage; }
  void Set(OdCodePageId codePage) { m_codePage = codePage; }

  // The code page of the language's character set; undefined for a language without one.
  static OdCodePageId CodepageForLanguage(int qtLanguage);

private:
  OdCodePageId m_codePage = CP_UNDEFINED;
};
