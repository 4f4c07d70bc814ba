// A hub that keeps what is written, documents with the real command context,
// history and script engine, a user-input object whose prompts take tokens
// from the running parser, and commands registered for one test.
#pragma once

#include "commandline/KrCommandsHistoryImpl.h"
#include "commandline/KrEventFilter.h"
#include "commandline/KrScriptEngineImpl.h"
#include "documents/KrCommandContextImpl.h"

#include "KrInterfaceStubs.h"
#include "NullKrDatabase.h"
#include "NullUserIO.h"

#include <kit/EdCommandStack.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Everything written to the command line, run together as a person sees it.
class RecordingHub : public NullSystemServices
{
public:
  void Write(const CKrString& text, CKrDocument*) override { output += text.toQString(); }
  void WriteLine(const CKrString& text, CKrDocument*) override { output += QStringLiteral("\n") + text.toQString(); }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  bool IsApplicationExiting() override { return exiting; }

  class Documents : public NullDocumentManager
  {
  public:
    CKrDocument* GetActiveDocument() override { return active; }
    OdUInt16 GetDocumentCount() override { return OdUInt16(open.size()); }
    CKrDocument* GetDocumentByIndex(OdUInt16 index) override { return index < open.size() ? open[index] : nullptr; }
    CKrDocument* active = nullptr;
    std::vector<CKrDocument*> open;
  } documents;
  QString output;
  bool exiting = false;
};

class RoadDocument;

// Prompts answer with the next token of the parser of the context they were
// started in; with none they wait in a loop until the wake-up event.
class PromptingUserIO : public NullUserIO
{
public:
  explicit PromptingUserIO(RoadDocument* document) : m_pDocument(document) {}
  void addRef() override {}
  void release() override {}

  void Write(const CKrString& text) override;
  bool IsPending() override { return m_pending > 0 || forcePending; }
  CKrExecutionContext* GetLastExecutionContext() override { return m_contexts.empty() ? nullptr : m_contexts.back(); }
  CKrExpressionParser* GetParameterParser() override;
  CKrString GetCurrentPrompt() const override { return m_prompt; }
  void SetCurrentPrompt(const CKrString& prompt) override { m_prompt = prompt; }
  void Initget(int flags) override { m_flags = flags; }
  void Initget(int flags, const std::vector<CKrString>&, const std::vector<CKrString>&) override { m_flags = flags; }
  int InitgetFlags() override { return m_flags; }
  void Fire_BeginQuiescentState() override { ++quiescentBegins; }
  void Fire_EndQuiescentState() override { ++quiescentEnds; }
  CKrSelectionSet* GetKrCurrentSelectionSet() override { return currentSelection; }

  // The answer: a 5005 token, or the cancel or error that ended the prompt.
  OdResBufPtr Prompt(const CKrString& prompt, int flags = 0);

  bool forcePending = false;
  CKrSelectionSet* currentSelection = nullptr;
  int quiescentBegins = 0;
  int quiescentEnds = 0;

private:
  RoadDocument* m_pDocument;
  int m_pending = 0;
  std::vector<CKrExecutionContext*> m_contexts;
  CKrString m_prompt;
  int m_flags = 0;
};

class RoadDocument : public NullDocument
{
public:
  RoadDocument();
  void addRef() override {}
  void release() override {}
  CKrUserIO* GetKrUserIO() override { return &io; }
  CKrCommandContext* GetKrCommandContext() const override { return const_cast<CKrCommandContextImpl*>(&context); }
  CKrCommandsHistory* GetHistory() const override { return const_cast<CKrCommandsHistoryImpl*>(&history); }
  CKrScriptEngine* GetKrScriptEngine() override { return &script; }
  bool IsScriptActive() const override { return script.IsActive(); }
  bool IsValid() const override { return true; }
  CKrDocument* GetKrDocument() override { return this; }
  CKrAPI* GetKrAPI() override { return api; }
  void setDatabase(CKrDatabase* database) { m_pKrDatabase = database; }

  CKrCommandContextImpl context{this};
  CKrCommandsHistoryImpl history{this};
  CKrScriptEngineImpl script{this};
  PromptingUserIO io{this};
  CKrAPI* api = nullptr;      // the add-in interface, none by default
  QStringList messages; // written through the user-input object
};

// A command of the test group whose work is the body.
class RoadCommand : public OdEdCommand
{
public:
  RoadCommand(const OdString& name, OdUInt32 flags, std::function<void(OdEdCommandContext*)> body)
      : m_name(name), m_flags(flags), m_body(std::move(body))
  {
  }
  OdString groupName() const override { return L"ROADTESTS"; }
  OdString globalName() const override { return m_name; }
  OdString localName() const override { return m_localName.isEmpty() ? m_name : m_localName; }
  OdUInt32 flags() const override { return m_flags; }
  void execute(OdEdCommandContext* context) override
  {
    if (m_body)
      m_body(context);
  }
  OdString m_localName;

private:
  OdString m_name;
  OdUInt32 m_flags;
  std::function<void(OdEdCommandContext*)> m_body;
};

// A hub, one open active document with a drawing, the command entry, the
// first execution context and the event filter; commands added with
// addCommand leave the command stack with the fixture.
class RoadFixture
{
public:
  RoadFixture();
  ~RoadFixture();

  RoadCommand* addCommand(const wchar_t* name, std::function<void(OdEdCommandContext*)> body = {},
                          OdUInt32 flags = 0, const wchar_t* localName = nullptr);
  // Sends text as the command window does.
  OdResBufPtr type(const wchar_t* text);

  RecordingHub hub;
  std::unique_ptr<HubScope> scope;
  RoadDocument document;
  OdSmartPtr<CKrDatabase> database;
  CKrEventFilter filter;
  std::deque<OdResBufPtr> posted;
};
