// Object snaps by mode strings and masks, the box of a text, the viewports
// of the drawing and the bounding box of objects.
#include "zpttoolkit/KrAPIToolkit.h"
#include "zpttoolkit/KrTiledViewports.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrView.h>

#include <maker/KrOsnapPoint.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayout.h>
#include <kit/DbText.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/SysVarInfo.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

using namespace KrAPIToolkit;

namespace
{
// The short forms of the snap tokens and the forms they stand for.
const wchar_t* const kShortForms[][2] = {
    {L"cen", L"_cen"}, {L"ins", L"_ins"},       {L"mid", L"_mid"},   {L"nea", L"_nea"},   {L"nod", L"_nod"},
    {L"int", L"_int"}, {L"per", L"_per"},       {L"qua", L"_qua"},   {L"tan", L"_tan"},   {L"end", L"_end"},
    {L"appint", L"_appint"}, {L"from", L"_from"}, {L"none", L"_none"}, {L"nxt", L"_nxt"}, {L"pnt", L"_pnt"},
    {L"imp", L"_imp"}};

// The first four characters of a token and the bit they give, in the order they are tried.
const struct
{
  const wchar_t* start;
  short bit;
} kSnapBits[] = {{L"_end", 1},   {L"_mid", 2},    {L"_cen", 4},    {L"_nod", 8},   {L"_qua", 16},  {L"_int", 32},
                 {L"_ins", 64},  {L"_per", 128},  {L"_tan", 256},  {L"_nea", 512}, {L"_nxt", 512}, {L"_app", 1024},
                 {L"_fro", 2048}, {L"_pnt", 8},   {L"_nex", 512},  {L"_imp", 1024}, {L"_non", 4096}};

constexpr short kFromBit = 2048;
constexpr short kNoneBit = 4096;

// The bit of one token; 0 when it names no snap.
short tokenBit(QString token)
{
  for (const auto& form : kShortForms)
    if (token.startsWith(QString::fromWCharArray(form[0]), Qt::CaseInsensitive))
    {
      token = QString::fromWCharArray(form[1]);
      break;
    }
  const QString start = token.left(4);
  for (const auto& row : kSnapBits)
    if (start.compare(QString::fromWCharArray(row.start), Qt::CaseInsensitive) == 0)
      return row.bit;
  return 0;
}

// The snap modes of a mask as the object snap takes them.
int osnapModes(int mask)
{
  int modes = mask & 0x3ff;
  if (mask & 1024)
    modes |= CKrOsnapPoint::kOsModeApint;
  if (mask & kNoneBit)
    modes = CKrOsnapPoint::kOsModeOff;
  return modes;
}

int intVariable(OdDbDatabase* database, const wchar_t* name, int fallback)
{
  try
  {
    OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
    OdResBufPtr value = info.isNull() ? OdResBufPtr() : info->getValue(database);
    return value.isNull() ? fallback : value->getInt32();
  }
  catch (const OdError&)
  {
    return fallback;
  }
}

OdGePoint3d lastPoint(OdDbDatabase* database)
{
  try
  {
    OdSysVarInfoPtr info = odSysVarLookup(OdString(L"LASTPOINT"));
    OdResBufPtr value = info.isNull() ? OdResBufPtr() : info->getValue(database);
    return value.isNull() ? OdGePoint3d() : value->getPoint3d();
  }
  catch (const OdError&)
  {
    return OdGePoint3d();
  }
}

// The box of what the active space holds; invalid when it holds nothing.
OdGeExtents3d spaceExtents(OdDbDatabase* database)
{
  OdGeExtents3d box;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject());
  for (OdDbBlockTableRecordIteratorPtr it = space.isNull() ? OdDbBlockTableRecordIteratorPtr() : space->newIterator();
       !it.isNull() && !it->done(); it->step())
  {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject());
    OdGeExtents3d extents;
    if (!entity.isNull() && entity->getGeomExtents(extents) == eOk)
      box.addExt(extents);
  }
  return box;
}

// The field height of the first view of a drawing, which shows all of it
// with a margin in the device's shape; 0 when the drawing shows nothing.
double firstViewHeight(OdDbDatabase* database, int width, int height)
{
  const OdGeExtents3d box = spaceExtents(database);
  if (!box.isValidExtents())
    return 0.0;
  const double margin = 1.05;
  const double boxWidth = (box.maxPoint().x - box.minPoint().x) * margin;
  const double boxHeight = (box.maxPoint().y - box.minPoint().y) * margin;
  return std::max(boxHeight, boxWidth * height / std::max(width, 1));
}

// APERTURE pixels in drawing units of the document's view (a device of
// unknown size counts 800 by 600 pixels). A canvas that has not yet shown
// the drawing keeps its unit field: the first view it will show, the whole
// drawing, stands in then.
double apertureSize(CKrDocument* document, OdDbDatabase* database)
{
  const double pixels = std::max(intVariable(database, L"APERTURE", 10), 1);
  CKrView* view = document ? document->GetActiveKrView() : nullptr;
  CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  const int height = device && device->GetHeight() > 0 ? device->GetHeight() : 600;
  const int width = device && device->GetWidth() > 0 ? device->GetWidth() : 800;
  double field = view ? view->fieldHeight() : 0.0;
  if (!view || (field == 1.0 && view->fieldWidth() == 1.0))
    field = firstViewHeight(database, width, height);
  if (field <= 0.0)
    return pixels;
  return pixels * field / height;
}

// The text that a text box measures: the drawing's defaults, its text size
// and style, then the height, width factor, oblique angle, style and string
// of the list.
OdDbTextPtr measuredText(OdDbDatabase* database, const zpt_resbufW* list)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(database);
  text->setHeight(database->getTEXTSIZE());
  text->setTextStyle(database->getTEXTSTYLE());
  for (const zpt_resbufW* item = list; item; item = item->next)
    switch (item->type)
    {
    case 1:
      if (item->value.rvString)
        text->setTextString(OdString(item->value.rvString));
      break;
    case 7:
      if (item->value.rvString && text->setTextStyle(OdString(item->value.rvString)) != eOk)
        throw OdError(eKeyNotFound);
      break;
    case 40: text->setHeight(item->value.rvReal); break;
    case 41: text->setWidthFactor(item->value.rvReal); break;
    case 51: text->setOblique(item->value.rvReal); break;
    default: break;
    }
  return text;
}

void writePoint(const OdGePoint3d& point, double* out)
{
  out[0] = point.x;
  out[1] = point.y;
  out[2] = point.z;
}

} // namespace

int CKrAPIImpl::zpt_getsnapmodeW(const wchar_t* mode, short* mask)
{
  ResetZPCERRNO();
  if (!mode || !mask)
    return kKrResultError;
  *mask = 0;
  const QString text = ToQ(mode);
  int at = 0;
  while (at < text.size() && text[at] == QLatin1Char(' '))
    ++at;
  if (at == text.size())
    return kKrResultNormal;
  QString token;
  for (;; ++at)
  {
    const bool end = at >= text.size();
    if (!end && text[at] == QLatin1Char(' '))
      return (*mask = 0), kKrResultError;
    if (!end && text[at] != QLatin1Char(','))
    {
      token += text[at];
      continue;
    }
    const short bit = tokenBit(token);
    if (bit == 0)
      return (*mask = 0), kKrResultError;
    if (bit == kNoneBit)
      return (*mask = kNoneBit), kKrResultNormal;
    *mask = short(*mask | bit);
    token.clear();
    if (end)
      break;
    // A blank after a comma leads the next token.
    while (at + 1 < text.size() && text[at + 1] == QLatin1Char(' '))
      ++at;
  }
  if (*mask & kFromBit)
    *mask = kFromBit;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getsnapmodeA(const char* mode, short* mask)
{
  return zpt_getsnapmodeW(mode ? FromA(mode).c_str() : nullptr, mask);
}

int CKrAPIImpl::zpt_osnap_mode(const zpt_point point, int mode, zpt_point result)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database || !point || !result)
    return kKrResultError;
  CKrOsnapQuery query;
  query.cursor = UserToWorld(database, OdGePoint3d(point[0], point[1], point[2]));
  query.modes = osnapModes(mode & 0xffff);
  query.aperture = apertureSize(GetKrDocument(), database);
  const OdGePoint3d base = lastPoint(database);
  query.basePoint = &base;
  query.space = database->getActiveLayoutBTRId();
  CKrOsnapPoint snap;
  if (query.modes == CKrOsnapPoint::kOsModeOff || !KrFindOsnap(database, query, snap))
    return kKrResultError;
  writePoint(WorldToUser(database, snap.point), result);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_osnapW(const zpt_point point, const wchar_t* mode, zpt_point result)
{
  ResetZPCERRNO();
  if (!GetKrDatabase() || !point || !mode || !result)
    return kKrResultError;
  if (!GetKrDocument())
    return setERRNO(74), kKrResultError;
  const QStringList pieces = ToQ(mode).left(2047).split(QLatin1Char(','));
  std::vector<short> masks;
  for (const QString& piece : pieces)
  {
    short mask = 0;
    if (zpt_getsnapmodeW(piece.toStdWString().c_str(), &mask) != kKrResultNormal || mask == 0 || mask == kFromBit)
      return setERRNO(72), kKrResultError;
    masks.push_back(mask);
  }
  for (short mask : masks)
    if (zpt_osnap_mode(point, mask, result) == kKrResultNormal)
      return kKrResultNormal;
  return kKrResultError;
}

int CKrAPIImpl::zpt_osnapA(const zpt_point point, const char* mode, zpt_point result)
{
  return zpt_osnapW(point, mode ? FromA(mode).c_str() : nullptr, result);
}

// The box of the text in its own coordinates: the corners relative to its
// insertion point, unrotated.
int CKrAPIImpl::zpt_textboxW(const zpt_resbufW* text, zpt_point lowerLeft, zpt_point upperRight)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database || !text || !lowerLeft || !upperRight)
    return kKrResultError;
  try
  {
    OdDbTextPtr measured = measuredText(database, text);
    OdGeExtents3d extents;
    if (measured->getGeomExtents(extents) != eOk)
    {
      writePoint(OdGePoint3d(), lowerLeft);
      writePoint(OdGePoint3d(), upperRight);
      return kKrResultNormal;
    }
    writePoint(extents.minPoint(), lowerLeft);
    writePoint(extents.maxPoint(), upperRight);
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

int CKrAPIImpl::zpt_textboxA(const zpt_resbufA* text, zpt_point lowerLeft, zpt_point upperRight)
{
  zpt_resbufW* wide = nullptr;
  if (ConvertToW(text, &wide) != kKrResultNormal)
    return kKrResultError;
  const int code = zpt_textboxW(wide, lowerLeft, upperRight);
  zpt_relrbW(wide);
  return code;
}

namespace
{
// One entry of the viewport list: number, lower-left and upper-right corner.
struct ViewportEntry
{
  short number;
  OdGePoint2d low, high;
};

// A viewport on its sheet: its centre minus and plus half its size.
ViewportEntry sheetEntry(const OdDbViewport* viewport)
{
  const OdGePoint3d c = viewport->centerPoint();
  const double w = viewport->width() / 2.0, h = viewport->height() / 2.0;
  return {viewport->number(), OdGePoint2d(c.x - w, c.y - h), OdGePoint2d(c.x + w, c.y + h)};
}

// A tile: its corners on the drawing area while the model is current, else
// its view's field around the view's centre (through the view protocol).
ViewportEntry tileEntry(OdDbViewportTableRecord* tile, short number, bool model)
{
  if (model)
    return {number, tile->lowerLeftCorner(), tile->upperRightCorner()};
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(tile);
  const OdGePoint2d c = view->viewCenter(tile);
  const double w = view->fieldWidth(tile) / 2.0, h = view->fieldHeight(tile) / 2.0;
  return {number, OdGePoint2d(c.x - w, c.y - h), OdGePoint2d(c.x + w, c.y + h)};
}

// A viewport not numbered yet (a new one, or a copy that took its source's
// number) gets the next number after those in use, so that each entry has
// a number of its own.
void numberApart(std::vector<ViewportEntry>& entries)
{
  std::vector<short> used;
  short next = 1;
  for (const ViewportEntry& entry : entries)
    next = std::max<short>(next, short(entry.number + 1));
  for (ViewportEntry& entry : entries)
  {
    if (entry.number <= 0 || std::find(used.begin(), used.end(), entry.number) != used.end())
      entry.number = next++;
    used.push_back(entry.number);
  }
}

bool entryOf(const OdDbObjectId& id, const std::vector<OdDbObjectId>& tiled, bool model, ViewportEntry& entry)
{
  OdDbObjectPtr object = id.openObject();
  if (const OdDbViewport* viewport = OdDbViewport::cast(object.get()).get())
    return entry = sheetEntry(viewport), true;
  OdDbViewportTableRecord* tile = OdDbViewportTableRecord::cast(object.get()).get();
  if (tile == nullptr)
    return false;
  const auto place = std::find(tiled.begin(), tiled.end(), id) - tiled.begin();
  entry = tileEntry(tile, short(place + 2), model);
  return true;
}
} // namespace

// The current viewport first: on a sheet the layout's viewports (each with
// its own number, corners in sheet units), in the model the tiled
// viewports (numbered by their place among them from 2, corners fractions
// of the drawing area).
int CKrAPIImpl::zpt_vportsW(zpt_resbufW** list)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!list || !database)
    return kKrResultError;
  *list = nullptr;
  OdDbObjectId current;
  const std::vector<OdDbObjectId> tiled = KrTiledViewports(database, &current);
  // The layout shown decides (TILEMODE need not have followed it yet).
  OdDbLayoutPtr layout = OdDbLayout::cast(database->currentLayoutId().openObject());
  const bool model = layout.isNull() ? database->IsModelLayoutActive() : layout->modelType();
  std::vector<OdDbObjectId> others(tiled);
  if (!model)
  {
    current.setNull();
    if (!OdDbViewport::cast(layout->activeViewportId().openObject()).isNull())
      current = layout->activeViewportId();
    OdDbObjectIdArray ids;
    layout->getViewportArray(ids);
    others.assign(ids.begin(), ids.end());
  }
  std::vector<OdDbObjectId> order;
  if (!current.isNull())
    order.push_back(current);
  for (const OdDbObjectId& id : others)
    if (id != current)
      order.push_back(id);
  std::vector<ViewportEntry> entries;
  for (const OdDbObjectId& id : order)
  {
    ViewportEntry entry;
    if (entryOf(id, tiled, model, entry))
      entries.push_back(entry);
  }
  numberApart(entries);
  zpt_resbufW* result = nullptr;
  for (const ViewportEntry& entry : entries)
  {
    const double a[3] = {entry.low.x, entry.low.y, 0.0};
    const double b[3] = {entry.high.x, entry.high.y, 0.0};
    Append(&result, zpt_buildlistW(5003, entry.number, 5002, a, 5002, b, 0));
  }
  *list = result;
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_vportsA(zpt_resbufA** list)
{
  if (!list)
    return kKrResultError;
  zpt_resbufW* wide = nullptr;
  const int code = zpt_vportsW(&wide);
  *list = nullptr;
  if (code == kKrResultNormal)
    ConvertToA(wide, list);
  zpt_relrbW(wide);
  return code;
}

int CKrAPIImpl::zpt_boundingbox(const zpt_name name, zpt_point minimum, zpt_point maximum)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database || !minimum || !maximum)
    return kKrResultError;
  OdGeExtents3d box;
  std::vector<OdDbObjectId> ids;
  OdDbObjectId id;
  if (!name || (name[0] == 0 && name[1] == 0))
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getActiveLayoutBTRId().openObject());
    if (space.isNull())
      return kKrResultError;
    for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ids.push_back(it->objectId());
  }
  else if (CKrSelectionSetImpl* set = ss_impl(CKrAPI::GetSSPtr(name)))
  {
    const OdDbObjectIdArray members = set->GetIdArray();
    ids.assign(members.begin(), members.end());
  }
  else if (ObjectIdOfName(name, id) == kKrResultNormal)
    ids.push_back(id);
  else
    return kKrResultError;
  for (const OdDbObjectId& object : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(object.openObject());
    OdGeExtents3d extents;
    if (!entity.isNull() && entity->getGeomExtents(extents) == eOk)
      box.addExt(extents);
  }
  if (ids.empty() || !box.isValidExtents())
    return kKrResultError;
  writePoint(box.minPoint(), minimum);
  writePoint(box.maxPoint(), maximum);
  return kKrResultNormal;
}
