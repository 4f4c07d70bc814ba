// The user-interface languages the program knows (ids 0 to 20).
#pragma once

#include <kernel/KrString.h>

#include <QLocale>

#include <vector>

struct CKrLanguageInfo
{
  int id = -1;
  CKrString name;
  // The language's folder below the messages folder, with a leading separator.
  CKrString folder;
  QLocale::Language qtLanguage = QLocale::AnyLanguage;
  // Translations for the language are installed (English and the system entry always are).
  bool supported = false;
};

class CKrLanguageManager
{
public:
  enum { kSystemLangId = 0, kEnglishLangId = 2, kLastLangId = 20 };

  CKrLanguageManager();

  // The record of an id; an unknown id gives a record with id -1, the
  // name "Unknown", the English folder and supported false.
  const CKrLanguageInfo& GetInfoByLangId(int id) const;
  // The id of the operating system's language, English when it is not one of ours.
  int GetSystemLangId() const;
  // The id of a Qt language, -1 when it is not one of ours.
  int GetLangIdByQtLanguage(QLocale::Language language) const;
  const std::vector<CKrLanguageInfo>& GetLanguages() const { return m_languages; }

  // Looks again which languages have translations below the messages folder
  // (the application folder + "/../Resources/messages" + the language folder).
  void ReloadLanguages();

private:
  std::vector<CKrLanguageInfo> m_languages;
  CKrLanguageInfo m_unknown;
};
