// A customisation group: the in-memory form of one customisation file, with
// its definitions, menus, toolbars, context menus and shortcuts, its partial
// files and its menu aliases.
#pragma once

#include "customization/KrUIAcceleratorImpl.h"
#include "customization/KrUIButtonImpl.h"
#include "customization/KrUIDoubleClickActionImpl.h"
#include "customization/KrUIImageItemImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUITabletMenuImpl.h"
#include "customization/KrUITempOverrideKeyImpl.h"
#include "customization/KrUIToolbarItemImpl.h"

#include <kit/OdArray.h>

#include <QDomDocument>

#include <array>
#include <memory>

class CKrUIGroupImpl : public CKrUIGroup
{
public:
  CKrUIGroupImpl();
  CKrUIGroupImpl(const CKrString& name, const CKrString& fileName);
  ~CKrUIGroupImpl() override;

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) { m_name = name; }
  CKrString GetId() const { return m_id; }
  CKrString GetFileName() const override { return m_fileName; }
  CKrString GetSavePath() const { return m_savePath; }
  bool IsBaseGroup() const override { return m_baseGroup; }
  void SetBaseGroup(bool base) { m_baseGroup = base; }
  bool IsRuntimeGroup() const override { return m_runtimeGroup; }
  void SetRuntimeGroup(bool runtime) { m_runtimeGroup = runtime; }
  // A file that existed but could not be read is never written over.
  bool IsSaveBlocked() const { return m_saveBlocked; }
  // Why the last Load could not read the file (parse error, refused
  // content, damaged archive); empty when it read it or did not try.
  QString GetLoadError() const { return m_loadError; }

  CKrUIItemDefinitionCollection* GetUIItemDefinitions() override { return &m_definitions; }
  CKrUIToolbarItemCollection* GetToolbars() override { return &m_toolbars; }
  CKrUIMenuItemCollection* GetMenus() override { return &m_menus; }
  CKrUIMenuItemCollection* GetContextMenus() override { return &m_contextMenus; }
  CKrUIAcceleratorsCollection* GetAccelerators() override { return &m_accelerators; }
  CKrUIItemDefinitionCollectionImpl* GetUIItemDefinitionsImpl() { return &m_definitions; }
  CKrUIToolbarItemCollectionImpl* GetToolbarsImpl() { return &m_toolbars; }
  CKrUIMenuItemCollectionImpl* GetMenusImpl() { return &m_menus; }
  CKrUIMenuItemCollectionImpl* GetContextMenusImpl() { return &m_contextMenus; }
  CKrUIAcceleratorsCollectionImpl* GetAcceleratorsImpl() { return &m_accelerators; }
  CKrUITabletMenusCollection* GetTabletMenus() override { return &m_tabletMenus; }
  CKrUITabletMenusCollectionImpl* GetTabletMenusImpl() { return &m_tabletMenus; }
  CKrUIImageItemCollection* GetImageItems() override { return &m_imageItems; }
  CKrUIImageItemCollectionImpl* GetImageItemsImpl() { return &m_imageItems; }

  // The group has no ribbon items.
  CKrUIRibbonTabItemCollection* GetRibbonTabs() override { return nullptr; }
  CKrUIRibbonPanelItemCollection* GetRibbonPanels() override { return nullptr; }
  CKrUIRibbonQuickAccessBarCollection* GetRibbonQuickAccessBars() override { return nullptr; }
  CKrUIMenuItemCollection* GetRibbonSystemMenuItems() override { return nullptr; }
  CKrUIMenuItemCollection* GetRibbonHelpMenuItems() override { return nullptr; }

  CKrUIDoubleClickActionsCollection* GetDoubleClickActions() override { return &m_doubleClickActions; }
  CKrUIButtonsCollection* GetMouseButtons() override { return &m_mouseClicks; }
  CKrUIButtonsCollection* GetMouseClicks() override { return &m_mouseClicks; }
  CKrUIButtonsCollection* GetMouseShiftClicks() override { return &m_mouseShiftClicks; }
  CKrUIButtonsCollection* GetMouseCtrlClicks() override { return &m_mouseCtrlClicks; }
  CKrUIButtonsCollection* GetMouseCtrlShiftClicks() override { return &m_mouseCtrlShiftClicks; }
  CKrUIButtonsCollection* GetTabletClicks() override { return &m_tabletClicks; }
  CKrUIButtonsCollection* GetTabletShiftClicks() override { return &m_tabletShiftClicks; }
  CKrUIButtonsCollection* GetTabletCtrlClicks() override { return &m_tabletCtrlClicks; }
  CKrUIButtonsCollection* GetTabletCtrlShiftClicks() override { return &m_tabletCtrlShiftClicks; }
  CKrUITempOverrideKeysCollection* GetTempOverrideKeys() override { return &m_tempOverrideKeys; }
  CKrUIDoubleClickActionsCollectionImpl* GetDoubleClickActionsImpl() { return &m_doubleClickActions; }
  CKrUIButtonsCollectionImpl* GetMouseClicksImpl() { return &m_mouseClicks; }
  CKrUIButtonsCollectionImpl* GetMouseShiftClicksImpl() { return &m_mouseShiftClicks; }
  CKrUIButtonsCollectionImpl* GetMouseCtrlClicksImpl() { return &m_mouseCtrlClicks; }
  CKrUIButtonsCollectionImpl* GetMouseCtrlShiftClicksImpl() { return &m_mouseCtrlShiftClicks; }
  CKrUIButtonsCollectionImpl* GetTabletClicksImpl() { return &m_tabletClicks; }
  CKrUIButtonsCollectionImpl* GetTabletShiftClicksImpl() { return &m_tabletShiftClicks; }
  CKrUIButtonsCollectionImpl* GetTabletCtrlClicksImpl() { return &m_tabletCtrlClicks; }
  CKrUIButtonsCollectionImpl* GetTabletCtrlShiftClicksImpl() { return &m_tabletCtrlShiftClicks; }
  CKrUITempOverrideKeysCollectionImpl* GetTempOverrideKeysImpl() { return &m_tempOverrideKeys; }
  // The middle-button double click is held as a definition (GetMiddleButtonDefinition).
  CKrUIDoubleClickAction* GetMiddleButtonDoubleClickAction() override { return nullptr; }
  void SetMiddleButtonDoubleClickAction(CKrUIDoubleClickAction*) override {}
  CKrUIItemDefinition* GetMiddleButtonDefinition() const { return m_middleButton; }
  void SetMiddleButtonDefinition(CKrUIItemDefinition* definition);

  // Partial files.
  const OdArray<CKrString>& GetPartialFiles() const { return m_partialFiles; }
  void AddPartialFile(const CKrString& path);
  void RemovePartialFile(const CKrString& path);
  bool HasPartialFile(const CKrString& path) const;

  // Aliases: the part after the last full stop names the item.
  void AddAlias(const CKrString& alias, CKrUIMenuItem* item) { m_aliases[alias] = item; }
  CKrUIMenuItem* ResolveAlias(const CKrString& text) const;

  // Files.
  bool Load(const CKrString& path, const CKrString* overrideList = nullptr);
  // Shows the parse error of a file that cannot be read.
  bool LoadXML(const CKrString& path, bool merge);
  bool LoadXML(const QDomElement& root, bool merge);
  // The same without the message: the text is handed back instead.
  bool ReadXML(const CKrString& path, bool merge, QString& error);
  // False when the file could not be written; the old file then stays.
  bool SaveXML(const CKrString& path);
  bool SaveXML(QDomElement& root);
  static bool IsPredefinedGroup(const CKrString& path);
  static void CreateBackUp(const CKrString& target);
  // The shipped main customisation file of the current language.
  static QString ShippedMainFile();
  static std::vector<CKrString> Get3PPatchFiles(const CKrString& listPath, const CKrString& userVersion,
                                                const CKrString& languageFolder);
  // The path the root saves the group to: the save path's folder and its
  // whole base name, with ".xml".
  CKrString SaveTarget() const;

  // Imports of CUI files and CUIX archives (KrUICuiImport.cpp). The group never writes CUI.
  bool LoadCUI(const CKrString& path);
  bool LoadCUI(const QDomElement& element);
  bool LoadCUISubGroup(const QDomElement& menuRoot);
  // False when sub-menu references chain deeper than an import takes.
  bool LoadMenus(const QDomElement& popMenuRoot);
  void LoadToolbars(const QDomElement& toolbarRoot);
  // True when no alias is a main-menu alias (POP1 to POP499).
  static bool IsContextMenu(const std::vector<CKrString>& aliases);
  // False without a current profile, for an archive that cannot be read and
  // for one in which no CUI entry could be read.
  bool LoadCUIX(const CKrString& path);
  bool SaveCUI() { return false; }

  // Patch files: this group's differences against a base group, and their
  // application to this group.
  void CreatePatchFile(CKrUIGroupImpl* base, const CKrString& path);
  void ApplyPatchFile(const CKrString& path);

private:
  void Init();
  // The import of a file of another format by its suffix; false, with the
  // reason in m_loadError, when the file could not be read.
  bool Import(const CKrString& path, const QString& suffix);
  // The alias table anew from the menus and context menus (KrUIGroupPatch.cpp):
  // a patch takes items away and changes their aliases.
  void RebuildAliases();
  void AddAliases(CKrUIMenuItemCollectionImpl* items);
  // The mouse collections (plain, Shift, Ctrl, Ctrl+Shift), then the tablet ones.
  std::array<CKrUIButtonsCollectionImpl*, 8> ButtonCollections();

  CKrString m_name;
  CKrString m_id;
  CKrString m_fileName;
  CKrString m_savePath;
  OdArray<CKrString> m_partialFiles;
  std::map<CKrString, CKrUIMenuItem*> m_aliases;
  bool m_baseGroup = false;
  bool m_runtimeGroup = false;
  bool m_saveBlocked = false;
  QString m_loadError;
  CKrUIItemDefinition* m_middleButton = nullptr;
  // Declared first so that they go last: the other items drop their
  // references on the definitions as they go.
  CKrUIItemDefinitionCollectionImpl m_definitions;
  CKrUIMenuItemCollectionImpl m_menus;
  CKrUIToolbarItemCollectionImpl m_toolbars;
  CKrUIMenuItemCollectionImpl m_contextMenus;
  CKrUIAcceleratorsCollectionImpl m_accelerators;
  CKrUIDoubleClickActionsCollectionImpl m_doubleClickActions;
  CKrUIButtonsCollectionImpl m_mouseClicks;
  CKrUIButtonsCollectionImpl m_mouseShiftClicks;
  CKrUIButtonsCollectionImpl m_mouseCtrlClicks;
  CKrUIButtonsCollectionImpl m_mouseCtrlShiftClicks;
  CKrUITabletMenusCollectionImpl m_tabletMenus;
  CKrUIButtonsCollectionImpl m_tabletClicks;
  CKrUIButtonsCollectionImpl m_tabletShiftClicks;
  CKrUIButtonsCollectionImpl m_tabletCtrlClicks;
  CKrUIButtonsCollectionImpl m_tabletCtrlShiftClicks;
  CKrUITempOverrideKeysCollectionImpl m_tempOverrideKeys;
  CKrUIImageItemCollectionImpl m_imageItems;
};

CKrUIGroupImpl* KrGroupImpl(CKrUIGroup* group);
