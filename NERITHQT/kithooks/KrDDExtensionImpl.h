// The host's hook objects in the kit's libraries and their installer.
#pragma once

#include <kit/KrExtensions.h>
#include <kit/OdString.h>

// The database library's hook.
class CKrDbExtensionImpl : public CKrDbExtension
{
public:
  // Image frames are drawn from the start.
  CKrDbExtensionImpl();

  void OnObjectAppended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void OnObjectUnappended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void OnObjectReappended(OdDbDatabase* pDb, const OdDbObject* pObject) override;
  void OnObjectErased(OdDbDatabase* pDb, const OdDbObject* pObject) override;

  void SetUseWorldCoordinatesForZoom(bool use) override;
  bool GetUseWorldCoordinatesForZoom() const override;
  bool& SuppressWriteFileEvents() override;
  OdString& ActualWriteFileName() override;
  void SetIsInsideXrefReload(bool inside) override;
  bool IsInsideXrefReload() const override;
  void OnOle2FrameCreate() override;
  void InitOle2FrameCount() override;
  int Ole2FrameCount() const override;
  bool IsPDFUnderlayEnabled() const override;
  void OnUndoGroupBegin(OdDbDatabase* pDb) override;
  void EnableDrawAttDefs(bool enable) override;
  bool IsDrawAttDefsEnabled() const override;

private:
  bool m_drawAttDefs = false;
  bool m_useWorldCoordinatesForZoom = false;
  bool m_suppressWriteFileEvents = false;
  bool m_insideXrefReload = false;
  OdString m_actualWriteFileName;
  int m_ole2FrameCount = 0;
};

// The geometry library's hook.
class CKrGeExtensionImpl : public CKrGeExtension
{
};

// The database root library's hook.
class CKrDbRootExtensionImpl : public CKrDbRootExtension
{
};

// The root library's hook.
class CKrRootExtensionImpl : public CKrRootExtension
{
};

// Creates the four hooks once the kit has started and removes them when it
// stops; it owns them in between.
class CKrDDExtensionImpl
{
public:
  CKrDDExtensionImpl() = delete;

  static void OnDWGDirectInitialized();
  static void OnDWGDirectUninitialized();

  static CKrDbExtensionImpl* s_pDbExtension;
  static CKrGeExtensionImpl* s_pGeExtension;
  static CKrDbRootExtensionImpl* s_pDbRootExtension;
  static CKrRootExtensionImpl* s_pRootExtension;
};
