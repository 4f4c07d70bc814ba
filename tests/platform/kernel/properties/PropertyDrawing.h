// A drawing with one entity of each class that has properties of its own.
#pragma once

#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbHatch.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>

inline OdDbDatabasePtr propertyDrawing()
{
  odDbRegisterHeaderVars();
  OdDbDatabasePtr database = OdDbDatabase::createObject();
  database->createDefaultSymbolTables();
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(database->getLayerTableId().openObject(OdDb::kForWrite));
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"WALLS");
  layers->add(walls);
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database->getBlockTableId().openObject(OdDb::kForWrite));
  for (const wchar_t* name : {L"DOOR", L"WINDOW"})
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    blocks->add(block);
  }
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(database->getTextStyleTableId().openObject(OdDb::kForWrite));
  OdDbTextStyleTableRecordPtr notes = OdDbTextStyleTableRecord::createObject();
  notes->setName(L"NOTES");
  styles->add(notes);
  database->startUndoRecord();
  return database;
}

inline OdDbObjectId addEntity(OdDbDatabase* database, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject(OdDb::kForWrite));
  entity->setDatabaseDefaults(database);
  return space->appendOdDbEntity(entity);
}

inline OdDbObjectId addLine(OdDbDatabase* database, OdGePoint3d from, OdGePoint3d to)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(from);
  line->setEndPoint(to);
  return addEntity(database, line);
}

inline OdDbObjectId addCircle(OdDbDatabase* database, OdGePoint3d center, double radius)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setRadius(radius);
  return addEntity(database, circle);
}

inline OdDbObjectId addPolyline(OdDbDatabase* database, int vertices)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  for (int i = 0; i < vertices; ++i)
    polyline->addVertexAt(unsigned(i), OdGePoint2d(10.0 * i, i % 2 ? 10.0 : 0.0));
  return addEntity(database, polyline);
}

inline OdDbObjectId addArc(OdDbDatabase* database)
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(0, 0, 0));
  arc->setRadius(2.0);
  arc->setStartAngle(0.0);
  arc->setEndAngle(1.5707963267948966);
  return addEntity(database, arc);
}

inline OdDbObjectId addText(OdDbDatabase* database)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(1, 2, 0));
  text->setHeight(2.5);
  text->setTextString(L"Hello");
  text->setTextStyle(database->getTextStyleStandardId());
  return addEntity(database, text);
}

inline OdDbObjectId addMText(OdDbDatabase* database)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setLocation(OdGePoint3d(1, 2, 0));
  text->setTextHeight(2.5);
  text->setContents(L"Note");
  return addEntity(database, text);
}

inline OdDbObjectId addBlockReference(OdDbDatabase* database)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(database->getBlockTableId().openObject());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blocks->getAt(L"DOOR"));
  reference->setPosition(OdGePoint3d(5, 5, 0));
  return addEntity(database, reference);
}

// A solid hatch, or one of user-defined lines.
inline OdDbObjectId addHatch(OdDbDatabase* database, bool solid)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  if (solid)
    hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  else
    hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4), OdGePoint2d(0, 4)})
    square.append(p);
  OdGeDoubleArray bulges;
  bulges.resize(4, 0.0);
  hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, square, bulges);
  return addEntity(database, hatch);
}

inline OdDbObjectId addDimension(OdDbDatabase* database)
{
  OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
  dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
  dimension->setXLine2Point(OdGePoint3d(30, 0, 0));
  dimension->setDimLinePoint(OdGePoint3d(15, 5, 0));
  dimension->setDimensionStyle(database->getDimStyleStandardId());
  return addEntity(database, dimension);
}

inline OdDbObjectId addLineHatch(OdDbDatabase* database) { return addHatch(database, false); }
inline OdDbObjectId addSolidHatch(OdDbDatabase* database) { return addHatch(database, true); }
