/*
 * Translates between the drawing's text style records and plain values that dialogs and commands
 * can edit. Reading goes from a name to an id, from the id to an opened record and from there to
 * the values; storing takes the same path back and creates the record if the name is new. Lookups
 * that find no style answer with a null id, an empty text or a neutral number, so callers can go
 * on without opening records themselves. Obliquing angles are degrees in the values and radians in
 * the records.
 */
#include "KrTextStyleRecords.h"

#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

namespace
{
const double kPi = 3.14159265358979323846;

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }
} // namespace

// A null id gives a null pointer without an attempt to open, so the readers below need to test
// only the pointer.
OdDbTextStyleTableRecordPtr KrOpenTextStyle(const OdDbObjectId& id, OdDb::OpenMode mode)
{
  return id.isNull() ? OdDbTextStyleTableRecordPtr() : OdDbTextStyleTableRecord::cast(id.openObject(mode));
}


// Accepts 1 to 255 UTF-16 units with no outer blanks, listed punctuation or control characters.
// Outer blanks are refused, not removed: " A" fails, so callers trim first.
bool KrIsValidRecordName(const QString& name)
{
  if (name.trimmed().isEmpty() || name.size() > 255 || name != name.trimmed())
    return false;
  for (const QChar c : name)
    if (QStringLiteral("<>/\\\":;?*|,=`").contains(c) || c.unicode() < 32)
      return false;
  return true;
}

QStringList KrSystemFontFamilies()
{
  // QFontDatabase needs a QGuiApplication; in a run without one the list is empty, and callers
  // must cope with that.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QStringList();
  return QFontDatabase().families();
}

// Returns the system's own spelling, so "arial" becomes "Arial" where that family is installed,
// and an empty text where it isn't. The dialog's font list is searched with exact case and relies
// on this.
QString KrSystemFontFamily(const QString& typed)
{
  for (const QString& family : KrSystemFontFamilies())
    if (family.compare(typed, Qt::CaseInsensitive) == 0)
      return family;
  return QString();
}

// The style must not be null. A style without a typeface is described by its font file, so the
// result may be a file name instead of a family.
QString KrTextStyleFont(const OdDbTextStyleTableRecordPtr& style)
{
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style->font(typeface, bold, italic, charset, pitch);
  return fromOd(typeface.isEmpty() ? style->fileName() : typeface);
}

OdDbObjectId KrTextStyleNamed(OdDbDatabase* database, const QString& name)
{
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject());
  return table.isNull() || name.isEmpty() ? OdDbObjectId() : table->getAt(toOd(name));
}

QString KrTextStyleName(const OdDbObjectId& styleId)
{
  OdDbTextStyleTableRecordPtr style = KrOpenTextStyle(styleId);
  return style.isNull() ? QString() : fromOd(style->getName());
}

double KrTextStyleHeight(const OdDbObjectId& styleId)
{
  OdDbTextStyleTableRecordPtr style = KrOpenTextStyle(styleId);
  return style.isNull() ? 0.0 : style->textSize();
}

// A missing style or a factor not above 0 counts as 1.0, since KrAlignedTextHeight yields 0 for
// such a factor.
double KrTextStyleWidthFactor(const OdDbObjectId& styleId)
{
  OdDbTextStyleTableRecordPtr style = KrOpenTextStyle(styleId);
  return style.isNull() || !(style->xScale() > 0.0) ? 1.0 : style->xScale();
}

// Works for any symbol table, not just text styles, and keeps the order of the table's iterator.
QStringList KrRecordNames(const OdDbObjectId& tableId)
{
  QStringList names;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  if (table.isNull())
    return names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (OdDbSymbolTableRecordPtr record = it->getRecord())
      names << fromOd(record->getName());
  return names;
}

CKrTextStyleValues KrTextStyleValues(OdDbDatabase* database, const QString& name)
{
  CKrTextStyleValues answers;
  answers.name = name;
  OdDbTextStyleTableRecordPtr style = KrOpenTextStyle(KrTextStyleNamed(database, answers.name));
  const QStringList families = KrSystemFontFamilies();
  // The first family is the fallback, both for a missing style and for a style whose font is not
  // among the system's families.
  answers.font = families.isEmpty() ? QString() : families.first();
  if (style.isNull())
    return answers;
  const QString current = KrSystemFontFamily(KrTextStyleFont(style));
  if (!current.isEmpty())
    answers.font = current;
  answers.height = style->textSize();
  answers.widthFactor = style->xScale() > 0.0 ? style->xScale() : 1.0;
  // About 0.2618 radians in the record becomes 15 degrees.
  answers.oblique = style->obliquingAngle() * 180.0 / kPi;
  return answers;
}

// The name is not checked here, so callers validate a new one first, as addStyle does.
OdDbObjectId KrStoreTextStyle(OdDbDatabase* database, const CKrTextStyleValues& answers)
{
  OdDbObjectId id = KrTextStyleNamed(database, answers.name);
  OdDbTextStyleTableRecordPtr style;
  if (id.isNull())
  {
    style = OdDbTextStyleTableRecord::createObject();
    // Set only on a new record; an existing one keeps its name in the spelling it has.
    style->setName(toOd(answers.name));
  }
  else
    style = KrOpenTextStyle(id, OdDb::kForWrite);
  // File name and typeface get the same family, because KrTextStyleFont reads the typeface first
  // and falls back to the file name.
  style->setFileName(toOd(answers.font));
  // Bold and italic are passed as false, so storing also clears them on a style that had them.
  style->setFont(toOd(answers.font), false, false, 0, 34);
  style->setTextSize(answers.height);
  style->setXScale(answers.widthFactor);
  style->setObliquingAngle(answers.oblique * kPi / 180.0);
  // The id is still null only for a new record. It joins the table after its name and values are
  // set, and the table is opened for writing in this case alone.
  if (id.isNull())
  {
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject(OdDb::kForWrite));
    id = table->add(style.get());
  }
  return id;
}
