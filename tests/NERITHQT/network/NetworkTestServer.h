// A small HTTP server on the loop-back interface for the network tests. Each
// path answers with a fixed status and body, may demand Basic credentials
// from a client (401) or as a proxy (407), or may never answer. Requests
// sent through it as a proxy are recorded with their full target address.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <map>
#include <vector>

// Accepts connections, collects each request until it is complete, records it and sends back the
// answer of its route. All of it is driven by signals in the test's own thread, so nothing is
// answered unless the test runs the event loop. A request is recorded before its answer is chosen,
// so those refused with 401 or 407 and those left hanging are listed too.
class NetworkTestServer
{
public:
  struct Route
  {
    int status = 200;
    QByteArray body;
    // "user:password" demanded with 401 or, for a proxy, 407.
    QByteArray serverCredentials;
    // Checked before serverCredentials: a route that demands both answers 407 until these are
    // right, and only then 401.
    QByteArray proxyCredentials;
    bool hang = false;
    // Sent as the Location header when not empty; the status has to be set to a redirect
    // separately.
    QByteArray location;
  };
  struct Request
  {
    QByteArray method;
    // The request target as sent: a path, or a full address through a proxy.
    QByteArray target;
    QByteArray path;
    std::map<QByteArray, QByteArray> headers;
    QByteArray body;
  };

  NetworkTestServer()
  {
    // Port 0 takes any free port, so several servers can run at once. A failure is seen through
    // isListening().
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this]() { accept(); });
  }

  bool isListening() const { return m_server.isListening(); }
  quint16 port() const { return m_server.serverPort(); }
  QByteArray url(const QByteArray& path) const { return "http://127.0.0.1:" + QByteArray::number(port()) + path; }

  // Creates the route or updates an existing one. An update replaces status and body but keeps
  // credentials, hang and location. The reference stays valid when more routes are added, as map
  // entries do not move.
  Route& route(const QByteArray& path, int status = 200, const QByteArray& body = QByteArray())
  {
    Route& r = m_routes[path];
    r.status = status;
    r.body = body;
    return r;
  }
  // Every path not routed answers this way.
  Route fallback{404, "missing", {}, {}, false, {}};

  std::vector<Request> requests;

private:
  void accept()
  {
    while (QTcpSocket* socket = m_server.nextPendingConnection())
    {
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() { serve(socket); });
    }
  }

  void serve(QTcpSocket* socket)
  {
    // A request may arrive in several pieces, so the bytes are kept per connection until they make
    // up a whole one.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;)
    {
      const int end = buffer.indexOf("\r\n\r\n");
      if (end < 0)
        return;
      Request request;
      const QList<QByteArray> lines = buffer.left(end).split('\n');
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      request.method = first.value(0);
      request.target = first.value(1);
      request.path = request.target.startsWith('/') ? request.target.split('?').value(0)
                                                    : QUrl(QString::fromLatin1(request.target)).path().toLatin1();
      for (int i = 1; i < lines.size(); ++i)
      {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
          request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
      }
      const int length = request.headers.count("content-length") ? request.headers["content-length"].toInt() : 0;
      // The body is not all there yet. The buffer is left whole, and the headers are parsed again
      // when more data arrives.
      if (buffer.size() < end + 4 + length)
        return;
      request.body = buffer.mid(end + 4, length);
      // Removes just this request; bytes after it are the start of the next one and go through the
      // loop again.
      buffer.remove(0, end + 4 + length);
      requests.push_back(request);
      answer(socket, request);
    }
  }

  static bool hasCredentials(const Request& request, const QByteArray& header, const QByteArray& credentials)
  {
    const auto it = request.headers.find(header);
    return it != request.headers.end() && it->second == "Basic " + credentials.toBase64();
  }

  void answer(QTcpSocket* socket, const Request& request)
  {
    const auto it = m_routes.find(request.path);
    const Route route = it == m_routes.end() ? fallback : it->second;
    // The connection stays open without an answer, so the client runs into its time-out.
    if (route.hang)
      return;
    int status = route.status;
    QByteArray body = route.body;
    QByteArray extra;
    if (!route.proxyCredentials.isEmpty() && !hasCredentials(request, "proxy-authorization", route.proxyCredentials))
    {
      status = 407;
      body = "proxy credentials";
      extra = "Proxy-Authenticate: Basic realm=\"proxy\"\r\n";
    }
    else if (!route.serverCredentials.isEmpty() &&
             !hasCredentials(request, "authorization", route.serverCredentials))
    {
      status = 401;
      body = "credentials";
      extra = "WWW-Authenticate: Basic realm=\"server\"\r\n";
    }
    if (!route.location.isEmpty())
      extra += "Location: " + route.location + "\r\n";
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n" + extra;
    text += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    socket->write(text);
    // Closes only after the pending bytes have been written. A retry with credentials therefore
    // comes in on a new connection.
    socket->disconnectFromHost();
  }

  QTcpServer m_server;
  std::map<QByteArray, Route> m_routes;
  std::map<QTcpSocket*, QByteArray> m_buffers;
};
