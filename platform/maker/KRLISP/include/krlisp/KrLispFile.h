// A file that OPEN hands to LISP: read, written or appended as UTF-8 text
// until CLOSE (or until its last reference goes).
#pragma once

#include "krlisp/KrLispValue.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <memory>
#include <string>

namespace KrLisp
{
struct FileStream : Object
{
  FileStream() : Object(Tag::File) {}
  std::wstring name;
  bool forReading = false;
  std::unique_ptr<QFile> file;
  // Writing: each write goes to the file at once, so that a failed one is
  // told to the write that made it.
  std::unique_ptr<QTextStream> stream;
  // Reading: the decoder of the file's bytes (made from the first bytes,
  // which may hold a byte-order mark) and the decoded text not taken yet.
  std::unique_ptr<QTextDecoder> decoder;
  QString pending;
  int taken = 0;
  bool isOpen() const { return file && file->isOpen(); }
  void close()
  {
    if (stream)
      stream->flush();
    stream.reset();
    file.reset();
  }
};
} // namespace KrLisp
