// One open drawing: its database, window, input object and command state.
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <QtGui/qwindowdefs.h>

class QTextDocument;
class QWidget;

class CKrAPI;
class CKrActionRecorder;
class CKrCommandContext;
class CKrCommandsHistory;
class CKrDisplayDevice;
class CKrDocumentWindow;
class CKrInputPointManager;
class CKrLISP;
class CKrLISPKernel;
class CKrScriptEngine;
class CKrSelectionSet;
class CKrUserIO;
class CKrView;

class CKrDocument : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrDocument);

public:
  // The document's ZPT interface object.
  virtual CKrAPI* GetKrAPI() = 0;
  virtual CKrUserIO* GetKrUserIO() = 0;
  // The display device's active view; null without a device.
  virtual CKrView* GetActiveKrView() = 0;
  // Null while no database is attached.
  virtual CKrSelectionSet* GetKrMainSelectionSet() = 0;
  virtual CKrSelectionSet* GetKrWorkingSelectionSet() = 0;
  // A new selection set owned by the caller (who ends it with Dispose), or null.
  virtual CKrSelectionSet* CreateSelectionSet(bool a, bool nestedEntSelect) = 0;
  virtual CKrInputPointManager* GetKrInputPointManager() = 0;
  // The application-wide command history.
  virtual CKrCommandsHistory* GetHistory() const = 0;
  // The plain text of the document's command-line output.
  virtual CKrString GetCommandWindowHistory() const = 0;
  virtual void AttachDatabase(OdSmartPtr<CKrDatabase> database) = 0;
  virtual QWidget* GetOverallWindow() = 0;
  virtual const QWidget* GetOverallWindow() const = 0;
  virtual WId GetOverallWindowHandle() const = 0;
  virtual QWidget* GetDocumentWindow() = 0;
  virtual const QWidget* GetDocumentWindow() const = 0;
  virtual WId GetDocumentWindowHandle() const = 0;
  // The document's window object; null without a window.
  virtual CKrDocumentWindow* GetKrDocumentWindow() = 0;
  virtual CKrScriptEngine* GetKrScriptEngine() = 0;
  virtual CKrCommandContext* GetKrCommandContext() const = 0;
  virtual bool IsInsideSelect() const = 0;
  virtual bool IsInsideEntsel() const = 0;
  virtual bool IsInsideDragSequence() const = 0;
  // True until the document has been destroyed.
  virtual bool IsValid() const = 0;
  virtual void Redraw() = 0;
  virtual void ShrinkMemory() = 0;
  virtual CKrActionRecorder* GetActionRecorder() = 0;
  virtual bool IsRefeditActive() const = 0;
  virtual CKrDocument* GetKrDocument() = 0;
  virtual const CKrDocument* GetKrDocument() const = 0;
  virtual const CKrView* GetActiveKrView() const = 0;
  virtual CKrLISP* GetKrLISP() = 0;
  virtual CKrLISPKernel* GetLISPProcessor() = 0;
  virtual bool IsInsideCommand() const = 0;
  virtual bool IsInsideModelessOperation() const = 0;
  virtual void SetInsideModelessOperation(bool inside) = 0;
  virtual bool IsScriptActive() const = 0;
  virtual void OnDestroy() = 0;
  virtual void OnCreate() = 0;
  virtual void DetachDatabase() = 0;
  virtual void OnIdle() = 0;
  // The text of the command-line output; null without one.
  virtual QTextDocument* GetOutputContent() { return nullptr; }
  // Renders the layout's thumbnail from the display and stores it in the
  // layout, as far as the drawing's UPDATETHUMBNAIL allows.
  virtual void UpdateThumbNail(const OdDbObjectId& layoutId) {}

  // State kept by the kernel class.
  OdUInt16 GetKrNumber() const { return m_krNumber; }
  // Null while no database is attached.
  CKrDisplayDevice* GetKrDisplayDevice() const { return m_pKrDisplayDevice; }
  OdSmartPtr<CKrDatabase> GetKrDatabase() const { return m_pKrDatabase; }

protected:
  OdUInt16 m_krNumber = 0;
  CKrDisplayDevice* m_pKrDisplayDevice = nullptr;
  OdSmartPtr<CKrDatabase> m_pKrDatabase;
};
typedef OdSmartPtr<CKrDocument> CKrDocumentPtr;
