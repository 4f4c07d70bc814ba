/*
 * Serves single bytes, blocks and delimited runs from one window, m_data and m_size with the
 * cursor m_pos, whether the bytes come from a stream, an owned string or the caller's memory. When
 * the window runs short, refill drops what was consumed, adds the stream's next bytes and moves
 * m_base on by the amount dropped. m_done ends the supply and is set from the start for input held
 * whole. Pointers into the window do not outlast a refill that changes m_buffer.
 */
#include "dxf/stream/DxfByteSource.h"

#include <algorithm>
#include <cstring>

namespace dxfstream
{
namespace
{
constexpr size_t kChunk = 64 * 1024;

bool isBlankByte(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0 || c == 0x1A; }
} // namespace

ByteSource::ByteSource(OdStreamBuf* stream) : m_stream(stream)
{
  if (!stream)
    throw OdError(OdString(L"no stream to read DXF groups from"), eInvalidInput);
}

ByteSource::ByteSource(std::string bytes) : m_buffer(std::move(bytes)), m_done(true)
{
  m_data = m_buffer.data();
  m_size = m_buffer.size();
}

// The memory stays the caller's and must outlive its use here.
ByteSource::ByteSource(const char* data, size_t size) : m_data(data), m_size(size), m_borrowed(true), m_done(true) {}

ByteSource::ByteSource(ByteSource&& other) noexcept
  : m_stream(std::move(other.m_stream)), m_buffer(std::move(other.m_buffer)), m_data(other.m_data), m_size(other.m_size),
    m_borrowed(other.m_borrowed), m_pos(other.m_pos), m_base(other.m_base), m_done(other.m_done)
{
  // Owned bytes can change address when the string moves, so the copied m_data holds only for
  // borrowed memory.
  if (!m_borrowed)
    synchronize(); // (a short string's bytes move with it)
}

// An offset equal to m_size is allowed and means the end.
void ByteSource::moveTo(OdUInt64 offset)
{
  if (m_stream || offset > m_size)
    throw OdError(OdString(L"a DXF group reader moves only within the bytes it holds whole"), eInvalidInput);
  m_pos = size_t(offset);
}

bool ByteSource::refill()
{
  if (m_done)
    return false;
  // The sum of m_base and m_pos stays the same: 0 and 65536 before become 65536 and 0 after.
  if (m_pos > 0)
  {
    m_buffer.erase(0, m_pos);
    m_base += m_pos;
    m_pos = 0;
    synchronize();
  }
  try
  {
    const OdUInt64 length = m_stream->length();
    const OdUInt64 at = m_stream->tell();
    if (length > at)
    {
      const size_t n = size_t(std::min<OdUInt64>(kChunk, length - at));
      const size_t old = m_buffer.size();
      m_buffer.resize(old + n);
      m_stream->getBytes(&m_buffer[old], OdUInt32(n));
      synchronize();
      return true;
    }
    if (m_stream->isEof())
    {
      m_done = true;
      return false;
    }
    // A stream that does not know its length: byte by byte up to its end.
    size_t n = 0;
    // End of file is the normal way out here: after 100 bytes the refill returns true with m_done
    // set, and the next one returns false.
    try
    {
      for (; n < kChunk; ++n)
        m_buffer += char(m_stream->getByte());
    }
    catch (const OdError& e)
    {
      if (e.code() != eEndOfFile)
        throw;
      m_done = true;
    }
    synchronize();
    return n > 0;
  }
  catch (const OdError& e)
  {
    m_done = true;
    synchronize();
    throw StreamFailure{e};
  }
}

int ByteSource::peek()
{
  if (m_pos >= m_size && !refill())
    return -1;
  // The cast keeps a byte 0xFF at 255, apart from the -1 that means the end.
  return static_cast<unsigned char>(m_data[m_pos]);
}

int ByteSource::get()
{
  const int c = peek();
  if (c >= 0)
    ++m_pos;
  return c;
}

size_t ByteSource::lookahead(void* out, size_t n)
{
  while (m_size - m_pos < n && refill())
  {
  }
  const size_t have = std::min(n, m_size - m_pos);
  std::memcpy(out, m_data + m_pos, have);
  return have;
}

bool ByteSource::read(void* out, size_t n)
{
  char* dst = static_cast<char*>(out);
  while (n > 0)
  {
    if (m_pos >= m_size && !refill())
      return false;
    const size_t k = std::min(n, m_size - m_pos);
    std::memcpy(dst, m_data + m_pos, k);
    m_pos += k;
    dst += k;
    n -= k;
  }
  return true;
}

void ByteSource::skip(size_t n)
{
  while (n > 0 && (m_pos < m_size || refill()))
  {
    const size_t k = std::min(n, m_size - m_pos);
    m_pos += k;
    n -= k;
  }
}

ByteSource::Scan ByteSource::readUntil(char delimiter, std::string& out, size_t maxLength)
{
  out.clear();
  for (;;)
  {
    if (m_pos >= m_size && !refill())
      return kEnd;
    const char* begin = m_data + m_pos;
    const size_t available = m_size - m_pos;
    const void* hit = std::memchr(begin, delimiter, available);
    const size_t k = hit ? size_t(static_cast<const char*>(hit) - begin) : available;
    if (out.size() + k > maxLength)
    {
      out.append(begin, maxLength - out.size());
      m_pos += k;
      return kTooLong;
    }
    out.append(begin, k);
    m_pos += k;
    if (hit)
    {
      ++m_pos;
      return kFound;
    }
  }
}

ByteSource::Scan ByteSource::takeUntil(char delimiter, const char*& begin, size_t& length, size_t maxLength)
{
  size_t searched = 0; // bytes after m_pos known to hold no delimiter
  for (;;)
  {
    const char* from = m_data + m_pos;
    const size_t available = m_size - m_pos;
    // One byte past the limit is searched, so with maxLength 4 the text ABCD and its delimiter are
    // found, while ABCDE is too long.
    const size_t searchEnd = std::min(available, maxLength + 1);
    if (searchEnd > searched)
    {
      const void* hit = std::memchr(from + searched, delimiter, searchEnd - searched);
      if (hit)
      {
        begin = from;
        length = size_t(static_cast<const char*>(hit) - from);
        m_pos += length + 1;
        return kFound;
      }
      // Counted from m_pos, so it still holds after refill moves the unread bytes to the front,
      // and they are not searched twice.
      searched = searchEnd;
    }
    if (available > maxLength)
    {
      begin = from;
      length = maxLength;
      m_pos += available;
      return kTooLong;
    }
    if (!refill())
    {
      // Taken anew, since even a refill that adds nothing may have shifted the buffer. The
      // unfinished tail goes out with kEnd and can be empty.
      begin = m_data + m_pos;
      length = m_size - m_pos;
      m_pos = m_size;
      return kEnd;
    }
  }
}

// With nothing left the count is 0 and onlyBlank stays true.
OdUInt64 ByteSource::skipRest(bool& onlyBlank)
{
  onlyBlank = true;
  OdUInt64 n = 0;
  while (m_pos < m_size || refill())
  {
    for (; m_pos < m_size; ++m_pos, ++n)
      onlyBlank = onlyBlank && isBlankByte(static_cast<unsigned char>(m_data[m_pos]));
  }
  return n;
}
} // namespace dxfstream
