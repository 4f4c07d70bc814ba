/*
 * Runs the layer questions at the command line and opens the layer dialog where one can be shown.
 * The typed command loops: KrAskOption yields an option number, runOption passes it to a helper,
 * and the helper asks its own questions and changes the drawing through CKrLayerTable at once, so
 * leaving the loop takes nothing back. Options that set a property settle the value first and then
 * give applyToList a callback, which it runs for each layer the typed list matches. Refusals come
 * back as a reason text, are written out and leave the loop running. KrAddPropertyCommands creates
 * the command objects and ties them to their module.
 */
#include "KrLayerCommand.h"

#include "KrCommandInput.h"
#include "KrLayerDialog.h"
#include "KrLayerStates.h"
#include "KrPropertiesCommands.h"
#include "KrStyleCommands.h"

#include <maker/KrLayerTable.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbLinetypeFile.h>
#include <kit/DbLinetypeTable.h>
#include <kit/OdError.h>
#include <kit/OdString.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <functional>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrLayerCommand", text); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// The values are the positions of the words in options(), counted from 0: Color is the seventh
// word and kColor is 6. A word added, dropped or moved there needs the same change here, or
// runOption runs the wrong helper.
enum Option
{
  kList, kMake, kSet, kNew, kOn, kOff, kColor, kLtype, kLWeight, kFreeze, kThaw, kLock, kUnlock, kState
};

const CKrKeywords& options()
{
  // Built on the first call and kept, so the translation in force at that moment stays. The
  // translated and the untranslated list must hold the same words in the same order.
  static const CKrKeywords keywords(tr("? Make Set New ON OFF Color Ltype LWeight Freeze Thaw LOck Unlock stAte"),
                                    QStringLiteral("? Make Set New ON OFF Color Ltype LWeight Freeze Thaw LOck Unlock stAte"));
  return keywords;
}

// Looks through the whole layer list for the entry marked current; without one the answer is layer
// "0".
QString currentName(OdDbDatabase* database)
{
  CKrLayerState state;
  for (const CKrLayerState& layer : CKrLayerTable(database).List())
    if (layer.current)
      return layer.name;
  return QStringLiteral("0");
}

// The layers a name list names: comma-separated names or patterns.
QStringList namedLayers(OdDbDatabase* database, const QString& list, QStringList& missing)
{
  QStringList names;
  const std::vector<CKrLayerState> layers = CKrLayerTable(database).List();
  for (QString part : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
  {
    // Blanks round a part are dropped, so "Walls, Doors*" gives the patterns "Walls" and "Doors*".
    part = part.trimmed();
    bool any = false;
    // Matching ignores case, and a layer already taken by an earlier part is not added again, so
    // the change is applied to it once.
    for (const CKrLayerState& layer : layers)
      if (odutWcMatchNoCase(toOd(layer.name), toOd(part)) && !names.contains(layer.name))
      {
        names << layer.name;
        any = true;
      }
    if (!any)
      missing << part;
  }
  return names;
}

// Asks for the layers and applies the change to each; the refusals are told.
void applyToList(CKrCommandInput& input, OdDbDatabase* database, const QString& question,
                 const std::function<bool(CKrLayerTable&, const QString&, QString&)>& change)
{
  QString list;
  const QString current = currentName(database);
  if (input.string(question, CKrKeywords(), current, list).isEnter())
    return;
  QStringList missing;
  CKrLayerTable table(database);
  for (const QString& name : namedLayers(database, list.trimmed().isEmpty() ? current : list, missing))
  {
    QString reason;
    // A refusal is told and the loop goes on, so one layer that cannot be changed does not keep
    // the others from being changed.
    if (!change(table, name, reason))
      KrWriteLine(input, reason);
  }
  for (const QString& name : missing)
    KrWriteLine(input, tr("No matching layer names found for \"%1\".").arg(name));
}

// The kind of answer is not looked at: an empty pattern becomes "*", so Enter lists every layer.
// Patterns that match nothing are not reported here.
void listLayers(CKrCommandInput& input, OdDbDatabase* database)
{
  QString pattern;
  input.string(tr("Enter layer name(s) to list"), CKrKeywords(), QStringLiteral("*"), pattern);
  QStringList missing;
  const QStringList names = namedLayers(database, pattern.trimmed().isEmpty() ? QStringLiteral("*") : pattern, missing);
  KrWriteLine(input, tr("Layer name           State             Color    Linetype         Lineweight"));
  CKrLayerTable table(database);
  for (const QString& name : names)
  {
    CKrLayerState s;
    // The state is read again by name for each layer; the names come from the table's own list,
    // gathered just above.
    table.State(name, s);
    const QString state = QStringLiteral("%1 %2 %3 %4")
                              .arg(s.on ? tr("On") : tr("Off"), s.frozen ? tr("Frozen") : tr("Thawed"),
                                   s.locked ? tr("Locked") : tr("Unlocked"), s.plot ? tr("Plot") : tr("No plot"));
    KrWriteLine(input, QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(s.name.leftJustified(20), state.leftJustified(17),
                                CKrLayerTable::ColorText(s.color).leftJustified(8), s.linetype.leftJustified(16),
                                CKrLayerTable::LineWeightText(s.lineWeight)));
  }
  KrWriteLine(input, tr("Current layer: \"%1\"").arg(currentName(database)));
}

// Serves both Make and New. Make goes through CKrLayerTable::Make with the current layer's name as
// the default; New goes through Create and offers no default.
void makeOrNew(CKrCommandInput& input, OdDbDatabase* database, bool make)
{
  QString name;
  const QString question = make ? tr("Enter name for new layer (becomes the current layer)")
                                : tr("Enter name list for new layer(s)");
  if (input.string(question, CKrKeywords(), make ? currentName(database) : QString(), name).isEnter())
    return;
  CKrLayerTable table(database);
  // New splits the answer at commas, so "A, B" creates "A" and "B", and empty parts are skipped.
  // Make takes the whole answer as one name, commas included.
  const QStringList names = make ? QStringList{name.trimmed()} : name.split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (const QString& each : names)
  {
    QString reason;
    const bool done = make ? table.Make(each.trimmed(), reason) : table.Create(each.trimmed(), reason);
    if (!done)
      KrWriteLine(input, reason);
  }
}

// The name goes to SetCurrent as typed, less the blanks round it; patterns are not expanded here,
// since only one layer can be current.
void setCurrent(CKrCommandInput& input, OdDbDatabase* database)
{
  QString name;
  if (input.string(tr("Enter layer name to make current"), CKrKeywords(), currentName(database), name).isEnter())
    return;
  QString reason;
  if (!CKrLayerTable(database).SetCurrent(name.trimmed(), reason))
    KrWriteLine(input, reason);
}
} // namespace

// Returns the keyword's number as the input reports it. Text that is no keyword is answered with a
// message and the question comes again, so a caller sees either a valid option or -1.
int KrAskOption(CKrCommandInput& input, const QString& question, const CKrKeywords& keywords)
{
  for (;;)
  {
    QString typed;
    const CKrAnswer answer = input.string(question, keywords, QString(), typed);
    if (answer.kind == CKrAnswer::kKeyword)
      return answer.keyword;
    // The second test catches answers of blanks alone, which arrive as text and not as Enter.
    if (answer.isEnter() || typed.trimmed().isEmpty())
      return -1;
    KrWriteLine(input, tr("Invalid option keyword."));
  }
}

// Turns "0.25mm" into 25, the weight in hundredths of a millimetre, and accepts it only if
// CKrLayerTable::LineWeights() holds that number.
int KrParseLineWeight(const QString& typed)
{
  const QString text = typed.trimmed().remove(QStringLiteral("mm"), Qt::CaseInsensitive).trimmed();
  // Any beginning of "default" will do, even "d". The test for empty text is needed because every
  // string starts with the empty one, and a blank answer would otherwise count as Default.
  if (QStringLiteral("default").startsWith(text, Qt::CaseInsensitive) && !text.isEmpty())
    return -3;
  bool ok = false;
  const double mm = text.toDouble(&ok);
  const int hundredths = int(mm * 100.0 + 0.5);
  // The value must hit a listed weight, not merely round to one: "0.255" gives 25.5 hundredths,
  // which is half a unit away from its rounded number and so is turned down.
  for (int weight : CKrLayerTable::LineWeights())
    if (ok && weight == hundredths && std::abs(mm * 100.0 - hundredths) < 1e-6)
      return weight;
  return -99;
}

namespace
{
// The colour is asked until it can be read, and only then the layers. Enter at the colour question
// leaves without a change.
void setColor(CKrCommandInput& input, OdDbDatabase* database)
{
  OdCmColor color;
  for (;;)
  {
    QString typed;
    if (input.string(tr("Enter color name or number (1-255), or R,G,B"), CKrKeywords(), QString(), typed).isEnter())
      return;
    if (KrParseLayerColor(typed, color))
      break;
    KrWriteLine(input, tr("Invalid color: \"%1\".").arg(typed.trimmed()));
  }
  // The callback holds the colour by reference; this works because applyToList calls it before
  // returning and does not keep it.
  applyToList(input, database, tr("Enter name list of layer(s) for color %1").arg(CKrLayerTable::ColorText(color)),
              [&](CKrLayerTable& t, const QString& n, QString& r) { return t.SetColor(n, color, r); });
}

// The shipped line type file of the drawing's units, where the profile or the services find it.
QString shippedLinetypeFile(OdDbDatabase* database)
{
  const QString name = KrShippedLinetypeFile(database);
  // Each link may be missing, from the services to the profile's system files; the folder is then
  // empty and the search by the services takes over.
  CKrSystemServices* services = GetKrSystemServices();
  CKrProfileManager* profiles = services ? services->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile ? profile->GetSystemFiles() : nullptr;
  const QString folder = files ? files->GetLinetypesPath().toQString() : QString();
  if (!folder.isEmpty() && QFileInfo(QDir(folder).filePath(name)).isFile())
    return QDir(folder).filePath(name);
  // The second try: the services' file search. An empty result tells the caller that no such file
  // was found.
  const QString found = services ? services->FindFile(CKrString(name), false, nullptr, 0).toQString() : QString();
  return QFileInfo(found).isFile() ? found : QString();
}

// Loads a line type the drawing lacks from the shipped file; true when it is there afterwards.
bool ensureLinetype(CKrCommandInput& input, OdDbDatabase* database, const QString& name)
{
  OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(database->getLinetypeTableId().openObject());
  if (!table.isNull() && !table->getAt(toOd(name)).isNull())
    return true;
  // The table is let go before the load below adds a record to it, so that this function's own
  // open handle is not in the way.
  table.release();
  const QString path = shippedLinetypeFile(database);
  OdArray<OdDbLinetypeDefinition> all, chosen;
  try
  {
    // No path, a failed read and a thrown OdError all end the same way: false, which the caller
    // reports as a line type that is not loaded.
    if (path.isEmpty() || OdDbLinetypeFile::read(toOd(path), all) != eOk)
      return false;
  }
  catch (const OdError&)
  {
    return false;
  }
  // Picks only the wanted definition out of the whole file, ignoring case, so the other line types
  // of the file do not get into the drawing.
  for (const OdDbLinetypeDefinition& definition : all)
    if (fromOd(definition.name).compare(name, Qt::CaseInsensitive) == 0)
      chosen.push_back(definition);
  if (chosen.empty())
    return false;
  OdDbLinetypeFile::Report report;
  OdDbLinetypeFile::load(database, chosen, OdString(L"*"), OdDb::kDltNotApplicable, report);
  for (const OdString& loaded : report.loaded)
    KrWriteLine(input, tr("Line type \"%1\" loaded.").arg(fromOd(loaded)));
  // The load's report decides, not the fact that a definition was found.
  return !report.loaded.isEmpty();
}

void setLinetype(CKrCommandInput& input, OdDbDatabase* database)
{
  QString name;
  if (input.string(tr("Enter a loaded line type name"), CKrKeywords(), QStringLiteral("Continuous"), name).isEnter())
    return;
  name = name.trimmed();
  // Comes before the layer question, so that nobody is asked for layers when the line type cannot
  // be had.
  if (!ensureLinetype(input, database, name))
  {
    KrWriteLine(input, tr("Line type \"%1\" is not loaded.").arg(name));
    return;
  }
  applyToList(input, database, tr("Enter name list of layer(s) for line type \"%1\"").arg(name),
              [&](CKrLayerTable& t, const QString& n, QString& r) { return t.SetLinetype(n, name, r); });
}

// -99 is KrParseLineWeight's value for no weight and keeps the question coming back; -3, for
// Default, is a valid answer and ends the loop.
void setLineWeight(CKrCommandInput& input, OdDbDatabase* database)
{
  int weight = -99;
  while (weight == -99)
  {
    QString typed;
    if (input.string(tr("Enter lineweight (0.0mm - 2.11mm)"), CKrKeywords(), QString(), typed).isEnter())
      return;
    weight = KrParseLineWeight(typed);
    if (weight == -99)
      KrWriteLine(input, tr("Invalid lineweight: \"%1\". Enter one of the standard weights.").arg(typed.trimmed()));
  }
  applyToList(input, database, tr("Enter name list of layer(s) for lineweight %1").arg(CKrLayerTable::LineWeightText(weight)),
              [&](CKrLayerTable& t, const QString& n, QString& r) { return t.SetLineWeight(n, weight, r); });
}

// The options that take only a name list.
void switchLayers(CKrCommandInput& input, OdDbDatabase* database, int option)
{
  // One row for each option that needs nothing but layers: its question, still untranslated, and
  // the change to apply. Opposite options share a setter and differ in the flag passed to it.
  struct Row
  {
    int option;
    const char* question;
    std::function<bool(CKrLayerTable&, const QString&, QString&)> change;
  };
  const Row rows[] = {
      {kOn, "Enter name list of layer(s) to turn On", [](CKrLayerTable& t, const QString& n, QString& r) { return t.SetOn(n, true, r); }},
      {kOff, "Enter name list of layer(s) to turn Off", [](CKrLayerTable& t, const QString& n, QString& r) { return t.SetOn(n, false, r); }},
      {kFreeze, "Enter name list of layer(s) to freeze", [](CKrLayerTable& t, const QString& n, QString& r) { return t.SetFrozen(n, true, r); }},
      {kThaw, "Enter name list of layer(s) to thaw", [](CKrLayerTable& t, const QString& n, QString& r) { return t.SetFrozen(n, false, r); }},
      {kLock, "Enter name list of layer(s) to lock", [](CKrLayerTable& t, const QString& n, QString& r) { return t.SetLocked(n, true, r); }},
      {kUnlock, "Enter name list of layer(s) to unlock", [](CKrLayerTable& t, const QString& n, QString& r) { return t.SetLocked(n, false, r); }}};
  // The question is translated here, at the point of use. An option without a row does nothing and
  // gives no message.
  for (const Row& row : rows)
    if (row.option == option)
      applyToList(input, database, tr(row.question), row.change);
}

// Options with questions of their own have a case; On, Off, Freeze, Thaw, Lock and Unlock fall to
// the default and are found in the rows of switchLayers. A new option needs a case here or a row
// there.
void runOption(CKrCommandInput& input, OdDbDatabase* database, int option)
{
  switch (option)
  {
  case kList: listLayers(input, database); break;
  case kMake: makeOrNew(input, database, true); break;
  case kSet: setCurrent(input, database); break;
  case kNew: makeOrNew(input, database, false); break;
  case kColor: setColor(input, database); break;
  case kLtype: setLinetype(input, database); break;
  case kLWeight: setLineWeight(input, database); break;
  case kState: KrLayerStatesOption(input, database); break;
  default: switchLayers(input, database, option); break;
  }
}
} // namespace

OdString CKrLayerCommand::globalName() const { return L"-LAYER"; }
OdString CKrLayerDialogCommand::globalName() const { return L"LAYER"; }

void CKrLayerCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  KrWriteLine(input, tr("Current layer: \"%1\"").arg(currentName(database)));
  // Each pass carries out one option completely before the next question; Enter or an empty answer
  // gives -1 and ends the command.
  for (;;)
  {
    const int option = KrAskOption(input, tr("Enter an option"), options());
    if (option < 0)
      return;
    runOption(input, database, option);
  }
}

void CKrLayerDialogCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  // The dialog needs a document and a QApplication; under a plain QCoreApplication the cast gives
  // null, since widgets cannot be shown there. In these cases, and when typed questions are
  // wanted, the command line takes over.
  if (KrTypedQuestions(context, document) || !document || !qobject_cast<QApplication*>(QCoreApplication::instance()))
  {
    // The class name in the call matters: a plain execute(context) would be dispatched to this
    // override again and never end.
    CKrLayerCommand::execute(context);
    return;
  }
  CKrLayerDialog dialog(QApplication::activeWindow(), KrCommandDatabaseOf(context));
  dialog.exec();
}

void KrAddPropertyCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands)
{
  // kOdRxObjAttach makes the smart pointer take over the reference the new object starts with
  // instead of adding one, so the object goes when its last pointer does.
  for (OdEdCommandPtr command : {OdEdCommandPtr(new OdRxObjectImpl<CKrLayerCommand>(), kOdRxObjAttach),
                                 OdEdCommandPtr(new OdRxObjectImpl<CKrLayerDialogCommand>(), kOdRxObjAttach),
                                 OdEdCommandPtr(new OdRxObjectImpl<CKrPropertiesCommand>(), kOdRxObjAttach),
                                 OdEdCommandPtr(new OdRxObjectImpl<CKrPropertiesCloseCommand>(), kOdRxObjAttach)})
  {
    // The cast is not checked at run time, so every class in this list must derive from
    // CKrHostCommand.
    static_cast<CKrHostCommand*>(command.get())->setModule(module);
    commands.push_back(command);
  }
}
