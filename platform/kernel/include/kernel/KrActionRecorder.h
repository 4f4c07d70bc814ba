// The action recorder of a document: records the user's actions as a macro
// and plays macros back.
#pragma once

#include <kernel/KrString.h>

#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>
#include <kit/RxObject.h>

#include <vector>

class CKrActionRecord;
class CKrPropertyDescription;
class CKrSelectionSet;
class CKrUserIO;
class CKrVariant;
class OdDbObject;

// One item of the data of a custom action (a dialog's choice, for example).
struct CKrCustomActionData
{
  CKrCustomActionData() = default;
  explicit CKrCustomActionData(const CKrString& text) : m_text(text) {}
  CKrString m_text;
};

class CKrActionRecorder
{
public:
  // The kind of a recording; its meaning is the starting command's.
  enum _Type : int
  {
    kNone = 0,
    kMacro = 1
  };

  virtual ~CKrActionRecorder() = default;

  // Starts listening to the document; detailed also records object and
  // variable changes. The record lists start empty.
  virtual void StartRecording(bool detailed, _Type type) {}
  // Stops listening and hands over the top-level records in recording order.
  virtual void StopRecording(OdArray<OdSmartPtr<CKrActionRecord>>& records) {}
  virtual _Type GetType() const { return kNone; }
  // Detach and attach the listeners of a running recording.
  virtual void Pause() {}
  virtual void Resume() {}
  // One step of the selection being recorded: its method, points and object.
  virtual void OnSelection(CKrSelectionSet* set, int method, const OdArray<OdGePoint3d>& points,
                           const OdDbObjectId& id)
  {
  }
  virtual void CapturePolylineCreation(bool capture) {}
  virtual void CaptureSheetCreation(bool capture) {}

  // Called by the document's user-input object. A cancel during playback
  // aborts it; the value type that ended a prompt's wait; the end of each
  // internal point input with its status.
  virtual void AbortPlaying() {}
  virtual void SetPrimaryInteractionResult(int type) {}
  virtual void OnGetPointInternal(int status, CKrUserIO* userIO, const OdGePoint3d& point) {}

  virtual bool IsRecording() const = 0;
  virtual bool IsPlaying() const = 0;
  // Whether the macro takes the details of dialogs as custom actions.
  virtual bool IsDetailed() const { return false; }
  // Adds a custom action of that code with the items to the macro being
  // recorded; running out of memory raises std::bad_alloc.
  virtual void OnCustomAction(int code, const std::vector<CKrCustomActionData>& data) {}
  // The properties palette set the property of the object to the value.
  virtual void OnPropertyChanged(OdDbObject* object, const CKrPropertyDescription* description,
                                 const CKrVariant& value, const CKrVariant& tag)
  {
  }
  // The layer control starts a change given as the layer command's keyword
  // and value, and ends it.
  virtual void OnLayerControlWillStart(const CKrString& value, const CKrString& keyword) {}
  virtual void OnLayerControlEnded(const CKrString& value, const CKrString& keyword) {}
};
