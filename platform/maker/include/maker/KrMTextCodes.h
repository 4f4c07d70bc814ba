// The format codes of a multi-line text's contents read as paragraphs of
// pieces, each with the format it is shown in, and pieces written back as
// codes. The view draws from what is read; the text dialog edits it.
#pragma once

#include <QString>

#include <vector>

struct CKrMTextFormat
{
  QString family; // empty: the text's own
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool overline = false;
  bool strike = false;
  double height = 0.0; // drawing units; 0: the text's own
  double scale = 1.0;  // of the height, from a relative height code ("\H0.5x;")
  int colour = 0;      // colour index 1 to 255; 0: the text's own
  int trueColour = -1; // a true colour as written (red in the low byte, blue in the high); -1: none
  bool operator==(const CKrMTextFormat& other) const;
  bool operator!=(const CKrMTextFormat& other) const { return !(*this == other); }
  // The height of the piece in a text of that height.
  double heightIn(double textHeight) const { return (height > 0.0 ? height : textHeight) * scale; }
};

struct CKrMTextPiece
{
  enum Kind
  {
    kText,
    kStack, // top over bottom: '/' with a bar, '#' across a slash, '^' without a bar
    kCode   // a code that changes nothing shown here, kept as it was written
  };
  Kind kind = kText;
  QString text; // the characters; the code as written for kCode
  QString top, bottom;
  QChar stackKind = QLatin1Char('/');
  CKrMTextFormat format;
};

typedef std::vector<CKrMTextPiece> CKrMTextLine;

// The paragraphs (\P, and line breaks written as \N) of the contents. With
// signs, the special codes are read as what they show (see KrTextSpecialAt);
// without, they stay text as written (the text dialog edits them so).
std::vector<CKrMTextLine> KrMTextParagraphs(const QString& contents, bool signs = false);
// Where reading goes on after the value of the code (its letter before at):
// after its ';', or, for a code of a number (alignment, colours, heights,
// tracking, obliquing, width) that no ';' follows, where the number ends.
// valueEnd, when given, is where the value itself ends.
int KrMTextValueEnd(const QString& contents, int at, QChar code, int* valueEnd = nullptr);

// A special code of a text ("%%d" degree, "%%c" diameter, "%%p" plus-minus,
// "%%%" percent, "%%nnn" the character of that decimal number; "%%u" and
// "%%o" toggle underline and overline) at a place of a text: its length
// (0: none there), the sign it shows or the line it toggles ('u', 'o').
struct CKrTextSpecial
{
  int length = 0;
  QChar sign;
  char toggle = 0;
};
CKrTextSpecial KrTextSpecialAt(const QString& text, int at);
// The text with its special codes shown as their signs, toggles left out.
QString KrTextWithSigns(const QString& text);
// Whether the text toggles an underline or overline by its special codes.
bool KrTextHasToggles(const QString& text);
// A one-line text as multi-line contents: its braces and backslashes
// escaped, its special codes kept (the contents are read with signs).
QString KrTextAsContents(const QString& text);
// Whether the contents hold a code that changes how pieces look (font,
// height, colour, lines, stacks); paragraphs and escapes alone do not.
bool KrMTextHasFormat(const QString& contents);
// Whether the contents lay out their paragraphs: alignment, indents or tab
// stops ("\\pxqr;", "\\pxi-3,l4t4;") or tabs ("^I").
bool KrMTextHasParagraphLayout(const QString& contents);
// The contents of paragraphs: each piece whose format differs from the
// text's own in a group of the codes that make it, with the family given for
// bold and italic pieces that name none.
QString KrMTextContentsOf(const std::vector<CKrMTextLine>& paragraphs, const QString& family);
