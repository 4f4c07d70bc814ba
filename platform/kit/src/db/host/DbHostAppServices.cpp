// The host services of drawing databases: making, reading and recovering
// databases, and the warnings about objects and errors.
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDatabaseReactor.h>
#include <kit/DbHostAppServices.h>
#include <kit/HatchPatternManager.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include "dxf/file/DxfFileState.h"

#include <filesystem>
#include <set>
#include <system_error>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbHostAppServices, OdDbBaseHostAppServices)

namespace
{
// A meter that runs while a file is read: started with the file's name,
// told of the bytes read by the reader, stopped and given back however the
// read ends.
class ReadMeter
{
public:
  // The meter of an enclosing read is remembered before this one takes its place, so reads can
  // nest. The services may give no meter; the reader's pointer is then null for the length of this
  // read.
  ReadMeter(OdDbHostAppServices* pServices, OdStreamBuf* pStream)
      : m_pServices(pServices), m_pMeter(pServices->newProgressMeter()), m_pOuter(odDxfReadMeter())
  {
    if (m_pMeter)
      m_pMeter->start(pStream->fileName());
    odDxfReadMeter() = m_pMeter;
  }
  ~ReadMeter()
  {
    // The outer meter goes back first, so the reader's pointer no longer names this meter when it
    // is released, even if stop() throws.
    odDxfReadMeter() = m_pOuter;
    if (!m_pMeter)
      return;
    // Destructors are noexcept by default: an exception leaving this one would end the program.
    try
    {
      m_pMeter->stop();
      m_pServices->releaseProgressMeter(m_pMeter);
    }
    catch (...)
    {
      // A failing meter must not hide the outcome of the read.
    }
  }
  // A copy would stop and release the same meter a second time.
  ReadMeter(const ReadMeter&) = delete;
  ReadMeter& operator=(const ReadMeter&) = delete;

private:
  // Not owned; the services must outlive the read, since the destructor gives the meter back to
  // them.
  OdDbHostAppServices* m_pServices;
  OdDbHostAppProgressMeter* m_pMeter;
  OdDbHostAppProgressMeter* m_pOuter; // (of a read this one runs within)
};

// Gives the layout's block its layout when the block has none.
void linkLayoutBlock(OdDbDatabase* pDb, const OdString& layoutName)
{
  // A layout that is missing, or has no block, is passed over silently, so the caller need not
  // check that the name exists.
  const OdDbObjectId layoutId = OdDbDatabaseObjects::findLayoutNamed(pDb, layoutName);
  if (layoutId.isNull())
    return;
  OdDbLayoutPtr layout = layoutId.safeOpenObject();
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  // Only the block's id is needed from here on, so the layout is let go before its block is opened
  // for writing.
  layout.release();
  if (blockId.isNull())
    return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
  if (!block.isNull() && block->getLayoutId().isNull())
    block->setLayoutId(layoutId);
}

OdString quoted(const OdString& text) { return OdString(L"\"") + text + OdString(L"\""); }
} // namespace

// Hears of the death of each database the services made, so that services
// that go first can take themselves out of the rest.
class OdDbHostAppServices::DatabaseLinks : public OdDbDatabaseReactor
{
public:
  // Plain pointers that keep no database alive. goodbye() takes each one out as its database dies,
  // so the destructor of the services meets living databases only.
  std::set<OdDbDatabase*> databases;
  // The cast serves the key type of the set; the pointer is compared, not used to change the
  // database.
  void goodbye(const OdDbDatabase* pDb) override { databases.erase(const_cast<OdDbDatabase*>(pDb)); }
};

// --- The database's side ---

OdDbHostAppServices* OdDbDatabase::appServices() const { return m_pAppServices; }

// Stores the pointer without taking ownership. It may be null, as it is once the services have
// died; the host variables of that database then throw eNotApplicable.
void OdDbDatabase::setAppServices(OdDbHostAppServices* pServices) { m_pAppServices = pServices; }

// --- The services ---

OdDbHostAppServices::OdDbHostAppServices() : m_pLinks(nullptr)
{
  // The records are shared by all services: a later instance finds the first and last variable
  // filed and adds nothing.
  odDbRegisterHostAppVars();
  // detach() hands the smart pointer's reference to the raw member; the release() in the
  // destructor gives it back.
  m_pLinks = OdRxObjectImpl<DatabaseLinks>::createObject().detach();
}

OdDbHostAppServices::~OdDbHostAppServices()
{
  for (OdDbDatabase* pDb : m_pLinks->databases)
  {
    // A database may have been moved to other services since it was made. Its pointer is then left
    // alone, but the reactor added by newDatabase is removed in either case.
    if (pDb->appServices() == this)
      pDb->setAppServices(nullptr);
    pDb->removeReactor(m_pLinks);
  }
  m_pLinks->databases.clear();
  m_pLinks->release();
}

// newDatabase creates its object through this class, so a derived host can have its own kind of
// database made by returning another one.
OdRxClass* OdDbHostAppServices::databaseClass() const { return OdDbDatabase::desc(); }

// The common start of createDatabase, readFile and recoverFile: each of them gets a database
// already tied to these services, watched for its death and given an undo controller.
OdDbDatabasePtr OdDbHostAppServices::newDatabase()
{
  OdRxClass* pClass = databaseClass();
  if (!pClass)
    throw OdError(eNotInitializedYet);
  OdRxObjectPtr object = pClass->create();
  // A class can be registered without being able to create objects; that gets a message of its
  // own, apart from the case of an object that is no database.
  if (object.isNull())
    throw OdError(OdString(L"The database class ") + pClass->name() + OdString(L" makes no objects"),
                  eNotApplicable);
  OdDbDatabasePtr db = OdDbDatabase::cast(object.get());
  if (db.isNull())
    throw OdError_NotThatKindOfClass(object->isA(), OdDbDatabase::desc());
  // The back pointer, the reactor and the entry in the set belong together. Without the reactor
  // the set would keep the pointer of a dead database, and without the entry the database would
  // keep the pointer of dead services.
  db->setAppServices(this);
  db->addReactor(m_pLinks);
  m_pLinks->databases.insert(db.get());
  // A null controller from an override is accepted; the database is then left with the undo
  // controller it has.
  OdDbUndoControllerPtr controller = newUndoController();
  if (!controller.isNull())
    db->setUndoController(controller);
  return db;
}

OdDbDatabasePtr OdDbHostAppServices::createDatabase(bool createDefaultDrawing, OdDb::MeasurementValue measurement)
{
  // Checked before anything is made, since an enumeration can carry a value cast from any integer.
  if (measurement != OdDb::kEnglish && measurement != OdDb::kMetric)
    throw OdError(eInvalidInput);
  OdDbDatabasePtr db = newDatabase();
  odDbHeaderSetDefaults(db, measurement == OdDb::kMetric);
  // Without the default drawing the database has its header defaults but gets no symbol tables or
  // standard objects here.
  if (createDefaultDrawing)
  {
    // The tables come first: createStandardObjects is given the ids of model and paper space, and
    // linkLayoutBlock needs the layouts made after them.
    db->createDefaultSymbolTables();
    OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
    linkLayoutBlock(db, L"Model");
    linkLayoutBlock(db, L"Layout1");
  }
  return db;
}

OdDbDatabasePtr OdDbHostAppServices::readFile(OdStreamBuf* pStream, bool allowCPConversion, bool partialLoad,
                                              const OdString& password)
{
  if (!pStream)
    throw OdError(eNullObjectPointer);
  OdDbDatabasePtr db = newDatabase();
  // Declared after the database, so when the read throws the meter is stopped and released before
  // the database is let go.
  ReadMeter meter(this, pStream);
  db->readFile(pStream, partialLoad, nullptr, password, allowCPConversion, m_readCodePage);
  return db;
}

OdDbDatabasePtr OdDbHostAppServices::recoverFile(OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo,
                                                 const OdString& password)
{
  if (!pStream)
    throw OdError(eNullObjectPointer);
  OdDbAuditInfo localInfo;
  OdDbAuditInfo* pInfo = pAuditInfo ? pAuditInfo : &localInfo;
  // Recovery repairs what it finds, whatever the caller had set; the switch stays on in the
  // caller's object afterwards.
  pInfo->setFixErrors(true);
  OdDbDatabasePtr db = newDatabase();
  pInfo->setDatabase(db);
  ReadMeter meter(this, pStream);
  try
  {
    db->readFile(pStream, false, pInfo, password, false, m_readCodePage);
  }
  catch (...)
  {
    pInfo->setDatabase(nullptr); // the database goes with the error
    throw;
  }
  // After a successful recovery the caller's own info goes on naming the database, so its results
  // can still be related to it; only the local one is detached.
  if (pInfo == &localInfo)
    localInfo.setDatabase(nullptr);
  return db;
}

// Tests the name step by step so that each failure gets a message of its own, then opens the
// stream and leaves the reading to the overload above.
OdDbDatabasePtr OdDbHostAppServices::readFile(const OdString& fileName, bool allowCPConversion, bool partialLoad,
                                              Oda::FileShareMode shareMode, const OdString& password)
{
  if (fileName.isEmpty())
    throw OdError(eNoFileName);
  OdRxSystemServices* pSystem = odSystemServices();
  if (!pSystem->accessFile(fileName, 0))
    throw OdError(OdString(L"File not found: ") + quoted(fileName), eFileNotFound);
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::u8path(fileName.toUtf8()), ec))
    throw OdError(OdString(L"Cannot open ") + quoted(fileName) + OdString(L": it is a folder"), eCantOpenFile);
  // A FIFO, a device or a socket would keep the read waiting: only regular
  // files are drawings (the stream refuses one that turns up in between).
  const auto status = std::filesystem::status(std::filesystem::u8path(fileName.toUtf8()), ec);
  // When the status itself cannot be read, the name is let through and opening the file decides.
  if (!ec && !std::filesystem::is_regular_file(status))
    throw OdError(OdString(L"Cannot open ") + quoted(fileName) + OdString(L": it is not a regular file"),
                  eCantOpenFile);
  OdStreamBufPtr stream;
  try
  {
    stream = pSystem->createFile(fileName, Oda::kFileRead, shareMode, Oda::kOpenExisting);
  }
  catch (const OdError& e)
  {
    // Whatever code the system gave, the caller sees eCantOpenFile; the original reason survives
    // in the text. Exceptions of other types pass through unchanged.
    throw OdError(OdString(L"Cannot open ") + quoted(fileName) + OdString(L": ") + e.description(), eCantOpenFile);
  }
  if (stream.isNull())
    throw OdError(OdString(L"Cannot open ") + quoted(fileName), eCantOpenFile);
  return readFile(stream.get(), allowCPConversion, partialLoad, password);
}

void OdDbHostAppServices::warning(OdResult warningOb, const OdDbObjectId& objectId)
{
  warning(nullptr, warningOb, objectId);
}

void OdDbHostAppServices::warning(const char* warnVisGroup, OdResult warningOb, const OdDbObjectId& objectId)
{
  // For an object with handle 1F the text ends in " (handle 1F)"; a null id leaves the plain
  // description.
  OdString text = getErrorDescription(unsigned(warningOb));
  if (!objectId.isNull())
    text += OdString(L" (handle ") + objectId.getHandle().ascii() + OdString(L")");
  warning(warnVisGroup, text);
}

void OdDbHostAppServices::warning(const OdError& error) { warning(nullptr, error); }

void OdDbHostAppServices::warning(const char* warnVisGroup, const OdError& error)
{
  warning(warnVisGroup, error.description());
}

bool OdDbHostAppServices::doFullCRCCheck() { return false; }

OdDbLayoutManager* OdDbHostAppServices::layoutManager() const { return odDbLayoutManager(); }

OdDbPlotSettingsValidator* OdDbHostAppServices::plotSettingsValidator()
{
  // Made at the first call and kept by the services, so callers get the same object each time and
  // must not release it.
  if (m_pValidator.isNull())
    m_pValidator = OdDbPlotSettingsValidator::createObject();
  return m_pValidator.get();
}

// Replaces the empty answer of the base class, so that getSubstituteFont follows the variable
// FONTALT.
OdString OdDbHostAppServices::getAlternateFontName() const { return getFONTALT(); }

OdHatchPatternManager* OdDbHostAppServices::patternManager()
{
  if (m_pPatternManager.isNull())
  {
    OdHatchPatternManagerPtr pManager = OdHatchPatternManager::createObject();
    // The finder holds a plain pointer to these services, so it must not be called after they are
    // gone. It ignores the measurement: English and metric requests search for the same file, with
    // ".pat" added to a name without a suffix.
    pManager->setFileFinder([this](const OdString& fileName, OdDb::MeasurementValue) {
      return findFile(fileName, nullptr, kPatternFile);
    });
    m_pPatternManager = pManager;
  }
  return static_cast<OdHatchPatternManager*>(m_pPatternManager.get());
}

// False says that no password is supplied; the output string is not touched.
bool OdDbHostAppServices::getPassword(const OdString&, bool, OdString&) { return false; }
