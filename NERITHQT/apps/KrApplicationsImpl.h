// The list of applications the host knows, which document each was loaded
// into, its persistence in the profile and the start-up loading of documents.
#pragma once

#include "apps/KrCIPRecorders.h"

#include <kernel/KrApplications.h>
#include <kernel/KrReactors.h>

#include <QCoreApplication>

#include <utility>
#include <vector>

class CKrDatabase;
class CKrStartupSwitches;

class CKrApplicationsImpl : public CKrApplications,
                            public CKrProfileManagerReactor,
                            public CKrDocumentManagerReactor
{
  Q_DECLARE_TR_FUNCTIONS(CKrApplicationsImpl)

public:
  CKrApplicationsImpl() = default;
  // Stops and unregisters the plug-in recorder, then deletes every record.
  ~CKrApplicationsImpl() override;
  CKrApplicationsImpl(const CKrApplicationsImpl&) = delete;
  CKrApplicationsImpl& operator=(const CKrApplicationsImpl&) = delete;

  // Owned by the hub; references count nothing.
  void addRef() override {}
  void release() override {}
  long numRefs() const override { return 1; }

  // CKrApplications
  void GetStartupSuite(std::vector<CKrAppInfo*>& apps) const override;
  void GetApplicationsByDocument(CKrDocument* document, std::vector<CKrAppInfo*>& apps) const override;
  void GetExtendedApiModules(std::vector<CKrAppInfo*>& apps) const override;
  CKrAppInfo* LoadApplication(CKrDocument* document, const CKrString& fileName) override;
  bool UnloadApplication(CKrDocument* document, const CKrString& fileName) override;
  CKrAppInfo* FindApplication(const CKrString& name) const override;
  int GetAppCount() const override { return int(m_apps.size()); }
  CKrAppInfo* GetAppInfo(int index) const override;
  CKrString FormatsFilterString() const override;
  CKrString DefaultFormat() const override { return L"lsp"; }
  CKrString FileDescription(const CKrString& fileName) const override;

  // Only while initialized do LoadModules and UnloadModules act.
  bool IsInitialized() const { return m_initialized; }
  void Initialize() { m_initialized = true; }
  // Unloads everything from the active document, then clears the flag.
  void Uninitialize();

  // Records whose type has a bit in typeMask and whose reasons have a bit in
  // reasonMask; loading runs front to back, unloading back to front.
  void LoadModules(CKrDocument* document, int typeMask, int reasonMask);
  void UnloadModules(CKrDocument* document, int typeMask, int reasonMask);

  // Makes a record for the file and appends it; the document is not used.
  CKrAppInfo* Add(const CKrString& fileName, CKrDocument* document = nullptr);
  // Drops the record's pairs and deletes it; a record not in the list changes nothing.
  void Remove(CKrAppInfo* app, CKrDocument* document = nullptr);
  void RemoveAll(int reasonMask);
  void Clear();

  // The records under groupKey + "/Item" + N of the settings store.
  void Load(CKrSettings* settings, const CKrString& groupKey);
  void Save(CKrSettings* settings, const CKrString& groupKey);
  static CKrString GetKeyName() { return L"/Applications"; }

  // Null while the usage-statistics service does not exist; registered with
  // the service and started on the first call that finds it.
  CKrCIPPluginRecorder* GetPluginRecorder();

  // The start-up of a document: LISP start-up, start-up suite, "startup.rx",
  // LSPALOAD, the start-up script and the ".mnl" files of the customisation.
  void ExecuteDocumentStartup(CKrDocument* document);
  // Adds the kit modules named in "startup.rx"; the database may be null.
  void LoadStartupRx(const CKrDatabase* database);
  void LoadMNL(CKrDocument* document);

  // The program's start-up switches (hidden start, start-up script); not owned.
  void SetStartupSwitches(CKrStartupSwitches* switches) { m_pSwitches = switches; }

  // A LISP string literal of the text (KrQuoteLispString).
  static CKrString LispStringLiteral(const CKrString& text);
  // The ".mnl" file beside a customisation file (folder, base name up to the first dot).
  static CKrString MnlFileOf(const CKrString& customisationFile);

  // CKrProfileManagerReactor
  void currentProfileWillChange(const CKrString& name) override;
  void currentProfileChanged(const CKrString& name) override;
  void currentProfileWillBeReset(const CKrString& name) override;
  void currentProfileReset(const CKrString& name) override;
  void currentProfileWillBeSaved(const CKrString& name, CKrSettings* settings) override;
  void currentProfileWillBeLoaded(const CKrString& name, CKrSettings* settings) override;

  // CKrDocumentManagerReactor
  void DocumentCreated(CKrDocument* document) override;
  void DocumentToBeDestroyed(CKrDocument* document) override;
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override;

  void OnDocumentCreated(CKrDocument*) {}
  void OnDocumentToBeDestroyed(CKrDocument* document);

private:
  typedef std::pair<CKrDocument*, CKrAppInfo*> App2DocMapping;

  bool IsHidden() const;
  void AddPair(CKrDocument* document, CKrAppInfo* app);
  void RemovePair(CKrDocument* document, CKrAppInfo* app);
  // Runs over every open document of the hub's document manager.
  void ForEachDocument(void (CKrApplicationsImpl::*action)(CKrDocument*, int, int), int typeMask, int reasonMask);

  std::vector<CKrAppInfo*> m_apps;
  std::vector<App2DocMapping> m_mapping;
  bool m_initialized = false;
  CKrCIPPluginRecorder m_pluginRecorder;
  CKrCIP* m_pRecorderService = nullptr;
  CKrStartupSwitches* m_pSwitches = nullptr;
};
