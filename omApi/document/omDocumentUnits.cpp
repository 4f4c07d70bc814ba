// The drawing's units for add-ins (base angle, length and angle units and
// precisions, insertion units, dimension scale), and its display: rebuild
// and pan.
#include "omDocument_o.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSetVarValidator.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrView.h>

#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <cmath>

namespace
{
// INSUNITS of each scale unit, by the scale unit's value.
const int kInsertionUnits[] = {0, 5, 14, 17, 16, 7, 6, 13, 4, 12, 2, 1, 8, 3, 10, 11, 18, 19, 9, 20};
const int kScaleUnitCount = sizeof kInsertionUnits / sizeof kInsertionUnits[0];
// LUNITS of each length type 1 to 5.
const int kLengthUnits[] = {0, 4, 2, 3, 5, 1};

// A header variable as a number; false when the drawing has none of that name.
bool readNumber(OdDbDatabase* database, const wchar_t* name, double* value)
{
  try
  {
    OdResBufPtr rb = database->getSysVar(OdString(name));
    if (rb.isNull())
      return false;
    const int code = rb->restype();
    if (code == OdResBuf::kRtInt16)
      *value = rb->getInt16();
    else if (code == 5010)
      *value = rb->getInt32();
    else
      *value = rb->getDouble();
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

// Writes header variables in order; false, with nothing written, when the
// variable test refuses any of them (a kit refusal after that ends it too).
bool writeValues(OdDbDatabase* database, std::initializer_list<std::pair<const wchar_t*, OdResBufPtr>> values)
{
  for (const auto& value : values)
    if (!CKrSetVarValidator::GetValidator()->IsValid(OdString(value.first), value.second.get(), database))
      return false;
  try
  {
    for (const auto& value : values)
      database->setSysVar(OdString(value.first), value.second.get());
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}

OdResBufPtr int16(int value) { return OdResBuf::newRb(OdResBuf::kRtInt16, static_cast<OdInt32>(value)); }
OdResBufPtr real(double value) { return OdResBuf::newRb(OdResBuf::kRtDouble, value); }
} // namespace

int omDocument_o::GetBaseAngle(double* angle, bool* clockwise)
{
  OdDbDatabase* database = GetKrDatabase();
  double direction = 0;
  if (angle == nullptr || clockwise == nullptr || database == nullptr || !readNumber(database, L"ANGBASE", angle) ||
      !readNumber(database, L"ANGDIR", &direction))
    return 0;
  *clockwise = direction != 0;
  return 1;
}

int omDocument_o::SetBaseAngle(double angle, bool clockwise)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr || !std::isfinite(angle))
    return 0;
  return writeValues(database, {{L"ANGBASE", real(angle)}, {L"ANGDIR", int16(clockwise ? 1 : 0)}}) ? 1 : 0;
}

// A stored LUNITS outside 1 to 5 reads as scientific (5).
int omDocument_o::GetLengthUnitExpression(omLengthType_e* type, omUnitPrecision_e* precision)
{
  OdDbDatabase* database = GetKrDatabase();
  double units = 0, places = 0;
  if (type == nullptr || precision == nullptr || database == nullptr || !readNumber(database, L"LUNITS", &units) ||
      !readNumber(database, L"LUPREC", &places))
    return 0;
  int found = 5;
  for (int kind = 1; kind <= 5; ++kind)
    if (kLengthUnits[kind] == static_cast<int>(units))
      found = kind;
  *type = static_cast<omLengthType_e>(found);
  *precision = static_cast<omUnitPrecision_e>(static_cast<int>(places));
  return 1;
}

// A length type outside 1 to 5 is written as decimal.
int omDocument_o::SetLengthUnitExpression(omLengthType_e type, omUnitPrecision_e precision)
{
  OdDbDatabase* database = GetKrDatabase();
  const int kind = static_cast<int>(type);
  if (database == nullptr)
    return 0;
  const int units = kind >= 1 && kind <= 5 ? kLengthUnits[kind] : 2;
  return writeValues(database, {{L"LUNITS", int16(units)}, {L"LUPREC", int16(static_cast<int>(precision))}}) ? 1 : 0;
}

int omDocument_o::GetAngleUnitExpression(omAngleType_e* type, omUnitPrecision_e* precision)
{
  OdDbDatabase* database = GetKrDatabase();
  double units = 0, places = 0;
  if (type == nullptr || precision == nullptr || database == nullptr || !readNumber(database, L"AUNITS", &units) ||
      !readNumber(database, L"AUPREC", &places))
    return 0;
  *type = static_cast<omAngleType_e>(static_cast<int>(units) + 1);
  *precision = static_cast<omUnitPrecision_e>(static_cast<int>(places));
  return 1;
}

int omDocument_o::SetAngleUnitExpression(omAngleType_e type, omUnitPrecision_e precision)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr)
    return 0;
  return writeValues(database, {{L"AUNITS", int16(static_cast<int>(type) - 1)},
                                {L"AUPREC", int16(static_cast<int>(precision))}})
             ? 1
             : 0;
}

// An INSUNITS without a scale unit (15, or beyond the table) reads as inches.
int omDocument_o::get_ScaleUnit(omScaleUnit_e* unit)
{
  OdDbDatabase* database = GetKrDatabase();
  double stored = 0;
  if (unit == nullptr || database == nullptr || !readNumber(database, L"INSUNITS", &stored))
    return 0;
  int found = 11;
  for (int i = 0; i < kScaleUnitCount; ++i)
    if (kInsertionUnits[i] == static_cast<int>(stored))
      found = i;
  *unit = static_cast<omScaleUnit_e>(found);
  return 1;
}

// A scale unit outside the table (a negative one too) is written as inches.
int omDocument_o::put_ScaleUnit(omScaleUnit_e unit)
{
  OdDbDatabase* database = GetKrDatabase();
  const unsigned int value = static_cast<unsigned int>(unit);
  if (database == nullptr)
    return 0;
  const int units = value < static_cast<unsigned int>(kScaleUnitCount) ? kInsertionUnits[value] : 1;
  return writeValues(database, {{L"INSUNITS", int16(units)}}) ? 1 : 0;
}

int omDocument_o::get_DimensionScale(double* scale)
{
  OdDbDatabase* database = GetKrDatabase();
  if (scale == nullptr || database == nullptr || !readNumber(database, L"DIMSCALE", scale))
    return 0;
  return 1;
}

int omDocument_o::put_DimensionScale(double scale)
{
  OdDbDatabase* database = GetKrDatabase();
  if (database == nullptr || !std::isfinite(scale))
    return 0;
  return writeValues(database, {{L"DIMSCALE", real(scale)}}) ? 1 : 0;
}

// The active view is brought up to date at once; a rebuild that names no
// view marks the whole picture out of date, to be built again when painted.
int omDocument_o::Rebuild(omRebuildType_e type)
{
  CKrDisplayDevice* device = m_host != nullptr ? m_host->GetKrDisplayDevice() : nullptr;
  if (m_host == nullptr)
    return 0;
  if (device == nullptr)
    return 1;
  if (static_cast<int>(type) == 0)
  {
    device->RefreshGraphics();
    device->UpdateView();
  }
  else
    device->Invalidate(true);
  return 1;
}

// Moves the active document's view (whichever document this is) so that its
// drawing moves by (x, y) on the screen.
int omDocument_o::Pan(double x, double y)
{
  CKrDocumentManager* manager = GetKrSystemServices() != nullptr ? GetKrSystemServices()->GetKrDocumentManager() : nullptr;
  CKrDocument* active = manager != nullptr ? manager->GetActiveDocument() : nullptr;
  CKrView* view = active != nullptr ? active->GetActiveKrView() : nullptr;
  if (view == nullptr || !std::isfinite(x) || !std::isfinite(y))
    return 0;
  const OdGeVector3d up = view->upVector().normal();
  const OdGeVector3d right = up.crossProduct((view->position() - view->target()).normal());
  const OdGeVector3d shift = right * -x + up * -y;
  view->setView(view->position() + shift, view->target() + shift, view->upVector(), view->fieldWidth(),
                view->fieldHeight(), view->isPerspective() ? CKrView::kPerspective : CKrView::kParallel);
  return 1;
}
