// The command-line output of a document. Lines written while a command runs
// wait in a queue and go into the text in one edit when the events run or
// when a reader asks for the text.
#pragma once

#include <kernel/KrString.h>

#include <QTextDocument>

#include <deque>
#include <vector>

class CKrOutputContent : public QTextDocument
{
public:
  // Adds lines to the text in one edit (the command line's own writer).
  using Appender = void (*)(QTextDocument*, const std::vector<CKrString>&);

  explicit CKrOutputContent(QObject* parent = nullptr) : QTextDocument(parent) {}

  // Queues the lines; only the newest ones that the line limit keeps wait.
  void Queue(const std::vector<CKrString>& lines, Appender append);
  // The queue takes lines of this appender without adding the waiting ones first.
  bool Takes(Appender append) const { return append && (!m_append || m_append == append); }
  // Queues one line, moved in, for an appender the queue takes.
  void Queue(CKrString&& line, Appender append);
  // Adds the waiting lines to the text; nothing when none wait.
  void Flush();
  bool HasQueued() const { return !m_queued.empty(); }

private:
  // The oldest lines leave from the front once the limit is reached.
  std::deque<CKrString> m_queued;
  Appender m_append = nullptr;
};
