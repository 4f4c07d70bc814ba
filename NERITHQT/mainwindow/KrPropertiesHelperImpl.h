// The commands library's way to the main window's properties palette.
#pragma once

#include <maker/KrPropertiesHelper.h>

class CKrPropertiesHelperImpl : public CKrPropertiesHelper
{
public:
  // Both hand the widget to the main frame's palette as they get it; without
  // a main frame or palette nothing happens.
  void addCustomWidget(CKrCustomPropertiesWidget* widget) override;
  void removeCustomWidget(CKrCustomPropertiesWidget* widget) override;
};
