/*
 * Holds the placement arithmetic and keyword tables of the text commands without touching the
 * drawing: results depend on the arguments and two constant tables. A single-line text goes from
 * keyword to table row, from the row to a prompt, and from the picked points to a height, a width
 * factor or the next line's point. A multi-line text goes from keyword to attachment number to
 * frame. Lengths and rotations are worked out in the XY plane, and angles are in radians.
 */
#include "KrTextLayout.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace
{
// Free functions have no class of their own to translate in, so their prompts are looked up under
// the context CKrTextCommand.
QString tr(const char* text) { return QCoreApplication::translate("CKrTextCommand", text); }

// Callers receive pointers into this table, which stay valid because it is constant and static.
// "Middle" and "MC" are separate rows with different modes, so one can't stand in for the other.
const CKrTextJustification kJustifications[] = {
    {"Left", OdDb::kTextLeft, OdDb::kTextBase},     {"Align", OdDb::kTextAlign, OdDb::kTextBase},
    {"Fit", OdDb::kTextFit, OdDb::kTextBase},       {"Center", OdDb::kTextCenter, OdDb::kTextBase},
    {"Middle", OdDb::kTextMid, OdDb::kTextBase},    {"Right", OdDb::kTextRight, OdDb::kTextBase},
    {"TL", OdDb::kTextLeft, OdDb::kTextTop},        {"TC", OdDb::kTextCenter, OdDb::kTextTop},
    {"TR", OdDb::kTextRight, OdDb::kTextTop},       {"ML", OdDb::kTextLeft, OdDb::kTextVertMid},
    {"MC", OdDb::kTextCenter, OdDb::kTextVertMid},  {"MR", OdDb::kTextRight, OdDb::kTextVertMid},
    {"BL", OdDb::kTextLeft, OdDb::kTextBottom},     {"BC", OdDb::kTextCenter, OdDb::kTextBottom},
    {"BR", OdDb::kTextRight, OdDb::kTextBottom},
};

// Row by row from the top, left to right: the position plus one is the attachment number, which
// KrMTextFrame takes apart again by threes. Reordering breaks both.
const char* const kAttachments[] = {"TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"};

// Leaves z out, so two points that differ only in elevation have length 0 and count as coincident.
double length2d(const OdGePoint3d& a, const OdGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }
} // namespace

const CKrTextJustification* KrTextJustifications(int& count)
{
  count = int(sizeof(kJustifications) / sizeof(kJustifications[0]));
  return kJustifications;
}

const CKrTextJustification* KrTextJustificationNamed(const QString& keyword)
{
  for (const CKrTextJustification& j : kJustifications)
    if (keyword.compare(QLatin1String(j.keyword), Qt::CaseInsensitive) == 0)
      return &j;
  return nullptr;
}

QString KrTextPointPrompt(const CKrTextJustification& j)
{
  // Tested before the baseline case, because Align and Fit also carry kTextBase and would
  // otherwise get the start point prompt.
  if (j.horizontal == OdDb::kTextAlign || j.horizontal == OdDb::kTextFit)
    return tr("Specify first endpoint of text baseline");
  if (j.vertical == OdDb::kTextBase)
    switch (j.horizontal)
    {
    case OdDb::kTextCenter: return tr("Specify center point of text");
    case OdDb::kTextMid: return tr("Specify middle point of text");
    case OdDb::kTextRight: return tr("Specify right endpoint of text baseline");
    default: return tr("Specify start point of text");
    }
  // The two-letter keywords end up here: TL gives "Specify top-left point of text".
  const QString vertical = j.vertical == OdDb::kTextTop ? tr("top") : j.vertical == OdDb::kTextVertMid ? tr("middle")
                                                                                                       : tr("bottom");
  const QString horizontal = j.horizontal == OdDb::kTextLeft     ? tr("left")
                             : j.horizontal == OdDb::kTextCenter ? tr("center")
                                                                 : tr("right");
  return tr("Specify %1-%2 point of text").arg(vertical, horizontal);
}

OdGePoint3d KrTextNextLine(const OdGePoint3d& point, double height, double rotation)
{
  // Height 3 gives a step of 5: at rotation 0 the point (0,0) moves to (0,-5), and at a quarter
  // turn to (5,0).
  const double step = height * 5.0 / 3.0;
  return OdGePoint3d(point.x + step * std::sin(rotation), point.y - step * std::cos(rotation), point.z);
}

double KrAlignedTextHeight(const OdGePoint3d& first, const OdGePoint3d& second, int characters, double widthFactor)
{
  const double length = length2d(first, second);
  // Written as !(x > 0.0) so that NaN is turned away along with zero and negative values, before
  // the division.
  if (characters <= 0 || !(length > 0.0) || !(widthFactor > 0.0))
    return 0.0;
  // For a length of 21, ten characters and a width factor of 1 the height is 21 / 7 = 3.
  return length / (0.7 * widthFactor * characters);
}

double KrFittedWidthFactor(const OdGePoint3d& first, const OdGePoint3d& second, int characters, double height)
{
  const double length = length2d(first, second);
  if (characters <= 0 || !(length > 0.0) || !(height > 0.0))
    return 0.0;
  // The same measure solved for the factor: length 21, ten characters and height 2 give 21 / 14 =
  // 1.5.
  return length / (0.7 * height * characters);
}

CKrMTextFrame KrMTextFrame(const OdGePoint3d& first, const OdGePoint3d& opposite, double rotation,
                           OdDbMText::AttachmentPoint attachment)
{
  // The opposite corner in the frame's own axes: u along the lines, v up.
  const double c = std::cos(rotation), s = std::sin(rotation);
  const double dx = opposite.x - first.x, dy = opposite.y - first.y;
  // Turns the diagonal back by the rotation. With a quarter turn, a diagonal of (4,2) becomes u =
  // 2, v = -4.
  const double u = dx * c + dy * s, v = -dx * s + dy * c;
  // The first corner is the origin of these axes, so comparing with 0 sorts the sides whichever
  // way the corners were picked, and the width can't become negative.
  const double left = std::min(0.0, u), right = std::max(0.0, u);
  const double bottom = std::min(0.0, v), top = std::max(0.0, v);
  // MR is attachment 6, so index 5, column 2 (right) and row 1 (middle).
  const int index = int(attachment) - 1;
  const int column = index % 3, row = index / 3;
  const double au = column == 0 ? left : column == 1 ? (left + right) / 2.0 : right;
  const double av = row == 0 ? top : row == 1 ? (top + bottom) / 2.0 : bottom;
  CKrMTextFrame frame;
  // Turns the chosen point forward again and adds the first corner. In the quarter turn example BR
  // has au = 2, av = -4 and lands on (4,2) from the first corner, the opposite corner itself.
  frame.location = OdGePoint3d(first.x + au * c - av * s, first.y + au * s + av * c, first.z);
  frame.width = right - left;
  return frame;
}

int KrMTextAttachmentNamed(const QString& keyword)
{
  for (int i = 0; i < 9; ++i)
    if (keyword.compare(QLatin1String(kAttachments[i]), Qt::CaseInsensitive) == 0)
      return i + 1;
  return 0;
}

QString KrMTextJoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\\P")); }

// Walks the contents once, taking a backslash and the character after it as one unit. Only a
// capital P breaks the line; other codes stay in the text as they are.
QStringList KrMTextSplitLines(const QString& contents)
{
  // "\\P" is an escaped backslash followed by P, not a break.
  QStringList lines;
  QString current;
  for (int i = 0; i < contents.size(); ++i)
  {
    const QChar c = contents.at(i);
    // A lone backslash at the very end has no partner and is kept as an ordinary character.
    if (c == QLatin1Char('\\') && i + 1 < contents.size())
    {
      const QChar next = contents.at(i + 1);
      if (next == QLatin1Char('P'))
      {
        lines << current;
        current.clear();
        ++i;
        continue;
      }
      // Both characters are consumed together, so the second backslash of an escaped pair can't
      // start a code with what follows.
      current += c;
      current += next;
      ++i;
      continue;
    }
    current += c;
  }
  // Added even when empty: empty contents give one empty line, and contents ending in a break give
  // a last empty line.
  lines << current;
  return lines;
}
