// A workspace: a named selection of the groups' menus and toolbars, with its
// dock-palette records and the status-bar setting, kept in a file of its own.
#pragma once

#include "customization/KrUIDockableWindowImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIToolbarItemImpl.h"

#include <utility>
#include <vector>

class CKrUIGroupImpl;

class CKrUIWorkspaceImpl : public CKrUIWorkspace
{
public:
  typedef std::pair<CKrString, CKrString> Reference; // group id, item UID

  CKrUIWorkspaceImpl();
  CKrUIWorkspaceImpl(const CKrString& name, const CKrString& fileName);
  ~CKrUIWorkspaceImpl() override;

  CKrString GetName() const override { return m_name; }
  void SetName(const CKrString& name) override { m_name = name; }
  CKrString GetFileName() const override { return m_fileName; }
  void SetFileName(const CKrString& fileName) override { m_fileName = fileName; }
  CKrString GetDescription() const override { return m_description; }
  void SetDescription(const CKrString& description) override { m_description = description; }
  CKrUIMenuItemCollection* GetMenus() override { return &m_menus; }
  CKrUIToolbarItemCollection* GetToolbars() override { return &m_toolbars; }
  CKrUIMenuItemCollectionImpl* GetMenusImpl() { return &m_menus; }
  CKrUIToolbarItemCollectionImpl* GetToolbarsImpl() { return &m_toolbars; }
  CKrUIRibbonTabItemCollection* GetRibbonTabs() override { return nullptr; }
  CKrUIDockableWindowCollection* GetDockableWindows() override;
  CKrUIDockableWindowCollectionImpl* GetDockableWindowsImpl() { return &m_dockableWindows; }
  bool GetStatusBarVisible() const override { return m_statusBarVisible; }
  void SetStatusBarVisible(bool visible) override { m_statusBarVisible = visible; }
  CKrUIRibbonQuickAccessBar* GetRibbonQuickAccessBar() override { return nullptr; }
  CKrUIMenuItem* GetRibbonSystemMenu() override { return nullptr; }
  void SetRibbonQuickAccessBar(CKrUIRibbonQuickAccessBar*, CKrString) override {}
  void SetRibbonSystemMenu(CKrUIMenuItem*, CKrString) override {}
  void RemoveRibbonQuickAccessBar(CKrString, CKrString) override {}
  void RemoveRibbonSystemMenu(CKrString, CKrString) override {}

  const std::vector<Reference>& MenuReferences() const { return m_menuRefs; }
  const std::vector<Reference>& ToolbarReferences() const { return m_toolbarRefs; }
  // A file that existed but could not be read is never written over.
  bool IsSaveBlocked() const { return m_saveBlocked; }

  bool Load(const CKrString* overrideList);
  bool LoadXML(const QDomElement& element, CKrUIGroupImpl* group, bool merge);
  bool LoadXML(const CKrString& path, bool merge);
  // False when the file could not be written; the old file then stays.
  bool Save();
  bool SaveXML(QDomElement& parent, CKrUIGroupImpl* group) const;
  bool SaveXML(const CKrString& path) const;
  // Adds the menus and toolbars that a CUI "Workspace" element names (KrUICuiItems.cpp).
  bool LoadCUI(const QDomElement& element);
  bool SaveCUI(const QDomElement&) { return false; }
  void CreateBackUp(const CKrString& path) const;
  void DeleteWorkspaceFile();
  static std::vector<CKrString> Get3PPatchFiles(const CKrString& listPath, const CKrString& version,
                                                const CKrString& workspaceName);
  // The menus and toolbars of the references that name loaded groups.
  void Resolve();

  // Patch files: this workspace's differences against a base workspace, and
  // their application to this workspace's references and records.
  void CreatePatchFile(CKrUIWorkspaceImpl* base, const CKrString& path);
  void ApplyPatchFile(const CKrString& path);
  static bool CreateCollectionDiff(QDomElement& element, const std::vector<Reference>& changed,
                                   const std::vector<Reference>& base);
  static void ApplyCollectionDiff(const QDomElement& element, std::vector<Reference>& refs);

private:
  QDomDocument BuildDocument(bool withWarning) const;
  void Rebuild(std::vector<Reference>& refs, bool menus);

  CKrString m_name;
  CKrString m_fileName;
  std::vector<Reference> m_menuRefs;
  std::vector<Reference> m_toolbarRefs;
  CKrUIMenuItemCollectionImpl m_menus;
  CKrUIToolbarItemCollectionImpl m_toolbars;
  CKrString m_description;
  CKrUIDockableWindowCollectionImpl m_dockableWindows;
  bool m_statusBarVisible = true;
  bool m_saveBlocked = false;
};

CKrUIWorkspaceImpl* KrWorkspaceImpl(CKrUIWorkspace* workspace);
