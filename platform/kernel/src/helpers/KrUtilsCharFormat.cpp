// The encoding that a text file's own bytes tell.
#include <kernel/KrUtils.h>

#include <QFile>

namespace
{
// Whether the bytes are valid UTF-8 holding at least one multi-byte sequence.
bool isUtf8BeyondAscii(const QByteArray& bytes)
{
  bool beyond = false;
  const int size = bytes.size();
  for (int i = 0; i < size;)
  {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    int follow = 0;
    if (lead < 0x80)
      follow = 0;
    else if (lead >= 0xC2 && lead <= 0xDF)
      follow = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
      follow = 2;
    else if (lead >= 0xF0 && lead <= 0xF4)
      follow = 3;
    else
      return false;
    if (i + follow >= size && follow > 0)
      return false;
    for (int k = 1; k <= follow; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
        return false;
    beyond = beyond || follow > 0;
    i += follow + 1;
  }
  return beyond;
}
} // namespace

QByteArray CKrUtils::DetermineCharFormat(const CKrString& path)
{
  QFile file(path.toQString());
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  const QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return "UTF-8";
  if (bytes.startsWith(QByteArray("\xFF\xFE\x00\x00", 4)))
    return "UTF-32LE";
  if (bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4)))
    return "UTF-32BE";
  if (bytes.startsWith("\xFF\xFE"))
    return "UTF-16LE";
  if (bytes.startsWith("\xFE\xFF"))
    return "UTF-16BE";
  return isUtf8BeyondAscii(bytes) ? QByteArray("UTF-8") : QByteArray();
}
