// The in-place editor of a note (a text or a multi-line text). While the
// note-editor wait runs, the wait offers it every event first. Typed
// characters join the note's text at its end and Backspace takes the last
// one off; Enter accepts (for a multi-line text Ctrl+Enter, Enter alone
// breaks the paragraph); Escape cancels; a left click in the drawing ends
// the editing at the clicked point. The note takes the text when the editing
// is accepted or ended by a click, never when it is cancelled.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrTracker.h>

#include <kit/DbEntity.h>
#include <kit/GePlane.h>
#include <kit/ResBuf.h>

class QEvent;
class QObject;

class CKrNoteEditorTracker : public CKrTracker
{
public:
  // mode and options are the caller's editor settings, kept as given; a
  // null plane is the XY plane of the world.
  CKrNoteEditorTracker(const OdDbEntityPtr& note, int mode, const OdGePlane* plane, bool flag, int options);
  ~CKrNoteEditorTracker() override;
  CKrNoteEditorTracker(const CKrNoteEditorTracker&) = delete;
  CKrNoteEditorTracker& operator=(const CKrNoteEditorTracker&) = delete;

  // The editor open now, null when no note is being edited. A keyboard
  // shortcut pressed meanwhile is the editor's and runs no command.
  static CKrNoteEditorTracker* GetEditorTrackerObject();

  // True when the editor consumed the event. When the editing ends it sets
  // done and result: 5100 accepted, 5009 with the clicked point, -5002
  // cancelled.
  virtual bool eventFilter(QObject* watched, QEvent* event, bool* done, OdResBufPtr& result);

  CKrString GetName() const override { return L"CKrNoteEditorTracker"; }
  const CKrString& GetText() const { return m_text; }
  const OdGePlane& GetPlane() const { return m_plane; }
  int GetMode() const { return m_mode; }
  int GetOptions() const { return m_options; }
  bool GetFlag() const { return m_flag; }

private:
  bool key(QEvent* event, bool* done, OdResBufPtr& result);
  // Gives the note the edited text.
  void commit();

  OdDbEntityPtr m_note;
  CKrString m_text;
  OdGePlane m_plane;
  bool m_multiLine = false;
  int m_mode;
  int m_options;
  bool m_flag;
};
