// The wrapper of a line style (type code 101), the line style manager of a
// document (102) and its shape manager (103).
#pragma once

#include "omLineStyleManager_u.h"
#include "omLineStyle_f.h"
#include "omLineStyle_u.h"
#include "object/omRecordImpl.h"
#include "omShapeManager_u.h"

#include <kit/DbLinetypeTable.h>

class omLineStyle_o : public omLineStyle_f<omRecordImpl<omLineStyle_u, OdDbLinetypeTableRecord>>
{
public:
  omLineStyle_o(omObject* parent, const OdDbObjectId& id);

  int get_Name(QString* out) override;
  int Activate() override;
  // Continuous, ByLayer and ByBlock keep their names.
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
};

class omLineStyleManager_o : public omLineStyleManager_u
{
public:
  explicit omLineStyleManager_o(omObject* document);

  int IsSame(omLineStyleManager* other) override;
  int GetActiveLineStyle(omLineStyle** out) override;
  int GetLineStyle(const QString& name, omLineStyle** out) override;
  int GetLineStyles(QList<omLineStyle*>* out) override;
  // Loads the line type again when the drawing has it.
  int LoadLineStyle(const QString& name, const QString& fileName, omLineStyle** out,
                    omCreateObjectResult_e* result) override;
  int RemoveLineStyle(const QString& name, bool* removed) override;

private:
  omWrapperHome* document() const;
  OdDbLinetypeTablePtr table() const;
};

class omShapeManager_o : public omShapeManager_u
{
public:
  explicit omShapeManager_o(omObject* document);

  int IsSame(omShapeManager* other) override;
  // Adds a found shape file to the drawing as a shape-file text style record.
  int Load(const QString& fileName) override;
  int GetAvailableShapes(QList<QString*>* names) override;
};
