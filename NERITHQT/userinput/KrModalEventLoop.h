// The nested event loop in which a prompt waits for its answer.
#pragma once

#include <commandline/KrEventFilter.h>

#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <exception>

class CKrDocument;
class CKrNoteEditorTracker;

class CKrModalEventLoop : public CKrModalEventLoopBase
{
public:
  CKrModalEventLoop();
  ~CKrModalEventLoop() override;

  CKrDocument* GetOwnerDocument() const override { return m_pDocument; }
  void SetOwnerDocument(CKrDocument* document) { m_pDocument = document; }
  void SetPressPicks(bool picks) { m_pressPicks = picks; }
  void SetReleasePicks(bool picks) { m_releasePicks = picks; }
  // The note-editor mode: the editor (not owned) is offered the events first
  // and ends the wait; null leaves the mode.
  void SetNoteEditor(CKrNoteEditorTracker* tracker)
  {
    m_pNoteEditorTracker = tracker;
    m_noteEditorMode = tracker != nullptr;
  }

  // The answer: a value of type 5000 until one arrives.
  const OdResBufPtr& GetResult() const { return m_result; }
  bool IsDone() const { return m_done; }
  // The kit error that ended the wait (its own type kept), or null; the
  // caller raises it once the loop has returned, never through Qt's loop.
  std::exception_ptr GetError() const { return m_error; }

  // Picks a point with the left button, takes the tokens of event 1264 and
  // lets the trackers follow the cursor over the owner's window; the event
  // always goes on. In the note-editor mode the editor takes the events it
  // consumes.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool handle(QObject* watched, QEvent* event);
  bool handleNoteEditor(QObject* watched, QEvent* event);
  bool picksOnPress(QObject* watched, QEvent* event, CKrDocument* document, bool touchScreen) const;
  void pick(QEvent* event, CKrDocument* document);
  void finish();

  CKrDocument* m_pDocument = nullptr;
  bool m_pressPicks = false;
  bool m_releasePicks = false;
  OdResBufPtr m_result;
  bool m_done = false;
  bool m_noteEditorMode = false;
  CKrNoteEditorTracker* m_pNoteEditorTracker = nullptr;
  std::exception_ptr m_error;
};
