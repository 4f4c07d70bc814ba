/*
 * Reads and edits one text style record of a drawing. Property methods check their argument and
 * then pass get or set a lambda that works on the opened record. Rename also asks the text style
 * manager of the parent document whether the new name is free, and Activate writes the record's id
 * to the database as the current style. A return of 1 means done and 0 refused or failed.
 */
#include "omTextStyle_o.h"

#include "object/omWrapperLookup.h"

#include <cmath>

namespace
{
// In radians, the unit put_Angle compares in: 85 * pi / 180.
const double kMostOblique = 1.4835298641951802;  // 85 degrees
} // namespace

omTextStyle_o::omTextStyle_o(omObject* parent, const OdDbObjectId& id) : omTextStyle_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(35));
}

int omTextStyle_o::get_Name(QString* out)
{
  return get(out,
             [](OdDbObject* e) { return CKrString(static_cast<OdDbTextStyleTableRecord*>(e)->getName()).toQString(); });
}

// The result starts as 3 and keeps that value on every failure but a taken name, which gives 2;
// success gives 1. Without a parent document there is no manager to ask, and the rename is
// refused.
int omTextStyle_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  omDocument* document = dynamic_cast<omDocument*>(getOmParent());
  omTextStyleManager* manager = nullptr;
  if (document == nullptr || document->GetTextStyleManager(&manager) != 1 || manager == nullptr)
    return 0;
  omTextStyle* existing = nullptr;
  // GetTextStyle answers 1 for a shape-file record as well, with existing left null. The return
  // value is tested rather than the pointer, so such a name counts as taken too. The style's own
  // current name is found in the same way and gives 2.
  if (manager->GetTextStyle(name, &existing) == 1)
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return 0;
  }
  const int renamed = set([&](OdDbObject* e) {
    OdDbTextStyleTableRecord* record = static_cast<OdDbTextStyleTableRecord*>(e);
    if (record->getName() == OdString(L"Standard"))  // the standard style keeps its name
      return eInvalidInput;
    record->setName(CKrString(name).toOdString());
    return eOk;
  });
  if (renamed == 1)
    *result = static_cast<omCreateObjectResult_e>(1);
  return renamed;
}

int omTextStyle_o::Activate()
{
  OdDbDatabase* database = GetKrDatabase();
  // Opening the record first makes sure that the id still leads to one before it becomes the
  // current style.
  if (dynamic_cast<omWrapperHome*>(getOmParent()) == nullptr || database == nullptr || openRecord(false).isNull())
    return 0;
  try
  {
    database->setTEXTSTYLE(GetObjectId());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omTextStyle_o::put_Angle(double angle)
{
  // Both limits are allowed themselves: 1.48 is accepted, while 1.5, about 86 degrees, is refused.
  if (angle < -kMostOblique || angle > kMostOblique)
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbTextStyleTableRecord*>(e)->setObliquingAngle(angle);
    return eOk;
  });
}

int omTextStyle_o::put_Height(double height)
{
  // Zero is accepted; for a text style it means that the height is not fixed by the style.
  if (height < 0.0)
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbTextStyleTableRecord*>(e)->setTextSize(height);
    return eOk;
  });
}

int omTextStyle_o::put_Spacing(double factor)
{
  return set([&](OdDbObject* e) {
    // Written as a negated comparison so that NaN is refused along with zero and negative factors.
    if (!(factor > 0.0))
      return eInvalidInput;
    static_cast<OdDbTextStyleTableRecord*>(e)->setXScale(factor);
    return eOk;
  });
}

int omTextStyle_o::get_TextStyleFontType(omTextStyleFontType_e* out)
{
  return get(out, [](OdDbObject* e) {
    OdDbTextStyleTableRecord* record = static_cast<OdDbTextStyleTableRecord*>(e);
    // 1 is an ordinary text style, 2 a shape file without a big font and 3 a shape file with one.
    // The big font name is looked at only for shape files, so an ordinary style with a big font
    // still answers 1.
    const int type = !record->isShapeFile() ? 1 : record->bigFontFileName().isEmpty() ? 2 : 3;
    return static_cast<omTextStyleFontType_e>(type);
  });
}

int omTextStyle_o::GetFontParameters(QString* typeface, bool* bold, bool* italic, long* charset, long* pitchAndFamily)
{
  if (typeface == nullptr || bold == nullptr || italic == nullptr || charset == nullptr || pitchAndFamily == nullptr)
    return 0;
  // Set to 1 by the lambda's answer once the font has been read; it stays 0 if the record could
  // not be opened.
  int done = 0;
  get(&done, [&](OdDbObject* e) {
    OdString face;
    // The kit fills int references while the caller has longs, so both numbers pass through these
    // two.
    int set = 0, pitch = 0;
    static_cast<OdDbTextStyleTableRecord*>(e)->font(face, *bold, *italic, set, pitch);
    *typeface = CKrString(face).toQString();
    *charset = set;
    *pitchAndFamily = pitch;
    return 1;
  });
  return done;
}

int omTextStyle_o::SetFontParameters(const QString& typeface, bool bold, bool italic, long charset, long pitchAndFamily)
{
  return set([&](OdDbObject* e) {
    // Charset and pitch are narrowed to the int the kit takes, the reverse of the widening in
    // GetFontParameters.
    static_cast<OdDbTextStyleTableRecord*>(e)->setFont(CKrString(typeface).toOdString(), bold, italic,
                                                        static_cast<int>(charset), static_cast<int>(pitchAndFamily));
    return eOk;
  });
}
