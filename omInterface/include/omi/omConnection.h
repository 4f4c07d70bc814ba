// Weak links between a proxy and an interface object: the proxy embeds one end
// (omConnection), the interface object is the manager (omConnectionMgr) that
// makes and owns the other end of every link to it. Deleting either side
// breaks the link; a broken link is never made again.
#pragma once

#include <QList>

#include <om/omExport.h>

class omConnectionMgr;

class OM_INTERFACE_API omConnection
{
public:
  omConnection() = default;
  omConnection(const omConnection&) = delete;
  omConnection& operator=(const omConnection&) = delete;
  // Not virtual: ends are deleted as what they are (a plain end, a proxy, a manager).
  ~omConnection();

  virtual long comRelease();
  virtual long comAddRef();
  // Whether both ends were made by the same manager.
  virtual bool isSame(omConnection* other);

  // Links this end to a new end made by the manager; nothing when already linked.
  void connect(omConnectionMgr* manager);
  void connect(omConnection* other);
  void disConnect();
  // Removes a managed end from its manager's list and deletes it.
  void removeConnection();
  // The manager behind the other end (or the other end itself), null when unlinked.
  omConnection* getConnectedObjectOwner();

  omConnection* peer() const { return m_peer; }
  omConnectionMgr* owner() const { return m_owner; }

private:
  friend class omConnectionMgr;
  omConnection* m_peer = nullptr;
  omConnectionMgr* m_owner = nullptr;
};

class OM_INTERFACE_API omConnectionMgr : public omConnection
{
public:
  omConnectionMgr() = default;
  // Breaks every link made to this manager; their proxies answer 2 from then on.
  ~omConnectionMgr();

  omConnection* createConnectionObj();
  bool remove(omConnection* end);
  const QList<omConnection*>& endpoints() const { return m_endpoints; }

private:
  friend class omConnection;
  QList<omConnection*> m_endpoints;
};
