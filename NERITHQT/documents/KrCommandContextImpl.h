// A document's command context: the stack of command tokens running in the
// document and what travels with them; also the kit's command context that
// its commands run with. The command histories and the script engine come
// from command processing through a factory set at start-up.
#pragma once

#include <kernel/KrCommandContext.h>
#include <kernel/KrString.h>

#include <kit/EdCommandContext.h>
#include <kit/ResBuf.h>

#include <deque>
#include <functional>
#include <memory>

class CKrCommandsHistory;
class CKrDocument;
class CKrScriptEngine;
class CKrLISPKernel;

class CKrCommandContextImpl : public CKrCommandContext, public OdEdCommandContext
{
public:
  explicit CKrCommandContextImpl(CKrDocument* document);
  ~CKrCommandContextImpl() override;
  CKrCommandContextImpl(const CKrCommandContextImpl&) = delete;
  CKrCommandContextImpl& operator=(const CKrCommandContextImpl&) = delete;

  // Kit rows: the user-input object's adapter of the kit prompts, the drawing.
  OdEdUserIO* userIO() override;
  OdRxObject* baseDatabase() override;
  // "KrCommandDocument" answers the document (it is not stored, so that the
  // document does not hold itself).
  OdRxObjectPtr arbitraryData(const OdString& appName) const override;
  // The document holds the context; its life is the document's.
  void addRef() override {}
  void release() override {}

  CKrDocument* GetKrDocument() const { return m_pDocument; }

  // The token stack: a pushed token is copied; the stack keeps its copies.
  void PushToken(CKrCommandToken* token) override;
  void PushToken(const CKrCommandToken& token);
  void PopToken() override;
  CKrCommandToken* GetActiveCommandToken() const override;
  CKrCommandToken* GetCommandToken(int index) const override;
  int GetCommandStackDepth() const override { return int(m_tokens.size()); }
  bool IsQuiescent() const override { return m_tokens.empty(); }
  bool IsCommandActive() const { return !m_tokens.empty(); }
  bool IsSetVarActive() const;
  bool IsLISPActive() const override;
  // Two tokens or more, one of them quoted.
  bool IsTransparentCommandActive() const override;
  bool IsScriptActive() const;
  CKrString GetActiveCommandName() const override;

  const CKrString& GetTopGroupName() const { return m_topGroupName; }
  void SetTopGroupName(const CKrString& name) { m_topGroupName = name; }

  bool IsMultipleActive() const override { return m_multiple; }
  void SetMultipleActive(bool active) override { m_multiple = active; }
  int GetInitdia() const { return m_initdia; }
  void SetInitdia(int value) { m_initdia = value; }

  // The chain sent when the running command has ended (a script's lines);
  // null clears it.
  void SetExpressionToExecute(const OdResBufPtr& chain);
  const OdResBufPtr& GetExpressionToExecute() const { return m_expression; }

  static const wchar_t* BuiltInGroupName() { return L"KRBUILTIN"; }

private:
  CKrDocument* m_pDocument;
  std::deque<CKrCommandToken> m_tokens;
  CKrString m_topGroupName;
  bool m_multiple = false;
  int m_initdia = 0;
  OdResBufPtr m_expression;
};

// What command processing makes for each new document.
struct CKrCommandProcessingFactory
{
  std::function<CKrCommandsHistory*(CKrDocument*)> history;
  std::function<CKrScriptEngine*(CKrDocument*)> scriptEngine;
  std::function<CKrLISPKernel*(CKrDocument*)> lispHost;
};
void KrSetCommandProcessingFactory(const CKrCommandProcessingFactory& factory);
const CKrCommandProcessingFactory& KrGetCommandProcessingFactory();
