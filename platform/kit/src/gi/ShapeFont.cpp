/*
 * Reads compiled shape files and turns each shape's codes into polylines and an advance. load
 * keeps fonts by path and goes through read, which passes the bytes of the file to readBytes.
 * There the codes of all shapes are gathered before any is drawn, because one shape may call
 * another by number. Drawer then runs the codes and moves a Pen, which collects the strokes.
 * Malformed data is thrown as an Error and becomes a result code and a reason in readBytes.
 */
#include <kit/ShapeFont.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <sys/stat.h>

namespace
{
const double kPi = 3.14159265358979323846;
const int kMaxDepth = 16;      // sub-shapes within sub-shapes
// A full circle is thus drawn with 32 segments.
const int kArcSteps = 4;       // segments per eighth of a circle
const std::size_t kMaxStack = 4;

// The sixteen directions of a vector byte: around a square, not a circle.
const double kDirections[16][2] = {{1, 0},   {1, 0.5},  {1, 1},   {0.5, 1},   {0, 1},  {-0.5, 1},
                                   {-1, 1},  {-1, 0.5}, {-1, 0},  {-1, -0.5}, {-1, -1}, {-0.5, -1},
                                   {0, -1},  {0.5, -1}, {1, -1},  {1, -0.5}};

struct Error
{
  std::string reason;
};

// Reads two bytes, low byte first: 0x34 0x12 gives 0x1234.
std::uint16_t word(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
  if (at + 2 > bytes.size())
    throw Error{"the file ends inside its index"};
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The pen of one shape being drawn: its place, state, scale and strokes.
struct Pen
{
  OdGePoint2d at;
  bool down = true;
  // Changed by the scale commands and kept until changed again, also across sub-shapes, since they
  // draw with the same pen.
  double scale = 1.0;
  std::vector<OdGePoint2d> stack;
  // Not owned; it must be set before the pen draws, because lift writes through it.
  std::vector<std::vector<OdGePoint2d>>* strokes = nullptr;
  std::vector<OdGePoint2d> current;

  // Ends the stroke in progress and stores it if it has at least two points. It must also be
  // called after the last command, or the final stroke is lost.
  void lift()
  {
    if (current.size() > 1)
      strokes->push_back(current);
    current.clear();
  }
  void moveTo(const OdGePoint2d& to)
  {
    if (down)
    {
      // The starting point is added with the first segment, so a pen put down and not moved leaves
      // no stroke.
      if (current.empty())
        current.push_back(at);
      current.push_back(to);
    }
    at = to;
  }
  // Putting down a pen that is already down does not break the stroke.
  void setDown(bool on)
  {
    if (!on)
      lift();
    down = on;
  }
};

// Runs shape codes against a pen. It refers to the caller's map of codes, which must outlive it.
class Drawer
{
public:
  Drawer(const std::map<OdUInt16, std::vector<std::uint8_t>>& codes) : m_codes(codes) {}
  void draw(OdUInt16 number, Pen& pen, int depth);

private:
  // Carries out the command at i and returns the index of the next one.
  std::size_t step(const std::vector<std::uint8_t>& code, std::size_t i, Pen& pen, int depth);
  void arc(Pen& pen, double radius, double start, double end, bool clockwise);
  void bulge(Pen& pen, double dx, double dy, int bulgeByte);
  static std::size_t lengthAt(const std::vector<std::uint8_t>& code, std::size_t i);

  const std::map<OdUInt16, std::vector<std::uint8_t>>& m_codes;
};

// Every operand is read through here, so codes cut short raise an Error instead of reading past
// the end. Commands with unsigned operands cast the result back: byte 0xFF is -1 here and 255
// after the cast.
std::int8_t signedAt(const std::vector<std::uint8_t>& code, std::size_t i)
{
  if (i >= code.size())
    throw Error{"a shape's codes end inside a command"};
  return static_cast<std::int8_t>(code[i]);
}

void Drawer::draw(OdUInt16 number, Pen& pen, int depth)
{
  auto found = m_codes.find(number);
  if (found == m_codes.end() || depth > kMaxDepth)
    return;  // an unknown or endless sub-shape draws nothing
  const std::vector<std::uint8_t>& code = found->second;
  // A zero byte ends the shape only where a command is expected; zeros among operands are passed
  // by step. The depth limit stops a shape that calls itself.
  for (std::size_t i = 0; i < code.size() && code[i] != 0;)
    i = step(code, i, pen, depth);
}

// The bytes of the command at i (for the vertical-only prefix, which skips one).
std::size_t Drawer::lengthAt(const std::vector<std::uint8_t>& code, std::size_t i)
{
  // These lengths must match how far step advances for the same command, or the code after a
  // skipped command would be read out of place.
  const std::uint8_t c = code[i];
  if (c >= 0x10 || c <= 2 || c == 5 || c == 6 || c == 14)
    return 1;
  switch (c)
  {
  case 3: case 4: case 7: return 2;
  case 8: case 10: return 3;
  case 11: return 6;
  case 12: return 4;
  case 9:
  case 13:
  {
    // The list runs in pairs or triples up to a pair of zeros, which counts towards the length: 9,
    // 1, 2, 0, 0 is five bytes. Without the closing zeros the result can lie past the end, which
    // ends the loop in draw.
    const std::size_t width = c == 9 ? 2 : 3;
    std::size_t n = i + 1;
    while (n + 1 < code.size() && !(code[n] == 0 && code[n + 1] == 0))
      n += width;
    return n + 2 - i;
  }
  default: return 1;
  }
}

void Drawer::arc(Pen& pen, double radius, double start, double end, bool clockwise)
{
  // The pen stands on the arc at angle start, so the centre follows from the radius and that
  // angle. The direction of travel comes from the sign of the sweep.
  const OdGePoint2d center(pen.at.x - radius * std::cos(start), pen.at.y - radius * std::sin(start));
  const double sweep = end - start;
  // A quarter circle takes 8 steps; an arc with no sweep still takes one.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 4) * kArcSteps)));
  for (int s = 1; s <= steps; ++s)
  {
    const double a = start + sweep * s / steps;
    pen.moveTo(OdGePoint2d(center.x + radius * std::cos(a), center.y + radius * std::sin(a)));
  }
  (void)clockwise;
}

void Drawer::bulge(Pen& pen, double dx, double dy, int bulgeByte)
{
  const OdGePoint2d to(pen.at.x + dx, pen.at.y + dy);
  // The byte is a fraction of a half circle's bulge: 127 gives b = 1, a sweep of pi and a radius
  // of half the chord, with the centre in the middle of the chord.
  const double b = bulgeByte / 127.0;
  const double chord = std::hypot(dx, dy);
  // A straight segment; without this a bulge of zero would divide by the sine of zero below.
  if (b == 0.0 || chord == 0.0)
    return pen.moveTo(to);
  const double sweep = 4.0 * std::atan(b);  // counter-clockwise for a positive bulge
  const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  const double toCenter = std::atan2(dy, dx) + (kPi / 2.0 - sweep / 2.0);
  const OdGePoint2d center(pen.at.x + radius * std::cos(toCenter), pen.at.y + radius * std::sin(toCenter));
  const double start = std::atan2(pen.at.y - center.y, pen.at.x - center.x);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 4) * kArcSteps)));
  // The loop stops one step short so that the last point is the exact target, and rounding does
  // not creep into the moves that follow.
  for (int s = 1; s < steps; ++s)
  {
    const double a = start + sweep * s / steps;
    pen.moveTo(OdGePoint2d(center.x + radius * std::cos(a), center.y + radius * std::sin(a)));
  }
  pen.moveTo(to);
}

// An octant byte: the sign bit turns clockwise, bits 4-6 the first eighth,
// bits 0-3 how many (0 all eight).
void octants(std::int8_t byte, int& first, int& count, bool& clockwise)
{
  // 0x12 starts at eighth 1 and spans 2, from 45 to 135 degrees. 0x92 has the same bits with the
  // sign set and runs clockwise from 45 to -45 degrees.
  clockwise = byte < 0;
  const int bits = byte & 0x7F;
  first = (bits >> 4) & 7;
  count = bits & 0x0F;
  if (count == 0)
    count = 8;
}

std::size_t Drawer::step(const std::vector<std::uint8_t>& code, std::size_t i, Pen& pen, int depth)
{
  const std::uint8_t c = code[i];
  // A vector byte: the high four bits are the length, the low four the direction. 0x24 moves two
  // units straight up, and 0x12 moves by (1, 1), longer than its nominal length of one.
  if (c >= 0x10)
  {
    const double length = (c >> 4) * pen.scale;
    const double* d = kDirections[c & 0x0F];
    pen.moveTo(OdGePoint2d(pen.at.x + d[0] * length, pen.at.y + d[1] * length));
    return i + 1;
  }
  switch (c)
  {
  case 1: pen.setDown(true); return i + 1;
  case 2: pen.setDown(false); return i + 1;
  case 3:
  {
    const int by = static_cast<std::uint8_t>(signedAt(code, i + 1));
    // A divisor of zero is ignored and leaves the scale as it was.
    if (by != 0)
      pen.scale /= by;
    return i + 2;
  }
  case 4: pen.scale *= static_cast<std::uint8_t>(signedAt(code, i + 1)); return i + 2;
  case 5:
    // A push beyond the fourth saved position is dropped.
    if (pen.stack.size() < kMaxStack)
      pen.stack.push_back(pen.at);
    return i + 1;
  case 6:
    if (!pen.stack.empty())
    {
      // The stroke is closed before the jump, so no line is drawn back to the saved place. The pen
      // stays up or down as it was.
      pen.lift();
      pen.at = pen.stack.back();
      pen.stack.pop_back();
    }
    return i + 1;
  // The sub-shape goes on from the current position, scale and pen state, and its changes to them
  // remain afterwards.
  case 7: draw(static_cast<std::uint8_t>(signedAt(code, i + 1)), pen, depth + 1); return i + 2;
  case 8:
    pen.moveTo(OdGePoint2d(pen.at.x + signedAt(code, i + 1) * pen.scale, pen.at.y + signedAt(code, i + 2) * pen.scale));
    return i + 3;
  case 9:
  {
    std::size_t n = i + 1;
    // A pair of zeros ends the list; a single zero, as in 5, 0, is an ordinary move.
    for (; signedAt(code, n) != 0 || signedAt(code, n + 1) != 0; n += 2)
      pen.moveTo(OdGePoint2d(pen.at.x + signedAt(code, n) * pen.scale, pen.at.y + signedAt(code, n + 1) * pen.scale));
    return n + 2;
  }
  case 10:
  {
    const double radius = static_cast<std::uint8_t>(signedAt(code, i + 1)) * pen.scale;
    int first = 0, count = 0;
    bool clockwise = false;
    octants(signedAt(code, i + 2), first, count, clockwise);
    const double start = first * kPi / 4;
    arc(pen, radius, start, start + (clockwise ? -count : count) * kPi / 4, clockwise);
    return i + 3;
  }
  case 11:
  {
    // The offsets are in 256ths of an eighth of a circle: 128 is 22.5 degrees.
    const double startOffset = static_cast<std::uint8_t>(signedAt(code, i + 1)) * (kPi / 4) / 256.0;
    const double endOffset = static_cast<std::uint8_t>(signedAt(code, i + 2)) * (kPi / 4) / 256.0;
    // Here the high byte comes first, unlike the words of the file's index: 1 and 4 make 260.
    const double radius = (static_cast<std::uint8_t>(signedAt(code, i + 3)) * 256 +
                           static_cast<std::uint8_t>(signedAt(code, i + 4))) * pen.scale;
    int first = 0, count = 0;
    bool clockwise = false;
    octants(signedAt(code, i + 5), first, count, clockwise);
    const double sign = clockwise ? -1.0 : 1.0;
    const double start = first * kPi / 4 + sign * startOffset;
    // The end offset counts from the start of the last eighth, and zero means that eighth is drawn
    // in full. Counter-clockwise from eighth 1 over 2, an offset of 128 ends at 112.5 degrees and
    // an offset of 0 at 135.
    const double end = endOffset == 0.0 ? (first + sign * count) * kPi / 4
                                        : (first + sign * (count - 1)) * kPi / 4 + sign * endOffset;
    arc(pen, radius, start, end, clockwise);
    return i + 6;
  }
  case 12:
    bulge(pen, signedAt(code, i + 1) * pen.scale, signedAt(code, i + 2) * pen.scale, signedAt(code, i + 3));
    return i + 4;
  case 13:
  {
    std::size_t n = i + 1;
    // The closing pair of zeros has no bulge byte after it, hence the step of two past it instead
    // of three.
    for (; signedAt(code, n) != 0 || signedAt(code, n + 1) != 0; n += 3)
      bulge(pen, signedAt(code, n) * pen.scale, signedAt(code, n + 1) * pen.scale, signedAt(code, n + 2));
    return n + 2;
  }
  case 14:  // the next command is for vertical text only: passed over
    // A skipped 8 with its two operands is three bytes, so reading resumes at i + 4. As the last
    // byte, 14 just ends the shape.
    return i + 1 < code.size() ? i + 1 + lengthAt(code, i + 1) : i + 1;
  default: return i + 1;
  }
}

// The header: a line of text ending in "shapes 1.0" or "1.1", CR LF and the
// end-of-text byte 26.
std::size_t readHeader(const std::vector<std::uint8_t>& bytes)
{
  // The marker is looked for in the first 64 bytes only, so other files are refused without
  // searching them whole.
  const std::size_t limit = std::min<std::size_t>(bytes.size(), 64);
  const auto end = std::find(bytes.begin(), bytes.begin() + static_cast<long>(limit), std::uint8_t(26));
  if (end == bytes.begin() + static_cast<long>(limit))
    throw Error{"it has no header line of a shape file"};
  std::string line(bytes.begin(), end);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  const std::string kinds[] = {"shapes 1.0", "shapes 1.1"};
  // Only the end of the line is compared; what comes before it is free.
  const bool known = std::any_of(std::begin(kinds), std::end(kinds), [&](const std::string& kind) {
    return line.size() >= kind.size() && line.compare(line.size() - kind.size(), kind.size(), kind) == 0;
  });
  if (!known)
    throw Error{"its header \"" + line + "\" is not that of a file of shapes"};
  return static_cast<std::size_t>(end - bytes.begin()) + 1;
}
} // namespace

OdResult OdShapeFont::readBytes(const std::vector<std::uint8_t>& bytes, OdShapeFont& font, OdString* reason)
{
  font = OdShapeFont();
  try
  {
    std::size_t at = readHeader(bytes);
    // Four bytes after the header are passed over, then comes the number of shapes and the index
    // itself.
    const std::uint16_t count = word(bytes, at + 4);
    at += 6;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> index;
    // Each entry is a shape number and the length of its data; the data blocks follow the index in
    // the same order.
    for (std::uint16_t n = 0; n < count; ++n, at += 4)
      index.emplace_back(word(bytes, at), word(bytes, at + 2));
    std::map<OdUInt16, std::vector<std::uint8_t>> codes;
    for (const auto& entry : index)
    {
      if (at + entry.second > bytes.size())
        throw Error{"the file ends inside shape " + std::to_string(entry.first)};
      const auto begin = bytes.begin() + static_cast<long>(at);
      const auto stop = begin + entry.second;
      // A block starts with the name, ended by a zero byte, and the codes fill the rest. An empty
      // block has no such zero and is refused.
      const auto nul = std::find(begin, stop, std::uint8_t(0));
      if (nul == stop)
        throw Error{"shape " + std::to_string(entry.first) + " has no end to its name"};
      Shape& shape = font.m_shapes[entry.first];
      shape.number = entry.first;
      shape.name = OdString::fromUtf8(std::string(begin, nul));
      codes[entry.first] = std::vector<std::uint8_t>(nul + 1, stop);
      if (entry.first != 0)
        font.m_order.push_back(entry.first);
      at += entry.second;
    }
    auto description = font.m_shapes.find(0);
    // Shape 0 describes the font: its name is the description and its first two bytes are the
    // heights above and below. It is removed so that it is neither drawn nor found as a shape.
    if (description != font.m_shapes.end())
    {
      font.m_description = description->second.name;
      const std::vector<std::uint8_t>& info = codes[0];
      font.m_above = info.size() > 0 ? info[0] : 0;
      font.m_below = info.size() > 1 ? info[1] : 0;
      font.m_shapes.erase(description);
    }
    Drawer drawer(codes);
    for (auto& entry : font.m_shapes)
    {
      // Every shape starts with a new pen, so no scale, position or saved place carries over from
      // the one before.
      Pen pen;
      pen.strokes = &entry.second.strokes;
      drawer.draw(entry.first, pen, 0);
      pen.lift();
      // The advance is where the pen ends up, including moves made with the pen up.
      entry.second.advance = OdGeVector2d(pen.at.x, pen.at.y);
    }
  }
  catch (const Error& error)
  {
    // Shapes read before the error are thrown away, so a failed read leaves an empty font.
    font = OdShapeFont();
    if (reason != nullptr)
      *reason = OdString::fromUtf8(error.reason);
    return eInvalidInput;
  }
  return eOk;
}

OdResult OdShapeFont::read(const OdString& path, OdShapeFont& font, OdString* reason)
{
  // Binary mode keeps the bytes as they are; line-end translation would shift the offsets.
  std::ifstream in(path.toUtf8(), std::ios::binary);
  if (!in)
  {
    if (reason != nullptr)
      *reason = OdString(L"the shape file \"") + path + L"\" does not open";
    return eFileNotFound;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const OdResult result = readBytes(bytes, font, reason);
  if (result != eOk && reason != nullptr)
    *reason = OdString(L"\"") + path + L"\": " + *reason;
  return result;
}

std::shared_ptr<const OdShapeFont> OdShapeFont::load(const OdString& path, OdString* reason)
{
  struct Kept
  {
    long long changed;
    std::shared_ptr<const OdShapeFont> font;
  };
  static std::mutex guard;
  static std::map<std::string, Kept> kept;
  struct stat status;
  if (::stat(path.toUtf8().c_str(), &status) != 0)
  {
    if (reason != nullptr)
      *reason = OdString(L"the shape file \"") + path + L"\" is not there";
    return nullptr;
  }
  // The modification time in nanoseconds tells whether a kept font is still current; if it
  // differs, the file is read again.
  const long long changed = static_cast<long long>(status.st_mtime) * 1000000000LL + status.st_mtim.tv_nsec;
  // Held during the read as well, so two threads asking for the same file do not both parse it.
  std::lock_guard<std::mutex> lock(guard);
  auto found = kept.find(path.toUtf8());
  if (found != kept.end() && found->second.changed == changed)
    return found->second.font;
  auto font = std::make_shared<OdShapeFont>();
  // Failures are not kept, so the next call tries the file again.
  if (read(path, *font, reason) != eOk)
    return nullptr;
  // Replacing an entry does not disturb callers that still hold the earlier font, as they share
  // its ownership.
  kept[path.toUtf8()] = Kept{changed, font};
  return font;
}

const OdShapeFont::Shape* OdShapeFont::shape(OdUInt16 number) const
{
  auto found = m_shapes.find(number);
  // The pointer leads into the font's own map and is valid as long as the font lives and is not
  // read anew.
  return found != m_shapes.end() ? &found->second : nullptr;
}

const OdShapeFont::Shape* OdShapeFont::shape(const OdString& name) const
{
  // The map is ordered by number, so if several shapes match the name the lowest number wins.
  for (const auto& entry : m_shapes)
    if (entry.second.name.iCompare(name) == 0)
      return &entry.second;
  return nullptr;
}
