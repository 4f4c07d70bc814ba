// The document manager: the open documents in their order, their numbers,
// the active one, and the broadcast of their events to the reactors.
#pragma once

#include "documents/KrDocumentImpl.h"

#include <kernel/KrDocumentManager.h>
#include <kernel/KrReactors.h>

#include <QString>

#include <functional>
#include <utility>
#include <vector>

class CKrDatabase;
class CKrHostAppServices;
class CKrMainFrame;
class CKrProfileManager;

class CKrDocumentManagerImpl : public CKrDocumentManager
{
public:
  // Kinds of NewDocument and OpenDocument requests.
  enum
  {
    kNewStartupCode = 42,
    kOpenStartupCode = 41,
    kNewSecondPass = 44,
    kOpenSecondPass = 43
  };

  CKrDocumentManagerImpl() = default;
  ~CKrDocumentManagerImpl() override;
  CKrDocumentManagerImpl(const CKrDocumentManagerImpl&) = delete;
  CKrDocumentManagerImpl& operator=(const CKrDocumentManagerImpl&) = delete;

  CKrDocument* NewDocument(const CKrString& templateName, OdUInt64 request, const OdString& startupText,
                           const CKrString& drawingName) override;
  CKrDocument* OpenDocument(const CKrString& fileName, OdCodePageId* codePage, OdUInt64 request,
                            const OdString& password) override;
  void CloseDocument(CKrDocument* document) override;

  CKrDocument* GetActiveDocument() override { return m_pActiveDocument; }
  CKrDocument* SetActiveDocument(CKrDocument* document) override { return SetActiveDocumentImpl(document); }
  CKrDocument* SetActiveDocument(QWidget* documentWindow) override { return SetActiveDocumentImpl(documentWindow); }

  OdUInt16 GetDocumentCount() override { return static_cast<OdUInt16>(m_documents.size()); }
  CKrDocument* GetDocumentByIndex(OdUInt16 index) override;
  CKrDocument* GetDocumentByKrNumber(OdUInt16 number) override;
  CKrDocument* GetDocumentByFileName(const CKrString& fileName) override;
  CKrDocument* GetKrDocument(const OdDbDatabase* database) override;

  void AddReactor(CKrDocumentManagerReactor* reactor) override;
  void RemoveReactor(CKrDocumentManagerReactor* reactor) override;

  CKrDocumentIteratorPtr CreateDocumentIterator() override;

  CKrDocument* SetActiveDocumentImpl(CKrDocument* document) override;
  CKrDocument* SetActiveDocumentImpl(QWidget* documentWindow) override;

  void OnIdle() override;

  // What the manager uses of its owner and of the other managers, handed once
  // by the owner: the host's services and the main window of the moment (each
  // may answer null) and the profiles. Without them the manager goes without.
  void SetHostServicesSource(std::function<CKrHostAppServices*()> source) { m_hostServices = std::move(source); }
  void SetMainFrameSource(std::function<CKrMainFrame*()> source) { m_mainFrame = std::move(source); }
  void SetProfileManager(CKrProfileManager* profiles) { m_pProfiles = profiles; }

  // Closes every document, the most recently added first.
  void Destroy();
  // The smallest number that no open document has, counting from 0.
  OdUInt16 GetFreeKrNumber() const;
  // Takes back a document whose start-up failed.
  void CancelDocumentCreation(CKrDocument* document);
  // What the file's first bytes say it holds: "dwg", "dxf", "dwf" or "flx".
  static bool guessFormat(const QString& path, QString& suffix);

  void Fire_DocumentCreateStarted(CKrDocument* document);
  void Fire_DocumentCreated(CKrDocument* document);
  void Fire_DocumentPreOpen(CKrDocument* document, const CKrString& fileName, int codePage, int flags);
  void Fire_DocumentToBeDeactivated(CKrDocument* document);
  void Fire_DocumentToBeActivated(CKrDocument* document);
  void Fire_DocumentActivated(CKrDocument* document);
  void Fire_DocumentBecameCurrent(CKrDocument* document);
  void Fire_DocumentToBeDestroyed(CKrDocument* document);
  void Fire_DocumentDestroyed(CKrDocument* document, const CKrString& fileName);
  void Fire_DocumentCreateCanceled(CKrDocument* document);
  void Fire_DocumentActivationModified(bool activation);
  void Fire_DatabaseAttached(CKrDocument* document);
  void Fire_DatabaseDetached(CKrDocument* document);

  // The reactor list as it stands, empty entries included.
  const std::vector<CKrDocumentManagerReactor*>& Reactors() const { return m_reactors; }

private:
  typedef std::function<void(CKrDocumentManagerReactor*)> ReactorCall;
  // Sends one event to every reactor; see the depth rule in the source.
  void DoReactorCall(const ReactorCall& call);

  // The steps that make a document and put it into the list.
  CKrDocumentImplPtr CreateListedDocument(const CKrString& fileName, bool tellAddIns);
  bool IsListed(const CKrDocument* document) const;
  bool IsSingleDocumentActive();
  // The first pass of new and open: sends the start-up command and keeps or
  // takes back the document (a created one whose start-up failed is
  // cancelled). Then the input a script or macro handed over (pending) runs
  // in it; script: that input is a running script's rest, which runs as the
  // document's script.
  CKrDocument* RunStartup(CKrDocument* document, bool created, const OdResBufPtr& values, bool script = false,
                          const OdResBufPtr& pending = OdResBufPtr());
  // Second passes.
  CKrDocument* AttachNewDrawing(const CKrString& templateName, OdInt32 flags, CKrDocument* document,
                                const CKrString& drawingName);
  CKrDocument* AttachOpenedDrawing(const CKrString& fileName, OdCodePageId* codePage, OdInt32 flags,
                                   CKrDocument* document, const OdString& password);
  // Single-document mode: the drawing in the document makes way for a new one.
  // False when the user keeps it (cancels the save question).
  bool ReleaseDrawingForReplacement(CKrDocument* document, bool& relock);
  // With the profile's choice, a drawing of named plot styles becomes colour-dependent.
  void ConvertToColorDependentPlotStyles(CKrDatabase* database);
  CKrHostAppServices* HostServices() const { return m_hostServices ? m_hostServices() : nullptr; }
  CKrMainFrame* MainFrame() const { return m_mainFrame ? m_mainFrame() : nullptr; }

  std::vector<CKrDocumentPtr> m_documents;
  std::vector<CKrDocumentManagerReactor*> m_reactors;
  OdUInt32 m_broadcastDepth = 0;
  CKrDocument* m_pActiveDocument = nullptr;
  std::function<CKrHostAppServices*()> m_hostServices;
  std::function<CKrMainFrame*()> m_mainFrame;
  CKrProfileManager* m_pProfiles = nullptr;
};

// The hub's document manager as the implementation class, or null.
CKrDocumentManagerImpl* KrDocumentManagerImpl();
