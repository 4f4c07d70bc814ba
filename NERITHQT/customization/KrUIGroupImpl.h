// A customisation group: the in-memory form of one customisation file, with
// its definitions, menus, toolbars, context menus and shortcuts, its partial
// files and its menu aliases.
#pragma once

#include "customization/KrUIAcceleratorImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIToolbarItemImpl.h"

#include <kit/OdArray.h>

#include <QDomDocument>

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

  // Kinds kept in the file as they were read (their sections are written
  // back unchanged) but not built as items: their collections are null.
  CKrUIRibbonTabItemCollection* GetRibbonTabs() override { return nullptr; }
  CKrUIRibbonPanelItemCollection* GetRibbonPanels() override { return nullptr; }
  CKrUIRibbonQuickAccessBarCollection* GetRibbonQuickAccessBars() override { return nullptr; }
  CKrUIMenuItemCollection* GetRibbonSystemMenuItems() override { return nullptr; }
  CKrUIMenuItemCollection* GetRibbonHelpMenuItems() override { return nullptr; }
  CKrUIDoubleClickActionsCollection* GetDoubleClickActions() override { return nullptr; }
  CKrUIButtonsCollection* GetMouseButtons() override { return nullptr; }
  CKrUIButtonsCollection* GetMouseClicks() override { return nullptr; }
  CKrUIButtonsCollection* GetMouseShiftClicks() override { return nullptr; }
  CKrUIButtonsCollection* GetMouseCtrlClicks() override { return nullptr; }
  CKrUIButtonsCollection* GetMouseCtrlShiftClicks() override { return nullptr; }
  CKrUITabletMenusCollection* GetTabletMenus() override { return nullptr; }
  CKrUIButtonsCollection* GetTabletClicks() override { return nullptr; }
  CKrUIButtonsCollection* GetTabletShiftClicks() override { return nullptr; }
  CKrUIButtonsCollection* GetTabletCtrlClicks() override { return nullptr; }
  CKrUIButtonsCollection* GetTabletCtrlShiftClicks() override { return nullptr; }
  CKrUITempOverrideKeysCollection* GetTempOverrideKeys() override { return nullptr; }
  CKrUIImageItemCollection* GetImageItems() override { return nullptr; }
  CKrUIDoubleClickAction* GetMiddleButtonDoubleClickAction() override { return nullptr; }
  void SetMiddleButtonDoubleClickAction(CKrUIDoubleClickAction*) override {}
  CKrUIItemDefinition* GetMiddleButtonDefinition() const { return m_middleButton; }
  void SetMiddleButtonDefinition(CKrUIItemDefinition* definition);

  // Partial files.
  const OdArray<CKrString>& GetPartialFiles() const { return m_partialFiles; }
  void AddPartialFile(const CKrString& path);
  void RemovePartialFile(const CKrString& path);

  // Aliases: the part after the last full stop names the item.
  void AddAlias(const CKrString& alias, CKrUIMenuItem* item) { m_aliases[alias] = item; }
  CKrUIMenuItem* ResolveAlias(const CKrString& text) const;

  // Files.
  bool Load(const CKrString& path, const CKrString* overrideList = nullptr);
  bool LoadXML(const CKrString& path, bool merge);
  bool LoadXML(const QDomElement& root, bool merge);
  // False when the file could not be written; the old file then stays.
  bool SaveXML(const CKrString& path);
  bool SaveXML(QDomElement& root);
  static bool IsPredefinedGroup(const CKrString& path);
  static void CreateBackUp(const CKrString& target);
  static std::vector<CKrString> Get3PPatchFiles(const CKrString& listPath, const CKrString& userVersion,
                                                const CKrString& languageFolder);
  // The path the root saves the group to: the save path's folder and its
  // whole base name, with ".xml".
  CKrString SaveTarget() const;

private:
  void Init();

  CKrString m_name;
  CKrString m_id;
  CKrString m_fileName;
  CKrString m_savePath;
  OdArray<CKrString> m_partialFiles;
  std::map<CKrString, CKrUIMenuItem*> m_aliases;
  bool m_baseGroup = false;
  bool m_runtimeGroup = false;
  bool m_saveBlocked = false;
  CKrUIItemDefinition* m_middleButton = nullptr;
  // Declared first so that they go last: the other items drop their
  // references on the definitions as they go.
  CKrUIItemDefinitionCollectionImpl m_definitions;
  CKrUIMenuItemCollectionImpl m_menus;
  CKrUIToolbarItemCollectionImpl m_toolbars;
  CKrUIMenuItemCollectionImpl m_contextMenus;
  CKrUIAcceleratorsCollectionImpl m_accelerators;
  // Sections of the kinds not built as items, by section name.
  QDomDocument m_keptSections;
  std::map<QString, QDomElement> m_kept;
};

CKrUIGroupImpl* KrGroupImpl(CKrUIGroup* group);
