// The window menu of the open drawings, with New, Open and the recent
// drawings, rebuilt on every document event; and the menu-section pop-up
// that menu macros ask for.
#pragma once

#include <kernel/KrReactors.h>
#include <kernel/KrString.h>

class CKrMenuImpl;
class CKrUIImpl;
class CKrUIMenuItemImpl;
class QMenu;

class CKrUIImplDockMenu : public CKrDocumentManagerReactor
{
public:
  // The one window menu of the process; registered with the document
  // manager of the moment.
  static CKrUIImplDockMenu* instance();
  // The instance when one was made, else none (nothing is made).
  static CKrUIImplDockMenu* existing();

  void update(CKrUIImpl* root);
  // The root goes: the menu no longer works for it and is emptied.
  void Forget(CKrUIImpl* root);
  QMenu* GetMenu() const { return m_menu; }

  void DocumentCreated(CKrDocument* document) override;
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override;
  void DocumentActivated(CKrDocument* document) override;
  // Not reference-counted: the object lives as long as the process.
  void addRef() override {}
  void release() override {}

private:
  CKrUIImplDockMenu();
  void ClearEntries();
  void place();

  QMenu* m_menu;
  CKrUIImpl* m_root = nullptr;
};

// Pops up a run-time menu that owns the tree at the pointer, as a child of
// the main window; the one shown before is released. Without a main window
// the tree is destroyed and nothing shows.
CKrMenuImpl* KrPopUpContextMenu(CKrUIMenuItemImpl* tree);
// The context menu shown last while it exists, else none.
CKrMenuImpl* KrLastContextMenu();

// Pops up menu section 0 for "*", else binds the section to the menu item
// that the value names as an alias in one of the groups.
void KrShowMenuSection(int section, const CKrString& value);
