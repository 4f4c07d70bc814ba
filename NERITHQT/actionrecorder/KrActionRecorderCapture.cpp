// What the recorder captures besides commands, prompts and selections:
// variable changes, objects added and modified, property changes from the
// properties palette, toolbar controls, the layer control and custom actions.
#include "actionrecorder/KrActionRecorderImpl.h"
#include "actionrecorder/KrPropertyRecords.h"
#include "actionrecorder/KrVariableRecords.h"

#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrPropertyDescription.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSelectionSet.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbObject.h>
#include <kit/EdCommandStack.h>
#include <kit/SysVarInfo.h>

namespace
{
// A change to one of these is recorded whichever database reports it; other variables count only
// for the recorder's own database.
const wchar_t* const kRegistryVariables[] = {
    L"CHAMMODE", L"PICKDRAG", L"ATTDIA", L"ATTREQ", L"RASTERPREVIEW", L"PICKFIRST", L"APBOX", L"IMAGEHLT",
    L"FILEDIA", L"PROXYNOTICE", L"DELOBJ", L"RTDISPLAY", L"TEXTFILL", L"EXPLMODE", L"CMDDIA", L"CMDECHO",
    L"DRAGMODE", L"EDGEMODE", L"GRIPBLOCK", L"GRIPTIPS", L"HIGHLIGHT", L"TRACKPATH", L"TRIMMODE", L"MBUTTONPAN",
    L"NOMUTT", L"PEDITACCEPT", L"SNAPTYPE", L"TOOLTIPS", L"STARTUP", L"WMFBKGND", L"WMFFOREGND",
    L"INSUNITSDEFSOURCE", L"AFLAGS", L"UCSAXISANG", L"XFADECTL", L"COORDS", L"LWDEFAULT", L"GRIPHOT",
    L"GRIPOBJLIMIT", L"GRIPS", L"GRIPCOLOR", L"PICKSTYLE", L"OSMODE", L"APERTURE", L"HPASSOC", L"LOGFILEMODE",
    L"LWUNITS", L"MENUECHO", L"OFFSETGAPTYPE", L"OLEQUALITY", L"POLYSIDES", L"CURSORSIZE", L"PLOTROTMODE",
    L"PROJMODE", L"PROXYSHOW", L"PICKBOX", L"SHORTCUTMENU", L"PICKAUTO", L"EXPERT", L"OSNAPCOORD", L"PICKADD",
    L"SAVETIME", L"POLARANG", L"POLARDIST", L"SHPNAME", L"FONTALT", L"SAVEFILEPATH", L"INETLOCATION",
    L"LOGFILEPATH", L"POLARADDANG", L"CMDLNTEXT", L"PSPROLOG", L"PUCSBASE", L"SHAPEALT", L"BIGFONTALT",
    L"ACISOUTVER"};

// Reads the value through the variable's getter, then lets its mapping function convert the buffer
// in place. The result is null for a variable without a getter.
OdResBufPtr mappedValue(const OdSysVarInfo& info, OdDbDatabase* database)
{
  OdResBufPtr value = info.m_pGetFn ? info.m_pGetFn(database) : OdResBufPtr();
  if (!value.isNull() && info.m_pMapTypeFn)
    info.m_pMapTypeFn(database, value.get(), false);
  return value;
}
} // namespace

bool CKrActionRecorderImpl::isRegistrySysvar(const OdString& name)
{
  for (const wchar_t* known : kRegistryVariables)
    if (name.iCompare(known) == 0)
      return true;
  return false;
}

// The notifications carry only a name, so the value is read here, at the time of the call. A name
// the variable table does not know is dropped without a record.
void CKrActionRecorderImpl::fileVariable(const OdString& name, OdDbDatabase* db)
{
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull())
    return;
  OdSmartPtr<CKrSysVarChangedImpl> record = KrNewRecord<CKrSysVarChangedImpl>(CKrString(name));
  record->SetValue(mappedValue(*info, db));
  AddAction(record.get());
}

// Reached from the editor listener. For a registry variable the value is read through the
// reporting database, which may not be the recorder's own.
void CKrActionRecorderImpl::sysVarChanged(OdDbDatabase* db, const OdString& name)
{
  if ((db != database() && !isRegistrySysvar(name)) || !m_detailed)
    return;
  QString variable = CKrString(name).toQString();
  // Only "*USERS1" to "*USERS5" lose the asterisk before the lookup: "*USERS3" has 7 characters
  // and ends in 3, so it becomes "USERS3", while "*USERS6" stays as it is.
  if (variable.size() == 7 && variable.startsWith(QLatin1String("*USERS"), Qt::CaseInsensitive) &&
      variable[6] >= QLatin1Char('1') && variable[6] <= QLatin1Char('5'))
    variable.remove(0, 1);
  fileVariable(CKrString(variable).toOdString(), db);
}

// Header variables belong to a drawing, so there is no exception for registry names here. The cast
// is needed because the variable getters take a database that is not const.
void CKrActionRecorderImpl::headerSysVarChanged(const OdDbDatabase* db, const OdString& name)
{
  if (db == database() && m_detailed)
    fileVariable(name, const_cast<OdDbDatabase*>(db));
}

// The listeners only pass notifications on; whether one leads to a record is decided in the
// recorder's methods.
void CKrRecorderDatabaseListener::objectAppended(const OdDbDatabase*, const OdDbObject* o) { m_recorder->objectAppended(o); }
void CKrRecorderDatabaseListener::objectOpenedForModify(const OdDbDatabase*, const OdDbObject* o) { m_recorder->objectOpenedForModify(o); }
void CKrRecorderDatabaseListener::objectModified(const OdDbDatabase*, const OdDbObject* o) { m_recorder->objectModified(o); }
void CKrRecorderDatabaseListener::headerSysVarChanged(const OdDbDatabase* db, const OdString& n) { m_recorder->headerSysVarChanged(db, n); }

// ---------------------------------------------------------------------------
// Objects

bool CKrActionRecorderImpl::IsAnonymous(const OdDbObject* object)
{
  OdDbObjectPtr owner;
  // Climbs from the object through its owners. A null owner ends the walk, and the limit of 64
  // levels ends it even if the owners should form a ring.
  for (int depth = 0; object && depth < 64; ++depth)
  {
    if (auto* block = dynamic_cast<const OdDbBlockTableRecord*>(object))
      if (block->isAnonymous())
        return true;
    // The smart pointer keeps the opened owner alive while object points to it during the next
    // round.
    owner = object->ownerId().openObject();
    object = owner.get();
  }
  return false;
}

// Needs a detailed recording with both capture flags on. Contents of anonymous blocks are left
// out, at whatever depth within the limit they sit.
void CKrActionRecorderImpl::objectAppended(const OdDbObject* object)
{
  if (object && m_detailed && m_polylineCapture && m_sheetCapture && !IsAnonymous(object))
    AddAction(KrNewRecord<CKrObjectAddedImpl>(object).get());
}

// First half of a pair: the record takes in the object before the change and waits on the object
// itself until objectModified completes it. New objects are skipped by both halves.
void CKrActionRecorderImpl::objectOpenedForModify(const OdDbObject* object)
{
  if (!object || object->isNewObject() || !m_detailed || IsAnonymous(object))
    return;
  // An attachment already there means a change is under way. Keeping it preserves the state from
  // before the first opening.
  if (OdDbObjectReactor::findReactor(object, CKrObjectAttachment::desc()))
    return;
  OdSmartPtr<CKrObjectModifiedImpl> record = KrNewRecord<CKrObjectModifiedImpl>(object);
  record->ModificationStarted(object);
  OdSmartPtr<CKrObjectAttachment> attachment = OdRxObjectImpl<CKrObjectAttachment>::createObject();
  // The attachment carries the record's reference until the change is told.
  attachment->m_pRecord = record.detach();
  object->addReactor(attachment.get());
}

void CKrActionRecorderImpl::objectModified(const OdDbObject* object)
{
  if (!object || object->isNewObject() || !m_detailed)
    return;
  auto* attachment = static_cast<CKrObjectAttachment*>(
      OdDbObjectReactor::findReactor(object, CKrObjectAttachment::desc()));
  if (!attachment)
    return;
  // Takes over the reference that detach left in the attachment, without adding another. Attaching
  // in the usual way would leave the count one too high and leak the record.
  OdSmartPtr<CKrObjectModifiedImpl> record(attachment->m_pRecord, kOdRxObjAttach);
  attachment->m_pRecord = nullptr;
  // Removed even when the record is then dropped, so that the next opening finds no attachment and
  // starts a fresh record.
  object->removeReactor(attachment);
  // Asked again, because the object's owner may have changed since it was opened.
  if (!record.isNull() && !IsAnonymous(object))
  {
    record->ModificationEnded(object);
    AddAction(record.get());
  }
}

// ---------------------------------------------------------------------------
// Calls from the palette, the controls and other modules

void CKrActionRecorderImpl::OnPropertyChanged(OdDbObject* object, const CKrPropertyDescription* description,
                                              const CKrVariant& value, const CKrVariant& tag)
{
  // Any running recording is enough here; the detailed mode that the database notifications ask
  // for is not required.
  if (!m_recording)
    return;
  CKrPropertyChangedImpl::Key key;
  // Without a description the key stays empty and a null pointer is passed, so the record can tell
  // the two cases apart.
  if (description)
    key = CKrPropertyChangedImpl::Key(description->category(), description->name());
  AddAction(KrNewRecord<CKrPropertyChangedImpl>(object, description ? &key : nullptr, value, tag).get());
}

void CKrActionRecorderImpl::OnCustomAction(int type, const std::vector<CKrCustomActionData>& data)
{
  if (m_recording)
    AddAction(KrNewRecord<CKrCustomActionImpl>(type, data).get());
}

// Presents a change in the layer control as a "-LAYER" command with two answered prompts, first
// the keyword and then the value. The command stays open until OnLayerControlEnded, so both
// answers nest in it.
void CKrActionRecorderImpl::OnLayerControlWillStart(const CKrString& value, const CKrString& keyword)
{
  if (!m_recording)
    return;
  OdEdCommandPtr layer = odedRegCmds()->lookupCmd(L"-LAYER");
  if (layer.isNull())
    return;
  // With no context, commandWillStart takes the names from the command itself and does not look at
  // the active token.
  commandWillStart(layer.get(), nullptr);
  CKrUserIO* userIO = m_document ? m_document->GetKrUserIO() : nullptr;
  BeginGetKeyword(userIO);
  EndGetKeyword(kKrResultNormal, userIO, keyword);
  BeginGetString(userIO);
  EndGetString(kKrResultNormal, userIO, value);
}

void CKrActionRecorderImpl::OnLayerControlEnded(const CKrString&, const CKrString&)
{
  // The start may have opened nothing, for instance when "-LAYER" was not found. Without an open
  // command the empty answer would be filed on its own.
  if (!m_recording || !GetActiveUserCommand())
    return;
  // The empty answer that ends the layer command's options.
  CKrUserIO* userIO = m_document ? m_document->GetKrUserIO() : nullptr;
  BeginGetString(userIO);
  EndGetString(kKrResultNormal, userIO, CKrString());
  // A null command skips the flag test in commandEnded, so the record is filed.
  commandEnded(nullptr);
}

