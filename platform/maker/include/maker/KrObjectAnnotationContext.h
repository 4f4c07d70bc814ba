// Annotative objects of the commands library and the drawing's ANNOTATIVEDWG
// flag, which makes the whole drawing behave as one annotative block when it
// is inserted into another drawing.
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrString.h>

#include <kit/DbObjectId.h>
#include <kit/OdString.h>

#include <QString>

#include <vector>

class CKrScaleList;
class OdDbDatabase;
class OdDbObject;

// One annotation scale: its name and how many paper units stand for how many
// drawing units. A null scale is what a name of no scale gives.
class CKrAnnotationScale
{
public:
  CKrAnnotationScale() = default;
  CKrAnnotationScale(const CKrString& name, double paperUnits, double drawingUnits)
      : m_name(name), m_paperUnits(paperUnits), m_drawingUnits(drawingUnits), m_null(false)
  {
  }
  bool isNull() const { return m_null; }
  const CKrString& getName() const { return m_name; }
  double getPaperUnits() const { return m_paperUnits; }
  double getDrawingUnits() const { return m_drawingUnits; }
  // Paper units over drawing units; 0 for a null scale.
  double getScale() const { return m_null || m_drawingUnits == 0.0 ? 0.0 : m_paperUnits / m_drawingUnits; }

private:
  CKrString m_name;
  double m_paperUnits = 1.0;
  double m_drawingUnits = 1.0;
  bool m_null = true;
};

class CKrObjectAnnotationContext
{
public:
  enum ScaleFilter
  {
    kAllScales = 0
  };

  // The scales offered for a viewport (a null id: the model tab).
  explicit CKrObjectAnnotationContext(const OdDbObjectId& viewportId = OdDbObjectId::kNull);
  // The names of the offered scales in the list's order, followed by the
  // drawing's CANNOSCALE when the list has no scale of that name.
  void GetScales(std::vector<CKrString>& names, ScaleFilter filter) const;
  // The ratio of the named scale (a scale of the list, or a name of the form
  // "paper:drawing"); 0 for a name that names no scale.
  static double GetScaleValue(OdSmartPtr<CKrDatabase> database, CKrString name);
  static CKrAnnotationScale GetByName(OdSmartPtr<CKrDatabase> database, CKrString name);
  // Whether the scales of external references are offered too.
  static bool m_bXRefScales;
  // The list the scales come from; the default list until one is set.
  static void SetScaleList(const CKrScaleList& list);
  static const CKrScaleList& GetScaleList();
  // The user's file of the list ("scalelist.xml"); empty until the start names it.
  static void SetScaleListFile(const QString& path);
  static QString GetScaleListFile();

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

private:
  OdDbObjectId m_viewportId;
};
