#include "startup/KrVersionInfo.h"

QString KrVersionInfo::productVersion() { return QStringLiteral(OMBREL_PRODUCT_VERSION); }
QString KrVersionInfo::fileVersion() { return QStringLiteral(OMBREL_FILE_VERSION); }
QString KrVersionInfo::buildDate() { return QStringLiteral(OMBREL_BUILD_DATE); }

void printfVersionInformation(std::FILE* out)
{
  std::fprintf(out, "Product version: %s\n", KrVersionInfo::productVersion().toLocal8Bit().constData());
  std::fprintf(out, "File version: %s\n", KrVersionInfo::fileVersion().toLocal8Bit().constData());
  std::fprintf(out, "Date: %s\n", KrVersionInfo::buildDate().toLocal8Bit().constData());
}
