// The host's hooks into the kit: one hook interface per kit library, each
// with defaults of its own. The host derives from them, keeps ownership of
// its objects and hands each to the kit through the setter (null removes
// it); from then on the kit asks the installed object.
#pragma once

#include <kit/OdString.h>

class OdDbDatabase;
class OdDbObject;

// The database library's hook.
class KIT_EXPORT CKrDbExtension
{
public:
  CKrDbExtension();
  virtual ~CKrDbExtension();
  CKrDbExtension(const CKrDbExtension&) = delete;
  CKrDbExtension& operator=(const CKrDbExtension&) = delete;

  // Object events of a database; nothing by default.
  virtual void OnObjectAppended(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectUnappended(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectReappended(OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void OnObjectErased(OdDbDatabase* pDb, const OdDbObject* pObject);

  // Zoom extents in world coordinates; off and not kept by default.
  virtual void SetUseWorldCoordinatesForZoom(bool use);
  virtual bool GetUseWorldCoordinatesForZoom() const;
  // Whether write-file events are held back, and the name a save writes to.
  virtual bool& SuppressWriteFileEvents() = 0;
  virtual OdString& ActualWriteFileName() = 0;
  // Inside the reload of an external reference; not kept by default.
  virtual void SetIsInsideXrefReload(bool inside);
  virtual bool IsInsideXrefReload() const;
  // The count of embedded-object frames created; none kept by default.
  virtual void OnOle2FrameCreate();
  virtual void InitOle2FrameCount();
  virtual int Ole2FrameCount() const;
  // PDF underlays; off by default.
  virtual bool IsPDFUnderlayEnabled() const;
  // The start of an undo group; nothing by default.
  virtual void OnUndoGroupBegin(OdDbDatabase* pDb);
  // Attribute definitions drawn; off and not kept by default.
  virtual void EnableDrawAttDefs(bool enable);
  virtual bool IsDrawAttDefsEnabled() const;
  // Image frames drawn; off until enabled.
  virtual void EnableDrawImageFrame(bool enable);
  virtual bool IsDrawImageFrameEnabled() const;

private:
  bool m_drawImageFrame = false;
};

// The geometry library's hook.
class KIT_EXPORT CKrGeExtension
{
public:
  CKrGeExtension();
  virtual ~CKrGeExtension();
  CKrGeExtension(const CKrGeExtension&) = delete;
  CKrGeExtension& operator=(const CKrGeExtension&) = delete;
};

// The database root library's hook.
class KIT_EXPORT CKrDbRootExtension
{
public:
  CKrDbRootExtension();
  virtual ~CKrDbRootExtension();
  CKrDbRootExtension(const CKrDbRootExtension&) = delete;
  CKrDbRootExtension& operator=(const CKrDbRootExtension&) = delete;
};

// The root library's hook.
class KIT_EXPORT CKrRootExtension
{
public:
  CKrRootExtension();
  virtual ~CKrRootExtension();
  CKrRootExtension(const CKrRootExtension&) = delete;
  CKrRootExtension& operator=(const CKrRootExtension&) = delete;
};

// Install (or, with null, remove) the host's hooks.
KIT_EXPORT void SetKrDbExtension(CKrDbExtension* pExtension);
KIT_EXPORT void SetKrGeExtension(CKrGeExtension* pExtension);
KIT_EXPORT void SetKrDbRootExtension(CKrDbRootExtension* pExtension);
KIT_EXPORT void SetKrRootExtension(CKrRootExtension* pExtension);
// The installed database hook, or null.
KIT_EXPORT CKrDbExtension* GetKrDbExtension();

// The kit's own look-up of the other installed hooks (null when none), for
// its libraries; the host has no use for them.
KIT_EXPORT CKrGeExtension* odkrGeExtension();
KIT_EXPORT CKrDbRootExtension* odkrDbRootExtension();
KIT_EXPORT CKrRootExtension* odkrRootExtension();
