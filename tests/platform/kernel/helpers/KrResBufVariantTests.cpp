// The value wrapper of the system variables: its filer form, its result
// buffers and its conversions.
#include <kernel/KrResBufVariant.h>

#include <kit/DbMemoryFiler.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Turns a thrown OdError into its code, so that a table can list the expected result beside each
// call. A normal return counts as eOk, and an exception of another type passes through and fails
// the test.
OdResult errorOf(const std::function<void()>& call)
{
  try
  {
    call();
  }
  catch (const OdError& e)
  {
    return e.code();
  }
  return eOk;
}

// The time of day is in milliseconds, so 43200000 is half a day after the start of the Julian day.
OdDbDate dateOf(OdUInt32 day, OdUInt32 msec)
{
  OdDbDate date;
  date.setJulianDate(day, msec);
  return date;
}

// A value written, then a marker; read back, the value compares equal and
// the marker comes next, so the value took exactly its own bytes.
TEST(ResBufVariantFiler, EveryTypeReadsBackWhatWasWrittenAndNoMore)
{
  struct Case
  {
    const char* name;
    CKrResBufVariant value;
    // as<T>() needs its type at compile time, so each row brings its own comparison instead of
    // sharing one in the loop.
    std::function<bool(const CKrResBufVariant&)> same;
  };
  // The values sit where a wrong width or sign would show: -32768 is the lowest short, 0x7fffffff
  // the highest int, and 0xfffffffe does not fit a signed int. The text mixes characters outside
  // ASCII with plain ones.
  const Case cases[] = {
      {"bool", CKrResBufVariant(true), [](const CKrResBufVariant& v) { return v.as<bool>(); }},
      {"int8", CKrResBufVariant(static_cast<signed char>(-7)),
       [](const CKrResBufVariant& v) { return v.as<signed char>() == -7; }},
      {"int16", CKrResBufVariant(short(-32768)), [](const CKrResBufVariant& v) { return v.as<short>() == -32768; }},
      {"int32", CKrResBufVariant(int(0x7fffffff)), [](const CKrResBufVariant& v) { return v.as<int>() == 0x7fffffff; }},
      {"uint32", CKrResBufVariant(0xfffffffeu),
       [](const CKrResBufVariant& v) { return v.as<unsigned int>() == 0xfffffffeu; }},
      {"real", CKrResBufVariant(6.283185307179586),
       [](const CKrResBufVariant& v) { return v.as<double>() == 6.283185307179586; }},
      {"text", CKrResBufVariant(OdString(L"Ä ½ ANSI31")),
       [](const CKrResBufVariant& v) { return v.as<OdString>() == OdString(L"Ä ½ ANSI31"); }},
      {"empty text", CKrResBufVariant(OdString()), [](const CKrResBufVariant& v) { return v.as<OdString>().isEmpty(); }},
      {"2-D point", CKrResBufVariant(OdGePoint2d(1.5, -2.0)),
       [](const CKrResBufVariant& v) { return v.as<OdGePoint2d>() == OdGePoint2d(1.5, -2.0); }},
      {"3-D point", CKrResBufVariant(OdGePoint3d(1, 2, 3)),
       [](const CKrResBufVariant& v) { return v.as<OdGePoint3d>() == OdGePoint3d(1, 2, 3); }},
      {"vector", CKrResBufVariant(OdGeVector3d(0, 0, -1)),
       [](const CKrResBufVariant& v) { return v.as<OdGeVector3d>() == OdGeVector3d(0, 0, -1); }},
      {"date", CKrResBufVariant(dateOf(2451545, 43200000)),
       [](const CKrResBufVariant& v) { return v.as<OdDbDate>() == dateOf(2451545, 43200000); }},
      {"code page", CKrResBufVariant(CP_ANSI_1251),
       [](const CKrResBufVariant& v) { return v.as<OdCodePageId>() == CP_ANSI_1251; }},
      {"line weight", CKrResBufVariant(OdDb::kLnWt035),
       [](const CKrResBufVariant& v) { return v.as<OdDb::LineWeight>() == OdDb::kLnWt035; }},
      {"proxy image", CKrResBufVariant(OdDb::kProxyBoundingBox),
       [](const CKrResBufVariant& v) { return v.as<OdDb::ProxyImage>() == OdDb::kProxyBoundingBox; }},
  };
  for (const Case& c : cases)
  {
    OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
    c.value.Write(filer);
    filer->wrInt16(0x1234);
    // Writing left the position behind the marker, so it has to go back to the start before the
    // value can be read.
    filer->seek(0, OdDb::kSeekFromStart);
    // The target starts as an int, so Read must replace the type as well as the value.
    CKrResBufVariant read(0);
    read.Read(filer);
    // The type is compared separately because as<T>() also converts: a short 3 answers
    // as<double>() with 3.0, so a matching value alone would not prove that the type came back.
    EXPECT_EQ(read.GetType(), c.value.GetType()) << c.name;
    EXPECT_TRUE(c.same(read)) << c.name;
    EXPECT_EQ(filer->rdInt16(), 0x1234) << c.name;
  }
}

TEST(ResBufVariantFiler, AnUnknownTypeIsRefusedAndTheValueStays)
{
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  // The stored type code comes first as a 16-bit number, and 999 is none of the known ones.
  // Nothing follows it, so the refusal has to come from the code itself.
  filer->wrInt16(999);
  filer->seek(0, OdDb::kSeekFromStart);
  CKrResBufVariant value(short(5));
  EXPECT_EQ(errorOf([&] { value.Read(filer); }), eInvalidResBuf);
  // A failed Read must not leave the object half changed: the short 5 from before the call is
  // still there.
  EXPECT_EQ(value.as<short>(), 5);
}

TEST(ResBufVariantBuffers, ValuesGoToTheKitsByNameTypesAndComeBack)
{
  struct Case
  {
    const char* name;
    CKrResBufVariant value;
    int restype;
  };
  // Several kinds share one buffer type: bool, int8, int16 and code page all become kRtInt16, a
  // vector becomes a 3-D point and a date becomes a real. The original kind can't be recovered
  // from the buffer.
  const Case cases[] = {
      {"bool", CKrResBufVariant(true), OdResBuf::kRtInt16},
      {"int8", CKrResBufVariant(static_cast<signed char>(3)), OdResBuf::kRtInt16},
      {"int16", CKrResBufVariant(short(-4)), OdResBuf::kRtInt16},
      {"int32", CKrResBufVariant(int(70000)), OdResBuf::kRtInt32},
      {"real", CKrResBufVariant(0.25), OdResBuf::kRtDouble},
      {"text", CKrResBufVariant(OdString(L"x")), OdResBuf::kRtString},
      {"2-D point", CKrResBufVariant(OdGePoint2d(1, 2)), OdResBuf::kRtPoint2d},
      {"3-D point", CKrResBufVariant(OdGePoint3d(1, 2, 3)), OdResBuf::kRtPoint3d},
      {"vector", CKrResBufVariant(OdGeVector3d(1, 0, 0)), OdResBuf::kRtPoint3d},
      {"date", CKrResBufVariant(dateOf(2451545, 0)), OdResBuf::kRtDouble},
      {"code page", CKrResBufVariant(CP_ANSI_1252), OdResBuf::kRtInt16},
  };
  for (const Case& c : cases)
  {
    OdResBufPtr rb = c.value.GetResBuf();
    ASSERT_FALSE(rb.isNull()) << c.name;
    EXPECT_EQ(rb->restype(), c.restype) << c.name;
    // Built from the buffer alone, so its type follows the restype and may differ from that of
    // c.value. That is why the switch below goes by the original value's type.
    const CKrResBufVariant back(rb.get(), nullptr);
    // Compared in the original type: the buffer keeps the value.
    switch (c.value.GetType())
    {
    case CKrResBufVariant::kString:
      EXPECT_EQ(back.as<OdString>(), c.value.as<OdString>()) << c.name;
      break;
    case CKrResBufVariant::kPoint2d:
      EXPECT_EQ(back.as<OdGePoint2d>(), c.value.as<OdGePoint2d>()) << c.name;
      break;
    case CKrResBufVariant::kPoint3d:
    // A vector comes back as a point, so both sides are read as points; this relies on the
    // conversion between the two kinds.
    case CKrResBufVariant::kVector3d:
      EXPECT_EQ(back.as<OdGePoint3d>(), c.value.as<OdGePoint3d>()) << c.name;
      break;
    // The date travelled as a real and is turned back by as<OdDbDate>(). Day 2451545 with no
    // milliseconds is a whole number, which a double holds exactly.
    case CKrResBufVariant::kDate:
      EXPECT_EQ(back.as<OdDbDate>(), c.value.as<OdDbDate>()) << c.name;
      break;
    case CKrResBufVariant::kDouble:
      EXPECT_EQ(back.as<double>(), c.value.as<double>()) << c.name;
      break;
    // Takes bool, int8, int16, int32 and code page, which all convert to int, so 70000 is compared
    // at full width and true as 1.
    default:
      EXPECT_EQ(back.as<int>(), c.value.as<int>()) << c.name;
    }
  }
}

TEST(ResBufVariantConversions, KindsThatDoNotMeetAreRefused)
{
  struct Case
  {
    const char* name;
    std::function<void()> convert;
    OdResult expected;
  };
  const CKrResBufVariant text(OdString(L"12"));
  const CKrResBufVariant real(2.5);
  const CKrResBufVariant point(OdGePoint3d(1, 2, 3));
  // Built without a value, so there is no kind from which a buffer could be made.
  const CKrResBufVariant none;
  // Conversions go only where nothing is lost or guessed: a short widens to a real, but 2.5 does
  // not become a short, and the text "12" is not parsed as a number. NaN has its own row because
  // every ordered comparison with it is false, so a plain test for values below zero would let it
  // through.
  const Case cases[] = {
      {"text as real", [&] { (void)text.as<double>(); }, eInvalidResBuf},
      {"real as short", [&] { (void)real.as<short>(); }, eInvalidResBuf},
      {"point as text", [&] { (void)point.as<OdString>(); }, eInvalidResBuf},
      {"no value as buffer", [&] { (void)none.GetResBuf(); }, eInvalidResBuf},
      {"null buffer", [] { CKrResBufVariant v(nullptr, nullptr); }, eInvalidResBuf},
      {"negative real as date", [] { (void)CKrResBufVariant(-1.0).as<OdDbDate>(); }, eInvalidResBuf},
      {"NaN as date", [] { (void)CKrResBufVariant(std::numeric_limits<double>::quiet_NaN()).as<OdDbDate>(); },
       eInvalidResBuf},
      {"short as real", [] { EXPECT_EQ(CKrResBufVariant(short(3)).as<double>(), 3.0); }, eOk},
      {"point as vector", [&] { EXPECT_EQ(point.as<OdGeVector3d>(), OdGeVector3d(1, 2, 3)); }, eOk},
  };
  // In the two eOk rows the value is checked inside the lambda; a mismatch there is reported by
  // its own EXPECT_EQ, while this comparison only shows that nothing was thrown.
  for (const Case& c : cases)
    EXPECT_EQ(errorOf(c.convert), c.expected) << c.name;
}
} // namespace
