/*
 * Gives each database event an empty default, so that a reactor overrides only the events it cares
 * about. OdRxEventImpl calls these methods on each registered reactor, whatever other interfaces
 * it has.
 */
#include <kit/RxEvent.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxEventReactor, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxEvent, OdRxObject)

void OdRxEventReactor::dwgFileOpened(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::initialDwgFileOpenComplete(OdDbDatabase*) {}
void OdRxEventReactor::databaseConstructed(OdDbDatabase*) {}
void OdRxEventReactor::databaseToBeDestroyed(OdDbDatabase*) {}
void OdRxEventReactor::beginSave(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::saveComplete(OdDbDatabase*, const OdString&) {}
void OdRxEventReactor::abortSave(OdDbDatabase*) {}
void OdRxEventReactor::beginDxfIn(OdDbDatabase*) {}
void OdRxEventReactor::abortDxfIn(OdDbDatabase*) {}
void OdRxEventReactor::dxfInComplete(OdDbDatabase*) {}
void OdRxEventReactor::beginDxfOut(OdDbDatabase*) {}
void OdRxEventReactor::abortDxfOut(OdDbDatabase*) {}
void OdRxEventReactor::dxfOutComplete(OdDbDatabase*) {}
void OdRxEventReactor::beginInsert(OdDbDatabase*, const OdString&, OdDbDatabase*) {}
// The mapping is the caller's own object, handed to one reactor after another, so an override's
// changes reach the next one.
void OdRxEventReactor::otherInsert(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) {}
void OdRxEventReactor::abortInsert(OdDbDatabase*) {}
void OdRxEventReactor::endInsert(OdDbDatabase*) {}
void OdRxEventReactor::wblockNotice(OdDbDatabase*) {}
// The target database comes first and the source second; both have the same type, so a swap would
// still compile.
void OdRxEventReactor::beginWblock(OdDbDatabase*, OdDbDatabase*) {}
void OdRxEventReactor::otherWblock(OdDbDatabase*, OdDbIdMapping&, OdDbDatabase*) {}
void OdRxEventReactor::abortWblock(OdDbDatabase*) {}
void OdRxEventReactor::endWblock(OdDbDatabase*) {}
void OdRxEventReactor::beginDeepClone(OdDbDatabase*, OdDbIdMapping&) {}
void OdRxEventReactor::beginDeepCloneXlation(OdDbIdMapping&) {}
void OdRxEventReactor::abortDeepClone(OdDbIdMapping&) {}
void OdRxEventReactor::endDeepClone(OdDbIdMapping&) {}
void OdRxEventReactor::beginAttach(OdDbDatabase*, const OdString&, OdDbDatabase*) {}
void OdRxEventReactor::otherAttach(OdDbDatabase*, OdDbDatabase*) {}
// fire_abortAttach passes the source database here, while abortInsert and abortWblock receive the
// target.
void OdRxEventReactor::abortAttach(OdDbDatabase*) {}
void OdRxEventReactor::endAttach(OdDbDatabase*) {}
// The new id comes first, then the old one.
void OdRxEventReactor::redirected(const OdDbObjectId&, const OdDbObjectId&) {}
