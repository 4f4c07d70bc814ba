/*
 * Forwards save notifications and item counts to one process-wide handler; with none set, the
 * notifications do nothing and the count is 0. The handler is not owned, so its owner must set
 * another or null before destroying it.
 */
#include <kernel/KrLayErpHandler.h>

namespace
{
CKrLayErpHandler*& handlerSlot()
{
  static CKrLayErpHandler* handler = nullptr;
  return handler;
}
} // namespace

void CKrLayErpHandler::SetHandler(CKrLayErpHandler* handler) { handlerSlot() = handler; }

CKrLayErpHandler* CKrLayErpHandler::GetHandler() { return handlerSlot(); }

int CKrLayErpHandler::GetItemsCount(OdDbDatabase* database)
{
  CKrLayErpHandler* handler = handlerSlot();
  return handler && database ? handler->ItemsCount(database) : 0;
}

void CKrLayErpHandler::onBeginSave(OdDbDatabase* database)
{
  if (CKrLayErpHandler* handler = handlerSlot())
    handler->BeginSave(database);
}

void CKrLayErpHandler::onEndSave(OdDbDatabase* database)
{
  if (CKrLayErpHandler* handler = handlerSlot())
    handler->EndSave(database);
}
