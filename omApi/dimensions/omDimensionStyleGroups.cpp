/*
 * Converts between what the option groups exchange with callers (names, colour objects, arrowhead
 * types, prefixes, suffixes and zero-suppression rules) and what the dimension variables store
 * (record ids, colour indexes, composed texts and bit codes). The functions keep no state of their
 * own. The text and zero rules are pure functions of their arguments, while the lookups open table
 * records for reading in the database or by the id they are given. A group calls a lookup before
 * it writes, so a name that is not found never reaches a variable.
 */
#include "omDimensionStyleGroups.h"

#include <kit/DbBlockTable.h>
#include <kit/DbDmUtil.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbTextStyleTable.h>

#include <QStringList>

namespace
{
// The order is the type code less one: "ArchTick" is type 1, "ClosedFilled" type 6 and "None" type
// 20. arrowOf and arrowFor both rely on it, so an entry can't be moved or inserted without
// changing the codes.
const char* const kArrowNames[] = {"ArchTick", "BoxBlank", "BoxFilled", "Closed",     "ClosedBlank", "ClosedFilled",
                                   "DatumBlank", "DatumFilled", "Dot", "DotBlank", "DotSmall", "Small",
                                   "Integral", "Oblique", "Open", "Open30", "Origin", "Origin2", "Open90", "None"};
// Must equal the number of names above, as arrowOf loops up to it. The code after it, 21, is the
// user arrow.
const int kArrowCount = 20;

// One lookup for line types, text styles and blocks. The id is null if the database is null, the
// table is not of the wanted class or the name is absent.
template <class Table>
OdDbObjectId dimRecordId(OdDbDatabase* database, const OdDbObjectId& tableId, const QString& name)
{
  if (database == nullptr)
    return OdDbObjectId();
  OdDbObjectPtr object = tableId.openObject(OdDb::kForRead);
  OdSmartPtr<Table> table = Table::cast(object.get());
  return table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
}

int zinCode(int value)
{
  // The two low bits form one code from 0 to 3 for feet and inches together; they are not two
  // separate flags.
  return value & 3;
}
} // namespace

bool omDimVarRules::zinRule(int value, int rule)
{
  // A positive rule is used directly as a mask: value 12 with rule 8 gives true, with rule 1
  // false.
  if (rule > 0)
    return (value & rule) != 0;
  if (rule == -1)
    return zinCode(value) == 0 || zinCode(value) == 3;
  return (value & 1) == 0;
}

// Zero feet are shown with codes 1 and 2, zero inches with codes 1 and 3.
int omDimVarRules::zinWithRule(int value, int rule, bool on)
{
  if (rule > 0)
    return on ? value | rule : value & ~rule;
  // The state of the half that is not being changed is read first, because the new code has to
  // carry both halves.
  const bool inchesShown = (value & 1) != 0;
  const bool feetShown = zinCode(value) == 1 || zinCode(value) == 2;
  int code = 0;
  // For example, value 9 has code 1, both shown. Hiding zero feet (rule -1, on) gives code 3, and
  // with the kept bit 8 the result is 11.
  if (rule == -1)
    code = on ? (inchesShown ? 3 : 0) : (inchesShown ? 1 : 2);
  else
    code = on ? (feetShown ? 2 : 0) : (feetShown ? 1 : 3);
  return (value & ~3) | code;
}

QString omDimVarRules::prefixOf(const QString& post)
{
  const int at = post.indexOf("<>");
  return at < 0 ? QString() : post.left(at);
}

QString omDimVarRules::suffixOf(const QString& post)
{
  // "R<> mm" gives " mm", and "mm" without a marker comes back whole. With two markers only the
  // text between them is taken.
  const QStringList parts = post.split("<>");
  return parts.size() < 2 ? post : parts.at(1);
}

QString omDimVarRules::withPrefix(const QString& post, const QString& prefix)
{
  // The suffix is read by the shared rule, so a bare "mm" given the prefix "R" becomes "R<>mm". If
  // both parts are empty, no marker is written either.
  const QString suffix = suffixOf(post);
  return prefix.isEmpty() && suffix.isEmpty() ? QString() : prefix + "<>" + suffix;
}

QString omDimVarRules::withSuffix(const QString& post, const QString& suffix)
{
  const QString prefix = prefixOf(post);
  return prefix.isEmpty() && suffix.isEmpty() ? QString() : prefix + "<>" + suffix;
}

OdDbObjectId omDimGroupValues::linetypeId(OdDbDatabase* database, const QString& name)
{
  // The database is tested here already, because the table id in the argument list is fetched from
  // it before dimRecordId can make its own test.
  return database == nullptr ? OdDbObjectId()
                             : dimRecordId<OdDbLinetypeTable>(database, database->getLinetypeTableId(), name);
}

OdDbObjectId omDimGroupValues::textStyleId(OdDbDatabase* database, const QString& name)
{
  return database == nullptr ? OdDbObjectId()
                             : dimRecordId<OdDbTextStyleTable>(database, database->getTextStyleTableId(), name);
}

QString omDimGroupValues::linetypeName(const OdDbObjectId& id)
{
  // A null id, a record of another class and an empty name all end in "ByBlock".
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForRead);
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(object.get());
  const QString name = record.isNull() ? QString() : CKrString(record->getName()).toQString();
  return name.isEmpty() ? QStringLiteral("ByBlock") : name;
}

bool omDimGroupValues::textStyleName(const OdDbObjectId& id, QString* name)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDb::kForRead);
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(object.get());
  // On false the caller's name is left untouched, so it can't be taken for an answer.
  if (record.isNull())
    return false;
  *name = CKrString(record->getName()).toQString();
  return true;
}

omColor* omDimGroupValues::newColor(OdInt16 index)
{
  OdCmColor value;
  value.setColorIndex(index);
  return newColor(value);
}

omColor* omDimGroupValues::newColor(const OdCmColor& value)
{
  // Each call makes a new wrapper object and passes it to the caller; nothing here keeps a pointer
  // to it.
  omColor_o* color = new omColor_o(omWrapperLinks::application());
  color->SetOdColor(value);
  return color;
}

bool omDimGroupValues::colorIndex(omColor* color, OdInt16* index)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr)
    return false;
  *index = value->GetOdColor().colorIndex();
  return true;
}

void omDimGroupValues::arrowOf(const OdDbObjectId& id, omDimensionArrowType_e* type, QString* name)
{
  // A null id is the default arrowhead and takes the name that yields type 6, matching what
  // arrowFor stores for it.
  const QString arrow = id.isNull() ? QStringLiteral("ClosedFilled") : CKrString(OdDmUtil::arrowName(id)).toQString();
  for (int i = 0; i < kArrowCount; ++i)
    if (arrow.compare(QLatin1String(kArrowNames[i]), Qt::CaseInsensitive) == 0)
    {
      *type = static_cast<omDimensionArrowType_e>(i + 1);
      // For types 1 to 20 the name output is not written; only a user arrow fills it.
      return;
    }
  *type = static_cast<omDimensionArrowType_e>(21);
  *name = arrow;
}

bool omDimGroupValues::arrowFor(OdDbDatabase* database, omDimensionArrowType_e type, const QString& name,
                                OdDbObjectId* id)
{
  const int code = static_cast<int>(type);
  if (database == nullptr || code < 1 || code > 21)
    return false;
  if (code == 21)
  {
    *id = dimRecordId<OdDbBlockTable>(database, database->getBlockTableId(), name);
    return !id->isNull();
  }
  // The default arrowhead is the null id; the others are the kit's blocks.
  *id = code == 6 ? OdDbObjectId() : OdDmUtil::getArrowId(OdString(kArrowNames[code - 1]), database);
  // A null id is a valid result for type 6 only. For the other types it means that no block was
  // found.
  return code == 6 || !id->isNull();
}
