// The wrappers of blocks: a block definition (type code 6) and an external
// reference (9), both over a block table record, and a block instance (7).
#pragma once

#include "omBlockDefinition_u.h"
#include "omBlockInstance_u.h"
#include "object/omDbObjectImpl.h"
#include "object/omEntityImpl.h"
#include "omExternalReference_u.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>

#include <QList>

// Millimetres in one unit of an insertion-units code (1 for codes outside 1 to 20).
double omUnitScalingFactor(int units);

// The instance, in a database, takes an attribute of every attribute
// definition of its block that is not constant.
void omGiveAttributes(OdDbBlockReference* reference);

class omBlockDefinition_o : public omDbObjectImpl<omBlockDefinition_u, OdDbBlockTableRecord>
{
public:
  omBlockDefinition_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(6));
  }

  int GetBlockInstances(QList<omBlockInstance*>* instances) override;
  int GetAttributeDefinitions(QList<omAttributeDefinition*>* definitions) override;
  int GetExternalReference(omExternalReference** reference) override;
  int GetName(QString* name) override;
  int GetBoundingBox(double* minX, double* minY, double* minZ, double* maxX, double* maxY, double* maxZ) override;
  int get_Explodable(bool* out) override;
  int put_Explodable(bool explodable) override;
  int get_ApplyUniformScale(bool* out) override;
  int put_ApplyUniformScale(bool uniform) override;
  int get_BlockInsertUnits(omBlockInsertUnits_e* out) override;
  int put_BlockInsertUnits(omBlockInsertUnits_e units) override;
  int GetEntities(QList<long>* types, QList<omObject*>* entities) override;
  int GetBasePoint(double* x, double* y, double* z) override;
  int SetBasePoint(double x, double y, double z) override;
  int AddTemporaryEntity(omObject* entity) override;
  int SetHyperLink(omHyperLink* link) override;
  int GetHyperLink(omHyperLink** out) override;
  int DeleteHyperLink() override;

  // The record, for the getters and setters that both block wrappers share.
  OdDbBlockTableRecordPtr getBlockTableRecord(bool forWrite);
};

class omExternalReference_o : public omDbObjectImpl<omExternalReference_u, OdDbBlockTableRecord>
{
public:
  omExternalReference_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(9));
  }

  int IsSame(omExternalReference* other) override;
  int get_Name(QString* name) override;
  int put_Name(const QString& name) override;
  int get_PathName(QString* path) override;
  int put_PathName(const QString& path) override;
  // Unloads and loads the referenced drawing again, in a transaction that
  // a kit error aborts; a missing file fails (0) and leaves the block as it was.
  int Reload() override;
  int Unload() override;
  int GetBlockDefinition(omBlockDefinition** out) override;
  int GetParents(QList<omExternalReference*>* list) override;
  int GetChildren(QList<omExternalReference*>* list) override;
  int GetFoundInPath(QString* path) override;
  int IsTopLevel(bool* top) override;

  // A reference of the drawing's own (an id) only: a held one has no record.
  OdDbBlockTableRecordPtr getBlockTableRecord(bool forWrite);

private:
  template <class Visit>
  int visitNode(Visit visit);
  int neighbours(QList<omExternalReference*>* list, bool parents);
  int reload(bool load);
};

class omBlockInstance_o : public omEntityImpl<omBlockInstance_u, OdDbBlockReference>
{
public:
  omBlockInstance_o(omObject* parent, const OdDbObjectId& id);
  omBlockInstance_o(omObject* parent, const OdSmartPtr<OdDbBlockReference>& reference);

  int GetID(long* id) override;
  int GetBlockDefinition(omBlockDefinition** out) override;
  int GetAttributeInstances(QList<omAttributeInstance*>* list) override;
  int GetWorkingSpace(omObjectType_e* type, omObject** space) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int GetScales(double* sx, double* sy, double* sz) override;
  // Attributes are scaled by the ratio of the new factors to the old.
  int SetScales(double sx, double sy, double sz) override;
  int get_Rotation(double* angle) override;
  int put_Rotation(double angle) override;
  // The kit's explode: 1 when the parts replace the instance, 0 when the
  // kit refuses (the instance stays).
  int Explode() override;
  int GetNormal(omMathVector** out) override;
  int SetNormal(omMathVector* normal) override;
  int get_LineScale(double* out) override { return omEntityImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omEntityImpl::put_LineScale(scale); }

private:
  static OdDbBlockReference* reference(OdDbEntity* e) { return static_cast<OdDbBlockReference*>(e); }
  double unitsFactor(OdDbBlockReference* reference);
};
