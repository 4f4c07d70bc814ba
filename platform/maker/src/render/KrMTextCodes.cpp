/*
 * Reads the contents of a multiline text into paragraphs of formatted pieces and writes such
 * paragraphs back as contents. Reader goes through the string once with a single index, holding
 * the current format on a stack of brace groups; codes it does not interpret become pieces of
 * their own, so writing can return them unchanged. The signs written with two percent marks are
 * found by KrTextSpecialAt, which serves both Reader and the functions for plain text.
 */
#include <maker/KrMTextCodes.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace
{
// The codes that run to the next ';' and change nothing a piece shows.
bool keptValueCode(QChar code) { return QStringLiteral("AQTWpa").contains(code); }

// The value of these codes is a number, which can end without a ';'.
bool numberCode(QChar code) { return QStringLiteral("ACcHQTW").contains(code); }

// The parser's state. Both vectors start with one entry and are never emptied, which format() and
// addText rely on when they call back().
struct Reader
{
  // Held by reference: the contents must outlive the reader.
  const QString& in;
  bool signs = false;
  int at = 0;
  std::vector<CKrMTextLine> paragraphs{CKrMTextLine()};
  std::vector<CKrMTextFormat> groups{CKrMTextFormat()};

  CKrMTextFormat& format() { return groups.back(); }

  // Text arrives mostly one character at a time; joining it to a last piece of the same format
  // makes "abc" one piece, not three.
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
  // Taken by value because the current format is written into it. Unlike text, it is never joined
  // to its neighbour.
  void addPiece(CKrMTextPiece piece)
  {
    piece.format = format();
    paragraphs.back().push_back(piece);
  }
  // The value of the code before at, at left where reading goes on.
  QString value()
  {
    // On entry at stands just after the code's letter, so in[at - 1] is that letter. In
    // "\H2.5x;abc" at goes from 2 to 7, past the ';', and "2.5x" is returned.
    int end = at;
    const int next = KrMTextValueEnd(in, at, in[at - 1], &end);
    const QString text = in.mid(at, end - at);
    at = next;
    return text;
  }
  // A special code at at - 1: its sign, or the line it toggles.
  bool special()
  {
    // read() has already stepped past the first '%', hence at - 1 here and one less than the
    // length below. With signs off the length is 0 and the '%' is read as plain text.
    const CKrTextSpecial code = signs ? KrTextSpecialAt(in, at - 1) : CKrTextSpecial();
    if (code.length == 0)
      return false;
    at += code.length - 1;
    if (code.toggle == 'u')
      format().underline = !format().underline;
    else if (code.toggle == 'o')
      format().overline = !format().overline;
    else
      addText(QString(code.sign));
    return true;
  }
  // Takes values such as "Arial|b1|i1": the name, then flags. A file name loses its folder and
  // last suffix, "romans.shx" giving "romans". Bold and italic are cleared first, so a font code
  // without these flags turns them off.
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
  // A relative value multiplies the scale, so "2x" then "0.5x" ends at 1; an absolute one sets the
  // height and starts the scale afresh. What is not a positive number changes nothing.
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
  // The first separator splits the value, and later ones stay in the lower part: "1/2/3" gives "1"
  // over "2/3". Without a separator the value is added as plain text.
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
  // Here at stands after the 'U'. "+00B0" is consumed as five characters and gives the degree
  // sign; otherwise at stays, so what follows the kept "\U" is read as text.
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
  // A character outside Latin-1 becomes 0 here and so reaches the default branch, where it is kept
  // with its backslash.
  switch (c.toLatin1())
  {
  case '\\': case '{': case '}': addText(QString(c)); break;
  // The groups are not touched, so the format goes on into the next paragraph.
  case 'P': paragraphs.emplace_back(); break;
  case 'N':
    // A column break: the paragraph after it starts the next column.
    paragraphs.emplace_back();
    // Must be the first piece of the new paragraph: KrMTextContentsOf looks for it at the line's
    // start to leave out the "\P".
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
    // Text that is no number reads as 0, which stands for no index, as do numbers outside 1 to
    // 255.
    const int index = value().toInt();
    format().colour = index >= 1 && index <= 255 ? index : 0;
    format().trueColour = -1;
    break;
  }
  case 'c':
  {
    // A true colour, red in the low byte; it replaces an index as \C does.
    bool ok = false;
    const qlonglong rgb = value().toLongLong(&ok);
    // -1 stands for no true colour, since 0 is black.
    format().trueColour = ok && rgb >= 0 && rgb <= 0xFFFFFF ? int(rgb) : -1;
    format().colour = 0;
    break;
  }
  case 'S': stack(); break;
  case 'U': unicode(); break;
  default:
    if (keptValueCode(c))
    {
      // Both the backslash and the letter are consumed, so at - 2 is where the code starts.
      // value() is called only to move at; "\A1;" is kept whole, with its ';'.
      const int from = at - 2;
      value();
      keep(in.mid(from, at - from));
    }
    else
      keep(QStringLiteral("\\") + c);
  }
}

// Each pass consumes at least one character, so the loop ends on malformed contents too. A
// backslash that ends the contents has no code to start and falls through to plain text.
void Reader::read()
{
  while (at < in.size())
  {
    const QChar c = in[at++];
    if (c == QLatin1Char('{'))
      groups.push_back(format());
    else if (c == QLatin1Char('}'))
    {
      // A '}' without its '{' is dropped; popping the last format would leave format() nothing to
      // return.
      if (groups.size() > 1)
        groups.pop_back();
    }
    else if (c == QLatin1Char('\\') && at < in.size())
      code(in[at++]);
    else if (c == QLatin1Char('%') && special())
      continue;
    else if (c == QLatin1Char('\n'))
      paragraphs.emplace_back(); // a line end in the contents breaks the line, as \P does
    else if (c == QLatin1Char('\r'))
      continue;
    else if (c == QLatin1Char('^') && at < in.size() && in[at] == QLatin1Char('I'))
    {
      addText(QStringLiteral("\t")); // a tab, written in caret notation
      ++at;
    }
    else
      addText(QString(c));
  }
}

// The reverse of what read() does with plain text: "a{b" becomes "a\{b", and a tab becomes "^I".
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
    // The font code needs a name even when the piece only sets bold or italic; the text's own
    // family then stands in.
    codes += QStringLiteral("\\f") + (format.family.isEmpty() ? family : format.family);
    if (format.bold)
      codes += QStringLiteral("|b1");
    if (format.italic)
      codes += QStringLiteral("|i1");
    codes += QLatin1Char(';');
  }
  if (format.height > 0.0)
    codes += QStringLiteral("\\H") + QString::number(format.height, 'g', 8) + QLatin1Char(';');
  // The factor must follow the absolute height, because reading an absolute height sets the scale
  // back to 1. Height 5 with scale 0.5 is written "\H5;\H0.5x;".
  if (format.scale != 1.0)
    codes += QStringLiteral("\\H") + QString::number(format.scale, 'g', 8) + QStringLiteral("x;");
  if (format.colour > 0)
    codes += QStringLiteral("\\C") + QString::number(format.colour) + QLatin1Char(';');
  if (format.trueColour >= 0)
    codes += QStringLiteral("\\c") + QString::number(format.trueColour) + QLatin1Char(';');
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

// addText and KrMTextContentsOf join pieces by this test; a field left out of it would let pieces
// that differ there be merged and one value lost.
bool CKrMTextFormat::operator==(const CKrMTextFormat& other) const
{
  return family == other.family && bold == other.bold && italic == other.italic && underline == other.underline &&
         overline == other.overline && strike == other.strike && height == other.height && scale == other.scale &&
         colour == other.colour && trueColour == other.trueColour;
}

std::vector<CKrMTextLine> KrMTextParagraphs(const QString& contents, bool signs)
{
  // Empty contents still give one paragraph, with no pieces in it.
  Reader reader{contents, signs};
  reader.read();
  return reader.paragraphs;
}

// valueEnd receives where the value stops, and the return value is where reading goes on, one
// further if a ';' stands there. For 'H' and "2.5abc;" both are the 'a', so "abc;" is left as
// text. Other codes run to the next ';', or to the end of the contents without one.
int KrMTextValueEnd(const QString& contents, int at, QChar code, int* valueEnd)
{
  const int semicolon = contents.indexOf(QLatin1Char(';'), at);
  int end = semicolon < 0 ? contents.size() : semicolon;
  if (numberCode(code))
  {
    // A sign, digits with one point, and a relative value's 'x'.
    int i = at;
    if (i < contents.size() && (contents[i] == QLatin1Char('-') || contents[i] == QLatin1Char('+')))
      ++i;
    bool point = false;
    for (; i < contents.size(); ++i)
    {
      if (contents[i] == QLatin1Char('.') && !point)
        point = true;
      else if (!contents[i].isDigit())
        break;
    }
    if (i < contents.size() && (contents[i] == QLatin1Char('x') || contents[i] == QLatin1Char('X')))
      ++i;
    end = std::min(end, i);
  }
  if (valueEnd)
    *valueEnd = end;
  return end < contents.size() && contents[end] == QLatin1Char(';') ? end + 1 : end;
}

CKrTextSpecial KrTextSpecialAt(const QString& text, int at)
{
  CKrTextSpecial code;
  if (at < 0 || at + 2 >= text.size() || text[at] != QLatin1Char('%') || text[at + 1] != QLatin1Char('%'))
    return code;
  const QChar c = text[at + 2].toLower();
  // Three characters is the length of the lettered codes; the last branch sets its own.
  code.length = 3;
  if (c == QLatin1Char('d'))
    code.sign = QChar(0x00B0);
  else if (c == QLatin1Char('c'))
    code.sign = QChar(0x2300);
  else if (c == QLatin1Char('p'))
    code.sign = QChar(0x00B1);
  else if (c == QLatin1Char('%'))
    code.sign = QLatin1Char('%');
  else if (c == QLatin1Char('u') || c == QLatin1Char('o'))
    code.toggle = c.toLatin1();
  else
  {
    // Three digits: the character of that number.
    bool ok = at + 5 <= text.size();
    const int number = ok ? text.mid(at + 2, 3).toInt(&ok) : 0;
    // toInt also accepts a sign or leading spaces, as in "+12", so each character is checked to be
    // a digit.
    for (int i = at + 2; ok && i < at + 5; ++i)
      ok = text[i].isDigit();
    // "%%065" gives 'A' and length 5. A length of 0 tells callers there is no code here, which is
    // also the answer for "%%000".
    code.length = ok && number > 0 ? 5 : 0;
    code.sign = QChar(ushort(number));
  }
  return code;
}

QString KrTextWithSigns(const QString& text)
{
  QString out;
  for (int i = 0; i < text.size();)
  {
    const CKrTextSpecial code = KrTextSpecialAt(text, i);
    if (code.length == 0)
      out += text[i++];
    else
    {
      // A toggle has no sign to show: it is skipped and leaves no trace in the result.
      if (!code.toggle)
        out += code.sign;
      i += code.length;
    }
  }
  return out;
}

bool KrTextHasToggles(const QString& text)
{
  for (int i = 0; i < text.size(); ++i)
  {
    const CKrTextSpecial code = KrTextSpecialAt(text, i);
    if (code.toggle)
      return true;
    // Steps over the whole code, the loop adding the last one. In "%%%%u" the first three
    // characters are a percent sign, and going on inside them would wrongly find "%%u".
    i += std::max(code.length, 1) - 1;
  }
  return false;
}

QString KrTextAsContents(const QString& text) { return escaped(text); }

bool KrMTextHasFormat(const QString& contents)
{
  // Signs are read so that underline and overline toggles show up as formats. Kept codes alone do
  // not count.
  for (const CKrMTextLine& line : KrMTextParagraphs(contents, true))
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
      // Looks in the kept value of a paragraph code for one of these letters: "\pi2,l3;" counts,
      // "\px;" does not.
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
      // Starts at i itself, which equals its own format, so j moves on by at least one piece and
      // the outer loop ends.
      for (; j < line.size() && line[j].format == format; ++j)
        body += pieceContents(line[j]);
      const QString codes = codesOf(format, family);
      // The braces end the format with the group: bold "abc" with the family Arial becomes
      // "{\fArial|b1;abc}". Text without a format of its own needs none.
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
