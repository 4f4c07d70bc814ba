// The document object: construction with its window, attaching and
// detaching its drawing, and its reactions to changes of the drawing.
#include "documents/KrDocumentImpl.h"

#include "documents/KrDocumentManagerImpl.h"
#include "documents/KrDocumentWindowFactory.h"
#include "documents/KrRefEditHistory.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <kit/DbViewport.h>
#include <kit/RxDictionary.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace
{
// The number of command-line lines a document keeps.
int outputLineLimit()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CKrPreferencesSystem* system = preferences ? preferences->System() : nullptr;
  if (!system)
    return 100;
  return std::min(4096, std::max(25, system->GetOutputMaxLineCount()));
}

CKrDocumentManager* documentManager()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

// The manager tells its reactors when this document is the one it holds for the drawing.
void fireDatabaseEvent(CKrDocumentImpl* document, const OdSmartPtr<CKrDatabase>& database, bool attached)
{
  auto* manager = dynamic_cast<CKrDocumentManagerImpl*>(documentManager());
  if (!manager || manager->GetKrDocument(database.get()) != document)
    return;
  if (attached)
    manager->Fire_DatabaseAttached(document);
  else
    manager->Fire_DatabaseDetached(document);
}
} // namespace

namespace
{
CKrDocumentImplClass* s_pDocumentClass = nullptr;
}

OdRxClass* CKrDocumentImpl::desc() { return s_pDocumentClass; }

OdRxClass* CKrDocumentImpl::isA() const { return s_pDocumentClass ? s_pDocumentClass : CKrDocument::isA(); }

OdRxObject* CKrDocumentImpl::queryX(const OdRxClass* pClass) const
{
  if (pClass && pClass == s_pDocumentClass)
  {
    auto* self = const_cast<CKrDocumentImpl*>(this);
    self->addRef();
    return self;
  }
  return CKrDocument::queryX(pClass);
}

void CKrDocumentImpl::rxInit()
{
  if (s_pDocumentClass)
    return;
  s_pDocumentClass = new CKrDocumentImplClass();
  odrxClassDictionary()->putAt(s_pDocumentClass->name(), s_pDocumentClass);
}

void CKrDocumentImpl::rxUninit()
{
  if (!s_pDocumentClass)
    return;
  odrxClassDictionary()->remove(s_pDocumentClass->name());
  delete s_pDocumentClass;
  s_pDocumentClass = nullptr;
}

OdSmartPtr<CKrDocumentImpl> CKrDocumentImpl::createObject()
{
  return OdRxObjectImpl<CKrDocumentImpl>::createObject();
}

CKrDocumentImpl::CKrDocumentImpl()
{
  m_pWindow = KrCreateDocumentWindow(this);
  m_outputContent.setMaximumBlockCount(outputLineLimit());
  // Windows of documents closed before this one go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CKrDocumentImpl::~CKrDocumentImpl()
{
  if (m_pWindow)
  {
    m_pWindow->SetDocument(nullptr);
    if (QWidget* widget = m_pWindow->GetQWidget())
      widget->deleteLater();
    else
      delete m_pWindow;
    m_pWindow = nullptr;
  }
  if (!m_pKrDatabase.isNull())
    DetachDatabase();
}

CKrString CKrDocumentImpl::GetCommandWindowHistory() const { return CKrString(m_outputContent.toPlainText()); }

QWidget* CKrDocumentImpl::GetOverallWindow() { return m_pWindow ? m_pWindow->GetOverallWindow() : nullptr; }

const QWidget* CKrDocumentImpl::GetOverallWindow() const
{
  return m_pWindow ? m_pWindow->GetOverallWindow() : nullptr;
}

WId CKrDocumentImpl::GetOverallWindowHandle() const
{
  const QWidget* widget = GetOverallWindow();
  return widget ? widget->winId() : WId(0);
}

QWidget* CKrDocumentImpl::GetDocumentWindow() { return m_pWindow ? m_pWindow->GetQWidget() : nullptr; }

const QWidget* CKrDocumentImpl::GetDocumentWindow() const { return m_pWindow ? m_pWindow->GetQWidget() : nullptr; }

WId CKrDocumentImpl::GetDocumentWindowHandle() const
{
  const QWidget* widget = GetDocumentWindow();
  return widget ? widget->winId() : WId(0);
}

void CKrDocumentImpl::Redraw()
{
  if (QWidget* canvas = GetOverallWindow())
    canvas->update();
}

bool CKrDocumentImpl::IsRefeditActive() const
{
  if (m_pKrDatabase.isNull())
    return false;
  CKrDatabaseHistory* histories = m_pKrDatabase->GetDatabaseHistory();
  const CKrRefEditHistory* refEdits =
      histories ? dynamic_cast<const CKrRefEditHistory*>(histories->Get(L"REFEDIT")) : nullptr;
  return refEdits && !refEdits->GetREFEDITNAME().isEmpty();
}

void CKrDocumentImpl::AttachDatabase(OdSmartPtr<CKrDatabase> database)
{
  DetachDatabase();
  if (database.isNull())
    return;
  m_pKrDatabase = database;
  database->addReactor(&m_databaseReactor);
  if (m_pWindow)
    m_pWindow->UpdateLayoutTabs();
  fireDatabaseEvent(this, database, true);
  database->setDBMOD(0);
}

void CKrDocumentImpl::DetachDatabase()
{
  if (m_pKrDatabase.isNull())
    return;
  fireDatabaseEvent(this, m_pKrDatabase, false);
  m_pKrDatabase->removeReactor(&m_databaseReactor);
  DoDetach();
}

void CKrDocumentImpl::DoDetach() { m_pKrDatabase.release(); }

void CKrDocumentImpl::OnDestroy()
{
  DetachDatabase();
  m_destroyed = true;
}

void CKrDocumentImpl::AddDBMOD(short bits)
{
  if (m_pKrDatabase.isNull())
    return;
  const short value = m_pKrDatabase->getDBMOD();
  if ((value & bits) != bits)
    m_pKrDatabase->setDBMOD(short(value | bits));
}

void CKrDocumentDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject* pObject)
{
  if (!pObject || pObject->isErased())
    return;
  if (OdDbViewport::cast(pObject).get())
    m_pDocument->AddDBMOD(CKrDocumentImpl::kModViewport);
  m_pDocument->AddDBMOD(CKrDocumentImpl::kModObject);
}

void CKrDocumentDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject*, bool)
{
  m_pDocument->AddDBMOD(CKrDocumentImpl::kModObject);
}

void CKrDocumentDatabaseReactor::headerSysVarChanged(const OdDbDatabase*, const OdString&)
{
  m_pDocument->AddDBMOD(CKrDocumentImpl::kModHeader);
}

CKrDocumentImpl* ACTIVE_DOCUMENTIMPL() { return static_cast<CKrDocumentImpl*>(ACTIVE_DOCUMENT()); }
