// The host application services: construction, files, product texts, undo,
// progress and the hub's services the kit reaches through this object.
#include "KrHostAppServicesImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUndoController.h>

#include <kit/OdError.h>
#include <kit/RxDictionary.h>
#include <kit/RxSystemServices.h>

namespace
{
// Bit of DEBUGMODE: undo data is kept in a file.
const int kDebugFileUndo = 0x80000;

// Shown by warning(const OdError&) when the AecBase extension reports status 1.
const wchar_t kEarlierAecObjects[] =
    L"This drawing contains earlier version objects of an architectural, building, land development, civil "
    L"engineering or mapping product.\n\nSaving this drawing will upgrade any AEC objects to the current version "
    L"which is incompatible with earlier versions. If you plan to edit this drawing, please keep it in mind.";

// Finds a class by its registered name, or null when it is not registered, is not a class, or does
// not derive from base. Callers take null as the sign to use the kit's own class, so a module that
// is not loaded does not stop them.
OdRxClass* registeredClass(const wchar_t* name, const OdRxClass* base)
{
  OdRxObjectPtr entry = odrxClassDictionary()->getAt(OdString(name));
  OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
  return cls && cls->isDerivedFrom(base) ? cls : nullptr;
}
}

// Prepares the variables and then the hatch patterns. The order matters: SetVariablesDefault runs
// after the kit's values are copied, so whatever it sets stands over them.
CKrHostAppServicesImpl::CKrHostAppServicesImpl()
{
  // The kit's registry variables start where the kit's own copies stand.
#define KR_KIT_START_VALUE(NAME, TYPE, ID, RO) m_var_##NAME.m_value = OdDbHostAppServices::m_##NAME;
  KR_SYSVARS_KIT(KR_KIT_START_VALUE)
#undef KR_KIT_START_VALUE
  SetVariablesDefault();
  m_patternManager = OdHatchPatternManager::createObject();
  // The finder captures this object, so it must not be called once these services are gone.
  m_patternManager->setFileFinder(
      [this](const OdString& fileName, OdDb::MeasurementValue) {
        // The kit asks for its predefined patterns by its own file names;
        // the program ships them under its own.
        OdString name = fileName;
        // iCompare gives 0 for equal names whatever their case, hence the negation: ACAD.PAT is
        // looked up as ombrel.pat. Other names pass unchanged.
        if (!name.iCompare(L"acad.pat"))
          name = L"ombrel.pat";
        else if (!name.iCompare(L"acadiso.pat"))
          name = L"ombreliso.pat";
        return findFile(name, nullptr, kPatternFile);
      });
  // Hatches look their patterns up by name through the kit's manager.
  odDbSetHatchPatternManager(m_patternManager.get());
}

CKrHostAppServicesImpl::~CKrHostAppServicesImpl()
{
  // The manager's finder calls back into these services.
  odDbSetHatchPatternManager(nullptr);
}

// With a hub its answer is final, even an empty one; the kit's own search serves only when there
// is no hub.
OdString CKrHostAppServicesImpl::findFile(const OdString& fileName, const OdRxObject* pHintObject, FindFileHint hint)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    return hub->FindFile(CKrString(fileName), true, pHintObject, int(hint)).toOdString();
  return OdDbHostAppServices::findFile(fileName, pHintObject, hint);
}

void CKrHostAppServicesImpl::warning(const char* warnVisGroup, const OdString& message)
{
  if (OdRxSystemServices* system = odSystemServices())
    system->warning(warnVisGroup, message);
}

// One meter, a member of this object, is shared by all callers. They must not delete it, and a
// nested operation drives the same meter as the outer one.
OdDbHostAppProgressMeter* CKrHostAppServicesImpl::newProgressMeter() { return &m_progressor; }

void CKrHostAppServicesImpl::releaseProgressMeter(OdDbHostAppProgressMeter* pMeter)
{
  // Releasing only stops the meter, because it stays owned by these services.
  if (pMeter)
    pMeter->stop();
}

const OdString CKrHostAppServicesImpl::program()
{
  CKrResources* resources = GetKrResources();
  return resources ? resources->GetProductName().toOdString() : OdDbHostAppServices::program();
}

const OdString CKrHostAppServicesImpl::product()
{
  CKrResources* resources = GetKrResources();
  return resources ? resources->GetProductName().toOdString() : OdDbHostAppServices::product();
}

const OdString CKrHostAppServicesImpl::companyName()
{
  CKrResources* resources = GetKrResources();
  return resources ? resources->GetCompanyName().toOdString() : OdDbHostAppServices::companyName();
}

// Makes the controller from the class registered for the chosen way of storing undo data. If that
// class is not registered, or its object is not of the program's kind, the kit's default
// controller is used.
OdDbUndoControllerPtr CKrHostAppServicesImpl::newUndoController()
{
  const bool inFile = (getDEBUGMODE() & kDebugFileUndo) != 0;
  OdRxClass* cls = registeredClass(inFile ? L"CXeUndoControllerImpl" : L"CKrUndoControllerImpl",
                                   OdDbUndoController::desc());
  OdRxObjectPtr object = cls ? cls->create() : OdRxObjectPtr();
  if (CKrUndoController* controller = dynamic_cast<CKrUndoController*>(object.get()))
  {
    controller->EnablePermanentUndo(inFile);
    // The new pointer takes a reference of its own, so the controller survives when the local
    // object goes.
    return OdDbUndoControllerPtr(controller);
  }
  return OdDbHostAppServices::newUndoController();
}

// Decides the class of the databases the kit creates. The casts to the program's own database
// classes rely on it; with the kit's class as fallback they give null, and the steps that depend
// on them are skipped.
OdRxClass* CKrHostAppServicesImpl::databaseClass() const
{
  if (OdRxClass* cls = registeredClass(L"CKrDatabaseImpl", OdDbDatabase::desc()))
    return cls;
  return OdDbHostAppServices::databaseClass();
}

bool CKrHostAppServicesImpl::doFullCRCCheck() { return false; }

OdHatchPatternManager* CKrHostAppServicesImpl::patternManager() { return m_patternManager.get(); }

bool CKrHostAppServicesImpl::getPassword(const OdString& dwgName, bool isXref, OdString& password)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrString text;
  // The password is written only on success; without a hub, or when none is given, the caller's
  // string stays as it was.
  if (!hub || !hub->GetPassword(CKrString(dwgName), isXref, text))
    return false;
  password = text.toOdString();
  return true;
}

void CKrHostAppServicesImpl::auditPrintReport(OdDbAuditInfo* auditInfo, const OdString& text, int) const
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->AuditPrintReport(auditInfo, CKrString(text));
}

// Errors of the AecBase extension are dealt with here: status 1 shows the long text, and any other
// status is dropped in silence. Every other error goes on to the system's warning with its
// description.
void CKrHostAppServicesImpl::warning(const OdError& error)
{
  // The code is tested first, and the cast still has to succeed before the extension's name can be
  // read. An error that fails either test is reported in the ordinary way.
  if (error.code() == eTxError)
    if (const auto* extension = dynamic_cast<const OdError_TxError*>(&error))
      if (extension->extensionName().iCompare(L"AecBase") == 0)
      {
        if (extension->status() == 1)
          OdDbBaseHostAppServices::warning(OdString(kEarlierAecObjects));
        return;
      }
  warning(nullptr, error.description());
}

// No variable is allowed by name for an input mode of its own, and names
// stand for themselves: nothing consults the alias maps.
bool CKrHostAppServicesImpl::isSysVarAllowed(const CKrString&, InputMode) { return false; }
CKrString CKrHostAppServicesImpl::getRawName(const CKrString& name) { return name; }
CKrString CKrHostAppServicesImpl::getOmName(const CKrString& name) { return name; }
CKrString CKrHostAppServicesImpl::translateAlias(const CKrString& name) { return name; }
