// The limits of the readers of the application's own XML files (the
// customisation, action macros): such files declare no document type (so no
// entity is ever expanded) and nest only so deep, since what is built from
// them (a document tree, the items and records it becomes) is walked by its
// depth. The limits are checked on a stream reader, which keeps its own stack.
#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

constexpr int kKrMaxXmlDepth = 256;

class CKrXmlLimits
{
public:
  // The token just read; false, with what goes beyond the limits said, when
  // it is a document type or an element nested deeper than kKrMaxXmlDepth.
  bool Take(QXmlStreamReader::TokenType token, QString& refusal);
  // The elements open after the tokens taken.
  int depth() const { return m_depth; }

private:
  int m_depth = 0;
};

// The whole content of a regular file (after links) of at most maxSize bytes;
// false with the reason when the file cannot be opened, is of another kind
// (a folder, a FIFO, a device) or is larger.
bool KrReadRegularFile(const QString& path, qint64 maxSize, QByteArray& content, QString& reason);
