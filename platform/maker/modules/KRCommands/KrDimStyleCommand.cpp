/*
 * Carries out the dimension style prompts by moving values between three places: the style
 * records, the drawing's header DIM variables and the selected dimensions. Saving gathers the
 * values in effect into a record, restoring copies a record back to the header, and applying puts
 * the values in effect on dimensions. The commands share one execute, which picks a helper by
 * keyword index; the helpers ask for what they still need and return quietly when the user ends.
 */
#include "KrDimStyleCommand.h"

#include "KrCommandInput.h"
#include "KrDimVariables.h"
#include "KrDimensionPlacement.h"
#include "KrDimensionPick.h"

#include <kit/DbDimStyleTable.h>
#include <kit/DbDimension.h>
#include <kit/OdError.h>
#include <kit/OdString.h>

#include <QCoreApplication>

#include <vector>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrDimStyleCommand", text); }

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

OdDbDimStyleTablePtr styleTable(OdDbDatabase* database, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbDimStyleTable::cast(database->getDimStyleTableId().openObject(mode));
}

QString currentName(OdDbDatabase* database)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(database->getDIMSTYLE().openObject());
  return record.isNull() ? QString() : fromOd(record->getName());
}

void listStyles(CKrCommandInput& input, OdDbDatabase* database)
{
  QString pattern;
  // Enter takes the pattern *, which lists every style; matching ignores case.
  if (!input.string(tr("Enter dimension style(s) to list"), CKrKeywords(), QStringLiteral("*"), pattern).isValue())
    return;
  KrWriteLine(input, tr("Named dimension styles:"));
  for (OdDbSymbolTableIteratorPtr it = styleTable(database)->newIterator(); !it->done(); it->step())
  {
    const OdString name = it->getRecord()->getName();
    if (odutWcMatchNoCase(name, toOd(pattern)))
      KrWriteLine(input, QStringLiteral("  ") + fromOd(name));
  }
}

// A style named, listed (?) or taken from a dimension (Enter); null when the user ends.
OdDbObjectId askStyle(OdEdCommandContext* context, CKrCommandInput& input, OdDbDatabase* database)
{
  // Listing the styles, a wrong object or an unknown name brings the prompt back. Only a style
  // found or the user ending leaves the loop, so callers need only test the id for null.
  for (;;)
  {
    QString name;
    const CKrAnswer answer =
        input.string(tr("Enter a dimension style name, [?] or <select dimension>"), CKrKeywords(), QString(), name);
    if (answer.isEnter())
    {
      OdDbObjectId id;
      OdGePoint3d at;
      if (!KrPickObject(context, tr("Select dimension"), CKrKeywords(), id, at).isValue())
        return OdDbObjectId();
      OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
      if (!dimension.isNull() && !dimension->dimensionStyle().isNull())
        return dimension->dimensionStyle();
      KrWriteLine(input, tr("The object is not a dimension."));
      continue;
    }
    if (!answer.isValue())
      return OdDbObjectId();
    if (name.trimmed() == QLatin1String("?"))
    {
      listStyles(input, database);
      continue;
    }
    const OdDbObjectId id = styleTable(database)->getAt(toOd(name.trimmed()));
    if (!id.isNull())
      return id;
    KrWriteLine(input, tr("Dimension style \"%1\" does not exist.").arg(name.trimmed()));
  }
}

void restore(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(id.openObject());
  database->setDIMSTYLE(id);
  // Making the style current isn't enough: the header would keep its old values, and they would
  // count as overrides of the new style. Copying the record over them removes the difference.
  KrHeaderDimVarsFrom(record.get(), database);
}

// Save: a new style (or a redefined one) of the current settings, made current.
void save(CKrCommandInput& input, OdDbDatabase* database)
{
  for (;;)
  {
    QString name;
    if (!input.string(tr("Enter name for new dimension style"), CKrKeywords(), QString(), name).isValue())
      return;
    name = name.trimmed();
    if (name == QLatin1String("?"))
    {
      listStyles(input, database);
      continue;
    }
    // Made afresh on each pass, because this object itself becomes the table's record when the
    // name is new.
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    KrCurrentDimVars(database, values.get());
    OdDbObjectId id = styleTable(database)->getAt(toOd(name));
    if (!id.isNull())
    {
      const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
      // The default is No (index 1), so Enter leaves the existing style alone; only Yes goes on.
      if (!input.keyword(tr("That name is already in use, redefine it?"), yesNo, 1).is(0))
        return;
      OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(id.openObject(OdDb::kForWrite));
// Redefining copies the values one by one into the existing record instead of replacing it. The id
// stays the same, so whatever refers to the style still finds it.
#define KR_COPY_VAR(Suffix, getter, Type, code, dflt, varName) record->set##Suffix(values->getter());
      ODDB_DIMSTYLE_VARS(KR_COPY_VAR)
#undef KR_COPY_VAR
    }
    else
    {
      // A name the kit refuses raises OdError; it is caught here so that the user can type
      // another.
      try
      {
        values->setName(toOd(name));
        id = styleTable(database, OdDb::kForWrite)->add(values.get());
      }
      catch (const OdError&)
      {
        KrWriteLine(input, tr("\"%1\" is not a valid style name.").arg(name));
        continue;
      }
    }
    // The header needs no update, unlike in restore: the record has just taken the header's own
    // values, so the two already agree.
    database->setDIMSTYLE(id);
    return;
  }
}

void listValues(CKrCommandInput& input, const OdDbObjectId& id)
{
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::cast(id.openObject());
  // KrDimVarStatus reads a database header, not a record. A temporary database lends one, so the
  // drawing's own variables aren't touched by listing a style.
  OdDbDatabasePtr scratch = OdDbDatabase::createObject();
  KrWriteLine(input, tr("Dimension style: %1").arg(fromOd(record->getName())));
  // The record's values shown through a header of their own.
  KrHeaderDimVarsFrom(record.get(), scratch.get());
  for (const QString& line : KrDimVarStatus(scratch.get()))
    KrWriteLine(input, line);
}

void apply(OdEdCommandContext* context, CKrCommandInput& input, OdDbDatabase* database)
{
  std::vector<OdDbObjectId> ids;
  if (!KrSelectObjects(context, ids))
    return;
  OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
  // Gathered once, before the loop, so each dimension gets the same values.
  KrCurrentDimVars(database, values.get());
  int count = 0;
  for (const OdDbObjectId& id : ids)
  {
    OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject(OdDb::kForWrite));
    if (dimension.isNull())
      continue;
    // The style is set first and the values in effect go over it. The block is rebuilt last, since
    // it has to be drawn from both.
    dimension->setDimensionStyle(database->getDIMSTYLE());
    dimension->setDimstyleData(values.get());
    dimension->recomputeDimBlock(true);
    // Other objects in the selection are passed over and not counted: two dimensions among five
    // objects report 2.
    ++count;
  }
  KrWriteLine(input, tr("%1 dimension(s) changed.").arg(count));
}
} // namespace

OdString CKrDimStyleLineCommand::globalName() const { return L"-DIMSTYLE"; }

void CKrDimStyleLineCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  KrWriteLine(input, tr("Current dimension style: %1").arg(currentName(database)));
  if (KrHeaderDimVarsOverride(database))
    KrWriteLine(input, tr("The current settings override the style."));
  // The indices tested below follow this order, from Save at 0 to ? at 5, so a new option means
  // changing both strings and the tests. Restore, index 1, is the default and also answers Enter.
  const CKrKeywords options(tr("Save Restore STatus Variables Apply ?"),
                            QStringLiteral("Save Restore STatus Variables Apply ?"));
  const CKrAnswer answer = input.keyword(tr("Enter a dimension style option"), options, 1);
  if (answer.is(0))
    save(input, database);
  else if (answer.is(1) || answer.isEnter())
  {
    const OdDbObjectId id = askStyle(context, input, database);
    if (!id.isNull())
      restore(database, id);
  }
  else if (answer.is(2))
  {
    for (const QString& line : KrDimVarStatus(database))
      KrWriteLine(input, line);
    KrWriteLine(input, QStringLiteral("DIMSTYLE  ") + currentName(database));
  }
  else if (answer.is(3))
  {
    const OdDbObjectId id = askStyle(context, input, database);
    if (!id.isNull())
      listValues(input, id);
  }
  else if (answer.is(4))
    apply(context, input, database);
  else if (answer.is(5))
    listStyles(input, database);
}

// Only the name differs; execute is inherited.
OdString CKrDimStyleCommand::globalName() const { return L"DIMSTYLE"; }
