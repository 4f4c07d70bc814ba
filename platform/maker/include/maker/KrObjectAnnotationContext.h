// Annotative objects of the commands library and the drawing's ANNOTATIVEDWG
// flag, which makes the whole drawing behave as one annotative block when it
// is inserted into another drawing.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

class OdDbDatabase;
class OdDbObject;

class CKrObjectAnnotationContext
{
public:
  // The application of the extended data that marks an object annotative:
  // its first 16-bit integer is 1 for an annotative object.
  static const OdChar* const kAnnotativeApp;
  // The entry of the drawing's variable dictionary that holds the flag,
  // "0" or "1"; a drawing without it is not annotative.
  static const OdChar* const kAnnotativeDrawing;

  static bool IsAnnotative(const OdDbObject* object);
  // False for an object that cannot be opened; opened, when given, tells
  // whether it could.
  static bool IsAnnotative(const OdDbObjectId& id, bool* opened = nullptr);
  // Marks or unmarks an object open for write; marking registers the
  // application in the object's drawing.
  static void SetAnnotative(OdDbObject* object, bool annotative);

  // The drawing's flag as it stands; any value but "1" counts as 0.
  static bool IsAnnotativeDrawing(OdDbDatabase* database);
  // Brings the flag into a state the drawing can be saved with: a value
  // other than "0" and "1" becomes "0", and a drawing that holds annotative
  // objects (entities of any block, text or dimension styles) cannot be
  // annotative itself, as its objects would be scaled twice. True when the
  // flag was changed; nothing happens for a null drawing.
  static bool ValidateAndFixANNOTATIVEDWG(OdDbDatabase* database);
};
