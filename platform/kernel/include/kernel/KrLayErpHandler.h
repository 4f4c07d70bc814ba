// The layer-state hook of drawings: the layer states that a drawing keeps
// are prepared before it is saved and put back after. One handler may be
// installed; without one a drawing has no layer states to look after.
#pragma once

class OdDbDatabase;

class CKrLayErpHandler
{
public:
  virtual ~CKrLayErpHandler() = default;

  // Installs the handler (not owned; null removes it).
  static void SetHandler(CKrLayErpHandler* handler);
  static CKrLayErpHandler* GetHandler();

  // The number of layer states of the drawing; 0 without a handler.
  static int GetItemsCount(OdDbDatabase* database);
  static void onBeginSave(OdDbDatabase* database);
  static void onEndSave(OdDbDatabase* database);

protected:
  virtual int ItemsCount(OdDbDatabase* database) = 0;
  virtual void BeginSave(OdDbDatabase* database) = 0;
  virtual void EndSave(OdDbDatabase* database) = 0;
};
