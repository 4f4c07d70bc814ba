// The document's type dispatch: which wrapper class an object of the drawing
// gets, by its kit class. One row per wrapper class, tried in order.
#pragma once

#include <om/omEnums.h>

#include <kit/DbObject.h>

class OdDbBlockTableRecord;
class OdDbDatabase;
class omDocument_o;
class omObject;

struct omWrapperRow
{
  // The kit class of the row: objects of it or of a class derived from it,
  // or only of the class itself where exactClass is set.
  OdRxClass* (*kitClass)();
  bool exactClass;
  // The object's wrapper (found or made, the document its parent); null
  // where the row has no wrapper for this object.
  omObject* (*wrap)(const OdDbObjectPtr& object, omDocument_o* document);
};

// The rows in the order they are tried; the first row whose class matches
// decides, also when it makes no wrapper.
const omWrapperRow* omWrapperRows(int* count);

// The wrapper of the object by the rows; null when no row matches or the
// matching row makes none.
omObject* omWrapperByClass(const OdDbObjectPtr& object, omDocument_o* document);

// What a block table record stands for: 3 the model, 4 a sheet (a layout's
// block), 9 an external reference, 6 a block definition (anonymous blocks
// included).
omObjectType_e omBlockRecordType(const OdDbBlockTableRecord& record, const OdDbDatabase* database);
