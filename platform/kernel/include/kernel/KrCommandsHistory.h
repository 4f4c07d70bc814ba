// The application-wide command history: one record per command that ran,
// with the answers given to its prompts.
#pragma once

#include <kernel/KrString.h>

#include <vector>

class CKrUnitsFormatter;

class CKrHistoryObject
{
public:
  virtual ~CKrHistoryObject() = default;

  // Appends the record's text; lengths, angles and points are formatted with
  // the formatter.
  virtual void AppendText(CKrString& text, CKrUnitsFormatter* formatter) const = 0;
};

class CKrCommandsHistory
{
public:
  virtual ~CKrCommandsHistory() = default;

  // The records, oldest first; the history owns them.
  virtual std::vector<CKrHistoryObject*> GetRecords() const = 0;
  // The last command name started at the prompt; with stepBack the one
  // before the recall position, after which recall starts again at the end.
  // Empty when there is none.
  virtual CKrString GetLastCommandName(bool stepBack) { return CKrString(); }
  // Forgets the document's recall lists (not the records).
  virtual void Clear() {}
};
