// The entities of dimension blocks, and the measurement texts.
#include "DbDimGraphics.h"

#include "../entities/DbEntityUtil.h"

#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbSolid.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace OdDbEntityUtil;

namespace
{
const double kPi = 3.14159265358979323846;
}

// Copies the style values, plane, elevation and text placement out of the dimension up front; the
// methods below work from these copies and append their entities to m_entities. The order of calls
// matters in one place: text() has to run before dimLineAroundText(), which looks for the text
// already in the list.
OdDbDimGraphics::OdDbDimGraphics(const OdDbDimension* pDim) : m_pDim(pDim)
{
  m_vars = OdDbDimStyleTableRecord::createObject();
  pDim->getDimstyleData(m_vars);
  m_normal = pDim->normal();
  m_x = ocsXAxis(m_normal);
  m_y = m_normal.crossProduct(m_x);
  // Normal cross X gives a right-handed plane basis; angleOf(), direction() and onPlane() count on
  // the normal having unit length.
  m_elevation = pDim->elevation();
  m_defaultTextPosition = pDim->isUsingDefaultTextPosition();
  m_textPosition = pDim->m_textPosition; // not textPosition(): that may ask for these graphics
}

// A DIMSCALE that is zero, negative, infinite or not a number counts as 1.0. A size of 0.5 becomes
// 1.0 at scale 2 and stays 0.5 at scale 0.
double OdDbDimGraphics::scaled(double size) const
{
  const double s = m_vars->dimscale();
  return size * (s > 0.0 && std::isfinite(s) ? s : 1.0);
}

// Takes away the point's height along the normal beyond the elevation. With a Z normal and
// elevation 5, (1, 2, 9) becomes (1, 2, 5).
OdGePoint3d OdDbDimGraphics::onPlane(const OdGePoint3d& p) const
{
  return p - m_normal * (p.asVector().dotProduct(m_normal) - m_elevation);
}

// The result lies between -pi and pi and does not depend on the vector's length; a component along
// the normal is ignored. direction() is the inverse for unit vectors in the plane.
double OdDbDimGraphics::angleOf(const OdGeVector3d& v) const { return std::atan2(v.dotProduct(m_y), v.dotProduct(m_x)); }

OdGeVector3d OdDbDimGraphics::direction(double angle) const
{
  return m_x * std::cos(angle) + m_y * std::sin(angle);
}

// A default position is also stored, so m_textPosition holds the place in use from then on; a text
// placed by the user ignores the argument.
OdGePoint3d OdDbDimGraphics::textPosition(const OdGePoint3d& defaultPosition)
{
  if (m_defaultTextPosition)
    m_textPosition = defaultPosition;
  return m_textPosition;
}

void OdDbDimGraphics::add(OdDbEntity* pEntity, OdInt16 colorIndex)
{
  // Colours outside 0 to 256 become 0 (ByBlock); a negative one would otherwise turn into a large
  // unsigned index.
  pEntity->setColorIndex(OdUInt16(colorIndex >= 0 && colorIndex <= 256 ? colorIndex : 0));
  m_entities.push_back(OdDbEntityPtr(pEntity));
}

void OdDbDimGraphics::dimLine(const OdGePoint3d& a, const OdGePoint3d& b)
{
  // Callers may pass coinciding points: nothing is added for them.
  if (a.distanceTo(b) < 1e-12)
    return;
  OdDbLinePtr p = OdDbLine::createObject();
  p->setStartPoint(a);
  p->setEndPoint(b);
  p->setNormal(m_normal);
  add(p, m_vars->dimclrd());
}

// Leaves out the stretch of the line that the text box covers. For a line from 0 to 10, a box from
// 4 to 6 and a gap of 0.5, the pieces run from 0 to 3.5 and from 6.5 to 10.
void OdDbDimGraphics::dimLineAroundText(const OdGePoint3d& a, const OdGePoint3d& b)
{
  const OdDbMText* text = nullptr;
  // Searches from the back, so the text added last is the one that breaks the line.
  for (auto it = m_entities.rbegin(); it != m_entities.rend() && !text; ++it)
    text = OdDbMText::cast(*it).get();
  const OdGeVector3d along = b - a;
  const double length = along.length();
  OdGePoint3dArray corners;
  if (text)
    text->getBoundingPoints(corners);
  if (corners.size() != 4 || length < 1e-12)
  {
    dimLine(a, b);
    return;
  }
  // The box's reach along the line and to either side of it.
  const OdGeVector3d w = along / length, side = m_normal.crossProduct(w);
  // The limits start inverted so that the first corner replaces them all.
  double from = 1e300, to = -1e300, below = 1e300, above = -1e300;
  for (const OdGePoint3d& corner : corners)
  {
    from = std::min(from, (corner - a).dotProduct(w));
    to = std::max(to, (corner - a).dotProduct(w));
    below = std::min(below, (corner - a).dotProduct(side));
    above = std::max(above, (corner - a).dotProduct(side));
  }
  // A box wholly to one side of the line, or past either end, does not touch it.
  if (below > 0.0 || above < 0.0 || to < 0.0 || from > length)
  {
    dimLine(a, b);
    return;
  }
  // A text that takes the whole line leaves it whole.
  const double gap = scaled(std::fabs(m_vars->dimgap()));
  // Both pieces must have a positive length. A box from 0.2 to 2 with a gap of 0.5 would start the
  // opening before the line does, so the line stays whole although the text covers just one end.
  if (!(from - gap > 0.0 && to + gap < length))
  {
    dimLine(a, b);
    return;
  }
  dimLine(a, a + w * (from - gap));
  dimLine(a + w * (to + gap), b);
}

// The angles are in radians from m_x, as angleOf() returns them, and the arc runs
// counter-clockwise from start to end.
void OdDbDimGraphics::dimArc(const OdGePoint3d& center, double radius, double startAngle, double endAngle)
{
  if (!(radius > 1e-12))
    return;
  OdDbArcPtr p = OdDbArc::createObject();
  p->setCenter(center);
  p->setRadius(radius);
  p->setNormal(m_normal);
  p->setStartAngle(startAngle);
  p->setEndAngle(endAngle);
  add(p, m_vars->dimclrd());
}

// The value of which selects the suppression flag, 1 for DIMSE1 and 2 for DIMSE2; another value is
// not suppressed.
void OdDbDimGraphics::extensionLine(const OdGePoint3d& feature, const OdGePoint3d& onDimLine, int which)
{
  if ((which == 1 && m_vars->dimse1()) || (which == 2 && m_vars->dimse2()))
    return;
  const OdGeVector3d d = onDimLine - feature;
  const double len = d.length();
  if (len < 1e-12)
    return;
  const OdGeVector3d u = d / len;
  const double exo = scaled(m_vars->dimexo()), exe = scaled(m_vars->dimexe());
  OdGePoint3d start = feature + u * exo;
  if (m_vars->dimfxlon())
  {
    const double fixed = scaled(m_vars->dimfxl());
    if (fixed < len - exo)
      start = onDimLine - u * fixed;
  }
  // An offset reaching past the far end would turn the line round: length 1, extension 0.5 and
  // offset 2 would run from 2 back to 1.5.
  if (exo >= len + exe)
    return;
  OdDbLinePtr p = OdDbLine::createObject();
  p->setStartPoint(start);
  p->setEndPoint(onDimLine + u * exe);
  p->setNormal(m_normal);
  add(p, m_vars->dimclre());
}

// The back vector points from the tip along the arrow's body, and its length does not matter. A
// which of 0 means the leader's arrow, 1 and 2 the ends of the dimension line.
void OdDbDimGraphics::arrow(const OdGePoint3d& tip, const OdGeVector3d& back, int which)
{
  const double size = scaled(m_vars->dimasz());
  if (!(size > 0.0) || back.length() < 1e-12)
    return;
  const OdGeVector3d b = back.normal();
  const OdGeVector3d side = m_normal.crossProduct(b);
  // Ticks take precedence over arrow blocks, except on a leader. The tick is centred on the tip at
  // 45 degrees, and its full length is the scaled DIMTSZ.
  if (which != 0 && m_vars->dimtsz() > 0.0)
  {
    // an oblique tick across the dimension line
    const OdGeVector3d t = (b + side).normal() * (scaled(m_vars->dimtsz()) * 0.5);
    OdDbLinePtr p = OdDbLine::createObject();
    p->setStartPoint(tip - t);
    p->setEndPoint(tip + t);
    p->setNormal(m_normal);
    add(p, m_vars->dimclrd());
    return;
  }
  // Separate blocks for the two ends apply only with DIMSAH on; otherwise both ends share DIMBLK.
  const OdDbObjectId block =
    which == 0 ? m_vars->dimldrblk() : (m_vars->dimsah() ? (which == 1 ? m_vars->dimblk1() : m_vars->dimblk2()) : m_vars->dimblk());
  if (!block.isNull())
  {
    // arrow blocks point along their X axis with the tip at their origin
    OdDbBlockReferencePtr p = OdDbBlockReference::createObject();
    p->setBlockTableRecord(block);
    p->setNormal(m_normal);
    p->setPosition(tip);
    // The block points towards the tip, against the back vector: a body running along m_x from the
    // tip gives a rotation of pi.
    p->setRotation(normalizeAngle(angleOf(-b)));
    p->setScaleFactors(OdGeScale3d(size, size, size));
    add(p, m_vars->dimclrd());
    return;
  }
  // Without a block the arrow is a filled triangle a third as wide as it is long. A solid takes
  // four points, so the last one repeats the third.
  OdDbSolidPtr p = OdDbSolid::createObject();
  p->setNormal(m_normal);
  p->setPointAt(0, tip);
  p->setPointAt(1, tip + b * size + side * (size / 6.0));
  p->setPointAt(2, tip + b * size - side * (size / 6.0));
  p->setPointAt(3, tip + b * size - side * (size / 6.0));
  add(p, m_vars->dimclrd());
}

void OdDbDimGraphics::centerMark(const OdGePoint3d& center, double radius)
{
  const double cen = m_vars->dimcen();
  // The sign of DIMCEN selects the style: positive draws a cross, negative adds centre lines. With
  // -0.1 at scale 1 and a radius of 1, the cross reaches 0.1 and the lines run from 0.2 to 1.1.
  if (cen == 0.0)
    return;
  const double s = scaled(std::fabs(cen));
  for (const OdGeVector3d& axis : {m_x, m_y})
  {
    dimLine(center - axis * s, center + axis * s);
    if (cen < 0.0 && radius > 2.0 * s)
    {
      // centre lines out to the circle
      dimLine(center + axis * (2.0 * s), center + axis * (radius + s));
      dimLine(center - axis * (2.0 * s), center - axis * (radius + s));
    }
  }
}

void OdDbDimGraphics::text(const OdGePoint3d& position, double angle, const OdString& contents)
{
  if (contents.isEmpty())
    return;
  // A non-zero rotation set on the dimension is used as it is, without the turn for readability
  // below.
  double a = m_pDim->textRotation();
  if (a == 0.0)
  {
    a = m_vars->dimtih() ? -m_pDim->horizontalRotation() : angle;
    // keep it readable
    a = std::remainder(a, 2.0 * kPi);
    // Text leaning past vertical is turned by half a turn, so 135 degrees becomes -45. The
    // tolerance keeps rounding noise from flipping vertical text.
    if (a > kPi / 2.0 + 1e-9)
      a -= kPi;
    else if (a <= -kPi / 2.0 - 1e-9)
      a += kPi;
  }
  OdDbMTextPtr p = OdDbMText::createObject();
  p->setNormal(m_normal);
  p->setLocation(position);
  p->setDirection(direction(a));
  const double height = scaled(m_vars->dimtxt());
  p->setTextHeight(height > 0.0 ? height : 1.0);
  p->setAttachment(OdDbMText::kMiddleCenter);
  if (!m_vars->dimtxsty().isNull())
    p->setTextStyle(m_vars->dimtxsty());
  p->setContents(contents);
  // The fill goes into the list before the text, so that it lies beneath it when the entities are
  // drawn in order.
  textFill(*p);
  add(p, m_vars->dimclrt());
}

// DIMTFILL 2: a solid of DIMTFILLCLR under the text's box, grown by the gap
// on every side. The drawing's background (DIMTFILL 1) is not drawn.
void OdDbDimGraphics::textFill(const OdDbMText& text)
{
  if (m_vars->dimtfill() != 2)
    return;
  OdGePoint3dArray corners;
  text.getBoundingPoints(corners);
  if (corners.size() != 4)
    return;
  const double gap = scaled(std::fabs(m_vars->dimgap()));
  const OdGeVector3d along = text.direction().normal() * gap;
  const OdGeVector3d up = m_normal.crossProduct(text.direction()).normal() * gap;
  // The offsets follow the order of the corners: top left, top right, bottom left, bottom right. A
  // solid takes its points in the same zigzag order, so reordering them would give a bow tie.
  const OdGeVector3d grow[] = {-along + up, along + up, -along - up, along - up};
  OdDbSolidPtr p = OdDbSolid::createObject();
  p->setNormal(m_normal);
  for (OdUInt16 i = 0; i < 4; ++i)
    p->setPointAt(i, corners[i] + grow[i]);
  add(p, m_vars->dimtfillclr());
}

// --- Texts ---

namespace OdDbDimFormat
{
namespace
{
std::string fixed(double v, int decimals)
{
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : (decimals > 8 ? 8 : decimals), v);
  return buf;
}

// Zero suppression of a decimal number: bit 4 the leading zero, bit 8 trailing zeros.
std::string suppress(std::string s, int zin)
{
  // Without a decimal point the zeros are significant: "100" stays, while "2.500" becomes "2.5"
  // and "3.00" becomes "3".
  if ((zin & 8) && s.find('.') != std::string::npos)
  {
    while (!s.empty() && s.back() == '0')
      s.pop_back();
    if (!s.empty() && s.back() == '.')
      s.pop_back();
  }
  if (zin & 4)
  {
    // The zero is looked for after a minus sign, so "-0.5" becomes "-.5"; a plain "0" has no point
    // after it and stays.
    const size_t at = (s.size() > 1 && s[0] == '-') ? 1 : 0;
    if (s.size() > at + 1 && s[at] == '0' && s[at + 1] == '.')
      s.erase(at, 1);
  }
  if (s.empty() || s == "-")
    s = "0";
  return s;
}

OdString withSeparator(const std::string& s, OdInt16 dsep)
{
  OdString out(OdString::fromUtf8(s));
  if (dsep > 0 && dsep != '.')
    out.replace(L'.', wchar_t(dsep));
  return out;
}

// A fraction of 1 / 2^precision, reduced: "3/8", or "" for none.
std::string fraction(double part, int precision, long& carry)
{
  // The precision is a power of two, held between 0 and 8. At precision 3, 0.375 gives "3/8",
  // while 0.999 rounds to 8/8, returned as an empty string with a carry of 1 that the caller must
  // add to the whole part.
  const long den = 1L << (precision < 0 ? 0 : (precision > 8 ? 8 : precision));
  long num = std::lround(part * double(den));
  carry = 0;
  if (num >= den)
  {
    carry = 1;
    num -= den;
  }
  if (num == 0)
    return std::string();
  long d = den;
  while (num % 2 == 0 && d % 2 == 0)
  {
    num /= 2;
    d /= 2;
  }
  return std::to_string(num) + "/" + std::to_string(d);
}
}

OdString length(double value, const OdDbDimStyleTableRecord& vars)
{
  // The scale factor comes before rounding, so DIMRND applies to the displayed value: with 0.25,
  // 2.6 becomes 2.5.
  double v = value * vars.dimlfac();
  const double rnd = vars.dimrnd();
  if (rnd > 0.0)
    v = std::round(v / rnd) * rnd;
  const int dec = vars.dimdec();
  const int zin = vars.dimzin();
  switch (vars.dimlunit())
  {
  case 1:
  {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*E", dec < 0 ? 0 : (dec > 8 ? 8 : dec), v);
    return withSeparator(buf, vars.dimdsep());
  }
  case 3:
  case 4:
  {
    // feet and inches: engineering with decimal inches, architectural with fractions
    const std::string sign = v < 0.0 ? "-" : "";
    // Splitting the absolute value keeps floor() from moving negative lengths away from zero: -15
    // is 1 foot 3 inches with a minus sign, not -2 feet.
    const double a = std::fabs(v);
    long feet = long(std::floor(a / 12.0));
    const double inches = a - double(feet) * 12.0;
    std::string in;
    if (vars.dimlunit() == 3)
    {
      in = suppress(fixed(inches, dec), zin & 8);
      if (in.find_first_not_of("0.") == std::string::npos && inches > 11.5)
      {
        ++feet;
        in = "0";
      }
    }
    else
    {
      long carry = 0;
      const double whole = std::floor(inches);
      const std::string frac = fraction(inches - whole, dec, carry);
      long wholeInches = long(whole) + carry;
      // A carry from the fraction can complete a foot: 23.999 at precision 3 gives 11 inches plus
      // a carry, printed as 2'-0".
      if (wholeInches >= 12)
      {
        ++feet;
        wholeInches -= 12;
      }
      in = frac.empty() ? std::to_string(wholeInches)
                        : (wholeInches ? std::to_string(wholeInches) + " " + frac : frac);
    }
    const std::string s = feet ? sign + std::to_string(feet) + "'-" + in + "\"" : sign + in + "\"";
    return withSeparator(s, vars.dimdsep());
  }
  case 5:
  {
    const std::string sign = v < 0.0 ? "-" : "";
    const double a = std::fabs(v);
    const double whole = std::floor(a);
    long carry = 0;
    const std::string frac = fraction(a - whole, dec, carry);
    const long w = long(whole) + carry;
    if (frac.empty())
      return OdString::fromUtf8(sign + std::to_string(w));
    return OdString::fromUtf8(sign + (w ? std::to_string(w) + " " + frac : frac));
  }
  default: return withSeparator(suppress(fixed(v, dec), zin), vars.dimdsep());
  }
}

OdString angle(double radians, const OdDbDimStyleTableRecord& vars)
{
  int dec = vars.dimadec();
  if (dec < 0)
    dec = vars.dimdec();
  const int zin = vars.dimazin() & 3; // bit 1 leading, bit 2 trailing zeros
  // Translates the two angle bits into the bits suppress() reads: 1 becomes 4, 2 becomes 8.
  const int decZin = ((zin & 1) ? 4 : 0) | ((zin & 2) ? 8 : 0);
  const double deg = radians * 180.0 / kPi;
  switch (vars.dimaunit())
  {
  case 1:
  case 4:
  {
    // degrees, minutes and seconds by the precision
    const double a = std::fabs(deg);
    const std::string sign = deg < 0.0 ? "-" : "";
    if (dec <= 0)
      return OdString::fromUtf8(sign + std::to_string(std::lround(a)) + "%%d");
    long d = long(std::floor(a));
    double minutes = (a - double(d)) * 60.0;
    if (dec <= 2)
    {
      long m = std::lround(minutes);
      // Minutes that round up to 60 move into the degrees: 29.995 degrees prints as 30 degrees 0
      // minutes.
      if (m == 60)
      {
        ++d;
        m = 0;
      }
      return OdString::fromUtf8(sign + std::to_string(d) + "%%d" + std::to_string(m) + "'");
    }
    long m = long(std::floor(minutes));
    double seconds = (minutes - double(m)) * 60.0;
    // Precisions 3 and 4 give whole seconds, since fixed() raises a negative count to 0; 5 gives
    // one decimal.
    std::string sec = suppress(fixed(seconds, dec - 4), 8);
    // Tests the rounded text rather than the raw value: 59.8 seconds prints as "60" at precision
    // 4, so 10 degrees 59 minutes 59.8 seconds becomes 11 degrees 0 minutes 0 seconds.
    if (std::atof(sec.c_str()) >= 60.0)
    {
      sec = "0";
      if (++m == 60)
      {
        m = 0;
        ++d;
      }
    }
    return OdString::fromUtf8(sign + std::to_string(d) + "%%d" + std::to_string(m) + "'" + sec + "\"");
  }
  case 2: return OdString::fromUtf8(suppress(fixed(radians * 200.0 / kPi, dec), decZin) + "g");
  case 3: return OdString::fromUtf8(suppress(fixed(radians, dec), decZin) + "r");
  default: return withSeparator(suppress(fixed(deg, dec), decZin), vars.dimdsep()) + L"%%d";
  }
}

OdString compose(const OdString& measured, const OdString& dimText, const OdString& dimpost)
{
  OdString value = measured;
  if (!dimpost.isEmpty())
  {
    const int at = dimpost.find(L"<>");
    // Without a marker DIMPOST is a suffix: " mm" turns "5" into "5 mm", while "R<>" gives "R5".
    value = at < 0 ? measured + dimpost : dimpost.left(at) + measured + dimpost.mid(at + 2);
  }
  if (dimText.isEmpty() || dimText == L"<>")
    return value;
  // A single space asks for no text; text() adds nothing for the empty result.
  if (dimText == L" ")
    return OdString();
  OdString out = dimText;
  // The marker takes the value with DIMPOST already applied, so "<> typ" gives "R5 typ". An
  // override without a marker replaces the measurement altogether.
  out.replace(L"<>", value.c_str());
  return out;
}
}
