// A drawing of the kit held by a document wrapper without a host: layers,
// lines and circles made directly in the drawing, and wrappers looked up
// through the document as the add-in interface does.
#pragma once

#include "document/omDocument_o.h"
#include "object/omWrapperLookup.h"
#include "curves/omLine_o.h"

#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>

#include <gtest/gtest.h>

#include <memory>

class WrapperFixture : public ::testing::Test
{
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // What the application answers to the sketch manager's question.
  static void setTemporaryEntityMode(bool mode);

  OdDbObjectId addLine(const OdGePoint3d& from, const OdGePoint3d& to, const OdString& layer = L"0");
  OdDbObjectId addCircle(const OdGePoint3d& center, double radius);
  // Any entity, with the drawing's defaults, into the model.
  OdDbObjectId addEntity(OdDbEntity* entity);
  // A layer of the drawing, locked or not.
  OdDbObjectId addLayer(const OdString& name, bool locked);
  void setLocked(const OdString& layer, bool locked);
  void erase(const OdDbObjectId& id, bool erasing = true);
  omLine_o* line(const OdDbObjectId& id) { return omDocument_o::getOmObject<omLine_o>(id, document.get()); }
  int childCount() { return static_cast<int>(document->getOmChildren()->getSize()); }
  // The sketch manager of the document's model.
  omSketchManager* sketch();

  // A drawing with the standard tables, as the host makes a new one.
  static OdDbDatabasePtr newDrawing();

  OdDbDatabasePtr db = newDrawing();
  std::unique_ptr<omDocument_o> document = std::make_unique<omDocument_o>(nullptr, db.get());
};
