// Drawings of a started hub whose documents get the program's interface
// object: with the staged LISP library, or with a scripted engine.
#pragma once

#include "KrStartedHub.h"

#include "commandline/KrLISPModule.h"
#include "zpt/ZPTWrapper.h"

#include <kernel/KrLISP.h>

#include <functional>
#include <string>
#include <vector>

// A drawing whose interface object reaches the staged LISP library.
class ZPTDrawing : public KrStartedHub
{
protected:
  void SetUp() override
  {
    KrStartedHub::SetUp();
    if (::testing::Test::HasFatalFailure())
      return;
    KrInstallZPT();
    ASSERT_NE(nullptr, newDrawing());
  }
  void TearDown() override
  {
    KrStartedHub::TearDown();
    CKrDocumentImpl::SetAPIFactory({});
  }
  CKrLISPModule* openLISP() override
  {
    EXPECT_TRUE(m_lisp.LoadFrom(CKrString(QStringLiteral(OMBREL_STAGE_DIR "/Frameworks/libKRLISP.so"))));
    return m_lisp.IsLoaded() ? &m_lisp : nullptr;
  }
  void closeLISP() override { m_lisp.Unload(); }

  CZPTWrapper* api() { return static_cast<CZPTWrapper*>(m_document->GetKrAPI()); }
  CKrDatabase* database() { return m_document->GetKrDatabase().get(); }

  CKrLISPModule m_lisp;
};

// An engine that answers the interface's questions as a test scripts them;
// what it does not script it answers as an engine that offers nothing.
class ScriptedLISP : public CKrLISP
{
public:
  void Initialize(CKrLISPKernel*) override {}
  void Evaluate(const CKrString&, OdResBufPtr& result, bool) override { result = OdResBuf::newRb(OdResBuf::kRtNone); }
  void RunStartup() override {}
  void Shutdown() override {}
  int Invoke(CKrAPI& api, const zpt_resbufW* call, zpt_resbufW** result) override
  {
    ++invoked;
    return invoke ? invoke(api, call, result) : CKrLISP::Invoke(api, call, result);
  }
  bool IsFunction(const CKrString&) const override { return isFunction; }
  int GetApplicationList(CKrAPI& api, zpt_resbufW** list) override
  {
    return applications ? applications(api, list) : CKrLISP::GetApplicationList(api, list);
  }

  zpt_resbufW* Loaded(CKrAPI& api) override { return loaded ? loaded(api) : CKrLISP::Loaded(api); }
  // Keeps what a C function returned, one "type:value" text an element.
  int SetReturnResBuf(const zpt_resbufW* value) override
  {
    returned.clear();
    for (; value; value = value->next)
    {
      std::string text = std::to_string(value->type);
      if (value->type == 5005 && value->value.rvString)
        text += ":" + QString::fromWCharArray(value->value.rvString).toStdString();
      else if (value->type == 5003)
        text += ":" + std::to_string(value->value.rvShort);
      else if (value->type == 5001 || value->type == 40)
        text += ":" + QString::number(value->value.rvReal).toStdString();
      returned.push_back(text);
    }
    return kKrResultNormal;
  }
  std::vector<std::string> returned;

  std::function<int(CKrAPI&, const zpt_resbufW*, zpt_resbufW**)> invoke;
  // The applications the engine says it has loaded.
  std::function<zpt_resbufW*(CKrAPI&)> loaded;
  // Whether the engine says it has the function of a call.
  bool isFunction = false;
  std::function<int(CKrAPI&, zpt_resbufW**)> applications;
  int invoked = 0;
};

class ScriptedLISPModule : public CKrLISPModule
{
public:
  CKrLISP* CreateKrLISP() override
  {
    last = new ScriptedLISP;
    return last;
  }
  void ReleaseKrLISP(CKrLISP* lisp) override
  {
    if (lisp == last)
      last = nullptr;
    delete lisp;
  }
  ScriptedLISP* last = nullptr;
};

class ZPTScriptedDrawing : public ZPTDrawing
{
protected:
  CKrLISPModule* openLISP() override { return &m_scripted; }
  void closeLISP() override {}
  ScriptedLISP* engine() { return m_scripted.last; }

  ScriptedLISPModule m_scripted;
};
