#include "KrBlockSupport.h"

#include "KrCommandInput.h"

#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrDocument.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbIdMapping.h>
#include <kit/OdError.h>
#include <kit/OdStreamBuf.h>

#include <QCoreApplication>
#include <QSaveFile>

#include <set>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrBlockCommand", text); }

OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }

// A stream that keeps what is written, for the file written in one piece.
class CKrBytesStream : public OdMemoryStream
{
};
} // namespace

bool KrSelectEntities(OdEdCommandContext* context, std::vector<OdDbObjectId>& ids, const QString& prompt)
{
  CKrDocument* document = KrCommandDocumentOf(context);
  CKrUserIO* io = KrCommandHostIO(context);
  CKrSelectionSetImplPrivate set(document, false, true, KrCommandDatabaseOf(context));
  const CKrString text = prompt.isEmpty() ? CKrString() : CKrString(QLatin1Char('\n') + prompt + QStringLiteral(": "));
  const int result = io->DoSSGet(1, &set, 0, text, CKrString(), nullptr, nullptr, false, 0, nullptr);
  if (result == kKrResultCancel)
    throw OdEdCancel();
  ids.clear();
  for (const OdDbObjectId& id : set.GetIdArray())
    if (!id.isErased())
      ids.push_back(id);
  if (ids.empty())
  {
    io->Write(CKrString(QLatin1Char('\n') + tr("Nothing selected.")));
    return false;
  }
  return true;
}

bool KrIsUsableBlockName(const QString& name)
{
  if (name.isEmpty() || name != name.trimmed() || name.startsWith(QLatin1Char('*')))
    return false;
  const OdString od = toOd(name);
  return OdDbSymbolTableRecord::isValidName(od) && !OdDbBlockTableRecord::isModelSpaceName(od) &&
         !OdDbBlockTableRecord::isPaperSpaceName(od);
}

bool KrBlockReaches(const OdDbObjectId& blockId, const OdDbObjectId& target)
{
  std::set<OdDbStub*> seen;
  std::vector<OdDbObjectId> pending{blockId};
  while (!pending.empty())
  {
    const OdDbObjectId id = pending.back();
    pending.pop_back();
    if (id == target)
      return true;
    if (id.isNull() || !seen.insert(id).second)
      continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject());
    if (block.isNull())
      continue;
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->objectId().openObject());
      if (!reference.isNull())
        pending.push_back(reference->blockTableRecord());
    }
  }
  return false;
}

bool KrEntitiesReach(const std::vector<OdDbObjectId>& ids, const OdDbObjectId& target)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject());
    if (!reference.isNull() && KrBlockReaches(reference->blockTableRecord(), target))
      return true;
  }
  return false;
}

OdDbObjectId KrAddAnonymousBlock(OdDbDatabase* database, const OdGePoint3d& origin)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(database->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  int number = 1;
  while (table->has(OdString(QStringLiteral("*U%1").arg(number).toStdWString().c_str())))
    ++number;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(QStringLiteral("*U%1").arg(number).toStdWString().c_str()));
  block->setOrigin(origin);
  block->setBlockFlags(OdInt16(block->blockFlags() | OdDbBlockTableRecord::kAnonymous));
  return table->add(block.get());
}

void KrCopyEntitiesInto(OdDbDatabase* database, const std::vector<OdDbObjectId>& ids, const OdDbObjectId& blockId)
{
  if (ids.empty())
    return;
  OdDbObjectIdArray sources;
  for (const OdDbObjectId& id : ids)
    sources.push_back(id);
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  database->deepCloneObjects(sources, blockId, *map);
}

bool KrWriteDxfFile(OdDbDatabase* database, const QString& path, QString& error)
{
  OdSmartPtr<CKrBytesStream> stream(new OdRxObjectImpl<CKrBytesStream>(), kOdRxObjAttach);
  try
  {
    database->writeFile(stream.get(), OdDb::kDxf, OdDb::kDHL_CURRENT, false, 16);
  }
  catch (const OdError& e)
  {
    error = QString::fromStdWString(e.description().c_str());
    return false;
  }
  const std::string& bytes = stream->data();
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !file.commit())
  {
    error = file.errorString();
    return false;
  }
  return true;
}

