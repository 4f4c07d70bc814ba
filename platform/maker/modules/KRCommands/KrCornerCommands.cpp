#include "KrCornerCommands.h"

#include "KrCommandInput.h"
#include "KrModifySupport.h"

#include <maker/KrFilletEngine.h>
#include <maker/KrSelectionSetImpl.h>

#include <kit/DbDatabase.h>
#include <kit/DbPolyline.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString trFillet(const char* text) { return QCoreApplication::translate("CKrFilletCommand", text); }
QString trChamfer(const char* text) { return QCoreApplication::translate("CKrChamferCommand", text); }

const double kDegree = 3.14159265358979323846 / 180.0;

// The chamfer method between runs: by two distances, or a length and an angle.
bool s_chamferByAngle = false;
double s_chamferLength = 1.0;
double s_chamferAngle = 45.0 * kDegree;

bool trimOn(OdDbDatabase* database) { return KrIntVariable(database, L"TRIMMODE", 1) != 0; }

// Trim or No trim, into TRIMMODE.
void askTrim(CKrCommandInput& input, OdDbDatabase* database)
{
  const CKrKeywords modes(trFillet("Trim No"), QStringLiteral("Trim No"));
  const CKrAnswer answer = input.keyword(trFillet("Enter Trim mode option"), modes, trimOn(database) ? 0 : 1);
  if (answer.is(0) || answer.is(1))
    KrSetShortVariable(database, L"TRIMMODE", answer.is(0) ? 1 : 0);
}

// A distance at or above zero; false when the user ends.
bool askLength(CKrCommandInput& input, const QString& text, double current, double& result)
{
  for (;;)
  {
    double value = current;
    const CKrAnswer answer = input.distance(text, CKrKeywords(), current, true, value);
    if (!answer.isValue() && !answer.isEnter())
      return false;
    if (value >= 0.0 && std::isfinite(value))
    {
      result = value;
      return true;
    }
    KrWriteLine(input, trFillet("The value must not be negative."));
  }
}

// The two objects of one corner and their pick points; false on Enter.
bool pickSecond(OdEdCommandContext* context, const QString& text, const OdDbObjectId& first, const OdGePoint3d& at,
                OdDbObjectIdArray& ids, OdGePoint3dArray& points)
{
  OdDbObjectId second;
  OdGePoint3d secondAt;
  if (!KrPickWithOptions(context, text, CKrKeywords(), second, secondAt).isValue())
    return false;
  ids = {first, second};
  points = {at, secondAt};
  return true;
}

// A polyline picked for Polyline; null on Enter or for another object.
OdDbObjectId pickPolyline(OdEdCommandContext* context, CKrCommandInput& input, const QString& refusal)
{
  OdDbObjectId id;
  OdGePoint3d at;
  if (!KrPickWithOptions(context, trFillet("Select 2D polyline"), CKrKeywords(), id, at).isValue())
    return OdDbObjectId();
  if (OdDbPolyline::cast(id.openObject()).isNull())
  {
    KrWriteLine(input, refusal);
    return OdDbObjectId();
  }
  return id;
}

void reportPolyline(CKrCommandInput& input, const CKrCornerEngine& engine, bool done, const char* changedText)
{
  if (!done)
  {
    KrWriteLine(input, engine.message());
    return;
  }
  QString text = QCoreApplication::translate("CKrFilletCommand", changedText).arg(engine.changedCorners());
  if (engine.tooShortCorners() > 0)
    text += QLatin1Char(' ') + trFillet("%1 were too short.").arg(engine.tooShortCorners());
  KrWriteLine(input, text);
}
} // namespace

OdString CKrFilletCommand::globalName() const { return L"FILLET"; }

void CKrFilletCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrDocument* document = KrCommandDocumentOf(context);
  const CKrKeywords options(trFillet("Polyline Radius Trim Multiple"), QStringLiteral("Polyline Radius Trim Multiple"));
  bool multiple = false;
  KrWriteLine(input, trFillet("Current settings: Mode = %1, Radius = %2")
                         .arg(trimOn(database) ? trFillet("TRIM") : trFillet("NOTRIM"))
                         .arg(KrFormatReal(database->getFILLETRAD())));
  for (;;)
  {
    OdDbObjectId first;
    OdGePoint3d at;
    const CKrAnswer answer = KrPickWithOptions(context, trFillet("Select first object"), options, first, at);
    if (answer.isEnter())
      return;
    if (answer.is(0))
    {
      const OdDbObjectId id = pickPolyline(context, input, trFillet("That is not a 2D polyline."));
      if (!id.isNull())
      {
        CKrFilletEngine engine(document, OdDbBlockTableRecordPtr(), id);
        reportPolyline(input, engine, engine.FilletPolyline(), "%1 lines were filleted.");
      }
      if (!multiple)
        return;
      continue;
    }
    if (answer.is(1))
    {
      double radius = 0.0;
      if (askLength(input, trFillet("Specify fillet radius"), database->getFILLETRAD(), radius))
        database->setFILLETRAD(radius);
      continue;
    }
    if (answer.is(2))
    {
      askTrim(input, database);
      continue;
    }
    if (answer.is(3))
    {
      multiple = true;
      continue;
    }
    OdDbObjectIdArray ids;
    OdGePoint3dArray points;
    if (!pickSecond(context, trFillet("Select second object"), first, at, ids, points))
      return;
    CKrFilletEngine engine(document, OdDbBlockTableRecordPtr(), ids, points);
    if (!engine.FilletEntities())
      KrWriteLine(input, engine.message());
    if (!multiple)
      return;
  }
}

namespace
{
void writeChamferSettings(CKrCommandInput& input, OdDbDatabase* database)
{
  const QString mode = trimOn(database) ? trChamfer("TRIM") : trChamfer("NOTRIM");
  if (s_chamferByAngle)
    KrWriteLine(input, trChamfer("(%1 mode) Current chamfer Length = %2, Angle = %3")
                           .arg(mode, KrFormatReal(s_chamferLength), KrFormatReal(s_chamferAngle / kDegree)));
  else
    KrWriteLine(input, trChamfer("(%1 mode) Current chamfer Dist1 = %2, Dist2 = %3")
                           .arg(mode, KrFormatReal(database->getCHAMFERA()), KrFormatReal(database->getCHAMFERB())));
}

void askDistances(CKrCommandInput& input, OdDbDatabase* database)
{
  double first = 0.0, second = 0.0;
  if (!askLength(input, trChamfer("Specify first chamfer distance"), database->getCHAMFERA(), first))
    return;
  database->setCHAMFERA(first);
  if (askLength(input, trChamfer("Specify second chamfer distance"), first, second))
    database->setCHAMFERB(second);
  s_chamferByAngle = false;
}

void askLengthAndAngle(CKrCommandInput& input)
{
  double length = 0.0, angle = s_chamferAngle;
  if (!askLength(input, trChamfer("Specify chamfer length on the first line"), s_chamferLength, length))
    return;
  const CKrAnswer answer =
      input.angle(trChamfer("Specify chamfer angle from the first line"), CKrKeywords(), s_chamferAngle, true, angle);
  if (!answer.isValue() && !answer.isEnter())
    return;
  if (!(angle > 0.0 && angle < 180.0 * kDegree))
  {
    KrWriteLine(input, trChamfer("The angle must lie between 0 and 180 degrees."));
    return;
  }
  s_chamferLength = length;
  s_chamferAngle = angle;
  s_chamferByAngle = true;
}

void setUp(CKrChamferEngine& engine)
{
  if (s_chamferByAngle)
    engine.setLengthAndAngle(s_chamferLength, s_chamferAngle);
}

// Distance, Angle, Trim or mEthod; false for other answers.
bool changeSetting(CKrCommandInput& input, OdDbDatabase* database, const CKrAnswer& answer)
{
  if (answer.is(1))
    askDistances(input, database);
  else if (answer.is(2))
    askLengthAndAngle(input);
  else if (answer.is(3))
    askTrim(input, database);
  else if (answer.is(4))
  {
    const CKrKeywords methods(trChamfer("Distance Angle"), QStringLiteral("Distance Angle"));
    const CKrAnswer method = input.keyword(trChamfer("Enter trim method"), methods, s_chamferByAngle ? 1 : 0);
    if (method.is(0) || method.is(1))
      s_chamferByAngle = method.is(1);
  }
  else
    return false;
  return true;
}
} // namespace

OdString CKrChamferCommand::globalName() const { return L"CHAMFER"; }

void CKrChamferCommand::execute(OdEdCommandContext* context)
{
  CKrCommandInput input(context);
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrDocument* document = KrCommandDocumentOf(context);
  const CKrKeywords options(trChamfer("Polyline Distance Angle Trim mEthod Multiple"),
                            QStringLiteral("Polyline Distance Angle Trim mEthod Multiple"));
  bool multiple = false;
  writeChamferSettings(input, database);
  for (;;)
  {
    OdDbObjectId first;
    OdGePoint3d at;
    const CKrAnswer answer = KrPickWithOptions(context, trChamfer("Select first line"), options, first, at);
    if (answer.isEnter())
      return;
    if (changeSetting(input, database, answer))
      continue;
    if (answer.is(5))
    {
      multiple = true;
      continue;
    }
    if (answer.is(0))
    {
      const OdDbObjectId id = pickPolyline(context, input, trChamfer("That is not a 2D polyline."));
      if (!id.isNull())
      {
        CKrChamferEngine engine(document, OdDbBlockTableRecordPtr(), id);
        setUp(engine);
        reportPolyline(input, engine, engine.ChamferPolyline(), "%1 lines were chamfered.");
      }
      if (!multiple)
        return;
      continue;
    }
    OdDbObjectIdArray ids;
    OdGePoint3dArray points;
    if (!pickSecond(context, trChamfer("Select second line"), first, at, ids, points))
      return;
    CKrChamferEngine engine(document, OdDbBlockTableRecordPtr(), ids, points);
    setUp(engine);
    if (!engine.ChamferEntities())
      KrWriteLine(input, engine.message());
    if (!multiple)
      return;
  }
}
