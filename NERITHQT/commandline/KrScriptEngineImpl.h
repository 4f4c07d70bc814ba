// A document's script player: a script file becomes a chain of raw-text
// lines left with the command context, to run after the command in progress.
#pragma once

#include <kernel/KrScriptEngine.h>

#include <kit/ResBuf.h>

class CKrDocument;

// Reads the file into chain: one raw-text value (1000) per line that does not
// begin with ";", each ending in a line feed, and a 5000 value at the end
// when any line was taken. Byte-order marks choose the encoding (UTF-16 or
// UTF-8); without one the text is read as UTF-8. False only when the file
// cannot be opened; the chain is then unchanged.
bool LoadScript(const CKrString& path, OdResBufPtr& chain);

class CKrScriptEngineImpl : public CKrScriptEngine
{
public:
  explicit CKrScriptEngineImpl(CKrDocument* document);

  // Remembers the path, reads the file and, when it was read, stores the
  // chain as the command context's expression to execute.
  bool LoadScript(const CKrString& path) override;
  void PauseScript() override {}
  void ResumeScript() override {}
  void Restart() override;
  bool IsActive() const override { return m_active; }
  void SetActive(bool active) override { m_active = active; }

  // The run of a script: the depth of the command stack where its parser
  // takes tokens (a script loaded deeper, from a LISP expression or a
  // command of the script, waits until the script's parser is back there)
  // and the count of scripts loaded one from another since it started.
  void BeginRun(int depth);
  int GetRunDepth() const { return m_runDepth; }
  // Counts one more script loaded by the running one; false once more than
  // kMaxChainedScripts were (a repeat through Restart is not counted).
  bool TakeChainedScript();
  enum
  {
    kMaxChainedScripts = 1000
  };

  // FILEDIA back to its value when the engine was made.
  void ResetRecentParser();
  CKrDocument* GetKrDocument() const { return m_pDocument; }
  const CKrString& GetLastScript() const override { return m_lastScript; }

private:
  CKrDocument* m_pDocument;
  CKrString m_lastScript;
  bool m_fileDialog = true;
  bool m_active = false;
  int m_runDepth = 0;
  int m_chained = 0;
  bool m_restarting = false;
  bool m_loadedByRestart = false;
};
