// The wrapper of a dimension style record (type code 36), the style manager
// (37), and the object of an entity's own overrides of dimension variables
// (106), a child of the entity's wrapper. Styles and override objects hand
// out the nine option groups (43 to 51), each made on the first request.
#pragma once

#include "object/omDbObjectImpl.h"
#include "omDimensionStyleManager_u.h"
#include "omDimensionStyleUserData_u.h"
#include "omDimensionStyle_u.h"

#include <kit/DbDimStyleTable.h>
#include <kit/DbDimension.h>

#include <functional>

class omDimensionStyle_o : public omDbObjectImpl<omDimensionStyle_u, OdDbDimStyleTableRecord>
{
public:
  omDimensionStyle_o(omObject* parent, const OdDbObjectId& id);

  // The record opened afresh, erased records refused; null when it does not open.
  OdDbDimStyleTableRecordPtr GetDimStyleTableRecord(bool forWrite) { return getObjectPtr(forWrite, false); }

  int get_Name(QString* out) override;
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
  int Activate() override;
  int GetDimensionStyleAngularDimensionOptions(omDimensionStyleAngularDimensionOptions** out) override;
  int GetDimensionStyleArrowsOptions(omDimensionStyleArrowsOptions** out) override;
  int GetDimensionStyleDualDimensionOptions(omDimensionStyleDualDimensionOptions** out) override;
  int GetDimensionStyleLinearDimensionOptions(omDimensionStyleLinearDimensionOptions** out) override;
  int GetDimensionStyleRadialDiameterDimensionOptions(omDimensionStyleRadialDiameterDimensionOptions** out) override;
  int GetDimensionStyleFitOptions(omDimensionStyleFitOptions** out) override;
  int GetDimensionStyleLineOptions(omDimensionStyleLineOptions** out) override;
  int GetDimensionStyleTextOptions(omDimensionStyleTextOptions** out) override;
  int GetDimensionStyleToleranceOptions(omDimensionStyleToleranceOptions** out) override;

private:
  omObject* m_groups[9] = {};
};

class omDimensionStyleUserData_o : public omDimensionStyleUserData_u
{
public:
  explicit omDimensionStyleUserData_o(omObject* entity);

  int IsSame(omDimensionStyleUserData* other) override;
  int GetDimensionStyleAngularDimensionOptions(omDimensionStyleAngularDimensionOptions** out) override;
  int GetDimensionStyleArrowsOptions(omDimensionStyleArrowsOptions** out) override;
  int GetDimensionStyleDualDimensionOptions(omDimensionStyleDualDimensionOptions** out) override;
  int GetDimensionStyleLinearDimensionOptions(omDimensionStyleLinearDimensionOptions** out) override;
  int GetDimensionStyleRadialDiameterDimensionOptions(omDimensionStyleRadialDiameterDimensionOptions** out) override;
  int GetDimensionStyleFitOptions(omDimensionStyleFitOptions** out) override;
  int GetDimensionStyleLineOptions(omDimensionStyleLineOptions** out) override;
  int GetDimensionStyleTextOptions(omDimensionStyleTextOptions** out) override;
  int GetDimensionStyleToleranceOptions(omDimensionStyleToleranceOptions** out) override;

  // The type code of the entity wrapper: 53 the general dimension view, 61 a
  // leader, 62 a geometric tolerance serve the groups; any other answers 0.
  int entityKind();
  OdDbDatabase* getDatabase();
  // The dimension of a general view, opened in the mode; null otherwise.
  OdDbDimensionPtr getDimension(bool forWrite);
  // A leader's or tolerance's style data in a record of no database.
  OdDbDimStyleTableRecordPtr styleData();
  // Changes a copy of that style data and hands it back to the entity: 1,
  // or 0 when the entity does not open for write.
  int changeStyleData(const std::function<void(OdDbDimStyleTableRecord&)>& change);

private:
  OdDbEntityPtr openEntity(bool forWrite);

  omObject* m_groups[9] = {};
};

class omDimensionStyleManager_o : public omDimensionStyleManager_u
{
public:
  explicit omDimensionStyleManager_o(omObject* document) { setOmParent(document); setOmType(static_cast<omObjectType_e>(37)); }

  int IsSame(omDimensionStyleManager* other) override;
  int CreateDimensionStyle(const QString& name, omDimensionStyle** style, omCreateObjectResult_e* result) override;
  int GetDimensionStyle(const QString& name, omDimensionStyle** style) override;
  int GetDimensionStyles(QList<omDimensionStyle*>* list) override;
  int RemoveDimensionStyle(const QString& name, bool* removed) override;
  int GetActiveDimensionStyle(omDimensionStyle** style) override;

private:
  OdDbDatabase* database();
  omWrapperHome* document();
};

// The style record's wrapper through the document's lookup.
omDimensionStyle* omLookUpDimensionStyle(const OdDbObjectId& id, omWrapperHome* document);
