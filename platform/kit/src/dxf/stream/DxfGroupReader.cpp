/*
 * Turns ASCII or binary DXF data into groups. detect() settles the format at construction; after
 * that read() parses one group into a RawGroup, whose text stays undecoded, and deliver() decodes
 * it with the codec in force at that moment. next(), peek() and pushBack() share the queue of
 * groups read ahead and the group last taken. Taking a group may change the codec, since the
 * header's version and code page are followed, so groups must be taken in file order. An error
 * raised while a group is read is remembered and ends the reading.
 */
#include <kit/DxfGroupReader.h>
#include <kit/OdError.h>

#include "dxf/stream/DxfByteSource.h"
#include "dxf/stream/DxfStreamRules.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <deque>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace dxfstream;

// Fills a group in place: its text and binary storage keep their capacity
// from one group to the next.
struct OdDxfGroupAccess
{
  static void set(OdDxfGroup& g, int code, OdDxfGroup::Storage storage, OdUInt64 position)
  {
    g.m_code = code;
    g.m_storage = storage;
    g.m_position = position;
  }
  static double& real(OdDxfGroup& g) { return g.m_real; }
  static OdInt64& integer(OdDxfGroup& g) { return g.m_integer; }
  static OdString& text(OdDxfGroup& g) { return g.m_text; }
  static OdBinaryData& binary(OdDxfGroup& g) { return g.m_binary; }
};

namespace
{
// A group as read, its text still in the file's bytes: the encoding may
// change between reading ahead and delivering.
struct RawGroup
{
  int code = 0;
  OdDxfGroup::Storage storage = OdDxfGroup::kNone;
  std::string bytes; // text, or the bytes of a binary chunk
  // Or the text where it lies in the reader's buffer: valid until the
  // reader takes more bytes, so kept (copied to bytes) before that.
  const char* view = nullptr;
  size_t viewLength = 0;
  double real = 0.0;
  OdInt64 integer = 0;
  OdUInt64 position = 0;
  OdUInt64 offset = 0; // of its first byte
  bool eof = false;
  // Set when the group is first taken, so that one pushed back and taken again counts once.
  bool counted = false;

  const char* textData() const { return view ? view : bytes.data(); }
  size_t textLength() const { return view ? viewLength : bytes.size(); }
  // After this the text no longer depends on the buffer of the source; a second call does nothing,
  // as the view is gone.
  void keep()
  {
    if (view)
      bytes.assign(view, viewLength);
    view = nullptr;
  }

  // The offset is left alone because read() sets it once the group has been parsed.
  void reset()
  {
    code = 0;
    storage = OdDxfGroup::kNone;
    bytes.clear();
    view = nullptr;
    viewLength = 0;
    real = 0.0;
    integer = 0;
    position = 0;
    eof = counted = false;
  }
};

bool isBlankLine(const std::string& line)
{
  for (const char c : line)
    if (c != ' ' && c != '\t' && c != '\r')
      return false;
  return true;
}

OdInt64 littleEndian(const unsigned char* p, int width, bool isSigned)
{
  OdUInt64 v = 0;
  for (int i = width - 1; i >= 0; --i)
    v = v << 8 | p[i];
  // Copies the sign bit upwards: FF FF with width 2 gives 0xFFFF, and or-ing in the upper 48 bits
  // makes it -1. Width 8 is left out because it needs no extension and a shift by 64 bits is
  // undefined.
  if (isSigned && width < 8 && (v >> (8 * width - 1)) & 1)
    v |= ~OdUInt64(0) << (8 * width);
  return OdInt64(v);
}

OdString text(const char* fmt, ...)
{
  // Messages are built from ASCII formats; the wide formatter takes them as is.
  std::wstring wide(fmt, fmt + std::strlen(fmt));
  OdString out;
  va_list args;
  va_start(args, fmt);
  out.formatV(wide.c_str(), args);
  va_end(args);
  return out;
}
} // namespace

// Internal to the library (see DxfStreamRules.h).
class __attribute__((visibility("hidden"))) OdDxfGroupReader::Impl
{
public:
  explicit Impl(ByteSource&& source, const OdString& fileName) : src(std::move(source)), name(fileName) {}

  void detect();
  void read(RawGroup& raw);
  void deliver(RawGroup& raw, OdDxfGroup& group, bool take);
  [[noreturn]] void fail(OdResult code, OdUInt64 position, const OdString& message);
  OdString location(OdUInt64 position) const;

  ByteSource src;
  OdString name;
  OdDxf::StreamFormat format = OdDxf::kAscii;
  OdDxfTextCodec codec;
  bool followHeader = true;
  std::function<void(const OdString&, const OdString&)> onBadValue;
  int headerVariable = 0; // 1 $ACADVER, 2 $DWGCODEPAGE: the variable whose value comes next
  OdUInt64 line = 0;      // lines taken (ASCII)
  // Groups read but not yet taken, in file order and with their text kept. There are at most two:
  // one that peek() read and, before it, one pushed back.
  std::deque<RawGroup> ahead;
  // The group last taken, and the spare that the next one is read into (so
  // that an error leaves the last group as it was); swapped by pointer.
  RawGroup groups[2];
  RawGroup* last = &groups[0];
  RawGroup* scratch = &groups[1];
  bool canPushBack = false;
  bool eofRead = false, eofDelivered = false;
  // Once set, read() refuses to go on and raises eDxfReadAborted with the text of failure.
  bool failed = false;
  OdString failure;
  // Where the reading stopped after EOF (a line count or a byte offset, by format), and how many
  // bytes followed it.
  OdUInt64 stop = 0, trailing = 0;
  bool trailingData = false;
  OdUInt64 count = 0;

private:
  void readAscii(RawGroup& raw);
  bool readAsciiInPlace(RawGroup& raw);
  void readBinary(RawGroup& raw);
  void readAsciiValue(RawGroup& raw, const char* value, size_t length, OdUInt64 valueLine);
  OdUInt64 readCodeLine(RawGroup& raw);
  [[noreturn]] void missingEof(OdUInt64 position);
};

// A position is a line number in an ASCII file and a byte offset in a binary one, so it means
// something only together with the format.
OdString OdDxfGroupReader::Impl::location(OdUInt64 position) const
{
  OdString where = format == OdDxf::kAscii ? text("line %llu", (unsigned long long)position)
                                           : text("byte offset %llu", (unsigned long long)position);
  return name.isEmpty() ? where : name + L": " + where;
}

void OdDxfGroupReader::Impl::fail(OdResult code, OdUInt64 position, const OdString& message)
{
  throw OdError(location(position) + L": " + message, code);
}

void OdDxfGroupReader::Impl::missingEof(OdUInt64 position)
{
  fail(eEndOfFile, position, L"the file ends without group 0 EOF");
}

void OdDxfGroupReader::Impl::detect()
{
  unsigned char head[kSentinelSize + 2];
  // Looks without taking, so that a file without the sentinel is still read from its first byte.
  const size_t n = src.lookahead(head, sizeof(head));
  if (n >= kSentinelSize && std::memcmp(head, kBinarySentinel, kSentinelSize) == 0)
  {
    src.skip(kSentinelSize);
    // A 2-byte code begins with 0 (group 0) or 999 (a comment); a 1-byte
    // code 0 is followed by the text of group 0.
    const bool wide = n == sizeof(head) && ((head[22] == 0 && head[23] == 0) || (head[22] == 0xE7 && head[23] == 0x03));
    // With 2-byte codes the sentinel is followed by 00 00 for group 0, or by E7 03, which is 3 *
    // 256 + 231 = 999. With 1-byte codes "SECTION" gives 00 53 instead. Data too short to show
    // both bytes counts as the 1-byte form.
    format = wide ? OdDxf::kBinary : OdDxf::kBinaryR12;
    return;
  }
  codec.setCaretControls(true); // a text file
  // The UTF-8 byte order mark has to be skipped, or it would become part of the first group code
  // line.
  if (n >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
  {
    src.skip(3);
    codec.setUtf8(true);
  }
}

void OdDxfGroupReader::Impl::read(RawGroup& raw)
{
  // After a failure the source may stand in the middle of a group, where the next bytes could be
  // taken for a code; later calls therefore raise instead of reading on.
  if (failed)
    throw OdError(failure, eDxfReadAborted);
  try
  {
    raw.reset();
    // Noted before parsing, which moves the source on to the next group.
    const OdUInt64 offset = src.offset();
    if (format == OdDxf::kAscii)
      readAscii(raw);
    else
      readBinary(raw);
    raw.offset = offset;
    if (raw.eof)
    {
      // skipRest() takes more bytes, which ends the life of a view into the buffer.
      raw.keep(); // the rest of the data is taken below
      eofRead = true;
      // Must come before skipRest(), which would move the byte offset to the end of the data.
      stop = format == OdDxf::kAscii ? line : src.offset();
      bool onlyBlank = true;
      trailing = src.skipRest(onlyBlank);
      trailingData = !onlyBlank;
    }
  }
  catch (const StreamFailure& f)
  {
    // The error raised from this handler does not pass through the one below it, so failure keeps
    // the text about the stream and later calls repeat it.
    failed = true;
    failure = location(format == OdDxf::kAscii ? line + 1 : src.offset()) + L": the stream could not be read: " +
              f.error.description();
    throw OdError(failure, eDxfReadAborted);
  }
  catch (const OdError& e)
  {
    // This caller gets the original error with its own code; later calls get eDxfReadAborted with
    // the message built here.
    failed = true;
    failure = L"reading stopped after an error: " + e.description();
    throw;
  }
}

namespace
{
// The first line end in [p, end), null when there is none.
const char* findLineEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
  // Sixteen bytes at a time.
  const __m128i lf = _mm_set1_epi8('\n');
  // Bit i of the mask stands for byte i, so the lowest set bit is the first line end of the block.
  for (; end - p >= 16; p += 16)
    if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), lf)))
      return p + __builtin_ctz(unsigned(found));
#endif
  // Eight bytes at a time: a zero byte of v ^ LFs marks a line end.
  for (; end - p >= 8; p += 8)
  {
    OdUInt64 v;
    std::memcpy(&v, p, 8);
    v ^= 0x0A0A0A0A0A0A0A0Aull;
    // The subtraction can also mark bytes above a true match through its borrow, but never below
    // one, so only the lowest mark is used. A line end in byte 2 sets bit 23, and 23 >> 3 = 2.
    // Lowest mark means first byte only on a little-endian machine.
    const OdUInt64 zero = (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
    if (zero)
      return p + (__builtin_ctzll(zero) >> 3);
  }
  for (; p < end; ++p)
    if (*p == '\n')
      return p;
  return nullptr;
}
} // namespace

// Neither line nor the source moves until both lines have been parsed, so false can be returned at
// any step before that. Fields of raw may be filled by then; readAscii() resets them.
bool OdDxfGroupReader::Impl::readAsciiInPlace(RawGroup& raw)
{
  // Both lines of the group in the buffer and well formed; anything else
  // takes the general way, which reads the same bytes again.
  const char* begin = src.current();
  // Limits the search, so that a large buffer without line ends is not scanned whole for a single
  // group.
  const char* end = begin + std::min(src.available(), 2 * kMaxValueLength);
  // (codes mostly take three columns)
  const char* codeEnd = end - begin > 3 && begin[3] == '\n' ? begin + 3 : findLineEnd(begin, end);
  if (!codeEnd)
    return false;
  const char* value = codeEnd + 1;
  const char* valueEnd = findLineEnd(value, end);
  if (!valueEnd || size_t(codeEnd - begin) > kMaxValueLength || size_t(valueEnd - value) > kMaxValueLength)
    return false;
  if (!parseGroupCode(begin, size_t(codeEnd - begin), raw.code))
    return false;
  size_t length = size_t(valueEnd - value);
  // Only the value loses its '\r' here; the code line is handed to parseGroupCode with it.
  if (length > 0 && value[length - 1] == '\r')
    --length;
  raw.storage = codeStorage(raw.code);
  switch (raw.storage)
  {
  case OdDxfGroup::kReal:
    if (!parseReal(value, length, raw.real))
      return false;
    break;
  case OdDxfGroup::kInteger:
    if (!parseInteger(value, length, codeType(raw.code), raw.integer))
      return false;
    break;
  // The hexadecimal text needs decoding into bytes of its own, which the general way does.
  case OdDxfGroup::kBinary: return false;
  default:
    // The text is not copied. advance() below only moves the position, so the view holds until the
    // source is read again.
    raw.view = value;
    raw.viewLength = length;
    raw.eof = raw.code == 0 && isEofBytes(codec, value, length);
    break;
  }
  raw.position = line + 1;
  line += 2;
  src.advance(size_t(valueEnd + 1 - begin));
  return true;
}

void OdDxfGroupReader::Impl::readAscii(RawGroup& raw)
{
  if (readAsciiInPlace(raw))
    return;
  // The attempt above may have left a code, a storage or a view behind.
  raw.reset();
  const OdUInt64 codeLineNo = readCodeLine(raw);
  raw.position = codeLineNo;
  raw.storage = codeStorage(raw.code);

  const OdUInt64 valueLine = line + 1;
  const char* value = nullptr;
  size_t length = 0;
  ByteSource::Scan scan = src.takeUntil('\n', value, length, kMaxValueLength);
  // An empty value line is found with length 0 and is valid; only the end of the data with nothing
  // before it is an error. A last line without a line end still counts as a value.
  if (scan == ByteSource::kEnd && length == 0)
    fail(eEndOfFile, valueLine, text("the file ends before the value of group %d", raw.code));
  if (scan == ByteSource::kTooLong)
    fail(eBadDxfFile, valueLine, text("the value of group %d is longer than %u bytes", raw.code, unsigned(kMaxValueLength)));
  ++line;
  if (length > 0 && value[length - 1] == '\r')
    --length;
  readAsciiValue(raw, value, length, valueLine);
}

// The group code of the next line (a handler of bad values hears of an
// empty line before it, which is passed over); the line's number.
OdUInt64 OdDxfGroupReader::Impl::readCodeLine(RawGroup& raw)
{
  for (;;)
  {
    const char* codeLine = nullptr;
    size_t codeLength = 0;
    const OdUInt64 codeLineNo = line + 1;
    ByteSource::Scan scan = src.takeUntil('\n', codeLine, codeLength, kMaxValueLength);
    if (scan == ByteSource::kEnd && codeLength == 0)
      missingEof(codeLineNo);
    if (scan == ByteSource::kTooLong)
      fail(eInvalidGroupCode, codeLineNo, L"expected a group code, found " + quoted(std::string(codeLine, codeLength)));
    ++line;
    if (parseGroupCode(codeLine, codeLength, raw.code))
      return codeLineNo;
    const std::string text(codeLine, codeLength);
    if (!isBlankLine(text))
      fail(eInvalidGroupCode, codeLineNo, L"expected a group code, found " + quoted(text));
    if (onBadValue)
    {
      onBadValue(location(codeLineNo) + L": expected a group code, found an empty line", L"passed over");
      continue;
    }
    // Without a handler, blank lines up to the end mean that the EOF group is missing
    // (eEndOfFile), while a blank line with data after it is a bad code (eInvalidGroupCode).
    // Taking the rest tells the two apart; both ways end in an error, so nothing is lost by it.
    bool onlyBlank = true;
    src.skipRest(onlyBlank);
    if (onlyBlank)
      missingEof(codeLineNo);
    fail(eInvalidGroupCode, codeLineNo, L"expected a group code, found an empty line");
  }
}

// Copies what it needs out of value, which points into the buffer of the source. A value that does
// not parse raises eBadDxfFile, or with a handler is reported and replaced by zero or an empty
// chunk, and reading goes on.
void OdDxfGroupReader::Impl::readAsciiValue(RawGroup& raw, const char* value, size_t length, OdUInt64 valueLine)
{
  const OdDxfCode::Type type = codeType(raw.code);
  bool ok = true;
  switch (raw.storage)
  {
  case OdDxfGroup::kReal: ok = parseReal(value, length, raw.real); break;
  case OdDxfGroup::kInteger: ok = parseInteger(value, length, type, raw.integer); break;
  case OdDxfGroup::kBinary:
  {
    OdBinaryData bytes;
    ok = parseHex(value, length, bytes);
    raw.bytes.assign(bytes.begin(), bytes.end());
    break;
  }
  default:
    raw.bytes.assign(value, length);
    raw.eof = raw.code == 0 && isEofBytes(codec, value, length);
    break;
  }
  if (ok)
    return;
  const OdString message =
      text("group %d expects %s, found ", raw.code, valueKindName(type)) + quoted(std::string(value, length));
  if (!onBadValue)
    fail(eBadDxfFile, valueLine, message);
  // A failed parse may have left something in these fields.
  raw.real = 0.0;
  raw.integer = 0;
  raw.bytes.clear();
  onBadValue(location(valueLine) + L": " + message, L"read as its default");
}

void OdDxfGroupReader::Impl::readBinary(RawGroup& raw)
{
  raw.position = src.offset();
  const int first = src.get();
  if (first < 0)
    missingEof(raw.position);
  unsigned char b[8];
  // In this format a code from 0 to 254 is a single byte, and 255 announces a 2-byte code: FF E8
  // 03 is 1000.
  if (format == OdDxf::kBinaryR12 && first != 255)
    raw.code = first;
  else
  {
    size_t have = 0;
    if (format == OdDxf::kBinaryR12)
      have = src.read(b, 2) ? 2 : 0;
    else
    {
      // With 2-byte codes the byte already taken is the low half of the code.
      b[0] = static_cast<unsigned char>(first);
      have = src.read(b + 1, 1) ? 2 : 0;
    }
    if (have != 2)
      fail(eEndOfFile, raw.position, L"the file ends inside a group code");
    raw.code = int(littleEndian(b, 2, true));
  }
  const OdDxfCode::Type type = codeType(raw.code);
  // In a binary file the type tells how long the value is, so after an unknown code the next group
  // could not be found.
  if (type == OdDxfCode::Unknown)
    fail(eInvalidGroupCode, raw.position, text("group code %d has no known value type", raw.code));
  raw.storage = codeStorage(raw.code);
  switch (raw.storage)
  {
  case OdDxfGroup::kReal:
    if (!src.read(b, 8))
      fail(eEndOfFile, raw.position, text("the file ends inside the real value of group %d", raw.code));
    {
      // Putting the bits together by arithmetic makes the result independent of the byte order of
      // the machine.
      const OdUInt64 bits = OdUInt64(littleEndian(b, 8, false));
      std::memcpy(&raw.real, &bits, sizeof(double));
    }
    break;
  case OdDxfGroup::kInteger:
  {
    const int width = binaryIntegerWidth(type);
    if (!src.read(b, size_t(width)))
      fail(eEndOfFile, raw.position, text("the file ends inside the integer value of group %d", raw.code));
    // A Bool is not sign-extended; the other integers are, so FF FF in a 2-byte value reads as -1.
    raw.integer = littleEndian(b, width, type != OdDxfCode::Bool);
    break;
  }
  case OdDxfGroup::kBinary:
  {
    // The length is a single byte, so a chunk holds 0 to 255 bytes.
    const int length = src.get();
    if (length < 0)
      fail(eEndOfFile, raw.position, text("the file ends before the length of the binary chunk of group %d", raw.code));
    raw.bytes.resize(size_t(length));
    if (length > 0 && !src.read(&raw.bytes[0], size_t(length)))
      fail(eEndOfFile, raw.position,
           text("the binary chunk of group %d (%d bytes) runs past the end of the file", raw.code, length));
    break;
  }
  default:
  {
    const char* value = nullptr;
    size_t length = 0;
    const ByteSource::Scan scan = src.takeUntil('\0', value, length, kMaxValueLength);
    // Unlike the last line of an ASCII file, text cut off by the end of the data is refused even
    // when some of it was read.
    if (scan == ByteSource::kEnd)
      fail(eEndOfFile, raw.position, text("the text of group %d runs to the end of the file without its terminating zero", raw.code));
    if (scan == ByteSource::kTooLong)
      fail(eBadDxfFile, raw.position, text("the text of group %d is longer than %u bytes", raw.code, unsigned(kMaxValueLength)));
    raw.bytes.assign(value, length);
    raw.eof = raw.code == 0 && isEofBytes(codec, value, length);
    break;
  }
  }
}

// With take false (a peek) only the value is handed over: the count, the EOF mark and the codec
// stay as they are. The group is decoded anew when it is taken, by which time the codec may have
// changed.
void OdDxfGroupReader::Impl::deliver(RawGroup& raw, OdDxfGroup& group, bool take)
{
  // The raw group's storage is that of its code, its integer cut to the
  // code's width: what the OdDxfGroup makers would check holds already.
  OdDxfGroupAccess::set(group, raw.code, raw.storage, raw.position);
  switch (raw.storage)
  {
  case OdDxfGroup::kReal: OdDxfGroupAccess::real(group) = raw.real; break;
  case OdDxfGroup::kInteger: OdDxfGroupAccess::integer(group) = raw.integer; break;
  case OdDxfGroup::kBinary:
  {
    OdBinaryData& bytes = OdDxfGroupAccess::binary(group);
    bytes.clear();
    bytes.reserve(OdUInt32(raw.bytes.size()));
    for (const char c : raw.bytes)
      bytes.append(OdUInt8(c));
    break;
  }
  default: decodeInto(codec, raw.textData(), raw.textLength(), OdDxfGroupAccess::text(group)); break;
  }
  if (!take)
    return;
  if (!raw.counted)
  {
    raw.counted = true;
    ++count;
  }
  if (raw.eof)
    eofDelivered = true;
  if (!followHeader)
    return;
  // Group 9 names a variable and the next matching group holds its value: 9 $ACADVER sets 1, then
  // group 1 gives the codec its version; 9 $DWGCODEPAGE sets 2, then group 3 gives the code page.
  // Group 0 cancels the wait. The value itself was decoded above with the old codec; the new one
  // applies from the next group on.
  if (raw.code == 9)
    headerVariable = encodingVariable(group.getString());
  else if (raw.code == 0)
    headerVariable = 0;
  else if (headerVariable == 1 && raw.code == 1)
  {
    codec.setVersion(group.getString());
    headerVariable = 0;
  }
  else if (headerVariable == 2 && raw.code == 3)
  {
    codec.setCodePage(group.getString());
    headerVariable = 0;
  }
}

// ----------------------------------------------------------------------------

OdDxfGroupReader::OdDxfGroupReader(OdStreamBuf* stream)
    : m_impl(new Impl(ByteSource(stream), stream ? stream->fileName() : OdString()))
{
  try
  {
    m_impl->detect();
  }
  catch (const StreamFailure& f)
  {
    throw OdError(m_impl->location(1) + L": the stream could not be read: " + f.error.description(), eDxfReadAborted);
  }
}

OdDxfGroupReader::OdDxfGroupReader(const std::string& bytes) : m_impl(new Impl(ByteSource(bytes), OdString()))
{
  m_impl->detect();
}

// Copies the data, so the caller may release it at once.
OdDxfGroupReader::OdDxfGroupReader(const void* data, size_t size)
    : m_impl(new Impl(ByteSource(std::string(static_cast<const char*>(data), data ? size : 0)), OdString()))
{
  m_impl->detect();
}

// Reads the caller's memory in place, unlike the constructor above: the buffer must outlive the
// reader. Null data is read as empty.
OdDxfGroupReader::OdDxfGroupReader(const char* data, size_t size, const OdString& fileName)
    : m_impl(new Impl(ByteSource(data ? data : "", data ? size : 0), fileName))
{
  m_impl->detect();
}

OdDxfGroupReader::~OdDxfGroupReader() = default;

void OdDxfGroupReader::nextPlace(OdUInt64& offset, OdUInt64& linesBefore) const
{
  const Impl& d = *m_impl;
  // When groups were read ahead the source already stands behind them, so the place comes from the
  // first one waiting.
  if (d.ahead.empty())
  {
    offset = d.src.offset();
    linesBefore = d.line;
    return;
  }
  offset = d.ahead.front().offset;
  linesBefore = d.ahead.front().position - 1;
}

// Needs a group that has been taken; peeking at the next one does not change the answer.
void OdDxfGroupReader::lastPlace(OdUInt64& offset, OdUInt64& linesBefore) const
{
  offset = m_impl->last->offset;
  linesBefore = m_impl->last->position - 1;
}

void OdDxfGroupReader::restartAt(OdUInt64 offset, OdUInt64 linesBefore)
{
  Impl& d = *m_impl;
  if (d.format != OdDxf::kAscii)
    throw OdError(OdString(L"only an ASCII group reader restarts at an offset"), eInvalidInput);
  // Raises for a source read from a stream, and comes first so that the reader is then left as it
  // was.
  d.src.moveTo(offset);
  // What was read ahead, the group that could be pushed back and a header variable awaiting its
  // value all belong to the old place. The codec is kept.
  d.ahead.clear();
  d.canPushBack = false;
  d.line = linesBefore;
  d.headerVariable = 0;
}

OdDxf::StreamFormat OdDxfGroupReader::format() const { return m_impl->format; }

bool OdDxfGroupReader::startsWithBinarySentinel(const void* data, size_t size)
{
  return data && size >= kSentinelSize && std::memcmp(data, kBinarySentinel, kSentinelSize) == 0;
}

size_t OdDxfGroupReader::binarySentinelSize() { return kSentinelSize; }
OdDxfTextCodec& OdDxfGroupReader::codec() { return m_impl->codec; }
const OdDxfTextCodec& OdDxfGroupReader::codec() const { return m_impl->codec; }
void OdDxfGroupReader::setFollowHeader(bool follow) { m_impl->followHeader = follow; }
void OdDxfGroupReader::setBadValueHandler(std::function<void(const OdString& message, const OdString& repair)> handler)
{
  m_impl->onBadValue = std::move(handler);
}

bool OdDxfGroupReader::next(OdDxfGroup& group)
{
  Impl& d = *m_impl;
  // Waiting groups precede whatever the source holds, so they go first, even after EOF has been
  // read.
  if (d.ahead.empty())
  {
    if (d.eofRead)
      return false;
    d.read(*d.scratch);
    std::swap(d.last, d.scratch);
  }
  else
  {
    *d.last = std::move(d.ahead.front());
    d.ahead.pop_front();
  }
  d.canPushBack = true;
  d.deliver(*d.last, group, true);
  return true;
}

bool OdDxfGroupReader::peek(OdDxfGroup& group)
{
  Impl& d = *m_impl;
  if (d.ahead.empty())
  {
    if (d.eofRead)
      return false;
    // The last group may still be pushed back, so its text has to survive the read below.
    d.last->keep(); // reading on moves the buffer
    RawGroup raw;
    d.read(raw);
    raw.keep();
    d.ahead.push_back(std::move(raw));
  }
  d.deliver(d.ahead.front(), group, false);
  return true;
}

void OdDxfGroupReader::pushBack()
{
  Impl& d = *m_impl;
  if (!d.canPushBack)
    throw OdError(OdString(L"no group to push back: one group can be pushed back after each next()"), eInvalidInput);
  // Only one group is remembered, so a second push back needs another next() first.
  d.canPushBack = false;
  d.last->keep();
  // Goes to the front, before a group that peek() may have read, to keep file order. It is a copy,
  // so lastPlace() still answers for the group.
  d.ahead.push_front(*d.last);
}

OdUInt64 OdDxfGroupReader::groupCount() const { return m_impl->count; }
bool OdDxfGroupReader::atEof() const { return m_impl->eofDelivered; }
OdUInt64 OdDxfGroupReader::stopPosition() const { return m_impl->stop; }
OdUInt64 OdDxfGroupReader::trailingSize() const { return m_impl->trailing; }
bool OdDxfGroupReader::hasTrailingData() const { return m_impl->trailingData; }
OdString OdDxfGroupReader::location(OdUInt64 position) const { return m_impl->location(position); }

void OdDxfGroupReader::raise(OdResult code, const OdString& message, const OdDxfGroup& at) const
{
  throw OdError(m_impl->location(at.position()) + L": " + message, code);
}
