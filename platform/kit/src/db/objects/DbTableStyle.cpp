// OdDbTableStyle: the three row styles and their grid lines.
#include <kit/DbDictionary.h>
#include <kit/DbTableStyle.h>

ODDB_DEFINE_MEMBERS(OdDbTableStyle, OdDbObject, L"AcDbTableStyle", L"TABLESTYLE", L"")

namespace
{
// The index of a single row type in the file's order: data, title, header.
int rowIndex(int rowType)
{
  switch (rowType)
  {
  case OdDb::kDataRow: return 0;
  case OdDb::kTitleRow: return 1;
  case OdDb::kHeaderRow: return 2;
  default: throw OdError(eInvalidInput);
  }
}

// The bits that forRows accepts in a row mask.
const int kAllRows = OdDb::kDataRow | OdDb::kTitleRow | OdDb::kHeaderRow;

OdCmColor byBlock()
{
  OdCmColor c;
  c.setColorIndex(0);
  return c;
}

// Decides how colours are filed. readColor and writeColor must both ask it, since the 32-bit and
// the 16-bit form can't be read as each other.
bool inMemory(const OdDbFiler* pFiler)
{
  return pFiler->filerType() != OdDb::kFileFiler && pFiler->filerType() != OdDb::kBagFiler;
}

// Filers other than file and bag carry the whole colour value, so a colour that isn't a plain
// index survives copying and undo. File and bag filers carry just the index.
void readColor(OdDbDxfFiler* pFiler, OdCmColor& color)
{
  if (inMemory(pFiler))
    color.setColor(OdUInt32(pFiler->rdInt32()));
  else
  {
    try
    {
      color.setColorIndex(pFiler->rdInt16());
    }
    catch (const OdError&)
    {
      // an index no colour has: the default stays
    }
  }
}

void writeColor(OdDbDxfFiler* pFiler, int code, const OdCmColor& color)
{
  if (inMemory(pFiler))
    pFiler->wrInt32(code, OdInt32(color.color()));
  else
    pFiler->wrInt16(code, color.colorIndex());
}
}

OdDbTableStyle::OdDbTableStyle() { reset(); }

// Makes no write check, so that the constructor can use it; setDatabaseDefaults does its own check
// first. dxfInFields also starts from here, so values absent from the input end up as these
// defaults.
void OdDbTableStyle::reset()
{
  m_hasVersion = false;
  m_version = 0;
  m_description.empty();
  m_flow = OdDb::kTtoB;
  m_flags = 0;
  m_horzMargin = m_vertMargin = 0.06;
  m_suppressTitle = m_suppressHeader = false;
  for (Row& r : m_rows)
  {
    // Assigning a fresh Row brings back the members' own defaults; the lines below then set those
    // that differ.
    r = Row();
    r.color = byBlock();
    r.background.setColorIndex(OdCmEntityColor::kACInone);
    for (Grid& g : r.grids)
      g.color = byBlock();
  }
  // By rowIndex, 1 is the title row and 2 the header row. Both are centred, and the title alone
  // gets the text height 0.25.
  m_rows[1].alignment = OdDb::kMiddleCenter;
  m_rows[2].alignment = OdDb::kMiddleCenter;
  m_rows[1].textHeight = 0.25;
  m_tail.clear();
}

void OdDbTableStyle::setDatabaseDefaults(OdDbDatabase*)
{
  assertWriteEnabled();
  reset();
  m_description = L"Standard";
}

// The name isn't stored in the style: it is the key under which the owning dictionary holds it. A
// style without an owner, or whose owner isn't a dictionary, has an empty name.
OdString OdDbTableStyle::getName() const
{
  assertReadEnabled();
  const OdDbObjectId owner = ownerId();
  OdDbDictionaryPtr dict = owner.isNull() ? OdDbDictionaryPtr() : OdDbDictionary::cast(owner.openObject());
  return dict.isNull() ? OdString() : dict->nameAt(objectId());
}

OdString OdDbTableStyle::description() const
{
  assertReadEnabled();
  return m_description;
}

void OdDbTableStyle::setDescription(const OdString& description)
{
  assertWriteEnabled();
  m_description = description;
}

OdDb::FlowDirection OdDbTableStyle::flowDirection() const
{
  assertReadEnabled();
  return OdDb::FlowDirection(m_flow);
}

void OdDbTableStyle::setFlowDirection(OdDb::FlowDirection direction)
{
  // Tested before write access is asked for, so a bad value raises eInvalidInput without touching
  // the object.
  if (direction != OdDb::kTtoB && direction != OdDb::kBtoT)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_flow = OdInt16(direction);
}

OdInt16 OdDbTableStyle::bitFlags() const
{
  assertReadEnabled();
  return m_flags;
}

void OdDbTableStyle::setBitFlags(OdInt16 flags)
{
  assertWriteEnabled();
  m_flags = flags;
}

bool OdDbTableStyle::isTitleSuppressed() const
{
  assertReadEnabled();
  return m_suppressTitle;
}

void OdDbTableStyle::suppressTitleRow(bool suppress)
{
  assertWriteEnabled();
  m_suppressTitle = suppress;
}

bool OdDbTableStyle::isHeaderSuppressed() const
{
  assertReadEnabled();
  return m_suppressHeader;
}

void OdDbTableStyle::suppressHeaderRow(bool suppress)
{
  assertWriteEnabled();
  m_suppressHeader = suppress;
}

// Unlike the other getters by row type, this gives an empty string for a combined or unknown type
// instead of raising an error.
OdString OdDbTableStyle::cellStyleName(OdDb::RowType rowType) const
{
  assertReadEnabled();
  switch (rowType)
  {
  case OdDb::kTitleRow: return L"_TITLE";
  case OdDb::kHeaderRow: return L"_HEADER";
  case OdDb::kDataRow: return L"_DATA";
  default: return OdString();
  }
}

// Two values serve four sides: left and right share one, top and bottom the other. The string
// argument is ignored, so all row types have the same margins.
double OdDbTableStyle::margin(OdDb::CellMargin which, const OdString&) const
{
  assertReadEnabled();
  switch (which)
  {
  case OdDb::kCellMarginLeft:
  case OdDb::kCellMarginRight: return m_horzMargin;
  case OdDb::kCellMarginTop:
  case OdDb::kCellMarginBottom: return m_vertMargin;
  default: throw OdError(eInvalidInput);
  }
}

// Setting one side also changes the opposite one: after a call for the left margin, the right
// margin reads the same value.
void OdDbTableStyle::setMargin(OdDb::CellMargin which, double value, const OdString&)
{
  switch (which)
  {
  case OdDb::kCellMarginLeft:
  case OdDb::kCellMarginRight:
    assertWriteEnabled();
    m_horzMargin = value;
    break;
  case OdDb::kCellMarginTop:
  case OdDb::kCellMarginBottom:
    assertWriteEnabled();
    m_vertMargin = value;
    break;
  default: throw OdError(eInvalidInput);
  }
}

// The common way in for the getters by row type: it makes the read check and refuses a combined
// row type.
const OdDbTableStyle::Row& OdDbTableStyle::row(OdDb::RowType rowType) const
{
  assertReadEnabled();
  return m_rows[rowIndex(rowType)];
}

// The common path of the setters that take a row mask: f runs once for each row whose bit is set.
// Title and header combined, for example, change m_rows[1] and m_rows[2] and leave the data row
// alone.
template <class F>
void OdDbTableStyle::forRows(int rowTypes, F&& f)
{
  // An empty mask, a negative one or one with an unknown bit is refused as a whole, before write
  // access and before any row changes.
  if (rowTypes <= 0 || (rowTypes & ~kAllRows) != 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  for (int bit : {int(OdDb::kDataRow), int(OdDb::kTitleRow), int(OdDb::kHeaderRow)})
    if (rowTypes & bit)
      f(m_rows[rowIndex(bit)]);
}

// The index must equal the position of the line type's bit, because the grid setters test 1 << i
// and write grids[i]. The bottom line, index 2 here, is the one they reach through 1 << 2.
int OdDbTableStyle::gridIndex(OdDb::GridLineType gridLineType)
{
  switch (gridLineType)
  {
  case OdDb::kHorzTop: return 0;
  case OdDb::kHorzInside: return 1;
  case OdDb::kHorzBottom: return 2;
  case OdDb::kVertLeft: return 3;
  case OdDb::kVertInside: return 4;
  case OdDb::kVertRight: return 5;
  default: throw OdError(eInvalidInput);
  }
}

OdString OdDbTableStyle::textStyleName(OdDb::RowType rowType) const { return row(rowType).textStyle; }

void OdDbTableStyle::setTextStyleName(const OdString& name, int rowTypes)
{
  forRows(rowTypes, [&](Row& r) { r.textStyle = name; });
}

double OdDbTableStyle::textHeight(OdDb::RowType rowType) const { return row(rowType).textHeight; }

void OdDbTableStyle::setTextHeight(double height, int rowTypes)
{
  // Written as a negation so that NaN is refused along with zero and negative heights.
  if (!(height > 0.0))
    throw OdError(eInvalidInput);
  forRows(rowTypes, [&](Row& r) { r.textHeight = height; });
}

OdDb::CellAlignment OdDbTableStyle::alignment(OdDb::RowType rowType) const
{
  return OdDb::CellAlignment(row(rowType).alignment);
}

void OdDbTableStyle::setAlignment(OdDb::CellAlignment alignment, int rowTypes)
{
  if (alignment < OdDb::kTopLeft || alignment > OdDb::kBottomRight)
    throw OdError(eInvalidInput);
  forRows(rowTypes, [&](Row& r) { r.alignment = OdInt16(alignment); });
}

OdCmColor OdDbTableStyle::color(OdDb::RowType rowType) const { return row(rowType).color; }

void OdDbTableStyle::setColor(const OdCmColor& color, int rowTypes)
{
  forRows(rowTypes, [&](Row& r) { r.color = color; });
}

OdCmColor OdDbTableStyle::backgroundColor(OdDb::RowType rowType) const { return row(rowType).background; }

void OdDbTableStyle::setBackgroundColor(const OdCmColor& color, int rowTypes)
{
  // Giving a colour also switches the background on, or the new colour would stay hidden behind an
  // earlier "none".
  forRows(rowTypes, [&](Row& r) {
    r.background = color;
    r.backgroundNone = false;
  });
}

bool OdDbTableStyle::isBackgroundColorNone(OdDb::RowType rowType) const { return row(rowType).backgroundNone; }

void OdDbTableStyle::setBackgroundColorNone(bool none, int rowTypes)
{
  // The colour itself is kept, so turning "none" off again brings the former background back.
  forRows(rowTypes, [&](Row& r) { r.backgroundNone = none; });
}

OdDb::LineWeight OdDbTableStyle::gridLineWeight(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const
{
  return OdDb::LineWeight(row(rowType).grids[gridIndex(gridLineType)].lineWeight);
}

// Generates the three grid setters, which differ just in the member written and the conversion.
// Both masks are checked before anything is written: the line mask here, the row mask in forRows.
// Each chosen line is set in each chosen row, so two line bits and three row bits change six grid
// entries.
#define TS_GRID_SETTER(Name, Type, member, convert)                                       \
  void OdDbTableStyle::Name(Type value, int gridLineTypes, int rowTypes)                  \
  {                                                                                        \
    if (gridLineTypes <= 0 || (gridLineTypes & ~int(OdDb::kAllGridLineTypes)) != 0)        \
      throw OdError(eInvalidInput);                                                        \
    forRows(rowTypes, [&](Row& r) {                                                        \
      for (int i = 0; i < 6; ++i)                                                          \
        if (gridLineTypes & (1 << i))                                                      \
          r.grids[i].member = convert(value);                                              \
    });                                                                                    \
  }
// Stands in as the conversion for colours, which are stored as they come; the two enum values are
// narrowed to OdInt16.
#define TS_SAME(v) (v)
TS_GRID_SETTER(setGridLineWeight, OdDb::LineWeight, lineWeight, OdInt16)
TS_GRID_SETTER(setGridColor, const OdCmColor&, color, TS_SAME)
TS_GRID_SETTER(setGridVisibility, OdDb::Visibility, visibility, OdInt16)
#undef TS_SAME
#undef TS_GRID_SETTER

OdCmColor OdDbTableStyle::gridColor(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const
{
  return row(rowType).grids[gridIndex(gridLineType)].color;
}

OdDb::Visibility OdDbTableStyle::gridVisibility(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const
{
  return OdDb::Visibility(row(rowType).grids[gridIndex(gridLineType)].visibility);
}

// The grid lines in a file follow the order top, inside horizontal, bottom,
// left, inside vertical, right, each with the codes 274+i, 284+i and 64+i.
OdResult OdDbTableStyle::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbTableStyle"))
    return eBadDxfSequence;
  reset();
  // The row being read, with -1 until the first code 7. Together with headerDone it tells whether
  // a code belongs to the header or to a row.
  int rowIdx = -1;
  bool headerDone = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (rowIdx < 0 && !headerDone)
    {
      switch (code)
      {
      // dxfOutFields uses 280 twice: for the version ahead of the description, and for the title
      // flag after the margins. A 280 can count as the version only while neither a version nor a
      // description has been read.
      case 280:
        if (m_description.isEmpty() && !m_hasVersion && pFiler->currentGroupCode() == 3)
        {
          m_hasVersion = true;
          m_version = pFiler->rdInt16();
        }
        else
          m_suppressTitle = pFiler->rdInt16() != 0;
        continue;
      case 3: m_description = pFiler->rdString(); continue;
      case 70: m_flow = pFiler->rdInt16(); continue;
      case 71: m_flags = pFiler->rdInt16(); continue;
      case 40: m_horzMargin = pFiler->rdDouble(); continue;
      case 41: m_vertMargin = pFiler->rdDouble(); continue;
      case 281:
        m_suppressHeader = pFiler->rdInt16() != 0;
        // 281 is the last header value that dxfOutFields writes, so it closes the header; codes
        // after it are no longer taken as header values.
        headerDone = true;
        continue;
      default: break;
      }
    }
    // Each code 7 opens the next row, up to three. A fourth one finds rowIdx at 2, is unknown to
    // the row switch and so starts the tail.
    if (code == 7 && rowIdx < 2 && m_tail.empty())
    {
      ++rowIdx;
      m_rows[rowIdx].textStyle = pFiler->rdString();
      continue;
    }
    if (rowIdx >= 0 && m_tail.empty())
    {
      Row& r = m_rows[rowIdx];
      bool known = true;
      switch (code)
      {
      case 140: r.textHeight = pFiler->rdDouble(); break;
      case 170: r.alignment = pFiler->rdInt16(); break;
      case 62: readColor(pFiler, r.color); break;
      case 63: readColor(pFiler, r.background); break;
      // The stored flag says that the background is on, the opposite of backgroundNone: 0 in the
      // file means none. dxfOutFields inverts it the same way.
      case 283: r.backgroundNone = pFiler->rdInt16() == 0; break;
      case 90: r.dataType = pFiler->rdInt32(); break;
      case 91: r.unitType = pFiler->rdInt32(); break;
      case 1: r.format = pFiler->rdString(); break;
      case 274: case 275: case 276: case 277: case 278: case 279:
        // The offset from the first code is the grid index: 277 gives 3, the left line. Likewise
        // 286 in the visibility codes gives 2, the bottom line.
        r.grids[code - 274].lineWeight = pFiler->rdInt16();
        break;
      case 284: case 285: case 286: case 287: case 288: case 289:
        r.grids[code - 284].visibility = pFiler->rdInt16();
        break;
      case 64: case 65: case 66: case 67: case 68: case 69: readColor(pFiler, r.grids[code - 64].color); break;
      default: known = false; break;
      }
      if (known)
        continue;
    }
    // The group code has already been taken, so the item is put back to be read whole as a result
    // buffer. Once an unknown item in a row lands in the tail, all that follows goes there too,
    // which keeps its order and stops later codes from being mistaken for row values.
    pFiler->pushBackItem();
    m_tail.push_back(pFiler->nextRb());
  }
  return eOk;
}

void OdDbTableStyle::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTableStyle");
  // Written just when one was read, so a style that came without a version goes out without one.
  if (m_hasVersion)
    pFiler->wrInt16(280, m_version);
  pFiler->wrString(3, m_description);
  pFiler->wrInt16(70, m_flow);
  pFiler->wrInt16(71, m_flags);
  pFiler->wrDouble(40, m_horzMargin);
  pFiler->wrDouble(41, m_vertMargin);
  pFiler->wrInt16(280, m_suppressTitle ? 1 : 0);
  pFiler->wrInt16(281, m_suppressHeader ? 1 : 0);
  for (const Row& r : m_rows)
  {
    // The text style must lead each row, because the reader takes its code 7 as the start of the
    // next row.
    pFiler->wrString(7, r.textStyle);
    pFiler->wrDouble(140, r.textHeight);
    pFiler->wrInt16(170, r.alignment);
    writeColor(pFiler, 62, r.color);
    writeColor(pFiler, 63, r.background);
    pFiler->wrInt16(283, r.backgroundNone ? 0 : 1);
    pFiler->wrInt32(90, r.dataType);
    pFiler->wrInt32(91, r.unitType);
    pFiler->wrString(1, r.format);
    for (int i = 0; i < 6; ++i)
    {
      pFiler->wrInt16(274 + i, r.grids[i].lineWeight);
      pFiler->wrInt16(284 + i, r.grids[i].visibility);
      writeColor(pFiler, 64 + i, r.grids[i].color);
    }
  }
  // The items kept by dxfInFields go out last and in the order they were read, so content this
  // class doesn't interpret survives a load and save.
  for (const OdResBufPtr& rb : m_tail)
    pFiler->writeRb(rb);
}
