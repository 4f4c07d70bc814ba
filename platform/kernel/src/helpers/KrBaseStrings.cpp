// Short texts of the kernel for the command line.
#include <kernel/KrUtils.h>

#include <QCoreApplication>

namespace
{
struct BaseString
{
  int type;
  const char* text;
};

const BaseString kBaseStrings[] = {
    {3, QT_TRANSLATE_NOOP("CKrUtils", "The command failed.")},
};
}

CKrString CKrUtils::getBaseString(int type)
{
  for (const BaseString& entry : kBaseStrings)
    if (entry.type == type)
      return CKrString(QCoreApplication::translate("CKrUtils", entry.text));
  return CKrString();
}
