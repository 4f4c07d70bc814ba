// Helpers of the clone, purge and audit tests: drawings with a few records
// and entities, and recorders of the clone events.
#pragma once

#include "../values/ErrorCode.h"

#include <kit/DbAttribute.h>
#include <kit/DbAuditInfo.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbIdMapping.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbXrecord.h>
#include <kit/RxEvent.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A new drawing with its tables, standard objects and layouts.
OdDbDatabasePtr newDrawing();

OdDbObjectId addLayer(OdDbDatabase* pDb, const OdString& name, OdInt16 colorIndex,
                      const OdDbObjectId& linetypeId = OdDbObjectId());
OdDbObjectId addLinetype(OdDbDatabase* pDb, const OdString& name);
OdDbObjectId addTextStyle(OdDbDatabase* pDb, const OdString& name);
OdDbObjectId addRegApp(OdDbDatabase* pDb, const OdString& name);
OdDbObjectId addBlock(OdDbDatabase* pDb, const OdString& name, const OdGePoint3d& origin = OdGePoint3d());
// A line in the block, on the layer (when given).
OdDbObjectId addLine(const OdDbObjectId& blockId, const OdGePoint3d& from, const OdGePoint3d& to,
                     const OdDbObjectId& layerId = OdDbObjectId());
OdDbObjectId addText(const OdDbObjectId& blockId, const OdString& text, const OdDbObjectId& styleId);
// A reference of the block in the space, with attributes (tag, value).
OdDbObjectId addReference(const OdDbObjectId& spaceId, const OdDbObjectId& blockId, const OdGePoint3d& at,
                          const std::vector<std::pair<OdString, OdString>>& attributes = {});

OdDbObjectIdArray entitiesOf(const OdDbObjectId& blockId);
OdString nameOf(const OdDbObjectId& recordId);
OdInt16 layerColor(const OdDbObjectId& layerId);
std::string narrow(const OdString& s);

// The deep-clone and wblock events, in order, as short names.
class EventRecorder : public OdRxEventReactor
{
public:
  std::vector<std::string> events;
  std::vector<OdDbIdPair> pairsAtEnd;
  int unopenedAtEnd = 0; // copies that did not open for read in endDeepClone
  void beginDeepClone(OdDbDatabase*, OdDbIdMapping&) override { events.push_back("beginDeepClone"); }
  void beginDeepCloneXlation(OdDbIdMapping&) override { events.push_back("beginDeepCloneXlation"); }
  void abortDeepClone(OdDbIdMapping&) override { events.push_back("abortDeepClone"); }
  void endDeepClone(OdDbIdMapping& idMap) override;
  void beginWblock(OdDbDatabase*, OdDbDatabase*) override { events.push_back("beginWblock"); }
  void endWblock(OdDbDatabase*) override { events.push_back("endWblock"); }
  void beginInsert(OdDbDatabase*, const OdString&, OdDbDatabase*) override { events.push_back("beginInsert"); }
  void endInsert(OdDbDatabase*) override { events.push_back("endInsert"); }
};

// Registers the recorder with the event object for its lifetime.
class ScopedEvents
{
public:
  ScopedEvents();
  ~ScopedEvents();
  ScopedEvents(const ScopedEvents&) = delete;
  ScopedEvents& operator=(const ScopedEvents&) = delete;
  OdStaticRxObject<EventRecorder> recorder;
};
