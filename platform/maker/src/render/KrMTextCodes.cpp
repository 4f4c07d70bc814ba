#include <maker/KrMTextCodes.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace
{
// The codes that run to the next ';' and change nothing a piece shows.
bool keptValueCode(QChar code) { return QStringLiteral("AQTWpca").contains(code); }

struct Reader
{
  const QString& in;
  int at = 0;
  std::vector<CKrMTextLine> paragraphs{CKrMTextLine()};
  std::vector<CKrMTextFormat> groups{CKrMTextFormat()};

  CKrMTextFormat& format() { return groups.back(); }

  void addText(const QString& text)
  {
    CKrMTextLine& line = paragraphs.back();
    if (!line.empty() && line.back().kind == CKrMTextPiece::kText && line.back().format == format())
    {
      line.back().text += text;
      return;
    }
    CKrMTextPiece piece;
    piece.text = text;
    piece.format = format();
    line.push_back(piece);
  }
  void addPiece(CKrMTextPiece piece)
  {
    piece.format = format();
    paragraphs.back().push_back(piece);
  }
  // The value of a code up to its ';' (or the end), at left after the ';'.
  QString value()
  {
    const int end = in.indexOf(QLatin1Char(';'), at);
    const QString text = in.mid(at, (end < 0 ? in.size() : end) - at);
    at = end < 0 ? in.size() : end + 1;
    return text;
  }
  void font(const QString& text, bool file)
  {
    const QStringList parts = text.split(QLatin1Char('|'));
    format().family = file ? QFileInfo(parts.value(0)).completeBaseName() : parts.value(0).trimmed();
    format().bold = format().italic = false;
    for (const QString& part : parts.mid(1))
    {
      if (part == QLatin1String("b1"))
        format().bold = true;
      else if (part == QLatin1String("i1"))
        format().italic = true;
    }
  }
  void height(QString text)
  {
    const bool relative = text.endsWith(QLatin1Char('x'), Qt::CaseInsensitive);
    if (relative)
      text.chop(1);
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !(number > 0.0))
      return;
    if (relative)
      format().scale *= number;
    else
    {
      format().height = number;
      format().scale = 1.0;
    }
  }
  void stack()
  {
    const QString text = value();
    CKrMTextPiece piece;
    piece.kind = CKrMTextPiece::kStack;
    int split = -1;
    for (int i = 0; i < text.size() && split < 0; ++i)
      if (text[i] == QLatin1Char('/') || text[i] == QLatin1Char('#') || text[i] == QLatin1Char('^'))
        split = i;
    if (split < 0)
    {
      addText(text);
      return;
    }
    piece.top = text.left(split);
    piece.bottom = text.mid(split + 1);
    piece.stackKind = text[split];
    addPiece(piece);
  }
  void keep(const QString& code)
  {
    CKrMTextPiece piece;
    piece.kind = CKrMTextPiece::kCode;
    piece.text = code;
    addPiece(piece);
  }
  void unicode()
  {
    bool ok = false;
    const ushort number = in.mid(at + 1, 4).toUShort(&ok, 16);
    if (in.mid(at, 1) == QLatin1String("+") && ok)
    {
      addText(QString(QChar(number)));
      at += 5;
    }
    else
      keep(QStringLiteral("\\U"));
  }
  void code(QChar c);
  void read();
};

void Reader::code(QChar c)
{
  switch (c.toLatin1())
  {
  case '\\': case '{': case '}': addText(QString(c)); break;
  case 'P': paragraphs.emplace_back(); break;
  case 'N':
    // A column break: the paragraph after it starts the next column.
    paragraphs.emplace_back();
    keep(QStringLiteral("\\N"));
    break;
  case '~': addText(QStringLiteral(" ")); break;
  case 'L': format().underline = true; break;
  case 'l': format().underline = false; break;
  case 'O': format().overline = true; break;
  case 'o': format().overline = false; break;
  case 'K': format().strike = true; break;
  case 'k': format().strike = false; break;
  case 'f': font(value(), false); break;
  case 'F': font(value(), true); break;
  case 'H': height(value()); break;
  case 'C':
  {
    const int index = value().toInt();
    format().colour = index >= 1 && index <= 255 ? index : 0;
    break;
  }
  case 'S': stack(); break;
  case 'U': unicode(); break;
  default:
    if (keptValueCode(c))
    {
      const int from = at - 2;
      value();
      keep(in.mid(from, at - from));
    }
    else
      keep(QStringLiteral("\\") + c);
  }
}

void Reader::read()
{
  while (at < in.size())
  {
    const QChar c = in[at++];
    if (c == QLatin1Char('{'))
      groups.push_back(format());
    else if (c == QLatin1Char('}'))
    {
      if (groups.size() > 1)
        groups.pop_back();
    }
    else if (c == QLatin1Char('\\') && at < in.size())
      code(in[at++]);
    else if (c == QLatin1Char('^') && at < in.size() && in[at] == QLatin1Char('I'))
    {
      addText(QStringLiteral("\t")); // a tab, written in caret notation
      ++at;
    }
    else
      addText(QString(c));
  }
}

QString escaped(const QString& text)
{
  QString out;
  for (const QChar c : text)
  {
    if (c == QLatin1Char('\t'))
    {
      out += QStringLiteral("^I");
      continue;
    }
    if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
      out += QLatin1Char('\\');
    out += c;
  }
  return out;
}

// The codes that turn the text's own format into the piece's.
QString codesOf(const CKrMTextFormat& format, const QString& family)
{
  QString codes;
  if (!format.family.isEmpty() || format.bold || format.italic)
  {
    codes += QStringLiteral("\\f") + (format.family.isEmpty() ? family : format.family);
    if (format.bold)
      codes += QStringLiteral("|b1");
    if (format.italic)
      codes += QStringLiteral("|i1");
    codes += QLatin1Char(';');
  }
  if (format.height > 0.0)
    codes += QStringLiteral("\\H") + QString::number(format.height, 'g', 8) + QLatin1Char(';');
  if (format.scale != 1.0)
    codes += QStringLiteral("\\H") + QString::number(format.scale, 'g', 8) + QStringLiteral("x;");
  if (format.colour > 0)
    codes += QStringLiteral("\\C") + QString::number(format.colour) + QLatin1Char(';');
  if (format.underline)
    codes += QStringLiteral("\\L");
  if (format.overline)
    codes += QStringLiteral("\\O");
  if (format.strike)
    codes += QStringLiteral("\\K");
  return codes;
}

QString pieceContents(const CKrMTextPiece& piece)
{
  if (piece.kind == CKrMTextPiece::kCode)
    return piece.text;
  if (piece.kind == CKrMTextPiece::kStack)
    return QStringLiteral("\\S") + piece.top + piece.stackKind + piece.bottom + QLatin1Char(';');
  return escaped(piece.text);
}
} // namespace

bool CKrMTextFormat::operator==(const CKrMTextFormat& other) const
{
  return family == other.family && bold == other.bold && italic == other.italic && underline == other.underline &&
         overline == other.overline && strike == other.strike && height == other.height && scale == other.scale &&
         colour == other.colour;
}

std::vector<CKrMTextLine> KrMTextParagraphs(const QString& contents)
{
  Reader reader{contents};
  reader.read();
  return reader.paragraphs;
}

bool KrMTextHasFormat(const QString& contents)
{
  for (const CKrMTextLine& line : KrMTextParagraphs(contents))
    for (const CKrMTextPiece& piece : line)
      if (piece.kind == CKrMTextPiece::kStack || (piece.kind == CKrMTextPiece::kText && piece.format != CKrMTextFormat()))
        return true;
  return false;
}

bool KrMTextHasParagraphLayout(const QString& contents)
{
  for (const CKrMTextLine& line : KrMTextParagraphs(contents))
    for (const CKrMTextPiece& piece : line)
    {
      if (piece.kind == CKrMTextPiece::kText && piece.text.contains(QLatin1Char('\t')))
        return true;
      if (piece.kind == CKrMTextPiece::kCode && piece.text.startsWith(QLatin1String("\\p")) &&
          piece.text.contains(QRegularExpression(QStringLiteral("[qilt]"))))
        return true;
    }
  return false;
}

QString KrMTextContentsOf(const std::vector<CKrMTextLine>& paragraphs, const QString& family)
{
  QStringList lines;
  for (const CKrMTextLine& line : paragraphs)
  {
    QString out;
    for (size_t i = 0; i < line.size();)
    {
      // Pieces of one format go in one group.
      const CKrMTextFormat& format = line[i].format;
      QString body;
      size_t j = i;
      for (; j < line.size() && line[j].format == format; ++j)
        body += pieceContents(line[j]);
      const QString codes = codesOf(format, family);
      out += codes.isEmpty() ? body : QLatin1Char('{') + codes + body + QLatin1Char('}');
      i = j;
    }
    lines << out;
  }
  // A paragraph after a column break starts with its code, which stands
  // for the break.
  QString contents;
  for (int i = 0; i < lines.size(); ++i)
    contents += (i == 0 || lines[i].startsWith(QLatin1String("\\N")) ? QString() : QStringLiteral("\\P")) + lines[i];
  return contents;
}
