// A hub for the finder and the downloads: a current profile with its file
// locations, an active drawing, the kit's host services, the network access
// manager over a real framework manager, and the command-line output.
#pragma once

#include "KernelFakes.h"
#include "KrInterfaceStubs.h"
#include "NullHostAppServices.h"

#include <kernel/KrNetworkAccessManager.h>

#include <kit/RxObject.h>

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>

class FakeProfile : public NullProfile
{
public:
  FakeSystemFiles files;
  CKrSettings* settings = nullptr;

  CKrSettings* GetSettings() override { return settings; }
  CKrString GetName() const override { return L"test"; }
  CKrSystemFiles* GetSystemFiles() override { return &files; }
  CKrString ResolveAlias(const CKrString& name) const override { return name; }
};

class FakeProfileManager : public NullProfileManager
{
public:
  CKrProfile* current = nullptr;

  CKrProfile* ProfileGetCurrent() override { return current; }
};

class FakeDocument : public NullDocument
{
public:
  void SetDatabase(CKrDatabase* database) { m_pKrDatabase = database; }
};

class FakeDocumentManager : public NullDocumentManager
{
public:
  CKrDocument* active = nullptr;
  CKrDocument* GetActiveDocument() override { return active; }
};

// The kit's own search behind the host interface; the application variables answer defaults.
class FakeHostAppServices : public NullHostAppServices
{
public:
  // The finder must not come back through the host's own override.
  OdString findFile(const OdString& fileName, const OdRxObject* hintObject, FindFileHint hint) override
  {
    ++overrideCalls;
    return OdString();
  }
  int overrideCalls = 0;
};

// Passes each request to a framework manager and reports the outcome to the
// receiver, as the application's manager does (without its time-out).
class FakeNetworkAccessManager : public CKrNetworkAccessManager
{
public:
  FakeNetworkAccessManager() { m_manager.setProxy(QNetworkProxy::NoProxy); }

  bool offline = false;
  std::vector<QNetworkRequest> requests;

  QNetworkReply* get(const AccessData& data) override
  {
    if (offline)
      return nullptr;
    requests.push_back(data.request);
    QNetworkReply* reply = m_manager.get(data.request);
    CKrNetworkReply* receiver = data.pReceiver;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [receiver](qint64 received, qint64 total) {
                       if (receiver)
                         receiver->downloadProgress(received, total);
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply, [receiver, reply]() {
      if (receiver)
        receiver->finishedRequest(reply);
      reply->deleteLater();
    });
    return reply;
  }
  QNetworkReply* post(const AccessData& data) override { return nullptr; }
  QNetworkProxy proxy() override { return QNetworkProxy::NoProxy; }
  void setProxy(const QNetworkProxy& proxy) override {}
  bool findProxyServer() override { return false; }
  int showDialog() override { return 0; }

private:
  QNetworkAccessManager m_manager;
};

class FakeHub : public NullSystemServices
{
public:
  FakeProfileManager profiles;
  FakeDocumentManager documents;
  FakeNetworkAccessManager network;
  FakeMainFrame frame;
  CKrHostAppServices* host = nullptr;
  bool hasNetwork = true;
  bool hasFrame = false;
  std::vector<CKrString> output;

  CKrProfileManager* GetKrProfileManager() override { return &profiles; }
  CKrDocumentManager* GetKrDocumentManager() override { return &documents; }
  CKrHostAppServices* GetHostAppServices() override { return host; }
  CKrNetworkAccessManager* GetKrNetworkAccessManager() override { return hasNetwork ? &network : nullptr; }
  CKrMainFrame* GetMainFrame() override { return hasFrame ? &frame : nullptr; }
  void Write(const CKrString& text, CKrDocument* document) override { output.push_back(text); }
  void WriteLine(const CKrString& text, CKrDocument* document) override { output.push_back(text + L"\n"); }
};
