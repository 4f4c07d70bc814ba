// The action recorder of a document: records the user's actions as a macro
// and plays macros back.
#pragma once

#include <kernel/KrString.h>

#include <vector>

class CKrPropertyDescription;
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
  virtual ~CKrActionRecorder() = default;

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
