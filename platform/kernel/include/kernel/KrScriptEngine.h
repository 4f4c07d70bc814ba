// A document's player of script files.
#pragma once

#include <kernel/KrString.h>

class CKrScriptEngine
{
public:
  virtual ~CKrScriptEngine() = default;

  // Reads the file and leaves it to run after the command in progress; false
  // when the file cannot be opened.
  virtual bool LoadScript(const CKrString& path) = 0;
  virtual void PauseScript() = 0;
  virtual void ResumeScript() = 0;
  // Loads the last script again; nothing when none was loaded.
  virtual void Restart() = 0;
  // The last script loaded; empty before the first.
  virtual const CKrString& GetLastScript() const = 0;
  // True while a script's lines are being sent.
  virtual bool IsActive() const = 0;
  virtual void SetActive(bool active) = 0;
};
