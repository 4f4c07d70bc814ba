// A hub with one open drawing whose input answers a given text, recording
// what the modules ask of it.
#pragma once

#include "KrInterfaceStubs.h"
#include "NullUserIO.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrResultCodes.h>
#include <kit/ResBuf.h>

#include <map>
#include <vector>

struct ScriptedUserIO : NullUserIO
{
  int GetString(bool allowBlanks, const CKrString& prompt, const CKrString& defaultText, CKrString* result,
                CKrEdInputTracker* tracker, std::vector<CKrTracker*>* trackers) override
  {
    ++prompts;
    if (result)
      *result = answer;
    return resultCode;
  }

  CKrString answer;
  int resultCode = kKrResultNormal;
  int prompts = 0;
};

struct FakeDocument : NullDocument
{
  explicit FakeDocument(OdUInt16 number) { m_krNumber = number; }
  CKrUserIO* GetKrUserIO() override { return &io; }
  OdStaticRxObject<ScriptedUserIO> io;
};

struct FakeDocumentManager : NullDocumentManager
{
  CKrDocument* GetActiveDocument() override { return active; }
  CKrDocument* active = nullptr;
};

struct FakeHub : NullSystemServices
{
  using NullSystemServices::QueueExpr;

  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  void ExitApplication(int exitCode) override { exitCodes.push_back(exitCode); }
  void WriteLine(const CKrString& text, CKrDocument* document) override
  {
    lines.push_back(text.toQString());
    lineDocuments.push_back(document);
  }
  CKrString FindFile(const CKrString& name, bool report, const OdRxObject* hintObject, int hint) override
  {
    auto it = found.find(name.toQString());
    return it == found.end() ? CKrString() : CKrString(it->second);
  }
  void QueueExpr(OdResBuf* chain) override { queued.push_back(OdResBufPtr(chain)); }

  FakeDocumentManager documents;
  std::map<QString, QString> found;
  std::vector<int> exitCodes;
  std::vector<QString> lines;
  std::vector<CKrDocument*> lineDocuments;
  std::vector<OdResBufPtr> queued;
};
