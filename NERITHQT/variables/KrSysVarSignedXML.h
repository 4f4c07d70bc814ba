// The fixed data of the system-variable alias dictionary file and its reader.
#pragma once

#include <kernel/KrString.h>

#include <QByteArray>

struct KrSysVarSignedXML
{
  // The program's certificate (DER-encoded X.509); a dictionary file must be
  // signed with its key.
  static const unsigned char pubKey[];
  static const int pubKeyLength;
  // Files larger than this are not read.
  static const qint64 kMaxFileSize;

  // A new array with the whole file, owned by the caller; null when the file
  // does not exist, cannot be opened, is larger than kMaxFileSize or a read
  // reports an error.
  static QByteArray* krLoadFile(const CKrString& path);
};
