// The one-line input of a command window: it shows the open line of the
// current document (prompt, echo text, typed input, trailing prompt text),
// lets only the typed input be edited, and turns keys into actions.
#pragma once

#include <kernel/KrString.h>

#include <QPointer>
#include <QTextEdit>

#include <vector>

class CKrCommandWindow;
class CKrCommandWindowContext;

// Tab completion over the command names and aliases, shared by every input
// line of the process.
class CKrCommandLineAutocompleteHelper
{
public:
  // The proposal for the typed text (upper-cased here): the next name that
  // begins with it, cycling when the text is the last proposal. Empty when
  // no name matches. The candidates are gathered at the first call.
  CKrString Propose(const CKrString& typed);
  // The names of the kit's command stack and the aliases of the current
  // profile's "alias.xml", upper-cased and sorted; duplicates stay.
  static std::vector<CKrString> GatherCandidates();
  // Names of the "alias" attributes of the document element's "record"
  // children; nothing for a missing or unreadable file.
  static std::vector<CKrString> ReadAliases(const CKrString& fileName);
  // Forgets the candidates; the next proposal gathers them again.
  void Clear();

private:
  std::vector<CKrString> m_candidates;
  bool m_built = false;
  std::vector<CKrString> m_matches;
  unsigned int m_index = 0;
  CKrString m_lastProposal;
};

CKrCommandLineAutocompleteHelper& KrCommandLineAutocomplete();

class CKrCommandLine : public QTextEdit
{
public:
  explicit CKrCommandLine(QWidget* parent = nullptr);
  ~CKrCommandLine() override;

  void SetSecondWindow(bool second) { m_isSecondWindow = second; }
  // The laid-out text's height: the blocks' heights added up.
  int CalculateHeight() const;
  int GetFirstCursorPosition() const { return m_firstCursorPosition; }
  int GetLastCursorPosition() const { return m_lastCursorPosition; }
  // Rebuilds the line from the line record. With blockSignals false the
  // typed input is processed as if typed.
  void UpdateCommandLine(bool blockSignals);
  // The main command window's current context; null without a document.
  CKrCommandWindowContext* GetContext() const;
  CKrString& GetUserInput();
  // The typed input changed in the line; it is read again at the next GetUserInput.
  void InvalidateInput();
  void SetUserInput(const CKrString& text, bool blockSignals);
  // The line waits for the events to run before it is built again.
  bool IsRebuildDue() const { return m_rebuildDue; }
  const CKrString& GetPrefix() const;
  const CKrString& GetSuffix() const;

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  CKrCommandWindow* ownerWindow() const;
  void handleKey(QKeyEvent* event, bool shiftHeld);
  void backspaceAtStart();
  void enter(QKeyEvent* event);
  void recall(bool previous);
  void complete();
  void moveCursorTo(int position);
  // The deferred rebuild, done now whatever input is at hand.
  void rebuildNow();

  bool m_isSecondWindow = false;
  int m_firstCursorPosition = 0;
  int m_lastCursorPosition = 0;
  bool m_inputValid = false;
  // A deferred rebuild is waiting; a forced one does not wait for the input at hand.
  bool m_rebuildDue = false;
  bool m_forceRebuild = false;
  // The application's thread, where the line was made (asked at every prompt).
  Qt::HANDLE m_threadId = nullptr;
  int m_characterCount = 0;
  // What the last rebuild showed, and in which document.
  bool m_built = false;
  QPointer<QTextDocument> m_builtDocument;
  QMetaObject::Connection m_builtConnection;
  CKrString m_builtPrefix;
  CKrString m_builtEcho;
  CKrString m_builtInput;
  CKrString m_builtSuffix;
};
