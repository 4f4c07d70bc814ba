/*
 * Changes the current coordinate system of the active space by building a Frame and passing it to
 * apply, which writes it to the drawing. The options differ in where the frame comes from: typed
 * points, a turn, a named record or the top of the history. apply first pushes the system being
 * replaced, except when stepping back or saving under a name. A frame that no longer matches a
 * named record must carry a null id, and in model space the active tile is brought into line as
 * well.
 */
#include "KrUcsCommand.h"

#include "KrCommandInput.h"

#include <kernel/KrCCSInfo.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrUtils.h>

#include <kit/AbstractViewPE.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewportTable.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString trUcs(const char* text) { return QCoreApplication::translate("CKrUcsCommand", text); }

// One coordinate system: origin and two square axes of unit length.
struct Frame
{
  // The default values make up the World system, with the origin at zero and no name, which is why
  // execute can pass a bare Frame().
  OdGePoint3d origin;
  OdGeVector3d x = OdGeVector3d::kXAxis;
  OdGeVector3d y = OdGeVector3d::kYAxis;
  // The id of the system's UCS table record, or null when it has no name.
  OdDbObjectId named;
};

// Reads through CKrCCSInfo, the type the history holds too, so a frame from here and one from
// previous carry the same four values.
Frame currentFrame(OdDbDatabase* database)
{
  CKrCCSInfo info;
  info.Init(database);
  Frame frame;
  frame.origin = info.GetOrigin();
  frame.x = info.GetXAxis();
  frame.y = info.GetYAxis();
  frame.named = info.GetNamedCCS();
  return frame;
}

// The active tile keeps the model's current system, by name when it has one.
void keepInActiveTile(OdDbDatabase* database, const Frame& frame)
{
  OdDbObjectPtr tile = database->getActiveViewportId().openObject(OdDb::kForWrite);
  OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(tile.get()).get();
  OdAbstractViewPEPtr view = OdAbstractViewPE::cast(tile.get());
  // Without a viewport record or its view interface the tile is left as it is; the drawing's own
  // system has been set by then.
  if (record == nullptr || view.isNull())
    return;
  if (frame.named.isNull())
    view->setUcs(tile, frame.origin, frame.x, frame.y);
  else
    view->setUcs(tile, frame.named);
}

// Null when the database is not a CKrDatabase or has no histories: apply then pushes nothing and
// previous reports that nothing is saved.
CKrHistoryStack* historyOf(OdDbDatabase* database)
{
  CKrDatabase* own = dynamic_cast<CKrDatabase*>(database);
  CKrDatabaseHistory* histories = own ? own->GetDatabaseHistory() : nullptr;
  return histories ? histories->Get(CKrString(L"CCS")) : nullptr;
}

// Stores the frame as the active space's system; the one it replaces goes
// to the history unless the change is a step back.
void apply(OdDbDatabase* database, const Frame& frame, bool remember)
{
  if (remember)
  {
    if (CKrHistoryStack* history = historyOf(database))
    {
      CKrCCSInfo previous;
      // Must come before the setters below, because Init reads the system still in force.
      previous.Init(database);
      history->Push(previous);
    }
  }
  CKrDatabase* own = dynamic_cast<CKrDatabase*>(database);
  const bool model = CKrUtils::IsModelModeActive(database);
  // Model and paper space keep separate systems, UCS and PUCS, so the active space decides which
  // set is written.
  if (own && model)
    own->setUCSORG(frame.origin), own->setUCSXDIR(frame.x), own->setUCSYDIR(frame.y);
  else if (own)
    own->setPUCSORG(frame.origin), own->setPUCSXDIR(frame.x), own->setPUCSYDIR(frame.y);
  else
    database->setUCSORG(frame.origin), database->setUCSXDIR(frame.x), database->setUCSYDIR(frame.y);
  if (model)
    database->setUCSNAME(frame.named);
  else
    database->setPUCSNAME(frame.named);
  if (model)
    keepInActiveTile(database, frame);
}

// A frame from an origin, a point on the X axis and a point in the XY
// plane on the side of positive Y; false when the points are in one line.
bool threePointFrame(const OdGePoint3d& origin, const OdGePoint3d& onX, const OdGePoint3d& inPlane, Frame& frame)
{
  // Origin (0,0,0), onX (2,0,0) and inPlane (3,4,0) give z (0,0,8), so after normalizing x is
  // (1,0,0) and y is (0,1,0). With inPlane at (3,-4,0) z points down and y becomes (0,-1,0), still
  // on the side of the point.
  OdGeVector3d x = onX - origin;
  OdGeVector3d z = x.crossProduct(inPlane - origin);
  // Tested before normalize, as a vector of no length has no direction. z also vanishes when
  // inPlane falls on the origin.
  if (x.isZeroLength() || z.isZeroLength())
    return false;
  x.normalize();
  z.normalize();
  frame.origin = origin;
  frame.x = x;
  // z and x are square to each other and of unit length, so y has unit length without normalizing.
  frame.y = z.crossProduct(x);
  frame.named = OdDbObjectId();
  return true;
}

void threePoint(CKrCommandInput& input, OdDbDatabase* database)
{
  const Frame current = currentFrame(database);
  OdGePoint3d origin = current.origin, onX, inPlane;
  if (input.point(trUcs("Specify new origin point"), CKrKeywords(), origin, nullptr, &current.origin).kind ==
      CKrAnswer::kKeyword)
    return;
  // The defaults are measured from the new origin, so accepting both moves the system without
  // turning it: origin (5,5,0) with the world axes gives (6,5,0) and (5,6,0).
  const OdGePoint3d xDefault = origin + current.x;
  onX = xDefault;
  if (input.point(trUcs("Specify point on positive portion of X-axis"), CKrKeywords(), onX, &origin, &xDefault)
          .kind == CKrAnswer::kKeyword)
    return;
  const OdGePoint3d yDefault = origin + current.y;
  inPlane = yDefault;
  if (input.point(trUcs("Specify point on positive-Y portion of the UCS XY plane"), CKrKeywords(), inPlane, &origin,
                  &yDefault)
          .kind == CKrAnswer::kKeyword)
    return;
  Frame frame;
  if (!threePointFrame(origin, onX, inPlane, frame))
  {
    KrWriteLine(input, trUcs("The points lie in one line: the coordinate system is unchanged."));
    return;
  }
  apply(database, frame, true);
}

void rotateZ(CKrCommandInput& input, OdDbDatabase* database)
{
  // atan(1) is 45 degrees in radians, so twice that is the 90 degrees offered as default.
  const double quarter = std::atan(1.0) * 2.0;
  double angle = quarter;
  const CKrAnswer answer =
      input.angle(trUcs("Specify rotation angle about Z axis"), CKrKeywords(), quarter, true, angle);
  if (answer.kind == CKrAnswer::kKeyword)
    return;
  Frame frame = currentFrame(database);
  // Both old axes are copied first, since the second formula needs the x from before the turn. At
  // 90 degrees the new x is the old y and the new y is the old x reversed.
  const OdGeVector3d x = frame.x, y = frame.y;
  frame.x = x * std::cos(angle) + y * std::sin(angle);
  frame.y = y * std::cos(angle) - x * std::sin(angle);
  frame.named = OdDbObjectId();
  apply(database, frame, true);
}

void newOrigin(OdDbDatabase* database, const OdGePoint3d& origin)
{
  Frame frame = currentFrame(database);
  frame.origin = origin;
  // The moved system no longer equals the named record it may have come from, so the name is
  // dropped.
  frame.named = OdDbObjectId();
  apply(database, frame, true);
}

void previous(CKrCommandInput& input, OdDbDatabase* database)
{
  CKrHistoryStack* history = historyOf(database);
  // An entry of another type gives null in the cast and counts as no saved system.
  CKrCCSInfo* top = history && !history->IsEmpty() ? dynamic_cast<CKrCCSInfo*>(history->Top()) : nullptr;
  if (!top)
  {
    KrWriteLine(input, trUcs("No previous coordinate system is saved."));
    return;
  }
  Frame frame;
  frame.origin = top->GetOrigin();
  frame.x = top->GetXAxis();
  frame.y = top->GetYAxis();
  frame.named = top->GetNamedCCS();
  // The values are copied out before this, since Pop takes the entry that top points to off the
  // stack.
  history->Pop();
  // The system being left is not pushed; otherwise the next Previous would return to it and never
  // get further back.
  apply(database, frame, false);
}

OdDbUCSTablePtr ucsTable(OdDbDatabase* database, OdDb::OpenMode mode)
{
  return OdDbUCSTable::cast(database->getUCSTableId().openObject(mode));
}

void listNamed(CKrCommandInput& input, OdDbDatabase* database)
{
  OdDbUCSTablePtr table = ucsTable(database, OdDb::kForRead);
  QString text = trUcs("Named coordinate systems:");
  int count = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(it->getRecord());
    if (record.isNull())
      continue;
    text += QStringLiteral("\n  ") + QString::fromWCharArray(record->getName().c_str());
    ++count;
  }
  // Without this a table with no records would show a bare heading.
  if (count == 0)
    text += QStringLiteral("\n  ") + trUcs("(none)");
  KrWriteLine(input, text);
}

bool askName(CKrCommandInput& input, const QString& question, QString& name)
{
  // A name of blanks counts as no answer, and the callers then stop without a message.
  if (!input.string(question, CKrKeywords(), QString(), name).isValue() || name.trimmed().isEmpty())
    return false;
  name = name.trimmed();
  return true;
}

void saveNamed(CKrCommandInput& input, OdDbDatabase* database, const QString& name)
{
  OdDbUCSTablePtr table = ucsTable(database, OdDb::kForWrite);
  const OdString kitName(name.toStdWString().c_str());
  // A name already in the table is not refused: its record is opened for writing and takes the
  // current axes.
  OdDbUCSTableRecordPtr record = table->getAt(kitName, OdDb::kForWrite);
  const bool made = record.isNull();
  if (made)
  {
    record = OdDbUCSTableRecord::createObject();
    try
    {
      // The name is set while the new record is still outside the table, so a refused name adds
      // nothing.
      record->setName(kitName);
    }
    catch (const OdError&)
    {
      KrWriteLine(input, trUcs("\"%1\" is not a valid name.").arg(name));
      return;
    }
  }
  Frame frame = currentFrame(database);
  record->setOrigin(frame.origin);
  record->setXAxis(frame.x);
  record->setYAxis(frame.y);
  // The axes are those already in force, so apply in effect attaches the name, and false keeps an
  // identical system out of the history.
  frame.named = made ? table->add(record) : record->objectId();
  apply(database, frame, false);
}

void named(CKrCommandInput& input, OdDbDatabase* database)
{
  const CKrKeywords options(trUcs("Restore Save Delete ?"), QStringLiteral("Restore Save Delete ?"));
  const CKrAnswer answer = input.keyword(trUcs("Enter an option"), options, 0);
  QString name;
  if (answer.is(3))
    return listNamed(input, database);
  // Enter is let through and ends up as Restore, being neither Save nor Delete in the tests below.
  if (!answer.is(0) && !answer.is(1) && !answer.is(2) && !answer.isEnter())
    return;
  if (answer.is(1))
  {
    if (askName(input, trUcs("Enter name to save current UCS"), name))
      saveNamed(input, database, name);
    return;
  }
  const bool erase = answer.is(2);
  if (!askName(input, erase ? trUcs("Enter UCS name to delete") : trUcs("Enter name of UCS to restore"), name))
    return;
  OdDbUCSTablePtr table = ucsTable(database, OdDb::kForRead);
  // Delete needs the record open for writing; Restore just reads it.
  OdDbUCSTableRecordPtr record = table->getAt(OdString(name.toStdWString().c_str()), erase ? OdDb::kForWrite : OdDb::kForRead);
  if (record.isNull())
    return KrWriteLine(input, trUcs("Cannot find UCS \"%1\".").arg(name));
  if (erase)
  {
    record->erase();
    return;
  }
  Frame frame;
  frame.origin = record->origin();
  frame.x = record->xAxis();
  frame.y = record->yAxis();
  frame.named = record->objectId();
  apply(database, frame, true);
}
} // namespace

OdString CKrUcsCommand::globalName() const { return L"UCS"; }

// No bit is set, so this command does not return the kNoUndoRecord that U, UNDO and REDO do.
OdUInt32 CKrUcsCommand::flags() const { return 0; }

void CKrUcsCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  // The is() numbers below follow this order, from World at 0 to NAmed at 5.
  const CKrKeywords keywords(trUcs("World Origin 3point Z Previous NAmed"),
                             QStringLiteral("World Origin 3point Z Previous NAmed"));
  OdGePoint3d origin;
  // No default point is offered, because Enter at this prompt means World.
  const OdGePoint3d* noDefault = nullptr;
  const CKrAnswer answer = input.point(trUcs("Specify origin of UCS"), keywords, origin, nullptr, noDefault);
  if (answer.isValue())
    return newOrigin(database, origin);
  if (answer.isEnter() || answer.is(0))
    return apply(database, Frame(), true);
  if (answer.is(1))
  {
    const Frame current = currentFrame(database);
    if (input.point(trUcs("Specify new origin point"), CKrKeywords(), origin, nullptr, &current.origin).isValue())
      newOrigin(database, origin);
    return;
  }
  if (answer.is(2))
    return threePoint(input, database);
  if (answer.is(3))
    return rotateZ(input, database);
  if (answer.is(4))
    return previous(input, database);
  // NAmed is not tested for: an answer that none of the branches above took comes here.
  named(input, database);
}
