// The hub's user-break request is consumed by the first question.
#include "userbreak/KrUserBreak.h"

#include <gtest/gtest.h>

TEST(UserBreak, ARequestIsAnsweredOnceAndNoneByDefault)
{
  CKrUserBreak userBreak;
  EXPECT_FALSE(userBreak.userBreak());
  userBreak.SetUserBreak(true);
  EXPECT_TRUE(userBreak.userBreak());
  EXPECT_FALSE(userBreak.userBreak());
  userBreak.SetUserBreak(true);
  userBreak.SetUserBreak(false);
  EXPECT_FALSE(userBreak.userBreak());
}
