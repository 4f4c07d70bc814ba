// A small HTTP server on the loop-back interface for the download tests:
// each path answers with a fixed status, location and body; every request
// is recorded with its User-Agent header.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <vector>

class TestHttpServer
{
public:
  struct Route
  {
    int status = 200;
    QByteArray location;
    QByteArray body;
  };
  struct Request
  {
    QByteArray path;
    QByteArray userAgent;
  };

  TestHttpServer()
  {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this]() { accept(); });
  }

  bool isListening() const { return m_server.isListening(); }
  QByteArray url(const QByteArray& path) const
  {
    return "http://127.0.0.1:" + QByteArray::number(m_server.serverPort()) + path;
  }
  void route(const QByteArray& path, int status, const QByteArray& body = QByteArray(),
             const QByteArray& location = QByteArray())
  {
    m_routes[path] = Route{status, location, body};
  }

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
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
      return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    m_buffers.erase(socket);
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request{first.value(1), QByteArray()};
    for (const QByteArray& line : lines)
      if (line.toLower().startsWith("user-agent:"))
        request.userAgent = line.mid(11).trimmed();
    requests.push_back(request);

    const auto it = m_routes.find(request.path);
    const Route route = it == m_routes.end() ? Route{404, QByteArray(), "missing"} : it->second;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\n";
    if (!route.location.isEmpty())
      answer += "Location: " + route.location + "\r\n";
    answer += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += route.body;
    socket->write(answer);
    socket->disconnectFromHost();
  }

  QTcpServer m_server;
  std::map<QByteArray, Route> m_routes;
  std::map<QTcpSocket*, QByteArray> m_buffers;
};
