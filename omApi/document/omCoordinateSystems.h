// Coordinate systems of a document (type code 81) and their manager (80):
// named records of the drawing's coordinate-system table, the world, the
// previous and the active system and the six orthographic ones, and the
// changes of the current system.
#pragma once

#include "omCustomCoordinateSystemManager_u.h"
#include "omCustomCoordinateSystem_u.h"
#include "object/omDbObjectImpl.h"

#include <kit/DbUCSTable.h>
#include <kit/GeMatrix3d.h>

class CKrDatabase;

class omCustomCoordinateSystem_o : public omDbObjectImpl<omCustomCoordinateSystem_u, OdDbUCSTableRecord>
{
public:
  enum Kind
  {
    kRecord = 0,
    kWorld = 1,
    kPrevious = 2,
    kOrthographic = 3,
    kActive = 4
  };
  omCustomCoordinateSystem_o(omObject* parent, const OdDbObjectId& id, int kind = kRecord);
  omCustomCoordinateSystem_o(omObject* parent, const OdSmartPtr<OdDbUCSTableRecord>& record, int kind);

  void SetDefaultFlag(omDefaultCustomCoordinateSystem_e value) { m_default = static_cast<int>(value); }
  int kind() const { return m_kind; }

  int IsSame(omCustomCoordinateSystem* other) override;
  int GetName(QString* name) override;
  int GetDefaultCustomCoordinateSystemFlag(bool* flag, omDefaultCustomCoordinateSystem_e* value) override;
  int GetOrigin(double* x, double* y, double* z) override;
  int GetXAxisDirection(double* x, double* y, double* z) override;
  int GetYAxisDirection(double* x, double* y, double* z) override;
  int GetZAxisDirection(double* x, double* y, double* z) override;
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
  int Activate() override;
  int CreateExtensionDictionary(omDictionary** out) override;

  // The axes of an orthographic value (1 top ... 6 right); false outside 1 to 6.
  static bool orthographicAxes(int value, OdGeVector3d& x, OdGeVector3d& y);

private:
  // Origin and axes by kind; false when they cannot be had.
  bool frame(OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y, OdGeVector3d& z);
  int framePart(int part, double* x, double* y, double* z);
  int activatePrevious(OdDbDatabase* database);
  int m_kind;
  int m_default = 0;
};

// The current coordinate system of a drawing: written to the drawing's
// variables of the current space (and to the current tile when it keeps its
// own), after pushing the one it replaces onto the history.
bool omWriteCurrentUCS(OdDbDatabase* database, const OdGePoint3d& origin, const OdGeVector3d& x,
                       const OdGeVector3d& y, bool push = true);
bool omWriteCurrentUCSName(OdDbDatabase* database, const OdDbObjectId& record);
// The current coordinate system as the drawing's variables hold it.
void omReadCurrentUCS(OdDbDatabase* database, OdGePoint3d& origin, OdGeVector3d& x, OdGeVector3d& y);

class omCustomCoordinateSystemManager_o : public omCustomCoordinateSystemManager_u
{
public:
  explicit omCustomCoordinateSystemManager_o(omObject* document);
  ~omCustomCoordinateSystemManager_o() override;

  int IsSame(omCustomCoordinateSystemManager* other) override;
  int GetWorldCustomCoordinateSystem(omCustomCoordinateSystem** out) override;
  int GetPreviousCustomCoordinateSystem(omCustomCoordinateSystem** out) override;
  int GetNamedCustomCoordinateSystemList(QList<QString*>* names) override;
  int GetNamedCustomCoordinateSystem(const QString& name, omCustomCoordinateSystem** out) override;
  int RemoveCustomCoordinateSystem(const QString& name, bool* removed) override;
  int GetActiveCustomCoordinateSystem(omCustomCoordinateSystem** out) override;
  int GetDefaultCustomCoordinateSystem(omDefaultCustomCoordinateSystem_e value,
                                       omCustomCoordinateSystem** out) override;
  int AlignActiveCustomCoordinateSystemByEntity(omObject* entity, const QList<double>& pick) override;
  int AlignActiveCustomCoordinateSystemByView() override;
  int SetActiveCustomCoordinateSystemOrigin(double x, double y, double z) override;
  int AlignActiveCustomCoordinateSystemZAxis(double ox, double oy, double oz, double zx, double zy,
                                             double zz) override;
  int SaveActiveViewAs(const QString& name, omCustomCoordinateSystem** out, omCreateObjectResult_e* result) override;
  int AlignActiveCustomCoordinateSystemXYPlane(omMathPoint* p1, omMathPoint* p2, omMathPoint* p3) override;

private:
  OdDbDatabase* database();
  omCustomCoordinateSystem_o* slot(int index, int kind);
  // World, previous, active and the six orthographic systems.
  omCustomCoordinateSystem_o* m_systems[9] = {};
};
