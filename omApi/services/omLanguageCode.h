// The add-in interface's language codes: the host's LANGUAGE when it is set,
// else the system locale's language.
#pragma once

#include <QLocale>

namespace omLanguageCode
{
// 1 German, 3 Turkish ... 20 Czech; Chinese 9 for China, else 8; 2 for a
// language not listed.
int ofLocale(const QLocale& locale);
int current();
}
