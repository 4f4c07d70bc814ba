/*
 * Asks for a kind of record, name patterns and whether to verify, then purges each chosen kind in
 * turn. For a kind, the records whose names match are collected, the database strikes out those
 * still in use, and the rest are erased, with passes repeated while a pass erases something. The
 * kinds table and the keyword list in execute share their order, which ties an answer to its
 * table.
 */
#include "KrPurgeCommand.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbSymbolTable.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPurgeCommand", text); }

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// A kind is reached through a pointer to the database's getter for its table, so one routine
// serves all the tables. The two names are translated where they are shown.
struct Kind
{
  OdDbObjectId (OdDbDatabase::*table)() const;
  const char* singular;
  const char* plural;
};

// The order matters twice: the place is the keyword's number in execute, and for All it is the
// order of purging. Users come before what they use: blocks before layers, layers before line
// types, dimension styles before text styles.
const Kind kKinds[] = {{&OdDbDatabase::getBlockTableId, "block", "blocks"},
                       {&OdDbDatabase::getDimStyleTableId, "dimension style", "dimension styles"},
                       {&OdDbDatabase::getLayerTableId, "layer", "layers"},
                       {&OdDbDatabase::getLinetypeTableId, "line type", "line types"},
                       {&OdDbDatabase::getTextStyleTableId, "text style", "text styles"}};

// One fitting pattern is enough. A pattern has to cover the whole name, in any case: "wall*" takes
// "WALL-1", while "wall" does not. An empty list matches nothing.
bool matches(const QString& name, const QStringList& patterns)
{
  for (const QString& pattern : patterns)
  {
    const QRegularExpression re(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(pattern)),
                                QRegularExpression::CaseInsensitiveOption);
    if (re.match(name).hasMatch())
      return true;
  }
  return false;
}

// The unused records of the kind whose names match.
OdDbObjectIdArray unusedOf(OdDbDatabase* database, const Kind& kind, const QStringList& patterns)
{
  OdDbObjectIdArray ids;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(((*database).*kind.table)().safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(it->getRecordId().openObject());
    if (record.isNull() || !matches(fromOd(record->getName()), patterns))
      continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(record);
    // Layout blocks and external references are never offered, even when nothing refers to them.
    if (!block.isNull() && (block->isLayout() || block->isFromExternalReference()))
      continue;
    ids.push_back(it->getRecordId());
  }
  // purge takes the ids of records still in use out of the array; what is left can be erased.
  database->purge(ids);
  return ids;
}

// Erases the unused records of the kind (passes until none more); the number erased.
int purgeKind(CKrCommandInput& input, OdDbDatabase* database, const Kind& kind, const QStringList& patterns,
              bool verify)
{
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  int erased = 0;
  // Records the user said No to. They stay unused and turn up again in the next pass, where they
  // must not be asked about again.
  std::vector<OdDbObjectId> refused;
  // Only an erased record calls for another pass, as it may have been the last user of others.
  // Refusals alone end the loop.
  for (bool more = true; more;)
  {
    more = false;
    for (const OdDbObjectId& id : unusedOf(database, kind, patterns))
    {
      if (std::find(refused.begin(), refused.end(), id) != refused.end())
        continue;
      OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
      const QString name = fromOd(record->getName());
      // No is the default, and any answer but Yes keeps the record.
      if (verify && !input.keyword(tr("Purge %1 \"%2\"?").arg(tr(kind.singular), name), yesNo, 1).is(0))
      {
        refused.push_back(id);
        continue;
      }
      KrWriteLine(input, tr("Deleting %1 \"%2\".").arg(tr(kind.singular), name));
      record->erase();
      ++erased;
      more = true;
    }
  }
  if (erased == 0)
    KrWriteLine(input, tr("No unreferenced %1 found.").arg(tr(kind.plural)));
  else
    KrWriteLine(input, tr("%1 %2 deleted.").arg(erased).arg(erased == 1 ? tr(kind.singular) : tr(kind.plural)));
  return erased;
}
} // namespace

OdString CKrPurgeCommand::globalName() const { return L"PURGE"; }
OdString CKrDashPurgeCommand::globalName() const { return L"-PURGE"; }

void CKrPurgeCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  const CKrKeywords kinds(tr("Blocks Dimstyles LAyers LTypes STyles All"),
                          QStringLiteral("Blocks Dimstyles LAyers LTypes STyles All"));
  const CKrAnswer kind = input.keyword(tr("Enter type of unused objects to purge"), kinds);
  if (kind.kind != CKrAnswer::kKeyword)
    return;
  QString names;
  input.string(tr("Enter name(s) to purge"), CKrKeywords(), QStringLiteral("*"), names);
  const QStringList patterns = names.split(QLatin1Char(','), Qt::SkipEmptyParts);
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  const bool verify = input.keyword(tr("Verify each name to be purged?"), yesNo, 0).is(0);
  // Keyword 5 is All and runs through the five kinds; keywords 0 to 4 pick the one of the same
  // place in the table.
  for (int i = 0; i < 5; ++i)
    if (kind.is(5) || kind.is(i))
      purgeKind(input, database, kKinds[i], patterns, verify);
}
