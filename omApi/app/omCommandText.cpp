#include "omCommandText.h"

#include <QRegularExpression>
#include <QStringList>

bool omIsNewFromTemplate(const QString& text, QString* templateName)
{
  const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (parts.size() != 2)
    return false;
  const QString command = parts.at(0).toUpper();
  if (command != QLatin1String("NEW") && command != QLatin1String("_NEW") && command != QLatin1String("._NEW"))
    return false;
  if (!parts.at(1).endsWith(QLatin1String(".dwt"), Qt::CaseInsensitive))
    return false;
  *templateName = parts.at(1);
  return true;
}

QString omCommandTextToSend(const QString& text)
{
  if (text.split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts).size() != 1)
    return text;
  QString word = text;
  while (!word.isEmpty() && word.at(word.size() - 1).isSpace())
    word.chop(1);
  return word + QLatin1Char(' ');
}
