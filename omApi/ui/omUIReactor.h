// Keeps the add-ins' wrappers of host UI items in step with the host's
// customisation: wrappers of destroyed items are detached, toolbar wrappers
// follow the live widget the host builds, and add-in toolbar visibility is
// remembered for their saved places.
#pragma once

#include <kernel/KrUI.h>

class omUIReactor : public CKrUIReactor
{
public:
  omUIReactor() = default;
  virtual ~omUIReactor() = default;
  // The reactor of the process, registered with the host's root while the application object lives.
  static void install();
  static void uninstall();

  void OnToolbarItemCreated(const CKrUIToolbarItem*) override {}
  void OnItemDefinitionCreated(const CKrUIItemDefinition*) override {}
  void OnMenuItemCreated(const CKrUIMenuItem*) override {}
  void OnToolbarItemAboutToDestroy(const CKrUIToolbarItem* item) override;
  void OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition* definition) override;
  void OnMenuItemAboutToDestroy(const CKrUIMenuItem* item) override;
  void OnToolbarVisibilityChanged(const CKrUIToolbarItem* item, bool visible) override;
  void OnToolbarWidgetCreated(const CKrUIToolbarItem* item, QToolBar* toolbar) override;
  void OnSubMenuAboutToShow(CKrUIMenuItem*) override {}
};
