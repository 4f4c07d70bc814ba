// The command history as a text file.
#include <maker/KrCommandsBase.h>

#include <kernel/KrCommandsHistory.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>

#include <QFile>

// An empty path or a file that won't open gives false. A null document, or one without a history,
// still creates or empties the file and counts as success.
bool SaveHistory(CKrDocument* document, const CKrString& path)
{
  QFile file(path.toQString());
  if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    return false;
  CKrString text;
  if (const CKrCommandsHistory* history = document ? document->GetHistory() : nullptr)
  {
    CKrDatabasePtr database = document->GetKrDatabase();
    CKrUnitsFormatter* formatter = database.isNull() ? nullptr : database->GetUnitsFormatter();
    for (const CKrHistoryObject* record : history->GetRecords())
    {
      if (!record)
        continue;
      record->AppendText(text, formatter);
      text += L'\n';
    }
  }
  const QByteArray bytes = text.toQString().toUtf8();
  // A short write shows in the byte count, and flush reports a failure on bytes that write had
  // only buffered.
  return file.write(bytes) == bytes.size() && file.flush();
}
