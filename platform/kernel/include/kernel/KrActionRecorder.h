// The action recorder of a document: records the user's actions as a macro
// and plays macros back.
#pragma once

#include <kernel/KrString.h>

#include <vector>

// One item of the data of a custom action (a dialog's choice, for example).
struct CKrCustomActionData
{
  CKrCustomActionData() = default;
  explicit CKrCustomActionData(const CKrString& text) : m_text(text) {}
  CKrString m_text;
};

class CKrActionRecorder
{
public:
  virtual ~CKrActionRecorder() = default;

  virtual bool IsRecording() const = 0;
  virtual bool IsPlaying() const = 0;
  // Whether the macro takes the details of dialogs as custom actions.
  virtual bool IsDetailed() const { return false; }
  // Adds a custom action of that code with the items to the macro being
  // recorded; running out of memory raises std::bad_alloc.
  virtual void OnCustomAction(int code, const std::vector<CKrCustomActionData>& data) {}
};
