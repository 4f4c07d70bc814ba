#include <documents/KrVariableImplDrawing.h>

#include <variables/KrSysVars.h>
#include <variables/KrVariableSpecialsSupport.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrCommandsHistory.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrExecutionContext.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>
#include <kernel/KrView.h>

#include <kit/DbDictionary.h>
#include <kit/DbDictionaryVar.h>
#include <kit/DbLayout.h>
#include <kit/EditorImpl.h>
#include <kit/OdError.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{
bool isRegistered(const CKrDatabaseImpl* pDb, CKrDatabaseReactor* pReactor)
{
  const std::list<CKrDatabaseReactor*>& live = pDb->GetKrReactors();
  return std::find(live.begin(), live.end(), pReactor) != live.end();
}

// Both notices to each reactor in turn. The walk goes over a copy, as a
// reactor may add or remove reactors while it is told; one that has left
// the list is told nothing more.
template <class Generic>
void walkReactors(CKrDatabaseImpl* pDb, Generic generic, CKrVariableImplDrawing::Notice notice)
{
  const std::list<CKrDatabaseReactor*> reactors = pDb->GetKrReactors();
  for (CKrDatabaseReactor* pReactor : reactors)
  {
    if (!isRegistered(pDb, pReactor))
      continue;
    generic(pReactor);
    if (notice && isRegistered(pDb, pReactor))
      (pReactor->*notice)(pDb);
  }
}

OdEditorImplPtr editorImpl() { return OdEditorImpl::cast(odedEditor().get()); }

CKrDocument* documentOf(const OdDbDatabase* pDb)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  return documents && pDb ? documents->GetKrDocument(pDb) : nullptr;
}

const CKrDatabaseImpl* implOf(const OdDbDatabase* pDb) { return static_cast<const CKrDatabaseImpl*>(pDb); }

// The dimension-rail values live in a dictionary of the drawing, so that
// they travel with its file.
const wchar_t kDimOffsetDictionary[] = L"DimOffsetDictionary";

template <class T>
T dim_offset_get(const T& fallback, const wchar_t* name, const OdDbDatabase* pDb)
{
  T result = fallback;
  OdDbDictionaryPtr named = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().safeOpenObject().get());
  if (named.isNull())
    return result;
  OdDbDictionaryPtr offsets = OdDbDictionary::cast(named->getAt(kDimOffsetDictionary, OdDb::kForRead).get());
  if (offsets.isNull() || !offsets->has(name))
    return result;
  OdDbDictionaryVarPtr entry = OdDbDictionaryVar::cast(offsets->getAt(name, OdDb::kForRead).get());
  if (!entry.isNull())
    entry->valueAs(result);
  return result;
}

template <class T>
bool dim_offset_set(const T& value, const wchar_t* name, CKrDatabaseImpl* pDb)
{
  OdDbDictionaryPtr named = pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbDictionaryPtr offsets = OdDbDictionary::cast(named->getAt(kDimOffsetDictionary, OdDb::kForWrite).get());
  if (offsets.isNull())
  {
    offsets = OdDbDictionary::createObject();
    named->setAt(kDimOffsetDictionary, offsets);
  }
  OdDbDictionaryVarPtr entry = OdDbDictionaryVar::createObject();
  if (std::is_floating_point<T>::value)
    entry->setValue(double(value));
  else
    entry->setValue(int(value));
  offsets->setAt(name, entry);
  return true;
}
} // namespace

void CKrVariableImplDrawing::fireWillChange(CKrDatabaseImpl* pDb, Notice notice, const OdString& name)
{
  walkReactors(pDb, [&](CKrDatabaseReactor* pReactor) { pReactor->headerSysVarWillChange(pDb, name); }, notice);
}

void CKrVariableImplDrawing::fireChanged(CKrDatabaseImpl* pDb, Notice notice, const OdString& name)
{
  walkReactors(pDb, [&](CKrDatabaseReactor* pReactor) { pReactor->headerSysVarChanged(pDb, name); }, notice);
}

void CKrVariableImplDrawing::fireEditorWillChange(CKrDatabaseImpl* pDb, const OdString& name)
{
  if (OdEditorImplPtr editor = editorImpl())
    editor->fire_sysVarWillChange(pDb, name);
}

void CKrVariableImplDrawing::fireEditorChanged(CKrDatabaseImpl* pDb, const OdString& name)
{
  if (OdEditorImplPtr editor = editorImpl())
    editor->fire_sysVarChanged(pDb, name);
}

void CKrVariableImplDrawing::WriteVariableRecord(OdDbDwgFiler* pFiler, short id, const CKrResBufVariant& oldValue)
{
  pFiler->wrAddress(OdDbDatabase::desc());
  pFiler->wrInt16(id);
  oldValue.Write(pFiler);
}

void CKrVariableImplDrawing::SetVariablesDefault(CKrDatabaseImpl* pDb)
{
  OdResBufPtr measurement = pDb->getSysVar(L"MEASUREMENT");
  const OdInt16 system = measurement->getInt16();
  measurement.release();
  if (system != 0 && system != 1)
    return;
  const bool imperial = system == 0;
#define KR_DRAWING_DEFAULT(NAME, TYPE, ID, READONLY) pDb->m_##NAME.m_value = KrSysVarTraits<ID>::defaultValue(imperial);
  KR_SYSVARS_DRAWING(KR_DRAWING_DEFAULT)
#undef KR_DRAWING_DEFAULT
}

// --- HPTRANSPARENCY ---

namespace
{
const wchar_t kVariableDictionary[] = L"AcDbVariableDictionary";
const wchar_t kHatchTransparency[] = L"HPTRANSPARENCY";

// The text of the drawing's current transparency: "ByLayer", "ByBlock" or
// the percentage; a drawing whose kit keeps none is by layer.
OdString currentTransparencyText(const OdDbDatabase* pDb)
{
  OdUInt32 serialized = 0; // method 0: by layer
  if (!odSysVarLookup(L"CETRANSPARENCY").isNull())
    serialized = OdUInt32(pDb->getSysVar(L"CETRANSPARENCY")->getInt32());
  switch (serialized >> 24)
  {
  case 0:
    return OdString(L"ByLayer");
  case 1:
    return OdString(L"ByBlock");
  case 2:
  {
    const double alpha = double(serialized & 0xff);
    const int percent = 100 - int(std::floor(alpha / 255.0 * 100.0 + 0.5));
    OdString text;
    text.format(L"%d", percent);
    return text;
  }
  default:
    return OdString();
  }
}
} // namespace

template <>
OdString CKrVariableImplDrawing::get<4107, OdString>(const CKrVariable<4107, OdString>*, const OdDbDatabase* pDb)
{
  OdDbDictionaryPtr named = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject().get());
  OdDbDictionaryPtr variables =
      named.isNull() ? OdDbDictionaryPtr() : OdDbDictionary::cast(named->getAt(kVariableDictionary, OdDb::kForRead).get());
  OdDbDictionaryVarPtr entry = variables.isNull()
                                   ? OdDbDictionaryVarPtr()
                                   : OdDbDictionaryVar::cast(variables->getAt(kHatchTransparency, OdDb::kForRead).get());
  if (!entry.isNull())
    return entry->value();
  return currentTransparencyText(pDb);
}

template <>
bool CKrVariableImplDrawing::set<4107, OdString>(CKrVariable<4107, OdString>*, OdString value, CKrDatabaseImpl* pDb,
                                                 const CKrString&, bool, Notice, Notice)
{
  if (value.isEmpty())
    return true;
  OdDbDictionaryPtr named = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject().get());
  OdDbDictionaryPtr variables =
      named.isNull() ? OdDbDictionaryPtr()
                     : OdDbDictionary::cast(named->getAt(kVariableDictionary, OdDb::kForWrite).get());
  if (variables.isNull())
    return true;
  const bool current = value == OdString(L".");
  if (variables->has(kHatchTransparency))
  {
    if (current)
    {
      OdDbObjectId removed;
      variables->remove(kHatchTransparency, removed);
      if (OdDbObjectPtr object = removed.openObject(OdDb::kForWrite))
        object->erase();
    }
    else if (OdDbDictionaryVarPtr entry =
                 OdDbDictionaryVar::cast(variables->getAt(kHatchTransparency, OdDb::kForWrite).get()))
      entry->setValue(value);
  }
  else if (!current)
  {
    OdDbDictionaryVarPtr entry = OdDbDictionaryVar::createObject();
    entry->setValue(value);
    variables->setAt(kHatchTransparency, entry);
  }
  return true;
}

// --- Dimension rails ---

template <>
double CKrVariableImplDrawing::get<4115, double>(const CKrVariable<4115, double>* pVariable, const OdDbDatabase* pDb)
{
  return dim_offset_get<double>(pVariable->m_value, L"DIMRAILFIRSTOFFSET", pDb);
}

template <>
bool CKrVariableImplDrawing::set<4115, double>(CKrVariable<4115, double>*, double value, CKrDatabaseImpl* pDb,
                                               const CKrString&, bool valid, Notice, Notice)
{
  return valid && dim_offset_set<double>(value, L"DIMRAILFIRSTOFFSET", pDb);
}

template <>
double CKrVariableImplDrawing::get<4116, double>(const CKrVariable<4116, double>* pVariable, const OdDbDatabase* pDb)
{
  return dim_offset_get<double>(pVariable->m_value, L"DIMRAILOFFSET", pDb);
}

template <>
bool CKrVariableImplDrawing::set<4116, double>(CKrVariable<4116, double>*, double value, CKrDatabaseImpl* pDb,
                                               const CKrString&, bool valid, Notice, Notice)
{
  return valid && dim_offset_set<double>(value, L"DIMRAILOFFSET", pDb);
}

template <>
double CKrVariableImplDrawing::get<4117, double>(const CKrVariable<4117, double>* pVariable, const OdDbDatabase* pDb)
{
  return dim_offset_get<double>(pVariable->m_value, L"DIMRAILANGLE", pDb);
}

template <>
bool CKrVariableImplDrawing::set<4117, double>(CKrVariable<4117, double>*, double value, CKrDatabaseImpl* pDb,
                                               const CKrString&, bool valid, Notice, Notice)
{
  return valid && dim_offset_set<double>(value, L"DIMRAILANGLE", pDb);
}

template <>
short CKrVariableImplDrawing::get<4118, short>(const CKrVariable<4118, short>* pVariable, const OdDbDatabase* pDb)
{
  // A drawing read from a file without the entry has no rails; a new one
  // takes its default and keeps it in its dictionary from now on.
  const CKrFileData* fileData = implOf(pDb)->GetFileData();
  const bool isNew = !fileData || fileData->IsNewDrawing();
  const int result = dim_offset_get<int>(isNew ? int(pVariable->m_value) : 0, L"DIMRAILSENABLED", pDb);
  if (isNew)
    dim_offset_set<int>(result, L"DIMRAILSENABLED", const_cast<CKrDatabaseImpl*>(implOf(pDb)));
  return short(result);
}

template <>
bool CKrVariableImplDrawing::set<4118, short>(CKrVariable<4118, short>*, short value, CKrDatabaseImpl* pDb,
                                              const CKrString&, bool valid, Notice, Notice)
{
  return valid && dim_offset_set<short>(value, L"DIMRAILSENABLED", pDb);
}

// --- UNDOCTL ---

template <>
short CKrVariableImplDrawing::get<4119, short>(const CKrVariable<4119, short>* pVariable, const OdDbDatabase* pDb)
{
  short bits = pVariable->m_value;
  if (pDb->isUndoBlockStarted())
    bits |= 8;
  else
    bits &= ~8;
  if (pDb->isUndoRecordingDisabled())
    bits &= ~1;
  else
    bits |= 1;
  return bits;
}

template <>
bool CKrVariableImplDrawing::set<4119, short>(CKrVariable<4119, short>* pVariable, short value, CKrDatabaseImpl* pDb,
                                              const CKrString& name, bool valid, Notice willChange, Notice changed)
{
  pDb->disableUndoRecording((value & 1) == 0);
  return set_impl(pVariable, value, pDb, name, valid, willChange, changed);
}

// --- Command state ---

template <>
short CKrVariableImplDrawing::get<4121, short>(const CKrVariable<4121, short>*, const OdDbDatabase* pDb)
{
  CKrDocument* document = documentOf(pDb);
  if (!document)
    return 0;
  short bits = 0;
  CKrCommandContext* context = document->GetKrCommandContext();
  if (context && !context->IsQuiescent())
  {
    // A command of the program anywhere on the stack; LISP expressions and
    // LISP-defined commands do not count.
    const int depth = context->GetCommandStackDepth();
    for (int i = 0; i < depth; ++i)
    {
      CKrCommandToken* token = context->GetCommandToken(i);
      if (token && !token->GetCommand().isNull() && !token->IsLISPRegisteredCommand())
      {
        bits |= 1;
        break;
      }
    }
    if (context->IsTransparentCommandActive())
      bits |= 2;
    if (document->IsScriptActive())
      bits |= 4;
    // LISP that has a command of its own running; without an execution
    // context nothing runs it.
    const CKrExecutionContext* running = CKrExecutionContext::GetActiveKrExecutionContext();
    if (context->IsLISPActive() && running && running->GetExecutionMode() == CKrExecutionContext::kCommand)
      bits |= 32;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::activeModalWidget())
    bits |= 8;
  return bits;
}

template <>
OdString CKrVariableImplDrawing::get<4122, OdString>(const CKrVariable<4122, OdString>*, const OdDbDatabase* pDb)
{
  CKrDocument* document = documentOf(pDb);
  CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
  return context ? context->get_CMDNAMES().toOdString() : OdString();
}

template <>
bool CKrVariableImplDrawing::set<4123, short>(CKrVariable<4123, short>* pVariable, short value, CKrDatabaseImpl* pDb,
                                              const CKrString& name, bool valid, Notice willChange, Notice changed)
{
  const bool result = set_impl(pVariable, value, pDb, name, valid, willChange, changed);
  // 0 ends the repeat mode of the document's command, also when DIASTAT
  // already was 0.
  if (value == 0)
    if (CKrDocument* document = documentOf(pDb))
      if (CKrCommandContext* context = document->GetKrCommandContext())
        context->SetMultipleActive(false);
  return result;
}

template <>
bool CKrVariableImplDrawing::set<4125, short>(CKrVariable<4125, short>* pVariable, short value, CKrDatabaseImpl*,
                                              const CKrString&, bool, Notice, Notice)
{
  pVariable->m_value = value;
  return true;
}

template <>
OdString CKrVariableImplDrawing::get<4128, OdString>(const CKrVariable<4128, OdString>*, const OdDbDatabase*)
{
  QString folder;
  if (CKrSystemFiles* files = KrVariableSpecials::currentFileLocations())
    folder = files->GetLogFilePath().toQString();
  if (!folder.isEmpty() && !folder.endsWith(QDir::separator()))
    folder += QDir::separator();
  return CKrString(folder + QStringLiteral("history.txt")).toOdString();
}

template <>
short CKrVariableImplDrawing::get<4129, short>(const CKrVariable<4129, short>*, const OdDbDatabase* pDb)
{
  CKrDocument* document = documentOf(pDb);
  if (!document || document->GetKrDatabase().isNull())
    return 0;
  const CKrFileData* fileData = document->GetKrDatabase()->GetFileData();
  if (!fileData)
    return 0;
  if (fileData->GetFileType() == CKrFileData::kFLX)
    return short(fileData->GetFlxVersion());
  return short(fileData->GetDwgVersion());
}

template <>
OdString CKrVariableImplDrawing::get<4131, OdString>(const CKrVariable<4131, OdString>*, const OdDbDatabase* pDb)
{
  CKrDocument* document = documentOf(pDb);
  CKrCommandsHistory* history = document ? document->GetHistory() : nullptr;
  return history ? history->GetLastCommandName(true).toOdString() : OdString();
}

template <>
bool CKrVariableImplDrawing::set<4135, short>(CKrVariable<4135, short>* pVariable, short value, CKrDatabaseImpl*,
                                              const CKrString&, bool, Notice, Notice)
{
  pVariable->m_value = value;
  return true;
}

// --- Computed variables with a getter of their own ---

template <>
OdString CKrVariableImplDrawing::get<4493, OdString>(const CKrVariable<4493, OdString>*, const OdDbDatabase* pDb)
{
  const CKrFileData* fileData = implOf(pDb)->GetFileData();
  if (!fileData)
    return OdString();
  return CKrString(QFileInfo(fileData->GetFileName().toQString()).fileName()).toOdString();
}

namespace
{
// The folder of an existing file, links resolved; empty for a missing file.
QString canonicalFolder(const QFileInfo& file) { return file.exists() ? file.canonicalPath() : QString(); }
} // namespace

template <>
OdString CKrVariableImplDrawing::get<4494, OdString>(const CKrVariable<4494, OdString>*, const OdDbDatabase* pDb)
{
  QString folder;
  const CKrDatabaseImpl* db = pDb ? implOf(pDb) : nullptr;
  if (db && db->getDWGTITLED() && db->GetFileData())
    folder = canonicalFolder(QFileInfo(db->GetFileData()->GetFileName().toQString()));
  if (folder.isEmpty())
    if (CKrSystemFiles* files = KrVariableSpecials::currentFileLocations())
    {
      const std::vector<CKrString> paths = files->GetDrawingsPath();
      if (!paths.empty())
      {
        // The folder of the entry itself: its path resolved, as for a file.
        const QFileInfo entry(paths.front().toQString());
        folder = entry.isDir() ? entry.canonicalFilePath() : canonicalFolder(entry);
      }
    }
  folder = QDir::toNativeSeparators(folder);
  if (!folder.isEmpty() && !folder.endsWith(QDir::separator()))
    folder += QDir::separator();
  return CKrString(folder).toOdString();
}

template <>
bool CKrVariableImplDrawing::get<4495, bool>(const CKrVariable<4495, bool>*, const OdDbDatabase* pDb)
{
  return pDb && implOf(pDb)->m_titled;
}

namespace
{
// The view of the drawing's document that the user looks through, and the
// shape of the area it is drawn in (width over height; 0 without a device).
const CKrView* shownView(const OdDbDatabase* pDb, double& aspect)
{
  aspect = 0.0;
  CKrDocument* document = documentOf(pDb);
  const CKrView* view = document ? document->GetActiveKrView() : nullptr;
  const CKrDisplayDevice* device = document ? document->GetKrDisplayDevice() : nullptr;
  if (device && device->GetWidth() > 0 && device->GetHeight() > 0)
    aspect = double(device->GetWidth()) / double(device->GetHeight());
  return view;
}
} // namespace

// VIEWCTR: the centre of the view in the current user system.
template <>
OdGePoint3d CKrVariableImplDrawing::get<4522, OdGePoint3d>(const CKrVariable<4522, OdGePoint3d>*,
                                                           const OdDbDatabase* pDb)
{
  double aspect = 0.0;
  const CKrView* view = shownView(pDb, aspect);
  if (!view)
    return OdGePoint3d::kOrigin;
  const bool model = CKrUtils::IsModelModeActive(pDb);
  const OdGePoint3d origin = model ? pDb->getUCSORG() : pDb->getPUCSORG();
  OdGeVector3d xAxis = model ? pDb->getUCSXDIR() : pDb->getPUCSXDIR();
  OdGeVector3d yAxis = model ? pDb->getUCSYDIR() : pDb->getPUCSYDIR();
  if (xAxis.isZeroLength() || yAxis.isZeroLength())
    return view->target();
  xAxis.normalize();
  yAxis.normalize();
  const OdGeVector3d offset = view->target() - origin;
  return OdGePoint3d(offset.dotProduct(xAxis), offset.dotProduct(yAxis), offset.dotProduct(xAxis.crossProduct(yAxis)));
}

// VIEWSIZE: the height the view shows, in drawing units: its field fitted
// into the drawing area.
template <>
double CKrVariableImplDrawing::get<4525, double>(const CKrVariable<4525, double>*, const OdDbDatabase* pDb)
{
  double aspect = 0.0;
  const CKrView* view = shownView(pDb, aspect);
  if (!view)
    return 0.0;
  return std::max(view->fieldHeight(), aspect > 0.0 ? view->fieldWidth() / aspect : 0.0);
}

// DATE: the local time now, as a date (its real form the Julian day and
// the elapsed fraction of the day).
template <>
OdDbDate CKrVariableImplDrawing::get<4529, OdDbDate>(const CKrVariable<4529, OdDbDate>*, const OdDbDatabase*)
{
  OdDbDate now;
  now.getLocalTime();
  return now;
}

// CDATE: the local time now as the real YYYYMMDD.HHMMSSmmm.
template <>
double CKrVariableImplDrawing::get<4530, double>(const CKrVariable<4530, double>*, const OdDbDatabase*)
{
  OdDbDate now;
  now.getLocalTime();
  short month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  now.getDate(month, day, year);
  now.getTime(hour, minute, second, millisecond);
  const double date = year * 10000.0 + month * 100.0 + day;
  return date + (hour * 10000000.0 + minute * 100000.0 + second * 1000.0 + millisecond) / 1e9;
}

// The named-drawing mark: set for a database made or saved, cleared for a
// new drawing; no notice and no record.
template <>
bool CKrVariableImplDrawing::set<4495, bool>(CKrVariable<4495, bool>*, bool value, CKrDatabaseImpl* pDb,
                                             const CKrString&, bool, Notice, Notice)
{
  pDb->m_titled = value;
  return true;
}

namespace
{
// The kit's own value of a flag; false when the kit cannot give it.
bool kitFlag(OdSysVarGetFn kitGetter, bool held, const OdDbDatabase* pDb)
{
  if (!kitGetter)
    return held;
  try
  {
    OdResBufPtr value = kitGetter(pDb);
    return CKrResBufVariant(value.get(), const_cast<OdDbDatabase*>(pDb)).as<bool>();
  }
  catch (const OdError&)
  {
    return false;
  }
}
} // namespace

template <>
bool CKrVariableImplDrawing::get<4500, bool>(const CKrVariable<4500, bool>* pVariable, const OdDbDatabase* pDb)
{
  return kitFlag(CKrQuasiVariable<4500, bool>::s_oldGetFn, pVariable->m_value, pDb);
}

template <>
bool CKrVariableImplDrawing::get<4510, bool>(const CKrVariable<4510, bool>* pVariable, const OdDbDatabase* pDb)
{
  return kitFlag(CKrQuasiVariable<4510, bool>::s_oldGetFn, pVariable->m_value, pDb);
}

// --- CTAB ---

// The current layout, by the id of its layout object (the variable's type
// mapping turns it into the layout's name and back).
template <>
OdDbObjectId CKrVariableImplDrawing::get<4490, OdDbObjectId>(const CKrVariable<4490, OdDbObjectId>*,
                                                             const OdDbDatabase* pDb)
{
  return pDb->currentLayoutId();
}

// Makes the layout of the id current, as choosing its tab does (TILEMODE
// follows: 1 for the model, 0 for a sheet); false for an id of no layout.
template <>
bool CKrVariableImplDrawing::set<4490, OdDbObjectId>(CKrVariable<4490, OdDbObjectId>*, OdDbObjectId value,
                                                     CKrDatabaseImpl* pDb, const CKrString&, bool valid, Notice, Notice)
{
  OdDbLayoutPtr layout = valid ? OdDbLayout::cast(value.openObject().get()) : OdDbLayoutPtr();
  if (layout.isNull() || layout->database() != pDb)
    return false;
  const OdString name = layout->getLayoutName();
  const bool model = layout->getBlockTableRecordId() == pDb->getModelSpaceId();
  layout.release();
  if (pDb->currentLayoutId() != value)
    pDb->setCurrentLayout(name);
  if ((pDb->getTILEMODE() != 0) != model)
    pDb->setTILEMODE(model);
  return true;
}
