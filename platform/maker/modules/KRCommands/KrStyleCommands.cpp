#include "KrStyleCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbLinetypeFile.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

QString tr(const char* text) { return QCoreApplication::translate("CKrStyleCommand", text); }
QString trLt(const char* text) { return QCoreApplication::translate("CKrLinetypeCommand", text); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

OdDbTextStyleTableRecordPtr openStyle(const OdDbObjectId& id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return id.isNull() ? OdDbTextStyleTableRecordPtr() : OdDbTextStyleTableRecord::cast(id.openObject(mode));
}

// A name a table can hold: not empty, at most 255 characters, none of <>/\":;?*|,=`.
bool isValidRecordName(const QString& name)
{
  if (name.trimmed().isEmpty() || name.size() > 255 || name != name.trimmed())
    return false;
  for (const QChar c : name)
    if (QStringLiteral("<>/\\\":;?*|,=`").contains(c) || c.unicode() < 32)
      return false;
  return true;
}

QStringList systemFontFamilies()
{
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QStringList();
  return QFontDatabase().families();
}

// The system's family of a typed name (case ignored), or an empty text.
QString systemFamily(const QString& typed)
{
  for (const QString& family : systemFontFamilies())
    if (family.compare(typed, Qt::CaseInsensitive) == 0)
      return family;
  return QString();
}

QString styleFont(const OdDbTextStyleTableRecordPtr& style)
{
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style->font(typeface, bold, italic, charset, pitch);
  return fromOd(typeface.isEmpty() ? style->fileName() : typeface);
}

void listStyles(CKrCommandInput& input, OdDbDatabase* database)
{
  for (const QString& name : KrRecordNames(database->getTextStyleTableId()))
  {
    OdDbTextStyleTableRecordPtr style = openStyle(KrTextStyleNamed(database, name));
    input.write(QLatin1Char('\n') + tr("Style name: \"%1\"  Font: %2  Height: %3  Width factor: %4")
                                        .arg(name, styleFont(style), KrFormatReal(style->textSize()),
                                             KrFormatReal(style->xScale())));
  }
}
} // namespace

OdDbObjectId KrTextStyleNamed(OdDbDatabase* database, const QString& name)
{
  OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject());
  return table.isNull() || name.isEmpty() ? OdDbObjectId() : table->getAt(toOd(name));
}

QString KrTextStyleName(const OdDbObjectId& styleId)
{
  OdDbTextStyleTableRecordPtr style = openStyle(styleId);
  return style.isNull() ? QString() : fromOd(style->getName());
}

double KrTextStyleHeight(const OdDbObjectId& styleId)
{
  OdDbTextStyleTableRecordPtr style = openStyle(styleId);
  return style.isNull() ? 0.0 : style->textSize();
}

double KrTextStyleWidthFactor(const OdDbObjectId& styleId)
{
  OdDbTextStyleTableRecordPtr style = openStyle(styleId);
  return style.isNull() || !(style->xScale() > 0.0) ? 1.0 : style->xScale();
}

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

bool KrAskTextStyle(CKrCommandInput& input, OdDbDatabase* database, OdDbObjectId& styleId)
{
  const CKrKeywords list(QStringLiteral("?"), QStringLiteral("?"));
  for (;;)
  {
    QString name;
    const CKrAnswer answer = input.string(tr("Enter style name"), list, KrTextStyleName(styleId), name);
    if (answer.isEnter())
      return false;
    if (answer.is(0))
    {
      listStyles(input, database);
      continue;
    }
    const OdDbObjectId found = KrTextStyleNamed(database, name.trimmed());
    if (!found.isNull())
    {
      styleId = found;
      return true;
    }
    input.write(QLatin1Char('\n') + tr("Cannot find the text style \"%1\".").arg(name.trimmed()));
  }
}

// ---------------------------------------------------------------------------

namespace
{
// What -STYLE asks for, with the values of the style it changes.
struct StyleAnswers
{
  QString name;
  QString font;
  double height = 0.0;
  double widthFactor = 1.0;
  double oblique = 0.0;
};

bool askStyleName(CKrCommandInput& input, OdDbDatabase* database, StyleAnswers& answers)
{
  const CKrKeywords list(QStringLiteral("?"), QStringLiteral("?"));
  for (;;)
  {
    const CKrAnswer answer = input.text(tr("Enter name of text style or [?]"),
                                        KrTextStyleName(database->getTEXTSTYLE()), answers.name);
    if (answer.isEnter())
      return false;
    answers.name = answers.name.trimmed();
    if (answers.name == QLatin1String("?"))
    {
      listStyles(input, database);
      continue;
    }
    if (isValidRecordName(answers.name))
      return true;
    input.write(QLatin1Char('\n') + tr("\"%1\" is not a valid style name.").arg(answers.name));
  }
}

bool askFont(CKrCommandInput& input, StyleAnswers& answers)
{
  for (;;)
  {
    QString typed;
    if (input.text(tr("Specify font name"), answers.font, typed).isEnter())
      return false;
    const QString family = systemFamily(typed.trimmed());
    if (!family.isEmpty())
    {
      answers.font = family;
      return true;
    }
    input.write(QLatin1Char('\n') + tr("The font \"%1\" is not among the system's fonts.").arg(typed.trimmed()));
  }
}

// A number in the range from the prompt; false on Enter without a value.
bool askNumber(CKrCommandInput& input, const QString& text, double low, double high, bool lowIncluded,
               const QString& rangeMessage, double& value)
{
  for (;;)
  {
    double typed = 0.0;
    const CKrAnswer answer = input.distance(text, CKrKeywords(), value, true, typed);
    if (answer.isEnter())
      return true;
    if (!answer.isValue())
      continue;
    if (std::isfinite(typed) && (lowIncluded ? typed >= low : typed > low) && typed <= high)
    {
      value = typed;
      return true;
    }
    input.write(QLatin1Char('\n') + rangeMessage);
  }
}

void startFrom(OdDbDatabase* database, StyleAnswers& answers)
{
  OdDbTextStyleTableRecordPtr style = openStyle(KrTextStyleNamed(database, answers.name));
  const QStringList families = systemFontFamilies();
  answers.font = families.isEmpty() ? QString() : families.first();
  if (style.isNull())
    return;
  const QString current = systemFamily(styleFont(style));
  if (!current.isEmpty())
    answers.font = current;
  answers.height = style->textSize();
  answers.widthFactor = style->xScale() > 0.0 ? style->xScale() : 1.0;
  answers.oblique = style->obliquingAngle() * 180.0 / kPi;
}

OdDbObjectId storeStyle(OdDbDatabase* database, const StyleAnswers& answers)
{
  OdDbObjectId id = KrTextStyleNamed(database, answers.name);
  OdDbTextStyleTableRecordPtr style;
  if (id.isNull())
  {
    style = OdDbTextStyleTableRecord::createObject();
    style->setName(toOd(answers.name));
  }
  else
    style = openStyle(id, OdDb::kForWrite);
  style->setFileName(toOd(answers.font));
  style->setFont(toOd(answers.font), false, false, 0, 34);
  style->setTextSize(answers.height);
  style->setXScale(answers.widthFactor);
  style->setObliquingAngle(answers.oblique * kPi / 180.0);
  if (id.isNull())
  {
    OdDbTextStyleTablePtr table =
        OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject(OdDb::kForWrite));
    id = table->add(style.get());
  }
  return id;
}
} // namespace

OdString CKrStyleCommand::globalName() const { return L"-STYLE"; }
OdString CKrStyleDialogCommand::globalName() const { return L"STYLE"; }

void CKrStyleCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  StyleAnswers answers;
  if (!askStyleName(input, database, answers))
    return;
  const bool isNew = KrTextStyleNamed(database, answers.name).isNull();
  if (isNew)
    input.write(QLatin1Char('\n') + tr("New style."));
  startFrom(database, answers);
  if (!askFont(input, answers) ||
      !askNumber(input, tr("Specify height of text"), 0.0, 1e100, true, tr("The height must not be negative."),
                 answers.height) ||
      !askNumber(input, tr("Specify width factor"), 0.0, 100.0, false,
                 tr("The width factor must be greater than zero and at most 100."), answers.widthFactor) ||
      !askNumber(input, tr("Specify obliquing angle"), -85.0, 85.0, true,
                 tr("The obliquing angle must lie between -85 and 85 degrees."), answers.oblique))
    return;
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  const CKrAnswer current =
      input.keyword(tr("Make \"%1\" the current text style?").arg(answers.name), yesNo, 0);
  const OdDbObjectId id = storeStyle(database, answers);
  if (current.is(0))
  {
    database->setTEXTSTYLE(id);
    input.write(QLatin1Char('\n') + tr("\"%1\" is now the current text style.").arg(answers.name));
  }
}

// ---------------------------------------------------------------------------

namespace
{
OdDbObjectId linetypeNamed(OdDbDatabase* database, const QString& name)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(database->getLinetypeTableId().openObject());
  return table.isNull() || name.isEmpty() ? OdDbObjectId() : table->getAt(toOd(name));
}

void listLinetypes(CKrCommandInput& input, OdDbDatabase* database, const QString& pattern)
{
  input.write(QLatin1Char('\n') + trLt("Line type          Description"));
  for (const QString& name : KrRecordNames(database->getLinetypeTableId()))
  {
    if (!odutWcMatchNoCase(toOd(name), toOd(pattern)))
      continue;
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(linetypeNamed(database, name).openObject());
    input.write(QLatin1Char('\n') + name.leftJustified(18) + QLatin1Char(' ') + fromOd(record->comments()));
  }
}

// The path of a line type file: as given, else in the line type folder of
// the profile, else where the services find it.
QString resolveLinetypeFile(const QString& name)
{
  if (QFileInfo(name).isFile())
    return QFileInfo(name).absoluteFilePath();
  CKrSystemServices* services = GetKrSystemServices();
  CKrProfileManager* profiles = services ? services->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  const QString folder = files ? files->GetLinetypesPath().toQString() : QString();
  if (!folder.isEmpty() && QFileInfo(QDir(folder).filePath(name)).isFile())
    return QDir(folder).filePath(name);
  const QString found = services ? services->FindFile(CKrString(name), false, nullptr, 0).toQString() : QString();
  return QFileInfo(found).isFile() ? found : QString();
}

// Asks whether line types the drawing has are read again; the chosen
// definitions come back.
OdArray<OdDbLinetypeDefinition> chooseDefinitions(CKrCommandInput& input, OdDbDatabase* database,
                                                  const OdArray<OdDbLinetypeDefinition>& all, const QString& pattern)
{
  OdArray<OdDbLinetypeDefinition> chosen;
  const CKrKeywords yesNo(trLt("Yes No"), QStringLiteral("Yes No"));
  for (const OdDbLinetypeDefinition& definition : all)
  {
    if (!odutWcMatchNoCase(definition.name, toOd(pattern)))
      continue;
    if (!linetypeNamed(database, fromOd(definition.name)).isNull() &&
        !input.keyword(trLt("Line type \"%1\" is already loaded. Reload it?").arg(fromOd(definition.name)), yesNo, 0)
             .is(0))
      continue;
    chosen.push_back(definition);
  }
  return chosen;
}

void loadLinetypes(CKrCommandInput& input, OdDbDatabase* database)
{
  QString pattern, fileName;
  if (input.text(trLt("Enter line type(s) to load"), QStringLiteral("*"), pattern).isEnter())
    return;
  const QString shipped = QFileInfo(KrShippedLinetypeFile(database)).fileName();
  if (input.text(trLt("Enter line type file name"), shipped, fileName).isEnter())
    return;
  const QString path = resolveLinetypeFile(fileName.trimmed());
  OdArray<OdDbLinetypeDefinition> all;
  try
  {
    if (path.isEmpty() || OdDbLinetypeFile::read(toOd(path), all) != eOk)
    {
      input.write(QLatin1Char('\n') + trLt("Cannot find the line type file \"%1\".").arg(fileName.trimmed()));
      return;
    }
  }
  catch (const OdError& error)
  {
    input.write(QLatin1Char('\n') + fromOd(error.description()));
    return;
  }
  const OdArray<OdDbLinetypeDefinition> chosen = chooseDefinitions(input, database, all, pattern.trimmed());
  OdDbLinetypeFile::Report report;
  OdDbLinetypeFile::load(database, chosen, OdString(L"*"), OdDb::kDltReplace, report);
  for (const OdString& name : report.loaded)
    input.write(QLatin1Char('\n') + trLt("Line type \"%1\" loaded.").arg(fromOd(name)));
  for (const OdString& reason : report.reasons)
    input.write(QLatin1Char('\n') + trLt("Not loaded: %1.").arg(fromOd(reason)));
  bool matched = false;
  for (const OdDbLinetypeDefinition& definition : all)
    matched = matched || odutWcMatchNoCase(definition.name, toOd(pattern.trimmed()));
  if (!matched)
    input.write(QLatin1Char('\n') + trLt("No line type \"%1\" in \"%2\".").arg(pattern.trimmed(), fileName.trimmed()));
}

void setLinetype(CKrCommandInput& input, OdDbDatabase* database)
{
  const CKrKeywords list(QStringLiteral("?"), QStringLiteral("?"));
  for (;;)
  {
    QString name;
    OdDbLinetypeTableRecordPtr current = OdDbLinetypeTableRecord::cast(database->getCELTYPE().openObject());
    const QString shown = current.isNull() ? QStringLiteral("ByLayer") : fromOd(current->getName());
    const CKrAnswer answer = input.string(trLt("Specify line type name"), list, shown, name);
    if (answer.isEnter())
      return;
    if (answer.is(0))
    {
      listLinetypes(input, database, QStringLiteral("*"));
      continue;
    }
    const OdDbObjectId id = linetypeNamed(database, name.trimmed());
    if (!id.isNull())
    {
      database->setCELTYPE(id);
      return;
    }
    input.write(QLatin1Char('\n') + trLt("Line type \"%1\" is not loaded.").arg(name.trimmed()));
  }
}
} // namespace

QString KrShippedLinetypeFile(OdDbDatabase* database)
{
  return database->getMEASUREMENT() == OdDb::kMetric ? QStringLiteral("ombreliso.lin") : QStringLiteral("ombrel.lin");
}

OdString CKrLinetypeCommand::globalName() const { return L"-LINETYPE"; }
OdString CKrLinetypeDialogCommand::globalName() const { return L"LINETYPE"; }

void CKrLinetypeCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  const CKrKeywords options(trLt("? Load Set"), QStringLiteral("? Load Set"));
  for (;;)
  {
    const CKrAnswer answer = input.keyword(trLt("Enter an option"), options);
    if (answer.kind != CKrAnswer::kKeyword)
      return;
    if (answer.is(0))
    {
      QString pattern;
      input.text(trLt("Enter line type(s) to list"), QStringLiteral("*"), pattern);
      listLinetypes(input, database, pattern.trimmed().isEmpty() ? QStringLiteral("*") : pattern.trimmed());
    }
    else if (answer.is(1))
      loadLinetypes(input, database);
    else
      setLinetype(input, database);
  }
}
