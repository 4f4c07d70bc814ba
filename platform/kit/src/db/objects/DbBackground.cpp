// View backgrounds and their dictionary. Colours are filed whole (method
// and value) in group 90, so a gradient's "no middle colour" reads back.
#include <kit/DbBackground.h>

#include <kit/DbDictionary.h>
#include <kit/DbFiler.h>
#include <kit/OdError.h>

// Files the solid, gradient and image backgrounds to and from DXF, and keeps them in a dictionary
// of the drawing. Each class reads and writes its base's groups first, then its own subclass
// marker, a version and its values. The readers share one loop that drops the version and hands
// the other groups to a callback. Several values share a group code and are known only by their
// order, so a writer and its reader have to change together. The two functions at the end find or
// make the dictionary and add a background to it under a free name.
ODDB_DEFINE_MEMBERS(OdDbBackground, OdDbObject, L"AcDbBackground", L"", L"")
ODDB_DEFINE_MEMBERS(OdDbSolidBackground, OdDbBackground, L"AcDbSolidBackground", L"SOLID_BACKGROUND", L"")
ODDB_DEFINE_MEMBERS(OdDbGradientBackground, OdDbBackground, L"AcDbGradientBackground", L"GRADIENT_BACKGROUND", L"")
ODDB_DEFINE_MEMBERS(OdDbImageBackground, OdDbBackground, L"AcDbImageBackground", L"IMAGE_BACKGROUND", L"")

namespace
{
const OdInt32 kVersion = 1;

OdCmEntityColor colourOf(OdInt32 word)
{
  // The 32 bits go through unchanged: the writers cast the colour to a signed word for the filer,
  // and the cast here undoes that.
  OdCmEntityColor colour;
  colour.setColor(OdUInt32(word));
  return colour;
}

// Reads the groups of one subclass: its version, then what read takes.
template <class Read>
OdResult readSubclass(OdDbDxfFiler* pFiler, const wchar_t* marker, Read read)
{
  if (!pFiler->atSubclassData(marker))
    return eBadDxfSequence;
  // The version and the colours share group 90, so just the first 90 is taken as the version. For
  // a gradient written as 90 version, 90 top, 90 middle, 90 bottom, the callback sees three 90s.
  bool version = true;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 90 && version)
    {
      // The version is read to use up its value and is not checked, so any version is accepted.
      pFiler->rdInt32();
      version = false;
      continue;
    }
    // The callback gets the code and must read the value itself; codes it doesn't know are left
    // unread.
    read(code);
  }
  return eOk;
}
} // namespace

OdResult OdDbBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  // The derived readers call this first, so the groups of the object and of this class are
  // consumed before they look for their own marker.
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbBackground"))
    return eBadDxfSequence;
  if (pFiler->nextItem() == 90)
    pFiler->rdInt32();
  return eOk;
}

void OdDbBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbBackground");
  pFiler->wrInt32(90, kVersion);
}

OdCmEntityColor OdDbSolidBackground::colorSolid() const { assertReadEnabled(); return m_colour; }
void OdDbSolidBackground::setColorSolid(const OdCmEntityColor& colour) { assertWriteEnabled(); m_colour = colour; }

OdResult OdDbSolidBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbBackground::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  return readSubclass(pFiler, L"AcDbSolidBackground", [&](int code) {
    if (code == 90)
      m_colour = colourOf(pFiler->rdInt32());
  });
}

void OdDbSolidBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBackground::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSolidBackground");
  // Has to come before the colour: the reader drops the first 90, and without the version that
  // would be the colour.
  pFiler->wrInt32(90, kVersion);
  pFiler->wrInt32(90, OdInt32(m_colour.color()));
}

// Defines a getter and setter pair for a member passed by value. The access check comes before the
// member is touched, so an object opened in the wrong mode fails with its value unchanged.
#define BG_VALUE(Class, Type, getter, setter, member)                    \
  Type Class::getter() const { assertReadEnabled(); return member; }     \
  void Class::setter(Type value) { assertWriteEnabled(); member = value; }
// The same pair for colours, whose setter takes a reference.
#define BG_COLOUR(Class, getter, setter, member)                                         \
  OdCmEntityColor Class::getter() const { assertReadEnabled(); return member; }          \
  void Class::setter(const OdCmEntityColor& value) { assertWriteEnabled(); member = value; }

BG_COLOUR(OdDbGradientBackground, colorTop, setColorTop, m_top)
BG_COLOUR(OdDbGradientBackground, colorMiddle, setColorMiddle, m_middle)
BG_COLOUR(OdDbGradientBackground, colorBottom, setColorBottom, m_bottom)
BG_VALUE(OdDbGradientBackground, double, horizon, setHorizon, m_horizon)
BG_VALUE(OdDbGradientBackground, double, height, setHeight, m_height)
BG_VALUE(OdDbGradientBackground, double, rotation, setRotation, m_rotation)

OdResult OdDbGradientBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbBackground::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Lives outside the callback, which captures it by reference, so the count carries on from one
  // group to the next.
  int colours = 0;
  return readSubclass(pFiler, L"AcDbGradientBackground", [&](int code) {
    switch (code)
    {
    case 90: {
      // Colours fill top, middle and bottom in the order they arrive. With only two in the file,
      // the bottom keeps the value it had.
      OdCmEntityColor* slots[] = {&m_top, &m_middle, &m_bottom};
      // Read before the count is tested, so the value of a fourth or later colour is consumed and
      // then dropped.
      const OdCmEntityColor colour = colourOf(pFiler->rdInt32());
      if (colours < 3)
        *slots[colours++] = colour;
      break;
    }
    case 140: m_horizon = pFiler->rdDouble(); break;
    case 141: m_height = pFiler->rdDouble(); break;
    case 142: m_rotation = pFiler->rdDouble(); break;
    default: break;
    }
  });
}

void OdDbGradientBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBackground::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbGradientBackground");
  pFiler->wrInt32(90, kVersion);
  // The order top, middle, bottom is what the reader's slots rely on, as the three groups carry no
  // other mark.
  pFiler->wrInt32(90, OdInt32(m_top.color()));
  pFiler->wrInt32(90, OdInt32(m_middle.color()));
  pFiler->wrInt32(90, OdInt32(m_bottom.color()));
  pFiler->wrDouble(140, m_horizon);
  pFiler->wrDouble(141, m_height);
  pFiler->wrDouble(142, m_rotation);
}

OdString OdDbImageBackground::imageFilename() const { assertReadEnabled(); return m_file; }
void OdDbImageBackground::setImageFilename(const OdString& name) { assertWriteEnabled(); m_file = name; }
BG_VALUE(OdDbImageBackground, bool, fitToScreen, setFitToScreen, m_fit)
BG_VALUE(OdDbImageBackground, bool, maintainAspectRatio, setMaintainAspectRatio, m_aspect)
BG_VALUE(OdDbImageBackground, bool, useTiling, setUseTiling, m_tiling)
BG_VALUE(OdDbImageBackground, double, xOffset, setXOffset, m_xOffset)
BG_VALUE(OdDbImageBackground, double, yOffset, setYOffset, m_yOffset)
BG_VALUE(OdDbImageBackground, double, xScale, setXScale, m_xScale)
BG_VALUE(OdDbImageBackground, double, yScale, setYScale, m_yScale)

OdResult OdDbImageBackground::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbBackground::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  int flags = 0;
  return readSubclass(pFiler, L"AcDbImageBackground", [&](int code) {
    switch (code)
    {
    case 300: m_file = pFiler->rdString(); break;
    case 290: {
      // The three 290 groups are told apart by position: fit, aspect, tiling. A file holding 1, 0,
      // 1 gives fit on, aspect off, tiling on.
      bool* slots[] = {&m_fit, &m_aspect, &m_tiling};
      const bool value = pFiler->rdBool();
      if (flags < 3)
        *slots[flags++] = value;
      break;
    }
    case 140: m_xOffset = pFiler->rdDouble(); break;
    case 141: m_yOffset = pFiler->rdDouble(); break;
    case 142: m_xScale = pFiler->rdDouble(); break;
    case 143: m_yScale = pFiler->rdDouble(); break;
    default: break;
    }
  });
}

void OdDbImageBackground::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBackground::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbImageBackground");
  pFiler->wrInt32(90, kVersion);
  pFiler->wrString(300, m_file);
  // Keep these three in the order of the reader's slots; swapping two would exchange their meaning
  // on reading.
  pFiler->wrBool(290, m_fit);
  pFiler->wrBool(290, m_aspect);
  pFiler->wrBool(290, m_tiling);
  pFiler->wrDouble(140, m_xOffset);
  pFiler->wrDouble(141, m_yOffset);
  pFiler->wrDouble(142, m_xScale);
  pFiler->wrDouble(143, m_yScale);
}

OdDbObjectId oddbGetBackgroundDictionaryId(OdDbDatabase* pDb, bool createIfNotFound)
{
  if (pDb == nullptr)
    throw OdError(eNoDatabase);
  OdDbDictionaryPtr named =
      OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject(OdDb::kForRead).get());
  if (named.isNull())
    throw OdError(eNoDatabase);
  OdDbObjectId id = named->getAt(L"ACAD_BACKGROUND");
  // Without createIfNotFound, a missing entry gives a null id and the drawing stays as it was.
  if (!id.isNull() || !createIfNotFound)
    return id;
  // The named objects dictionary was opened for reading only, and setAt needs it open for writing.
  named->upgradeOpen();
  OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
  return named->setAt(L"ACAD_BACKGROUND", dictionary.get());
}

OdDbObjectId oddbAddBackground(OdDbDatabase* pDb, OdDbBackground* pBackground)
{
  // Tested before the dictionary is asked for, so a null background doesn't leave a new empty
  // dictionary behind.
  if (pBackground == nullptr)
    throw OdError(eNullObjectPointer);
  OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(oddbGetBackgroundDictionaryId(pDb, true).openObject(OdDb::kForWrite).get());
  if (dictionary.isNull())
    throw OdError(eNoDatabase);
  for (int n = 1;; ++n)
  {
    // Takes the lowest free number: with Background1 and Background3 present, the new one becomes
    // Background2.
    const OdString name = OdString(L"Background") + OdString(std::to_wstring(n).c_str());
    if (!dictionary->has(name))
      return dictionary->setAt(name, pBackground);
  }
}
