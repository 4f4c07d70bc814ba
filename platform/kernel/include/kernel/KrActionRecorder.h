// The action recorder of a document: records the user's actions as a macro
// and plays macros back.
#pragma once

class CKrActionRecorder
{
public:
  virtual ~CKrActionRecorder() = default;

  virtual bool IsRecording() const = 0;
  virtual bool IsPlaying() const = 0;
};
