// Picture definitions, their reactors, and the picture headers that loading reads.
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbRasterImageDef.h>
#include <kit/OdError.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbRasterImageDef, OdDbObject, L"AcDbRasterImageDef", L"IMAGEDEF", L"")
ODDB_DEFINE_MEMBERS(OdDbRasterImageDefReactor, OdDbObject, L"AcDbRasterImageDefReactor", L"IMAGEDEF_REACTOR", L"")

namespace
{
const wchar_t* const kImageDictionary = L"ACAD_IMAGE_DICT";

std::mutex g_finderMutex;
OdDbRasterImageDef::FileFinder g_finder;

bool readable(const OdString& path)
{
  if (path.isEmpty())
    return false;
  std::ifstream in(path.toUtf8(), std::ios::binary);
  return bool(in);
}

OdString folderOf(const OdString& path)
{
  const int slash = std::max(path.reverseFind(L'/'), path.reverseFind(L'\\'));
  return slash < 0 ? OdString() : path.left(slash + 1);
}

OdString findFile(const OdString& source, OdDbDatabase* pDb)
{
  OdDbRasterImageDef::FileFinder finder;
  {
    std::lock_guard<std::mutex> lock(g_finderMutex);
    finder = g_finder;
  }
  if (finder)
    return finder(source, pDb);
  if (readable(source))
    return source;
  if (pDb)
  {
    OdString name = source;
    name.replace(L'\\', L'/');
    const int slash = name.reverseFind(L'/');
    const OdString folder = folderOf(pDb->getFilename());
    for (const OdString& candidate : {folder + name, folder + (slash < 0 ? name : name.mid(slash + 1))})
      if (!folder.isEmpty() && readable(candidate))
        return candidate;
  }
  return OdString();
}

// What a picture file's header tells.
struct Header
{
  OdUInt32 width = 0, height = 0;
  double mmPerPixelX = 0.0, mmPerPixelY = 0.0;  // 0: not given
  OdGiRasterImage::Units units = OdGiRasterImage::kNone;
};

OdUInt32 be32(const unsigned char* p)
{
  return (OdUInt32(p[0]) << 24) | (OdUInt32(p[1]) << 16) | (OdUInt32(p[2]) << 8) | p[3];
}
OdUInt32 be16(const unsigned char* p) { return (OdUInt32(p[0]) << 8) | p[1]; }
OdUInt32 le32(const unsigned char* p)
{
  return (OdUInt32(p[3]) << 24) | (OdUInt32(p[2]) << 16) | (OdUInt32(p[1]) << 8) | p[0];
}
OdUInt32 le16(const unsigned char* p) { return (OdUInt32(p[1]) << 8) | p[0]; }

bool readPng(const std::vector<unsigned char>& b, Header& h)
{
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
    return false;
  h.width = be32(&b[16]);
  h.height = be32(&b[20]);
  for (size_t pos = 8; pos + 12 <= b.size();)
  {
    const OdUInt32 len = be32(&b[pos]);
    const std::string type(b.begin() + long(pos) + 4, b.begin() + long(pos) + 8);
    if (type == "pHYs" && len == 9 && pos + 17 <= b.size() && b[pos + 16] == 1)
    {
      const OdUInt32 px = be32(&b[pos + 8]), py = be32(&b[pos + 12]);
      if (px && py)
      {
        h.mmPerPixelX = 1000.0 / px;
        h.mmPerPixelY = 1000.0 / py;
        h.units = OdGiRasterImage::kCentimeter;
      }
    }
    if (type == "IDAT" || len > b.size())
      break;
    pos += 12 + size_t(len);
  }
  return true;
}

bool readJpeg(const std::vector<unsigned char>& b, Header& h)
{
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
    return false;
  size_t pos = 2;
  while (pos + 4 <= b.size())
  {
    if (b[pos] != 0xFF)
      return false;
    const unsigned char marker = b[pos + 1];
    const size_t len = be16(&b[pos + 2]);
    if (len < 2 || pos + 2 + len > b.size())
      return false;
    const unsigned char* seg = &b[pos + 4];
    if (marker == 0xE0 && len >= 16 && std::string(seg, seg + 4) == "JFIF")
    {
      const unsigned units = seg[7];
      const OdUInt32 dx = be16(seg + 8), dy = be16(seg + 10);
      if ((units == 1 || units == 2) && dx && dy)
      {
        const double mm = units == 1 ? 25.4 : 10.0;
        h.mmPerPixelX = mm / dx;
        h.mmPerPixelY = mm / dy;
        h.units = units == 1 ? OdGiRasterImage::kInch : OdGiRasterImage::kCentimeter;
      }
    }
    // start of frame: baseline, progressive and the other coding kinds
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && len >= 7)
    {
      h.height = be16(seg + 1);
      h.width = be16(seg + 3);
      return true;
    }
    pos += 2 + len;
  }
  return false;
}

bool readBmp(const std::vector<unsigned char>& b, Header& h)
{
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M')
    return false;
  const OdUInt32 headerSize = le32(&b[14]);
  if (headerSize == 12)
  {
    h.width = le16(&b[18]);
    h.height = le16(&b[20]);
    return true;
  }
  if (b.size() < 46)
    return false;
  h.width = le32(&b[18]);
  const OdInt32 height = OdInt32(le32(&b[22]));
  h.height = OdUInt32(height < 0 ? -height : height);
  const OdUInt32 px = le32(&b[38]), py = le32(&b[42]);
  if (px && py)
  {
    h.mmPerPixelX = 1000.0 / px;
    h.mmPerPixelY = 1000.0 / py;
    h.units = OdGiRasterImage::kCentimeter;
  }
  return true;
}

bool readGif(const std::vector<unsigned char>& b, Header& h)
{
  if (b.size() < 10 || std::string(b.begin(), b.begin() + 3) != "GIF")
    return false;
  h.width = le16(&b[6]);
  h.height = le16(&b[8]);
  return true;
}

bool readHeader(const OdString& path, Header& h)
{
  std::ifstream in(path.toUtf8(), std::ios::binary);
  std::vector<unsigned char> bytes(1 << 16);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  const bool ok = readPng(bytes, h) || readJpeg(bytes, h) || readBmp(bytes, h) || readGif(bytes, h);
  return ok && h.width > 0 && h.height > 0;
}
}

// Definition.

OdDbRasterImageDef::OdDbRasterImageDef() = default;

void OdDbRasterImageDef::setFileFinder(const FileFinder& finder)
{
  std::lock_guard<std::mutex> lock(g_finderMutex);
  g_finder = finder;
}

OdDbObjectId OdDbRasterImageDef::imageDictionary(OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbDictionaryPtr nod = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject());
  return nod.isNull() ? OdDbObjectId() : nod->getAt(kImageDictionary);
}

OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* pDb)
{
  const OdDbObjectId existing = imageDictionary(pDb);
  if (!existing.isNull())
    return existing;
  OdDbDictionaryPtr nod = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
  if (nod.isNull())
    throw OdError(eNoDatabase);
  return nod->setAt(kImageDictionary, OdDbDictionary::createObject());
}

OdString OdDbRasterImageDef::sourceFileName() const
{
  assertReadEnabled();
  return m_sourceFileName;
}

void OdDbRasterImageDef::setSourceFileName(const OdString& path)
{
  assertWriteEnabled();
  m_sourceFileName = path;
  m_activeFileName.empty();
}

OdString OdDbRasterImageDef::activeFileName() const
{
  assertReadEnabled();
  return m_loaded && !m_activeFileName.isEmpty() ? m_activeFileName : m_sourceFileName;
}

OdString OdDbRasterImageDef::foundFileName() const
{
  assertReadEnabled();
  if (m_loaded && !m_activeFileName.isEmpty())
    return m_activeFileName;
  return m_sourceFileName.isEmpty() ? OdString() : findFile(m_sourceFileName, database());
}

OdResult OdDbRasterImageDef::load(bool modifyDatabase)
{
  assertReadEnabled();
  const OdString found = findFile(m_sourceFileName, database());
  if (found.isEmpty() || !readable(found))
    return eFileNotFound;
  Header h;
  if (!readHeader(found, h))
    return eInvalidInput;
  assertWriteEnabled(modifyDatabase, modifyDatabase);
  m_activeFileName = found;
  m_size = OdGeVector2d(h.width, h.height);
  if (h.units != OdGiRasterImage::kNone)
  {
    m_resolution = OdGeVector2d(h.mmPerPixelX, h.mmPerPixelY);
    m_units = OdInt16(h.units);
  }
  else
    m_units = OdGiRasterImage::kNone;
  if (m_resolution.x <= 0.0 || m_resolution.y <= 0.0)
    m_resolution = OdGeVector2d(1.0, 1.0);
  m_loaded = true;
  return eOk;
}

void OdDbRasterImageDef::unload(bool modifyDatabase)
{
  assertWriteEnabled(modifyDatabase, modifyDatabase);
  m_loaded = false;
  m_image.release();
}

bool OdDbRasterImageDef::isLoaded() const
{
  assertReadEnabled();
  return m_loaded;
}

OdGeVector2d OdDbRasterImageDef::size() const
{
  assertReadEnabled();
  return m_size;
}

OdGeVector2d OdDbRasterImageDef::resolutionMMPerPixel() const
{
  assertReadEnabled();
  return m_resolution;
}

void OdDbRasterImageDef::setResolutionMMPerPixel(const OdGeVector2d& resolution)
{
  if (!(resolution.x > 0.0) || !(resolution.y > 0.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_resolution = resolution;
}

OdDbRasterImageDef::Units OdDbRasterImageDef::resolutionUnits() const
{
  assertReadEnabled();
  return Units(m_units);
}

void OdDbRasterImageDef::setResolutionUnits(Units units)
{
  if (units < OdGiRasterImage::kNone || units > OdGiRasterImage::kMils)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_units = OdInt16(units);
}

void OdDbRasterImageDef::setImage(OdGiRasterImage* pImage)
{
  assertWriteEnabled();
  m_image = pImage;
  if (!pImage)
    return;
  m_size = OdGeVector2d(pImage->pixelWidth(), pImage->pixelHeight());
  double x = 0.0, y = 0.0;
  const OdGiRasterImage::Units units = pImage->defaultResolution(x, y);
  if (units != OdGiRasterImage::kNone && x > 0.0 && y > 0.0)
  {
    static const double mmPerUnit[] = {0, 1, 10, 1000, 1e6, 25.4, 304.8, 914.4, 1609344, 25.4e-6, 0.0254};
    m_resolution = OdGeVector2d(mmPerUnit[units] / x, mmPerUnit[units] / y);
  }
  m_units = OdInt16(units);
  m_loaded = true;
}

OdGiRasterImagePtr OdDbRasterImageDef::image() const
{
  assertReadEnabled();
  return m_image;
}

OdResult OdDbRasterImageDef::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbRasterImageDef"))
    return eBadDxfSequence;
  m_version = 0;
  m_sourceFileName.empty();
  m_size = m_resolution = OdGeVector2d();
  m_units = 0;
  m_loaded = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 90: m_version = pFiler->rdInt32(); break;
    case 1: m_sourceFileName = pFiler->rdString(); break;
    case 10:
    {
      OdGePoint2d p;
      pFiler->rdPoint2d(p);
      m_size = p.asVector();
      break;
    }
    case 11:
    {
      OdGePoint2d p;
      pFiler->rdPoint2d(p);
      m_resolution = p.asVector();
      break;
    }
    case 280: m_loaded = pFiler->rdInt8() != 0; break;
    case 281: m_units = pFiler->rdInt8(); break;
    default: break;
    }
  }
  m_activeFileName.empty();
  return eOk;
}

void OdDbRasterImageDef::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbRasterImageDef");
  pFiler->wrInt32(90, m_version);
  pFiler->wrString(1, m_sourceFileName);
  pFiler->wrPoint2d(10, OdGePoint2d(m_size.x, m_size.y));
  pFiler->wrPoint2d(11, OdGePoint2d(m_resolution.x, m_resolution.y));
  pFiler->wrInt8(280, m_loaded ? 1 : 0);
  pFiler->wrInt8(281, OdInt8(m_units));
}

// Reactor.

OdDbRasterImageDefReactor::OdDbRasterImageDefReactor() = default;

OdDbObjectId OdDbRasterImageDefReactor::imageId() const
{
  assertReadEnabled();
  return m_imageId;
}

void OdDbRasterImageDefReactor::setImageId(const OdDbObjectId& imageId)
{
  assertWriteEnabled();
  m_imageId = imageId;
}

OdResult OdDbRasterImageDefReactor::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbRasterImageDefReactor"))
    return eBadDxfSequence;
  m_version = 2;
  m_imageId = OdDbObjectId();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 90: m_version = pFiler->rdInt32(); break;
    case 330: m_imageId = pFiler->rdObjectId(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbRasterImageDefReactor::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbRasterImageDefReactor");
  pFiler->wrInt32(90, m_version);
  pFiler->wrObjectId(330, m_imageId);
}
