// Pictures of image tiles: the colour indices of the dialog language, and
// slide files (the classic vector slide format) drawn into a rectangle.
#include "krdcl/DclDialog.h"

#include <kit/CmEntityColor.h>

#include <QFile>
#include <QPainter>
#include <QPolygon>

namespace KrDcl
{
QColor IndexColor(int index, const QWidget* widget)
{
  const QPalette palette = widget ? widget->palette() : QPalette();
  switch (index)
  {
  case -2:
  case -15: return palette.color(QPalette::Window);
  case -16: return palette.color(QPalette::WindowText);
  case -18: return palette.color(QPalette::Mid);
  default: break;
  }
  if (index < 0 || index > 255)
    return palette.color(QPalette::Window);
  if (index == 0)
    return Qt::black;
  const ODCOLORREF rgb = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb));
}

namespace
{
// The records of a slide after its header: vectors, offset vectors, vectors
// from the last end point, colours and solid fills, until the end record.
class SlideReader
{
public:
  SlideReader(const QByteArray& bytes, bool littleEndian) : m_bytes(bytes), m_little(littleEndian) {}

  int word(int at) const
  {
    const auto low = quint8(m_bytes[m_little ? at : at + 1]);
    const auto high = quint8(m_bytes[m_little ? at + 1 : at]);
    return qint16(quint16(high << 8 | low));
  }
  bool has(int count) const { return m_at + count <= m_bytes.size(); }

  // Draws every record; false for a truncated one.
  bool draw(QPainter& painter, const std::function<QPoint(int, int)>& place, const QWidget* widget);

private:
  const QByteArray& m_bytes;
  bool m_little;
  int m_at = 31; // the first record, after the header
};

bool SlideReader::draw(QPainter& painter, const std::function<QPoint(int, int)>& place, const QWidget* widget)
{
  QPoint from, last;
  QPolygon fill;
  painter.setPen(Qt::white);
  while (has(2))
  {
    const int head = word(m_at);
    const int kind = (head >> 8) & 0xFF;
    if (kind == 0xFC)
      return true;
    if (kind <= 0x7F)
    {
      if (!has(8))
        return false;
      from = QPoint(head, word(m_at + 2));
      last = QPoint(word(m_at + 4), word(m_at + 6));
      painter.drawLine(place(from.x(), from.y()), place(last.x(), last.y()));
      m_at += 8;
    }
    else if (kind == 0xFB)
    {
      if (!has(5))
        return false;
      const QPoint start = from + QPoint(qint8(head & 0xFF), qint8(m_bytes[m_at + 2]));
      last = from + QPoint(qint8(m_bytes[m_at + 3]), qint8(m_bytes[m_at + 4]));
      from = start;
      painter.drawLine(place(from.x(), from.y()), place(last.x(), last.y()));
      m_at += 5;
    }
    else if (kind == 0xFE)
    {
      if (!has(3))
        return false;
      const QPoint next = last + QPoint(qint8(head & 0xFF), qint8(m_bytes[m_at + 2]));
      painter.drawLine(place(last.x(), last.y()), place(next.x(), next.y()));
      last = next;
      m_at += 3;
    }
    else if (kind == 0xFF)
    {
      painter.setPen(IndexColor(head & 0xFF, widget));
      m_at += 2;
    }
    else if (kind == 0xFD)
    {
      // A solid fill: its first and last records have a negative y.
      if (!has(6))
        return false;
      const int x = word(m_at + 2), y = word(m_at + 4);
      m_at += 6;
      if (y >= 0)
        fill << place(x, y);
      else if (!fill.isEmpty())
      {
        painter.setBrush(painter.pen().color());
        painter.drawPolygon(fill);
        painter.setBrush(Qt::NoBrush);
        fill.clear();
      }
    }
    else
      return false;
  }
  return false;
}
} // namespace

bool DrawSlide(QPixmap& picture, const QRect& rect, const QString& fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly) || file.size() > (16 << 20))
    return false;
  const QByteArray bytes = file.readAll();
  // The header: 17 bytes of identification, the type 'V', level 2, the
  // screen's size, its aspect ratio, the fill flag and a test word that
  // tells the byte order.
  if (bytes.size() < 31 || bytes[17] != 'V' || bytes[18] != 2)
    return false;
  const bool little = quint8(bytes[29]) == 0x34 && quint8(bytes[30]) == 0x12;
  SlideReader reader(bytes, little);
  const int width = std::max(1, reader.word(19)), height = std::max(1, reader.word(21));
  // The slide keeps its proportions inside the rectangle, y upwards.
  const double scale = std::min(double(rect.width()) / width, double(rect.height()) / height);
  const auto place = [&](int x, int y) {
    return QPoint(rect.left() + int(x * scale + 0.5), rect.top() + rect.height() - 1 - int(y * scale + 0.5));
  };
  QPainter painter(&picture);
  painter.setClipRect(rect);
  return reader.draw(painter, place, nullptr);
}
} // namespace KrDcl
