// The sketch manager's insertions of blocks, external references and notes.
#include "omSketchManager_o.h"

#include "document/omDocument_o.h"
#include "object/omWrapperLookup.h"
#include "blocks/omBlockWrappers.h"
#include "text/omNote_o.h"
#include "text/omTextWrappers.h"
#include "object/omUtility.h"
#include "base/omWrapperLinks.h"

#include <om/omApplication.h>

#include <kit/DbBlockTable.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>
#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>

namespace
{
// Turns away NaN and infinity before a value reaches the geometry calls. Zero passes here, so
// callers that can't take a zero scale or height test for it themselves.
bool finiteValues(std::initializer_list<double> values)
{
  for (double v : values)
    if (!std::isfinite(v))
      return false;
  return true;
}

// Counts as on only when the application wrapper exists, the getter answers 1 and the flag is set.
// In every other case entities go into the drawing.
bool inTemporaryMode()
{
  omApplication* application = dynamic_cast<omApplication*>(omWrapperLinks::application());
  bool mode = false;
  return application != nullptr && application->get_TemporaryEntityMode(&mode) == 1 && mode;
}

// The wrapper of a new entity: appended to the target block in an undo
// record of the operation's name, or held outside the drawing in the
// temporary-entity mode.
template <class T>
T* wrapNew(omSketchManager_o* sketch, const OdDbEntityPtr& entity, const wchar_t* name)
{
  // Nothing is appended and no undo record is opened on this path; the wrapper gets no document
  // either.
  if (inTemporaryMode())
    return omDocument_o::getOmObject<T>(entity, nullptr);
  // The undo record has to be open before the append below, so that the new entity falls inside
  // it. Callers finish their argument checks first, which keeps a refused call from leaving a
  // record behind.
  sketch->StartUndoRecord(CKrString(name));
  OdDbBlockTableRecordPtr block = sketch->GetBlockTableRecord();
  // Callers turn this null into the answer 0.
  if (block.isNull())
    return nullptr;
  const OdDbObjectId id = block->appendOdDbEntity(entity.get());
  // Lets go of the block record before the wrapper is looked up by id, so this function no longer
  // holds it while other code opens the entity.
  block = nullptr;
  return omDocument_o::getOmObject<T>(id, sketch->GetomDoc());
}

// World to the working plane of the current coordinate system.
OdGeMatrix3d insertionPlane(OdDbDatabase* database)
{
  // A non-zero TILEMODE means the model tab is current, whose coordinate system is kept in the UCS
  // variables; paper space keeps its own in the PUCS ones.
  const bool model = database->getSysVar(L"TILEMODE")->getInt16() != 0;
  const OdGePoint3d origin = database->getSysVar(model ? L"UCSORG" : L"PUCSORG")->getPoint3d();
  const OdGePoint3d x = database->getSysVar(model ? L"UCSXDIR" : L"PUCSXDIR")->getPoint3d();
  const OdGePoint3d y = database->getSysVar(model ? L"UCSYDIR" : L"PUCSYDIR")->getPoint3d();
  // With the origin at (10,0,0) and world axes, the world point (12,3,0) maps to (2,3,0).
  // InsertBlock2 also uses the inverse to come back to world coordinates.
  return OdGeMatrix3d::worldToPlane(OdGePlane(origin, x.asVector(), y.asVector()));
}

// The block name of an external reference: the file name without its
// drawing suffix, else up to its first dot.
QString referenceBlockName(const QString& path)
{
  // "site.plan.dwg" gives "site.plan", while "site.plan.bak" gives "site". A file called only
  // ".dwg" splits into an empty part and the suffix and gives an empty name, which referenceBlock
  // refuses.
  const QString file = QFileInfo(path).fileName();
  QStringList parts = file.split(QLatin1Char('.'));
  const QString last = parts.last().toLower();
  if (parts.size() > 1 && (last == QLatin1String("dwg") || last == QLatin1String("dxf")))
  {
    parts.removeLast();
    return parts.join(QLatin1Char('.'));
  }
  if (parts.size() == 1 && (last == QLatin1String("dwg") || last == QLatin1String("dxf")))
    return QString();
  return parts.first();
}

// Unloads and detaches a reference block the running call made, unless the call succeeded.
class ReferenceGuard
{
public:
  // Does its work only when the call made the block and recorded its id; a reference block that
  // was there before is left in place.
  ~ReferenceGuard()
  {
    if (!made || id.isNull())
      return;
    // A destructor is noexcept by default, so an error that escaped from here would end the
    // program. The cleanup therefore swallows kit errors.
    try
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
      if (!block.isNull())
        OdDbXRefMan::unload(block.get()), OdDbXRefMan::detach(block.get());
    }
    catch (const OdError&)
    {
    }
  }
  // Set only for a block that referenceBlock adds. It stays null when an existing block is reused,
  // and that alone stops the destructor from touching that block.
  OdDbObjectId id;
  bool made = false;
};

// The path of the referenced file: an absolute path as it is, a relative
// one from the host drawing's folder; empty when no file is there.
QString resolvedPath(const QString& given, OdDbDatabase* database)
{
  // With the host at C:/jobs/a.dwg, "refs/b.dwg" resolves to C:/jobs/refs/b.dwg. A host without a
  // file name has no folder to start from, so a relative path then gives an empty result.
  QFileInfo info(given);
  if (info.isRelative())
  {
    const QString host = CKrString(database->getFilename()).toQString();
    if (host.isEmpty())
      return QString();
    info = QFileInfo(QFileInfo(host).absoluteDir(), given);
  }
  // A folder of the given name does not count; the caller reads the empty string as a refusal.
  return info.exists() && info.isFile() ? info.absoluteFilePath() : QString();
}

// The reference block of the path: the existing one of its name, or a new
// one loaded from the file (recorded in the guard); null when refused.
OdDbObjectId referenceBlock(OdDbDatabase* database, const QString& path, ReferenceGuard& guard)
{
  const OdString name = CKrString(referenceBlockName(path)).toOdString();
  OdDbBlockTablePtr table = database->getBlockTableId().safeOpenObject();
  if (name.isEmpty())
    return OdDbObjectId();
  // An ordinary block that already holds the name blocks the insertion, since its definition must
  // not be taken for the reference.
  if (table->has(name))
  {
    OdDbBlockTableRecordPtr block = table->getAt(name, OdDb::kForWrite);
    if (!block->isFromExternalReference())
      return OdDbObjectId();
    // Fills in units only where the block has none and the drawing has some; units already set on
    // the block are kept.
    if (database->getINSUNITS() != 0 && block->blockInsertUnits() == 0)
      block->setBlockInsertUnits(database->getINSUNITS());
    return block->objectId();
  }
  // The table is released first because the next call adds a record to that same table.
  table = nullptr;
  OdDbBlockTableRecordPtr block =
      OdDbXRefManExt::addNewXRefDefBlock(database, CKrString(path).toOdString(), name, false);
  block->setBlockInsertUnits(database->getINSUNITS());
  // Recorded before the load, so that a failed load, or any failure after it, still leads the
  // guard to remove the new block.
  guard.id = block->objectId();
  guard.made = true;
  // Any load result other than eOk becomes a null id; the caller then returns 0 and the guard
  // unloads and detaches the block.
  return OdDbXRefMan::load(block.get()) == eOk ? block->objectId() : OdDbObjectId();
}

// The style of a new note: TEXTSTYLE when it opens as a style, else the
// standard style, which then becomes TEXTSTYLE.
OdDbObjectId noteStyle(OdDbDatabase* database)
{
  OdDbObjectId style = database->getTEXTSTYLE();
  if (OdDbTextStyleTableRecord::cast(style.openObject().get()).isNull())
  {
    style = database->getTextStyleStandardId();
    database->setTEXTSTYLE(style);
  }
  return style;
}

// Builds the part both note insertions share. The two corners may come in any order: (10,2) and
// (4,8) put the location at the upper left corner (4,8), with width 6 and defined height 6.
OdDbMTextPtr createNote(OdDbDatabase* database, double x1, double y1, double z1, double x2, double y2,
                        const QList<QString*>& lines)
{
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setDatabaseDefaults(database);
  note->setLocation(OdGePoint3d(std::min(x1, x2), std::max(y1, y2), z1));
  QStringList texts;
  // A null line pointer becomes an empty paragraph, so the lines after it keep their places.
  for (const QString* line : lines)
    texts << (line != nullptr ? *line : QString());
  note->setContents(CKrString(texts.join(CKrString(OdDbMText::paragraphBreak()).toQString())).toOdString());
  const OdDbObjectId style = noteStyle(database);
  note->setTextStyle(style);
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(style.openObject().get());
  // A style with a fixed text size dictates the height. A size of 0 means the style leaves it
  // open, and TEXTSIZE is used.
  const double fixed = record.isNull() ? 0.0 : record->textSize();
  note->setTextHeight(fixed != 0.0 ? fixed : database->getTEXTSIZE());
  note->setWidth(std::fabs(x2 - x1));
  note->setDefinedHeight(std::fabs(y2 - y1));
  return note;
}
} // namespace

// Passes the one scale for all three axes; the checks and the undo record's name come from
// InsertBlock2.
int omSketchManager_o::InsertBlock(const QString& name, double x, double y, double z, double scale, double rotation,
                                   omBlockInstance** out)
{
  return InsertBlock2(name, x, y, z, scale, scale, scale, rotation, out);
}

// A block that scales uniformly only refuses unequal scales.
int omSketchManager_o::InsertBlock2(const QString& name, double x, double y, double z, double sx, double sy,
                                    double sz, double rotation, omBlockInstance** out)
{
  if (out == nullptr || name.isEmpty())
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  // Negative scales pass; only zero is refused, as it would flatten the block along that axis.
  if (database == nullptr || !finiteValues({x, y, z, sx, sy, sz, rotation}) || sx == 0.0 || sy == 0.0 || sz == 0.0)
    return 0;
  try
  {
    const OdDbObjectId block = omUtility::getBlockDefinitionIdFromTableOrFile(name, database);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject().get());
    if (record.isNull())
      return 0;
    // Stays 1 when the block or the drawing has no units. Otherwise the ratio multiplies each
    // scale: sx 2 with a ratio of 25.4 gives 50.8. All axes share the factor, so it does not upset
    // the test for equal scales.
    double f = 1.0;
    if (record->blockInsertUnits() != 0 && database->getINSUNITS() != 0)
      f = omUnitScalingFactor(record->blockInsertUnits()) / omUnitScalingFactor(database->getINSUNITS());
    const OdGeScale3d scale(sx * f, sy * f, sz * f);
    if (record->blockScaling() && !scale.isProportional())
      return 0;
    // The point comes in world coordinates, but rotation and scale are meant along the working
    // plane's axes. The reference is therefore set up in plane coordinates and moved back by the
    // inverse. With the plane's origin at (10,0,0), the point (12,3,0) is set as (2,3,0) and ends
    // at (12,3,0) again.
    const OdGeMatrix3d plane = insertionPlane(database);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(database);
    reference->setBlockTableRecord(block);
    reference->setRotation(rotation);
    reference->setScaleFactors(scale);
    reference->setPosition(plane * OdGePoint3d(x, y, z));
    reference->transformBy(plane.inverse());
    // Attributes are given before wrapNew appends the reference. In temporary mode they are left
    // out, as the entity stays outside the drawing.
    if (!inTemporaryMode() && record->hasAttributeDefinitions())
      omGiveAttributes(reference.get());
    *out = wrapNew<omBlockInstance_o>(this, OdDbEntityPtr(reference.get()), L"InsertBlock");
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}

// A drawing may not reference itself, by name or through the files it
// references; a missing file fails.
int omSketchManager_o::InsertExternalReference(const QString& path, double x, double y, double z, double scale,
                                               double rotation, omBlockInstance** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr || !finiteValues({x, y, z, scale, rotation}) || scale == 0.0)
    return 0;
  const QString host = CKrString(database->getFilename()).toQString();
  // Compares file names without their folders. A host that has no file name yet skips the test.
  if (!host.isEmpty() && QFileInfo(path).fileName() == QFileInfo(host).fileName())
  {
    // Told as a reference that leads back is: the file that closes the loop.
    if (OdDbHostAppServices* services = database->appServices())
      services->warning(nullptr, CKrString(QStringLiteral("The external reference \"%1\" is the drawing that holds "
                                                          "it and is not loaded: \"%2\" closes the loop.")
                                               .arg(QFileInfo(path).completeBaseName(), path))
                                     .toOdString());
    return 0;
  }
  const QString resolved = resolvedPath(path, database);
  // Upper-casing lets "dwg" and "Dxf" pass alike. The suffix is taken from the resolved path, so a
  // missing file has none.
  const QString suffix = QFileInfo(resolved).suffix().toUpper();
  if (resolved.isEmpty() || (suffix != QLatin1String("DWG") && suffix != QLatin1String("DXF")))
    return 0;
  // Declared outside the try block so that it outlives the catch below and is destroyed on each
  // return from here on, with "made" deciding whether it cleans up.
  ReferenceGuard guard;
  try
  {
    const OdDbObjectId block = referenceBlock(database, resolved, guard);
    if (block.isNull())
      return 0;
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(database);
    reference->setBlockTableRecord(block);
    // Unlike InsertBlock2, scale, rotation and point are used as given, with no unit factor and no
    // working plane.
    reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
    reference->setRotation(rotation);
    reference->setPosition(OdGePoint3d(x, y, z));
    *out = wrapNew<omBlockInstance_o>(this, OdDbEntityPtr(reference.get()), L"InsertExternalReference");
    // Success disarms the guard and the block stays. On a null wrapper it is armed, which for a
    // reused block does nothing because the guard's id is still null.
    guard.made = *out == nullptr;
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}

int omSketchManager_o::InsertSimpleNote(double x, double y, double z, double height, double rotation,
                                        const QString& text, omSimpleNote** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  // The target block is probed here so that a missing one is refused before wrapNew opens an undo
  // record. The probe applies in temporary mode too.
  if (text.isEmpty() || database == nullptr || GetBlockTableRecord().isNull() || !finiteValues({x, y, z, height, rotation}))
    return 0;
  try
  {
    OdDbTextPtr note = OdDbText::createObject();
    note->setDatabaseDefaults(database, true);
    note->setThickness(database->getTHICKNESS());
    note->setPosition(OdGePoint3d(x, y, z));
    note->setHeight(height);
    note->setRotation(rotation);
    note->setTextString(CKrString(text).toOdString());
    *out = wrapNew<omSimpleNote_o>(this, OdDbEntityPtr(note.get()), L"InsertSimpleNote");
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}

int omSketchManager_o::InsertNote(double x1, double y1, double z1, double x2, double y2, double z2,
                                  const QList<QString*>& lines, omNote** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  if (database == nullptr || GetBlockTableRecord().isNull() || !finiteValues({x1, y1, z1, x2, y2, z2}))
    return 0;
  try
  {
    OdDbMTextPtr note = createNote(database, x1, y1, z1, x2, y2, lines);
    // Matches the location createNote chose, the box's upper left corner, so the text runs right
    // and down into the box.
    note->setAttachment(OdDbMText::kTopLeft);
    *out = wrapNew<omNote_o>(this, OdDbEntityPtr(note.get()), L"InsertNote");
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}

int omSketchManager_o::InsertNoteWithParameters(double x1, double y1, double z1, double x2, double y2, double z2,
                                                const QList<QString*>& lines, double rotation, double height,
                                                omNoteJustification_e justification,
                                                omNoteLineSpacingStyle_e spacingStyle, double spacing,
                                                const QString& style, double width, omNote** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = GetDatabase();
  // Zero height is refused before the division below.
  if (height == 0.0 || database == nullptr || GetBlockTableRecord().isNull() ||
      !finiteValues({x1, y1, z1, x2, y2, z2, rotation, height, spacing, width}))
    return 0;
  // Converts an absolute line distance to a factor, where 5/3 of the text height counts as 1.
  // Height 3 with spacing 5 gives 1.0; spacing 1 gives 0.2 and is refused. The negated range test
  // also turns away NaN.
  const double factor = spacing / (5.0 / 3.0 * height);
  if (!(factor >= 0.25 && factor <= 4.0))
    return 0;
  try
  {
    OdDbMTextPtr note = createNote(database, x1, y1, z1, x2, y2, lines);
    note->setRotation(rotation);
    const int attachment = static_cast<int>(justification);
    // A value outside 1 to 9 is ignored rather than refused, and the note keeps the attachment it
    // was created with.
    if (attachment >= 1 && attachment <= 9)
      note->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
    const int lineStyle = static_cast<int>(spacingStyle);
    if (lineStyle == 1 || lineStyle == 2)
      note->setLineSpacingStyle(static_cast<OdDb::LineSpacingStyle>(lineStyle));
    note->setLineSpacingFactor(factor);
    OdDbSymbolTablePtr styles = OdDbSymbolTable::cast(database->getTextStyleTableId().safeOpenObject());
    const OdDbObjectId named = styles->getAt(CKrString(style).toOdString());
    // An unknown style name is no error: the note keeps the style createNote gave it.
    if (!named.isNull())
      note->setTextStyle(named);
    // Set after createNote and after the style, so that the caller's height and width replace the
    // style's fixed size and the box width. The defined height still comes from the corners.
    note->setTextHeight(height);
    note->setWidth(width);
    *out = wrapNew<omNote_o>(this, OdDbEntityPtr(note.get()), L"InsertNoteWithParameters");
  }
  catch (const OdError&)
  {
    *out = nullptr;
  }
  return *out != nullptr ? 1 : 0;
}
