#include <maker/KrCommandsBase.h>
#include <maker/KrViewportCreator.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/DbLayoutManager.h>
#include <kit/DbViewport.h>
#include <kit/GeExtents3d.h>

#include <QCoreApplication>

#include <algorithm>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrLayoutControl", text); }

// The first viewport of a sheet keeps this share of the printable area's
// smaller side free on each side.
const double kFirstViewportInset = 0.04;

QString toQt(const OdString& text) { return QString::fromWCharArray(text.c_str(), text.getLength()); }

bool isModelLayout(OdDbDatabase* database, const OdDbObjectId& id)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject());
  return !layout.isNull() && (layout->modelType() || layout->getBlockTableRecordId() == database->getModelSpaceId());
}

// Why the text cannot be a sheet's name at all; empty when it can.
QString invalidName(const QString& name)
{
  if (name.isEmpty())
    return tr("A sheet name cannot be empty.");
  static const QString kForbidden = QStringLiteral("<>/\\\":;?*|,=`");
  const bool blanks = name.front().isSpace() || name.back().isSpace();
  bool forbidden = name.size() > 255 || blanks;
  for (const QChar c : name)
    forbidden = forbidden || kForbidden.contains(c) || c.unicode() < 32;
  if (forbidden)
    return tr("The sheet name \"%1\" is invalid: it may not be longer than 255 characters, begin or end with "
              "a blank, or hold any of < > / \\ \" : ; ? * | , = `.")
        .arg(name);
  return QString();
}
} // namespace

bool CKrLayoutControl::DoActivate(CKrUserIO*, OdDbDatabase* database, const OdString& name, bool)
{
  if (!database)
    return false;
  const OdDbObjectId layoutId = database->findLayoutNamed(name);
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (layout.isNull())
    return false;
  const bool model = layout->getBlockTableRecordId() == database->getModelSpaceId();
  layout.release();
  database->setCurrentLayout(name);
  if (database->getTILEMODE() != model)
    database->setTILEMODE(model);
  return true;
}

OdDbObjectId CKrLayoutControl::FixEmptyLayout(const OdString& name, OdDbDatabase* database, bool, int* result)
{
  const OdDbObjectId layoutId = database ? database->findLayoutNamed(name) : OdDbObjectId();
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject());
  if (layout.isNull())
  {
    if (result)
      *result = kKrResultError;
    return OdDbObjectId();
  }
  const OdDbObjectId blockId = layout->getBlockTableRecordId();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  if (block.isNull() || blockId == database->getModelSpaceId())
    return OdDbObjectId();
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    const OdRxClass* type = it->objectId().objectClass();
    if (type && type->isDerivedFrom(OdDbViewport::desc()))
      return OdDbObjectId();
  }

  // The sheet's own viewport over the paper, then the first one onto the
  // model, inside the printable area with room round it.
  CKrViewportCreator::AddSheetViewport(database, block.get(), layout.get());
  OdGeExtents2d area = CKrViewportCreator::PrintableArea(layout.get());
  if (!area.isValidExtents())
    area.set(OdGePoint2d(0.0, 0.0), OdGePoint2d(12.0, 9.0));
  const OdGeVector2d size = area.maxPoint() - area.minPoint();
  const OdGeVector2d inset = OdGeVector2d(1.0, 1.0) * (std::min(size.x, size.y) * kFirstViewportInset);
  const OdGePoint2d low = area.minPoint() + inset, high = area.maxPoint() - inset;
  OdDbViewportPtr viewport = OdDbViewport::createObject();
  viewport->setDatabaseDefaults(database);
  viewport->setCenterPoint(OdGePoint3d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0));
  viewport->setWidth(high.x - low.x);
  viewport->setHeight(high.y - low.y);
  CKrViewportCreator::LookAtModel(viewport.get(), database);
  viewport->setNumber(CKrViewportCreator::NextNumber(block.get()));
  viewport->setOn();
  return block->appendOdDbEntity(viewport);
}

CKrString CKrLayoutControl::CheckNewName(OdDbDatabase* database, const OdString& newName)
{
  const QString name = toQt(newName);
  QString why = invalidName(name);
  if (why.isEmpty() && database && !database->findLayoutNamed(newName).isNull())
    why = tr("A layout named \"%1\" exists already.").arg(name);
  return CKrString(why);
}

CKrString CKrLayoutControl::CheckRename(OdDbDatabase* database, const OdString& oldName, const OdString& newName)
{
  const OdDbObjectId id = database ? database->findLayoutNamed(oldName) : OdDbObjectId();
  if (id.isNull())
    return CKrString(tr("There is no sheet named \"%1\".").arg(toQt(oldName)));
  if (isModelLayout(database, id))
    return CKrString(tr("The model cannot be renamed."));
  const QString name = toQt(newName);
  QString why = invalidName(name);
  const OdDbObjectId other = database->findLayoutNamed(newName);
  if (why.isEmpty() && !other.isNull() && other != id)
    why = tr("A layout named \"%1\" exists already.").arg(name);
  return CKrString(why);
}

bool CKrLayoutControl::Rename(OdDbDatabase* database, const OdString& oldName, const OdString& newName)
{
  const CKrString why = CheckRename(database, oldName, newName);
  if (!why.isEmpty())
  {
    CKrSystemServices* hub = GetKrSystemServices();
    CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
    CKrMessageBox::warning(frame ? frame->GetQWidget() : nullptr, QCoreApplication::applicationName(),
                           why.toQString());
    return false;
  }
  // Outside a command the rename is an undo step of its own.
  database->startUndoRecord();
  odDbLayoutManager()->renameLayout(oldName, newName, database);
  return true;
}
