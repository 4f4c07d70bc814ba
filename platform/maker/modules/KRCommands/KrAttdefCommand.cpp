// ATTDEF: an attribute definition drawn in the current space.
#include "KrBlockCommands.h"

#include "KrBlockSupport.h"
#include "KrCommandInput.h"

#include <kernel/KrDocument.h>
#include <kernel/KrString.h>
#include <kernel/KrUserIO.h>

#include <kit/DbAttributeDefinition.h>
#include <kit/DbTextStyleTable.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
// The texts are found under this context name; another name here would lose their translations.
QString tr(const char* text) { return QCoreApplication::translate("CKrAttdefCommand", text); }

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// The modes of the next definitions, kept for the session.
struct Modes
{
  bool invisible = false, constant = false, verify = false, preset = false;
};
// A change takes effect at once, so it outlasts a command that is ended or cancelled at a later
// question.
Modes s_modes;

// The text of the definition.
struct TextSetting
{
  // The style also decides whether a height is asked for, because a style with a fixed height
  // supplies its own.
  OdDbObjectId style;
  OdDb::TextHorzMode justify = OdDb::kTextLeft;
  double height = 0.0;
};

QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

bool askModes(CKrCommandInput& input)
{
  const CKrKeywords options(tr("Invisible Constant Verify Preset"), QStringLiteral("Invisible Constant Verify Preset"));
  for (;;)
  {
    KrWriteLine(input, tr("Current attribute modes: Invisible=%1 Constant=%2 Verify=%3 Preset=%4")
                           .arg(yn(s_modes.invisible), yn(s_modes.constant), yn(s_modes.verify), yn(s_modes.preset)));
    // Stays negative for Enter. A keyword can come back as the return value or as an OdEdKeyword
    // exception, and both ways lead to the same index.
    int chosen = -1;
    try
    {
      chosen = input.io()->getKeyword(CKrCommandInput::prompt(tr("Enter an option to change"), options, tr("done")),
                                      options.kitText(), -1);
    }
    catch (const OdEdKeyword& keyword)
    {
      chosen = keyword.keywordIndex();
    }
    if (chosen < 0 || chosen >= 4)
      return true;
    // In the order of the keywords: index 2, for instance, flips verify. The loop then shows the
    // new state and asks again.
    bool* flags[] = {&s_modes.invisible, &s_modes.constant, &s_modes.verify, &s_modes.preset};
    *flags[chosen] = !*flags[chosen];
  }
}

// A text that may hold spaces; Enter gives the default (shown when not empty).
QString askText(OdEdCommandContext* context, const QString& text, const QString& defaultText = QString())
{
  CKrUserIO* io = KrCommandHostIO(context);
  const CKrString prompt(CKrCommandInput::hostPrompt(text, CKrKeywords(), defaultText));
  CKrString value;
  // A cancel is turned into OdEdCancel, which leaves the command before any definition is created.
  if (io->GetString(true, prompt, CKrString(defaultText), &value, nullptr, nullptr) == kKrResultCancel)
    throw OdEdCancel();
  const QString result = value.toQString();
  // An empty line cannot be told from Enter, so where there is a default, an empty text cannot be
  // entered.
  return result.isEmpty() ? defaultText : result;
}

// A tag without spaces; false when the user ends.
bool askTag(CKrCommandInput& input, QString& tag)
{
  for (;;)
  {
    const CKrAnswer answer = input.string(tr("Enter attribute tag name"), CKrKeywords(), QString(), tag);
    // An empty tag ends the command as Enter does, so no definition without a tag is made.
    if (answer.isEnter() || tag.isEmpty())
      return false;
    if (!tag.contains(QLatin1Char(' ')))
      return true;
    KrWriteLine(input, tr("Invalid tag name."));
  }
}

void askJustify(CKrCommandInput& input, TextSetting& text)
{
  const CKrKeywords ways(tr("Left Center Right Middle"), QStringLiteral("Left Center Right Middle"));
  const CKrAnswer answer = input.keyword(tr("Enter an option"), ways, 0);
  // In the order of the keywords above. An answer without a matching index keeps the justification
  // chosen before.
  const OdDb::TextHorzMode modes[] = {OdDb::kTextLeft, OdDb::kTextCenter, OdDb::kTextRight, OdDb::kTextMid};
  if (answer.keyword >= 0 && answer.keyword < 4)
    text.justify = modes[answer.keyword];
}

void askStyle(CKrCommandInput& input, OdDbDatabase* database, TextSetting& text)
{
  // safeOpenObject throws when the table cannot be opened, while openObject may give null, which
  // is why only the current style is tested below.
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(database->getTextStyleTableId().safeOpenObject());
  OdDbTextStyleTableRecordPtr current = OdDbTextStyleTableRecord::cast(text.style.openObject());
  const QString shown = current.isNull() ? QString() : fromOd(current->getName());
  for (;;)
  {
    QString name;
    const CKrAnswer answer = input.string(tr("Enter style name"), CKrKeywords(), shown, name);
    if (answer.isEnter() || name.isEmpty())
      return;
    // An unknown name gives a null id. The question is then repeated, and text.style keeps its
    // value until a name is found.
    const OdDbObjectId id = styles->getAt(toOd(name));
    if (!id.isNull())
    {
      text.style = id;
      return;
    }
    KrWriteLine(input, tr("Cannot find text style %1.").arg(name));
  }
}

// The style's fixed height, or a height above zero asked for.
bool askHeight(CKrCommandInput& input, OdDbDatabase* database, const OdGePoint3d& start, TextSetting& text)
{
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(text.style.openObject());
  // A fixed height in the style wins without a question, and TEXTSIZE stays as it is.
  if (!style.isNull() && style->textSize() > 0.0)
  {
    text.height = style->textSize();
    return true;
  }
  for (;;)
  {
    // TEXTSIZE is both the default shown and the value that Enter takes. It has to pass the same
    // test as a typed height.
    double height = database->getTEXTSIZE();
    const CKrAnswer answer =
        input.distance(tr("Specify text height"), CKrKeywords(), database->getTEXTSIZE(), true, height, &start);
    if (answer.isEnter())
      height = database->getTEXTSIZE();
    else if (!answer.isValue())
      continue;
    if (height > 0.0 && std::isfinite(height))
    {
      // The next definition's default, as after TEXT.
      text.height = height;
      database->setTEXTSIZE(height);
      return true;
    }
    KrWriteLine(input, tr("The text height must be greater than zero."));
  }
}

// The start point after any Justify and Style; false on Enter.
bool askStart(CKrCommandInput& input, OdDbDatabase* database, TextSetting& text, OdGePoint3d& start)
{
  const CKrKeywords options(tr("Justify Style"), QStringLiteral("Justify Style"));
  for (;;)
  {
    // Opened again in each round, since askStyle may have put another style into text.
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(text.style.openObject());
    KrWriteLine(input, tr("Current text style: \"%1\"  Text height: %2")
                           .arg(style.isNull() ? QString() : fromOd(style->getName()),
                                KrFormatReal(database->getTEXTSIZE())));
    const CKrAnswer answer = input.point(tr("Specify start point of text"), options, start);
    if (answer.isValue())
      return true;
    if (answer.isEnter())
      return false;
    if (answer.is(0))
      askJustify(input, text);
    else
      askStyle(input, database, text);
  }
}
} // namespace

OdString CKrAttdefCommand::globalName() const { return L"ATTDEF"; }

void CKrAttdefCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  QString tag;
  // The modes come first because Constant decides which of the next questions are asked and how
  // they are worded.
  if (!askModes(input) || !askTag(input, tag))
    return;
  // A constant attribute is not asked for when its block is inserted, so it needs no prompt, and
  // its value is final instead of a default.
  const QString prompt = s_modes.constant ? QString() : askText(context, tr("Enter attribute prompt"));
  const QString value =
      askText(context, s_modes.constant ? tr("Enter attribute value") : tr("Enter default attribute value"));
  TextSetting text;
  // Starts from the current text style. The Style option replaces it for this definition only, as
  // TEXTSTYLE is not written back.
  text.style = database->getTEXTSTYLE();
  OdGePoint3d start;
  // The start comes before the height: it is the base point of the height question, and a style
  // picked along with it may already fix the height.
  if (!askStart(input, database, text, start) || !askHeight(input, database, start, text))
    return;
  double rotation = 0.0;
  // If the answer arrives as a keyword exception, the rotation stays 0.
  try
  {
    rotation = input.io()->getAngle(CKrCommandInput::prompt(tr("Specify rotation angle of text"), CKrKeywords(),
                                                            QStringLiteral("0")),
                                    0, 0.0, OdString::kEmpty, nullptr, &start);
  }
  catch (const OdEdKeyword&)
  {
  }
  // Created after the last question, so ending or cancelling one of them adds no definition to the
  // drawing.
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  // The defaults go in first, so that the settings below overwrite them and not the other way
  // round.
  definition->setDatabaseDefaults(database);
  definition->setTag(toOd(tag));
  definition->setPrompt(toOd(prompt));
  definition->setTextString(toOd(value));
  definition->setInvisible(s_modes.invisible);
  definition->setConstant(s_modes.constant);
  definition->setVerifiable(s_modes.verify);
  definition->setPreset(s_modes.preset);
  if (!text.style.isNull())
    definition->setTextStyle(text.style);
  definition->setHeight(text.height);
  definition->setRotation(rotation);
  definition->setPosition(start);
  definition->setHorizontalMode(text.justify);
  // With any justification but left, the text is placed by its alignment point instead of its
  // position, so the picked point has to be given there too.
  if (text.justify != OdDb::kTextLeft)
    definition->setAlignmentPoint(start);
  KrAppendToCurrentSpace(database, definition.get());
}
