#include "settings/KrXmlWarning.h"

#include <QCoreApplication>

QStringList KrXmlWarningLines()
{
  static const char* const kContext = "XML-Warning";
  static const char* const kLines[] = {
    QT_TRANSLATE_NOOP("XML-Warning", "Warning!"),
    QT_TRANSLATE_NOOP("XML-Warning", "Manually altering this file can generate unpredictable behavior in the "
                                     "application. You can lose customization and migration functionality."),
    QT_TRANSLATE_NOOP("XML-Warning", "If you need to change information in the file, use the appropriate "
                                     "commands and dialog boxes in the software."),
  };
  QStringList lines;
  for (const char* line : kLines)
    lines << QLatin1Char(' ') + QCoreApplication::translate(kContext, line) + QLatin1Char(' ');
  return lines;
}
