// Listeners of the prompts of a document's user-input object: told when each
// kind of prompt begins and how it ended.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <vector>

// Gives listeners a pair of virtual calls for each kind of prompt, one at its beginning and one at
// its end, with the user-input object passed to both. The end call of a prompt also carries a
// result code and the value entered; the quiescent pair carries neither. Every body is empty, so a
// listener overrides just the calls it needs. CKrInputPointManager registers listeners without
// owning them, so a listener has to be removed there before it is destroyed.
class CKrDocument;
class CKrUserIO;

class CKrInputContextReactor
{
public:
  virtual ~CKrInputContextReactor() = default;

  // Nothing here is pure virtual, so an override whose parameters differ compiles as a new,
  // uncalled method; mark overrides with the override keyword to have the compiler check them.
  virtual void BeginQuiescentState(CKrUserIO* userIO) {}
  virtual void EndQuiescentState(CKrUserIO* userIO) {}
  virtual void BeginGetPoint(CKrUserIO* userIO) {}
  // KrKitTypes.h only declares the point type, so an override that reads coordinates must include
  // kit/GePoint3d.h itself.
  virtual void EndGetPoint(int result, CKrUserIO* userIO, const OdGePoint3d& point) {}
  virtual void BeginGetAngle(CKrUserIO* userIO) {}
  virtual void EndGetAngle(int result, CKrUserIO* userIO, double angle) {}
  virtual void BeginGetDistance(CKrUserIO* userIO) {}
  virtual void EndGetDistance(int result, CKrUserIO* userIO, double distance) {}
  virtual void BeginGetOrientation(CKrUserIO* userIO) {}
  virtual void EndGetOrientation(int result, CKrUserIO* userIO, double angle) {}
  virtual void BeginGetCorner(CKrUserIO* userIO) {}
  virtual void EndGetCorner(int result, CKrUserIO* userIO, const OdGePoint3d& point) {}
  virtual void BeginGetScaleFactor(CKrUserIO* userIO) {}
  virtual void EndGetScaleFactor(int result, CKrUserIO* userIO, double scale) {}
  virtual void BeginGetString(CKrUserIO* userIO) {}
  virtual void EndGetString(int result, CKrUserIO* userIO, const CKrString& text) {}
  virtual void BeginGetKeyword(CKrUserIO* userIO) {}
  virtual void EndGetKeyword(int result, CKrUserIO* userIO, const CKrString& keyword) {}
  // The default comes by pointer, whereas EndGetInteger delivers the number by value.
  virtual void BeginGetInteger(const int* defaultValue, CKrUserIO* userIO) {}
  virtual void EndGetInteger(int result, CKrUserIO* userIO, int value) {}
  virtual void BeginGetFileName(CKrUserIO* userIO) {}
  virtual void EndGetFileName(int result, CKrUserIO* userIO, const CKrString& name) {}
  virtual void BeginGetFileNames(CKrUserIO* userIO) {}
  virtual void EndGetFileNames(int result, CKrUserIO* userIO, const std::vector<CKrString>& names) {}
  // Colours are colour indices.
  virtual void BeginGetColor(const int* defaultColor, CKrUserIO* userIO) {}
  virtual void EndGetColor(int result, CKrUserIO* userIO, int color) {}
  virtual void BeginGetReal(const double* defaultValue, CKrUserIO* userIO) {}
  virtual void EndGetReal(int result, CKrUserIO* userIO, double value) {}
  virtual void BeginEntsel(CKrUserIO* userIO) {}
  virtual void EndEntsel(int result, CKrUserIO* userIO, const OdDbObjectId& id) {}
  virtual void BeginNentsel(CKrUserIO* userIO) {}
  virtual void EndNentsel(int result, CKrUserIO* userIO, const OdDbObjectIdArray& path, const OdGePoint3d& point) {}
  virtual void BeginSSGet(CKrUserIO* userIO) {}
  virtual void EndSSGet(int result, CKrUserIO* userIO, const OdDbObjectIdArray& ids) {}
  virtual void BeginDragSequence(CKrUserIO* userIO) {}
  // Here the user-input object comes last, after the point and offset, unlike the other end calls,
  // where it follows the result.
  virtual void EndDragSequence(int result, const OdGePoint3d& point, const OdGeVector3d& offset, CKrUserIO* userIO) {}
  // The document the reactor belongs to, or null.
  virtual CKrDocument* GetKrDocumentImpl() { return nullptr; }
};
