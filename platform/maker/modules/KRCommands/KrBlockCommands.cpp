/*
 * Defines blocks from selected objects, inserts them as references with attributes, and hands the
 * whole family of block commands to the module. Both commands ask all their questions first and
 * build their objects afterwards, so ending a prompt leaves no half-made block or reference. A
 * definition is emptied or created, filled with copies and only then searched for attribute
 * definitions. An insertion gathers its point, scales and rotation in one Placement, which the
 * preview at the cursor reads while it is still being filled. Both refuse a block that would
 * contain itself.
 */
#include "KrBlockCommands.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"
#include "KrExplodeCommand.h"
#include "KrPeditCommand.h"
#include "KrPurgeCommand.h"

#include <maker/KrDragPreview.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>
#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>

#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace
{
// The insert texts are looked up under this same context, not under one of their own.
QString tr(const char* text) { return QCoreApplication::translate("CKrBlockCommand", text); }

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// How the objects of a new block are left.
enum class ObjectsMode
{
  // The block receives copies in each mode; the modes differ in what stays in the drawing. Retain
  // leaves the sources, Convert puts a reference in their place, and Delete leaves nothing.
  kRetain,
  kConvert,
  kDelete
};

// The last block inserted, offered at the next INSERT.
QString s_lastInserted;

// Reading is enough for lookups and lists; adding a record needs kForWrite.
OdDbBlockTablePtr blockTable(OdDbDatabase* database, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbBlockTable::cast(database->getBlockTableId().safeOpenObject(mode));
}

void listBlocks(CKrCommandInput& input, OdDbDatabase* database)
{
  OdDbBlockTablePtr table = blockTable(database);
  QStringList names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject());
    // Layouts and anonymous blocks live in the same table but are left out, both from the list and
    // from the count at its end.
    if (!block.isNull() && !block->isLayout() && !block->isAnonymous())
      names << fromOd(block->getName());
  }
  KrWriteLine(input, tr("Defined blocks."));
  for (const QString& name : names)
    KrWriteLine(input, QStringLiteral("  ") + name);
  KrWriteLine(input, tr("%1 blocks.").arg(names.size()));
}

// Yes or No with the prompt's text as it stands; Enter gives the default.
bool askYesNo(CKrCommandInput& input, const QString& text, bool defaultYes)
{
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  // The prompt is put together by hand. For an existing block A and a default of No it reads:
  // Block A already exists. Redefine it? [Yes/No] <N>:
  const OdString prompt = toOd(QLatin1Char('\n') + text + QStringLiteral(" [") + yesNo.local.join(QLatin1Char('/')) +
                               QStringLiteral("] <") + (defaultYes ? yesNo.local.at(0) : yesNo.local.at(1)).left(1) +
                               QStringLiteral(">: "));
  try
  {
    // Index 0 is Yes and a negative index is Enter. The answer may also arrive as an exception, so
    // the handler reads the index in the same way.
    const int chosen = input.io()->getKeyword(prompt, yesNo.kitText(), defaultYes ? 0 : 1);
    return chosen < 0 ? defaultYes : chosen == 0;
  }
  catch (const OdEdKeyword& keyword)
  {
    return keyword.keywordIndex() < 0 ? defaultYes : keyword.keywordIndex() == 0;
  }
}

// The name of the block to define, and the block it redefines (null for a
// new one); false when the user ends.
bool askNewBlockName(CKrCommandInput& input, OdDbDatabase* database, QString& name, OdDbObjectId& existing)
{
  const CKrKeywords list(QStringLiteral("?"), QStringLiteral("?"));
  for (;;)
  {
    const CKrAnswer answer = input.string(tr("Enter block name or [?]"), CKrKeywords(), QString(), name);
    if (answer.isEnter() || (answer.isValue() && name.isEmpty()))
      return false;
    // No keywords are passed to the prompt, so the question mark arrives as a plain name and has
    // to be caught before the name is tested.
    if (name == QLatin1String("?"))
    {
      listBlocks(input, database);
      continue;
    }
    if (!KrIsUsableBlockName(name))
    {
      KrWriteLine(input, tr("Invalid block name."));
      continue;
    }
    // Assigned in each round, so the id of a block the user declined to redefine does not linger
    // when another name is entered.
    existing = blockTable(database)->getAt(toOd(name));
    if (existing.isNull())
      return true;
    // The default is No, so a hasty Enter does not overwrite a block; declining leads back to the
    // name prompt.
    if (askYesNo(input, tr("Block %1 already exists. Redefine it?").arg(name), false))
      return true;
  }
}

// The base point, after any change of what becomes of the objects.
bool askBasePoint(CKrCommandInput& input, ObjectsMode& mode, OdGePoint3d& base)
{
  const CKrKeywords modes(tr("Retain Convert Delete"), QStringLiteral("Retain Convert Delete"));
  for (;;)
  {
    // The mode is shown again after each change, because a keyword only sets it and the point is
    // still to come.
    const QString current = mode == ObjectsMode::kRetain    ? modes.local.at(0)
                            : mode == ObjectsMode::kConvert ? modes.local.at(1)
                                                            : modes.local.at(2);
    KrWriteLine(input, tr("Objects: %1").arg(current));
    const CKrAnswer answer = input.point(tr("Specify insertion base point"), modes, base);
    if (answer.isValue())
      return true;
    if (answer.isEnter())
      return false;
    mode = answer.is(0) ? ObjectsMode::kRetain : answer.is(1) ? ObjectsMode::kConvert : ObjectsMode::kDelete;
  }
}

// The block's entities erased (for a redefinition) and its base point set.
OdDbObjectId prepareBlock(OdDbDatabase* database, const QString& name, const OdDbObjectId& existing,
                          const OdGePoint3d& base)
{
  if (existing.isNull())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(toOd(name));
    block->setOrigin(base);
    return blockTable(database, OdDb::kForWrite)->add(block.get());
  }
  // A redefinition keeps the record and its id, so references already in the drawing show the new
  // contents. Only the entities are erased and the base point is replaced.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(existing.safeOpenObject(OdDb::kForWrite));
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    it->entity(OdDb::kForWrite)->erase();
  block->setOrigin(base);
  return existing;
}

void markAttributeDefinitions(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite));
  bool any = false;
  // The search stops at the first definition found. It has to run after the copies are in the
  // block, and it also clears the flag when a redefinition leaves no definition behind.
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done() && !any; it->step())
    any = !OdDbAttributeDefinition::cast(it->objectId().openObject()).isNull();
  block->setHasAttributeDefinitions(any);
}

void eraseAll(const std::vector<OdDbObjectId>& ids)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    // An id that cannot be opened is passed over, so the remaining objects are still erased.
    if (!object.isNull())
      object->erase();
  }
}

// Asks until the objects hold no reference that reaches the block; false when none are selected.
bool selectBlockObjects(OdEdCommandContext* context, CKrCommandInput& input, const QString& name,
                        const OdDbObjectId& existing, std::vector<OdDbObjectId>& ids)
{
  for (;;)
  {
    if (!KrSelectEntities(context, ids))
      return false;
    // A new block has no references yet, so only a redefinition can close a circle. An example is
    // redefining A from a reference to B when B holds a reference to A.
    if (existing.isNull() || !KrEntitiesReach(ids, existing))
      return true;
    KrWriteLine(input, tr("Block %1 references itself.").arg(name));
  }
}
} // namespace

OdString CKrBlockCommand::globalName() const { return L"BLOCK"; }
OdString CKrDashBlockCommand::globalName() const { return L"-BLOCK"; }
// Adds to the inherited flags, so that objects selected beforehand can be used.
OdUInt32 CKrBlockCommand::flags() const { return OdEdCommand::flags() | kUsePickset; }

void CKrBlockCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  QString name;
  OdDbObjectId existing;
  if (!askNewBlockName(input, database, name, existing))
    return;
  // Only the starting mode; the Retain, Convert and Delete keywords at the base point prompt can
  // still change it.
  ObjectsMode mode = convertsByDefault() ? ObjectsMode::kConvert : ObjectsMode::kDelete;
  OdGePoint3d base;
  std::vector<OdDbObjectId> ids;
  if (!askBasePoint(input, mode, base) || !selectBlockObjects(context, input, name, existing, ids))
    return;
  // The drawing is changed from here on. The copies must be made before eraseAll removes their
  // sources, and the attribute search needs the copies.
  const OdDbObjectId blockId = prepareBlock(database, name, existing, base);
  KrCopyEntitiesInto(database, ids, blockId);
  markAttributeDefinitions(blockId);
  if (mode != ObjectsMode::kRetain)
    eraseAll(ids);
  if (mode == ObjectsMode::kConvert)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    // The block's origin and the reference's position are the same point, so the converted objects
    // appear where they were.
    reference->setPosition(base);
    KrAppendToCurrentSpace(database, reference.get());
  }
  // existing was filled by the name question and is null just for a new block, so it still tells
  // the two messages apart.
  KrWriteLine(input, (existing.isNull() ? tr("Block %1 defined.") : tr("Block %1 redefined.")).arg(name));
}

// ---------------------------------------------------------------------------
// INSERT

namespace
{
// The attribute definitions of the block that inserts fill in, in order.
std::vector<OdDbAttributeDefinitionPtr> attributeDefinitionsOf(const OdDbObjectId& blockId)
{
  std::vector<OdDbAttributeDefinitionPtr> definitions;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(it->objectId().openObject());
    // Constant definitions are left out: their text is the same in every insertion, so there is
    // nothing to ask for and no attribute to append.
    if (!definition.isNull() && !definition->isConstant())
      definitions.push_back(definition);
  }
  return definitions;
}

bool insertsItself(const OdDbObjectId& blockId)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject());
  std::vector<OdDbObjectId> ids;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  // The block's own entities are the starting point, so a circle through nested blocks is looked
  // for as well as a direct one.
  return KrEntitiesReach(ids, blockId);
}

// A DXF drawing of the name (or the name with ".dxf") made a block of its
// base name; null when there is no such file or it cannot be read.
OdDbObjectId blockFromFile(CKrCommandInput& input, OdDbDatabase* database, const QString& name)
{
  // The name is tried as it stands first: plan finds plan.dxf only if there is no file called
  // plan. A file found with another suffix is refused; the comparison gives zero when the suffix
  // matches in either case.
  QFileInfo info(name);
  if (!info.isFile())
    info = QFileInfo(name + QStringLiteral(".dxf"));
  if (!info.isFile() || info.suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive))
    return OdDbObjectId();
  // Only the last suffix is cut off, so site.v2.dxf becomes the block site.v2. That name must pass
  // the same test as a typed one.
  const QString blockName = info.completeBaseName();
  if (!KrIsUsableBlockName(blockName))
    return OdDbObjectId();
  // The file is read into a database of its own first. An OdError from reading or inserting is
  // reported and turned into a null id, so the user can enter another name.
  try
  {
    OdDbDatabasePtr source = OdDbDatabase::createObject();
    source->readFile(odSystemServices()->createFile(toOd(info.absoluteFilePath()), Oda::kFileRead,
                                                    Oda::kShareDenyNo, Oda::kOpenExisting).get());
    return database->insert(toOd(blockName), source.get());
  }
  catch (const OdError& e)
  {
    KrWriteLine(input, tr("%1 cannot be inserted: %2").arg(info.fileName(), fromOd(e.description())));
    return OdDbObjectId();
  }
}

// The block to insert; null when the user ends.
OdDbObjectId askInsertBlock(CKrCommandInput& input, OdDbDatabase* database, QString& name)
{
  for (;;)
  {
    const CKrAnswer answer =
        input.string(tr("Enter block name or [?]"), CKrKeywords(), s_lastInserted, name);
    if (answer.isEnter() || name.isEmpty())
      return OdDbObjectId();
    if (name == QLatin1String("?"))
    {
      listBlocks(input, database);
      continue;
    }
    // Blocks of the drawing come before files, so a file is looked for only when the name is not
    // in the table. A name that is no usable block name, such as a path, goes straight to the
    // files.
    OdDbObjectId blockId = KrIsUsableBlockName(name) ? blockTable(database)->getAt(toOd(name)) : OdDbObjectId();
    if (blockId.isNull())
      blockId = blockFromFile(input, database, name);
    if (blockId.isNull())
    {
      // A name that could be a block, or that points to a file, was simply not found; any other
      // name is called invalid.
      KrWriteLine(input, KrIsUsableBlockName(name) || QFileInfo(name).isFile() ? tr("Block %1 not found.").arg(name)
                                                                              : tr("Invalid block name."));
      continue;
    }
    // Tested for blocks from the table and from files alike, since placing such a block would
    // never come to an end when it is drawn.
    if (insertsItself(blockId))
    {
      KrWriteLine(input, tr("Block %1 references itself.").arg(name));
      continue;
    }
    return blockId;
  }
}

// The answers of one insertion. The two flags record what was preset at the insertion point
// prompt, so that execute asks only for the rest.
struct Placement
{
  OdGePoint3d at;
  OdGeScale3d scale{1.0, 1.0, 1.0};
  double rotation = 0.0;
  bool scaleGiven = false;
  bool rotationGiven = false;
};

// A scale factor that is not zero; Enter gives the default.
bool askFactor(CKrCommandInput& input, const QString& text, const QString& shownDefault, double defaultValue,
               double& result)
{
  for (;;)
  {
    // Set before the call, because Enter can arrive as an exception with a negative index, and
    // value must then already hold the default.
    double value = defaultValue;
    CKrAnswer answer;
    try
    {
      value = input.io()->getDist(CKrCommandInput::prompt(text, CKrKeywords(), shownDefault), 0, defaultValue);
    }
    catch (const OdEdKeyword& keyword)
    {
      if (keyword.keywordIndex() >= 0)
        continue;
    }
    // Negative factors are accepted and mirror the block along that axis. Zero would flatten it,
    // so the question is asked again.
    if (value != 0.0 && std::isfinite(value))
    {
      result = value;
      return true;
    }
    KrWriteLine(input, tr("The scale factor must not be zero."));
  }
}

// base may be null: the Rotate preset is asked for before there is an insertion point to measure
// the angle from.
double askAngle(CKrCommandInput& input, const QString& text, const OdGePoint3d* base)
{
  try
  {
    return input.io()->getAngle(CKrCommandInput::prompt(text, CKrKeywords(), QStringLiteral("0")), 0, 0.0,
                                OdString::kEmpty, nullptr, base);
  }
  catch (const OdEdKeyword&)
  {
    return 0.0;
  }
}

// The block's objects as the reference would place them with its insertion
// point at the cursor, with the scales and rotation given so far.
CKrDragPreview blockAtCursor(const OdDbObjectId& blockId, const Placement& p)
{
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  const OdGeVector3d origin = block->origin().asVector();
  // The origin is copied, but p is held by reference, so presets entered later show at once in the
  // preview. The Placement must therefore outlive the preview.
  return CKrDragPreview(ids, [origin, &p](const OdGePoint3d& at) {
    // Read from right to left: base point to zero, scale, rotate, move to the cursor. With origin
    // (1,0), scale 2, rotation 90 degrees and the cursor at (10,10), the point (2,0) goes to
    // (1,0), (2,0), (0,2) and finally (10,12).
    return OdGeMatrix3d::translation(at.asVector()) * OdGeMatrix3d::rotation(p.rotation, OdGeVector3d::kZAxis) *
           OdGeMatrix3d::scaling(p.scale) * OdGeMatrix3d::translation(-origin);
  });
}

// The insertion point with the Scale, X, Y, Z and Rotate presets, the block
// drawn at the cursor meanwhile; false on Enter.
bool askInsertionPoint(OdEdCommandContext* context, CKrCommandInput& input, const OdDbObjectId& blockId,
                       Placement& p)
{
  const CKrKeywords presets(tr("Scale X Y Z Rotate"), QStringLiteral("Scale X Y Z Rotate"));
  // Built once for all rounds, since it follows the changes in p by itself.
  CKrDragPreview preview = blockAtCursor(blockId, p);
  for (;;)
  {
    const CKrAnswer answer = KrTrackedPoint(context, tr("Specify insertion point"), presets, &preview, p.at);
    if (answer.isValue())
      return true;
    if (answer.isEnter())
      return false;
    if (answer.is(0))
    {
      double factor = 1.0;
      askFactor(input, tr("Specify scale factor for XYZ axes"), QStringLiteral("1"), 1.0, factor);
      p.scale = OdGeScale3d(factor, factor, factor);
      // Set by any scale preset, which makes execute skip askScales altogether.
      p.scaleGiven = true;
    }
    else if (answer.is(4))
    {
      p.rotation = askAngle(input, tr("Specify rotation angle"), nullptr);
      p.rotationGiven = true;
    }
    else
    {
      // Keywords 1 to 3 are X, Y and Z and become axes 0 to 2. The axes that are not preset keep
      // their factor, 1 at the start.
      const int axis = answer.keyword - 1;
      double factor = 1.0;
      askFactor(input, tr("Specify %1 scale factor").arg(presets.local.at(answer.keyword)), QStringLiteral("1"), 1.0,
                factor);
      (axis == 0 ? p.scale.sx : axis == 1 ? p.scale.sy : p.scale.sz) = factor;
      p.scaleGiven = true;
    }
  }
}

// The X scale (a number, a corner from the insertion point, or each of XYZ), then Y.
void askScales(CKrCommandInput& input, Placement& p)
{
  const CKrKeywords ways(tr("Corner XYZ"), QStringLiteral("Corner XYZ"));
  for (;;)
  {
    double sx = 1.0;
    CKrAnswer answer;
    try
    {
      // The insertion point is the base, so a picked point gives its distance from there as the X
      // factor, and typing a number gives the factor itself.
      sx = input.io()->getDist(CKrCommandInput::prompt(tr("Enter X scale factor, specify opposite corner"), ways,
                                                       QStringLiteral("1")),
                               0, 1.0, ways.kitText(), nullptr, &p.at);
    }
    catch (const OdEdKeyword& keyword)
    {
      // A negative index stands for Enter; it is told apart from the keywords so that the default
      // factor of 1 applies below.
      answer.kind = keyword.keywordIndex() < 0 ? CKrAnswer::kEnter : CKrAnswer::kKeyword;
      answer.keyword = keyword.keywordIndex();
    }
    if (answer.is(0))
    {
      OdGePoint3d corner;
      if (!input.corner(tr("Specify opposite corner"), CKrKeywords(), corner, p.at).isValue())
        continue;
      // A corner straight above or beside the insertion point would make one factor zero.
      if (corner.x == p.at.x || corner.y == p.at.y)
      {
        KrWriteLine(input, tr("The scale factor must not be zero."));
        continue;
      }
      // The signed differences become the factors: from (2,1) to (6,3) gives X 4 and Y 2. A corner
      // to the left or below gives a negative factor and mirrors the block.
      p.scale = OdGeScale3d(corner.x - p.at.x, corner.y - p.at.y, 1.0);
      return;
    }
    if (answer.is(1))
    {
      askFactor(input, tr("Specify X scale factor"), QStringLiteral("1"), 1.0, p.scale.sx);
      // X has to be answered first, since it is the default shown and used for both Y and Z.
      askFactor(input, tr("Specify Y scale factor"), KrFormatReal(p.scale.sx), p.scale.sx, p.scale.sy);
      askFactor(input, tr("Specify Z scale factor"), KrFormatReal(p.scale.sx), p.scale.sx, p.scale.sz);
      return;
    }
    if (answer.isValue() && (sx == 0.0 || !std::isfinite(sx)))
    {
      KrWriteLine(input, tr("The scale factor must not be zero."));
      continue;
    }
    // Z follows X without a question. For Enter X and Z are 1, and Y then offers the X factor as
    // its default.
    p.scale.sx = p.scale.sz = answer.isValue() ? sx : 1.0;
    askFactor(input, tr("Enter Y scale factor"), tr("use X scale factor"), p.scale.sx, p.scale.sy);
    return;
  }
}

// A text that may hold spaces; Enter gives the default.
QString askText(OdEdCommandContext* context, const QString& text, const QString& defaultText)
{
  CKrUserIO* io = KrCommandHostIO(context);
  const CKrString prompt(CKrCommandInput::hostPrompt(text, CKrKeywords(), defaultText));
  CKrString value;
  const int code = io->GetString(true, prompt, CKrString(defaultText), &value, nullptr, nullptr);
  // The cancel code is turned into an exception, which unwinds execute before the reference is
  // created.
  if (code == kKrResultCancel)
    throw OdEdCancel();
  const QString result = value.toQString();
  // Where the definition has a default text, an empty line gives that text, so the value cannot be
  // blanked here.
  return result.isEmpty() ? defaultText : result;
}

// The attribute values of the definitions: asked (and verified) under ATTREQ 1, else the defaults.
std::vector<QString> askAttributeValues(OdEdCommandContext* context, OdDbDatabase* database,
                                        const std::vector<OdDbAttributeDefinitionPtr>& definitions)
{
  std::vector<QString> values;
  const bool ask = KrIntVariable(database, L"ATTREQ", 1) != 0;
  bool headed = false;
  for (const OdDbAttributeDefinitionPtr& definition : definitions)
  {
    // The definition's own text is the starting value. It stays when ATTREQ is 0 or the definition
    // is preset, and otherwise it is the default of the prompt.
    QString value = fromOd(definition->textString());
    if (ask && !definition->isPreset())
    {
      // The heading is written once, and only if at least one value is really asked for.
      if (!headed)
        KrCommandUserIO(context)->putString(toOd(QLatin1Char('\n') + tr("Enter attribute values")));
      headed = true;
      // The tag stands in when the definition has no prompt of its own.
      const QString prompt = definition->prompt().isEmpty() ? fromOd(definition->tag()) : fromOd(definition->prompt());
      value = askText(context, prompt, value);
      // The second answer replaces the first without being compared with it; Enter confirms what
      // was typed.
      if (definition->isVerifiable())
        value = askText(context, tr("Verify attribute value"), value);
    }
    // One value is stored for each definition, asked for or not, because addAttributes pairs the
    // two lists by index.
    values.push_back(value);
  }
  return values;
}

void addAttributes(OdDbBlockReference* reference, const std::vector<OdDbAttributeDefinitionPtr>& definitions,
                   const std::vector<QString>& values)
{
  // Taken from the reference, so its position, scales and rotation must be set before this is
  // called.
  const OdGeMatrix3d placed = reference->blockTransform();
  for (size_t i = 0; i < definitions.size(); ++i)
  {
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setPropertiesFrom(reference);
    attribute->setAttributeFromBlock(definitions[i].get(), placed);
    // Set after the definition has been applied, so that the value from the user is the one that
    // stays.
    attribute->setTextString(toOd(values[i]));
    reference->appendAttribute(attribute.get());
  }
}
} // namespace

OdString CKrInsertCommand::globalName() const { return L"INSERT"; }
OdString CKrDashInsertCommand::globalName() const { return L"-INSERT"; }

void CKrInsertCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  QString name;
  const OdDbObjectId blockId = askInsertBlock(input, database, name);
  if (blockId.isNull())
    return;
  Placement p;
  // Fills p with the point and any presets. Enter ends the command with nothing inserted, though a
  // block made from a file stays defined.
  if (!askInsertionPoint(context, input, blockId, p))
    return;
  if (!p.scaleGiven)
    askScales(input, p);
  // Now the insertion point is known and serves as the base for showing the angle.
  if (!p.rotationGiven)
    p.rotation = askAngle(input, tr("Specify rotation angle"), &p.at);
  // Both lists are complete before the reference exists, so cancelling at an attribute prompt
  // leaves no reference without its attributes.
  const std::vector<OdDbAttributeDefinitionPtr> definitions = attributeDefinitionsOf(blockId);
  const std::vector<QString> values = askAttributeValues(context, database, definitions);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(p.at);
  reference->setScaleFactors(p.scale);
  reference->setRotation(p.rotation);
  // The reference enters the drawing first, and the attributes are then appended to an object that
  // already belongs to the database.
  KrAppendToCurrentSpace(database, reference.get());
  addAttributes(reference.get(), definitions, values);
  // The name is read from the block and not taken from the input: after plan.dxf the next INSERT
  // offers plan, which is found in the table without reading the file again.
  s_lastInserted = fromOd(OdDbBlockTableRecord::cast(blockId.safeOpenObject())->getName());
}

// ---------------------------------------------------------------------------

namespace
{
template <class T>
OdEdCommandPtr made(OdRxModule* module)
{
  // OdRxObjectImpl adds the reference counting that the command classes leave open. A new object
  // starts with one count, and kOdRxObjAttach lets the pointer take that count over; adding
  // another would keep the object from ever being released.
  auto* command = new OdRxObjectImpl<T>();
  command->setModule(module);
  return OdEdCommandPtr(command, kOdRxObjAttach);
}
} // namespace

void KrAddBlockCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands)
{
  // Each command made here is appended after those already in the caller's list. A further block
  // command needs its own entry here to be handed over with the others.
  const OdEdCommandPtr added[] = {made<CKrBlockCommand>(module),     made<CKrDashBlockCommand>(module),
                                  made<CKrInsertCommand>(module),    made<CKrDashInsertCommand>(module),
                                  made<CKrAttdefCommand>(module),    made<CKrWblockCommand>(module),
                                  made<CKrDashWblockCommand>(module), made<CKrPurgeCommand>(module),
                                  made<CKrDashPurgeCommand>(module), made<CKrExplodeCommand>(module),
                                  made<CKrArrayCommand>(module),     made<CKrDashArrayCommand>(module),
                                  made<CKrPeditCommand>(module)};
  commands.insert(commands.end(), std::begin(added), std::end(added));
}
