/*
 * Collects the leader's points in a loop and builds the entities once the user ends it. Nothing is
 * added to the drawing before the note has been answered, so giving up earlier leaves no trace.
 * The format is kept through the loop and applied when the leader is made. The note is appended
 * before the leader, which is tied to it by its id.
 */
#include "KrLeaderCommand.h"

#include "KrCommandInput.h"
#include "KrDimVariables.h"
#include "KrDimensionGeometry.h"
#include "KrDimensionPlacement.h"

#include <kit/DbLeader.h>
#include <kit/DbMText.h>
#include <kit/OdError.h>

#include <QCoreApplication>
#include <QStringList>

#include <vector>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrLeaderCommand", text); }

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

struct LeaderFormat
{
  bool spline = false;
  bool arrow = true;
};

void askFormat(CKrCommandInput& input, LeaderFormat& format)
{
  const CKrKeywords keywords(tr("Spline STraight Arrow None Exit"), QStringLiteral("Spline STraight Arrow None Exit"));
  // Index 4, Exit, is the default and matches no branch, so the format stays as it was. One option
  // is taken per call; choosing Format again in the point loop comes back here.
  const CKrAnswer answer = input.keyword(tr("Enter leader format option"), keywords, 4);
  if (answer.is(0))
    format.spline = true;
  else if (answer.is(1))
    format.spline = false;
  else if (answer.is(2))
    format.arrow = true;
  else if (answer.is(3))
    format.arrow = false;
}

// The note's lines; an empty list for no note. False when the user ends.
bool askNote(CKrCommandInput& input, QStringList& lines)
{
  QString line;
  const CKrAnswer first =
      input.string(tr("Enter first line of annotation text or <options>"), CKrKeywords(), QString(), line);
  if (first.isEnter())
  {
    const CKrKeywords keywords(tr("None Mtext"), QStringLiteral("None Mtext"));
    const CKrAnswer option = input.keyword(tr("Enter an annotation option"), keywords, 1);
    // True with no lines still draws the leader, only without a note; false makes the caller draw
    // nothing.
    if (option.is(0))
      return true;
    if (!option.is(1))
      return false;
    if (!input.string(tr("Enter text"), CKrKeywords(), QString(), line).isValue())
      return true;
  }
  else if (!first.isValue())
    return false;
  lines << line;
  for (;;)
  {
    const CKrAnswer next = input.string(tr("Enter next line of annotation text"), CKrKeywords(), QString(), line);
    if (!next.isValue())
      return true;
    lines << line;
  }
}

// Needs at least two points, as the last segment places the text. A dimscale of 0 or less counts
// as 1; with dimtxt 2.5 and dimscale 2 the text is 5 high.
OdDbObjectId addNote(OdDbDatabase* database, const std::vector<OdGePoint3d>& points, const QStringList& lines)
{
  OdDbDimStyleTableRecordPtr vars = OdDbDimStyleTableRecord::createObject();
  KrCurrentDimVars(database, vars.get());
  const double scale = vars->dimscale() > 0.0 ? vars->dimscale() : 1.0;
  bool toRight = true;
  const OdGePoint3d location =
      KrLeaderTextLocation(points[points.size() - 2], points.back(), vars->dimgap() * scale, toRight);
  OdDbMTextPtr note = OdDbMText::createObject();
  note->setLocation(location);
  note->setTextHeight(vars->dimtxt() * scale);
  // The attachment is on the side facing the leader, so the text runs away from the last point.
  note->setAttachment(toRight ? OdDbMText::kMiddleLeft : OdDbMText::kMiddleRight);
  // \P is the paragraph break of MTEXT: the lines A and B become A\PB.
  note->setContents(toOd(lines.join(QStringLiteral("\\P"))));
  return KrAppendToCurrentSpace(database, note.get());
}

void addLeader(OdDbDatabase* database, const std::vector<OdGePoint3d>& points, const LeaderFormat& format,
               const QStringList& lines)
{
  const OdDbObjectId noteId = lines.isEmpty() ? OdDbObjectId() : addNote(database, points, lines);
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  for (const OdGePoint3d& point : points)
    leader->appendVertex(point);
  if (format.spline)
    leader->setToSplineLeader();
  if (format.arrow)
    leader->enableArrowHead();
  else
    leader->disableArrowHead();
  const OdDbObjectId id = KrAppendToCurrentSpace(database, leader.get());
  if (noteId.isNull())
    return;
  // The leader is opened again through its id once it is in the drawing, then tied to the note and
  // evaluated with it.
  OdDbLeaderPtr open = OdDbLeader::cast(id.openObject(OdDb::kForWrite));
  open->attachAnnotation(noteId);
  open->evaluateLeader();
}
} // namespace

OdString CKrLeaderCommand::globalName() const { return L"LEADER"; }

void CKrLeaderCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  std::vector<OdGePoint3d> points(1);
  if (!input.point(tr("Specify leader start point"), CKrKeywords(), points[0]).isValue())
    return;
  LeaderFormat format;
  const CKrKeywords keywords(tr("Annotation Format Undo"), QStringLiteral("Annotation Format Undo"));
  for (;;)
  {
    // With only the start point there is nothing to draw, so the keywords are withheld and an
    // answer other than a point ends the command. This also keeps Undo from taking the start
    // point: two points can go down to one, not to none.
    const bool canEnd = points.size() >= 2;
    OdGePoint3d next;
    const OdGePoint3d base = points.back();
    const CKrAnswer answer =
        input.point(tr("Specify next point"), canEnd ? keywords : CKrKeywords(), next, &base);
    if (answer.isValue())
    {
      // A repeated point would make a segment of no length, which has no direction for the arrow
      // or the text.
      if (next.distanceTo(points.back()) > 1e-10)
        points.push_back(next);
      else
        KrWriteLine(input, tr("The point is the last one: specify another point."));
      continue;
    }
    if (!canEnd)
      return;
    if (answer.is(1))
      askFormat(input, format);
    else if (answer.is(2))
      points.pop_back();
    else if (answer.isEnter() || answer.is(0))
    {
      QStringList lines;
      if (askNote(input, lines))
        addLeader(database, points, format, lines);
      return;
    }
  }
}
