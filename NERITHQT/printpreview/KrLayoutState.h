// Prepared plot settings applied to layouts for the life of the object: the
// layouts' own settings come back when it is destroyed, and the layout
// manager's reactors hear nothing meanwhile.
#pragma once

#include <maker/KrExport.h>

#include <kit/DbLayout.h>
#include <kit/OdArray.h>

class CKrLayoutState
{
public:
  CKrLayoutState(OdArray<OdDbObjectId> layouts, const CKrPlPlotInfo& info);
  ~CKrLayoutState();
  CKrLayoutState(const CKrLayoutState&) = delete;
  CKrLayoutState& operator=(const CKrLayoutState&) = delete;

private:
  OdArray<OdDbObjectId> m_layouts;
  // Per layout, its settings as they were; empty for a layout that did not open.
  OdArray<OdDbLayoutPtr> m_backups;
};
