/*
 * Reads and edits one multiline style of a drawing, the record behind a single wrapper. Nearly
 * every method passes a lambda to get or set, which hand it the opened record; edits of a single
 * line go through changeLine, which reads all its values, changes one and writes them back.
 * Colours enter and leave as omColor_o wrappers, and line type names are first looked up in the
 * drawing's line type table. Rename and Activate work outside that pattern, because they also
 * touch the style dictionary or the database. Methods answer 1 for success and 0 for a refusal or
 * failure.
 */
#include "omRichLineStyle_o.h"

#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include "object/omWrapperLookup.h"

#include <kit/DbLinetypeTable.h>

namespace
{
// Rename asks this of both the new name and the current one, so "standard" and "Standard" are
// protected alike.
bool isStandard(const QString& name)
{
  return name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0;
}

// The wrapper's parent is the application, not the style. A changed colour reaches the style
// through SetLineColor or put_Color.
omColor_o* newColour(const OdCmColor& colour)
{
  omColor_o* value = new omColor_o(omWrapperLinks::application());
  value->SetOdColor(colour);
  return value;
}
} // namespace

omRichLineStyle_o::omRichLineStyle_o(omObject* parent, const OdDbObjectId& id) : omRichLineStyle_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(40));
}

int omRichLineStyle_o::get_Name(QString* out)
{
  // A wrapper without a database is turned away before get tries the record.
  if (out == nullptr || GetKrDatabase() == nullptr)
    return 0;
  return get(out, [](OdDbObject* e) { return CKrString(static_cast<OdDbMlineStyle*>(e)->name()).toQString(); });
}

// The result starts as 3, so each early return and each caught kit error leaves it there; 2 means
// the name is taken and 1 that the style was renamed. With styles A and B, renaming A to B gives 2
// and returns 0. Renaming A to A also gives 2, because the lookup finds the style itself.
int omRichLineStyle_o::Rename(const QString& name, omCreateObjectResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  OdDbDatabase* database = GetKrDatabase();
  if (isStandard(name) || database == nullptr)
    return 0;
  try
  {
    OdDbMlineStylePtr style = openRecord(true);
    if (style.isNull() || isStandard(CKrString(style->name()).toQString()))
      return 0;
    // The name is kept twice, in the style and as its key in this dictionary, so the dictionary is
    // opened for writing too. A failed open or cast leaves a null pointer, which the next test
    // catches.
    OdDbDictionaryPtr dictionary =
        OdDbDictionary::cast(database->getMLStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return 0;
    const OdString newName = CKrString(name).toOdString();
    if (!OdDbMlineStyle::cast(dictionary->getAt(newName, OdDb::kForRead).get()).isNull())
    {
      *result = static_cast<omCreateObjectResult_e>(2);
      return 0;
    }
    // The old name has to be read before setName overwrites it: the dictionary entry is still
    // filed under it and is found by it below.
    const OdString oldName = style->name();
    style->setName(newName);
    dictionary->setName(oldName, newName);
  }
  catch (const OdError&)
  {
    return 0;
  }
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

int omRichLineStyle_o::Activate()
{
  OdDbDatabase* database = GetKrDatabase();
  if (GetObjectId().isNull() || database == nullptr)
    return 0;
  try
  {
    // Makes this style the drawing's current multiline style. A kit error thrown here becomes a
    // plain 0.
    database->setCMLSTYLE(GetObjectId());
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// The kit writes offset, colour and line type of a line together, so all three are read first,
// change alters the one it cares about, and the others go back as they were. If change answers
// false, nothing is written. In a style of two lines the indices 0 and 1 are accepted, and 2 ends
// with eInvalidIndex.
template <class Change>
int omRichLineStyle_o::changeLine(long index, Change change)
{
  return set([&](OdDbObject* e) {
    OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
    // The test is made on the long, before the casts to int below, so a huge index cannot be cut
    // down to a valid one.
    if (index < 0 || index >= style->numElements())
      return eInvalidIndex;
    double offset = 0;
    OdCmColor colour;
    OdString lineType;
    style->getElementAt(static_cast<int>(index), offset, colour, lineType);
    if (!change(offset, colour, lineType))
      return eInvalidInput;
    style->setElement(static_cast<int>(index), offset, colour, lineType);
    return eOk;
  });
}

int omRichLineStyle_o::GetLineOffset(long index, double* out)
{
  if (out == nullptr)
    return 0;
  // get stores the lambda's answer here. It stays 0 when the record cannot be read and becomes 0
  // for a bad index, so done, not the result of get, tells whether a line was found.
  int done = 0;
  get(&done, [&](OdDbObject* e) {
    OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
    if (index < 0 || index >= style->numElements())
      return 0;
    OdCmColor colour;
    OdString lineType;
    style->getElementAt(static_cast<int>(index), *out, colour, lineType);
    return 1;
  });
  return done;
}

int omRichLineStyle_o::SetLineOffset(long index, double offset)
{
  // NaN and both infinities are refused before the record is opened.
  if (!std::isfinite(offset))
    return 0;
  // The comma expression stores the offset and then yields true, which tells changeLine to write
  // the line back.
  return changeLine(index, [&](double& value, OdCmColor&, OdString&) { return value = offset, true; });
}

int omRichLineStyle_o::GetLineColor(long index, omColor** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  int done = 0;
  // Kept outside the lambda so that the wrapper is made only after a successful read; otherwise
  // out stays null.
  OdCmColor colour;
  get(&done, [&](OdDbObject* e) {
    OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
    if (index < 0 || index >= style->numElements())
      return 0;
    double offset = 0;
    OdString lineType;
    style->getElementAt(static_cast<int>(index), offset, colour, lineType);
    return 1;
  });
  if (done == 1)
    *out = newColour(colour);
  return done;
}

int omRichLineStyle_o::SetLineColor(long index, omColor* colour)
{
  // The cast gives null both for a null argument and for a colour of another implementation, so
  // one test refuses both.
  omColor_o* value = dynamic_cast<omColor_o*>(colour);
  if (value == nullptr)
    return 0;
  return changeLine(index, [&](double&, OdCmColor& kit, OdString&) { return kit = value->GetOdColor(), true; });
}

// The record's own spelling of a line type name the drawing has, or empty.
OdString omRichLineStyle_o::lineStyleName(const QString& name)
{
  // Each miss ends as an empty string: without a database the id is null, a null id opens no
  // record, and the cast of nothing is null. Callers therefore need only test for empty.
  OdDbDatabase* database = GetKrDatabase();
  const OdDbObjectId id = database != nullptr ? recordIdIn(database->getLinetypeTableId(), name) : OdDbObjectId();
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(id.openObject().get());
  return record.isNull() ? OdString() : record->getName();
}

int omRichLineStyle_o::GetLineStyle(long index, QString* out)
{
  if (out == nullptr)
    return 0;
  *out = QString();
  int done = 0;
  OdString lineType;
  get(&done, [&](OdDbObject* e) {
    OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
    if (index < 0 || index >= style->numElements())
      return 0;
    double offset = 0;
    OdCmColor colour;
    style->getElementAt(static_cast<int>(index), offset, colour, lineType);
    return 1;
  });
  // The name stored in the line is looked up again, so the caller gets the table's spelling. A
  // line whose type is not in the table answers 0 with an empty text.
  const OdString found = done == 1 ? lineStyleName(CKrString(lineType).toQString()) : OdString();
  if (found.isEmpty())
    return 0;
  *out = CKrString(found).toQString();
  return 1;
}

int omRichLineStyle_o::SetLineStyle(long index, const QString& name)
{
  // Resolved before the style is opened; an unknown name changes nothing, and a known one is
  // stored in the table's spelling rather than the caller's.
  const OdString found = lineStyleName(name);
  if (found.isEmpty())
    return 0;
  return changeLine(index, [&](double&, OdCmColor&, OdString& lineType) { return lineType = found, true; });
}

int omRichLineStyle_o::AddLine(double offset, omColor* colour, const QString& lineStyleName)
{
  omColor_o* value = dynamic_cast<omColor_o*>(colour);
  if (value == nullptr || !std::isfinite(offset))
    return 0;
  // The parameter lineStyleName hides the method of the same name, so this-> is needed to call it.
  const OdString found = this->lineStyleName(lineStyleName);
  if (found.isEmpty())
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbMlineStyle*>(e)->addElement(offset, value->GetOdColor(), found);
    return eOk;
  });
}

int omRichLineStyle_o::DeleteLine(long index)
{
  return set([&](OdDbObject* e) {
    OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
    // The count is known only with the record open, so the range is tested inside the lambda; the
    // error code makes set report a failure.
    if (index < 0 || index >= style->numElements())
      return eInvalidIndex;
    style->removeElementAt(static_cast<int>(index));
    return eOk;
  });
}

int omRichLineStyle_o::get_Color(omColor** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdCmColor colour;
  if (get(&colour, [](OdDbObject* e) {
        OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
        // An unfilled style is reported as a colour of method kNone, which put_Color takes as the
        // order to switch the fill off, so a value read here can be written back unchanged.
        OdCmColor none;
        none.setColorMethod(OdCmEntityColor::kNone);
        return style->filled() ? style->fillColor() : none;
      }) == 0)
    return 0;
  *out = newColour(colour);
  return 1;
}

int omRichLineStyle_o::put_Color(omColor* colour)
{
  omColor_o* value = dynamic_cast<omColor_o*>(colour);
  if (value == nullptr)
    return 0;
  const OdCmColor kit = value->GetOdColor();
  return set([&](OdDbObject* e) {
    OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
    // No colour only clears the fill flag and leaves the stored fill colour alone. Another colour
    // is stored and the fill switched on with it, since a colour alone would not show.
    if (kit.isNone())
      style->setFilled(false);
    else
    {
      style->setFillColor(kit);
      style->setFilled(true);
    }
    return eOk;
  });
}

int omRichLineStyle_o::put_AngleStart(double angle)
{
  // Only an exact zero is caught, and -0.0 compares equal to it; a tiny angle such as 0.000001
  // goes on to the kit.
  if (angle == 0.0)
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbMlineStyle*>(e)->setStartAngle(angle);
    return eOk;
  });
}

int omRichLineStyle_o::put_AngleEnd(double angle)
{
  if (angle == 0.0)
    return 0;
  return set([&](OdDbObject* e) {
    static_cast<OdDbMlineStyle*>(e)->setEndAngle(angle);
    return eOk;
  });
}

// The shared reader of the six cap and arc properties: each passes its own bit, and a nonzero mask
// result means on.
int omRichLineStyle_o::flag(bool* out, int bit)
{
  return get(out, [&](OdDbObject* e) { return (static_cast<OdDbMlineStyle*>(e)->flags() & bit) != 0; });
}

int omRichLineStyle_o::setFlag(bool on, int bit)
{
  // Switching off is answered with 0 before the record is opened, so a cap that is on stays on.
  if (!on)
    return 0;
  return set([&](OdDbObject* e) {
    OdDbMlineStyle* style = static_cast<OdDbMlineStyle*>(e);
    // The OR keeps the other caps: flags 1 with bit 64 become 65, and setting the bit again
    // changes nothing. It yields an int, hence the cast back to the kit's 16-bit type.
    style->setFlags(static_cast<OdInt16>(style->flags() | bit));
    return eOk;
  });
}
