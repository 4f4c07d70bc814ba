// An action macro: a named list of records that is also a command of the
// kit's command stack under its name, and plays the records when it runs.
#pragma once

#include <kernel/KrActionMacro.h>

#include <kit/EdCommand.h>

class CKrDocument;

class CKrActionMacroImpl : public CKrActionMacro, public OdEdCommand
{
public:
  static OdSmartPtr<CKrActionMacroImpl> create();

  const CKrString& GetName() const override { return m_globalName; }
  unsigned int GetActionCount() const override { return m_actions.size(); }
  CKrActionRecord* GetAt(int index) override;
  const CKrActionRecord* GetAt(int index) const override;
  // Records are never removed one by one.
  void Remove(CKrActionRecord*) {}

  OdString groupName() const override { return GroupName(); }
  OdString globalName() const override { return m_globalName.toOdString(); }
  OdString localName() const override { return m_localName.toOdString(); }
  void execute(OdEdCommandContext* context) override;
  // Plays the records; 5100, or -5002 when the user aborted playback.
  int Execute(OdEdCommandContext* context);

  void SetName(const CKrString& globalName, const CKrString& localName);
  // Appends deep copies of the records of the saved kinds.
  void Initialize(const CKrActionRecordArray& records);
  static void CopyActions(const CKrActionRecordArray& source, CKrActionRecordArray& destination);
  void AddAction(CKrActionRecord* record);
  const CKrActionRecordArray& GetActions() const { return m_actions; }

  // The largest file read.
  static const qint64 kMaxFileSize;
  // The file: written beside the old one and moved over it, so a failed
  // write keeps the old file; false with the reason filled on failure.
  bool Save(const CKrString& path, CKrString* reason = nullptr);
  // False, with the reason filled and nothing changed, when the file cannot
  // be read, is not a regular file, is larger than kMaxFileSize, is not
  // well-formed, goes beyond the limits of files/KrXmlLimits.h or names no
  // macro; damaged tells the faults of the file's content from the others.
  bool Load(const CKrString& path, CKrString* reason = nullptr, bool* damaged = nullptr);

private:
  // One record played: its result code.
  int playRecord(CKrDocument* document, const CKrActionRecordPtr& record, bool& played);
  // Whether playing goes on after the result; result may change.
  bool goOn(CKrDocument* document, int& result, bool& played);

  CKrString m_globalName, m_localName;
  CKrActionRecordArray m_actions;
};
typedef OdSmartPtr<CKrActionMacroImpl> CKrActionMacroImplPtr;
