// The groups of the sample drawings as text, fed to the classes through a
// memory filer as the file reader would, and the groups the classes write,
// both in one normal form so that they compare as numbers.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbMemoryFiler.h>

#include <set>
#include <string>
#include <vector>

struct Group
{
  int code;
  std::string value;
};
typedef std::vector<Group> Groups;

std::string trim(const std::string& s);
// Codes whose value is an object's handle written as an id.
bool isIdCode(int code);
// The bytes as the file writes them (two capital hex digits a byte).
std::string hexOf(const OdBinaryData& bytes);

// The groups of a text file (nothing for a binary or unreadable one).
Groups readGroups(const std::string& path);
// The value of $ACADVER ("AC1009" and the like), empty when the file has none.
std::string versionNameOf(const Groups& groups);
// That value as a version from AC1015 on; kDHL_Unknown for others.
OdDb::DwgVersion versionOf(const Groups& groups);
// The DXF files of the shared examples and samples folders, sorted.
std::vector<std::string> sampleFiles();
// The DXF files of the folders below the shared samples folder, relative to
// it, sorted.
std::vector<std::string> sampleFilesIn(const std::vector<std::string>& folders);

// One entity or object of a file: its type, the index of its 0 group and the
// groups after it, up to the next 0 group.
struct EntityGroups
{
  std::string type;
  std::size_t at;
  Groups groups;
};
// The items of the sections named, of the types given (every type when none).
std::vector<EntityGroups> itemsOf(const Groups& all, const std::vector<std::string>& sections,
                                  const std::vector<std::string>& types = {});
// The value of the first group of the code ("" when none).
std::string valueOf(const Groups& groups, int code);

// Writes the groups of one item (after its 0 group) into a filer as the file
// reader would (ids through the database's handles).
void feed(const Groups& groups, OdDbDxfFiler* pFiler, OdDbDatabase* pDb);

// How reals are compared: to the last digit, or to the 12 significant digits
// files print (and no negative zero).
enum class Digits
{
  kAll,
  kPrinted
};
std::string numberText(double d, Digits digits = Digits::kAll);
// The groups a filer holds, values in the normal form; and the same form for
// a file's groups.
Groups drain(OdDbDxfMemoryFiler* pFiler, Digits digits = Digits::kAll);
Groups normal(const Groups& groups, Digits digits = Digits::kAll);
// The groups from the first subclass marker on, without the codes given.
Groups fromSubclass(const Groups& groups, const std::set<int>& drop = {});
// The first difference of two group lists, empty when they are equal.
std::string firstDifference(const Groups& expected, const Groups& actual);
