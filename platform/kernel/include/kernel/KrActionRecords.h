// The records of an action macro: a command with what happened inside it, a
// prompt's answer, a selection, a property change, an object added or
// modified, a variable change and a custom action. Records are
// reference-counted kit objects; lists of them keep the order of the actions.
#pragma once

#include <kernel/KrActionRecorder.h>
#include <kernel/KrString.h>
#include <kernel/KrVariant.h>

#include <kit/DbHandle.h>
#include <kit/GePoint3d.h>
#include <kit/OdArray.h>
#include <kit/ResBuf.h>

#include <vector>

class CKrDocument;
class OdRxClass;

class CKrActionRecord : public OdRxObject
{
public:
  // Whether playing sends the record's values as command input.
  virtual bool IsExecutable() const = 0;
  // The values to send; null when there are none.
  virtual OdResBufPtr GetExecutableData() const = 0;
};
typedef OdSmartPtr<CKrActionRecord> CKrActionRecordPtr;
typedef OdArray<CKrActionRecordPtr> CKrActionRecordArray;

class CKrUserCommand : public CKrActionRecord
{
public:
  virtual OdResBufPtr GetGlobalName() const = 0;
  virtual OdResBufPtr GetLocalName() const = 0;
  virtual CKrActionRecordArray& GetNestedActions() = 0;
  virtual const CKrActionRecordArray& GetNestedActions() const = 0;
};

class CKrUserInteraction : public CKrActionRecord
{
public:
  // The kind of prompt.
  enum _Mode : int
  {
    kPoint = 0,
    kAngle = 1,
    kDistance = 2,
    kOrientation = 3,
    kCorner = 4,
    kScaleFactor = 5,
    kString = 6,
    kKeyword = 7,
    kColor = 8,
    kInteger = 9,
    kReal = 10
  };
  virtual _Mode GetMode() const = 0;
  virtual int GetReturnStatus() const = 0;
  virtual OdResBufPtr GetResult() const = 0;
  virtual void GetKeyWordArrays(std::vector<CKrString>& local, std::vector<CKrString>& global) const = 0;
  virtual CKrString GetActivePrompt() const = 0;
};

class CKrUserSelection : public CKrActionRecord
{
public:
  enum Type : int
  {
    kEntsel = 0,
    kNentsel = 1,
    kSSGet = 2
  };
  // 0 a plain pick; 1 to 10 the window and set keywords; 11 "_ADD", 12 "_REMOVE".
  enum SelectionMethod : int
  {
    kPick = 0,
    kBox,
    kWindow,
    kCrossingWindow,
    kWindowPolygon,
    kCrossingPolygon,
    kFence,
    kAll,
    kLast,
    kGroup,
    kPrevious,
    kAdd,
    kRemove
  };
  virtual Type GetSelectionType() const = 0;
  virtual unsigned int GetSelectionCount() const = 0;
  // The three raise OdError_InvalidIndex for an index not below the count.
  virtual SelectionMethod GetSelectionMethod(unsigned int index) const = 0;
  virtual CKrString GetSelectionKeyword(unsigned int index) const = 0;
  virtual OdArray<OdGePoint3d> GetSelectionPoints(unsigned int index) const = 0;
  virtual const OdArray<OdDbHandle>& GetHandles() const = 0;
  virtual const OdArray<OdRxClass*>& GetClasses() const = 0;
};

class CKrPropertyChanged : public CKrActionRecord
{
public:
  virtual const CKrString& GetName() const = 0;
  virtual const CKrString& GetCategory() const = 0;
  // The value and the tag rebuilt for the document (object ids through its drawing).
  virtual CKrVariant GetValue(CKrDocument* document) const = 0;
  virtual CKrVariant GetTag(CKrDocument* document) const = 0;
  // Null and a null handle for a record not made from an object.
  virtual OdRxClass* GetClass() const = 0;
  virtual OdDbHandle GetHandle() const = 0;
};
typedef OdSmartPtr<CKrPropertyChanged> CKrPropertyChangedPtr;
typedef OdArray<CKrPropertyChangedPtr> CKrPropertyChangedArray;

class CKrObjectAdded : public CKrActionRecord
{
public:
  virtual OdRxClass* GetClass() const = 0;
  virtual const CKrPropertyChangedArray& GetAllProperties() const = 0;
  virtual const CKrPropertyChangedArray& GetPropertiesDiff() const = 0;
  virtual OdDbHandle GetHandle() const = 0;
};

class CKrObjectModified : public CKrActionRecord
{
public:
  virtual OdRxClass* GetClass() const = 0;
  virtual const CKrPropertyChangedArray& GetProperties() const = 0;
  virtual OdDbHandle GetHandle() const = 0;
};

class CKrSysVarChanged : public CKrActionRecord
{
public:
  virtual const CKrString& GetSysVarName() const = 0;
  virtual OdResBufPtr GetValue() const = 0;
};

class CKrCustomAction : public CKrActionRecord
{
public:
  virtual int GetType() const = 0;
  virtual unsigned int GetRecordCount() const = 0;
  // Raises std::out_of_range for an index not below the count.
  virtual const CKrCustomActionData& GetData(unsigned int index) const = 0;
};
