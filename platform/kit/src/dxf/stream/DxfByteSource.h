// The bytes that the DXF group reader reads: a stream read in chunks, or a
// buffer held whole.
#pragma once

#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>

#include <string>

// Internal to the library: calls stay direct and can be inlined.
#pragma GCC visibility push(hidden)
namespace dxfstream
{
// The stream raised this error while it was read.
struct StreamFailure
{
  OdError error;
};

class ByteSource
{
public:
  explicit ByteSource(OdStreamBuf* stream);
  explicit ByteSource(std::string bytes);
  // Reads the bytes where they are: the caller keeps them while the source lives.
  ByteSource(const char* data, size_t size);
  ByteSource(ByteSource&& other) noexcept;
  ByteSource& operator=(ByteSource&&) = delete;

  // Goes to the offset in bytes held whole (raises eInvalidInput for a stream).
  void moveTo(OdUInt64 offset);

  // Bytes taken so far.
  OdUInt64 offset() const { return m_base + m_pos; }
  // The next byte, -1 at the end.
  int peek();
  int get();
  bool atEnd() { return peek() < 0; }
  // Copies up to n of the next bytes without taking them; returns how many.
  size_t lookahead(void* out, size_t n);
  // Takes n bytes; false, having taken what there was, when fewer remain.
  bool read(void* out, size_t n);
  void skip(size_t n);

  enum Scan { kFound, kEnd, kTooLong };
  // Takes the bytes up to the delimiter (which is taken but not stored):
  // kEnd when the data ends first (out holds what there was), kTooLong after
  // maxLength bytes without it.
  Scan readUntil(char delimiter, std::string& out, size_t maxLength);
  // The same without a copy: begin and length show the bytes in the buffer,
  // valid until the next call (kTooLong shows the first maxLength bytes).
  Scan takeUntil(char delimiter, const char*& begin, size_t& length, size_t maxLength);
  // The bytes in the buffer from the position on, for readers that look at
  // them in place; advance takes n of them.
  const char* current() const { return m_data + m_pos; }
  size_t available() const { return m_size - m_pos; }
  void advance(size_t n) { m_pos += n; }

  // Takes the rest: how many bytes, and whether all were blanks, line ends, NUL or ^Z.
  OdUInt64 skipRest(bool& onlyBlank);

private:
  // Appends the next chunk of the stream; false at its end.
  bool refill();
  void synchronize()
  {
    m_data = m_buffer.data();
    m_size = m_buffer.size();
  }

  OdStreamBufPtr m_stream;
  std::string m_buffer;
  // the bytes read from: m_buffer's, or the caller's
  const char* m_data = nullptr;
  size_t m_size = 0;
  bool m_borrowed = false;
  size_t m_pos = 0;
  OdUInt64 m_base = 0; // bytes dropped before m_buffer[0]
  bool m_done = false;
};
} // namespace dxfstream
#pragma GCC visibility pop
