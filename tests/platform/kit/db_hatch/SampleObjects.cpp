/*
 * Turns objects of sample DXF files into test input and checks that they survive a round trip.
 * sampleObjects cuts a file's groups into one run per object, readSample replays a run through a
 * memory filer into a database object, and compareWithSample files that object out again. For the
 * comparison both sides become flat lists of Item, the sample through normalForm and the output
 * through drain, so that points, handles and angles take the same shape. Angles are degrees in the
 * samples and radians in the filers, so both calls need the same set of angle codes.
 */
#include "SampleObjects.h"
#include "support/SampleDrawings.h"

#include <kit/DxfGroupReader.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

namespace
{
const double kPi = 3.14159265358979323846;

std::string readBytes(const std::string& path)
{
  // Binary mode keeps line ends and binary content as they are on disk. A file that cannot be
  // opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

OdDb::DwgVersion versionNamed(const std::string& text)
{
  static const std::map<std::string, OdDb::DwgVersion> versions = {
    {"AC1012", OdDb::vAC13}, {"AC1014", OdDb::vAC14}, {"AC1015", OdDb::vAC15}, {"AC1018", OdDb::vAC18},
    {"AC1021", OdDb::vAC21}, {"AC1024", OdDb::vAC24}, {"AC1027", OdDb::vAC27}, {"AC1032", OdDb::vAC32}};
  auto it = versions.find(text);
  // A version text outside the table maps to the unknown value, which makes sampleObjects pass
  // over the whole file.
  return it == versions.end() ? OdDb::kDHL_Unknown : it->second;
}

// These are the codes of X coordinates; Y and Z follow at code + 10 and code + 20. The code alone
// is not proof of a point, so readSample also looks at the groups that follow.
bool isPointCode(int code) { return (code >= 10 && code <= 18) || code == 210 || (code >= 1010 && code <= 1013); }

// One group in comparable form. Two numeric items are compared by real; value serves every other
// pairing and the text of the difference message.
struct Item
{
  int code;
  std::string value;
  bool numeric;
  double real;
};

// Passing the text through a handle gives it the spelling drain produces, so leading zeros in a
// file make no difference.
std::string handleText(const OdString& text) { return std::string(OdDbHandle(text).ascii().toUtf8()); }

std::vector<Item> normalForm(const std::vector<OdDxfGroup>& groups)
{
  std::vector<Item> out;
  for (const OdDxfGroup& g : groups)
  {
    switch (g.storage())
    {
    case OdDxfGroup::kReal: out.push_back({g.code(), numberText(g.getDouble()), true, g.getDouble()}); break;
    case OdDxfGroup::kInteger:
      out.push_back({g.code(), std::to_string(g.getInt64()), true, double(g.getInt64())});
      break;
    case OdDxfGroup::kBinary: out.push_back({g.code(), hexOf(g.getBinaryChunk()), false, 0.0}); break;
    default:
      if (g.code() == 5 || g.code() == 105 || g.code() == 1005 || isIdCode(g.code()))
        out.push_back({g.code(), handleText(g.getString()), false, 0.0});
      else
        out.push_back({g.code(), g.getString().toUtf8(), false, 0.0});
      break;
    }
  }
  return out;
}

std::vector<Item> drain(OdDbDxfMemoryFiler* f, const std::set<int>& angles)
{
  std::vector<Item> out;
  f->rewind();
  // Undoes the conversion made in readSample: pi / 2 under an angle code comes out as 90, the way
  // the sample has it.
  auto real = [&](int code, double v) {
    if (angles.count(code))
      v = v * 180.0 / kPi;
    out.push_back({code, numberText(v), true, v});
  };
  // The code -9999 marks the end of the data. Inside the loop nextItem has to come first, since
  // currentKind and the rd calls refer to the item it steps to.
  while (f->currentGroupCode() != -9999)
  {
    const int code = f->nextItem();
    switch (f->currentKind())
    {
    case OdDbDxfMemoryFiler::kText: out.push_back({code, f->rdString().toUtf8(), false, 0.0}); break;
    case OdDbDxfMemoryFiler::kReal: real(code, f->rdDouble()); break;
    // The filer holds a point as one item but the file as separate groups, so it is split again: a
    // 3D point under 10 gives 10, 20 and 30.
    case OdDbDxfMemoryFiler::kPoint2d:
    {
      OdGePoint2d p;
      f->rdPoint2d(p);
      real(code, p.x);
      real(code + 10, p.y);
      break;
    }
    case OdDbDxfMemoryFiler::kPoint3d:
    {
      OdGePoint3d p;
      f->rdPoint3d(p);
      real(code, p.x);
      real(code + 10, p.y);
      real(code + 20, p.z);
      break;
    }
    case OdDbDxfMemoryFiler::kHandle:
      out.push_back({code, std::string(f->rdHandle().ascii().toUtf8()), false, 0.0});
      break;
    case OdDbDxfMemoryFiler::kId:
      out.push_back({code, std::string(f->rdObjectId().getHandle().ascii().toUtf8()), false, 0.0});
      break;
    case OdDbDxfMemoryFiler::kBinary:
    {
      OdBinaryData bytes;
      f->rdBinaryChunk(bytes);
      out.push_back({code, hexOf(bytes), false, 0.0});
      break;
    }
    default:
    {
      const OdInt64 v = f->rdInt64();
      out.push_back({code, std::to_string(v), true, double(v)});
      break;
    }
    }
  }
  return out;
}

bool same(const Item& a, const Item& b)
{
  if (a.code != b.code)
    return false;
  // The tolerance is purely relative: near 100 a gap of 1e-10 passes, while 0 against 1e-15 counts
  // as different. An integer and a real of equal value match.
  if (a.numeric && b.numeric)
    return a.real == b.real || std::fabs(a.real - b.real) <= 1e-12 * std::max(std::fabs(a.real), std::fabs(b.real));
  return a.value == b.value;
}

std::vector<Item> fromSubclass(const std::vector<Item>& items, const std::string& marker)
{
  // An empty marker accepts the first group 100 of any subclass. The marker itself stays in the
  // result; if none is found the result is empty.
  auto it = std::find_if(items.begin(), items.end(),
                         [&](const Item& x) { return x.code == 100 && (marker.empty() || x.value == marker); });
  return std::vector<Item>(it, items.end());
}
}

std::vector<std::string> allSampleFiles() { return sampleFilesIn({"examples", "examples/image", "samples"}); }

std::vector<SampleObject> sampleObjects(const std::string& type, const std::vector<std::string>& files)
{
  std::vector<SampleObject> result;
  for (const std::string& file : files)
  {
    std::vector<OdDxfGroup> groups;
    try
    {
      OdDxfGroupReader reader(readBytes(std::string(OMBREL_DXF_SAMPLES) + "/" + file));
      OdDxfGroup g;
      while (reader.next(g))
        groups.push_back(g);
    }
    catch (const OdError&)
    {
      // Groups read before the error are dropped with the rest of the file.
      continue; // damaged samples are the file reader's
    }
    OdDb::DwgVersion version = OdDb::kDHL_Unknown;
    // The version text is the group right after the variable's name. Writing i + 1 < size avoids
    // size - 1, which would wrap round for an empty file.
    for (size_t i = 0; i + 1 < groups.size(); ++i)
      if (groups[i].code() == 9 && groups[i].getString() == L"$ACADVER")
        version = versionNamed(trim(groups[i + 1].getString().toUtf8()));
    if (version == OdDb::kDHL_Unknown)
      continue;
    for (size_t i = 0; i < groups.size(); ++i)
    {
      if (groups[i].code() != 0 || trim(groups[i].getString().toUtf8()) != type)
        continue;
      // An object runs up to the next group 0 or the end of the file. With its own group 0 at 10
      // and the next at 17, groups 11 to 16 are copied.
      size_t end = i + 1;
      while (end < groups.size() && groups[end].code() != 0)
        ++end;
      SampleObject s;
      s.file = file;
      s.version = version;
      s.index = i;
      s.groups.assign(groups.begin() + long(i) + 1, groups.begin() + long(end));
      result.push_back(s);
    }
  }
  return result;
}

OdResult readSample(const SampleObject& sample, OdDbObject* pObject, OdDbDatabase* pDb,
                    const std::set<int>& angleCodes)
{
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(pDb, OdDb::kFileFiler);
  f->setDwgVersion(sample.version);
  const std::vector<OdDxfGroup>& g = sample.groups;
  OdDbHandle handle;
  for (size_t i = 0; i < g.size(); ++i)
  {
    const int code = g[i].code();
    auto real = [&](size_t k) {
      const double v = g[k].getDouble();
      return angleCodes.count(g[k].code()) ? v * kPi / 180.0 : v;
    };
    // Consecutive coordinates are joined into one point, as the filer stores points as single
    // items. The codes 10, 20, 30 make a 3D point, whereas in 10, 20, 10, 20 the third code is not
    // 30 and two 2D points result. A lone 10 falls through and is filed as a double.
    if (isPointCode(code) && g[i].storage() == OdDxfGroup::kReal && i + 1 < g.size() &&
        g[i + 1].code() == code + 10)
    {
      if (i + 2 < g.size() && g[i + 2].code() == code + 20)
      {
        f->wrPoint3d(code, OdGePoint3d(real(i), real(i + 1), real(i + 2)));
        i += 2;
      }
      else
      {
        f->wrPoint2d(code, OdGePoint2d(real(i), real(i + 1)));
        i += 1;
      }
      continue;
    }
    switch (g[i].storage())
    {
    case OdDxfGroup::kReal: f->wrDouble(code, real(i)); break;
    case OdDxfGroup::kInteger:
      // The reader keeps integers in one storage class, so the width to write is chosen by the
      // group code.
      switch (OdDxfCode::_getType(code))
      {
      case OdDxfCode::Bool: f->wrBool(code, g[i].getBool()); break;
      case OdDxfCode::Integer8: f->wrInt8(code, g[i].getInt8()); break;
      case OdDxfCode::Integer16: f->wrInt16(code, g[i].getInt16()); break;
      case OdDxfCode::Integer64: f->wrInt64(code, g[i].getInt64()); break;
      default: f->wrInt32(code, g[i].getInt32()); break;
      }
      break;
    case OdDxfGroup::kBinary: f->wrBinaryChunk(code, g[i].getBinaryChunk()); break;
    default:
      if (code == 5)
        handle = OdDbHandle(g[i].getString());
      if (code == 5 || code == 105 || code == 1005)
        f->wrHandle(code, OdDbHandle(g[i].getString()));
      else if (isIdCode(code))
        f->wrObjectId(code, pDb->getOdDbObjectId(OdDbHandle(g[i].getString()), true));
      else
        f->wrString(code, g[i].getString());
      break;
    }
  }
  // Writing leaves the filer at its end, so it must be rewound before dxfIn. The object joins the
  // database first and so is already resident, under the sample's handle, while it reads.
  f->rewind();
  pDb->addOdDbObject(pObject, OdDbObjectId(), handle);
  return pObject->dxfIn(f);
}

std::string compareWithSample(const SampleObject& sample, const OdDbObject* pObject, OdDbDatabase* pDb,
                              const std::set<int>& angleCodes, const std::string& fromMarker)
{
  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(pDb, OdDb::kFileFiler);
  out->setDwgVersion(sample.version);
  pObject->dxfOut(out);
  const std::vector<Item> expected = fromSubclass(normalForm(sample.groups), fromMarker);
  const std::vector<Item> actual = fromSubclass(drain(out, angleCodes), fromMarker);
  size_t k = 0;
  // Stops at the first mismatch or at the end of the shorter list. If five groups are expected and
  // only the first four are written, k is 4 and the message shows "(end)" for the written side.
  // The count starts at the marker, not at the object's first group.
  while (k < expected.size() && k < actual.size() && same(expected[k], actual[k]))
    ++k;
  if (k == expected.size() && k == actual.size())
    return std::string();
  return sample.where() + ": first difference at group " + std::to_string(k) + ": file " +
         (k < expected.size() ? std::to_string(expected[k].code) + " " + expected[k].value : "(end)") +
         ", written " + (k < actual.size() ? std::to_string(actual[k].code) + " " + actual[k].value : "(end)");
}
