/*
 * Holds output lines back in a queue and hands them to the writer function in one call, never
 * keeping more than the document's block limit.
 */
#include "documents/KrOutputContent.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>

#include <iterator>
#include <utility>

void CKrOutputContent::Queue(const std::vector<CKrString>& lines, Appender append)
{
  if (lines.empty() || !append)
    return;
  // Lines for another writer go out first, which keeps the order of the output.
  if (m_append && m_append != append)
    Flush();
  m_append = append;
  m_queued.insert(m_queued.end(), lines.begin(), lines.end());
  const int limit = maximumBlockCount();
  // With a limit of 500, 300 waiting and 400 new lines drop the oldest 200.
  if (limit > 0 && m_queued.size() > size_t(limit))
    m_queued.erase(m_queued.begin(), m_queued.end() - limit);
}

void CKrOutputContent::Queue(CKrString&& line, Appender append)
{
  if (!Takes(append))
  {
    Queue(std::vector<CKrString>{std::move(line)}, append);
    return;
  }
  m_append = append;
  m_queued.push_back(std::move(line));
  const int limit = maximumBlockCount();
  if (limit > 0 && m_queued.size() > size_t(limit))
    m_queued.pop_front();
}

void CKrOutputContent::Flush()
{
  if (m_queued.empty() || !m_append)
    return;
  std::vector<CKrString> lines(std::make_move_iterator(m_queued.begin()), std::make_move_iterator(m_queued.end()));
  // Emptied before the writer runs, so the same lines cannot be added twice.
  m_queued.clear();
  // The panes hear of the new size once, from the writer that queued.
  const QSignalBlocker layout(documentLayout());
  m_append(this, lines);
}
