// Reads the groups of a DXF file, ASCII or binary, one at a time.
//
// The format is told by the first bytes: binary files begin with the binary
// DXF sentinel, then group 0 with a 2-byte code, or with a 1-byte code in
// AC1009 and earlier files. ASCII files may use CR LF or LF line ends and
// may begin with a UTF-8 byte order mark (the text is then taken as UTF-8).
//
// Reading stops after group 0 EOF: next() then returns false, and
// stopPosition() / trailingSize() tell where it stopped and what was left.
// Errors raise OdError with the line (ASCII) or byte offset (binary) and
// what was expected:
//   eInvalidGroupCode  a group-code line that is no number, or a binary code
//                      of no known value type;
//   eBadDxfFile        a value that does not fit its group code, an overlong line;
//   eEndOfFile         the data ends inside a group, or without 0 EOF (the
//                      groups before it have then all been delivered);
//   eDxfReadAborted    the stream failed, or next() was called again after an error.
#pragma once

#include <kit/DxfGroup.h>
#include <kit/DxfTextCodec.h>
#include <kit/OdResult.h>
#include <kit/OdStreamBuf.h>

#include <functional>
#include <memory>
#include <string>

class KIT_EXPORT OdDxfGroupReader
{
public:
  // Reads the stream from its current position on; positions in messages
  // count from there. Looks at the first bytes at once to tell the format.
  explicit OdDxfGroupReader(OdStreamBuf* stream);
  // Reads a copy of the bytes.
  explicit OdDxfGroupReader(const std::string& bytes);
  OdDxfGroupReader(const void* data, size_t size);
  // Reads the bytes where they are: the caller keeps them while the reader
  // lives. Messages name the file.
  OdDxfGroupReader(const char* data, size_t size, const OdString& fileName);
  ~OdDxfGroupReader();
  OdDxfGroupReader(const OdDxfGroupReader&) = delete;
  OdDxfGroupReader& operator=(const OdDxfGroupReader&) = delete;

  OdDxf::StreamFormat format() const;
  bool isBinary() const { return format() != OdDxf::kAscii; }
  // Whether the bytes begin with the sentinel of binary DXF files, and its length.
  static bool startsWithBinarySentinel(const void* data, size_t size);
  static size_t binarySentinelSize();

  // The encoding of the text values delivered from now on. By default the
  // reader takes it itself from the header groups it delivers ($ACADVER
  // with group 1, $DWGCODEPAGE with group 3); setFollowHeader(false) leaves
  // it to the caller.
  OdDxfTextCodec& codec();
  const OdDxfTextCodec& codec() const;
  bool setVersion(const OdString& acadVersion) { return codec().setVersion(acadVersion); }
  bool setCodePage(const OdString& name) { return codec().setCodePage(name); }
  void setCodePage(OdCodePageId codePage) { codec().setCodePage(codePage); }
  void setFollowHeader(bool follow);

  // A value of an ASCII file that does not fit its group code ("nan", an
  // integer out of its range) is handed to the handler with its message
  // (its location first) and the repair, and the group is delivered with
  // its code's default (0, 0.0 or no bytes); so is an empty line where a
  // group code is expected, which is passed over. The handler may raise
  // instead. Without a handler both raise (eBadDxfFile, eInvalidGroupCode).
  void setBadValueHandler(std::function<void(const OdString& message, const OdString& repair)> handler);

  // The next group; false once group 0 EOF has been delivered.
  bool next(OdDxfGroup& group);
  // The next group without taking it; false at the end.
  bool peek(OdDxfGroup& group);
  // Puts the group last taken by next() back: the next call of next()
  // delivers it again. Once per group taken; more raises eInvalidInput.
  void pushBack();

  // Where the next group that next() delivers begins: its byte offset and,
  // in an ASCII file, the lines before it.
  void nextPlace(OdUInt64& offset, OdUInt64& linesBefore) const;
  // The same of the group last taken by next().
  void lastPlace(OdUInt64& offset, OdUInt64& linesBefore) const;
  // An ASCII reader over bytes held whole reads on from the offset (the
  // beginning of a group code line), with linesBefore lines before it;
  // nothing read ahead is kept. Raises eInvalidInput for a stream or a
  // binary file, or an offset past the end.
  void restartAt(OdUInt64 offset, OdUInt64 linesBefore);

  // Groups taken by next(), a group pushed back and taken again counted once.
  OdUInt64 groupCount() const;
  // True once group 0 EOF has been delivered.
  bool atEof() const;
  // Where reading stopped after 0 EOF: the line of its "EOF" (ASCII), the
  // offset just after it (binary); and the number of bytes that follow it,
  // and whether any of them is more than blanks, line ends, NUL or ^Z.
  OdUInt64 stopPosition() const;
  OdUInt64 trailingSize() const;
  bool hasTrailingData() const;

  // "line 12" or "byte offset 418", behind the stream's file name when it has one.
  OdString location(OdUInt64 position) const;
  // Raises OdError(code) with the group's location before the message, for
  // the callers' own complaints about the groups they read.
  [[noreturn]] void raise(OdResult code, const OdString& message, const OdDxfGroup& at) const;

private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};
