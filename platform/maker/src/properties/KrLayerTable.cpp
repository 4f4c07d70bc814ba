/*
 * Reads and edits the layers of one database by name. Find resolves a name without regard to case,
 * openLayer builds on it, and the setters go through openLayer and return false when a request is
 * refused, with the text for the user in reason. Rules, such as not freezing the current layer,
 * are tested before the record is changed. State and List copy layers into plain CKrLayerState
 * values. The methods need a database pointer that is not null.
 */
#include <maker/KrLayerTable.h>

#include <kernel/KrDatabase.h>

#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbObjectIterator.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbSymbolTable.h>

#include <QCoreApplication>

#include <algorithm>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrLayerTable", text); }
OdString toOd(const QString& text) { return OdString(text.toStdWString().c_str()); }
QString fromOd(const OdString& text) { return QString::fromStdWString(text.c_str()); }

// Characters refused in a new layer name. kForbiddenShown lists the same ones for the message, so
// the two must change together.
const QString kForbidden = QStringLiteral("<>/\\\":;?*|,=`");
const QString kForbiddenShown = QStringLiteral("/\\\":;?*|,=` or the signs less than and greater than");

// Gives an empty string when the id does not open as a symbol table record.
QString recordName(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject());
  return record.isNull() ? QString() : fromOd(record->getName());
}

// The names Rename and Delete refuse to touch; DEFPOINTS matches in any case.
bool isZeroOrDefpoints(const QString& name)
{
  return name == QLatin1String("0") || name.compare(QLatin1String("DEFPOINTS"), Qt::CaseInsensitive) == 0;
}
} // namespace

// Returns the first problem found, or an empty string for a usable name. Blank is tested first, so
// a name of three spaces is reported as empty and not as beginning with a space. Control
// characters below 32 count as forbidden.
QString CKrLayerTable::NewNameProblem(const QString& name) const
{
  if (name.trimmed().isEmpty())
    return tr("A layer name must not be empty.");
  if (name.size() > 255)
    return tr("A layer name must not be longer than 255 characters.");
  for (const QChar c : name)
    if (kForbidden.contains(c) || c.unicode() < 32)
      return tr("A layer name must not contain any of %1.").arg(kForbiddenShown);
  if (name != name.trimmed())
    return tr("A layer name must not begin or end with a space.");
  if (!Find(name).isNull())
    return tr("Layer \"%1\" already exists.").arg(name);
  return QString();
}

// Compares the record names ignoring case, so "walls" finds "Walls". An empty name returns a null
// id at once; it would otherwise match a record whose name cannot be read, since recordName gives
// an empty string for those.
OdDbObjectId CKrLayerTable::Find(const QString& name) const
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_database->getLayerTableId().openObject());
  if (table.isNull() || name.isEmpty())
    return OdDbObjectId();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (recordName(it->getRecordId()).compare(name, Qt::CaseInsensitive) == 0)
      return it->getRecordId();
  return OdDbObjectId();
}

// Leaves state untouched and returns false when the layer is not found.
bool CKrLayerTable::State(const QString& name, CKrLayerState& state) const
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(Find(name).openObject());
  if (layer.isNull())
    return false;
  state.name = fromOd(layer->getName());
  state.current = layer->objectId() == m_database->getCLAYER();
  // The record stores off while the state holds on; SetOn makes the same reversal.
  state.on = !layer->isOff();
  state.frozen = layer->isFrozen();
  state.locked = layer->isLocked();
  state.plot = layer->isPlottable();
  state.color = layer->color();
  state.linetype = recordName(layer->linetypeObjectId());
  state.lineWeight = int(layer->lineWeight());
  state.description = fromOd(layer->description());
  return true;
}

std::vector<CKrLayerState> CKrLayerTable::List() const
{
  std::vector<CKrLayerState> layers;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_database->getLayerTableId().openObject());
  if (table.isNull())
    return layers;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    CKrLayerState state;
    // A record whose name cannot be read fails State and is left out of the list.
    if (State(recordName(it->getRecordId()), state))
      layers.push_back(state);
  }
  return layers;
}

// Looks through the entities of the block records, not just those of one space, and stops at the
// first entity on the layer.
bool CKrLayerTable::IsInUse(const OdDbObjectId& layerId) const
{
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(m_database->getBlockTableId().openObject());
  if (blocks.isNull())
    return false;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject());
    if (block.isNull())
      continue;
    for (OdDbBlockTableRecordIteratorPtr e = block->newIterator(); !e->done(); e->step())
    {
      OdDbEntityPtr entity = e->entity();
      if (!entity.isNull() && entity->layerId() == layerId)
        return true;
    }
  }
  return false;
}

// A missing layer fills reason and gives a null pointer, which the callers test. Callers that may
// still refuse open for reading and call upgradeOpen once their checks have passed.
OdDbLayerTableRecordPtr CKrLayerTable::openLayer(const QString& name, QString& reason, bool write) const
{
  const OdDbObjectId id = Find(name);
  if (id.isNull())
  {
    reason = tr("Layer \"%1\" does not exist.").arg(name);
    return OdDbLayerTableRecordPtr();
  }
  return OdDbLayerTableRecord::cast(id.openObject(write ? OdDb::kForWrite : OdDb::kForRead));
}

// reason takes NewNameProblem's result, so it is empty on success.
bool CKrLayerTable::Create(const QString& name, QString& reason)
{
  reason = NewNameProblem(name);
  if (!reason.isEmpty())
    return false;
  OdDbLayerTablePtr table = OdDbLayerTable::cast(m_database->getLayerTableId().openObject(OdDb::kForWrite));
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(toOd(name));
  table->add(layer);
  return true;
}

// Creates the layer if there is none of that name, reuses it otherwise, and makes it current.
bool CKrLayerTable::Make(const QString& name, QString& reason)
{
  if (Find(name).isNull() && !Create(name, reason))
    return false;
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, true);
  if (layer.isNull())
    return false;
  // SetCurrent refuses a frozen layer, so the thaw comes first. The record is then released
  // because SetCurrent opens it again.
  layer->setIsFrozen(false);
  layer.release();
  return SetCurrent(name, reason);
}

bool CKrLayerTable::SetCurrent(const QString& name, QString& reason)
{
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, false);
  if (layer.isNull())
    return false;
  if (layer->isFrozen())
  {
    reason = tr("Cannot set frozen layer \"%1\" current.").arg(fromOd(layer->getName()));
    return false;
  }
  // The id is kept because the record is released before the database is changed.
  const OdDbObjectId id = layer->objectId();
  layer.release();
  // A CKrDatabase is called through its own type with a hard pointer id; other databases get the
  // plain id.
  if (CKrDatabase* own = dynamic_cast<CKrDatabase*>(m_database))
    own->setCLAYER(OdDbHardPointerId(id));
  else
    m_database->setCLAYER(id);
  return true;
}

// Unlike SetFrozen, this accepts the current layer.
bool CKrLayerTable::SetOn(const QString& name, bool on, QString& reason)
{
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, true);
  if (layer.isNull())
    return false;
  layer->setIsOff(!on);
  return true;
}

bool CKrLayerTable::SetFrozen(const QString& name, bool frozen, QString& reason)
{
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, false);
  if (layer.isNull())
    return false;
  // Freezing the current layer is refused; thawing it passes.
  if (frozen && layer->objectId() == m_database->getCLAYER())
  {
    reason = tr("Cannot freeze layer \"%1\". It is the current layer.").arg(fromOd(layer->getName()));
    return false;
  }
  layer->upgradeOpen();
  layer->setIsFrozen(frozen);
  return true;
}

bool CKrLayerTable::SetLocked(const QString& name, bool locked, QString& reason)
{
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, true);
  if (layer.isNull())
    return false;
  layer->setIsLocked(locked);
  return true;
}

bool CKrLayerTable::SetPlot(const QString& name, bool plot, QString& reason)
{
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, true);
  if (layer.isNull())
    return false;
  layer->setIsPlottable(plot);
  return true;
}

bool CKrLayerTable::SetColor(const QString& name, const OdCmColor& color, QString& reason)
{
  // ByLayer and ByBlock point back to a layer or block, so a layer cannot take them as its own
  // colour. Indexes 1 and 255 pass, 0 and 256 do not; true colours skip the range test.
  if (color.isByLayer() || color.isByBlock() || (color.isByACI() && (color.colorIndex() < 1 || color.colorIndex() > 255)))
  {
    reason = tr("A layer colour must be an index from 1 to 255 or a true colour.");
    return false;
  }
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, true);
  if (layer.isNull())
    return false;
  layer->setColor(color);
  return true;
}

bool CKrLayerTable::SetLinetype(const QString& name, const QString& linetype, QString& reason)
{
  OdDbLinetypeTablePtr linetypes = OdDbLinetypeTable::cast(m_database->getLinetypeTableId().openObject());
  // An empty name or a missing table gives a null id, which is reported as not loaded. ByLayer and
  // ByBlock do have ids but cannot belong to a layer, so they get the second message.
  const OdDbObjectId id = linetypes.isNull() || linetype.isEmpty() ? OdDbObjectId() : linetypes->getAt(toOd(linetype));
  if (id.isNull() || id == m_database->getLinetypeByLayerId() || id == m_database->getLinetypeByBlockId())
  {
    reason = id.isNull() ? tr("Line type \"%1\" is not loaded.").arg(linetype)
                         : tr("A layer's line type cannot be %1.").arg(linetype);
    return false;
  }
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, true);
  if (layer.isNull())
    return false;
  layer->setLinetypeObjectId(id);
  return true;
}

bool CKrLayerTable::SetLineWeight(const QString& name, int lineWeight, QString& reason)
{
  const std::vector<int>& weights = LineWeights();
  // Weights are hundredths of a millimetre: 25 passes as 0.25 mm and 26 is refused. -3 is Default
  // and passes; -1 and -2 are not in the list and are refused.
  if (lineWeight != -3 && std::find(weights.begin(), weights.end(), lineWeight) == weights.end())
  {
    reason = tr("Lineweight must be Default or one of the standard weights from 0 to 2.11 mm.");
    return false;
  }
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, true);
  if (layer.isNull())
    return false;
  layer->setLineWeight(OdDb::LineWeight(lineWeight));
  return true;
}

bool CKrLayerTable::Rename(const QString& name, const QString& newName, QString& reason)
{
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, false);
  if (layer.isNull())
    return false;
  if (isZeroOrDefpoints(fromOd(layer->getName())))
  {
    reason = tr("Layer \"%1\" cannot be renamed.").arg(fromOd(layer->getName()));
    return false;
  }
  // Changing only the case of the name keeps it in use by this layer.
  const bool caseOnly = !newName.isEmpty() && newName.compare(fromOd(layer->getName()), Qt::CaseInsensitive) == 0;
  // Renaming "Walls" to "WALLS" skips NewNameProblem, whose search would find this same layer and
  // report the name as taken.
  reason = caseOnly ? QString() : NewNameProblem(newName);
  if (!reason.isEmpty())
    return false;
  // Write access is asked for after the checks, so a refused rename does not open the layer for
  // writing.
  layer->upgradeOpen();
  layer->setName(toOd(newName));
  return true;
}

// The tests run from cheap to costly: IsInUse comes last because it may walk through the whole
// drawing.
bool CKrLayerTable::Delete(const QString& name, QString& reason)
{
  OdDbLayerTableRecordPtr layer = openLayer(name, reason, false);
  if (layer.isNull())
    return false;
  const QString shown = fromOd(layer->getName());
  if (isZeroOrDefpoints(shown))
    reason = tr("Layer \"%1\" cannot be deleted.").arg(shown);
  else if (layer->objectId() == m_database->getCLAYER())
    reason = tr("Layer \"%1\" is the current layer and cannot be deleted.").arg(shown);
  else if (IsInUse(layer->objectId()))
    reason = tr("Layer \"%1\" holds objects and cannot be deleted.").arg(shown);
  if (!reason.isEmpty())
    return false;
  layer->upgradeOpen();
  layer->erase();
  return true;
}

// In hundredths of a millimetre, ascending. The list is built on the first call and the reference
// stays valid afterwards.
const std::vector<int>& CKrLayerTable::LineWeights()
{
  static const std::vector<int> weights{0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53,
                                        60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  return weights;
}

// Negative codes are the special weights. Others are divided by 100, so 25 becomes "0.25 mm" and 5
// becomes "0.05 mm".
QString CKrLayerTable::LineWeightText(int lineWeight)
{
  switch (lineWeight)
  {
  case -1: return tr("ByLayer");
  case -2: return tr("ByBlock");
  case -3: return tr("Default");
  default: return tr("%1 mm").arg(lineWeight / 100.0, 0, 'f', 2);
  }
}

// A true colour comes out as "255,128,0"; what remains is shown by its index, such as "7".
QString CKrLayerTable::ColorText(const OdCmColor& color)
{
  if (color.isByLayer())
    return tr("ByLayer");
  if (color.isByBlock())
    return tr("ByBlock");
  if (color.isByColor())
    return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
  return QString::number(color.colorIndex());
}
