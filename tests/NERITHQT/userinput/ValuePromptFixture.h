// A document with a real drawing and its user-input object, a hub that keeps
// the command-line text and answers dialogs, and a command context whose
// parser feeds the prompts their answers.
#pragma once

#include "PromptTestSupport.h"

#include <kernel/KrResultCodes.h>

#include <userinput/KrKitUserIO.h>
#include <userinput/KrUserIOImpl.h>

#include <documents/KrDatabaseImpl.h>
#include <hostservices/KrHostAppServicesImpl.h>


#include <kit/DbDatabaseObjects.h>

#include <gtest/gtest.h>

#include <kernel/KrInferencePointManager.h>

#include <functional>
#include <memory>
#include <vector>

// Runs prompts of the real user-input object against a drawing in memory, with their answers laid
// out beforehand. command() builds one chain of tokens, loads it into the parser and runs the
// test's body while the context offers that parser; what the body prints collects in the hub,
// which SetUp makes the system services. SetUp goes from class registration over services, hub and
// document to the parser, and TearDown takes the steps back in the opposite order.
class ValueHub : public PromptHub
{
public:
  OdCodePageId GetSystemCodepage() override { return systemCodePage; }
  int MessageBox(const CKrString& text, const CKrString&, unsigned int) override
  {
    boxes.push_back(text.toQString());
    return button;
  }
  int FileDialog(CKrUserIO::_FileNameRetVal*, CKrString* result, int, CKrUserIO::_FileNameType type,
                 const CKrString&, const CKrString&, const CKrString& filter, const CKrString&, int*, CKrString*,
                 CKrUserIO::_FileNameFlags, OdCodePageId**) override
  {
    dialogs.push_back(filter.toQString());
    dialogTypes.push_back(int(type));
    // A caller may pass no result string; the call is still recorded and still reports success.
    if (result)
      *result = dialogAnswer;
    return kKrResultNormal;
  }

  CKrInferencePointManager* GetInferencePointManager() override { return inference; }
  CKrUI* GetKrUI() override { return ui; }

  CKrInferencePointManager* inference = nullptr;
  CKrUI* ui = nullptr;
  std::vector<QString> boxes;
  int button = 1;
  std::vector<QString> dialogs;
  std::vector<int> dialogTypes;
  CKrString dialogAnswer = L"picked.dwg";
  OdCodePageId systemCodePage = CP_ANSI_1252;
};

class ValueDocument : public NullDocument
{
public:
  ValueDocument()
  {
    // kOdRxObjAttach takes over the reference that new gave the object; a plain pointer would add
    // a second one and the database would never be freed.
    CKrDatabaseImplPtr db(new CKrDatabaseImpl, kOdRxObjAttach);
    db->createDefaultSymbolTables();
    OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
    m_pKrDatabase = db;
    io.reset(new CKrUserIOImpl(this));
  }
  ~ValueDocument() override
  {
    // The user-input object was built on this document, so it goes while the document still holds
    // its database.
    io.reset();
    m_pKrDatabase.release();
  }

  CKrUserIO* GetKrUserIO() override { return io.get(); }
  CKrInputPointManager* GetKrInputPointManager() override { return io.get(); }
  CKrDocument* GetKrDocument() override { return this; }
  const CKrDocument* GetKrDocument() const override { return this; }
  bool IsValid() const override { return true; }
  bool IsScriptActive() const override { return scriptActive; }
  // The fixture's unique_ptr owns the document, so counted references must not decide its
  // lifetime.
  void addRef() override {}
  void release() override {}

  CKrDatabase* database() { return m_pKrDatabase.get(); }

  std::unique_ptr<CKrUserIOImpl> io;
  bool scriptActive = false;
};

class ValuePromptTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    CKrDatabase::rxInit();
    CKrDatabaseImpl::rxInit();
    m_services = OdRxObjectImpl<CKrHostAppServicesImpl>::createObject();
    m_hub.services = m_services.get();
    SetKrSystemServices(&m_hub);
    m_document.reset(new ValueDocument);
    m_hub.manager.active = m_document.get();
    m_parser.reset(new FeedingParser(m_document.get()));
  }
  void TearDown() override
  {
    m_parser.reset();
    m_document.reset();
    SetKrSystemServices(nullptr);
    m_services.release();
    CKrDatabaseImpl::rxUninit();
    CKrDatabase::rxUninit();
  }

  CKrUserIOImpl& io() { return *m_document->io; }
  CKrKitUserIO& kit() { return *io().m_pKitUserIO; }
  CKrDatabase& db() { return *m_document->database(); }
  QString output() const { return m_hub.output; }
  // The command line shows the message, where a case names one.
  void expectShown(const char* message, const char* name) const
  {
    if (message)
      EXPECT_TRUE(output().contains(QString::fromUtf8(message))) << name << ": " << output().toStdString();
  }

  // Runs the body as a command whose input is the typed text, then the
  // values; a cancel follows them, so a prompt that asks more than the
  // test gives ends instead of waiting.
  void command(const wchar_t* typed, const std::function<void()>& body,
               const std::vector<OdResBufPtr>& values = {})
  {
    // With the typed text "5" and one value the chain reads: raw text "5", the value, cancel.
    OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtRawText, OdString(typed));
    OdResBufPtr last = chain;
    for (const OdResBufPtr& value : values)
    {
      // The caller's own buffers are linked, so a buffer passed to a second command gets its next
      // pointer rewritten there.
      last->setNext(value.get());
      last = value;
    }
    last->setNext(OdResBuf::newRb(OdResBuf::kRtCancel).get());
    // Tokens an earlier command left unread must go, or they would still lie behind the new chain.
    m_parser->ClearBuffer();
    m_parser->PushFront(chain);
    // Cleared per command, so output() speaks of the latest one only.
    m_hub.output.clear();
    m_context.RunBody(m_parser.get(), body);
  }

  ValueHub m_hub;
  OdSmartPtr<CKrHostAppServicesImpl> m_services;
  std::unique_ptr<ValueDocument> m_document;
  std::unique_ptr<FeedingParser> m_parser;
  FeedingContext m_context;
};
