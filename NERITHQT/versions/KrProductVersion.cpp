/*
 * Splits the built-in version text into four numbers and joins them again as the short version
 * string. The application data's version comes from the function given to the constructor, called
 * afresh on each request.
 */
#include "versions/KrProductVersion.h"

#include <QString>
#include <QStringList>

#include <cstdlib>
#include <utility>

#ifndef OMBREL_PRODUCT_VERSION
#define OMBREL_PRODUCT_VERSION "2016.2.1.3056 (r69481)"
#endif

CKrProductVersion::CKrProductVersion(std::function<CKrString()> appDataVersion)
    : m_appDataVersion(std::move(appDataVersion))
{
}

const char* CKrProductVersion::BuiltInVersion() { return OMBREL_PRODUCT_VERSION; }

// With "2016.2.1.3056 (r69481)" the text is cut at the space, 2016 becomes 16, and the results are
// 16, 2, 1 and 3056. A null pointer skips its number, and the answer is true even when all four
// are zero.
bool CKrProductVersion::GetVersion(int* major, int* minor, int* revision, int* build)
{
  QString text = QString::fromLatin1(BuiltInVersion());
  const int space = text.indexOf(QLatin1Char(' '));
  if (space >= 0)
    text.truncate(space);
  QStringList parts = text.split(QLatin1Char('.'));
  int numbers[4] = {0, 0, 0, 0};
  if (parts.size() == 4)
  {
    if (parts[0].size() > 2)
      parts[0] = parts[0].right(2);
    for (int i = 0; i < 4; ++i)
      numbers[i] = std::atoi(parts[i].toLocal8Bit().constData());
  }
  int* out[4] = {major, minor, revision, build};
  for (int i = 0; i < 4; ++i)
    if (out[i])
      *out[i] = numbers[i];
  return true;
}

CKrString CKrProductVersion::GetVersion()
{
  int n[4];
  GetVersion(&n[0], &n[1], &n[2], &n[3]);
  return QStringLiteral("%1.%2.%3.%4").arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]);
}

CKrString CKrProductVersion::GetAppDataVersion() const { return m_appDataVersion ? m_appDataVersion() : CKrString(); }
