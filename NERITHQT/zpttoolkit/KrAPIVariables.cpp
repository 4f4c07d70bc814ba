// System variables by name, the view, the active viewport and zooming to
// the extents of an open drawing.
#include "zptcore/KrAPIImpl.h"
#include "zpttoolkit/KrTiledViewports.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrUserIO.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSetVarValidator.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrView.h>

#include <kit/CmColor.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/DbViewportTable.h>
#include <kit/GeBoundBlock3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
OdString upper(const wchar_t* name)
{
  OdString text(name);
  text.makeUpper();
  return text;
}

// A value of the caller takes the variable's kind where the two are near:
// an integer for a real or a 32-bit integer.
OdResBufPtr nearKind(const OdResBufPtr& value, const OdResBufPtr& current)
{
  // Matching the stored kind lets zpt_setvarW compare like with like: an integer 2 for a variable
  // that holds a real becomes 2.0. A real given for an integer variable passes unchanged, so
  // nothing is rounded here.
  const int given = value->restype();
  const int wanted = current->restype();
  const bool integer = given == OdResBuf::kRtInt16 || given == OdResBuf::kRtInt32;
  if (integer && (wanted == OdResBuf::kRtDouble || wanted == OdResBuf::kRtAngle || wanted == OdResBuf::kRtOrient))
    return OdResBuf::newRb(wanted, double(value->getInt32()));
  if (integer && (wanted == OdResBuf::kRtInt16 || wanted == OdResBuf::kRtInt32))
    return OdResBuf::newRb(wanted, value->getInt32());
  return value;
}

// The interface's form of a stored value: 5100, or -5001 for a kind it has none for.
int toInterface(OdResBuf& stored, CKrAPIImpl& api, zpt_resbufW* out)
{
  // The type code and the union member written must agree, since a reader picks the member by the
  // code. Strings are duplicated through the api object and belong to whoever receives the result.
  switch (stored.restype())
  {
  case 280: out->type = 5003; out->value.rvShort = stored.getInt8(); return kKrResultNormal;
  case 290: out->type = 5003; out->value.rvShort = stored.getBool() ? 1 : 0; return kKrResultNormal;
  case 330:
  {
    // An object goes out as the name of its symbol table record. A null id, or an object that is
    // no such record, gives an empty name rather than an error.
    OdDbObjectId id(stored.getObjectId());
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.isNull() ? OdDbObjectPtr() : id.openObject());
    const OdString name = record.isNull() ? OdString() : record->getName();
    out->type = 5005;
    out->value.rvString = api.string_duplicateW(name.c_str());
    return out->value.rvString ? kKrResultNormal : kKrResultError;
  }
  case OdResBuf::kRtDouble:
  case OdResBuf::kRtAngle:
  case OdResBuf::kRtOrient: out->type = 5001; out->value.rvReal = stored.getDouble(); return kKrResultNormal;
  case OdResBuf::kRtPoint2d:
  {
    const OdGePoint2d p = stored.getPoint2d();
    out->type = 5002;
    out->value.rvPoint[0] = p.x, out->value.rvPoint[1] = p.y, out->value.rvPoint[2] = 0;
    return kKrResultNormal;
  }
  case OdResBuf::kRtPoint3d:
  {
    const OdGePoint3d& p = stored.getPoint3d();
    out->type = 5009;
    out->value.rvPoint[0] = p.x, out->value.rvPoint[1] = p.y, out->value.rvPoint[2] = p.z;
    return kKrResultNormal;
  }
  case OdResBuf::kRtInt16: out->type = 5003; out->value.rvShort = stored.getInt16(); return kKrResultNormal;
  case OdResBuf::kRtInt32: out->type = 5010; out->value.rvLong = stored.getInt32(); return kKrResultNormal;
  case OdResBuf::kRtString:
    out->type = 5005;
    out->value.rvString = api.string_duplicateW(stored.getString().c_str());
    return out->value.rvString ? kKrResultNormal : kKrResultError;
  default: break;
  }
  if (stored.restype() != OdResBuf::kRtColor)
    return kKrResultError;
  const OdCmColor& color = stored.getColor();
  // By layer goes out as 256, by block as 0 and a colour index as itself, all of them shorts. A
  // true colour needs more bits and goes out as a long, so the type code tells it apart from an
  // index.
  switch (color.colorMethod())
  {
  case OdCmEntityColor::kByLayer: out->type = 5003; out->value.rvShort = 256; return kKrResultNormal;
  case OdCmEntityColor::kByBlock: out->type = 5003; out->value.rvShort = 0; return kKrResultNormal;
  case OdCmEntityColor::kByColor: out->type = 5010; out->value.rvLong = OdInt32(color.color()); return kKrResultNormal;
  case OdCmEntityColor::kByACI: out->type = 5003; out->value.rvShort = color.colorIndex(); return kKrResultNormal;
  default: return kKrResultError;
  }
}

// Finds a document without activating it. The number is taken as unsigned, so -1 is looked up as
// 65535. A document without a database counts as not found.
CKrDocument* documentNumbered(short number)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* manager = hub ? hub->GetKrDocumentManager() : nullptr;
  CKrDocument* document = manager ? manager->GetDocumentByKrNumber(OdUInt16(number)) : nullptr;
  return document && !document->GetKrDatabase().isNull() ? document : nullptr;
}

// The numbered document made the active one; null when it has no drawing.
CKrDocument* activated(short number)
{
  CKrDocument* document = documentNumbered(number);
  CKrDocumentManager* manager = document ? GetKrSystemServices()->GetKrDocumentManager() : nullptr;
  if (manager && manager->GetActiveDocument() != document)
    manager->SetActiveDocument(document);
  return document;
}

bool inModel(CKrDatabase* database) { return database->getActiveLayoutBTRId() == database->getModelSpaceId(); }
} // namespace

int CKrAPIImpl::zpt_setvarA(const char* name, const zpt_resbufA* value)
{
  ResetZPCERRNO();
  zpt_resbufW* wide = nullptr;
  if (value && ConvertToW(value, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_setvarW(Conv(name).c_str(), wide);
  zpt_relrbW(wide);
  return result;
}

// The read-only test, the mapping and the validator all come before StartUndo, so a refused value
// neither opens an undo step nor reaches the drawing.
int CKrAPIImpl::zpt_setvarW(const wchar_t* name, const zpt_resbufW* value)
{
  ResetZPCERRNO();
  OdResBufPtr given;
  const int converted = GetResBufDDW(value, given, 1);
  if (converted != kKrResultNormal)
    return converted;
  CKrDatabase* database = GetKrDatabase();
  if (!name || given.isNull() || !database)
    return kKrResultError;
  const OdString key = upper(name);
  OdSysVarInfoPtr info = odSysVarLookup(key);
  if (info.isNull())
    return kKrResultError;
  try
  {
    OdResBufPtr current = database->getSysVar(key);
    if (current.isNull())
      return kKrResultError;
    if (info->isReadOnly())
      return readOnlyRefused(key);
    OdResBufPtr wanted = nearKind(given, current);
    // A variable that stores an object (CTAB) takes its name: the name is
    // mapped to the object before the value's test.
    const bool byName = info->m_pMapTypeFn && wanted->restype() == OdResBuf::kRtString &&
                        current->restype() != OdResBuf::kRtString && current->restype() != OdResBuf::kRtColor;
    // Direction 1 maps the caller's form to the stored one; zpt_getvarW passes 0 for the way back.
    // The buffer is mapped in place, so the validator below gets the object and not its name.
    if (byName && info->m_pMapTypeFn(database, wanted.get(), 1) != eOk)
      return kKrResultError;
    QString reason;
    if (!CKrSetVarValidator::GetValidator()->IsValid(key, wanted.get(), database, &reason))
      return refusedWithReason(reason);
    // Other mapped variables are validated in the caller's form and mapped afterwards; byName
    // keeps a value from being mapped twice.
    if (info->m_pMapTypeFn && !byName)
    {
      if (current->restype() == OdResBuf::kRtColor && wanted->restype() == OdResBuf::kRtInt16)
      {
        // A colour index reaches the mapping function as text: 3 becomes "3".
        OdString text;
        text.format(L"%d", int(wanted->getInt16()));
        wanted = OdResBuf::newRb(OdResBuf::kRtString, text);
      }
      if (info->m_pMapTypeFn(database, wanted.get(), 1) != eOk)
        return kKrResultError;
    }
    // Setting the value a variable already has succeeds without an undo step. The comparison has
    // to follow the mapping, because only then are both sides in the stored form.
    if (*wanted == *current)
      return kKrResultNormal;
    StartUndo();
    database->setSysVar(key, wanted.get());
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

int CKrAPIImpl::readOnlyRefused(const OdString& name)
{
  // The nil code, not an error: a refusal the caller can tell apart.
  if (CKrSystemServices* hub = GetKrSystemServices())
  {
    const QString line = QCoreApplication::translate("CKrAPIImpl", "%1 is read only.\n");
    hub->WriteLine(CKrString(line.arg(QString::fromWCharArray(name.c_str()))), nullptr);
  }
  return 5019;
}

int CKrAPIImpl::refusedWithReason(const QString& reason)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(reason + QLatin1Char('\n')), nullptr);
  return kKrResultError;
}

int CKrAPIImpl::zpt_getvarA(const char* name, zpt_resbufA* value)
{
  ResetZPCERRNO();
  if (!value)
    return kKrResultError;
  zpt_resbufW wide{};
  const int result = zpt_getvarW(Conv(name).c_str(), &wide);
  if (result != kKrResultNormal)
    return result;
  const int back = ConvertToA(&wide, value);
  // The wide string was duplicated for this call by toInterface, so it is freed here whether or
  // not the conversion worked.
  if (wide.type == 5005)
    zpt_strfreeW(wide.value.rvString);
  value->next = nullptr;
  return back;
}

int CKrAPIImpl::zpt_getvarW(const wchar_t* name, zpt_resbufW* value)
{
  const OdString key = upper(name ? name : L"");
  // ERRNO is read as the call before left it
  if (key != L"ERRNO")
    ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database || !name || !value)
    return kKrResultError;
  OdSysVarInfoPtr info = odSysVarLookup(key);
  if (info.isNull())
    return kKrResultError;
  try
  {
    OdResBufPtr stored = database->getSysVar(key);
    if (stored.isNull())
      return kKrResultError;
    // Writable variables are mapped from the stored form to the caller's, the reverse of
    // zpt_setvarW; read-only ones skip this and go out as stored.
    if (!info->isReadOnly() && info->m_pMapTypeFn && info->m_pMapTypeFn(database, stored.get(), 0) != eOk)
      return kKrResultError;
    // Filled apart from the caller's buffer, so that a kind with no interface form leaves value
    // untouched. A string in it passes to the caller, who has to free it as zpt_getvarA does.
    zpt_resbufW result{};
    if (toInterface(*stored, *this, &result) != kKrResultNormal)
      return kKrResultError;
    value->type = result.type;
    value->value = result.value;
    value->next = nullptr;
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

namespace
{
// The camera zpt_set3dview gives a view: target, normalized direction
// towards the eye, up vector and field height.
struct Camera
{
  OdGePoint3d target;
  OdGeVector3d along, up;
  double height = 0.0;
};

// The eye is put one unit from the target, along being normalized. The width follows the view's
// present proportions: a field 40 wide and 20 high given height 10 becomes 20 wide. The field
// height must not be 0, which zpt_set3dview checks first.
void aimView(CKrView& view, const Camera& camera)
{
  const double width = camera.height * view.fieldWidth() / view.fieldHeight();
  view.setView(camera.target + camera.along, camera.target, camera.up, width, camera.height,
               view.isPerspective() ? CKrView::kPerspective : CKrView::kParallel);
}

// The turn of the up vector from the view's own up (the world Z axis seen
// along the direction, or Y in a plan view), counter-clockwise about the direction.
double twistOf(const Camera& camera)
{
  // x and y span the view plane as it stands without a twist. For the direction (0, 0, 1) the
  // cross product vanishes, so the X axis is used and y becomes the Y axis; an up vector of (-1,
  // 0, 0) then gives atan2(1, 0), a quarter turn.
  OdGeVector3d x = OdGeVector3d::kZAxis.crossProduct(camera.along);
  if (x.length() < 1e-10)
    x = OdGeVector3d::kXAxis;
  x.normalize();
  const OdGeVector3d y = camera.along.crossProduct(x);
  return std::atan2(y.crossProduct(camera.up).dotProduct(camera.along), y.dotProduct(camera.up));
}

// A tiled viewport that the display does not show keeps its view in its record.
bool aimRecord(const OdDbObjectId& id, const Camera& camera)
{
  OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(id.openObject(OdDb::kForWrite));
  if (record.isNull())
    return false;
  // Keeps the record's proportions: 20 wide and 10 high given height 5 becomes 10 wide. A record
  // without a height gets a square field.
  const double width = record->height() > 0 ? camera.height * record->width() / record->height() : camera.height;
  record->setViewDirection(camera.along);
  record->setTarget(camera.target);
  // The centre is measured in the view plane from the target, so the origin puts the target in the
  // middle of the viewport.
  record->setCenterPoint(OdGePoint2d());
  record->setHeight(camera.height);
  record->setWidth(width);
  record->setViewTwist(twistOf(camera));
  return true;
}
} // namespace

// The index names a tiled viewport of the model, numbered as zpt_setactvport
// numbers them; the one shown is the display's active view. On a sheet the
// display has one view, 0.
int CKrAPIImpl::zpt_set3dview(short document, short view, const zpt_point direction, const zpt_point up,
                              const zpt_point target, double height)
{
  ResetZPCERRNO();
  // Written as !(height > 0) so that a NaN is refused along with zero and negative heights.
  if (!direction || !up || !target || view < 0 || !(height > 0))
    return kKrResultError;
  Camera camera;
  camera.along = OdGeVector3d(direction[0], direction[1], direction[2]);
  if (camera.along.length() < 1e-10)
    return kKrResultError;
  camera.along.normalize();
  camera.target = OdGePoint3d(target[0], target[1], target[2]);
  camera.up = OdGeVector3d(up[0], up[1], up[2]).crossProduct(camera.along);
  camera.height = height;
  CKrDocument* numbered = documentNumbered(document);
  // The cross product vanishes when up is zero or parallel to the direction. Such a view has no
  // defined turn and is refused before anything is changed.
  if (!numbered || camera.up.isZeroLength())
    return kKrResultError;
  CKrDatabase* database = numbered->GetKrDatabase().get();
  OdDbObjectId current;
  // On a sheet the list stays empty, so the range check lets only 0 through and the display's view
  // is used. With three tiled viewports in the model, 0 to 2 pass.
  const std::vector<OdDbObjectId> tiled =
      inModel(database) ? KrTiledViewports(database, &current) : std::vector<OdDbObjectId>();
  const bool named = view < short(std::max<size_t>(tiled.size(), 1));
  if (!named)
    return kKrResultError;
  try
  {
    // A viewport that is not the current one is changed in its table record and returns without a
    // redraw; the current one goes on to the display's view below.
    if (!tiled.empty() && tiled[size_t(view)] != current)
      return aimRecord(tiled[size_t(view)], camera) ? kKrResultNormal : kKrResultError;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
  CKrDisplayDevice* device = numbered->GetKrDisplayDevice();
  CKrView* shown = device ? device->GetActiveView() : nullptr;
  if (!shown || shown->fieldHeight() <= 0)
    return kKrResultError;
  aimView(*shown, camera);
  numbered->Redraw();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_getactvport(short* document, short* viewport)
{
  ResetZPCERRNO();
  if (!document || !viewport)
    return kKrResultError;
  *document = -1;
  *viewport = -1;
  CKrDocument* own = GetKrDocument();
  CKrDatabase* database = GetKrDatabase();
  if (!own || !database)
    return kKrResultError;
  try
  {
    // CVPORT numbers the model's tiled viewports from 2, so 2 is handed out as 0 and 3 as 1; on a
    // sheet the number goes out unchanged.
    OdResBufPtr cvport = database->getSysVar(L"CVPORT");
    if (cvport.isNull())
      return kKrResultError;
    *document = short(own->GetKrNumber());
    // The same numbering as zpt_setactvport takes: in the model the first tiled viewport is 0.
    const short value = cvport->getInt16();
    *viewport = inModel(database) ? short(value - 2) : value;
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

// The document is activated first and stays active even if the CVPORT write then fails. In the
// model the shift undoes the one in zpt_getactvport: viewport 1 is written as 3.
int CKrAPIImpl::zpt_setactvport(short document, short viewport)
{
  ResetZPCERRNO();
  CKrDocument* numbered = activated(document);
  if (!numbered)
    return kKrResultError;
  CKrDatabase* database = numbered->GetKrDatabase().get();
  try
  {
    const short value = inModel(database) ? short(viewport + 2) : viewport;
    OdResBufPtr cvport = OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(value));
    database->setSysVar(L"CVPORT", cvport.get());
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}

int CKrAPIImpl::zpt_zoomext(short document, short)
{
  ResetZPCERRNO();
  CKrDocument* numbered = activated(document);
  CKrDisplayDevice* device = numbered ? numbered->GetKrDisplayDevice() : nullptr;
  CKrView* view = device ? device->GetActiveView() : nullptr;
  if (!view)
    return kKrResultError;
  OdGeBoundBlock3d extents;
  // When viewExtents answers false the view keeps its place, and the call still redraws and
  // succeeds. The factor 1.02 leaves 2 per cent of room around the drawing.
  if (view->viewExtents(extents))
    zoomToExtents(*view, extents, 1.02);
  numbered->Redraw();
  return kKrResultNormal;
}

// Fits the view around a box given in eye coordinates. The direction, the up vector and the
// projection stay; the centre and the field size change.
void CKrAPIImpl::zoomToExtents(CKrView& view, const OdGeBoundBlock3d& extents, double margin)
{
  OdGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  const OdGeMatrix3d toWorld = view.viewingMatrix().inverse();
  const OdGePoint3d centreEye((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  OdGePoint3d centre = centreEye;
  centre.transformBy(toWorld);
  // The target moves within the view plane; the line of sight stays.
  const OdGeVector3d sight = view.position() - view.target();
  const OdGeVector3d normal = sight.isZeroLength() ? OdGeVector3d::kZAxis : sight.normal();
  // Takes out the part of the move that runs along the line of sight. Without it the target, and
  // the eye with it, would shift in depth to the middle of the box.
  centre -= normal * normal.dotProduct(centre - view.target());
  // A box that is flat or a single point has no width or height; the floor of 1e-9 keeps the
  // division below from a zero.
  double width = std::max(high.x - low.x, 1e-9) * margin;
  double height = std::max(high.y - low.y, 1e-9) * margin;
  const double aspect = view.fieldHeight() > 0 ? view.fieldWidth() / view.fieldHeight() : 1.0;
  // One side is enlarged to the view's proportions so that the whole box fits: 200 by 50 with a
  // margin of 1.02 is 204 by 51, and a view of aspect 2 gets 204 by 102.
  if (width / height > aspect)
    height = width / aspect;
  else
    width = height * aspect;
  view.setView(centre + sight, centre, view.upVector(), width, height,
               view.isPerspective() ? CKrView::kPerspective : CKrView::kParallel);
}

int CKrAPIImpl::zpt_setviewA(const zpt_resbufA* view, int viewport)
{
  ResetZPCERRNO();
  zpt_resbufW* wide = nullptr;
  if (view && ConvertToW(view, &wide) != kKrResultNormal)
    return kKrResultError;
  const int result = zpt_setviewW(wide, viewport);
  zpt_relrbW(wide);
  return result;
}

int CKrAPIImpl::zpt_setviewW(const zpt_resbufW* view, int viewport)
{
  ResetZPCERRNO();
  CKrDatabase* database = GetKrDatabase();
  if (!database)
    return kKrResultError;
  // The entry of type 70 decides whether the view is a sheet's, so a list without one is refused,
  // as is a null list.
  const zpt_resbufW* flags = view;
  while (flags && flags->type != 70)
    flags = flags->next;
  if (!flags)
    return kKrResultError;
  // A sheet's view only on a sheet; a viewport other than the current one only in tiled model space.
  const bool tiled = database->getTILEMODE();
  // The value 1 needs TILEMODE off and other values need it on: 1 in tiled space ends here, and so
  // does 0 on a sheet.
  if ((flags->value.rvShort == 1) == tiled)
    return kKrResultError;
  if (viewport < -1 || viewport > 3 || (viewport != 0 && !tiled))
    return kKrResultError;
  short document = 0, current = 0;
  // Asked before the table is changed, so a failure here leaves the view records alone. The
  // document number is what zpt_setactvport needs later.
  const int found = zpt_getactvport(&document, &current);
  if (found != kKrResultNormal)
    return found;
  if (zpt_tblmodW(view) != kKrResultNormal)
    return kKrResultError;
  if (viewport >= 0)
    zpt_setactvport(document, short(viewport));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_setcursor(short document, void*)
{
  // The cursor itself cannot be set here; the document still becomes the active one.
  ResetZPCERRNO();
  // Called for its effect alone; the answer is an error whether or not the document was found.
  activated(document);
  return kKrResultError;
}

int CKrAPIImpl::zpt_getcursor(short document, void*)
{
  ResetZPCERRNO();
  documentNumbered(document);
  return kKrResultError;
}
