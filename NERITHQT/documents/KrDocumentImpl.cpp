// The document object: construction with its window, attaching and
// detaching its drawing, and its reactions to changes of the drawing.
#include "documents/KrDocumentImpl.h"
#include "documents/KrDatabaseImpl.h"

#include "documents/KrDocumentManagerImpl.h"
#include "documents/KrDocumentWindowFactory.h"
#include "histories/KrRefEditHistory.h"
#include "documents/KrThumbnails.h"

#include <maker/KrCommandsBase.h>
#include <maker/KrDisplayDeviceImpl.h>
#include <maker/KrExport.h>
#include <maker/KrSelectionSetObject.h>

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrInputContextReactor.h>
#include <kernel/KrInputPointManager.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRasterImage.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <kit/DbDimStyleTable.h>
#include <kit/DbEntity.h>
#include <kit/DbHeaderVars.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbViewport.h>
#include <kit/GiTextStyle.h>
#include <kit/RxDictionary.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QSize>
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

// The size the display device starts with: the document window's, or the
// canvas's once it shows.
QSize displaySize(CKrDocumentImpl* document)
{
  const QWidget* canvas = document->GetOverallWindow();
  if (canvas && canvas->isVisible())
    return canvas->size();
  const QWidget* window = document->GetDocumentWindow();
  return window ? window->size() : QSize(0, 0);
}

// The picture as a layout keeps it: PNG bytes of a raster image of the hub.
bool previewData(const QImage& picture, OdBinaryData& data)
{
  CKrSystemServices* hub = GetKrSystemServices();
  OdSmartPtr<OdGiRasterImage> raster = hub ? hub->CreateRasterImage() : OdSmartPtr<OdGiRasterImage>();
  CKrRasterImage* image = dynamic_cast<CKrRasterImage*>(raster.get());
  if (!image)
    return false;
  const int kAsGiven = 4;
  image->SetImage(picture, kAsGiven);
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image->GetImage().save(&buffer, "PNG"))
    return false;
  data.resize(OdBinaryData::size_type(png.size()));
  std::copy(png.cbegin(), png.cend(), data.begin());
  return true;
}

void writeMessage(const char* text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(CKrString(QCoreApplication::translate("CKrDocumentImpl", text)), nullptr);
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

namespace
{
CKrDocumentImpl::UserIOFactory g_userIOFactory = nullptr;
CKrDocumentImpl::APIFactory g_apiFactory;
CKrDocumentImpl::ActionRecorderFactory g_recorderFactory = nullptr;

void bindAPI(CKrAPI* api, CKrDocumentImpl* document)
{
  if (api && g_apiFactory.bind)
    g_apiFactory.bind(api, document);
}
} // namespace

void CKrDocumentImpl::SetUserIOFactory(UserIOFactory factory) { g_userIOFactory = factory; }

void CKrDocumentImpl::SetAPIFactory(const APIFactory& factory) { g_apiFactory = factory; }

void CKrDocumentImpl::SetActionRecorderFactory(ActionRecorderFactory factory) { g_recorderFactory = factory; }

void CKrDocumentImpl::ReportEntityEvent(int mode, const OdDbObjectId& id)
{
  if (m_pAPI && g_apiFactory.entityEvent)
    g_apiFactory.entityEvent(m_pAPI.get(), mode, id);
}

CKrDocumentImpl::CKrDocumentImpl()
{
  m_pWindow = KrCreateDocumentWindow(this);
  if (g_userIOFactory)
  {
    m_pUserIO.reset(g_userIOFactory(this));
    m_pInputPoints = dynamic_cast<CKrInputPointManager*>(m_pUserIO.get());
  }
  if (g_apiFactory.create)
    m_pAPI.reset(g_apiFactory.create(this));
  bindAPI(m_pAPI.get(), this);
  if (g_recorderFactory)
    m_pRecorder.reset(g_recorderFactory(this));
  // Command processing: the history (also a listener of the prompts) and the script engine.
  const CKrCommandProcessingFactory& commands = KrGetCommandProcessingFactory();
  if (commands.history)
    m_pHistory.reset(commands.history(this));
  if (commands.scriptEngine)
    m_pScriptEngine.reset(commands.scriptEngine(this));
  if (commands.lispHost)
    m_pLISPHost.reset(commands.lispHost(this));
  if (auto* listener = dynamic_cast<CKrInputContextReactor*>(m_pHistory.get()))
    if (m_pInputPoints)
      m_pInputPoints->AddInputContextReactor(listener);
  if (m_pInputPoints)
    m_pInputPoints->AddInputContextReactor(&m_quiescentReactor);
  m_outputContent.setMaximumBlockCount(outputLineLimit());
  // Output is never undone: without the undo stack the text of the lines cut
  // at the limit is given back, instead of every line being kept for ever.
  m_outputContent.setUndoRedoEnabled(false);
  // Windows of documents closed before this one go now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CKrDocumentImpl::~CKrDocumentImpl()
{
  if (m_pLISPHost)
    m_pLISPHost->UninitializeLISP();
  m_pLISPHost.reset();
  bindAPI(m_pAPI.get(), nullptr);
  m_pAPI.reset();
  m_pRecorder.reset();
  if (m_pInputPoints)
    m_pInputPoints->RemoveInputContextReactor(&m_quiescentReactor);
  m_pInputPoints = nullptr;
  m_pUserIO.reset();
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
  destroyDisplayDevice();
  // A document that was never destroyed properly still leaves the layouts.
  unregisterLayoutReactor();
}

void CKrDocumentImpl::unregisterLayoutReactor()
{
  if (m_pLayoutManager)
    m_pLayoutManager->removeReactor(&m_layoutReactor);
  m_pLayoutManager = nullptr;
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

CKrView* CKrDocumentImpl::GetActiveKrView()
{
  return m_pKrDisplayDevice ? m_pKrDisplayDevice->GetActiveView() : nullptr;
}

const CKrView* CKrDocumentImpl::GetActiveKrView() const
{
  return m_pKrDisplayDevice ? m_pKrDisplayDevice->GetActiveView() : nullptr;
}

void CKrDocumentImpl::Redraw()
{
  if (m_pKrDisplayDevice)
    m_pKrDisplayDevice->Redraw();
}

void CKrDocumentImpl::ShrinkMemory()
{
  if (m_pKrDisplayDevice)
    m_pKrDisplayDevice->ShrinkMemory();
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

void CKrDocumentQuiescentReactor::BeginQuiescentState(CKrUserIO*) { m_pDocument->BeginQuiescentState(); }

void CKrDocumentImpl::BeginQuiescentState()
{
  if (m_pWindow && !m_pKrDatabase.isNull())
    m_pWindow->UpdateLayoutTabs();
}

void CKrDocumentImpl::AttachDatabase(OdSmartPtr<CKrDatabase> database)
{
  DetachDatabase();
  if (database.isNull())
    return;
  m_pKrDatabase = database;
  m_pMainSelectionSet.reset(new CKrMainSelectionSet(this));
  m_pWorkingSelectionSet.reset(new CKrWorkingSelectionSet(this));
  database->addReactor(&m_databaseReactor);
  if (m_pWindow)
    m_pWindow->UpdateLayoutTabs();
  makeDisplayDevice();
  preloadTextStyles();
  sizeDisplayDevice();
  bindAPI(m_pAPI.get(), this);
  if (m_pLISPHost)
    m_pLISPHost->InitializeLISP(GetKrAPI());
  // Reactors may register functions with the drawing's interpreter: it is ready now.
  fireDatabaseEvent(this, database, true);
  if (m_pRecorder)
    m_pRecorder->Resume();
  database->setDBMOD(0);
}

void CKrDocumentImpl::DetachDatabase()
{
  if (m_pKrDatabase.isNull())
    return;
  // A recording lets go of the drawing that goes and follows the next one.
  if (m_pRecorder)
    m_pRecorder->Pause();
  fireDatabaseEvent(this, m_pKrDatabase, false);
  bindAPI(m_pAPI.get(), nullptr);
  if (m_pUserIO)
    m_pUserIO->FinalRelease();
  m_pMainSelectionSet.reset();
  m_pWorkingSelectionSet.reset();
  destroyDisplayDevice();
  m_pKrDatabase->removeReactor(&m_databaseReactor);
  DoDetach();
}

void CKrDocumentImpl::destroyDisplayDevice()
{
  if (!m_pKrDisplayDevice)
    return;
  m_pKrDisplayDevice->LeaveLayout();
  m_pKrDisplayDevice->RemoveReactor(this);
  delete m_pKrDisplayDevice;
  m_pKrDisplayDevice = nullptr;
}

void CKrDocumentImpl::makeDisplayDevice()
{
  // A drawing dropped without detaching (DoDetach) left its device.
  destroyDisplayDevice();
  auto* device = new CKrDisplayDeviceImpl(this);
  device->Bind(m_pWindow ? m_pWindow->GetDisplayContext() : nullptr);
  m_pKrDisplayDevice = device;
  device->AddReactor(this);
}

void CKrDocumentImpl::sizeDisplayDevice()
{
  CKrDisplayDevice* device = m_pKrDisplayDevice;
  const QSize size = displaySize(this);
  device->SetDeviceRect(QPoint(0, size.height()), QPoint(size.width(), 0));
  device->ShowLayout(m_pKrDatabase->currentLayoutId());
  device->Invalidate(true);
  device->OnSize(size.width(), size.height(), true);
}

void CKrDocumentImpl::preloadTextStyles()
{
  // Fonts are looked up through the drawing's host services; a record that
  // does not open is passed over and a missing font is left to the view.
  OdDbObjectPtr object = m_pKrDatabase->getTextStyleTableId().openObject();
  const OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(object.get());
  if (table.isNull())
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbObjectPtr recordObject = it->getRecordId().openObject();
    const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(recordObject.get());
    if (record.isNull())
      continue;
    OdGiTextStyle style;
    giFromDbTextStyle(record.get(), style);
    style.loadStyleRec(m_pKrDatabase.get());
  }
}

void CKrDocumentImpl::DoDetach() { m_pKrDatabase.release(); }

void CKrDocumentImpl::OnCreate()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* services = hub ? hub->GetHostAppServices() : nullptr;
  unregisterLayoutReactor();
  m_pLayoutManager = services ? services->layoutManager() : nullptr;
  if (m_pLayoutManager)
    m_pLayoutManager->addReactor(&m_layoutReactor);
}

void CKrDocumentImpl::OnDestroy()
{
  m_commandContext.SetMultipleActive(false);
  unregisterLayoutReactor();
  // The drawing's command history goes to its log file as it closes.
  if (!m_pKrDatabase.isNull())
    SaveHistory(this, CKrString(QDir::toNativeSeparators(CKrString(m_pKrDatabase->getLOGFILENAME()).toQString())));
  DetachDatabase();
  if (auto* listener = dynamic_cast<CKrInputContextReactor*>(m_pHistory.get()))
    if (m_pInputPoints)
      m_pInputPoints->RemoveInputContextReactor(listener);
  if (m_pHistory)
    m_pHistory->Clear();
  m_destroyed = true;
}

void CKrDocumentImpl::UpdateThumbNail(const OdDbObjectId& layoutId)
{
  enum { kModel = 1, kSheets = 4 };
  if (m_pKrDatabase.isNull() || !m_pKrDisplayDevice || layoutId.database() != m_pKrDatabase.get())
    return;
  const OdInt16 flags = m_pKrDatabase->getUPDATETHUMBNAIL();
  if (flags == 0)
    return;
  OdDbObjectPtr object = layoutId.openObject();
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  if (layout.isNull())
    return;
  const bool model = layout->getBlockTableRecordId() == m_pKrDatabase->getModelSpaceId();
  if (!(flags & (model ? kModel : kSheets)))
    return;

  QImage view;
  if (!m_pKrDisplayDevice->CaptureImage(view) || view.isNull())
    return;
  const QImage picture = ProcessImage(this, view, layoutId)
                             .scaled(256, 256, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  OdBinaryData data;
  if (!previewData(picture, data))
    return;

  // The layout's change is no edit of the drawing: a save that asks for a
  // thumbnail leaves the drawing unmodified.
  const short modified = m_pKrDatabase->getDBMOD();
  object.release();
  layout->upgradeOpen();
  layout->setPreviewImage(data);
  layout.release();
  if (m_pKrDatabase->getDBMOD() != modified)
    m_pKrDatabase->setDBMOD(modified);
}

void CKrDocumentImpl::AddDBMOD(short bits)
{
  if (m_pKrDatabase.isNull())
    return;
  const short value = m_pKrDatabase->getDBMOD();
  if ((value & bits) != bits)
    m_pKrDatabase->setDBMOD(short(value | bits));
}

void CKrDocumentDatabaseReactor::objectAppended(const OdDbDatabase*, const OdDbObject* pObject)
{
  if (pObject && OdDbEntity::cast(pObject).get())
    m_pDocument->ReportEntityEvent(4, pObject->objectId());
}

void CKrDocumentDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject* pObject)
{
  if (!pObject || pObject->isErased())
    return;
  if (OdDbEntity::cast(pObject).get())
  {
    if (OdDbViewport::cast(pObject).get())
      m_pDocument->AddDBMOD(CKrDocumentImpl::kModViewport);
    m_pDocument->ReportEntityEvent(1, pObject->objectId());
  }
  m_pDocument->AddDBMOD(CKrDocumentImpl::kModObject);
  if (CKrAPI* api = KRAPI())
    api->zpti_notify(9, nullptr);
}

namespace
{
// The selection set's removal flag for erased objects.
const int kRemoveErased = 0x10;
} // namespace

void CKrDocumentDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject* pObject, bool erased)
{
  m_pDocument->AddDBMOD(CKrDocumentImpl::kModObject);
  if (!erased || !pObject || !OdDbEntity::cast(pObject).get())
    return;
  m_pDocument->ReportEntityEvent(2, pObject->objectId());
  // An erased entity leaves the pick-first set.
  auto* selected = dynamic_cast<CKrSelectionSetImpl*>(m_pDocument->GetKrMainSelectionSet());
  if (selected && selected->Contains(pObject->objectId()))
    selected->Remove(kRemoveErased, nullptr, false);
}

namespace
{
// The header's dimension variables take the values of the current dimension style.
void copyCurrentDimStyle(CKrDatabase* database)
{
  OdDbObjectPtr object = database->getDIMSTYLE().openObject();
  const OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(object.get());
  if (style.isNull())
    return;
#define KR_STYLE_TO_HEADER(NAME, getter, Setter) \
  if (database->getter() != style->getter())     \
    database->set##Setter(style->getter());
  ODDB_HEADER_DIM_VARS(KR_STYLE_TO_HEADER)
#undef KR_STYLE_TO_HEADER
}
} // namespace

void CKrDocumentDatabaseReactor::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
  // The user timer restarts whenever the drawing becomes active: a clock, not a change.
  if (name.iCompare(L"TDUSRTIMER") != 0)
    m_pDocument->AddDBMOD(CKrDocumentImpl::kModHeader);
  if (name.iCompare(L"TILEMODE") == 0)
    if (CKrDatabaseImpl* database = dynamic_cast<CKrDatabaseImpl*>(m_pDocument->GetKrDatabase().get()))
      database->FollowTileMode();
  // Undo puts the header's own values back itself.
  const OdSmartPtr<CKrDatabase> database = m_pDocument->GetKrDatabase();
  if (name == L"DIMSTYLE" && !database.isNull() && !database->isUndoing())
    copyCurrentDimStyle(database.get());
  m_pDocument->OnDisplayVariableChanged(name);
}

void CKrDocumentImpl::OnDisplayVariableChanged(const OdString& name)
{
  CKrDisplayDevice* device = m_pKrDisplayDevice;
  if (name == L"GRIDMODE" || name == L"CVPORT")
  {
    if (device)
      device->UpdateView();
  }
  else if (name == L"LWDISPLAY" || name == L"LWDISPSCALE")
  {
    if (device)
      device->RefreshGraphics();
  }
  else if (name == L"LTSCALE")
  {
    const bool regenerate = !m_pKrDatabase.isNull() && m_pKrDatabase->getREGENMODE();
    writeMessage(regenerate ? QT_TRANSLATE_NOOP("CKrDocumentImpl", "Rebuilding model.")
                            : QT_TRANSLATE_NOOP("CKrDocumentImpl", "Rebuild queued."));
    if (regenerate && device)
      device->RefreshGraphics();
  }
}

bool CKrDocumentLayoutReactor::isOwn(const OdDbObjectId& layoutId) const
{
  const OdSmartPtr<CKrDatabase> database = m_pDocument->GetKrDatabase();
  return !database.isNull() && layoutId.database() == database.get();
}

void CKrDocumentLayoutReactor::layoutToBeDeactivated(const OdString&, const OdDbObjectId& layoutId)
{
  enum { kOnLeaving = 8 };
  if (!isOwn(layoutId))
    return;
  // What was picked in the layout left is no longer shown.
  if (CKrSelectionSet* selected = m_pDocument->GetKrMainSelectionSet())
    selected->Clear();
  CKrDisplayDevice* device = m_pDocument->GetKrDisplayDevice();
  if (!device)
    return;
  if (m_pDocument->GetKrDatabase()->getUPDATETHUMBNAIL() & kOnLeaving)
    m_pDocument->UpdateThumbNail(layoutId);
  device->LeaveLayout();
}

void CKrDocumentLayoutReactor::layoutSwitched(const OdString& layoutName, const OdDbObjectId& layoutId)
{
  if (!isOwn(layoutId))
    return;
  // A sheet that cannot be readied is not shown.
  int result = kKrResultNormal;
  CKrLayoutControl::FixEmptyLayout(layoutName, m_pDocument->GetKrDatabase().get(), true, &result);
  CKrDisplayDevice* device = m_pDocument->GetKrDisplayDevice();
  if (result != kKrResultNormal || !device)
    return;
  // An id that is no layout shows the drawing's current layout.
  OdDbObjectPtr object = layoutId.openObject();
  device->ShowLayout(OdDbLayout::cast(object.get()).get() ? layoutId
                                                          : m_pDocument->GetKrDatabase()->currentLayoutId());
  device->UpdateView();
}

void CKrDocumentLayoutReactor::layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId&)
{
  std::map<OdString, OdString>& sheets = CKrPlotSettingsBase_sheet2plotsettings();
  const auto entry = sheets.find(oldName);
  if (entry == sheets.end() || !CKrPlotSettingsBase_isCopyPlotSettingsEnabled())
    return;
  const OdString settings = entry->second;
  sheets.erase(entry);
  sheets[newName] = settings;
  CKrPlotSettingsBase_update();
  CKrPlotSettingsBase_save();
}

CKrDocumentImpl* ACTIVE_DOCUMENTIMPL() { return static_cast<CKrDocumentImpl*>(ACTIVE_DOCUMENT()); }

bool IsExtentsValid(CKrDatabase* database)
{
  if (!database)
    return false;
  const OdGePoint3d low = database->getEXTMIN();
  const OdGePoint3d high = database->getEXTMAX();
  return low.x <= high.x && low.y <= high.y && low.z <= high.z;
}

CKrSelectionSet* CKrDocumentImpl::CreateSelectionSet(bool, bool nestedEntSelect)
{
  return new CKrSelectionSetObject(this, nestedEntSelect);
}
