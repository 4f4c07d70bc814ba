/*
 * Creates and edits text objects from prompts or a dialog. The text command settles style,
 * justification, start point, height and rotation first, then adds one object per line and steps
 * the placement on after each. The multi-line command gathers a frame and its options, gets the
 * contents from typed lines or the dialog, and builds one object. The edit command takes a
 * selection through editNote, where an EditStep starts the undo record at the first real change.
 * KrAddTextCommands creates the command objects, those for styles and line types included.
 */
#include "KrTextCommands.h"

#include "KrCommandInput.h"
#include "KrMTextDialog.h"
#include "KrStyleCommands.h"
#include "KrTextLayout.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrUserIO.h>

#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>
#include <kit/RxModule.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

QString tr(const char* text) { return QCoreApplication::translate("CKrTextCommand", text); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// The style and justification a run of TEXT has reached.
struct TextSettings
{
  OdDbObjectId style;
  // Points into the table that KrTextJustifications returns. askStartPoint, askPlacement and
  // addText dereference it unchecked, so CKrTextCommand::execute sets it before calling them.
  const CKrTextJustification* justification = nullptr;
};

void writeCurrentStyle(CKrCommandInput& input, const OdDbObjectId& style, double height)
{
  input.write(QLatin1Char('\n') + tr("Current text style: \"%1\"  Text height: %2")
                                      .arg(KrTextStyleName(style), KrFormatReal(height)));
}

// An angle in radians from the prompt, its default shown in degrees.
CKrAnswer askAngle(CKrCommandInput& input, const QString& text, const CKrKeywords& keywords, double defaultValue,
                   const OdGePoint3d& base, double& result)
{
  // getAngle reports a keyword or Enter by throwing OdEdKeyword, with a negative index for Enter.
  // Angles are in radians except in the prompt text, where a default of 0.7853981634 shows as 45.
  CKrAnswer answer;
  try
  {
    const OdString prompt =
        CKrCommandInput::prompt(text, keywords, QString::number(defaultValue * 180.0 / kPi, 'g', 10));
    result = input.io()->getAngle(prompt, 0, defaultValue, keywords.kitText(), nullptr, &base);
  }
  catch (const OdEdKeyword& keyword)
  {
    answer.kind = keyword.keywordIndex() < 0 ? CKrAnswer::kEnter : CKrAnswer::kKeyword;
    answer.keyword = keyword.keywordIndex();
  }
  // Enter becomes a value equal to the default, so callers that test isValue accept it and do not
  // see kEnter.
  if (answer.isEnter())
  {
    result = defaultValue;
    answer.kind = CKrAnswer::kValue;
  }
  return answer;
}

// A height above zero; false on Enter without a default.
bool askHeight(CKrCommandInput& input, const QString& text, double offered, const OdGePoint3d& base, double& height)
{
  for (;;)
  {
    // A default is offered when offered is above zero; otherwise the user has to type a height.
    // offered is a copy, so a caller may pass the same variable for it and for height, as
    // mtextOption does.
    const CKrAnswer answer = input.distance(text, CKrKeywords(), offered, offered > 0.0, height, &base);
    if (answer.isEnter())
      return false;
    if (!answer.isValue())
      continue;
    if (height > 0.0 && std::isfinite(height))
      return true;
    input.write(QLatin1Char('\n') + tr("The height must be greater than zero."));
  }
}

const CKrKeywords& justifyKeywords()
{
  // Built on the first call and kept, so the translation is the one in force at that moment. The
  // order has to match the table of KrTextJustifications from its second entry on.
  static const CKrKeywords keywords(tr("Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR"),
                                    QStringLiteral("Align Fit Center Middle Right TL TC TR ML MC MR BL BC BR"));
  return keywords;
}

void askJustification(CKrCommandInput& input, TextSettings& settings)
{
  const CKrAnswer answer = input.keyword(tr("Enter an option"), justifyKeywords());
  int count = 0;
  const CKrTextJustification* all = KrTextJustifications(count);
  // Table entry 0 is the justification execute starts with and has no keyword here, so keyword 0,
  // Align, is entry 1. The count check keeps the index inside the table; without a keyword the
  // justification stays as it was.
  if (answer.kind == CKrAnswer::kKeyword && answer.keyword + 1 < count)
    settings.justification = &all[answer.keyword + 1];
}

// Where one line goes and how it is sized.
struct LinePlacement
{
  OdGePoint3d first, second; // second: of Align and Fit only
  // Has no effect for Align, where addText works the height out for each line.
  double height = 0.0;
  // In radians, as atan2 and getAngle give it.
  double rotation = 0.0;
};

// True for the justifications that run between two points, which also fix the rotation.
bool isTwoPoint(const CKrTextJustification& j) { return j.horizontal == OdDb::kTextAlign || j.horizontal == OdDb::kTextFit; }

OdDbObjectId addText(OdDbDatabase* database, const TextSettings& settings, const LinePlacement& place,
                     const QString& line)
{
  const CKrTextJustification& j = *settings.justification;
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(toOd(line));
  text->setTextStyle(settings.style);
  text->setRotation(place.rotation);
  double height = place.height, widthFactor = KrTextStyleWidthFactor(settings.style);
  // The two points fix the length of the line. Align keeps the style's width factor and adapts the
  // height; Fit keeps the height and adapts the width factor.
  if (j.horizontal == OdDb::kTextAlign)
    height = KrAlignedTextHeight(place.first, place.second, line.size(), widthFactor);
  else if (j.horizontal == OdDb::kTextFit)
    widthFactor = KrFittedWidthFactor(place.first, place.second, line.size(), height);
  text->setHeight(height);
  text->setWidthFactor(widthFactor);
  text->setHorizontalMode(j.horizontal);
  text->setVerticalMode(j.vertical);
  if (isTwoPoint(j))
  {
    text->setPosition(place.first);
    text->setAlignmentPoint(place.second);
  }
  else
  {
    text->setPosition(place.first);
    // Depends on the modes set above. For the default alignment the position alone places the
    // text; for another the alignment point rules, and adjustAlignment works the position out from
    // the string, style and height, so it has to run after they are set.
    if (!text->isDefaultAlignment())
    {
      text->setAlignmentPoint(place.first);
      text->adjustAlignment(database);
    }
  }
  return KrAppendToCurrentSpace(database, text.get());
}

// The first point, after the Justify and Style options; false on Enter.
bool askStartPoint(CKrCommandInput& input, OdDbDatabase* database, TextSettings& settings, OdGePoint3d& point)
{
  const CKrKeywords keywords(tr("Justify Style"), QStringLiteral("Justify Style"));
  for (;;)
  {
    // Justify and Style are offered while the justification is still left on the baseline; once
    // another is chosen, the prompt takes a point without options.
    const CKrAnswer answer = input.point(KrTextPointPrompt(*settings.justification),
                                         settings.justification->horizontal == OdDb::kTextLeft &&
                                                 settings.justification->vertical == OdDb::kTextBase
                                             ? keywords
                                             : CKrKeywords(),
                                         point);
    if (answer.isEnter())
      return false;
    if (answer.is(0))
      askJustification(input, settings);
    else if (answer.is(1))
    {
      OdDbObjectId style = settings.style;
      if (KrAskTextStyle(input, database, style))
        settings.style = style;
      writeCurrentStyle(input, settings.style, database->getTEXTSIZE());
    }
    else if (answer.isValue())
      return true;
  }
}

// The second point, height and rotation of the placement; false on Enter.
bool askPlacement(CKrCommandInput& input, OdDbDatabase* database, const TextSettings& settings, LinePlacement& place)
{
  const CKrTextJustification& j = *settings.justification;
  // Equal endpoints give neither a direction nor a length to fit a line into, so the second is
  // asked for again. Points that differ in z alone count as equal.
  if (isTwoPoint(j))
    for (;;)
    {
      if (!input.point(tr("Specify second endpoint of text baseline"), CKrKeywords(), place.second, &place.first)
               .isValue())
        return false;
      if (std::hypot(place.second.x - place.first.x, place.second.y - place.first.y) > 0.0)
        break;
      input.write(QLatin1Char('\n') + tr("The endpoints must differ."));
    }
  // A style with a fixed height settles the matter without a question; 0 means the user is asked,
  // with TEXTSIZE on offer. Align does not ask, as its height follows from the line.
  const double fixed = KrTextStyleHeight(settings.style);
  place.height = fixed;
  if (j.horizontal != OdDb::kTextAlign && !(fixed > 0.0) &&
      !askHeight(input, tr("Specify height"), database->getTEXTSIZE(), place.first, place.height))
    return false;
  if (isTwoPoint(j))
  {
    // From (0,0) to (3,3) this is about 0.785, or 45 degrees, so no angle has to be asked for.
    place.rotation = std::atan2(place.second.y - place.first.y, place.second.x - place.first.x);
    return true;
  }
  return askAngle(input, tr("Specify rotation angle of text"), CKrKeywords(), 0.0, place.first, place.rotation)
      .isValue();
}

// TEXT given its answers by a LISP program takes one line: what follows the
// line is the program's next command, not the next line. Typed and in a
// script it takes lines until an empty one.
bool oneLineOnly(OdEdCommandContext* context, const OdString& name)
{
  // Goes by the command's name: one called anything but TEXT gets false and goes on taking lines
  // even under LISP.
  CKrDocument* document = name == L"TEXT" ? KrCommandDocumentOf(context) : nullptr;
  if (!document)
    return false;
  CKrCommandContext* commands = document->GetKrCommandContext();
  return commands && commands->IsLISPActive();
}
} // namespace

// ---------------------------------------------------------------------------

OdString CKrTextCommand::globalName() const { return L"TEXT"; }
OdString CKrDTextCommand::globalName() const { return L"DTEXT"; }

void CKrTextCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  TextSettings settings;
  settings.style = database->getTEXTSTYLE();
  // When the current style has no name to show, the Standard style takes its place.
  if (KrTextStyleName(settings.style).isEmpty())
    settings.style = database->getTextStyleStandardId();
  int count = 0;
  settings.justification = KrTextJustifications(count);
  writeCurrentStyle(input, settings.style, database->getTEXTSIZE());

  LinePlacement place;
  // askPlacement works from place.first and the settings, so it has to come second. False from
  // either ends the command before a text is added or a variable is set.
  if (!askStartPoint(input, database, settings, place.first) || !askPlacement(input, database, settings, place))
    return;
  // TEXTSIZE is updated just when the user was asked for a height: Align computes its own, and a
  // style with a fixed height brings one along.
  if (settings.justification->horizontal != OdDb::kTextAlign && !(KrTextStyleHeight(settings.style) > 0.0))
    database->setTEXTSIZE(place.height);
  // Set before the first line is typed, so the style stays current even if no text follows.
  database->setTEXTSTYLE(settings.style);
  const bool oneLine = oneLineOnly(context, globalName());
  for (;;)
  {
    QString line;
    if (input.text(tr("Enter text"), QString(), line).isEnter())
      return;
    addText(database, settings, place, line);
    if (oneLine)
      return;
    // The next line goes below: for Align the step follows the line's own height.
    double step = place.height;
    if (settings.justification->horizontal == OdDb::kTextAlign)
      step = KrAlignedTextHeight(place.first, place.second, line.size(), KrTextStyleWidthFactor(settings.style));
    // step was worked out from the points before they move. Both move by the same step, so the
    // baseline of Align or Fit keeps its length and direction.
    place.first = KrTextNextLine(place.first, step, place.rotation);
    place.second = KrTextNextLine(place.second, step, place.rotation);
  }
}

// ---------------------------------------------------------------------------

namespace
{
struct MTextSettings
{
  OdDbObjectId style;
  double height = 0.0;
  double rotation = 0.0;
  double width = -1.0; // given by Width; negative: from the opposite corner
  OdDbMText::AttachmentPoint attachment = OdDbMText::kTopLeft;
};

// Applies one option of the opposite-corner prompt; false on Enter.
bool mtextOption(CKrCommandInput& input, OdDbDatabase* database, int keyword, const OdGePoint3d& first,
                 MTextSettings& settings)
{
  // The case numbers are positions in the option list of askFrame, so the two must change
  // together. A false returned here ends the whole command.
  switch (keyword)
  {
  case 0: // Height
    return askHeight(input, tr("Specify height"), settings.height, first, settings.height);
  case 1: // Justify
  {
    const CKrKeywords kinds(tr("TL TC TR ML MC MR BL BC BR"), QStringLiteral("TL TC TR ML MC MR BL BC BR"));
    // Attachment numbers start at 1 and keywords at 0, in the same order, hence minus 1 for the
    // default and plus 1 on the way back: TL is keyword 0 and attachment 1, BR is keyword 8 and
    // attachment 9.
    const CKrAnswer answer = input.keyword(tr("Enter justification"), kinds, int(settings.attachment) - 1);
    if (answer.kind == CKrAnswer::kKeyword)
      settings.attachment = OdDbMText::AttachmentPoint(answer.keyword + 1);
    return true;
  }
  case 2: // Rotation
    return askAngle(input, tr("Specify rotation angle"), CKrKeywords(), settings.rotation, first, settings.rotation)
        .isValue();
  case 3: // Style
  {
    // The result is ignored: on Enter the style stays as it was and the corner prompt comes back.
    KrAskTextStyle(input, database, settings.style);
    return true;
  }
  default: // Width
    for (;;)
    {
      double width = 0.0;
      const CKrAnswer answer = input.distance(tr("Specify width"), CKrKeywords(), 0.0, false, width, &first);
      if (answer.isEnter())
        return false;
      // 0 is accepted; a multi-line text of width 0 does not wrap.
      if (answer.isValue() && width >= 0.0 && std::isfinite(width))
      {
        settings.width = width;
        return true;
      }
      input.write(QLatin1Char('\n') + tr("The width must not be negative."));
    }
  }
}

// The frame of the text from its corners and options; false on Enter.
bool askFrame(CKrCommandInput& input, OdDbDatabase* database, MTextSettings& settings, CKrMTextFrame& frame)
{
  OdGePoint3d first;
  if (!input.point(tr("Specify first corner"), CKrKeywords(), first).isValue())
    return false;
  const CKrKeywords options(tr("Height Justify Rotation Style Width"),
                            QStringLiteral("Height Justify Rotation Style Width"));
  // Height, Justify, Rotation and Style may be given repeatedly and in any order. They collect in
  // settings until a corner or a width ends the loop, so the last choice counts.
  for (;;)
  {
    OdGePoint3d opposite;
    const CKrAnswer answer =
        input.corner(tr("Specify opposite corner"), options, opposite, first);
    if (answer.isEnter())
      return false;
    if (answer.kind == CKrAnswer::kKeyword)
    {
      if (!mtextOption(input, database, answer.keyword, first, settings))
        return false;
      // A negative width means Width has not been given, so the corner is still needed. With a
      // width the frame is complete: the first corner becomes the location and no opposite corner
      // is asked for.
      if (settings.width < 0.0)
        continue;
      frame.location = first;
      frame.width = settings.width;
      return true;
    }
    if (!answer.isValue())
      continue;
    frame = KrMTextFrame(first, opposite, settings.rotation, settings.attachment);
    return true;
  }
}

bool typedContents(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  // True when the text has to come from the prompt: questions are to be typed, there is no
  // document, or the application has no widgets and so cannot show a dialog.
  return KrTypedQuestions(context, document) || !document || !qobject_cast<QApplication*>(QCoreApplication::instance());
}

// The contents from typed lines until an empty one; false for none.
bool typedLines(CKrCommandInput& input, QString& contents)
{
  QStringList lines;
  for (;;)
  {
    QString line;
    // Enter at the first prompt leaves lines empty; contents is overwritten even then, and the
    // result is false.
    if (input.text(lines.isEmpty() ? tr("Enter text") : tr("Enter next line"), QString(), line).isEnter())
      break;
    lines << line;
  }
  contents = KrMTextJoinLines(lines);
  return !lines.isEmpty();
}

// The family that the font codes of a text of the style name: the style's
// typeface; none for a style drawn with a font file, whose bold and italic
// pieces then carry those codes alone (a file's name is no family a reader
// could find).
QString codeFamilyOf(const OdDbObjectId& styleId)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject());
  if (style.isNull())
    return QString();
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style->font(typeface, bold, italic, charset, pitch);
  return QString::fromStdWString(typeface.c_str());
}

// New contents and height for a multi-line text: typed or from the dialog;
// false when the user gives none or cancels.
bool askMTextContents(OdEdCommandContext* context, CKrCommandInput& input, const OdDbObjectId& style,
                      QString& contents, double& height)
{
  // Typed lines replace the contents whole and leave height as it came in.
  if (typedContents(context))
    return typedLines(input, contents);
  CKrMTextDialog dialog(QApplication::activeWindow());
  dialog.setFontFamily(codeFamilyOf(style));
  dialog.setTextHeight(height);
  dialog.setContents(contents);
  // contents and height carry the old values into the dialog and the new ones out; after a cancel
  // both are unchanged.
  if (dialog.exec() != QDialog::Accepted)
    return false;
  contents = dialog.contents();
  height = dialog.textHeight();
  // Emptied contents count as no answer, so MTEXT makes no object and an edit leaves the old text
  // in place.
  return !contents.isEmpty();
}
} // namespace

OdString CKrMTextCommand::globalName() const { return L"MTEXT"; }

void CKrMTextCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  MTextSettings settings;
  settings.style = database->getTEXTSTYLE();
  if (KrTextStyleName(settings.style).isEmpty())
    settings.style = database->getTextStyleStandardId();
  // A fixed height of the style is the starting value, else TEXTSIZE; the Height option and the
  // dialog can still change it.
  const double fixed = KrTextStyleHeight(settings.style);
  settings.height = fixed > 0.0 ? fixed : database->getTEXTSIZE();
  writeCurrentStyle(input, settings.style, settings.height);

  CKrMTextFrame frame;
  if (!askFrame(input, database, settings, frame))
    return;
  QString contents;
  // settings.height goes in by reference: a height set in the dialog is used for the new object
  // and saved in TEXTSIZE at the end. If this returns false, TEXTSIZE keeps its old value.
  if (!askMTextContents(context, input, settings.style, contents, settings.height))
    return;
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setTextStyle(settings.style);
  mtext->setTextHeight(settings.height);
  mtext->setAttachment(settings.attachment);
  mtext->setLocation(frame.location);
  mtext->setRotation(settings.rotation);
  mtext->setWidth(frame.width);
  mtext->setContents(toOd(contents));
  KrAppendToCurrentSpace(database, mtext.get());
  database->setTEXTSIZE(settings.height);
}

// ---------------------------------------------------------------------------

namespace
{
// The objects picked (the pick-first ones when there are); false for none.
bool selectNotes(OdEdCommandContext* context, std::vector<OdDbObjectId>& ids)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = KrCommandHostIO(context);
  CKrSelectionSetImplPrivate set(document, false, true, KrCommandDatabaseOf(context));
  const int result = io->DoSSGet(1, &set, 0, CKrString(), CKrString(), nullptr, nullptr, false, 0, nullptr);
  // Thrown so that a cancel ends the command; returning false would make execute print that
  // nothing was selected.
  if (result == kKrResultCancel)
    throw OdEdCancel();
  ids.clear();
  // Erased objects are dropped here, before editNote tries to open them.
  for (const OdDbObjectId& id : set.GetIdArray())
    if (!id.isErased())
      ids.push_back(id);
  return !ids.empty();
}

// The undo step of a text edit, begun before its first change: an edit that
// changes nothing is no step of its own, and U takes back the change before.
class EditStep
{
public:
  EditStep(OdEdCommandContext* context, const OdString& name) : m_context(context), m_name(name) {}
  void begin(OdDbObject* object)
  {
    // The record starts with the first call and later calls join it, so one U takes back the edits
    // of the whole command. Without a document or database the record is left out, but the object
    // is still opened for writing.
    if (!m_begun)
      if (CKrDocument* document = KrCommandDocumentOf(m_context))
        if (OdSmartPtr<CKrDatabase> database = document->GetKrDatabase(); !database.isNull())
          database->StartUndoRecord(CKrString(m_name));
    m_begun = true;
    // Comes after the start of the record, so that the change falls into the new step. It is
    // needed for each object, as editNote opens them for reading.
    object->upgradeOpen();
  }

private:
  // Borrowed, not owned: the step must not outlast the execute call that created it.
  OdEdCommandContext* m_context;
  OdString m_name;
  bool m_begun = false;
};

// Sets a text's string when the new one differs.
void replaceTextString(EditStep& step, OdDbText* text, const QString& old, const QString& line)
{
  // Empty input leaves the text as it is, and an unchanged string returns before begin, so it
  // makes no undo step.
  if (line.isEmpty() || line == old)
    return;
  step.begin(text);
  text->setTextString(toOd(line));
}

// Edits one text or multi-line text; a message for another object.
void editNote(OdEdCommandContext* context, CKrCommandInput& input, EditStep& step, const OdDbObjectId& id)
{
  // Opened for reading, so looking at an object does not modify it; EditStep::begin upgrades it
  // once there is something to write.
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  if (OdDbTextPtr text = OdDbText::cast(object))
  {
    QString line;
    const QString old = fromOd(text->textString());
    if (typedContents(context))
    {
      if (input.text(tr("Enter new text"), old, line).isValue())
        replaceTextString(step, text.get(), old, line);
      return;
    }
    CKrMTextDialog dialog(QApplication::activeWindow(), true);
    dialog.setContents(old);
    if (dialog.exec() == QDialog::Accepted)
      replaceTextString(step, text.get(), old, dialog.contents());
    return;
  }
  if (OdDbMTextPtr mtext = OdDbMText::cast(object))
  {
    const QString old = fromOd(mtext->contents());
    const double oldHeight = mtext->textHeight();
    // Starts as the old contents, because askMTextContents fills the dialog from it.
    QString contents = old;
    double height = oldHeight;
    if (!askMTextContents(context, input, mtext->textStyle(), contents, height))
      return;
    // A height of zero or less is ignored and the old one stays. If neither height nor contents
    // differ, the method returns before begin and no undo step arises.
    const bool newHeight = height > 0.0 && height != oldHeight;
    if (contents == old && !newHeight)
      return;
    step.begin(mtext.get());
    mtext->setContents(toOd(contents));
    if (newHeight)
      mtext->setTextHeight(height);
    return;
  }
  input.write(QLatin1Char('\n') + tr("The object is not a text or a multi-line text."));
}
} // namespace

OdString CKrTextEditCommand::globalName() const { return L"TEXTEDIT"; }
OdString CKrDDEditCommand::globalName() const { return L"DDEDIT"; }
// The step is begun by the first change (EditStep).
OdUInt32 CKrTextEditCommand::flags() const { return OdEdCommand::flags() | kUsePickset | kNoUndoRecord; }

void CKrTextEditCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  std::vector<OdDbObjectId> ids;
  if (!selectNotes(context, ids))
  {
    input.write(QLatin1Char('\n') + tr("Nothing selected."));
    return;
  }
  // Shared by the whole selection; one step per object would split the edits into several undo
  // steps.
  EditStep step(context, localName());
  for (const OdDbObjectId& id : ids)
    editNote(context, input, step, id);
}

// ---------------------------------------------------------------------------

namespace
{
template <class T>
OdEdCommandPtr textCommand(OdRxModule* module)
{
  // The new object starts with a reference count of 1, and kOdRxObjAttach hands that count to the
  // smart pointer without raising it. Without the flag the count would stay one too high and the
  // command would not be freed.
  auto* command = new OdRxObjectImpl<T>();
  command->setModule(module);
  return OdEdCommandPtr(command, kOdRxObjAttach);
}
} // namespace

void KrAddTextCommands(OdRxModule* module, std::vector<OdEdCommandPtr>& commands)
{
  // A new command class has to be added to this list to reach the caller. The commands are
  // appended, so entries already in the vector stay.
  for (const OdEdCommandPtr& command :
       {textCommand<CKrTextCommand>(module), textCommand<CKrDTextCommand>(module), textCommand<CKrMTextCommand>(module),
        textCommand<CKrTextEditCommand>(module), textCommand<CKrDDEditCommand>(module),
        textCommand<CKrStyleCommand>(module), textCommand<CKrStyleDialogCommand>(module),
        textCommand<CKrLinetypeCommand>(module), textCommand<CKrLinetypeDialogCommand>(module)})
    commands.push_back(command);
}
