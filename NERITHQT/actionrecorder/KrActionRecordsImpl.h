// The records of commands, prompt answers and selections, as the recorder
// makes them, an action macro plays them and its file holds them.
#pragma once

#include "actionrecorder/KrActionSaver.h"

#include <kernel/KrActionRecords.h>
#include <kernel/KrResultCodes.h>

#include <utility>

class CKrSelectionSet;
class QDomElement;

// A new record with one reference, held by the pointer returned.
template <class T, class... A>
OdSmartPtr<T> KrNewRecord(A&&... args)
{
  return OdSmartPtr<T>(static_cast<T*>(new OdRxObjectImpl<T>(std::forward<A>(args)...)), kOdRxObjAttach);
}
// The record's clone as a record (null for null).
CKrActionRecordPtr KrCloneRecord(const CKrActionRecord* record);

class CKrUserCommandImpl : public CKrUserCommand, public CKrActionSaver
{
public:
  // For the file reader, which sets the names.
  CKrUserCommandImpl() = default;
  CKrUserCommandImpl(const CKrString& globalName, const CKrString& localName, bool actionMacro);
  static OdSmartPtr<CKrUserCommandImpl> create(const CKrString& globalName, const CKrString& localName,
                                               bool actionMacro);

  bool IsExecutable() const override { return true; }
  // The global name (unless the command was a macro itself), then the
  // values of the nested records.
  OdResBufPtr GetExecutableData() const override;
  OdResBufPtr GetGlobalName() const override { return m_globalName; }
  OdResBufPtr GetLocalName() const override { return m_localName; }
  CKrActionRecordArray& GetNestedActions() override { return m_nested; }
  const CKrActionRecordArray& GetNestedActions() const override { return m_nested; }
  void SetRestoreSelection(bool restore) { m_restoreSelection = restore; }
  bool GetRestoreSelection() const { return m_restoreSelection; }
  bool IsActionMacro() const { return m_actionMacro; }
  CKrString GlobalNameText() const;
  // The names and flags; the nested records are not copied.
  OdRxObjectPtr clone() const override;

  // The command's own attributes: the file's reader and writer walk the
  // nested records (without recursion).
  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

private:
  OdResBufPtr m_globalName, m_localName;
  bool m_restoreSelection = false;
  bool m_actionMacro = false;
  CKrActionRecordArray m_nested;
};

class CKrUserInteractionImpl : public CKrUserInteraction, public CKrActionSaver
{
public:
  explicit CKrUserInteractionImpl(_Mode mode = kPoint) : m_mode(mode) {}
  static OdSmartPtr<CKrUserInteractionImpl> create(_Mode mode);

  bool IsExecutable() const override { return true; }
  OdResBufPtr GetExecutableData() const override;
  _Mode GetMode() const override { return m_mode; }
  int GetReturnStatus() const override { return m_status; }
  OdResBufPtr GetResult() const override { return m_result; }
  void GetKeyWordArrays(std::vector<CKrString>& local, std::vector<CKrString>& global) const override;
  CKrString GetActivePrompt() const override { return m_prompt; }

  void SetMode(_Mode mode) { m_mode = mode; }
  void SetReturnStatus(int status) { m_status = status; }
  void SetRawInput(const CKrString& input) { m_rawInput = input; }
  const CKrString& GetRawInput() const { return m_rawInput; }
  void SetActivePrompt(const CKrString& prompt) { m_prompt = prompt; }
  void SetKeywordArrays(const std::vector<CKrString>& local, const std::vector<CKrString>& global);
  // A keyword status makes the record a keyword answer; the status itself
  // is only set by SetReturnStatus.
  void SetResult(const OdResBufPtr& result, int status);
  // Mode, status, raw input and a copy of the result.
  OdRxObjectPtr clone() const override;

  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

private:
  _Mode m_mode;
  int m_status = 0;
  OdResBufPtr m_result;
  CKrString m_rawInput;
  std::vector<CKrString> m_localKeywords, m_globalKeywords;
  CKrString m_prompt;
};

class CKrUserSelectionImpl : public CKrUserSelection, public CKrActionSaver
{
public:
  explicit CKrUserSelectionImpl(Type type = kSSGet) : m_type(type) {}
  static OdSmartPtr<CKrUserSelectionImpl> create(Type type);

  bool IsExecutable() const override { return true; }
  OdResBufPtr GetExecutableData() const override;
  Type GetSelectionType() const override { return m_type; }
  unsigned int GetSelectionCount() const override { return m_methods.size(); }
  SelectionMethod GetSelectionMethod(unsigned int index) const override;
  CKrString GetSelectionKeyword(unsigned int index) const override;
  OdArray<OdGePoint3d> GetSelectionPoints(unsigned int index) const override;
  const OdArray<OdDbHandle>& GetHandles() const override { return m_handles; }
  const OdArray<OdRxClass*>& GetClasses() const override { return m_classes; }

  void AddData(int method, const OdArray<OdGePoint3d>& points, const OdDbObjectId& id);
  void SetResult(const OdResBufPtr& result) { m_result = result; }
  OdResBufPtr GetResult() const { return m_result; }
  void SetReturnStatus(int status) { m_status = status; }
  int GetReturnStatus() const { return m_status; }
  void SetSelectionSet(CKrSelectionSet* set) { m_set = set; }
  CKrSelectionSet* GetSelectionSet() const { return m_set; }
  // The selection ended with these objects: their handles and classes.
  void SelectionEnded(const OdDbObjectIdArray& ids);

  static CKrString EnumToKeyword(int method);
  // One of the twelve keywords "_BOX" ... "_REMOVE", any letter case.
  static bool IsSelectionKeyword(const CKrString& text);
  OdRxObjectPtr clone() const override;

  bool SaveXML(QDomElement& element) override;
  bool LoadXML(QDomElement& element) override;

private:
  void checkIndex(unsigned int index) const;

  Type m_type;
  OdArray<int> m_methods;
  OdArray<OdArray<OdGePoint3d>> m_points;
  OdArray<OdDbHandle> m_handles;
  OdArray<OdRxClass*> m_classes;
  CKrSelectionSet* m_set = nullptr;
  int m_status = kKrResultNormal;
  OdResBufPtr m_result;
};

// The saving interface of a record of the four saved kinds, else null.
CKrActionSaver* KrGetSaver(CKrActionRecord* record);
// The record an "action" element describes (its nested records aside), or
// null for an unknown type; inputAlias also takes the type "interaction" for
// a prompt answer.
CKrActionRecordPtr KrLoadRecord(QDomElement& element, bool inputAlias);

// A copy of a value: a new buffer of the same type filled from it (null stays null).
OdResBufPtr KrCopyValue(const OdResBufPtr& value);
// Appends the chain to the end of the chain that head starts (head null: it becomes the chain).
void KrAppendChain(OdResBufPtr& head, const OdResBufPtr& chain);
