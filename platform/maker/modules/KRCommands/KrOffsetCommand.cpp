/*
 * Runs OFFSET as two nested loops: execute settles the distance, erasing and layer, then picks one
 * source after another, and offsetObject asks for the side points of each. offsetOnce makes a
 * single copy through KrOffsetCurve and appends it to the block that owns the source. A negative
 * distance stands for Through in all of these steps and in the stored OFFSETDIST. The source is
 * erased only after its last copy, because the copies are computed from it.
 */
#include "KrOffsetCommand.h"

#include "KrCommandInput.h"
#include "KrCurveOffset.h"
#include "KrObjectPick.h"

#include <kernel/KrDatabase.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/OdError.h>

#include <QCoreApplication>

#include <cmath>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrOffsetCommand", text); }

void writeLine(CKrCommandInput& input, const QString& text) { input.write(QLatin1Char('\n') + text); }

// The settings of one run; the distance and the erasing hold for the next runs.
struct Settings
{
  double distance = 1.0; // below zero: through points
  bool erase = false;
  bool currentLayer = false;
};
// These two hold for the whole program run and for all drawings, whereas the distance is kept in
// the drawing's database.
bool s_erase = false;
bool s_currentLayer = false;

double drawingDistance(OdDbDatabase* database)
{
  const CKrDatabase* own = dynamic_cast<const CKrDatabase*>(database);
  // A database that is no CKrDatabase has no OFFSETDIST to read, so the offer is 1.
  return own ? own->getOFFSETDIST() : 1.0;
}

// The distance or Through, after any Erase and Layer; false when the user ends.
bool askSettings(CKrCommandInput& input, OdDbDatabase* database, Settings& settings)
{
  // Answers are told apart by the position of the word: 0 is Through, 1 Erase, 2 Layer. The
  // translated and the global list must keep the same order.
  const CKrKeywords words(tr("Through Erase Layer"), QStringLiteral("Through Erase Layer"));
  const CKrKeywords yesNo(tr("Yes No"), QStringLiteral("Yes No"));
  const CKrKeywords layers(tr("Current Source"), QStringLiteral("Current Source"));
  for (;;)
  {
    const bool through = settings.distance < 0.0;
    double value = settings.distance;
    // Enter keeps the distance offered, or Through (OFFSETDIST -1).
    const CKrAnswer answer = input.distance(tr("Specify offset distance"), words, settings.distance, !through, value);
    // In Through mode the offered value is itself negative, so getting it back unchanged also
    // means keeping Through. With -1 on offer, -1 is accepted here, while -2 goes on to the
    // message below.
    if (answer.isEnter() || (answer.isValue() && through && value == settings.distance))
      return true;
    if (answer.is(0))
    {
      settings.distance = -1.0;
      return true;
    }
    // Erase and Layer only change the settings; the loop then offers the distance again.
    if (answer.is(1))
      settings.erase = input.keyword(tr("Erase source object after offsetting"), yesNo, settings.erase ? 0 : 1).is(0);
    else if (answer.is(2))
      settings.currentLayer =
          input.keyword(tr("Enter layer option for offset objects"), layers, settings.currentLayer ? 0 : 1).is(0);
    else if (answer.isValue() && value > 0.0 && std::isfinite(value))
    {
      settings.distance = value;
      return true;
    }
    else if (answer.isValue())
      writeLine(input, tr("The value must be greater than zero."));
  }
}

// Called before the first object is picked, so the settings stay even when the user cancels at the
// selection. Any negative distance is stored as -1.
void remember(OdDbDatabase* database, const Settings& settings)
{
  s_erase = settings.erase;
  s_currentLayer = settings.currentLayer;
  if (CKrDatabase* own = dynamic_cast<CKrDatabase*>(database))
    own->setOFFSETDIST(settings.distance < 0.0 ? -1.0 : settings.distance);
}

// Appends the copy beside its source.
OdDbObjectId appendBeside(const OdDbEntity* source, OdDbEntity* copy, OdDbDatabase* database, bool currentLayer)
{
  if (currentLayer)
    copy->setLayer(database->getCLAYER());
  // The copy goes to the source's own block, which need not be the current space.
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(source->blockId().openObject(OdDb::kForWrite));
  if (owner.isNull())
    throw OdError(eNoDatabase);
  return owner->appendOdDbEntity(copy);
}

// One offset of the source to the side point; the copy's id, or null after a message.
OdDbObjectId offsetOnce(CKrCommandInput& input, OdDbDatabase* database, const OdDbObjectId& sourceId,
                        const OdGePoint3d& side, const Settings& settings, bool& retry)
{
  // A null id alone does not tell the caller what to do: retry is set only when the point lies on
  // the curve, where another point can help. The other failures give up on this object.
  retry = false;
  OdDbEntityPtr source = OdDbEntity::cast(sourceId.openObject());
  OdDbEntityPtr copy;
  switch (KrOffsetCurve(source.get(), side, settings.distance, copy))
  {
  case CKrOffsetOutcome::kDone:
    return appendBeside(source.get(), copy.get(), database, settings.currentLayer);
  case CKrOffsetOutcome::kNotACurve:
    writeLine(input, tr("Cannot offset that object."));
    break;
  case CKrOffsetOutcome::kOnTheCurve:
    writeLine(input, settings.distance < 0.0 ? tr("The point lies on the object: specify a point off it.")
                                             : tr("The point lies on the object: specify a point on one side."));
    retry = true;
    break;
  case CKrOffsetOutcome::kNothingLeft:
    writeLine(input, tr("The object cannot be offset that far to that side."));
    break;
  }
  return OdDbObjectId();
}

// The side points for one object: one, or with Multiple each from the last
// copy until Enter; made tells whether a copy was made. False when Enter
// ends the command.
bool offsetObject(CKrCommandInput& input, OdDbDatabase* database, const OdDbObjectId& id, const Settings& settings,
                  bool& made)
{
  const CKrKeywords multiple(tr("Multiple"), QStringLiteral("Multiple"));
  const QString text = settings.distance < 0.0 ? tr("Specify through point") : tr("Specify point on side to offset");
  bool many = false;
  made = false;
  OdDbObjectId last = id;
  for (;;)
  {
    OdGePoint3d side;
    const CKrAnswer answer = input.point(text, many ? CKrKeywords() : multiple, side);
    // Enter before Multiple gives false and ends the command; after Multiple it gives true and
    // leads back to picking objects.
    if (answer.isEnter())
      return many; // after Multiple, back to the objects
    if (answer.is(0))
    {
      many = true;
      continue;
    }
    if (!answer.isValue())
      continue;
    bool retry = false;
    // With Multiple each copy is made from the one before, so a distance of 5 gives copies at 5,
    // 10 and 15 from the source. Until the first copy exists, last is still the source.
    const OdDbObjectId copy = offsetOnce(input, database, many ? last : id, side, settings, retry);
    if (!copy.isNull())
    {
      made = true;
      // Without Multiple one copy finishes the object.
      if (!many)
        return true;
      last = copy;
    }
    else if (!retry)
      return true; // this object cannot be offset: the next one
  }
}

// An id that does not open as an entity is passed over.
void eraseSource(const OdDbObjectId& id)
{
  OdDbEntityPtr erased = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
  if (!erased.isNull())
    erased->erase();
}
} // namespace

OdString CKrOffsetCommand::globalName() const { return L"OFFSET"; }

void CKrOffsetCommand::execute(OdEdCommandContext* context)
{
  OdDbDatabase* database = KrCommandDatabaseOf(context);
  CKrCommandInput input(context);
  Settings settings;
  // The run starts from the remembered values, which askSettings then offers as defaults.
  settings.distance = drawingDistance(database);
  settings.erase = s_erase;
  settings.currentLayer = s_currentLayer;
  writeLine(input, tr("Current settings: Erase source=%1  Layer=%2  OFFSETGAPTYPE=0")
                       .arg(settings.erase ? tr("Yes") : tr("No"), settings.currentLayer ? tr("Current") : tr("Source")));
  if (!askSettings(input, database, settings))
    return;
  remember(database, settings);
  for (;;)
  {
    OdDbObjectId id;
    OdGePoint3d picked;
    if (!KrPickObject(context, input, tr("Select object to offset or <exit>"), id, picked))
      return;
    OdDbEntityPtr source = OdDbEntity::cast(id.openObject());
    // Unsuitable objects are turned away before a side point is asked for.
    if (!KrCanOffset(source.get()))
    {
      writeLine(input, tr("Cannot offset that object."));
      continue;
    }
    // Lets go of the object opened for reading, since offsetObject opens it again and eraseSource
    // opens it for writing.
    source.release();
    bool made = false;
    const bool goOn = offsetObject(input, database, id, settings, made);
    // made stays true when Multiple ends with a failed offset, so a source that already has copies
    // is still erased; one without any copy is kept.
    if (made && settings.erase)
      eraseSource(id);
    if (!goOn)
      return;
  }
}
