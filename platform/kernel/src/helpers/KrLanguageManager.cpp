/*
 * Holds a fixed table of languages and maps between ids, Qt languages and the system locale. The
 * constructor copies the rows in order, so a position in m_languages equals the id, and then marks
 * the languages whose message folder exists.
 */
#include <kernel/KrLanguageManager.h>
#include <kernel/KrUtils.h>

#include <QDir>
#include <QFileInfo>

namespace
{
struct LanguageRow
{
  const wchar_t* name;
  const wchar_t* folder;
  QLocale::Language language;
};

// Index = language id.
const LanguageRow kLanguages[] = {
    {L"System", L"/en", QLocale::AnyLanguage},
    {L"German", L"/de", QLocale::German},
    {L"English", L"/en", QLocale::English},
    {L"French", L"/fr", QLocale::French},
    {L"Spanish", L"/es", QLocale::Spanish},
    {L"Italian", L"/it", QLocale::Italian},
    {L"Czech", L"/cs", QLocale::Czech},
    {L"Polish", L"/pl", QLocale::Polish},
    {L"Russian", L"/ru", QLocale::Russian},
    {L"Japanese", L"/ja", QLocale::Japanese},
    {L"Chinese (Simplified)", L"/zh_CN", QLocale::Chinese},
    {L"Chinese (Traditional)", L"/zh_TW", QLocale::Chinese},
    {L"Korean", L"/ko", QLocale::Korean},
    {L"Portuguese", L"/pt", QLocale::Portuguese},
    {L"Hungarian", L"/hu", QLocale::Hungarian},
    {L"Turkish", L"/tr", QLocale::Turkish},
    {L"Dutch", L"/nl", QLocale::Dutch},
    {L"Swedish", L"/sv", QLocale::Swedish},
    {L"Slovak", L"/sk", QLocale::Slovak},
    {L"Ukrainian", L"/uk", QLocale::Ukrainian},
    {L"Greek", L"/el", QLocale::Greek},
};
// The constructor reads a row for each id up to kLastLangId, so a missing row would make it read
// past the table.
static_assert(sizeof(kLanguages) / sizeof(kLanguages[0]) == CKrLanguageManager::kLastLangId + 1,
              "one row per language id");
}

CKrLanguageManager::CKrLanguageManager()
{
  for (int id = 0; id <= kLastLangId; ++id)
  {
    CKrLanguageInfo info;
    info.id = id;
    info.name = kLanguages[id].name;
    info.folder = kLanguages[id].folder;
    info.qtLanguage = kLanguages[id].language;
    m_languages.push_back(info);
  }
  // Returned for ids outside the table, so callers get a usable reference with the English folder.
  m_unknown.name = L"Unknown";
  m_unknown.folder = kLanguages[kEnglishLangId].folder;
  m_unknown.qtLanguage = QLocale::English;
  ReloadLanguages();
}

const CKrLanguageInfo& CKrLanguageManager::GetInfoByLangId(int id) const
{
  if (id < 0 || id > kLastLangId)
    return m_unknown;
  return m_languages[size_t(id)];
}

int CKrLanguageManager::GetLangIdByQtLanguage(QLocale::Language language) const
{
  // The System row is skipped because it stands for no language of its own. Chinese has two rows,
  // and the first, id 10, is the one found.
  for (const CKrLanguageInfo& info : m_languages)
    if (info.id != kSystemLangId && info.qtLanguage == language)
      return info.id;
  return -1;
}

int CKrLanguageManager::GetSystemLangId() const
{
  QLocale system = QLocale::system();
  // Both Chinese rows share one Qt language, so the script decides: traditional gives 11, anything
  // else 10.
  if (system.language() == QLocale::Chinese)
  {
    bool traditional = system.script() == QLocale::TraditionalChineseScript;
    return traditional ? 11 : 10;
  }
  int id = GetLangIdByQtLanguage(system.language());
  return id < 0 ? kEnglishLangId : id;
}

void CKrLanguageManager::ReloadLanguages()
{
  QString messages = CKrUtils::applicationDirPath().toQString() + "/../Resources/messages";
  for (CKrLanguageInfo& info : m_languages)
  {
    // System and English need no folder. For an application in /opt/app/bin, German is supported
    // if /opt/app/Resources/messages/de is a folder. An empty application path would lead to a
    // folder under the root, so it counts as unsupported.
    if (info.id == kSystemLangId || info.id == kEnglishLangId)
      info.supported = true;
    else
      info.supported = !CKrUtils::applicationDirPath().isEmpty() &&
                       QFileInfo(QDir::cleanPath(messages + info.folder.toQString())).isDir();
  }
}
