/*
 * Runs the typed and dialog conversations behind the text style and line type commands. A style is
 * collected question by question in one CKrTextStyleValues and stored by a single call at the end,
 * so breaking off at the name or the font leaves the drawing untouched. The line type command
 * loops over its options and hands them to helpers that list, load or set. Loading turns a file
 * name into a path, reads the definitions, filters them by pattern and by the user's consent, and
 * then writes them to the drawing.
 */
#include "KrStyleCommands.h"

#include "KrCommandInput.h"
#include "KrTextStyleDialog.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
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
#include <QApplication>
#include <QGuiApplication>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

QString tr(const char* text) { return QCoreApplication::translate("CKrStyleCommand", text); }
QString trLt(const char* text) { return QCoreApplication::translate("CKrLinetypeCommand", text); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

void listStyles(CKrCommandInput& input, OdDbDatabase* database)
{
  for (const QString& name : KrRecordNames(database->getTextStyleTableId()))
  {
    OdDbTextStyleTableRecordPtr style = KrOpenTextStyle(KrTextStyleNamed(database, name));
    input.write(QLatin1Char('\n') + tr("Style name: \"%1\"  Font: %2  Height: %3  Width factor: %4")
                                        .arg(name, KrTextStyleFont(style), KrFormatReal(style->textSize()),
                                             KrFormatReal(style->xScale())));
  }
}
} // namespace

// styleId is both the style offered and the result. It changes only when the typed name is found,
// so a caller can go on using it after false.
bool KrAskTextStyle(CKrCommandInput& input, OdDbDatabase* database, OdDbObjectId& styleId)
{
  const CKrKeywords list(QStringLiteral("?"), QStringLiteral("?"));
  for (;;)
  {
    QString name;
    const CKrAnswer answer = input.string(tr("Enter style name"), list, KrTextStyleName(styleId), name);
    if (answer.isEnter())
      return false;
    // Index 0 is the ? keyword; listing does not answer the question, so it is asked again.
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
// Loops until the name is valid for a record; whether such a style exists is left to the caller.
bool askStyleName(CKrCommandInput& input, OdDbDatabase* database, CKrTextStyleValues& answers)
{
  const CKrKeywords list(QStringLiteral("?"), QStringLiteral("?"));
  for (;;)
  {
    const CKrAnswer answer = input.text(tr("Enter name of text style or [?]"),
                                        KrTextStyleName(database->getTEXTSTYLE()), answers.name);
    if (answer.isEnter())
      return false;
    answers.name = answers.name.trimmed();
    // The text is trimmed by now, so a ? with blanks around it lists too.
    if (answers.name == QLatin1String("?"))
    {
      listStyles(input, database);
      continue;
    }
    if (KrIsValidRecordName(answers.name))
      return true;
    input.write(QLatin1Char('\n') + tr("\"%1\" is not a valid style name.").arg(answers.name));
  }
}

bool askFont(CKrCommandInput& input, CKrTextStyleValues& answers)
{
  for (;;)
  {
    QString typed;
    if (input.text(tr("Specify font name"), answers.font, typed).isEnter())
      return false;
    // An empty result means the font is unknown. Otherwise the family is kept as
    // KrSystemFontFamily returns it, not as it was typed.
    const QString family = KrSystemFontFamily(typed.trimmed());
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
  // value is both the number offered and the result. lowIncluded decides about the lower limit
  // itself: CKrStyleCommand passes true for the height, so 0 is accepted, and false for the width
  // factor, so 0 is refused.
  for (;;)
  {
    double typed = 0.0;
    const CKrAnswer answer = input.distance(text, CKrKeywords(), value, true, typed);
    // Enter keeps the number the caller put in value and counts as an answer.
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

} // namespace

OdString CKrStyleCommand::globalName() const { return L"-STYLE"; }
OdString CKrStyleDialogCommand::globalName() const { return L"STYLE"; }

void CKrStyleCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  CKrTextStyleValues answers;
  if (!askStyleName(input, database, answers))
    return;
  const bool isNew = KrTextStyleNamed(database, answers.name).isNull();
  if (isNew)
    input.write(QLatin1Char('\n') + tr("New style."));
  // Replaces the whole struct with the values for this name, which the questions below then offer
  // as defaults. isNew is worked out from the typed name before that.
  answers = KrTextStyleValues(database, answers.name);
  // The chain asks in this order and stops at the first false, before anything is stored.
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
  // The style is stored whatever the last answer was; that answer decides whether it also becomes
  // current. setTEXTSTYLE needs the id returned here, so it has to come after.
  const OdDbObjectId id = KrStoreTextStyle(database, answers);
  if (current.is(0))
  {
    database->setTEXTSTYLE(id);
    input.write(QLatin1Char('\n') + tr("\"%1\" is now the current text style.").arg(answers.name));
  }
}

void CKrStyleDialogCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  // A dialog needs a QApplication; for a plain QCoreApplication the cast gives null. In that case,
  // without a document, or when questions are to be typed, the command falls back to the prompts.
  if (KrTypedQuestions(context, document) || !document || !qobject_cast<QApplication*>(QCoreApplication::instance()))
  {
    // The class name in the call matters: a plain execute would be the virtual one, this very
    // method, and recurse without end.
    CKrStyleCommand::execute(context);
    return;
  }
  CKrTextStyleDialog dialog(QApplication::activeWindow(), KrCommandDatabaseOf(context));
  dialog.exec();
}

// ---------------------------------------------------------------------------

namespace
{
// Gives a null id when the table cannot be opened or the name is empty; callers read a null id as
// not loaded.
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
    // Wildcards match without regard to case, so dash* lists DASHED.
    if (!odutWcMatchNoCase(toOd(name), toOd(pattern)))
      continue;
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::cast(linetypeNamed(database, name).openObject());
    // Padding to 18 characters and one blank lines the descriptions up from character 20. A longer
    // name is not cut and pushes its description to the right.
    input.write(QLatin1Char('\n') + name.leftJustified(18) + QLatin1Char(' ') + fromOd(record->comments()));
  }
}

// The path of a line type file: as given, else in the line type folder of
// the profile, else where the services find it.
QString resolveLinetypeFile(const QString& name)
{
  // The name as given wins; a relative one counts from the working directory.
  if (QFileInfo(name).isFile())
    return QFileInfo(name).absoluteFilePath();
  CKrSystemServices* services = GetKrSystemServices();
  // Any link of this chain may be null; folder then stays empty and the search moves on to
  // FindFile, if there are services at all.
  CKrProfileManager* profiles = services ? services->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  const QString folder = files ? files->GetLinetypesPath().toQString() : QString();
  if (!folder.isEmpty() && QFileInfo(QDir(folder).filePath(name)).isFile())
    return QDir(folder).filePath(name);
  const QString found = services ? services->FindFile(CKrString(name), false, nullptr, 0).toQString() : QString();
  // The result is the path of a file that exists or an empty string, which loadLinetypes reports
  // as not found.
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
    // The question comes up only for a name the drawing already has; a new one is chosen without
    // asking. An answer other than Yes leaves the definition out.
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
  // The bare file name is offered; resolveLinetypeFile finds its folder afterwards.
  const QString shipped = QFileInfo(KrShippedLinetypeFile(database)).fileName();
  if (input.text(trLt("Enter line type file name"), shipped, fileName).isEnter())
    return;
  const QString path = resolveLinetypeFile(fileName.trimmed());
  OdArray<OdDbLinetypeDefinition> all;
  try
  {
    // An empty path is caught before read, and a failed read gets the same message. An OdError
    // prints its own description instead.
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
  // The pattern is * because chosen has been filtered already, and kDltReplace is right because
  // the user has agreed to the reloads by now.
  OdDbLinetypeFile::load(database, chosen, OdString(L"*"), OdDb::kDltReplace, report);
  for (const OdString& name : report.loaded)
    input.write(QLatin1Char('\n') + trLt("Line type \"%1\" loaded.").arg(fromOd(name)));
  for (const OdString& reason : report.reasons)
    input.write(QLatin1Char('\n') + trLt("Not loaded: %1.").arg(fromOd(reason)));
  // Tested against all, not chosen: if DASHED is loaded, the pattern is DASH* and the user
  // declines the reload, chosen is empty, yet the file does have a match and no message denies it.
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
    // Read again on each pass. ByLayer is shown when the current id opens no line type record.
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
    // Looks in the drawing and not in a file: a name that is not loaded is reported and asked for
    // again.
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
  // A bare file name without a folder, picked by the drawing's MEASUREMENT.
  return database->getMEASUREMENT() == OdDb::kMetric ? QStringLiteral("ombreliso.lin") : QStringLiteral("ombrel.lin");
}

OdString CKrLinetypeCommand::globalName() const { return L"-LINETYPE"; }
// Only the name differs; execute is inherited from CKrLinetypeCommand.
OdString CKrLinetypeDialogCommand::globalName() const { return L"LINETYPE"; }

void CKrLinetypeCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  // The position in this list is the number tested below: 0 is ?, 1 Load, 2 Set. A further option
  // needs a branch of its own, since the last else takes whatever is left.
  const CKrKeywords options(trLt("? Load Set"), QStringLiteral("? Load Set"));
  for (;;)
  {
    const CKrAnswer answer = input.keyword(trLt("Enter an option"), options);
    if (answer.kind != CKrAnswer::kKeyword)
      return;
    if (answer.is(0))
    {
      QString pattern;
      // The kind of answer is not looked at: an empty pattern lists everything, as * does.
      input.text(trLt("Enter line type(s) to list"), QStringLiteral("*"), pattern);
      listLinetypes(input, database, pattern.trimmed().isEmpty() ? QStringLiteral("*") : pattern.trimmed());
    }
    else if (answer.is(1))
      loadLinetypes(input, database);
    else
      setLinetype(input, database);
  }
}
