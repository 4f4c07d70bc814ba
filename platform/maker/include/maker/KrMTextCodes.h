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

// The paragraphs (\P, and line breaks written as \N) of the contents.
std::vector<CKrMTextLine> KrMTextParagraphs(const QString& contents);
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
