// The main window going: the add-ins' UI reactor is withdrawn then, before
// the window's toolbars and menus are torn down, so that their hiding is not
// remembered as the add-ins' own.
#pragma once

#include <kernel/KrReactors.h>

#include <kit/RxObject.h>

class omMainFrameReactor : public OdStaticRxObject<CKrEditorReactor>
{
public:
  // Registers with the kit's editor for its life.
  omMainFrameReactor();
  ~omMainFrameReactor() override;
  omMainFrameReactor(const omMainFrameReactor&) = delete;
  omMainFrameReactor& operator=(const omMainFrameReactor&) = delete;

  void mainFrameDestroyed(QMainWindow* window) override;

private:
  bool m_registered = false;
};
