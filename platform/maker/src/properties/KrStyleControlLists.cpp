// What the style controls of the properties toolbar list and set: the text
// and dimension styles of their tables, the multi-line and table styles of
// their dictionaries and the print styles by name, each through the drawing's
// variable of the current style (TEXTSTYLE, DIMSTYLE, CMLSTYLE, CTABLESTYLE,
// CPLOTSTYLE).
#include "KrStyleControlLists.h"

#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <QCoreApplication>

namespace
{
QString fromOd(const OdString& text) { return QString::fromWCharArray(text.c_str(), int(text.getLength())); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

// Kinds without a case of their own all get the table style's variable, so pass only kinds that
// KrIsStyleControl accepts. A new style kind needs its own case here and in KrStyleControlNames.
const wchar_t* variableOf(CKrPropertyControl::Kind kind)
{
  switch (kind)
  {
  case CKrPropertyControl::kPlotStyle: return L"CPLOTSTYLE";
  case CKrPropertyControl::kTextStyle: return L"TEXTSTYLE";
  case CKrPropertyControl::kDimStyle: return L"DIMSTYLE";
  case CKrPropertyControl::kRlStyle: return L"CMLSTYLE";
  default: return L"CTABLESTYLE";
  }
}

QStringList tableNames(const OdDbObjectId& tableId, bool textStyles)
{
  QStringList names;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  if (table.isNull())
    return names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    // Each record is opened through its id; one that does not open as a symbol table record, or
    // has an empty name, is left out.
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(it->getRecordId().openObject());
    if (record.isNull() || record->getName().isEmpty())
      continue;
    // Shape files are records of the text style table without a name of their own to pick.
    if (textStyles)
      if (OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(record); !style.isNull() && style->isShapeFile())
        continue;
    names << fromOd(record->getName());
  }
  return names;
}

QStringList dictionaryNames(const OdDbObjectId& dictionaryId)
{
  QStringList names;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject());
  if (dictionary.isNull())
    return names;
  // The keys of the dictionary are the names, so its entries are not opened.
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
    names << fromOd(it->name());
  return names;
}
} // namespace

// Rests on the order of the enumeration: kPlotStyle must stay the first of the style kinds, and a
// kind that is not a style must be declared before it.
bool KrIsStyleControl(CKrPropertyControl::Kind kind) { return kind >= CKrPropertyControl::kPlotStyle; }

bool KrStyleControlUsable(CKrPropertyControl::Kind kind, OdDbDatabase* database)
{
  // Colour-dependent print styles follow the colour: there is nothing to pick.
  return database && !(kind == CKrPropertyControl::kPlotStyle && database->getPSTYLEMODE());
}

QStringList KrStyleControlNames(CKrPropertyControl::Kind kind, OdDbDatabase* database)
{
  if (!database)
    return QStringList();
  switch (kind)
  {
  case CKrPropertyControl::kPlotStyle:
  {
    // With colour-dependent print styles the list is this one fixed entry, and the dictionary is
    // not read.
    if (database->getPSTYLEMODE())
      return QStringList{QStringLiteral("ByColor")};
    QStringList names{QStringLiteral("ByLayer"), QStringLiteral("ByBlock")};
    const OdDbObjectId id =
        OdDbDatabaseObjects::standardDictionaryId(database, OdDbStandardDictionaries::kPlotStyleNames, false);
    // The dictionary may hold the two fixed names as well; compared without regard to case, an
    // entry "BYLAYER" is not listed a second time.
    for (const QString& name : dictionaryNames(id))
      if (!names.contains(name, Qt::CaseInsensitive))
        names << name;
    return names;
  }
  case CKrPropertyControl::kTextStyle: return tableNames(database->getTextStyleTableId(), true);
  case CKrPropertyControl::kDimStyle: return tableNames(database->getDimStyleTableId(), false);
  case CKrPropertyControl::kRlStyle: return dictionaryNames(database->getMLStyleDictionaryId(false));
  default: return dictionaryNames(database->getTableStyleDictionaryId(false));
  }
}

QString KrStyleControlCurrent(CKrPropertyControl::Kind kind, OdDbDatabase* database)
{
  if (!database)
    return QString();
  // A failed read counts as having no current style: the caller gets the same empty string for a
  // missing drawing, a missing value and an OdError.
  try
  {
    OdResBufPtr value = database->getSysVar(variableOf(kind));
    return value.isNull() ? QString() : fromOd(value->getString());
  }
  catch (const OdError&)
  {
    return QString();
  }
}

bool KrStyleControlSet(CKrPropertyControl::Kind kind, OdDbDatabase* database, const QString& name, QString& reason)
{
  // This also stops a null database, which the code below dereferences.
  if (!KrStyleControlUsable(kind, database))
    return reason = QCoreApplication::translate("CKrPropertyControl", "The print style follows the colour."), false;
  try
  {
    // The name is not looked up here: the drawing judges it, and an OdError from it turns into the
    // false return with its reason.
    OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtString, toOd(name));
    database->setSysVar(variableOf(kind), value.get());
    return true;
  }
  catch (const OdError&)
  {
    reason = QCoreApplication::translate("CKrPropertyControl", "\"%1\" cannot be made current.").arg(name);
    return false;
  }
}
