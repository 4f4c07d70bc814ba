// Weak links between proxies and interface objects.
#include <omi/omConnection.h>

namespace
{
// The end that a manager makes for each proxy linked to it.
class omConnectionEnd final : public omConnection
{
};
}

omConnection::~omConnection()
{
  disConnect();
}

long omConnection::comRelease()
{
  return 0;
}

long omConnection::comAddRef()
{
  return 0;
}

bool omConnection::isSame(omConnection* other)
{
  return other != nullptr && m_owner == other->m_owner;
}

void omConnection::connect(omConnectionMgr* manager)
{
  if (m_peer != nullptr || manager == nullptr)
    return;
  omConnection* end = manager->createConnectionObj();
  m_peer = end;
  end->connect(this);
}

void omConnection::connect(omConnection* other)
{
  if (m_peer != nullptr)
    return;
  m_peer = other;
  if (other != nullptr)
    other->connect(this);
  comAddRef();
}

void omConnection::disConnect()
{
  if (m_peer == nullptr)
    return;
  omConnection* peer = m_peer;
  m_peer = nullptr;
  peer->disConnect();
  if (m_owner != nullptr)
    removeConnection();
  else
    comRelease();
}

void omConnection::removeConnection()
{
  if (m_owner == nullptr)
    return;
  m_owner->m_endpoints.removeOne(this);
  // Only a manager's own ends have an owner.
  delete static_cast<omConnectionEnd*>(this);
}

omConnection* omConnection::getConnectedObjectOwner()
{
  if (m_peer == nullptr)
    return nullptr;
  if (m_peer->m_owner != nullptr)
    return m_peer->m_owner;
  return m_peer;
}

omConnectionMgr::~omConnectionMgr()
{
  while (!m_endpoints.isEmpty()) {
    omConnection* end = m_endpoints.takeFirst();
    if (end->m_peer != nullptr) {
      // Breaking the proxy's side nulls both ends; the end then removes itself
      // (it is no longer in the list) and is deleted.
      end->m_peer->disConnect();
    } else {
      delete static_cast<omConnectionEnd*>(end);
    }
  }
  disConnect();
}

omConnection* omConnectionMgr::createConnectionObj()
{
  omConnection* end = new omConnectionEnd;
  end->m_owner = this;
  m_endpoints.append(end);
  return end;
}

bool omConnectionMgr::remove(omConnection* end)
{
  return m_endpoints.removeOne(end);
}
