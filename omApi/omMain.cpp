// The kit module "omApi": its entry points, its start and stop, and the API
// manager through which the host starts and stops the add-in interface.
#include <kernel/KrAccessors.h>
#include <kernel/KrOMAPI.h>
#include <kit/RxModule.h>

#include <om/omDocument.h>

#include <QString>

#include "app/omApplication_o.h"
#include "document/omDocumentFactory.h"
#include "manager/omInterfaceLink.h"

namespace
{
// The interface link is the on switch: without one the manager reports itself as not enabled, and
// both start and stop answer false.
class omOMAPIManager : public CKrOMAPIManager
{
public:
  bool InitOmApi() override;
  bool UninitOmApi() override;
  bool IsOmApiEnabled() override { return getOmInterfaceX() != nullptr; }
  // Yes while an add-in runs the command as part of its own step.
  bool fCKrEditorReactorImpl_commandWillStart_SkipUndoRecording(OdEdCommand*, CKrDocument* document) override
  {
    // The link and the application object must both be there before the application is asked about
    // this document; otherwise the answer is no.
    omApplication_o* application = omApplication_o::GetOmApplication();
    return getOmInterfaceX() != nullptr && application != nullptr && application->SkipsUndoFor(document);
  }
  bool fCKrStartupSwitches_GetValue_SetActivexMode() override { return getOmInterfaceX() != nullptr; }
  bool fCKrCommandOpenOm_processDllFile(const CKrString& path) override;
};

bool omOMAPIManager::InitOmApi()
{
  // Refuses when there is no link or an application object already exists, so a second start
  // without a stop in between changes nothing.
  if (getOmInterfaceX() == nullptr || omApplication_o::GetOmApplication() != nullptr)
    return false;
  omApplication_o* application = omApplication_o::CreateOmApp_o();
  connectToInterface();
  if (!application->addinsListed()) {
    // Message collecting spans both the listing and the loading of the add-ins, so it is switched
    // off only after the load.
    omAddinMgr& addins = application->addinManager();
    addins.setCollectMessages(true);
    addins.generateAddinList();
    application->setAddinsListed();
    addins.loadAddins();
    addins.setCollectMessages(false);
  }
  return true;
}

bool omOMAPIManager::UninitOmApi()
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  if (getOmInterfaceX() == nullptr || application == nullptr)
    return false;
  // The order matters: the sink is notified while the add-ins are still loaded, the add-ins go
  // while the application object still exists, and that object is deleted last.
  if (omApplicationEvents* sink = application->eventSink())
    sink->DestroyNotify();
  application->addinManager().unloadAddins();
  // The sink lives in the interface library's root: it goes with the bridge.
  application->UnRegisterEvents(nullptr);
  disconnectInterface();
  omApplication_o::DeleteOmApp_o();
  return true;
}

bool omOMAPIManager::fCKrCommandOpenOm_processDllFile(const CKrString& path)
{
  omApplication_o* application = omApplication_o::GetOmApplication();
  return application != nullptr && application->addinManager().openDllFile(path.toQString());
}
}

class omApiModule : public OdRxModule
{
public:
  void initApp() override
  {
    if (m_manager != nullptr)
      return;
    m_manager = new omOMAPIManager;
    SetKrOMAPIManager(m_manager);
  }
  void uninitApp() override
  {
    if (m_manager == nullptr)
      return;
    // Clears the host's pointer only if it still names this manager, and does so before the
    // delete, so that the host is not left with a dangling pointer.
    if (GetKrOMAPIManager() == m_manager)
      SetKrOMAPIManager(nullptr);
    delete m_manager;
    m_manager = nullptr;
  }

private:
  omOMAPIManager* m_manager = nullptr;
};

ODRX_DEFINE_DYNAMIC_MODULE(omApiModule)
