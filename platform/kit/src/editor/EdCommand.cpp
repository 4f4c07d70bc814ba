#include <kit/EdCommand.h>
#include <kit/EdCommandContext.h>
#include <kit/EdLispEngineReactor.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdCommand, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdCommandContext, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdLispEngineReactor, OdRxObject)

OdString OdEdCommand::localName() const { return globalName(); }
OdUInt32 OdEdCommand::flags() const { return 0; }
OdRxModule* OdEdCommand::module() const { return nullptr; }

OdEdFunctionIO* OdEdCommandContext::funcIO() { return nullptr; }

void OdEdCommandContext::setArbitraryData(const OdString& appName, OdRxObject* pDataObj)
{
  if (pDataObj)
    m_arbitraryData[appName.str()] = OdRxObjectPtr(pDataObj);
  else
    m_arbitraryData.erase(appName.str());
}

OdRxObjectPtr OdEdCommandContext::arbitraryData(const OdString& appName) const
{
  auto it = m_arbitraryData.find(appName.str());
  return it == m_arbitraryData.end() ? OdRxObjectPtr() : it->second;
}

void OdEdLispEngineReactor::lispWillStart(OdEdCommandContext*, const OdString&) {}
void OdEdLispEngineReactor::lispEnded(OdEdCommandContext*) {}
void OdEdLispEngineReactor::lispCancelled(OdEdCommandContext*) {}
