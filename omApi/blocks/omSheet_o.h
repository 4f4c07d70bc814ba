// The wrapper of a sheet (type code 4): a layout's block record with its
// name, its sketch manager, its viewports, whether it is the current layout
// and its print style table.
#pragma once

#include "object/omDbObjectImpl.h"
#include "omSheet_u.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayout.h>

class omViewport;

// The viewport a sheet works through: while the sheet is current, the one
// CVPORT numbers (a viewport onto the model made current, or the sheet's
// own); else the one its layout keeps; else its first, the sheet's own.
OdDbObjectId omSheetActiveViewport(const OdDbLayout* layout);

class omSheet_o : public omDbObjectImpl<omSheet_u, OdDbBlockTableRecord>
{
public:
  omSheet_o(omObject* parent, const OdDbObjectId& id);

  // The layout of the block, open for read (or write); null when either does not open.
  OdDbLayoutPtr get_layout(bool forWrite = false);
  OdDbObjectId get_layout_id();
  // Makes the layout of that block record current, without the host.
  static int activate(const OdDbObjectId& blockId);

  int IsSame(omSheet* other) override;
  int get_Name(QString* name) override;
  int put_Name(const QString& name) override;
  int IsActive(bool* active) override;
  int Activate() override;
  int GetSketchManager(omSketchManager** out) override;
  int GetViewports(QList<omViewport*>* viewports) override;
  int GetActiveViewport(omViewport** out) override;
  int InsertRectangularViewport(omStandardViewports_e kind, bool flag, omMathPoint* first, omMathPoint* second,
                                omViewport** out) override;
  int InsertPolygonalViewport(const QList<double>& points, omViewport** out) override;
  int InsertViewportByEntity(omObject* boundary, omViewport** out) override;
  int get_PrintStyleTable(QString* name) override;
  int put_PrintStyleTable(const QString& name) override;
  int get_PrintStyle(QString* name) override;
  int put_PrintStyle(const QString& name) override;

private:
  // The common frame of the insertions: the sheet current while make runs,
  // the previous layout current again after a success.
  template <class Make>
  int insertViewport(omViewport** out, Make make);

  omSketchManager* m_sketchManager = nullptr;
  bool m_modelType = false;
};

// The drawing's current print style, shared by the model and the sheets:
// refused while the drawing uses colour-dependent print styles.
int omGetCurrentPrintStyle(OdDbDatabase* database, QString* name);
int omSetCurrentPrintStyle(OdDbDatabase* database, const QString& name);
// A layout's print style table, read or set while it is the current layout.
int omGetLayoutStyleTable(const OdDbLayout* layout, QString* name);
int omSetLayoutStyleTable(OdDbLayout* layout, const QString& name);
