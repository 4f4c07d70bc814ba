// The histories of what was typed and answered: per document the command
// names and one recall list per kind of prompt; process-wide the records of
// the commands that ran, with the answers of their prompts.
#pragma once

#include <kernel/KrCommandsHistory.h>
#include <kernel/KrInputContextReactor.h>
#include <kernel/KrString.h>

#include <kit/EdCommand.h>
#include <kit/GePoint3d.h>
#include <kit/ResBuf.h>

#include <algorithm>
#include <memory>
#include <vector>

class CKrCommandToken;
class CKrDocument;
class CKrUserIO;

// Equality of history entries.
template <class T>
struct CKrHistoryPredicate
{
  static bool compare(const T& a, const T& b) { return a.compare(b) == 0; }
};
template <>
struct CKrHistoryPredicate<OdResBufPtr>
{
  static bool compare(const OdResBufPtr& a, const OdResBufPtr& b)
  {
    return a.isNull() || b.isNull() ? a.isNull() == b.isNull() : *a == *b;
  }
};

// One recall list, oldest first, with the position last recalled (the
// entry count when nothing is being recalled).
template <class T, class P = CKrHistoryPredicate<T>>
class CKrHistoryImplT
{
public:
  // Nothing changes when the newest entry equals the value.
  void Add(const T& value)
  {
    if (!m_entries.empty() && P::compare(m_entries.back(), value))
      return;
    m_entries.push_back(value);
    m_position = m_entries.size();
  }
  void Reset() { m_position = m_entries.size(); }
  void Clear()
  {
    m_entries.clear();
    m_position = 0;
  }
  // One back (staying at the oldest); false on an empty list.
  bool GetPrevHistory(T& out)
  {
    if (m_entries.empty())
    {
      out = T();
      return false;
    }
    if (m_position > 0)
      --m_position;
    out = m_entries[m_position];
    return true;
  }
  // One forward; false (and out empty) past the newest, where it stays.
  bool GetNextHistory(T& out)
  {
    if (m_position < m_entries.size())
      ++m_position;
    if (m_position >= m_entries.size())
    {
      m_position = m_entries.size();
      out = T();
      return false;
    }
    out = m_entries[m_position];
    return true;
  }
  const std::vector<T>& Entries() const { return m_entries; }
  size_t Position() const { return m_position; }
  void SetPosition(size_t position) { m_position = std::min(position, m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }

private:
  std::vector<T> m_entries;
  size_t m_position = 0;
};

// A record of a command that ran, with what was attached to it: nested
// commands and prompt answers.
class CKrHistoryCommand : public CKrHistoryObject
{
public:
  static CKrHistoryCommand* Create(const CKrString& localName, const CKrString& globalName, OdUInt32 flags);
  ~CKrHistoryCommand() override;

  void AppendText(CKrString& text, CKrUnitsFormatter* formatter) const override;
  // Takes ownership.
  void Attach(CKrHistoryObject* child) { m_children.emplace_back(child); }
  void SetValue(const OdResBufPtr& value) { m_value = value; }

  const CKrString& GetLocalName() const { return m_localName; }
  const CKrString& GetGlobalName() const { return m_globalName; }
  OdUInt32 GetFlags() const { return m_flags; }
  const OdResBufPtr& GetValue() const { return m_value; }
  size_t GetChildCount() const { return m_children.size(); }
  const CKrHistoryObject* GetChild(size_t index) const { return m_children[index].get(); }

private:
  CKrString m_localName, m_globalName;
  OdUInt32 m_flags = 0;
  OdResBufPtr m_value;
  std::vector<std::unique_ptr<CKrHistoryObject>> m_children;
};

// A prompt's answer in a command record.
class CKrHistoryArg : public CKrHistoryObject
{
public:
  static CKrHistoryArg* Create(const OdResBufPtr& answer);
  void AppendText(CKrString& text, CKrUnitsFormatter* formatter) const override;
  const OdResBufPtr& GetAnswer() const { return m_answer; }

private:
  OdResBufPtr m_answer;
};

// Per document. The command line walks the recall lists with
// GetPrevHistory / GetNextHistory (Up / Down); the parser reports tokens
// with BeginTokenProcessing; the prompts report with Begin<kind> / End<kind>.
class CKrCommandsHistoryImpl : public CKrCommandsHistory, public CKrInputContextReactor
{
public:
  // Positions of the prompt histories.
  enum Kind
  {
    kQuiescent = 0,
    kPoint = 1,
    kAngle = 2,
    kDistance = 3,
    kOrientation = 4,
    kUnused = 5,
    kScaleFactor = 6,
    kString = 7,
    kKeyword = 8,
    kColor = 9,
    kInteger = 10,
    kReal = 11,
    kKindCount = 12
  };
  typedef CKrHistoryImplT<OdResBufPtr> CKrParamHistory;

  explicit CKrCommandsHistoryImpl(CKrDocument* document);
  ~CKrCommandsHistoryImpl() override;

  CKrDocument* GetKrDocument() const { return m_pDocument; }

  // Kernel interface: the records of every command that ran, and the last name.
  std::vector<CKrHistoryObject*> GetRecords() const override;
  // false: the name an empty line repeats. true: the name before the recall
  // position of the command-name history (empty when none), after which
  // recall starts again at the end.
  CKrString GetLastCommandName(bool stepBack) override;

  // Prompt notices: Begin makes the kind's history current (corners use the
  // point history); End records a 5100 answer while recording is enabled and
  // resets in every case.
  void BeginGetPoint(CKrUserIO*) override { begin(kPoint); }
  void BeginGetCorner(CKrUserIO*) override { begin(kPoint); }
  void BeginGetAngle(CKrUserIO*) override { begin(kAngle); }
  void BeginGetDistance(CKrUserIO*) override { begin(kDistance); }
  void BeginGetOrientation(CKrUserIO*) override { begin(kOrientation); }
  void BeginGetScaleFactor(CKrUserIO*) override { begin(kScaleFactor); }
  void BeginGetString(CKrUserIO*) override { begin(kString); }
  void BeginGetKeyword(CKrUserIO*) override { begin(kKeyword); }
  void BeginGetInteger(const int*, CKrUserIO*) override { begin(kInteger); }
  void BeginGetColor(const int*, CKrUserIO*) override { begin(kColor); }
  void BeginGetReal(const double*, CKrUserIO*) override { begin(kReal); }
  void EndGetPoint(int result, CKrUserIO*, const OdGePoint3d& point) override;
  void EndGetCorner(int result, CKrUserIO*, const OdGePoint3d& point) override;
  void EndGetAngle(int result, CKrUserIO*, double angle) override;
  void EndGetDistance(int result, CKrUserIO*, double distance) override;
  void EndGetOrientation(int result, CKrUserIO*, double angle) override;
  void EndGetScaleFactor(int result, CKrUserIO*, double factor) override;
  void EndGetString(int result, CKrUserIO*, const CKrString& text) override;
  void EndGetKeyword(int result, CKrUserIO*, const CKrString& keyword) override;
  void EndGetInteger(int result, CKrUserIO*, int value) override;
  void EndGetColor(int result, CKrUserIO*, int colorIndex) override;
  void EndGetReal(int result, CKrUserIO*, double value) override;
  CKrDocument* GetKrDocumentImpl() override { return m_pDocument; }

  // Every recall position to its end, the kept point dropped, no kind current.
  void Reset();
  // Empties the command names and every prompt history.
  void Clear() override;

  void BeginTokenProcessing(const CKrCommandToken& token);
  void EndTokenProcessing(const CKrCommandToken&, const OdResBufPtr&) {}

  // Up and Down of the command line (keepPoint true) and of the recent-input
  // menu (false): the current prompt's history, or the quiescent input
  // history between prompts. Null when nothing is there or the document has
  // no drawing.
  OdResBufPtr GetPrevHistory(bool keepPoint);
  OdResBufPtr GetNextHistory(bool keepPoint);
  // The point last recalled with keepPoint, or null.
  const OdGePoint3d* GetKeptPoint() const { return m_keptPoint.get(); }

  bool IsQuiescentMode() const { return m_pCurrent == nullptr; }
  bool IsGetPointMode() const { return m_pCurrent == &m_params[kPoint]; }
  bool IsGetKeywordMode() const { return m_pCurrent == &m_params[kKeyword]; }
  CKrParamHistory* GetCurrentParamHistory() const { return m_pCurrent; }
  CKrParamHistory* GetParamHistory(Kind kind) { return &m_params[kind]; }
  CKrHistoryImplT<CKrString>* GetCommandNames() { return &m_commandNames; }
  bool IsHistoryEnabled() const { return m_enabled; }

  // Process-wide records.
  static std::vector<CKrHistoryObject*>& GetHistoryImpl();
  static CKrHistoryCommand* GetCurrentCommand();
  static void SetCurrentCommand(OdEdCommand* command);
  static void SetCurrentCommand(const CKrString& text);
  static void Destroy();

private:
  void begin(Kind kind) { m_pCurrent = &m_params[kind]; }
  void end(Kind kind, int result, const OdResBufPtr& answer);
  OdResBufPtr recall(bool previous, bool keepPoint);
  OdResBufPtr recallKeyword(bool previous);
  static void pushRecord(CKrHistoryCommand* record);

  CKrDocument* m_pDocument;
  CKrHistoryImplT<CKrString> m_commandNames;
  CKrString m_lastCommandName;
  CKrParamHistory m_params[kKindCount];
  bool m_enabled = true;
  CKrParamHistory* m_pCurrent = nullptr;
  std::unique_ptr<OdGePoint3d> m_keptPoint;
};
