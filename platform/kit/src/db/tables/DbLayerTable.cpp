/*
 * Holds a layer's own properties behind accessors that check the open mode first, and carries them
 * through DXF. The line type may be held as an id or, while it cannot be resolved, as a name that
 * linetypeObjectId looks up on demand. dxfInFields collects the colour groups and settles the
 * colour only after the last group, so their order does not matter. dxfOutFields writes a plain
 * form for files and a fuller one when keepsWholeState says so, and both are read by the same
 * switch. Transparency sits in a member and in extended data, which setTransparency updates
 * together.
 */
#include <kit/DbLayerTable.h>

#include <kit/DbDatabase.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/ResBuf.h>
#include <kit/OdError.h>

ODDB_DEFINE_MEMBERS(OdDbLayerTableRecord, OdDbSymbolTableRecord, L"AcDbLayerTableRecord", L"LAYER", L"")
ODDB_DEFINE_MEMBERS(OdDbLayerTable, OdDbSymbolTable, L"AcDbLayerTable", L"TABLE", L"")

OdRxClass* OdDbLayerTable::recordClass() const { return OdDbLayerTableRecord::desc(); }

namespace
{
// The values are the bits of DXF group 70 itself: dxfInFields masks them straight out of the group
// and dxfOutFields hands them back without translation.
enum { kFrozen = 1, kFrozenInNewViewports = 2, kLocked = 4 };
}

OdDbLayerTableRecord::OdDbLayerTableRecord() { m_color.setColorIndex(7); }

OdCmColor OdDbLayerTableRecord::color() const { assertReadEnabled(); return m_color; }
void OdDbLayerTableRecord::setColor(const OdCmColor& color)
{
  assertWriteEnabled();
  m_color = color;
  // The remembered index belonged to the previous colour. Left in place, dxfOutFields would write
  // it in group 62 beside the new true colour.
  m_trueColorIndex = 0;
}

// An id wins; failing that, a name is looked up in the line type table; with neither, the
// drawing's Continuous line type is returned. A record outside a database just returns the id it
// holds, which may be null.
OdDbObjectId OdDbLayerTableRecord::linetypeObjectId() const
{
  assertReadEnabled();
  // The id found is not stored, so the lookup is repeated on each call while only the name is
  // held.
  if (m_linetypeId.isNull() && !m_linetypeName.isEmpty() && database())
  {
    OdDbObjectPtr p = database()->getLinetypeTableId().openObject();
    if (OdDbSymbolTable* t = p.isNull() ? nullptr : OdDbSymbolTable::cast(p.get()).get())
      return t->getAt(m_linetypeName);
  }
  if (m_linetypeId.isNull() && m_linetypeName.isEmpty() && database())
    return database()->getLinetypeContinuousId(); // a new layer draws solid lines
  return m_linetypeId;
}

void OdDbLayerTableRecord::setLinetypeObjectId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_linetypeId = id;
  // With a leftover name, setting a null id would have no effect, because linetypeObjectId would
  // resolve the old name again.
  m_linetypeName = OdString();
}

OdDb::LineWeight OdDbLayerTableRecord::lineWeight() const { assertReadEnabled(); return OdDb::LineWeight(m_lineWeight); }
void OdDbLayerTableRecord::setLineWeight(OdDb::LineWeight w) { assertWriteEnabled(); m_lineWeight = OdInt16(w); }
OdDbObjectId OdDbLayerTableRecord::plotStyleNameId() const { assertReadEnabled(); return m_plotStyleId; }
void OdDbLayerTableRecord::setPlotStyleName(const OdDbObjectId& id) { assertWriteEnabled(); m_plotStyleId = id; }
OdDbObjectId OdDbLayerTableRecord::materialId() const { assertReadEnabled(); return m_materialId; }
void OdDbLayerTableRecord::setMaterialId(const OdDbObjectId& id) { assertWriteEnabled(); m_materialId = id; }
// Off is kept apart from the flag bits because DXF carries it as the sign of the colour index in
// group 62, not in group 70.
bool OdDbLayerTableRecord::isOff() const { assertReadEnabled(); return m_off; }
void OdDbLayerTableRecord::setIsOff(bool off) { assertWriteEnabled(); m_off = off; }
bool OdDbLayerTableRecord::isFrozen() const { assertReadEnabled(); return (m_layerFlags & kFrozen) != 0; }
void OdDbLayerTableRecord::setIsFrozen(bool on)
{
  assertWriteEnabled();
  // Changes this one bit and leaves the others: flags 5 (frozen and locked) become 4 when thawed.
  // The cast is needed because the bit operations yield an int.
  m_layerFlags = OdInt16(on ? (m_layerFlags | kFrozen) : (m_layerFlags & ~kFrozen));
}
bool OdDbLayerTableRecord::VPDFLT() const { assertReadEnabled(); return (m_layerFlags & kFrozenInNewViewports) != 0; }
void OdDbLayerTableRecord::setVPDFLT(bool on)
{
  assertWriteEnabled();
  m_layerFlags = OdInt16(on ? (m_layerFlags | kFrozenInNewViewports) : (m_layerFlags & ~kFrozenInNewViewports));
}
bool OdDbLayerTableRecord::isLocked() const { assertReadEnabled(); return (m_layerFlags & kLocked) != 0; }
void OdDbLayerTableRecord::setIsLocked(bool on)
{
  assertWriteEnabled();
  m_layerFlags = OdInt16(on ? (m_layerFlags | kLocked) : (m_layerFlags & ~kLocked));
}
bool OdDbLayerTableRecord::isPlottable() const { assertReadEnabled(); return m_plottable; }
void OdDbLayerTableRecord::setIsPlottable(bool on) { assertWriteEnabled(); m_plottable = on; }
bool OdDbLayerTableRecord::isHidden() const { assertReadEnabled(); return m_hidden; }
void OdDbLayerTableRecord::setIsHidden(bool on) { assertWriteEnabled(); m_hidden = on; }
// A file keeps a layer's transparency as extended data of the application
// "AcCmTransparency" (one 1071 group); the record keeps that data in step.
namespace
{
const wchar_t* const kTransparencyApp = L"AcCmTransparency";

// Extended data may only name an application listed in the drawing's table of registered
// applications, so setTransparency calls this before attaching its data. A record outside a
// database has no such table and nothing is done.
void registerTransparencyApp(OdDbDatabase* database)
{
  if (database == nullptr)
    return;
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(database->getRegAppTableId().openObject(OdDb::kForRead).get());
  if (apps.isNull() || apps->has(kTransparencyApp))
    return;
  // The table is opened for read and upgraded only when the name is missing, so repeated calls do
  // not open it for write.
  apps->upgradeOpen();
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(kTransparencyApp);
  apps->add(app);
}
} // namespace

// The member decides unless it is ByLayer, its state when no transparency was set through the
// setter or read from group 440. Then the extended data is consulted.
OdCmTransparency OdDbLayerTableRecord::transparency() const
{
  assertReadEnabled();
  if (!m_transparency.isByLayer())
    return m_transparency;
  OdResBufPtr data = xData(kTransparencyApp);  // as a file brought it
  // The first node of the data is the 1001 group with the application name; the value is the node
  // after it.
  const OdResBuf* value = data.isNull() ? nullptr : data->next().get();
  OdCmTransparency read;
  if (value != nullptr && value->restype() == 1071)
    read.serializeIn(OdUInt32(value->getInt32()));
  // Only a real alpha value is taken from the data; anything else leaves the member's ByLayer as
  // the answer.
  return read.isByAlpha() ? read : m_transparency;
}

void OdDbLayerTableRecord::setTransparency(const OdCmTransparency& t)
{
  assertWriteEnabled();
  m_transparency = t;
  OdResBufPtr data = OdResBuf::newRb(1001, OdString(kTransparencyApp));
  if (t.isByAlpha())
  {
    registerTransparencyApp(database());
    data->setNext(OdResBuf::newRb(1071, OdInt32(t.serializeOut())));
  }
  else if (xData(kTransparencyApp).isNull())
    return;
  // Without an alpha the list holds just the application name, which clears that application's
  // data. If the old 1071 group stayed, transparency() would bring the former alpha back for a
  // ByLayer member.
  setXData(data);
}
OdString OdDbLayerTableRecord::description() const { assertReadEnabled(); return m_description; }
void OdDbLayerTableRecord::setDescription(const OdString& d) { assertWriteEnabled(); m_description = d; }

// Only a record that is in a database can be layer zero; a fresh one has no id to compare.
bool OdDbLayerTableRecord::hasFixedName() const
{
  return isDBRO() && database() && objectId() == database()->getLayerZeroId();
}

// Refuses erasing layer zero, while the reverse, unerasing, goes on to the base class.
OdResult OdDbLayerTableRecord::subErase(bool erasing)
{
  if (erasing && database() && objectId() == database()->getLayerZeroId())
    return eCannotBeErasedByCaller;
  return OdDbSymbolTableRecord::subErase(erasing);
}

OdResult OdDbLayerTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbLayerTableRecord"))
    return eBadDxfSequence;
  const bool whole = keepsWholeState(pFiler);
  if (whole)
  {
    // dxfOutFields omits group 346 when the name is empty, so a name held before the read has to
    // be cleared here or it would survive.
    m_linetypeId = OdDbObjectId();
    m_linetypeName = OdString();
  }
  // a negative index turns the layer off; with a true colour the index is
  // the one shown where true colours are not, and is kept for writing
  OdInt16 index = 0;
  // Black is 0, so "no true colour" needs a value outside 0 to 0xFFFFFF.
  OdInt64 rgb = -1;
  bool hasIndex = false, whole90 = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70:
    {
      const OdInt16 f = pFiler->rdInt16();
      // Group 70 serves two owners: the base class takes the shared flags, the layer its three
      // bits. A value of 69 leaves 5 here, frozen and locked.
      setSharedFlagsFrom(f);
      m_layerFlags = OdInt16(f & (kFrozen | kFrozenInNewViewports | kLocked));
      break;
    }
    case 62:
      index = pFiler->rdInt16();
      hasIndex = true;
      m_off = index < 0;
      break;
    case 420: rgb = OdInt64(OdUInt32(pFiler->rdInt32()) & 0xFFFFFFu); break;
    case 90:
      // The whole colour word wins over groups 62 and 420 wherever it stands, because whole90
      // blocks both assignments after the loop.
      m_color.setColor(OdUInt32(pFiler->rdInt32()));
      whole90 = true;
      break;
    case 6:
    {
      // The name is held first and dropped only once the table yields an id. A line type that is
      // not there yet therefore stays known by name, for linetypeObjectId to resolve later.
      m_linetypeName = pFiler->rdString();
      m_linetypeId = OdDbObjectId();
      OdDbDatabase* pDb = pFiler->database();
      if (pDb && !pDb->getLinetypeTableId().isNull())
      {
        OdDbObjectPtr p = pDb->getLinetypeTableId().openObject();
        if (OdDbSymbolTable* t = p.isNull() ? nullptr : OdDbSymbolTable::cast(p.get()).get())
          m_linetypeId = t->getAt(m_linetypeName);
        if (!m_linetypeId.isNull())
          m_linetypeName = OdString();
      }
      break;
    }
    case 340: m_linetypeId = pFiler->rdObjectId(); break;
    case 346: m_linetypeName = pFiler->rdString(); break;
    case 290: m_plottable = pFiler->rdBool(); break;
    case 291: m_hidden = pFiler->rdBool(); break;
    case 292: m_off = pFiler->rdBool(); break;
    case 370: m_lineWeight = pFiler->rdInt16(); break;
    case 390: m_plotStyleId = pFiler->rdObjectId(); break;
    case 347: m_materialId = pFiler->rdObjectId(); break;
    case 440: m_transparency.serializeIn(OdUInt32(pFiler->rdInt32())); break;
    case 300: m_description = pFiler->rdString(); break;
    default: break;
    }
  }
  // The sign has already set m_off, so only the size matters: -3 means colour 3 on a layer that is
  // off.
  const OdInt16 aci = OdInt16(index < 0 ? -index : index);
  // A true colour is preferred to the index, split by shifting: 0xFF8000 gives red 255, green 128,
  // blue 0.
  if (!whole90 && rgb >= 0)
    m_color.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
  else if (!whole90 && hasIndex && aci <= 257)
    m_color.setColorIndex(aci);
  // The index is remembered only beside a true colour and only from 1 to 255; 0 means none was
  // given. A file with group 62 of 30 and a group 420 thus gets 30 back on writing.
  m_trueColorIndex = m_color.isByColor() && hasIndex && aci >= 1 && aci <= 255 ? aci : OdInt16(0);
  return eOk;
}

void OdDbLayerTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLayerTableRecord");
  writeNameAndFlags(pFiler, m_layerFlags);
  OdInt16 index = m_color.colorIndex();
  // For a true colour, group 62 carries the index remembered from reading, or else the palette
  // entry that lookUpACI finds for the RGB value.
  if (m_color.isByColor())
    index = m_trueColorIndex ? m_trueColorIndex
                             : OdInt16(OdCmEntityColor::lookUpACI(m_color.red(), m_color.green(), m_color.blue()));
  // The sign carries the off state. Since 0 has no negative, an off layer with index 0 is written
  // as -7; an off layer with index 3 gives -3.
  pFiler->wrInt16(62, OdInt16(m_off ? -(index == 0 ? 7 : index) : index));
  if (m_color.isByColor())
    pFiler->wrInt32(420, OdInt32(((OdUInt32(m_color.red()) << 16) | (OdUInt32(m_color.green()) << 8) | m_color.blue())));
  const bool whole = keepsWholeState(pFiler);
  if (whole)
  {
    pFiler->wrInt32(90, OdInt32(m_color.color()));
    // Id and pending name are written as they stand, without resolving, so that reading restores
    // the same pair.
    pFiler->wrObjectId(340, m_linetypeId);
    if (!m_linetypeName.isEmpty())
      pFiler->wrString(346, m_linetypeName);
  }
  else
  {
    OdString ltName = m_linetypeName;
    if (!m_linetypeId.isNull())
    {
      // The second argument also opens an erased record, so its name can still be written.
      OdDbObjectPtr p = m_linetypeId.openObject(OdDb::kForRead, true);
      if (!p.isNull())
        ltName = static_cast<OdDbSymbolTableRecord*>(p.get())->getName();
    }
    // A layer with neither id nor name is written as Continuous, the same answer linetypeObjectId
    // gives.
    pFiler->wrString(6, ltName.isEmpty() ? OdString(L"Continuous") : ltName);
  }
  // plotting, line weight, plot style and material came with release 2000
  const bool before2000 = pFiler->filerType() == OdDb::kFileFiler && pFiler->dwgVersion() < OdDb::vAC15;
  if (!before2000)
  {
    // A plain file leaves the group out for a plottable layer. The whole form always writes it,
    // because a reader that finds no group keeps the value it had; the material below follows the
    // same rule.
    if (!m_plottable || whole)
      pFiler->wrBool(290, m_plottable);
    pFiler->wrInt16(370, m_lineWeight);
    pFiler->wrObjectId(390, m_plotStyleId);
    if (!m_materialId.isNull() || whole)
      pFiler->wrObjectId(347, m_materialId);
  }
  if (whole)
  {
    // A plain file does not get these groups: there, off is the sign of group 62 and transparency
    // travels as extended data.
    pFiler->wrBool(291, m_hidden);
    pFiler->wrBool(292, m_off);
    pFiler->wrInt32(440, OdInt32(m_transparency.serializeOut()));
    pFiler->wrString(300, m_description);
  }
}
