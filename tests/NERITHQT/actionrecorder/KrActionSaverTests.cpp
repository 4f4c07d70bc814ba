// The value bytes through which prompt answers travel in macro files.
#include "actionrecorder/KrActionSaver.h"

#include <kernel/KrResultCodes.h>

#include <gtest/gtest.h>

#include <kit/GePoint3d.h>

namespace
{
// One value with its expected bytes in hex. The value is given as a function, so it is created
// when its test runs and not while static data is being set up.
struct ByteCase
{
  const char* label;
  OdResBufPtr (*make)();
  const char* hex;
};

// Every row starts with the type code in four bytes, high byte first: 5010 is 0x1392 and gives
// 00001392. The payload follows, except for the status codes and the type outside the table, which
// have none.
const ByteCase kByteCases[] = {
    {"long 7", [] { return OdResBuf::newRb(5010, OdInt32(7)); }, "0000139200000007"},
    {"negative long", [] { return OdResBuf::newRb(5010, OdInt32(-2)); }, "00001392fffffffe"},
    {"real 0.5", [] { return OdResBuf::newRb(5001, 0.5); }, "000013893fe0000000000000"},
    {"angle 0.5", [] { return OdResBuf::newRb(5004, 0.5); }, "0000138c3fe0000000000000"},
    {"string abc", [] { return OdResBuf::newRb(5005, OdString(L"abc")); }, "0000138d00000006006100620063"},
    {"point 1 2 3", [] { return OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3)); },
     "000013913ff000000000000040000000000000004008000000000000"},
    {"origin", [] { return OdResBuf::newRb(5009, OdGePoint3d(0, 0, 0)); },
     "00001391000000000000000000000000000000000000000000000000"},
    {"cancel", [] { return OdResBuf::newRb(kKrResultCancel); }, "ffffec76"},
    {"keyword code", [] { return OdResBuf::newRb(kKrResultKeyword); }, "ffffec73"},
    {"error code", [] { return OdResBuf::newRb(kKrResultError); }, "ffffec77"},
    // A type outside the table is written as its code alone.
    {"2-D point", [] { return OdResBuf::newRb(5002, OdGePoint2d(1, 2)); }, "0000138a"},
};

// The class is empty because it only passes a table row to the test body through GetParam.
class ValueBytes : public ::testing::TestWithParam<ByteCase>
{
};

TEST_P(ValueBytes, EncodeAsTheTableAndDecodeBack)
{
  const ByteCase& c = GetParam();
  const OdResBufPtr value = c.make();
  const QByteArray bytes = CKrActionSaver::ResBuf2ByteArray(value);
  EXPECT_EQ(QByteArray(c.hex), bytes.toHex()) << c.label;
  const OdResBufPtr back = CKrActionSaver::ByteArray2ResBuf(bytes);
  // Encoding 5002 loses the coordinates, so there is nothing to compare after decoding. This row
  // ends here, before the equality check that the others must pass.
  if (value->restype() == 5002)
  {
    EXPECT_TRUE(back.isNull()) << "a code outside the table reads back as no value";
    return;
  }
  ASSERT_FALSE(back.isNull()) << c.label;
  // The values are compared, not the pointers, since decoding always makes a new object.
  EXPECT_TRUE(*back == *value) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Table, ValueBytes, ::testing::ValuesIn(kByteCases));

// Only the first value of a chain is written.
TEST(ValueBytesChain, OnlyTheFirstValueIsEncoded)
{
  OdResBufPtr chain = OdResBuf::newRb(5010, OdInt32(7));
  // If the tail were encoded too, its bytes would follow the first eight and the comparison would
  // fail.
  chain->setNext(OdResBuf::newRb(5005, OdString(L"tail")).get());
  EXPECT_EQ(QByteArray("0000139200000007"), CKrActionSaver::ResBuf2ByteArray(chain).toHex());
}

// A null string and an empty one both read back as an empty string value.
TEST(ValueBytesChain, NullStringReadsAsEmptyString)
{
  const OdResBufPtr value = CKrActionSaver::ByteArray2ResBuf(QByteArray::fromHex("0000138dffffffff"));
  ASSERT_FALSE(value.isNull());
  EXPECT_EQ(5005, value->restype());
  EXPECT_TRUE(value->getString().isEmpty());
}

// Bytes that end before their payload, or carry no type at all, are no value.
TEST(ValueBytesChain, TruncatedPayloadsGiveNoValue)
{
  // The first two inputs are too short to hold a type code. The others have at least that, but
  // break off before or inside the payload.
  for (const char* hex : {"", "0000", "00001392", "000013920000", "000013913ff0000000000000", "0000138d00000006006100",
                          "000013893fe00000"})
    EXPECT_TRUE(CKrActionSaver::ByteArray2ResBuf(QByteArray::fromHex(hex)).isNull()) << hex;
}

TEST(ValueBytesChain, Base64IsStandardWithPadding)
{
  // A point takes 4 bytes of type and three doubles of 8, 28 in all. That leaves one byte over
  // after nine groups of three, hence the two padding signs.
  EXPECT_EQ(QStringLiteral("AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=="),
            CKrActionSaver::ToBase64(OdResBuf::newRb(5009, OdGePoint3d(0, 0, 0))));
  EXPECT_EQ(QStringLiteral("///sdg=="), CKrActionSaver::ToBase64(OdResBuf::newRb(kKrResultCancel)));
}
} // namespace
