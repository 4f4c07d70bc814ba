// The API-call log keeps the last 99 labels, oldest first.
#include <gtest/gtest.h>

#include <omi/omApiCallLog.h>

#include <QRegularExpression>

#include <thread>

namespace
{
class ApiCallLogTest : public ::testing::Test
{
protected:
  // The log belongs to the process and not to the fixture, so labels of earlier tests would still
  // be in it.
  void SetUp() override { auClearRecordedAPICalls(); }
  void record(int from, int to)
  {
    for (int i = from; i < to; ++i)
      auRecordAPICall(QByteArray("call ").append(QByteArray::number(i)).constData());
  }
};

TEST_F(ApiCallLogTest, HoldsNinetyNineThenDropsTheOldest)
{
  // The end is exclusive: this records 1 to 99, which fills the log without dropping a label.
  record(1, 100);
  QStringList calls = auRecordedAPICalls();
  ASSERT_EQ(calls.size(), 99);
  EXPECT_EQ(calls.first(), "call 1");
  EXPECT_EQ(calls.last(), "call 99");

  record(100, 101);
  calls = auRecordedAPICalls();
  ASSERT_EQ(calls.size(), 99);
  EXPECT_EQ(calls.first(), "call 2");
  EXPECT_EQ(calls.last(), "call 100");
}

TEST_F(ApiCallLogTest, RepeatsAndNullLabelsAreRecorded)
{
  auRecordAPICall("omLine_i::get_Layer");
  auRecordAPICall("omLine_i::get_Layer");
  // A null label takes up an entry as an empty string; it is not skipped.
  auRecordAPICall(nullptr);
  EXPECT_EQ(auRecordedAPICalls(), QStringList({"omLine_i::get_Layer", "omLine_i::get_Layer", ""}));
}

TEST_F(ApiCallLogTest, LabelsAreLatin1)
{
  // The single byte E9 is a whole character in Latin-1 but a broken sequence in UTF-8, so a log
  // that decoded UTF-8 would fail here.
  auRecordAPICall("caf\xe9");
  EXPECT_EQ(auRecordedAPICalls().value(0), QString::fromUtf8("caf\xc3\xa9"));
}

TEST_F(ApiCallLogTest, TwoThreadsLeaveWellFormedLabels)
{
  // 10000 labels pass through 99 places, so both threads keep dropping old entries while they add.
  // Which labels remain depends on timing; only their number and form are checked.
  std::thread a([this] { record(0, 5000); });
  std::thread b([this] { record(5000, 10000); });
  a.join();
  b.join();
  const QStringList calls = auRecordedAPICalls();
  EXPECT_EQ(calls.size(), 99);
  const QRegularExpression form("^call \\d+$");
  for (const QString& label : calls)
    EXPECT_TRUE(form.match(label).hasMatch()) << label.toStdString();
}
}
