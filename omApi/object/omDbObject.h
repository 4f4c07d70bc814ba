// The internal interfaces through which the object model uses any wrapper of
// a drawing object without knowing its class: database object, entity, curve.
#pragma once

#include <om/omAbstractBase.h>

#include <kit/DbEntity.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint3d.h>

// Declared only: the interface passes pointers to these two classes, so their headers are not
// needed here.
class CKrDocument;
class omWrapperHome;

// All members but the destructor are pure, so a wrapper class can be instantiated only when it or
// its bases implement each one; a new method here obliges all of them. Most methods return an int
// as status and give their answer through pointers.
class omDbObject
{
public:
  virtual omWrapperHome* GetomDoc() = 0;
  virtual CKrDocument* GetKrDocument() = 0;
  // The drawing database of the wrapper's document; no reference is held.
  virtual OdDbDatabase* GetKrDatabase() = 0;
  // A reference, not a copy: take a copy if the id must outlast the wrapper or a later
  // SetObjectId.
  virtual const OdDbObjectId& GetObjectId() const = 0;
  virtual void SetObjectId(const OdDbObjectId& id) = 0;
  // Returns a smart pointer, which keeps the object open while it is held; keep it no longer than
  // needed, above all when opened for write. The curve queries allow for a null result.
  virtual OdDbObjectPtr GetObjectPtr(bool forWrite, bool openErased) = 0;
  virtual int GetCustomData(const QString& application, omCustomData** out) = 0;
  virtual int SetCustomData(const QString& application, omCustomData* data) = 0;
  virtual int DeleteCustomData(const QString& application) = 0;
  virtual int get_Handle(QString* out) = 0;
  virtual int get_Erased(bool* out) = 0;
  virtual int put_Erased(bool erase) = 0;
  virtual int CreateExtensionDictionary(omDictionary** out) = 0;
  virtual int GetExtensionDictionary(omDictionary** out) = 0;
  virtual int ReleaseExtensionDictionary(bool* out) = 0;
  // Virtual, so that deleting through any of these interfaces runs the wrapper's own destructor.
  virtual ~omDbObject() = default;
};

// What any drawable object offers beyond the database level. Curve and dimension wrappers both
// build on it, so code that needs only layer, color or extents can take this type.
class omEntity : public omDbObject
{
public:
  virtual int GetHyperLink(omHyperLink** out) = 0;
  virtual int SetHyperLink(omHyperLink* link) = 0;
  virtual int DeleteHyperLink() = 0;
  virtual int Select(bool select, bool* selected) = 0;
  virtual int get_Color(omColor** out) = 0;
  virtual int put_Color(omColor* color) = 0;
  virtual int get_Layer(QString* out) = 0;
  virtual int put_Layer(const QString& layer) = 0;
  virtual int get_LineStyle(QString* out) = 0;
  virtual int put_LineStyle(const QString& style) = 0;
  virtual int get_Visible(bool* out) = 0;
  virtual int put_Visible(bool visible) = 0;
  virtual int get_LineWeight(omLineWeight_e* out) = 0;
  virtual int put_LineWeight(omLineWeight_e weight) = 0;
  // Two opposite corners, the three minimum values first, then the three maximum ones; the six
  // pointers have one type, so a wrong order compiles.
  virtual int GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY, double* maxZ) = 0;
  // The entity-typed counterpart of GetObjectPtr; it has no parameter for erased entities.
  virtual OdDbEntityPtr GetEntityPtr(bool forWrite) = 0;
  virtual int get_PrintStyle(QString* out) = 0;
  virtual int put_PrintStyle(const QString& style) = 0;
  virtual int get_Transparency(omTransparency** out) = 0;
  virtual int put_Transparency(omTransparency* transparency) = 0;
};

// Implemented once for all curves by omCurveImplInternal, where 1 means answered and 0 refused; a
// change of signature here has to be made there too.
class omCurve : public omEntity
{
public:
  // Two overloads of one name: a class that overrides only one hides the other from calls through
  // that class, so override both.
  virtual bool IsPointOnCurve(const OdGePoint3d& point) = 0;
  virtual bool IsPointOnCurve(double x, double y, double z) = 0;
  virtual int GetLength(double* length) = 0;
  virtual int GetArea(double* area) = 0;
  virtual int GetClosestPointOn(double x, double y, double z, double* cx, double* cy, double* cz) = 0;
  // extend lets the closest point lie on the prolongation of the curve; the overload without it
  // stays on the curve itself.
  virtual int GetClosestPointOn(double x, double y, double z, bool extend, double* cx, double* cy, double* cz) = 0;
  virtual int GetEndParams(double* start, double* end) = 0;
  virtual int EvaluateAtParameter(double t, double* x, double* y, double* z, double* distance, QList<double>* first,
                                  QList<double>* second) = 0;
  virtual int EvaluateAtPoint(double x, double y, double z, double* t, double* distance, QList<double>* first,
                              QList<double>* second) = 0;
  // The fourth double* is the parameter here but the distance in EvaluateAtParameter; the compiler
  // cannot tell them apart.
  virtual int EvaluateAtDistance(double d, double* x, double* y, double* z, double* t, QList<double>* first,
                                 QList<double>* second) = 0;
};

// Derives from omEntity, not omCurve, so length, area and the other curve queries are not
// available through it.
class omDimension : public omEntity
{
public:
  // The position has only x and y; the height is read and set separately through the elevation
  // methods.
  virtual int GetTextPosition(double* x, double* y) = 0;
  virtual int SetTextPosition(double x, double y) = 0;
  virtual int get_TextRotation(double* angle) = 0;
  virtual int put_TextRotation(double angle) = 0;
  virtual int get_TextOverride(QString* text) = 0;
  virtual int put_TextOverride(const QString& text) = 0;
  virtual int get_DimensionStyle(QString* name) = 0;
  virtual int put_DimensionStyle(const QString& name) = 0;
  virtual int get_Measurement(double* value) = 0;
  // Hands out a style object, where get_DimensionStyle gives only the name.
  virtual int GetDimensionStyleData(omDimensionStyle** style) = 0;
  virtual int get_Related(bool* related) = 0;
  virtual int DropRelated() = 0;
  virtual int get_Elevation(double* elevation) = 0;
  virtual int put_Elevation(double elevation) = 0;
  virtual int IsUseDefaultPosition(bool* used) = 0;
  virtual int SetUseDefaultPosition() = 0;
  virtual int GetNormal(omMathVector** normal) = 0;
  virtual int SetNormal(omMathVector* normal) = 0;
  virtual int GetDimensionStyleUserData(omDimensionStyleUserData** data) = 0;
};
