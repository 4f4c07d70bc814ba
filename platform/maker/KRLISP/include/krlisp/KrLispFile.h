// A file that OPEN hands to LISP: read, written or appended as UTF-8 text
// until CLOSE (or until its last reference goes).
#pragma once

#include "krlisp/KrLispValue.h"

#include <QFile>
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
  std::unique_ptr<QTextStream> stream;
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
