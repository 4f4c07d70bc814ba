#include <kit/DxfCode.h>

namespace
{
struct Range
{
  int first, last;
  OdDxfCode::Type type;
};

// Sorted, non-overlapping; codes between the ranges are Unknown.
const Range kRanges[] = {
  {-5, -5, OdDxfCode::ObjectId},           // persistent reactor chain
  {-4, -4, OdDxfCode::String},             // conditional operator of a filter
  {-2, -1, OdDxfCode::ObjectId},           // entity name, entity name reference
  {0, 0, OdDxfCode::Name},                 // object type
  {1, 1, OdDxfCode::String},               // primary text
  {2, 2, OdDxfCode::Name},                 // name
  {3, 4, OdDxfCode::String},
  {5, 5, OdDxfCode::Handle},               // entity handle
  {6, 7, OdDxfCode::Name},                 // line type, text style
  {8, 8, OdDxfCode::LayerName},
  {9, 9, OdDxfCode::Name},                 // variable name
  {10, 37, OdDxfCode::Point},
  {38, 59, OdDxfCode::Double},             // elevation, thickness, reals, angles
  {60, 79, OdDxfCode::Integer16},
  {90, 99, OdDxfCode::Integer32},
  {100, 102, OdDxfCode::String},           // subclass marker, control strings
  {105, 105, OdDxfCode::Handle},
  {110, 139, OdDxfCode::Point},
  {140, 149, OdDxfCode::Double},
  {160, 169, OdDxfCode::Integer64},
  {170, 179, OdDxfCode::Integer16},
  {210, 239, OdDxfCode::Point},            // extrusion direction
  {270, 279, OdDxfCode::Integer16},
  {280, 289, OdDxfCode::Integer8},
  {290, 299, OdDxfCode::Bool},
  {300, 309, OdDxfCode::String},
  {310, 319, OdDxfCode::BinaryChunk},
  {320, 329, OdDxfCode::Handle},
  {330, 339, OdDxfCode::SoftPointerId},
  {340, 349, OdDxfCode::HardPointerId},
  {350, 359, OdDxfCode::SoftOwnershipId},
  {360, 369, OdDxfCode::HardOwnershipId},
  {370, 389, OdDxfCode::Integer16},        // line weight, plot style type
  {390, 399, OdDxfCode::HardPointerId},    // plot style
  {400, 409, OdDxfCode::Integer16},
  {410, 419, OdDxfCode::String},
  {420, 429, OdDxfCode::Integer32},        // true colour
  {430, 439, OdDxfCode::String},           // colour name
  {440, 459, OdDxfCode::Integer32},        // transparency, longs
  {460, 469, OdDxfCode::Double},
  {470, 479, OdDxfCode::String},
  {480, 481, OdDxfCode::Handle},
  {999, 999, OdDxfCode::String},           // comment
  {1000, 1002, OdDxfCode::String},         // text, application name, control string
  {1003, 1003, OdDxfCode::LayerName},
  {1004, 1004, OdDxfCode::BinaryChunk},
  {1005, 1005, OdDxfCode::Handle},
  {1006, 1009, OdDxfCode::String},
  {1010, 1039, OdDxfCode::Point},
  {1040, 1059, OdDxfCode::Double},         // real, distance, scale factor
  {1060, 1070, OdDxfCode::Integer16},
  {1071, 1071, OdDxfCode::Integer32},
  {5001, 5001, OdDxfCode::Double},
  {5002, 5002, OdDxfCode::Point},
  {5003, 5003, OdDxfCode::Integer16},
  {5004, 5004, OdDxfCode::Angle},
  {5005, 5005, OdDxfCode::String},
  {5006, 5006, OdDxfCode::ObjectId},
  {5008, 5008, OdDxfCode::Angle},
  {5009, 5009, OdDxfCode::Point},
  {5010, 5010, OdDxfCode::Integer32},
};
}

namespace
{
OdDxfCode::Type searchType(int code)
{
  int lo = 0, hi = int(sizeof(kRanges) / sizeof(kRanges[0])) - 1;
  while (lo <= hi)
  {
    int mid = (lo + hi) / 2;
    if (code < kRanges[mid].first)
      hi = mid - 1;
    else if (code > kRanges[mid].last)
      lo = mid + 1;
    else
      return kRanges[mid].type;
  }
  return OdDxfCode::Unknown;
}

// The ranges as direct tables: the group codes of files and the codes of
// result buffers are looked up on every value read or written.
constexpr int kFirstFileCode = -5;
constexpr int kLastFileCode = 1071;
constexpr int kFirstBufferCode = 5000;
constexpr int kLastBufferCode = 5010;

struct TypeTables
{
  OdDxfCode::Type file[kLastFileCode - kFirstFileCode + 1];
  OdDxfCode::Type buffer[kLastBufferCode - kFirstBufferCode + 1];
  TypeTables()
  {
    for (int code = kFirstFileCode; code <= kLastFileCode; ++code)
      file[code - kFirstFileCode] = searchType(code);
    for (int code = kFirstBufferCode; code <= kLastBufferCode; ++code)
      buffer[code - kFirstBufferCode] = searchType(code);
  }
};
}

OdDxfCode::Type OdDxfCode::_getType(int code)
{
  static const TypeTables tables;
  if (code >= kFirstFileCode && code <= kLastFileCode)
    return tables.file[code - kFirstFileCode];
  if (code >= kFirstBufferCode && code <= kLastBufferCode)
    return tables.buffer[code - kFirstBufferCode];
  return searchType(code);
}
