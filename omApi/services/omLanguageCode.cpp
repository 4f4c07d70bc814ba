/*
 * Maps a locale to the interface's numeric language code and chooses between the host's setting
 * and the system's language. A number stored by the host is returned unchecked.
 */
#include "omLanguageCode.h"

#include <QList>
#include <QPair>

#include <kernel/KrHostAppServices.h>

#include "omServiceHost.h"

int omLanguageCode::ofLocale(const QLocale& locale)
{
  static const QList<QPair<QLocale::Language, int>> codes = {
      {QLocale::German, 1},      {QLocale::Turkish, 3},  {QLocale::Hungarian, 4}, {QLocale::Polish, 5},
      {QLocale::Japanese, 6},    {QLocale::French, 7},   {QLocale::Italian, 10},  {QLocale::Spanish, 11},
      {QLocale::Greek, 12},      {QLocale::Korean, 13},  {QLocale::Vietnamese, 14}, {QLocale::Catalan, 15},
      {QLocale::Thai, 16},       {QLocale::Dutch, 17},   {QLocale::Russian, 18},  {QLocale::Portuguese, 19},
      {QLocale::Czech, 20}};
  // Chinese is settled before the table, which knows languages but not countries: zh_CN gives 9,
  // zh_TW gives 8.
  if (locale.language() == QLocale::Chinese)
    return locale.country() == QLocale::China ? 9 : 8;
  for (const auto& code : codes) {
    if (code.first == locale.language())
      return code.second;
  }
  return 2;
}

int omLanguageCode::current()
{
  CKrHostAppServices* services = omServiceHost::hostAppServices();
  // Zero stands for "not set", so a missing host service and an unset variable both lead to the
  // system locale.
  const int stored = services != nullptr ? services->getLANGUAGE() : 0;
  return stored != 0 ? stored : ofLocale(QLocale::system());
}
