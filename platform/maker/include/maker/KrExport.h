// Plotting and export of the maker's libraries: the layouts they plot.
#pragma once

#include <kit/DbLayout.h>

// A layout of a drawing as the plotting sees it.
class CKrLayout
{
public:
  explicit CKrLayout(const OdDbObjectId& layoutId);

  // Whether the id names a layout.
  bool isValid() const { return !m_layout.isNull(); }
  // The layout's plot settings; null when it is not valid.
  const OdDbPlotSettings* getPlotSettings() const { return m_layout.get(); }

private:
  OdDbLayoutPtr m_layout;
};
