/*
 * Carries out SHEET_CONTROL: reads an option and its arguments, checks them and then changes the
 * layouts through the layout manager. SheetInput takes the values sent with the command first and
 * prompts only while none of them has been taken, so a sent command is never mixed with questions
 * on the command line. Each option does its reading and checking before its first change, because
 * a refusal throws Refused out to execute and leaves nothing to roll back. Templates are read into
 * a separate database, from which one sheet is cloned.
 */
#include "KrSheetCommands.h"

#include "KrCommandInput.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrString.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <maker/KrCommandsBase.h>

#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/EdUserIO.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <QCoreApplication>

namespace
{
// The functions here belong to no QObject class, so the translation context is named by hand;
// texts are looked up under this exact string.
QString tr(const char* text) { return QCoreApplication::translate("CKrSheetControlCommand", text); }

QString toQt(const OdString& text) { return QString::fromWCharArray(text.c_str(), text.getLength()); }
OdString toOd(const QString& text) { return CKrString(text).toOdString(); }

// The enum below gives the index into this array, so both must keep the same order.
const char* const kOptions[] = {"NEW", "TEMPLATE", "DELETE", "ACTIVATE", "RENAME", "TABORDER", "COPY"};
enum Option { kNew, kTemplate, kDelete, kActivate, kRename, kTabOrder, kCopy };

// A refusal, reported already.
struct Refused
{
};

// What the command reads and where it reports.
class SheetInput
{
public:
  explicit SheetInput(OdEdCommandContext* context) : m_context(context) {}

  // The next value as text; asked for when the input has no more values
  // (empty for Enter or without prompts).
  QString text(const QString& prompt, const QString& defaultText = QString())
  {
    OdResBufPtr value = next();
    if (!value.isNull())
      return toQt(value->getString());
    // After values of the command's own a prompt would be answered by them
    // again: what they left out stays empty.
    if (m_taken)
      return QString();
    OdDbUserIO* io = KrCommandUserIO(m_context);
    if (!io)
      return QString();
    CKrCommandInput input(io);
    QString answer;
    input.string(prompt, CKrKeywords(), defaultText, answer, defaultText);
    return answer;
  }

  int option()
  {
    const QString word = text(tr("Enter sheet option [New/Template/Delete/Activate/Rename/Taborder/Copy]"));
    // The word is mapped to its global name and loses a leading underscore, after which the whole
    // word has to match in any case: "_TabOrder" gives 5, which is kTabOrder.
    QString bare = toQt(KrCommandGlobalName(toOd(word.trimmed())));
    if (bare.startsWith(QLatin1Char('_')))
      bare = bare.mid(1);
    for (int i = 0; i < int(sizeof(kOptions) / sizeof(kOptions[0])); ++i)
      if (bare.compare(QLatin1String(kOptions[i]), Qt::CaseInsensitive) == 0)
        return i;
    refuse(tr("Unknown sheet option \"%1\".").arg(word));
    return -1;
  }

  int position(const QString& prompt)
  {
    bool ok = false;
    // Only the form is checked here: " 2 " gives 2, while "1.5" and an empty text are refused.
    const int value = text(prompt).trimmed().toInt(&ok);
    if (!ok)
      refuse(tr("A tab position is a whole number."));
    return value;
  }

  // Reports why and ends the command, the drawing unchanged. The values
  // left are taken, so that none of them runs as a command of its own; the
  // command ends normally, as the command road takes the input a command
  // used only then.
  [[noreturn]] void refuse(const QString& why) const
  {
    while (!KrCommandNextValue(m_context).isNull())
    {
    }
    write(why);
    throw Refused();
  }
  void refuseUnless(const CKrString& why) const
  {
    // The layout checks answer with the reason for a refusal, so an empty string means that the
    // name passed.
    if (!why.isEmpty())
      refuse(why.toQString());
  }
  void write(const QString& line) const
  {
    // Without a command line the message goes to the system services' output, addressed to the
    // command's document.
    if (OdDbUserIO* io = KrCommandUserIO(m_context))
      io->putString(toOd(line));
    else if (CKrSystemServices* hub = GetKrSystemServices())
      hub->WriteLine(CKrString(line), KrCommandDocumentOf(m_context));
  }

  OdEdCommandContext* context() const { return m_context; }
  // The next value of the command's own (a text), or null.
  OdResBufPtr next()
  {
    OdResBufPtr value = KrCommandNextValue(m_context);
    // Running out of values leaves m_taken as it was; it records whether any value was sent, not
    // whether some remain.
    if (value.isNull())
      return value;
    if (value->restype() != OdResBuf::kRtString)
      refuse(tr("The sheet command takes texts."));
    m_taken = true;
    return value;
  }
  bool tookValues() const { return m_taken; }

private:
  OdEdCommandContext* m_context;
  bool m_taken = false;
};

// The sheets of the drawing in tab order.
OdDbObjectIdArray sheetIds(OdDbDatabase* database)
{
  OdDbObjectIdArray sheets;
  for (const OdDbObjectId& id : OdDbDatabaseObjects::layoutsInTabOrder(database))
  {
    // The model is left out by its flag or by its block, so the count covers sheets alone. The
    // last-sheet test of the delete option depends on that.
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject());
    if (!layout.isNull() && !layout->modelType() && layout->getBlockTableRecordId() != database->getModelSpaceId())
      sheets.append(id);
  }
  return sheets;
}

// The layout of that name, null when there is none.
OdDbLayoutPtr layoutNamed(OdDbDatabase* database, const QString& name)
{
  const OdDbObjectId id = database->findLayoutNamed(toOd(name));
  return id.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(id.openObject());
}

bool isModel(OdDbDatabase* database, const OdDbLayout* layout)
{
  return layout->modelType() || layout->getBlockTableRecordId() == database->getModelSpaceId();
}

// The sheet of that name, refused when it is no layout or the model.
OdDbLayoutPtr sheetNamed(SheetInput& input, OdDbDatabase* database, const QString& name)
{
  OdDbLayoutPtr layout = layoutNamed(database, name);
  if (layout.isNull())
    input.refuse(tr("There is no sheet named \"%1\".").arg(name));
  if (isModel(database, layout))
    input.refuse(tr("This cannot be done to the model."));
  return layout;
}

void activate(OdEdCommandContext* context, OdDbDatabase* database, const OdString& name)
{
  // There may be no document for the context; the switch is then made with a null user IO.
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrLayoutControl::DoActivate(document ? document->GetKrUserIO() : nullptr, database, name, true);
}

const wchar_t* const kTemplateFilter = L"Drawing Template (*.dwt)|*.dwt|Drawing (*.dwg)|*.dwg|DXF (*.dxf)|*.dxf";

QString askTemplateFile(SheetInput& input)
{
  // The file comes from one of three places: a value sent with the command, the file dialog when
  // other values were sent but no file, or the command line's file prompt. An empty result means
  // that none was chosen, and fromTemplate refuses it.
  OdResBufPtr value = input.next();
  if (!value.isNull())
    return toQt(value->getString());
  if (input.tookValues())
  {
    // Sent by the tabs: the file dialog, or the file is missing.
    CKrSystemServices* hub = GetKrSystemServices();
    // When questions are to be answered by typing, no dialog may open, so the missing file is left
    // to be refused.
    if (!hub || KrTypedQuestions(input.context(), KrCommandDocumentOf(input.context())))
      return QString();
    CKrUserIO::_FileNameRetVal retVal = CKrUserIO::kFileNameRetNone;
    CKrString chosen;
    const int result =
        hub->FileDialog(&retVal, &chosen, 0, CKrUserIO::kFileNameOpenExisting, CKrString(tr("Select Template")),
                        CKrString(L"dwt"), CKrString(kTemplateFilter), CKrString(), nullptr, nullptr,
                        CKrUserIO::_FileNameFlags(0), nullptr);
    // Any result but the normal one, such as a closed dialog, counts as no file.
    return result == kKrResultNormal ? chosen.toQString() : QString();
  }
  OdDbUserIO* io = KrCommandUserIO(input.context());
  if (!io)
    return QString();
  try
  {
    return toQt(io->getFilePath(CKrCommandInput::prompt(tr("Enter template file name")), 0,
                                toOd(tr("Select Template")), L"dwt", OdString(),
                                kTemplateFilter));
  }
  catch (const OdEdKeyword&)
  {
    return QString();
  }
}

void fromTemplate(SheetInput& input, OdDbDatabase* database)
{
  // An empty name is kept for now: its default is the template sheet's own name, which is known
  // only once the file is read.
  const QString proposed = input.text(tr("Enter new sheet name"));
  const QString file = askTemplateFile(input).trimmed();
  if (file.isEmpty())
    input.refuse(tr("No template file was given."));
  const QString path = KrTemplatePath(file);
  if (path.isEmpty())
    input.refuse(tr("Cannot find the template \"%1\".").arg(file));
  // Held until the function returns, since the layout cloned at the end belongs to this database.
  OdDbDatabasePtr source;
  try
  {
    source = database->appServices()->readFile(toOd(path));
  }
  catch (const OdError& error)
  {
    // Turns a read error into an ordinary refusal. As refuse does not return, the code below can
    // rely on a database that was read.
    input.refuse(tr("Cannot read the template \"%1\": %2").arg(path, toQt(error.description())));
  }
  QStringList sheets;
  for (const OdDbObjectId& id : sheetIds(source.get()))
    sheets << toQt(OdDbLayout::cast(id.openObject())->getLayoutName());
  if (sheets.isEmpty())
    input.refuse(tr("The template \"%1\" has no sheet.").arg(path));
  // The sheet given, else the only one, else asked for.
  QString sheet = sheets.front();
  // A sent sheet name wins. The question is put only when the template has several sheets and
  // nothing was sent; in the other cases the first sheet in tab order is used.
  OdResBufPtr given = input.next();
  if (!given.isNull())
    sheet = toQt(given->getString());
  else if (sheets.size() > 1 && !input.tookValues())
    sheet = input.text(tr("Enter sheet of the template [%1]").arg(sheets.join(QLatin1Char('/'))), sheets.front());
  // Enter and a sent empty text both mean the first sheet.
  if (sheet.isEmpty())
    sheet = sheets.front();
  OdDbLayoutPtr layout = layoutNamed(source.get(), sheet);
  // A name given by the user may match nothing in the template, or match its model, so it is
  // checked before cloning.
  if (layout.isNull() || isModel(source.get(), layout))
    input.refuse(tr("The template has no sheet named \"%1\".").arg(sheet));
  QString name = proposed;
  if (name.isEmpty())
  {
    // If the template's sheet is called "Plan" and the drawing has a "Plan" already, the copy
    // becomes "Layout1", or the next number that is free.
    name = toQt(layout->getLayoutName());
    if (!database->findLayoutNamed(toOd(name)).isNull())
      name = toQt(KrNextFreeLayoutName(database));
  }
  // Names typed and names derived above go through the same check.
  input.refuseUnless(CKrLayoutControl::CheckNewName(database, toOd(name)));
  odDbLayoutManager()->cloneLayout(layout, toOd(name), database);
}
// Declared ahead so that execute can call it. The unnamed namespace reopened below is the same
// one, so this is the same function.
void runSheetOption(SheetInput& input, OdEdCommandContext* context, OdDbDatabase* database);
} // namespace

OdString KrNextFreeLayoutName(OdDbDatabase* database)
{
  // Counts up from 1 and so fills gaps: with Layout1 and Layout3 present the answer is Layout2.
  // The name is not reserved, so a second call before a layout is created gives the same one.
  OdString name;
  for (int n = 1;; ++n)
  {
    name.format(L"Layout%d", n);
    if (database->findLayoutNamed(name).isNull())
      return name;
  }
}

OdString CKrSheetControlCommand::globalName() const { return L"SHEET_CONTROL"; }

void CKrSheetControlCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  SheetInput input(context);
  // A refusal has written its message and used up the values left, so it is swallowed and the
  // command returns normally. Other exceptions pass through to the caller.
  try
  {
    runSheetOption(input, context, database);
  }
  catch (const Refused&)
  {
  }
}

namespace
{
void runSheetOption(SheetInput& input, OdEdCommandContext* context, OdDbDatabase* database)
{
  OdDbLayoutManager* layouts = odDbLayoutManager();
  switch (input.option())
  {
  case kNew:
  {
    QString name = input.text(tr("Enter new sheet name"), toQt(KrNextFreeLayoutName(database)));
    // Covers a command sent without a name, where text gives an empty string and not the default.
    if (name.isEmpty())
      name = toQt(KrNextFreeLayoutName(database));
    input.refuseUnless(CKrLayoutControl::CheckNewName(database, toOd(name)));
    layouts->createLayout(toOd(name), database);
    break;
  }
  case kTemplate:
    fromTemplate(input, database);
    break;
  case kDelete:
  {
    const QString name = input.text(tr("Enter sheet to delete"));
    // Called for its refusals alone; the layout it returns is not needed.
    sheetNamed(input, database, name);
    // The name is known to be a sheet by now, so a count of one means that it is the last.
    if (sheetIds(database).size() <= 1)
      input.refuse(tr("The last sheet cannot be deleted."));
    layouts->deleteLayout(toOd(name), database);
    // Deleting the current sheet shows the model.
    OdDbLayoutPtr current = OdDbLayout::cast(database->currentLayoutId().openObject());
    // With the model current but TILEMODE still off, the deletion has switched the layout without
    // the mode, and activating the model by name completes the change.
    if (!current.isNull() && isModel(database, current) && !database->getTILEMODE())
      activate(context, database, current->getLayoutName());
    break;
  }
  case kActivate:
  {
    const QString name = input.text(tr("Enter layout to make current"));
    // Uses layoutNamed and not sheetNamed, because the model may be made current too.
    OdDbLayoutPtr layout = layoutNamed(database, name);
    if (layout.isNull())
      input.refuse(tr("There is no layout named \"%1\".").arg(name));
    activate(context, database, layout->getLayoutName());
    break;
  }
  case kRename:
  {
    // The names are read into two locals so that the old one is taken first; as arguments of one
    // call their order would be unspecified.
    const QString oldName = input.text(tr("Enter sheet to rename"));
    const QString newName = input.text(tr("Enter new sheet name"));
    input.refuseUnless(CKrLayoutControl::CheckRename(database, toOd(oldName), toOd(newName)));
    layouts->renameLayout(toOd(oldName), toOd(newName), database);
    break;
  }
  case kTabOrder:
  {
    const QString name = input.text(tr("Enter sheet to move"));
    sheetNamed(input, database, name);
    // The position is read while the arguments are evaluated, so a bad number is refused before
    // setTabOrder runs.
    layouts->setTabOrder(toOd(name), input.position(tr("Enter tab position")), database);
    break;
  }
  case kCopy:
  {
    const QString source = input.text(tr("Enter sheet to copy"));
    sheetNamed(input, database, source);
    const QString name = input.text(tr("Enter name of the copy"));
    input.refuseUnless(CKrLayoutControl::CheckNewName(database, toOd(name)));
    // Read before the copy is made, since a bad position refused later would leave the copy in the
    // drawing.
    const int position = input.position(tr("Enter tab position"));
    layouts->copyLayout(toOd(source), toOd(name), database);
    // The sheet has to exist under its new name before it can be moved to its tab.
    layouts->setTabOrder(toOd(name), position, database);
    break;
  }
  }
}
} // namespace
