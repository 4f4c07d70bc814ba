// Web access of the system: one manager over the framework's network access,
// and the receiver of the outcome of an asynchronous request.
#pragma once

#include <kernel/KrString.h>

#include <QByteArray>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QObject>

#include <vector>

class QNetworkReply;

class CKrNetworkReply
{
public:
  virtual ~CKrNetworkReply() = default;

  virtual void finishedRequest(QNetworkReply* reply) = 0;
  virtual void downloadProgress(qint64 bytesReceived, qint64 bytesTotal) = 0;
};

class CKrNetworkAccessManager : public QObject
{
public:
  // One form field.
  struct Parameter
  {
    CKrString name;
    QByteArray value;
  };

  // A request as the caller describes it; the manager copies it.
  struct AccessData
  {
    // Told of the outcome of an asynchronous request; not owned, may be null.
    CKrNetworkReply* pReceiver = nullptr;
    QNetworkRequest request;
    std::vector<Parameter> parameters;
    // get and post block until the reply has finished.
    bool bSynchronous = false;
    bool bNoTimeout = false;
    // Filled in by the manager: true for get, false for post.
    bool bGet = false;
    bool bNoAuthenticationPrompt = false;
    // post sends an empty body and ignores the parameters.
    bool bNoFormBody = false;
  };

  explicit CKrNetworkAccessManager(QObject* parent = nullptr) : QObject(parent) {}

  // The reply that finally carries the request, or null.
  virtual QNetworkReply* post(const AccessData& data) = 0;
  virtual QNetworkReply* get(const AccessData& data) = 0;
  virtual QNetworkProxy proxy() = 0;
  virtual void setProxy(const QNetworkProxy& proxy) = 0;
  // The connectivity probe.
  virtual bool findProxyServer() = 0;
  // The proxy dialog; its result code.
  virtual int showDialog() = 0;
};
