// Weak links: what breaks them and what each side keeps afterwards.
#include <gtest/gtest.h>

#include <omi/omConnection.h>

#include <list>
#include <optional>

namespace
{
TEST(omConnectionTest, DeletingTheManagerBreaksEveryLinkAndLeavesNoEnd)
{
  // The optional lets the manager die in the middle of the test while the proxies live on.
  std::optional<omConnectionMgr> manager;
  manager.emplace();
  // A list builds its elements in place and keeps their addresses stable, as objects linked by
  // pointer need.
  std::list<omConnection> proxies(3);
  for (omConnection& proxy : proxies)
    proxy.connect(&*manager);
  // Each connect gave the manager an end of its own, one per proxy.
  ASSERT_EQ(manager->endpoints().size(), 3);
  for (omConnection& proxy : proxies)
    EXPECT_EQ(proxy.getConnectedObjectOwner(), &*manager);

  manager.reset();
  for (omConnection& proxy : proxies) {
    EXPECT_EQ(proxy.peer(), nullptr);
    EXPECT_EQ(proxy.getConnectedObjectOwner(), nullptr);
  }
}

TEST(omConnectionTest, DeletingOneProxyRemovesExactlyItsEnd)
{
  omConnectionMgr manager;
  std::optional<omConnection> first;
  first.emplace();
  omConnection second;
  first->connect(&manager);
  second.connect(&manager);
  // Noted before the first proxy goes, so that the check can tell which end was left and not just
  // how many.
  omConnection* secondEnd = second.peer();

  first.reset();
  ASSERT_EQ(manager.endpoints().size(), 1);
  EXPECT_EQ(manager.endpoints().first(), secondEnd);
  EXPECT_EQ(second.getConnectedObjectOwner(), &manager);
}

TEST(omConnectionTest, LinkingTwiceKeepsTheFirstLink)
{
  omConnectionMgr one;
  omConnectionMgr two;
  omConnection proxy;
  proxy.connect(&one);
  // The second connect is ignored: the proxy stays with the first manager, and the second does not
  // even get an end.
  proxy.connect(&two);
  EXPECT_EQ(proxy.getConnectedObjectOwner(), &one);
  EXPECT_TRUE(two.endpoints().isEmpty());
}

TEST(omConnectionTest, UnlinkedEndsAnswerNull)
{
  omConnection proxy;
  EXPECT_EQ(proxy.getConnectedObjectOwner(), nullptr);
  // Disconnecting an end that was never linked does nothing.
  proxy.disConnect();
  EXPECT_EQ(proxy.peer(), nullptr);
}

TEST(omConnectionTest, ManagerEndsCompareByTheirManager)
{
  omConnectionMgr manager;
  // These ends are listed by their manager but have no peer. isSame compares the managers behind
  // two ends, so two different ends of one manager are the same.
  omConnection* a = manager.createConnectionObj();
  omConnection* b = manager.createConnectionObj();
  omConnectionMgr other;
  omConnection* c = other.createConnectionObj();
  EXPECT_TRUE(a->isSame(b));
  EXPECT_FALSE(a->isSame(c));
  // Removing only takes the end off the list and does not delete it, which is why it can still be
  // used below; a second removal finds nothing.
  EXPECT_TRUE(manager.remove(a));
  EXPECT_FALSE(manager.remove(a));
  a->removeConnection();  // no longer listed: deletes itself all the same
  EXPECT_EQ(manager.endpoints().size(), 1);
}
}
