// The view manager and the background wrappers.
#include "omCoordinateSystems.h"
#include "omDocument_o.h"
#include "omNamedViews.h"
#include "blocks/omSheet_o.h"
#include "object/omWrapperLookup.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrString.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayout.h>
#include <kit/DbViewport.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>

// Reads a background colour through the kit getter it is given and wraps it in a new colour
// object. The out value is nulled first, so a failed call does not leave an old pointer behind.
template <class I, class Kit, int Type>
int omBackground_o<I, Kit, Type>::readColour(omColor** out, OdCmEntityColor (Kit::*get)() const)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdSmartPtr<Kit> object = this->getObjectPtr(false, false);
  if (object.isNull())
    return 0;
  const OdCmEntityColor colour = (object.get()->*get)();
  omColor_o* value = new omColor_o(omWrapperLinks::application());
  OdCmColor rgb;
  // Red, green and blue are taken only from a colour stored by value. Any other kind, such as a
  // middle colour of none, comes back as 0, 0, 0.
  rgb.setRGB(colour.isByColor() ? colour.red() : 0, colour.isByColor() ? colour.green() : 0,
             colour.isByColor() ? colour.blue() : 0);
  value->SetOdColor(rgb);
  *out = value;
  return 1;
}

namespace
{
// The colour's red, green and blue as the kit's colour by value.
bool rgbOf(omColor* colour, OdCmEntityColor& result)
{
  long red = 0, green = 0, blue = 0;
  // The result is written only when the three values could be read. CreateGradientBackground
  // relies on that for its preset middle colour.
  if (colour == nullptr || colour->GetRGB(&red, &green, &blue) != 1)
    return false;
  // Keeps the low eight bits of a component, so 300 becomes 44 rather than 255.
  result = OdCmEntityColor(OdUInt8(red & 0xFF), OdUInt8(green & 0xFF), OdUInt8(blue & 0xFF));
  return true;
}
} // namespace

// The colour is converted before write() is called, so a null or unreadable one is refused without
// touching the background.
template <class I, class Kit, int Type>
int omBackground_o<I, Kit, Type>::writeColour(omColor* colour, void (Kit::*set)(const OdCmEntityColor&))
{
  OdCmEntityColor value;
  if (!rgbOf(colour, value))
    return 0;
  return write([&](Kit* object) { (object->*set)(value); });
}

int omSolidBackground_o::get_Color(omColor** out) { return readColour(out, &OdDbSolidBackground::colorSolid); }
int omSolidBackground_o::put_Color(omColor* c) { return writeColour(c, &OdDbSolidBackground::setColorSolid); }

int omGradientBackground_o::get_TopColor(omColor** out) { return readColour(out, &OdDbGradientBackground::colorTop); }
int omGradientBackground_o::put_TopColor(omColor* c) { return writeColour(c, &OdDbGradientBackground::setColorTop); }
int omGradientBackground_o::get_MiddleColor(omColor** out)
{
  return readColour(out, &OdDbGradientBackground::colorMiddle);
}
int omGradientBackground_o::put_MiddleColor(omColor* c)
{
  return writeColour(c, &OdDbGradientBackground::setColorMiddle);
}
int omGradientBackground_o::get_BottomColor(omColor** out)
{
  return readColour(out, &OdDbGradientBackground::colorBottom);
}
int omGradientBackground_o::put_BottomColor(omColor* c)
{
  return writeColour(c, &OdDbGradientBackground::setColorBottom);
}
int omGradientBackground_o::get_UseTwoColors(bool* out)
{
  // The two-colour state has no flag of its own: it is read from a middle colour of none, which is
  // what put_UseTwoColors and CreateGradientBackground store for it.
  return read(out, [](OdDbGradientBackground* g) { return g->colorMiddle().isNone(); });
}

// False has no middle colour to go back to: it is refused.
int omGradientBackground_o::put_UseTwoColors(bool two)
{
  if (!two)
    return 0;
  return write([](OdDbGradientBackground* g) { g->setColorMiddle(OdCmEntityColor(OdCmEntityColor::kNone)); });
}
int omGradientBackground_o::get_Angle(double* out)
{
  return read(out, [](OdDbGradientBackground* g) { return g->rotation(); });
}
int omGradientBackground_o::put_Angle(double angle)
{
  // NaN and the infinities are refused before the object is written.
  return std::isfinite(angle) ? write([&](OdDbGradientBackground* g) { g->setRotation(angle); }) : 0;
}

int omImageBackground_o::get_FileName(QString* out)
{
  return read(out, [](OdDbImageBackground* i) { return CKrString(i->imageFilename()).toQString(); });
}
int omImageBackground_o::put_FileName(const QString& name)
{
  return write([&](OdDbImageBackground* i) { i->setImageFilename(CKrString(name).toOdString()); });
}
int omImageBackground_o::get_Position(omImageBackgroundPosition_e* out)
{
  return read(out, [](OdDbImageBackground* i) {
    // Tiling is tested first: a background with both flags on reports 2, one that just fits the
    // screen reports 1, and one with neither reports 0.
    return static_cast<omImageBackgroundPosition_e>(i->useTiling() ? 2 : i->fitToScreen() ? 1 : 0);
  });
}
int omImageBackground_o::put_Position(omImageBackgroundPosition_e position)
{
  const int value = static_cast<int>(position);
  // Values outside 0 to 2 are refused here, so the last branch below can take whatever is left as
  // 2.
  if (value < 0 || value > 2)
    return 0;
  return write([&](OdDbImageBackground* i) {
    if (value == 0)
      i->setUseTiling(false), i->setFitToScreen(false);
    else if (value == 1)
      i->setFitToScreen(true);
    else
      i->setUseTiling(true);
  });
}

// Writes a getter and a setter for one double of the image background. The setter refuses NaN and
// the infinities, and the four uses below differ just in the names of the members and kit calls.
#define IMAGE_VALUE(Getter, Setter, kitGet, kitSet)                                            \
  int omImageBackground_o::Getter(double* out)                                                 \
  {                                                                                            \
    return read(out, [](OdDbImageBackground* i) { return i->kitGet(); });                      \
  }                                                                                            \
  int omImageBackground_o::Setter(double value)                                                \
  {                                                                                            \
    return std::isfinite(value) ? write([&](OdDbImageBackground* i) { i->kitSet(value); }) : 0; \
  }
IMAGE_VALUE(get_OffsetX, put_OffsetX, xOffset, setXOffset)
IMAGE_VALUE(get_OffsetY, put_OffsetY, yOffset, setYOffset)
IMAGE_VALUE(get_ScaleX, put_ScaleX, xScale, setXScale)
IMAGE_VALUE(get_ScaleY, put_ScaleY, yScale, setYScale)

omViewManager_o::omViewManager_o(omObject* document)
{
  setOmParent(document);
  setOmType(static_cast<omObjectType_e>(82));
}

// Gives null for a document without a database too. Callers that have checked the result can
// therefore use GetKrDatabase() without a second check.
omDocument_o* omViewManager_o::document()
{
  omDocument_o* owner = dynamic_cast<omDocument_o*>(getOmParent());
  return owner != nullptr && owner->GetKrDatabase() != nullptr ? owner : nullptr;
}

namespace
{
// Accepts a null document and gives a null table for it, so callers can test the table alone. The
// default mode is for reading; adding or removing a view asks for writing.
OdDbViewTablePtr viewTable(omDocument_o* document, OdDb::OpenMode mode = OdDb::kForRead)
{
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  return database == nullptr ? OdDbViewTablePtr()
                             : OdDbViewTable::cast(database->getViewTableId().openObject(mode).get());
}

// The host's database class is asked directly when the database is one. Otherwise TILEMODE
// answers, which is true while the model tab is current. The pointer must not be null.
bool modelIsCurrent(OdDbDatabase* database)
{
  CKrDatabase* host = dynamic_cast<CKrDatabase*>(database);
  return host != nullptr ? host->IsModelLayoutActive() : database->getTILEMODE();
}

int nameList(omDocument_o* document, QList<QString*>* list, bool sheets)
{
  if (list == nullptr)
    return 0;
  // The list is emptied before the table is opened, so a failure there leaves it empty. A record
  // that cannot be read stops the walk with 0 and leaves the names found so far.
  list->clear();
  OdDbViewTablePtr table = viewTable(document);
  if (table.isNull())
    return 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::cast(it->getRecord().get());
    if (record.isNull())
      return 0;
    // Model and sheet views live in one table, and the paper space flag tells them apart. Each
    // name is a new string that nothing here keeps, so the caller has to delete it.
    if (record->isPaperspaceView() == sheets)
      list->append(new QString(CKrString(record->getName()).toQString()));
  }
  return 1;
}

// Looks the name up in the table shared by both kinds of view. A view of the other kind counts as
// not found, which keeps a sheet view from being wrapped as a model view.
template <class W, class Out>
int findView(omDocument_o* document, const QString& name, bool sheet, Out** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbViewTablePtr table = viewTable(document);
  OdDbViewTableRecordPtr record =
      table.isNull() ? OdDbViewTableRecordPtr() : table->getAt(CKrString(name).toOdString(), OdDb::kForRead);
  if (record.isNull() || record->isPaperspaceView() != sheet)
    return 0;
  *out = omDocument_o::getOmObject<W>(record->objectId(), document);
  return *out != nullptr ? 1 : 0;
}

// The viewport the drawing shows: the current tile, or the current viewport of the current sheet.
OdDbObjectId activeViewport(OdDbDatabase* database)
{
  // In model space this is the active tile. On a sheet the answer comes from the layout and can be
  // a null id, so callers test the object they open.
  if (modelIsCurrent(database))
    return database->getActiveViewportId();
  OdDbLayoutPtr layout = OdDbLayout::cast(database->currentLayoutId().openObject().get());
  return layout.isNull() ? OdDbObjectId() : omSheetActiveViewport(layout);
}

// A sheet's own viewport shows the sheet, never a view of the model.
bool showsTheSheet(const OdDbObject* viewport)
{
  // Number 1 is the viewport that stands for the sheet as a whole. A model tile is not an
  // OdDbViewport, so the cast gives null and the answer is false; the same goes for a null
  // pointer.
  const OdDbViewport* entity = OdDbViewport::cast(viewport).get();
  return entity != nullptr && entity->number() == 1;
}
} // namespace

// Compares the documents behind the two managers, not the managers themselves. Without a document
// on either side the answer is 0.
int omViewManager_o::IsSame(omViewManager* other)
{
  omDocument_o* mine = dynamic_cast<omDocument_o*>(getOmParent());
  omDocument_o* theirs = other != nullptr ? dynamic_cast<omDocument_o*>(other->getOmParent()) : nullptr;
  return mine != nullptr && theirs != nullptr && mine->IsSame(theirs) == 1 ? 1 : 0;
}

// Both lists come from the same walk over the view table; the last argument picks the kind.
int omViewManager_o::GetModelNamedViewList(QList<QString*>* list) { return nameList(document(), list, false); }
int omViewManager_o::GetSheetNamedViewList(QList<QString*>* list) { return nameList(document(), list, true); }

int omViewManager_o::GetModelNamedView(const QString& name, omModelNamedView** out)
{
  return findView<omModelNamedView_o>(document(), name, false, out);
}

int omViewManager_o::GetSheetNamedView(const QString& name, omSheetNamedView** out)
{
  return findView<omSheetNamedView_o>(document(), name, true, out);
}

int omViewManager_o::ActivateModelView(const QString& name)
{
  omDocument_o* owner = document();
  OdDbViewTablePtr table = viewTable(owner);
  // Kit calls can throw OdError. It is caught here and turned into 0, so the exception does not
  // reach the add-in.
  try
  {
    OdDbViewTableRecordPtr record =
        table.isNull() ? OdDbViewTableRecordPtr() : table->getAt(CKrString(name).toOdString(), OdDb::kForRead);
    // Also covers a missing document: it gives no table and so no record, which means owner is not
    // null after this line.
    if (record.isNull() || record->isPaperspaceView())
      return 0;
    // Opened for writing because the saved view is copied into the viewport, while the record is
    // just read.
    OdDbObjectPtr viewport = activeViewport(owner->GetKrDatabase()).openObject(OdDb::kForWrite);
    // With a sheet current and no model viewport active on it, the sheet's own viewport would
    // receive the model view, so the call is refused.
    if (showsTheSheet(viewport))
      return 0;
    if (!viewport.isNull())
      omCopyView(viewport, record);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omViewManager_o::ActivateSheetView(const QString& name)
{
  omDocument_o* owner = document();
  OdDbViewTablePtr table = viewTable(owner);
  try
  {
    OdDbViewTableRecordPtr record =
        table.isNull() ? OdDbViewTableRecordPtr() : table->getAt(CKrString(name).toOdString(), OdDb::kForRead);
    // The mirror of the test in ActivateModelView: only a paper space view goes on, and a null
    // owner has been ruled out as well.
    if (record.isNull() || !record->isPaperspaceView())
      return 0;
    OdDbDatabase* database = owner->GetKrDatabase();
    OdDbLayoutPtr layout = OdDbLayout::cast(record->getLayout().openObject().get());
    // A sheet view cannot be shown on the model tab, so the layout stored with the view is made
    // current first.
    if (modelIsCurrent(database) && !layout.isNull())
      database->setCurrentLayout(layout->getLayoutName());
    // Has to come after the layout switch: activeViewport depends on the current space and would
    // otherwise return the model tile.
    OdDbObjectPtr viewport = activeViewport(database).openObject(OdDb::kForWrite);
    if (!viewport.isNull())
      omCopyView(viewport, record);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// Builds the record and adds it to the table; a null id means refusal. The result is written here
// just for a name that is taken, and makeView's preset covers the other failures.
OdDbObjectId omViewManager_o::addView(const QString& name, const QString& category, bool sheet,
                                      const QList<double>* first, const QList<double>* second,
                                      omCreateObjectResult_e* result)
{
  omDocument_o* owner = document();
  // A view can be saved only from its own space. Asking for a sheet view while the model is
  // current compares true with true and is refused; on a sheet it compares false with true and
  // goes on.
  if (owner == nullptr || modelIsCurrent(owner->GetKrDatabase()) == sheet)
    return OdDbObjectId();
  OdDbDatabase* database = owner->GetKrDatabase();
  OdDbViewTablePtr table = viewTable(owner, OdDb::kForWrite);
  if (table.isNull())
    return OdDbObjectId();
  // The table holds both kinds, so a sheet view's name also blocks a model view of that name.
  if (table->has(CKrString(name).toOdString()))
  {
    *result = static_cast<omCreateObjectResult_e>(2);
    return OdDbObjectId();
  }
  OdDbObjectPtr viewport = activeViewport(database).openObject();
  // The record stays outside the database until table->add, so the returns before that line leave
  // the table as it was.
  OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
  if (viewport.isNull())
    return OdDbObjectId();
  // The window is fitted as the active view sees it; without corners the
  // record takes the active view as it is.
  if (first != nullptr && second != nullptr)
  {
    // Reads three values from each corner without a check of its own; makeView has already refused
    // lists of another length.
    const OdGePoint3d a((*first)[0], (*first)[1], (*first)[2]), b((*second)[0], (*second)[1], (*second)[2]);
    if (!omFitViewToWindow(record, viewport, a, b))
      return OdDbObjectId();
  }
  else if (!omCopyView(record, viewport))
    return OdDbObjectId();
  // The name goes in before the record is added because the table files its records by name.
  record->setName(CKrString(name).toOdString());
  const OdDbObjectId id = table->add(record.get());
  record->setCategoryName(CKrString(category).toOdString());
  // nameList, findView and the activation methods tell the two kinds apart by this flag, so it has
  // to agree with the wrapper type that makeView uses.
  record->setIsPaperspaceView(sheet);
  // The current layout is the one the view was taken from, and ActivateSheetView reads it back to
  // find the sheet.
  record->setLayout(database->currentLayoutId());
  return id;
}

// Shared end of the save and create methods. The result code starts as 3 for failure, becomes 2
// when addView finds the name taken, and ends as 1 once the view exists and has a wrapper. The
// return value alone does not tell a taken name from other failures.
template <class Wrapper, class Out>
int omViewManager_o::makeView(const QString& name, const QString& category, bool sheet, const QList<double>* first,
                              const QList<double>* second, Out** out, omCreateObjectResult_e* result)
{
  if (out == nullptr || result == nullptr)
    return 0;
  *out = nullptr;
  *result = static_cast<omCreateObjectResult_e>(3);
  // A null corner is allowed and means that the active view is saved as it is; a corner that is
  // given must have exactly three values.
  if ((first != nullptr && first->size() != 3) || (second != nullptr && second->size() != 3))
    return 0;
  try
  {
    const OdDbObjectId id = addView(name, category, sheet, first, second, result);
    *out = id.isNull() ? nullptr : omDocument_o::getOmObject<Wrapper>(id, document());
  }
  catch (const OdError&)
  {
    *result = static_cast<omCreateObjectResult_e>(3);
    return 0;
  }
  if (*out == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(1);
  return 1;
}

int omViewManager_o::SaveCurrentViewAsModelView(const QString& name, const QString& category,
                                                omModelNamedView** out, omCreateObjectResult_e* result)
{
  // The two null corners make addView copy the active view instead of fitting a window.
  return makeView<omModelNamedView_o>(name, category, false, nullptr, nullptr, out, result);
}

int omViewManager_o::SaveCurrentViewAsSheetView(const QString& name, const QString& category,
                                                omSheetNamedView** out, omCreateObjectResult_e* result)
{
  return makeView<omSheetNamedView_o>(name, category, true, nullptr, nullptr, out, result);
}

int omViewManager_o::CreateModelNamedView(const QString& name, const QString& category, const QList<double>& first,
                                          const QList<double>& second, omModelNamedView** out,
                                          omCreateObjectResult_e* result)
{
  // The corners are passed on as pointers, which makes addView fit the new view to the window
  // between them.
  return makeView<omModelNamedView_o>(name, category, false, &first, &second, out, result);
}

int omViewManager_o::CreateSheetNamedView(const QString& name, const QString& category, const QList<double>& first,
                                          const QList<double>& second, omSheetNamedView** out,
                                          omCreateObjectResult_e* result)
{
  return makeView<omSheetNamedView_o>(name, category, true, &first, &second, out, result);
}

// The standard directions; the first six also take their orthographic system.
int omViewManager_o::SetPredefinedView(omPredefinedView_e value)
{
  // Ordered by the enumeration, which starts at 1: value 1 looks from +Z, value 4 from +Y and
  // value 9 from the corner (1, 1, 1). Reordering the rows would change what the values mean.
  static const OdGeVector3d kDirections[] = {{0, 0, 1},  {0, 0, -1},  {0, -1, 0}, {0, 1, 0}, {-1, 0, 0},
                                             {1, 0, 0},  {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}};
  const int index = static_cast<int>(value);
  omDocument_o* owner = document();
  // Keeps index - 1 within the ten rows of the table; 0 and 11 are refused.
  if (index < 1 || index > 10 || owner == nullptr)
    return 0;
  OdDbDatabase* database = owner->GetKrDatabase();
  try
  {
    OdDbObjectPtr viewport = activeViewport(database).openObject(OdDb::kForWrite);
    OdAbstractViewPEPtr view = OdAbstractViewPE::cast(viewport.get());
    if (view.isNull() || (!modelIsCurrent(database) && viewport->objectId() == database->getPaperSpaceId()))
      return 0;
    // Target, field size and centre are read from the viewport and handed back, so this step turns
    // the view without moving it. The zoom that follows then fits the drawing.
    view->setView(viewport, view->target(viewport), kDirections[index - 1], 0.0, view->fieldWidth(viewport),
                  view->fieldHeight(viewport), view->viewCenter(viewport));
    // The whole drawing seen from the new side (an empty one keeps its field).
    view->zoomExtents(viewport, nullptr, 1.02);
    OdGeVector3d x, y;
    // For a direction that has no orthographic system the test fails, and the current coordinate
    // system stays as it was. Otherwise the system is placed at the world origin with the two axes
    // filled in here.
    if (omCustomCoordinateSystem_o::orthographicAxes(index, x, y))
      omWriteCurrentUCS(database, OdGePoint3d::kOrigin, x, y);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omViewManager_o::CreateSolidBackground(omColor* colour, omSolidBackground** out)
{
  OdCmEntityColor value;
  // Asks for a document as parent but not for a database: the background is a new object that is
  // handed to its wrapper and not added to a drawing here.
  if (out == nullptr || dynamic_cast<omDocument_o*>(getOmParent()) == nullptr || !rgbOf(colour, value))
    return 0;
  OdDbSolidBackgroundPtr background = OdDbSolidBackground::createObject();
  background->setColorSolid(value);
  *out = new omSolidBackground_o(getOmParent(), OdDbObjectPtr(background.get()));
  return 1;
}

int omViewManager_o::CreateGradientBackground(omColor* top, omColor* middle, omColor* bottom, bool twoColours,
                                              double angle, omGradientBackground** out)
{
  // The middle colour starts as none, the mark of a two-colour gradient, and is replaced only when
  // three colours are wanted.
  OdCmEntityColor topColour, middleColour(OdCmEntityColor::kNone), bottomColour;
  // With twoColours set the middle argument is not read and may be null. The checks come before
  // the object is created, so a bad colour or angle leaves nothing half made.
  if (out == nullptr || dynamic_cast<omDocument_o*>(getOmParent()) == nullptr || !rgbOf(top, topColour) ||
      !rgbOf(bottom, bottomColour) || (!twoColours && !rgbOf(middle, middleColour)) || !std::isfinite(angle))
    return 0;
  OdDbGradientBackgroundPtr background = OdDbGradientBackground::createObject();
  background->setColorBottom(bottomColour);
  background->setColorMiddle(middleColour);
  background->setColorTop(topColour);
  background->setRotation(angle);
  *out = new omGradientBackground_o(getOmParent(), OdDbObjectPtr(background.get()));
  return 1;
}

int omViewManager_o::CreateImageBackground(const QString& file, omImageBackgroundPosition_e position,
                                           double offsetX, double offsetY, double scaleX, double scaleY,
                                           omImageBackground** out)
{
  if (out == nullptr || dynamic_cast<omDocument_o*>(getOmParent()) == nullptr)
    return 0;
  OdDbImageBackgroundPtr background = OdDbImageBackground::createObject();
  background->setImageFilename(CKrString(file).toOdString());
  const int place = static_cast<int>(position);
  if (place == 0)
    background->setUseTiling(false), background->setFitToScreen(false);
  else if (place == 1)
    background->setFitToScreen(true);
  else if (place == 2)
    background->setUseTiling(true);
  // An image fitted to the screen takes its size and place from the screen, so for position 1 the
  // offsets and scales passed in are not stored.
  if (place != 1)
  {
    background->setXOffset(offsetX), background->setXScale(scaleX);
    background->setYOffset(offsetY), background->setYScale(scaleY);
  }
  *out = new omImageBackground_o(getOmParent(), OdDbObjectPtr(background.get()));
  return 1;
}

// Goes from the wrapper to its name and from the name to the table record, which is then erased.
// The flag turns true only after the erase has succeeded, so it stays false on every refusal after
// the null check.
int omViewManager_o::removeView(omObject* view, bool sheet, bool* removed)
{
  if (removed == nullptr)
    return 0;
  *removed = false;
  omDocument_o* owner = document();
  // The wrapper's type decides how its name is read. A null view or another kind of object fails
  // both casts and ends in the refusal below.
  omModelNamedView* model = dynamic_cast<omModelNamedView*>(view);
  omSheetNamedView* paper = dynamic_cast<omSheetNamedView*>(view);
  omNamedView* face = nullptr;
  QString name;
  // The space has to match as in addView: a sheet view is not removed while the model is current,
  // nor a model view while a sheet is. The owner test comes first because the database is used
  // right after it.
  if (owner == nullptr || modelIsCurrent(owner->GetKrDatabase()) == sheet ||
      (model != nullptr ? model->GetNamedView(&face) : paper != nullptr ? paper->GetNamedView(&face) : 0) != 1 ||
      face == nullptr || face->GetName(&name) != 1)
    return 0;
  try
  {
    OdDbViewTablePtr table = viewTable(owner, OdDb::kForWrite);
    OdDbViewTableRecordPtr record =
        table.isNull() ? OdDbViewTableRecordPtr() : table->getAt(CKrString(name).toOdString(), OdDb::kForWrite);
    // The name is looked up afresh, so a view that has since gone, or a name that now belongs to
    // the other kind, is refused.
    if (record.isNull() || record->isPaperspaceView() != sheet)
      return 0;
    // Started after the checks and before the erase: a refused call opens no undo record, and the
    // erase falls inside the new one.
    owner->StartUndoRecord(CKrString(QString()));
    if (record->erase(true) != eOk)
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  *removed = true;
  return 1;
}

int omViewManager_o::RemoveModelNamedView(omModelNamedView* view, bool* removed)
{
  return removeView(view, false, removed);
}

int omViewManager_o::RemoveSheetNamedView(omSheetNamedView* view, bool* removed)
{
  return removeView(view, true, removed);
}
