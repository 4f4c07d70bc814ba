#include "KrDrawingFormat.h"

#include <kit/DxfGroupReader.h>
#include <kit/OdRegularFile.h>

#include <QChar>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace
{
// Enough for a few comment groups before the first section.
const qint64 kSampleSize = 1024;
// The own format's mark is looked for among the letters and digits of the
// first bytes only.
const int kOwnFormatSample = 100;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One line of the sample without its blanks at either end; false at the end
// of the sample (a line that the sample cuts off counts as missing).
bool nextLine(const QByteArray& bytes, int& pos, QByteArray& line)
{
  const int end = bytes.indexOf('\n', pos);
  if (end < 0)
    return false;
  line = bytes.mid(pos, end - pos).trimmed();
  pos = end + 1;
  return true;
}

bool isAsciiDxf(const QByteArray& head)
{
  int pos = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (pos < head.size() && isBlank(head[pos]))
    ++pos;
  QByteArray code, value;
  while (nextLine(head, pos, code) && nextLine(head, pos, value))
  {
    if (code == "999")
      continue;
    return code == "0" && value == "SECTION";
  }
  return false;
}

bool isDwg(const QByteArray& head)
{
  return head.size() >= 6 && head.startsWith("AC10") && isDigit(head[4]) && isDigit(head[5]);
}

bool hasOwnFormatMark(const QByteArray& head)
{
  QString text;
  const int n = qMin(head.size(), kOwnFormatSample);
  for (int i = 0; i < n; ++i)
  {
    const QChar c = QChar::fromLatin1(head[i]);
    if (c.isLetterOrNumber())
      text.append(c);
  }
  return text.contains(QLatin1String("PCAD"), Qt::CaseInsensitive);
}
} // namespace

QString KrDrawingFormatOf(const QByteArray& head)
{
  if (isDwg(head))
    return QStringLiteral("dwg");
  if (OdDxfGroupReader::startsWithBinarySentinel(head.constData(), size_t(head.size())) || isAsciiDxf(head))
    return QStringLiteral("dxf");
  if (head.startsWith("(DWF"))
    return QStringLiteral("dwf");
  if (hasOwnFormatMark(head))
    return QStringLiteral("flx");
  return QString();
}

bool KrGuessDrawingFormat(const QString& path, QString& suffix)
{
  suffix.clear();
  // Only a regular file is read.
  const int fd = odOpenRegularFile(QFile::encodeName(path).constData(), O_RDONLY, false);
  if (fd < 0)
    return false;
  QByteArray head(int(kSampleSize), '\0');
  const ssize_t got = ::read(fd, head.data(), size_t(kSampleSize));
  ::close(fd);
  head.resize(got > 0 ? int(got) : 0);
  if (head.isEmpty())
    return false;
  suffix = KrDrawingFormatOf(head);
  return !suffix.isEmpty();
}
