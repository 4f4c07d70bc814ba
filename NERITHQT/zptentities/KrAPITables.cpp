// The symbol-table functions of the interface: walking and searching the
// tables (record lists as tblnext and tblsearch give them), making and
// changing records, registering applications and checking symbol names.
#include "zptcore/KrAPIImpl.h"
#include "zptentities/ZPTRecordList.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbAuditInfo.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>

#include <functional>

namespace
{
void blockMember(CZptRecordList& out, const OdDbBlockTableRecord* block)
{
  int flags = dependenceFlags(block);
  flags |= (block->isAnonymous() ? 1 : 0) | (block->hasAttributeDefinitions() ? 2 : 0);
  flags |= (block->isFromExternalReference() ? 4 : 0) | (block->isFromOverlayReference() ? 8 : 0);
  out.string(0, L"BLOCK");
  out.string(2, block->getName());
  out.shortValue(70, flags);
  if (!block->comments().isEmpty())
    out.string(4, block->comments());
  out.point(10, block->origin());
  if (block->isFromExternalReference())
    out.string(1, block->pathName());
  const OdDbObjectIdArray ids = block->entityIds();
  out.name(-2, ids.isEmpty() ? block->blockEndId() : ids[0]);
}

void layerMember(CZptRecordList& out, const OdDbLayerTableRecord* layer)
{
  out.string(0, L"LAYER");
  out.string(2, layer->getName());
  out.shortValue(70, dependenceFlags(layer) | (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0));
  const int color = layer->color().colorIndex();
  out.shortValue(62, layer->isOff() ? -color : color);
  OdDbSymbolTableRecordPtr linetype = OdDbSymbolTableRecord::cast(layer->linetypeObjectId().openObject());
  out.string(6, linetype.isNull() ? OdString(L"Continuous") : linetype->getName());
}

void linetypeMember(CZptRecordList& out, const OdDbLinetypeTableRecord* linetype)
{
  out.string(0, L"LTYPE");
  out.string(2, linetype->getName());
  out.shortValue(70, dependenceFlags(linetype));
  out.string(3, linetype->comments());
  out.shortValue(72, 65);
  out.shortValue(73, linetype->numDashes());
  out.real(40, linetype->patternLength());
  for (int i = 0; i < linetype->numDashes(); ++i)
    out.real(49, linetype->dashLengthAt(i));
}

void styleMember(CZptRecordList& out, const OdDbTextStyleTableRecord* style)
{
  out.string(0, L"STYLE");
  out.string(2, style->getName());
  out.shortValue(70, dependenceFlags(style) | (style->isShapeFile() ? 1 : 0) | (style->isVertical() ? 4 : 0));
  out.real(40, style->textSize());
  out.real(41, style->xScale());
  out.real(50, style->obliquingAngle());
  out.shortValue(71, (style->isBackwards() ? 2 : 0) | (style->isUpsideDown() ? 4 : 0));
  out.real(42, style->priorSize());
  out.string(3, style->fileName());
  out.string(4, style->bigFontFileName());
}
} // namespace

zpt_resbufW* CKrAPIImpl::ReturnTableMember(const OdDbObjectId& table, const OdDbObjectId& record)
{
  CKrDatabase* db = GetKrDatabase();
  OdDbObjectPtr open = record.openObject();
  if (!db || open.isNull())
    return nullptr;
  CZptRecordList out(*this);
  if (table == db->getBlockTableId())
  {
    const OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(open).get();
    if (!block || block->isLayout())
      return nullptr;
    blockMember(out, block);
  }
  else if (table == db->getLayerTableId())
    layerMember(out, OdDbLayerTableRecord::cast(open).get());
  else if (table == db->getLinetypeTableId())
    linetypeMember(out, OdDbLinetypeTableRecord::cast(open).get());
  else if (table == db->getTextStyleTableId())
    styleMember(out, OdDbTextStyleTableRecord::cast(open).get());
  else if (table == db->getRegAppTableId())
  {
    const OdDbSymbolTableRecord* app = OdDbSymbolTableRecord::cast(open).get();
    out.string(0, L"APPID");
    out.string(2, app->getName());
    out.shortValue(70, dependenceFlags(app));
  }
  else if (table == db->getUCSTableId())
    ucsMember(out, open.get());
  else if (table == db->getViewTableId())
    viewMember(out, open.get());
  else if (table == db->getViewportTableId())
    viewportMember(out, open.get());
  else if (table == db->getDimStyleTableId())
    dimStyleMember(out, open.get());
  else if (table == db->getGroupDictionaryId(false))
    groupMember(out, open.get());
  else
  {
    // the other tables and dictionaries give their records' entity data, whole
    zpt_name name;
    CKrAPI::GetADSName(name, record);
    return zpt_entgetW(name, false);
  }
  return out.take();
}

zpt_resbufW* CKrAPIImpl::zpt_tblnextW(const wchar_t* table, int rewind)
{
  ResetZPCERRNO();
  OdDbObjectId container;
  if (!GetKrDatabase() || m_tableUtils.GetTableByName(CKrString(table ? table : L""), container) != kKrResultNormal)
    return nullptr;
  return guarded<zpt_resbufW*>(nullptr, [&]() -> zpt_resbufW* {
    const bool symbols = !OdDbSymbolTable::cast(container.openObject()).isNull();
    const OdDbObjectId record = symbols ? m_tableUtils.FindNextSymbolRecord(container, rewind)
                                        : m_tableUtils.FindNextDictionaryRecord(container, rewind);
    return record.isNull() ? nullptr : ReturnTableMember(container, record);
  });
}

zpt_resbufA* CKrAPIImpl::zpt_tblnextA(const char* table, int rewind)
{
  return toA(zpt_tblnextW(Conv(table).c_str(), rewind));
}

int CKrAPIImpl::zpt_tblobjnameW(const wchar_t* table, const wchar_t* record, zpt_name result)
{
  ResetZPCERRNO();
  if (result)
    result[0] = result[1] = 0;
  OdDbObjectId container, id;
  if (!GetKrDatabase() || !result)
    return kKrResultError;
  int found = m_tableUtils.GetTableByName(CKrString(table ? table : L""), container);
  if (found != kKrResultNormal)
    return found;
  found = guarded(kKrResultError, [&] { return m_tableUtils.FindRecord(container, CKrString(record ? record : L""), id, false); });
  return found == kKrResultNormal ? CKrAPI::GetADSName(result, id) : found;
}

int CKrAPIImpl::zpt_tblobjnameA(const char* table, const char* record, zpt_name result)
{
  return zpt_tblobjnameW(Conv(table).c_str(), Conv(record).c_str(), result);
}

zpt_resbufW* CKrAPIImpl::zpt_tblsearchW(const wchar_t* table, const wchar_t* record, int setNext)
{
  ResetZPCERRNO();
  zpt_name name;
  if (!GetKrDatabase() || zpt_tblobjnameW(table, record, name) != kKrResultNormal)
    return nullptr;
  OdDbObjectId container, id;
  m_tableUtils.GetTableByName(CKrString(table), container);
  return guarded<zpt_resbufW*>(nullptr, [&]() -> zpt_resbufW* {
    if (m_tableUtils.FindRecord(container, CKrString(record), id, setNext != 0) != kKrResultNormal)
      return nullptr;
    return ReturnTableMember(container, id);
  });
}

zpt_resbufA* CKrAPIImpl::zpt_tblsearchA(const char* table, const char* record, int setNext)
{
  return toA(zpt_tblsearchW(Conv(table).c_str(), Conv(record).c_str(), setNext));
}
