// The settings XML file format, read and written on memory devices.
#include <settings/KrSettingsImpl.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDomDocument>
#include <QPointF>
#include <QSize>
#include <QStringList>

#include <cmath>
#include <limits>

namespace
{
// Keys are slash-separated paths such as "files/menu_file". QMap iterates in ascending key order,
// and the layout tests expect groups and settings in that order.
typedef QMap<QString, QVariant> Map;

// The check is non-fatal, so after a failed write the caller still gets whatever bytes reached the
// buffer.
QByteArray written(const Map& map)
{
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(CKrSettingsImpl::WriteXmlFile(buffer, map));
  return buffer.data();
}

// Returns the reader's result instead of checking it, because some tests expect failure. The map
// is passed on uncleared, so a caller can put entries in it first and see whether they survive.
bool readInto(const QByteArray& text, Map& map)
{
  QBuffer buffer;
  buffer.setData(text);
  buffer.open(QIODevice::ReadOnly);
  return CKrSettingsImpl::ReadXmlFile(buffer, map);
}

// A failed write or read is reported here without ending the test. The caller then goes on with
// whatever the reader stored, so a later mismatch may only be a consequence.
Map roundTrip(const Map& map)
{
  Map read;
  EXPECT_TRUE(readInto(written(map), read));
  return read;
}

// The returned element holds a counted reference to its node, so it and its children outlive the
// local document. If the text does not parse, the element is null; its attributes then read as
// empty strings and later comparisons fail instead of crashing.
QDomElement rootOf(const QByteArray& text)
{
  QDomDocument document;
  EXPECT_TRUE(document.setContent(text));
  return document.documentElement();
}

// Values from 128 up become negative where char is signed, but the bit pattern is kept. The result
// includes a zero byte and sequences that are not valid UTF-8, so it cannot pass through XML as
// plain text.
QByteArray allBytes()
{
  QByteArray bytes;
  for (int i = 0; i < 256; ++i)
    bytes.append(char(i));
  return bytes;
}

// ---------------------------------------------------------------------------
// Layout of a written file

TEST(KrSettingsXmlLayout, DeclarationWarningRootGroupsAndSettings)
{
  const QByteArray text =
      written({{"files/menu_file", QString("main.cfg")}, {"files/support_paths", QString("a;b")}, {"top", 3}});
  const QList<QByteArray> lines = text.split('\n');
  // Fatal on purpose: the checks below index up to lines[8], which would be out of range in a
  // shorter file.
  ASSERT_GE(lines.size(), 9);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(lines[1], "<!-- Warning! -->");
  EXPECT_EQ(lines[2], "<!-- Manually altering this file can generate unpredictable behavior in the application. "
                      "You can lose customization and migration functionality. -->");
  EXPECT_EQ(lines[3], "<!-- If you need to change information in the file, use the appropriate commands and dialog "
                      "boxes in the software. -->");
  EXPECT_EQ(lines[4], "<settings>");
  // Only the start of each element line is compared. The attributes are checked through the DOM
  // below, so their order within the tag does not matter.
  EXPECT_TRUE(lines[5].startsWith("    <group "));
  EXPECT_TRUE(lines[6].startsWith("        <setting "));
  EXPECT_TRUE(lines[7].startsWith("        <setting "));
  EXPECT_EQ(lines[8], "    </group>");
  EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));

  const QDomElement root = rootOf(text);
  EXPECT_FALSE(root.hasAttributes());
  const QDomElement group = root.firstChildElement();
  EXPECT_EQ(group.tagName(), "group");
  EXPECT_EQ(group.attribute("name"), "files");
  EXPECT_FALSE(group.hasAttribute("type"));
  const QDomElement first = group.firstChildElement();
  const QDomElement second = first.nextSiblingElement();
  EXPECT_EQ(first.attribute("name"), "menu_file");
  EXPECT_EQ(first.attribute("type"), "QString");
  EXPECT_EQ(first.attribute("value"), "main.cfg");
  EXPECT_EQ(second.attribute("name"), "support_paths");
  // "top" has no slash, so its setting sits directly under the root, beside the group.
  const QDomElement top = group.nextSiblingElement();
  EXPECT_EQ(top.tagName(), "setting");
  EXPECT_EQ(top.attribute("type"), "int");
  EXPECT_EQ(top.attribute("value"), "3");
}

TEST(KrSettingsXmlLayout, GroupNamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
  // Upper case sorts before lower case, so "CIP/a" comes first in the map and its spelling names
  // the shared group. The second key must join that group rather than open one called "cip".
  const QDomElement root = rootOf(written({{"CIP/a", 1}, {"cip/CipGuid", QString("g")}}));
  const QDomElement group = root.firstChildElement();
  EXPECT_TRUE(group.nextSiblingElement().isNull());
  EXPECT_EQ(group.attribute("name"), "CIP");
  EXPECT_EQ(group.firstChildElement().nextSiblingElement().attribute("name"), "CipGuid");
}

TEST(KrSettingsXmlLayout, ByteArraysAreBase64AndListsHaveNumberedItems)
{
  // The explicit length is needed because the first byte is zero; without it the array would end
  // there and be empty.
  const QDomElement root =
      rootOf(written({{"bytes", QByteArray("\0\1\2", 3)}, {"list", QVariantList{7, QString("x")}}}));
  const QDomElement bytes = root.firstChildElement();
  EXPECT_EQ(bytes.attribute("type"), "QByteArray");
  // The bytes 00 01 02 split into the six-bit values 0, 0, 4 and 2, which are A, A, E and C in
  // Base64.
  EXPECT_EQ(bytes.attribute("value"), "AAEC");
  const QDomElement list = bytes.nextSiblingElement();
  EXPECT_EQ(list.attribute("type"), "QVariantList");
  EXPECT_FALSE(list.hasAttribute("value"));
  EXPECT_EQ(list.firstChildElement().attribute("name"), "list_element_0");
  EXPECT_EQ(list.firstChildElement().attribute("type"), "int");
  EXPECT_EQ(list.lastChildElement().attribute("name"), "list_element_1");
}

// ---------------------------------------------------------------------------
// Values written and read back

TEST(KrSettingsXmlValues, EveryTypeRoundTrips)
{
  struct Case
  {
    const char* name;
    QVariant value;
  };
  // The values sit at the edges of each type. fromValue keeps short as a short, where plain
  // construction would promote it to int. Line breaks and tabs matter because an XML parser turns
  // them into spaces in an attribute unless they are written as character references.
  const Case cases[] = {
    {"text", QString("a <b> & \"c\" 'd'")},
    {"text with line breaks", QString("one\ntwo\r\nthree\tfour")},
    {"text beyond the basic plane", QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80")},
    {"empty text", QString("")},
    {"int minimum", std::numeric_limits<int>::min()},
    {"int maximum", std::numeric_limits<int>::max()},
    {"uint maximum", std::numeric_limits<uint>::max()},
    {"short minimum", QVariant::fromValue<short>(std::numeric_limits<short>::min())},
    {"ulong maximum", QVariant::fromValue<ulong>(std::numeric_limits<ulong>::max())},
    {"qlonglong minimum", std::numeric_limits<qlonglong>::min()},
    {"qlonglong maximum", std::numeric_limits<qlonglong>::max()},
    {"qulonglong maximum", std::numeric_limits<qulonglong>::max()},
    {"bool true", true},
    {"bool false", false},
    {"double tenth", 0.1},
    {"double large", 1e300},
    {"double tiny negative", -2.5e-300},
    {"double infinity", std::numeric_limits<double>::infinity()},
    {"bytes with zeros", QByteArray("\0a\0", 3)},
    {"every byte", allBytes()},
    {"empty bytes", QByteArray()},
    {"string list of one", QStringList{"only"}},
    {"nested list", QVariantList{1, QString("two"), QVariantList{3.5, true}, QByteArray("\0", 1)}},
    {"empty list", QVariantList()},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Map read = roundTrip({{"group/key", c.value}});
    ASSERT_TRUE(read.contains("group/key"));
    const QVariant& value = read.value("group/key");
    // The type is compared separately because QVariant's == can convert between numeric types: an
    // int 1 equals a qlonglong 1.
    EXPECT_EQ(value.userType(), c.value.userType());
    EXPECT_EQ(value, c.value);
  }
}

TEST(KrSettingsXmlValues, NotANumberRoundTrips)
{
  // NaN is unequal to itself, so it cannot join the table above, which compares with ==.
  const QVariant value = roundTrip({{"nan", std::numeric_limits<double>::quiet_NaN()}}).value("nan");
  EXPECT_EQ(value.userType(), QMetaType::Double);
  EXPECT_TRUE(std::isnan(value.toDouble()));
}

TEST(KrSettingsXmlValues, ValuesWithoutTextFormReadAsEmptyValuesOfTheirType)
{
  struct Case
  {
    const char* name;
    QVariant value;
    QVariant expected;
  };
  // The type survives although the value is lost; an invalid variant comes back as QString.
  // QSize() is -1 by -1, not 0 by 0. A list of one string converts to text and round-trips above,
  // while a list of two does not.
  const Case cases[] = {
    {"invalid value", QVariant(), QString("")},
    {"point", QPointF(1, 2), QPointF()},
    {"size", QSize(3, 4), QSize()},
    {"string list of two", QStringList{"a", "b"}, QStringList()},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QVariant value = roundTrip({{"k", c.value}}).value("k");
    EXPECT_EQ(value.userType(), c.expected.userType());
    EXPECT_EQ(value, c.expected);
  }
}

TEST(KrSettingsXmlValues, ListItemsStayInTheMapUnderTheirOwnKeys)
{
  // One entry goes in, but the list and both of its items come out, so a map holding lists does
  // not compare equal after a round trip.
  const Map read = roundTrip({{"recent/files", QVariantList{QString("a.dwg"), QString("b.dwg")}}});
  EXPECT_EQ(read.value("recent/files").toList().size(), 2);
  EXPECT_EQ(read.value("recent/files/list_element_0"), QString("a.dwg"));
  EXPECT_EQ(read.value("recent/files/list_element_1"), QString("b.dwg"));
}

TEST(KrSettingsXmlValues, KeysBelowAKeyWithAValueAreKept)
{
  const Map read = roundTrip({{"toolbar", 1},
                              {"toolbar/visible", true},
                              {"list", QVariantList{5}},
                              {"list/extra", QString("x")}});
  EXPECT_EQ(read.value("toolbar"), 1);
  EXPECT_EQ(read.value("toolbar/visible"), true);
  // "list/extra" lies below the list without becoming one of its items, so the list still holds
  // only 5.
  EXPECT_EQ(read.value("list"), QVariantList{5});
  EXPECT_EQ(read.value("list/extra"), QString("x"));
}

TEST(KrSettingsXmlValues, EmptyPartsOfAKeyChangeNothing)
{
  // "/a//b" becomes "a/b" and "c/" becomes "c". Comparing whole maps also shows that no entry with
  // an empty part is left over.
  const Map read = roundTrip({{"/a//b", 1}, {"c/", 2}});
  EXPECT_EQ(read, (Map{{"a/b", 1}, {"c", 2}}));
}

TEST(KrSettingsXmlValues, CharactersThatXmlCannotCarryAreDroppedAndTheFileStaysReadable)
{
  // XML 1.0 forbids these control characters even as references. A single one would make the whole
  // document unreadable and lose "other" as well.
  const Map read = roundTrip({{QString("a\x01name"), QString("x\x02y\x0Bz")}, {"other", 5}});
  EXPECT_EQ(read.value("aname"), QString("xyz"));
  EXPECT_EQ(read.value("other"), 5);
}

TEST(KrSettingsXmlValues, ADeviceThatRefusesTheDataFailsTheWrite)
{
  QBuffer buffer;
  // A buffer opened only for reading rejects writes, which stands in for a failing device.
  buffer.open(QIODevice::ReadOnly);
  EXPECT_FALSE(CKrSettingsImpl::WriteXmlFile(buffer, {{"k", 1}}));
}

// ---------------------------------------------------------------------------
// Reading files that the program did not write

TEST(KrSettingsXmlReading, NestingBeyondAnyProfileIsRefusedWithoutExhaustingTheStack)
{
  // Depth 200 must load and depth 100000 must be refused; where the limit lies between them is not
  // fixed here. Recursing once per level at the larger depth could overflow the stack.
  for (int depth : {200, 100000})
  {
    SCOPED_TRACE(depth);
    QByteArray text = "<settings>";
    for (int i = 0; i < depth; ++i)
      text += "<group name='g'>";
    text += "<setting name='k' type='int' value='1'/>";
    for (int i = 0; i < depth; ++i)
      text += "</group>";
    text += "</settings>";
    Map read;
    EXPECT_EQ(readInto(text, read), depth == 200);
    EXPECT_EQ(read.size(), depth == 200 ? 1 : 0);
  }
}

TEST(KrSettingsXmlReading, FilesOfOtherShapes)
{
  struct Case
  {
    const char* name;
    const char* text;
    Map expected;
  };
  // Each file loads successfully, even when an entry is odd. Text that does not convert gives the
  // type's default, so "abc" as int is 0, and an unknown type name gives a QString. A group
  // without a name drops everything inside it, which is why "a" is missing from the empty expected
  // map.
  const Case cases[] = {
    {"element names play no part", "<settings><x name='g'><y name='k' type='bool' value='true'/></x></settings>",
     {{"g/k", true}}},
    {"names keep their case", "<settings><group name='Product'><setting name='Version' type='QString' "
                              "value='1.2.3'/></group></settings>",
     {{"Product/Version", QString("1.2.3")}}},
    {"text that does not convert", "<settings><setting name='n' type='int' value='abc'/></settings>", {{"n", 0}}},
    {"unknown type name", "<settings><setting name='u' type='Nonsense' value='zz'/></settings>",
     {{"u", QString("zz")}}},
    {"absent value", "<settings><setting name='d' type='double'/></settings>", {{"d", 0.0}}},
    {"elements without a name", "<settings><setting type='int' value='1'/><group><setting name='a' type='int' "
                                "value='2'/></group></settings>",
     {}},
    {"a later entry wins", "<settings><setting name='a' type='int' value='1'/><setting name='a' type='int' "
                           "value='2'/></settings>",
     {{"a", 2}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Map read;
    EXPECT_TRUE(readInto(c.text, read));
    EXPECT_EQ(read, c.expected);
  }
}

TEST(KrSettingsXmlReading, ContentThatIsNotSettingsXmlFailsAndAddsNothing)
{
  struct Case
  {
    const char* name;
    const char* text;
  };
  // The last two texts are well-formed XML and are still refused, one for its root name and one
  // for its document type. The truncated text holds a complete setting before it breaks off, so a
  // reader that stored entries while parsing would leave "a" behind.
  const Case cases[] = {
    {"empty", ""},
    {"plain text", "not xml at all"},
    {"truncated", "<settings><group name='files'><setting name='a' type='int' value='1'/>"},
    {"mismatched tags", "<settings><group name='a'></setting></settings>"},
    {"two roots", "<a/><b/>"},
    {"a root of another kind", "<prefs><setting name='a' type='int' value='3'/></prefs>"},
    {"document type", "<!DOCTYPE settings [<!ENTITY e 'x'>]><settings><setting name='a' type='QString' "
                      "value='&e;'/></settings>"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The entry present beforehand shows that a failed read neither adds to the map nor clears it.
    Map read{{"before", 1}};
    EXPECT_FALSE(readInto(c.text, read));
    EXPECT_EQ(read, (Map{{"before", 1}}));
  }
}
}
