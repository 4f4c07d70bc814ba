/*
 * Reads a layout's plot settings into a CKrPageSetup, lets the user change that record and writes
 * it back to the layout. The typed command fills the record from values sent with the command or
 * from prompts, and the dialog command edits the same record in CKrPageSetupDialog. pageOf and
 * setPage are the two ends of this path, and both index the paper and area tables, so the row
 * order of the tables is part of the record's meaning. The layout is opened for writing only after
 * all answers are in, so a cancel before that leaves it as it was.
 */
#include "KrPageSetupCommand.h"

#include "KrCommandInput.h"
#include "KrPageSetupDialog.h"

#include <kernel/KrDocument.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/OdError.h>

#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPageSetupCommand", text); }

// Width must be the shorter side, because paperIndexOf compares it with the smaller of the
// layout's two measures.
struct Paper
{
  const char* keyword;
  const wchar_t* media;
  double width, height; // millimetres, upright
};
// CKrPageSetup::paper is a row number here, and row 0 also stands in for a paper that is not
// listed. A keyword's first letter matters too: setPaper takes the units from it.
const Paper kPapers[] = {
    {"A4", L"ISO_A4_(210.00_x_297.00_MM)", 210.0, 297.0},
    {"A3", L"ISO_A3_(297.00_x_420.00_MM)", 297.0, 420.0},
    {"A2", L"ISO_A2_(420.00_x_594.00_MM)", 420.0, 594.0},
    {"A1", L"ISO_A1_(594.00_x_841.00_MM)", 594.0, 841.0},
    {"A0", L"ISO_A0_(841.00_x_1189.00_MM)", 841.0, 1189.0},
    {"Letter", L"Letter_(8.50_x_11.00_Inches)", 215.9, 279.4},
    {"Legal", L"Legal_(8.50_x_14.00_Inches)", 215.9, 355.6},
    {"Tabloid", L"Tabloid_(11.00_x_17.00_Inches)", 279.4, 431.8},
};
const int kPaperCount = int(sizeof(kPapers) / sizeof(kPapers[0]));

struct Area
{
  const char* keyword;
  OdDbPlotSettings::PlotType type;
};
// CKrPageSetup::area is a row number here. The number just past the last row is used for Placement
// in the area prompt.
const Area kAreas[] = {{"Layout", OdDbPlotSettings::kLayout},
                       {"Extents", OdDbPlotSettings::kExtents},
                       {"Limits", OdDbPlotSettings::kLimits},
                       {"Display", OdDbPlotSettings::kDisplay},
                       {"Window", OdDbPlotSettings::kWindow}};
const int kAreaCount = int(sizeof(kAreas) / sizeof(kAreas[0]));

QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// The words of a keyword table, joined for a prompt.
template <class Row, int N>
CKrKeywords keywordsOf(const Row (&rows)[N])
{
  // The table words serve as both the shown and the global list, so they are not translated.
  QStringList words;
  for (const Row& row : rows)
    words << QLatin1String(row.keyword);
  return CKrKeywords(words.join(QLatin1Char(' ')), words.join(QLatin1Char(' ')));
}

// A keyword answer: a value sent with the command names it, else the prompt
// asks; Enter gives the default.
int askKeyword(OdEdCommandContext* context, const QString& text, const CKrKeywords& keywords, int defaultIndex)
{
  // A sent value is used up before any prompt is considered, so the order of the askKeyword calls
  // is the order in which a script must send its values.
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
  {
    // A value of the wrong type, or a word that matches nothing, stops the command instead of
    // quietly becoming the default.
    if (value->restype() != OdResBuf::kRtString)
      throw OdError(eInvalidInput);
    const QString word = fromOd(value->getString()).trimmed();
    if (word.isEmpty())
      return defaultIndex;
    // The leading underscore that marks a global command word is dropped before matching.
    const int index = keywords.match(word.startsWith(QLatin1Char('_')) ? word.mid(1) : word);
    if (index < 0)
      throw OdError(eInvalidInput);
    return index;
  }
  // With no value left and nobody to ask, the present setting stays.
  if (!KrCommandUserIO(context))
    return defaultIndex;
  const CKrAnswer answer = CKrCommandInput(context).keyword(text, keywords, defaultIndex);
  if (answer.kind == CKrAnswer::kKeyword)
    return answer.keyword;
  if (answer.isEnter())
    return defaultIndex;
  // Neither a keyword nor Enter came back, so the command ends as cancelled.
  throw OdEdCancel();
}

// The paper of the layout among the standard sizes (by name, else by size); -1 for none.
int paperIndexOf(const OdDbLayout* layout)
{
  const QString media = fromOd(layout->getCanonicalMediaName());
  double width = 0.0, height = 0.0;
  layout->getPlotPaperSize(width, height);
  // Sorting the two sides makes the test independent of how the sheet is turned: 297 x 210 gives
  // 210 and 297 and matches A4. Each side may differ by less than half a millimetre.
  for (int i = 0; i < kPaperCount; ++i)
    if (media == QString::fromWCharArray(kPapers[i].media) ||
        (std::fabs(std::min(width, height) - kPapers[i].width) < 0.5 &&
         std::fabs(std::max(width, height) - kPapers[i].height) < 0.5))
      return i;
  return -1;
}

// "1:1", "1:50", "2=1" (paper units to drawing units), or a single number: the two numbers; false for anything else.
bool parseScale(const QString& text, double& paper, double& drawing)
{
  // Takes 2, 0.5 and .5, but no sign, no exponent and no trailing point. The second number is
  // optional.
  static const QRegularExpression form(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(?:[:=]\\s*([0-9]*\\.?[0-9]+))?\\s*$"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch())
    return false;
  paper = match.captured(1).toDouble();
  // A single number is set against one drawing unit, so "2" means 2:1.
  drawing = match.captured(2).isEmpty() ? 1.0 : match.captured(2).toDouble();
  // The pattern lets zeros through, so "0:1" and "1:0" are refused here.
  return paper > 0.0 && drawing > 0.0 && std::isfinite(paper / drawing);
}

// "Fit" in full or from its first letter, with or without the leading "_".
bool isFit(QString text)
{
  if (text.startsWith(QLatin1Char('_')))
    text = text.mid(1);
  // Any beginning of the word will do, such as "f" or "_FI". The empty text needs its own test
  // because every string starts with it.
  return !text.isEmpty() && QStringLiteral("fit").startsWith(text, Qt::CaseInsensitive);
}

QString scaleText(const OdDbLayout* layout)
{
  // Only scale-to-fit is shown as a word; any other scale is written as a ratio that parseScale
  // can read, such as 1:50.
  if (layout->useStandardScale() && layout->stdScaleType() == OdDbPlotSettings::kScaleToFit)
    return QStringLiteral("Fit");
  double paper = 1.0, drawing = 1.0;
  layout->getCustomPrintScale(paper, drawing);
  return QStringLiteral("%1:%2").arg(paper).arg(drawing);
}

// The scale asked for: Fit, or paper units to drawing units, as typed.
QString askScale(OdEdCommandContext* context, const QString& current)
{
  // A sent text is returned unchecked and judged later by setScale, whereas a typed one is checked
  // in the loop and asked for again.
  QString answer = current;
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
  {
    if (value->restype() != OdResBuf::kRtString)
      throw OdError(eInvalidInput);
    answer = fromOd(value->getString()).trimmed();
  }
  else if (KrCommandUserIO(context))
  {
    const CKrKeywords fit(tr("Fit"), QStringLiteral("Fit"));
    CKrCommandInput input(context);
    for (;;)
    {
      const CKrAnswer got = input.string(tr("Plot scale (paper units:drawing units)"), fit, current, answer, current);
      if (got.is(0))
        answer = QStringLiteral("Fit");
      double paper = 0.0, drawing = 0.0;
      if (got.isEnter() || isFit(answer) || parseScale(answer, paper, drawing))
        break;
      input.write(QLatin1Char('\n') + tr("The scale is Fit or two positive numbers, such as 1:50."));
    }
  }
  // An empty text keeps the present scale.
  return answer.isEmpty() ? current : answer;
}

void setScale(OdDbLayout* layout, const QString& answer)
{
  if (isFit(answer))
  {
    // Fit is a standard scale type, so the standard scale has to be switched on for it, and off
    // again below for a custom ratio to count.
    layout->setUseStandardScale(true);
    layout->setStdScaleType(OdDbPlotSettings::kScaleToFit);
    return;
  }
  double paper = 1.0, drawing = 1.0;
  if (!parseScale(answer, paper, drawing))
    throw OdError(eInvalidInput);
  layout->setUseStandardScale(false);
  layout->setCustomPrintScale(paper, drawing);
}

// The paper, and its units: millimetres for the ISO papers, inches for the
// others (a sheet's units follow its paper).
void setPaper(OdDbLayout* layout, const Paper& paper)
{
  layout->setCanonicalMediaName(OdString(paper.media));
  // The size is given in millimetres for the inch papers too: Letter stays 215.9 x 279.4, and only
  // the units differ.
  layout->setPlotPaperSize(paper.width, paper.height);
  // Papers whose keyword begins with A count as ISO, so a new row with that letter would get
  // millimetres.
  const bool iso = paper.keyword[0] == 'A';
  layout->setPlotPaperUnits(iso ? OdDbPlotSettings::kMillimeters : OdDbPlotSettings::kInches);
}

// Landscape turns the upright paper a quarter; upside down a half more.
void setOrientation(OdDbLayout* layout, bool landscape, bool upsideDown)
{
  // The four cases are 0 for portrait, 90 for landscape, 180 for portrait upside down and 270 for
  // landscape upside down. pageOf splits the rotation by the same table, so both must change
  // together.
  if (landscape)
    layout->setPlotRotation(upsideDown ? OdDbPlotSettings::k270degrees : OdDbPlotSettings::k90degrees);
  else
    layout->setPlotRotation(upsideDown ? OdDbPlotSettings::k180degrees : OdDbPlotSettings::k0degrees);
}

typedef CKrPageSetup Page;

Page pageOf(const OdDbLayout* layout)
{
  Page page;
  // A paper that is not in the table gives -1, which is raised to row 0 (A4) to keep the index
  // valid.
  page.paper = std::max(paperIndexOf(layout), 0);
  const OdDbPlotSettings::PlotRotation rotation = layout->plotRotation();
  page.landscape = rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees;
  page.upsideDown = rotation == OdDbPlotSettings::k180degrees || rotation == OdDbPlotSettings::k270degrees;
  page.centred = layout->plotCentered();
  layout->getPlotOrigin(page.offsetX, page.offsetY);
  page.scale = scaleText(layout);
  // A plot type without a row leaves the area as the new record had it.
  for (int i = 0; i < kAreaCount; ++i)
    if (kAreas[i].type == layout->plotType())
      page.area = i;
  double window[4] = {0.0, 0.0, 0.0, 0.0};
  layout->getPlotWindowArea(window[0], window[1], window[2], window[3]);
  page.windowFrom = OdGePoint3d(window[0], window[1], 0.0);
  page.windowTo = OdGePoint3d(window[2], window[3], 0.0);
  return page;
}

// A corner of the window: a point sent with the command, else the answer to the prompt.
OdGePoint3d askCorner(OdEdCommandContext* context, const QString& text, const OdGePoint3d* base)
{
  // There is no default corner: an answer that is no point, Enter included, cancels the command.
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
  {
    if (value->restype() != OdResBuf::kRtPoint3d && value->restype() != OdResBuf::kRtPoint2d)
      throw OdError(eInvalidInput);
    return value->getPoint3d();
  }
  CKrCommandInput input(context);
  OdGePoint3d corner;
  // The second corner is asked for relative to the first, which is passed as base; a null base
  // marks the first.
  const CKrAnswer answer = base ? input.corner(text, CKrKeywords(), corner, *base)
                                : input.point(text, CKrKeywords(), corner);
  if (!answer.isValue())
    throw OdEdCancel();
  return corner;
}

// Paper and area must be valid row numbers, as they index the tables unchecked; a scale that
// cannot be read raises eInvalidInput.
void setPage(OdDbLayout* layout, const Page& page)
{
  setPaper(layout, kPapers[page.paper]);
  setOrientation(layout, page.landscape, page.upsideDown);
  setScale(layout, page.scale);
  layout->setPlotCentered(page.centred);
  // The stored offsets are left alone while the plot is centred.
  if (!page.centred)
    layout->setPlotOrigin(page.offsetX, page.offsetY);
  // The corners may come in any order: (10, 20) and (5, 30) are written as 5, 20, 10, 30. This
  // happens before the type is set, so the layout does not switch to Window with an old rectangle.
  if (kAreas[page.area].type == OdDbPlotSettings::kWindow)
    layout->setPlotWindowArea(std::min(page.windowFrom.x, page.windowTo.x), std::min(page.windowFrom.y, page.windowTo.y),
                              std::max(page.windowFrom.x, page.windowTo.x), std::max(page.windowFrom.y, page.windowTo.y));
  layout->setPlotType(kAreas[page.area].type);
  // A layout that was never set up for a device gets the program's own.
  const QString device = fromOd(layout->getPlotCfgName());
  if (device.isEmpty() || device == QLatin1String("none_device"))
    layout->setPlotCfgName(OdString(L"PDF"));
}

// The current layout; an error when there is none.
OdDbObjectId currentLayoutOf(OdDbDatabase* database)
{
  // Returns the id and not the opened layout, so that callers can read it, let it go during the
  // questions and open it again for writing.
  const OdDbObjectId layoutId = database ? database->currentLayoutId() : OdDbObjectId();
  if (layoutId.isNull() || OdDbLayout::cast(layoutId.openObject()).isNull())
    throw OdError(eNotApplicable);
  return layoutId;
}

// The areas and, after them, Placement.
CKrKeywords areaKeywords()
{
  QStringList words;
  for (const Area& area : kAreas)
    words << QLatin1String(area.keyword);
  // Placement comes last, so its index equals kAreaCount, which is how the typed command tells it
  // from a real area.
  words << QStringLiteral("Placement");
  const QString global = words.join(QLatin1Char(' '));
  // The global list is joined before this word is translated, so the untranslated word stays known
  // as well.
  words.last() = tr("Placement");
  return CKrKeywords(words.join(QLatin1Char(' ')), global);
}

// "x,y" as two numbers; false for anything else.
bool parseOffset(const QString& text, double& x, double& y)
{
  // The comma separates the two numbers, so decimals need a point: "10.5, -3" gives 10.5 and -3,
  // while "10" and "1,2,3" are refused.
  const QStringList parts = text.split(QLatin1Char(','));
  bool okX = false, okY = false;
  if (parts.size() == 2)
  {
    x = parts[0].trimmed().toDouble(&okX);
    y = parts[1].trimmed().toDouble(&okY);
  }
  return okX && okY && std::isfinite(x) && std::isfinite(y);
}

// The plot offset as a value sent with the command: Centre, "x,y" or a point.
void sentOffset(const OdResBufPtr& value, Page& page)
{
  // A point is taken directly as an offset and ends centring.
  if (value->restype() == OdResBuf::kRtPoint3d || value->restype() == OdResBuf::kRtPoint2d)
  {
    page.centred = false;
    page.offsetX = value->getPoint3d().x;
    page.offsetY = value->getPoint3d().y;
    return;
  }
  if (value->restype() != OdResBuf::kRtString)
    throw OdError(eInvalidInput);
  QString word = fromOd(value->getString()).trimmed();
  if (word.startsWith(QLatin1Char('_')))
    word = word.mid(1);
  // An empty text leaves the placement as it is.
  if (word.isEmpty())
    return;
  // Both spellings are accepted from their first letter on, so "c" is enough.
  if (QStringLiteral("centre").startsWith(word, Qt::CaseInsensitive) ||
      QStringLiteral("center").startsWith(word, Qt::CaseInsensitive))
  {
    page.centred = true;
    return;
  }
  double x = 0.0, y = 0.0;
  if (!parseOffset(word, x, y))
    throw OdError(eInvalidInput);
  page.centred = false;
  page.offsetX = x;
  page.offsetY = y;
}

// Where the plot lies on the paper: centred or at an offset (millimetres
// from the printable area's lower left corner), and whether upside down.
void askPlacement(OdEdCommandContext* context, Page& page)
{
  // Uses up to two sent values, the offset and then the upside down answer. Without a sent offset
  // or a prompt the offset stays, but the second question is still put through askKeyword.
  OdResBufPtr value = KrCommandNextValue(context);
  if (!value.isNull())
    sentOffset(value, page);
  else if (KrCommandUserIO(context))
  {
    const CKrKeywords centre(tr("Centre"), QStringLiteral("Centre"));
    OdGePoint3d offset(page.offsetX, page.offsetY, 0.0);
    // Enter changes nothing, while any answer that is neither keyword, point nor Enter cancels the
    // command.
    const CKrAnswer answer = CKrCommandInput(context).point(tr("Plot offset from the printable corner (x,y)"), centre, offset);
    if (answer.kind == CKrAnswer::kKeyword)
      page.centred = true;
    else if (answer.isValue())
    {
      page.centred = false;
      page.offsetX = offset.x;
      page.offsetY = offset.y;
    }
    else if (!answer.isEnter())
      throw OdEdCancel();
  }
  const CKrKeywords yesNo(tr("No Yes"), QStringLiteral("No Yes"));
  page.upsideDown = askKeyword(context, tr("Plot upside down"), yesNo, page.upsideDown ? 1 : 0) == 1;
}
} // namespace

// The names come in table order, so a position in this list can be used as CKrPageSetup::paper.
QStringList KrPageSetupPapers()
{
  QStringList names;
  for (const Paper& paper : kPapers)
    names << QLatin1String(paper.keyword);
  return names;
}

// Also in table order: a position is a value for CKrPageSetup::area, and Placement is not among
// them.
QStringList KrPageSetupAreas()
{
  QStringList names;
  for (const Area& area : kAreas)
    names << QLatin1String(area.keyword);
  return names;
}

// The range is tested before the table is read, so -1 for no choice gives false.
bool KrPageSetupIsWindow(int area) { return area >= 0 && area < kAreaCount && kAreas[area].type == OdDbPlotSettings::kWindow; }

// Accepts what setScale accepts, so a caller can test a text before applying it, where a bad one
// raises an error. Blanks are trimmed for Fit only, since the number pattern allows them itself.
bool KrPageSetupScaleValid(const QString& scale)
{
  double paper = 0.0, drawing = 0.0;
  return isFit(scale.trimmed()) || parseScale(scale, paper, drawing);
}

CKrPageSetup KrPageSetupOf(const OdDbLayout* layout) { return pageOf(layout); }

void KrApplyPageSetup(OdDbLayout* layout, const CKrPageSetup& page) { setPage(layout, page); }

OdString CKrPageSetupTypedCommand::globalName() const { return L"-PAGESETUP"; }

void CKrPageSetupTypedCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  const OdDbObjectId layoutId = currentLayoutOf(database);
  Page page;
  {
    // Opened for reading in its own block, so that the layout is not held open while the questions
    // run.
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
    page = pageOf(layout.get());
  }
  // Every answer first: the layout changes once, when all are given.
  page.paper = askKeyword(context, tr("Paper size"), keywordsOf(kPapers), page.paper);
  const CKrKeywords orientations(tr("Portrait Landscape"), QStringLiteral("Portrait Landscape"));
  page.landscape = askKeyword(context, tr("Drawing orientation"), orientations, page.landscape ? 1 : 0) == 1;
  page.scale = askScale(context, page.scale);
  // Placement is asked for from the area's prompt, which comes again after it.
  const CKrKeywords areas = areaKeywords();
  // Sent values may go round this loop as well: after paper, orientation and scale, the words
  // Placement, Centre, No, Extents give index 5, which leads to askPlacement for the next two, and
  // then index 1, which ends the loop.
  for (;;)
  {
    const int area = askKeyword(context, tr("Plot area"), areas, page.area);
    if (area < kAreaCount)
    {
      page.area = area;
      break;
    }
    askPlacement(context, page);
  }
  // The corners are the last values, asked for only when the area is Window.
  if (kAreas[page.area].type == OdDbPlotSettings::kWindow)
  {
    page.windowFrom = askCorner(context, tr("First corner of the window"), nullptr);
    page.windowTo = askCorner(context, tr("Opposite corner"), &page.windowFrom);
  }
  // The layout is looked up afresh after the questions, and a failure to open it raises an error
  // before anything is written.
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
  if (layout.isNull())
    throw OdError(eNotApplicable);
  setPage(layout.get(), page);
}

OdString CKrPageSetupCommand::globalName() const { return L"PAGESETUP"; }

void CKrPageSetupCommand::execute(OdEdCommandContext* context)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  // The dialog needs a document and a QApplication, since a plain QCoreApplication cannot show
  // widgets. Otherwise, or when typed questions are called for, the typed command runs with the
  // same context.
  if (KrTypedQuestions(context, document) || !document || !qobject_cast<QApplication*>(QCoreApplication::instance()))
  {
    CKrPageSetupTypedCommand::execute(context);
    return;
  }
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  const OdDbObjectId layoutId = currentLayoutOf(database);
  CKrPageSetupDialog dialog(QApplication::activeWindow());
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
    dialog.setPage(pageOf(layout.get()), fromOd(layout->getLayoutName()));
  }
  // Leaving the dialog without accepting changes nothing, as the layout has only been read so far.
  if (dialog.exec() != QDialog::Accepted)
    return;
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
  if (layout.isNull())
    throw OdError(eNotApplicable);
  setPage(layout.get(), dialog.page());
}
