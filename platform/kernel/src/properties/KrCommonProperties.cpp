// The properties that every entity has: colour, layer, line type, line-type
// scale, line weight, transparency, plot style and hyperlink.
#include "KrPropertyTables.h"

#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>
#include <kit/ResBuf.h>

#include <cstring>
#include <functional>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertyDescription", text); }

const wchar_t* const kHyperlinkApp = L"PE_URL";

const int kLineWeights[] = {-3, -2, -1, 0, 5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90,
                            100, 106, 120, 140, 158, 200, 211};

CKrString checkColor(const OdDbObject*, const CKrVariant& value)
{
  if (value.type() != CKrVariant::kColor)
    return CKrString(tr("A colour is required."));
  const OdCmColor color = value.toColor();
  if (color.isByLayer() || color.isByBlock() || color.isByColor())
    return CKrString();
  if (color.isByACI() && color.colorIndex() >= 1 && color.colorIndex() <= 255)
    return CKrString();
  return CKrString(tr("Color must be ByLayer, ByBlock, an index from 1 to 255 or a true colour."));
}

CKrString checkLineWeight(const OdDbObject*, const CKrVariant& value)
{
  for (int weight : kLineWeights)
    if (value.toInt() == weight && value.toDouble() == double(weight))
      return CKrString();
  return CKrString(tr("Lineweight must be ByLayer, ByBlock, Default or one of the standard weights from 0 to 2.11 mm."));
}

// Transparency: -1 ByLayer, -2 ByBlock, else a percentage from 0 to 90.
int transparencyOf(const OdDbEntity* entity)
{
  const OdCmTransparency t = entity->transparency();
  if (t.isByLayer())
    return -1;
  if (t.isByBlock())
    return -2;
  return OdCmTransparency::transparencyPercentFromAlpha(t.alpha());
}

void setTransparency(OdDbEntity* entity, const CKrVariant& value)
{
  const int percent = value.toInt();
  if (percent == -1)
    entity->setTransparency(OdCmTransparency(OdCmTransparency::kByLayer));
  else if (percent == -2)
    entity->setTransparency(OdCmTransparency(OdCmTransparency::kByBlock));
  else
    entity->setTransparency(OdCmTransparency(OdCmTransparency::alphaFromTransparencyPercent(percent)));
}

CKrString checkTransparency(const OdDbObject*, const CKrVariant& value)
{
  const double v = value.toDouble();
  if (v == -1.0 || v == -2.0 || (v >= 0.0 && v <= 90.0 && v == double(int(v))))
    return CKrString();
  return CKrString(tr("Transparency must be ByLayer, ByBlock or a whole percentage from 0 to 90."));
}

CKrString hyperlinkOf(const OdDbObject* object)
{
  if (!object->xDataSize())
    return CKrString();
  OdResBufPtr data = object->xData(kHyperlinkApp);
  for (const OdResBuf* rb = data.get(); rb; rb = rb->next().get())
    if (rb->restype() == 1000)
      return CKrString(rb->getString());
  return CKrString();
}

void registerHyperlinkApp(OdDbDatabase* database)
{
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(database->getRegAppTableId().openObject(OdDb::kForRead));
  if (apps.isNull() || apps->has(kHyperlinkApp))
    return;
  apps->upgradeOpen();
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(kHyperlinkApp);
  apps->add(app);
}

void setHyperlink(OdDbEntity* entity, const CKrVariant& value)
{
  OdResBufPtr data = OdResBuf::newRb(1001, OdString(kHyperlinkApp));
  const CKrString url = value.toString();
  if (!url.isEmpty())
  {
    if (OdDbDatabase* database = entity->database())
      registerHyperlinkApp(database);
    data->setNext(OdResBuf::newRb(1000, url.toOdString()));
  }
  entity->setXData(data);
}

CKrString checkPlotStyle(const OdDbObject* object, const CKrVariant& value)
{
  const OdDbDatabase* database = object ? object->database() : nullptr;
  if (database && database->getPSTYLEMODE())
    return CKrString(tr("Plot styles follow the colours in this drawing; set PSTYLEMODE to 0 to name them."));
  const CKrString name = value.toString();
  if (name.equalNoCase(L"ByLayer") || name.equalNoCase(L"ByBlock") || name.equalNoCase(L"Normal"))
    return CKrString();
  return CKrString(tr("Plot style must be ByLayer, ByBlock or Normal."));
}
} // namespace

OdDbObjectId KrFindRecord(const OdDbObject* object, const OdDbObjectId& tableId, const CKrString& name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  if (table.isNull() || name.isEmpty())
    return OdDbObjectId();
  return table->getAt(name.toOdString());
}

CKrPropertyDescription::Checker KrNeedsRecord(OdDbObjectId (OdDbDatabase::*table)() const, const char* what)
{
  return [table, what](const OdDbObject* object, const CKrVariant& value) {
    if (value.type() != CKrVariant::kString)
      return CKrString(tr("A name is required."));
    OdDbDatabase* database = object ? object->database() : nullptr;
    if (!database || KrFindRecord(object, (database->*table)(), value.toString()).isNull())
      return CKrString(tr("%1 \"%2\" does not exist.").arg(tr(what), value.toString().toQString()));
    return CKrString();
  };
}

CKrString KrRecordName(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject());
  return record.isNull() ? CKrString() : CKrString(record->getName());
}

namespace
{
// Keys of the common properties; every object they are asked of is an entity.
const OdDbEntity* entityOf(const OdDbObject* object) { return static_cast<const OdDbEntity*>(object); }
unsigned long long idKey(const OdDbObjectId& id) { return reinterpret_cast<unsigned long long>(static_cast<OdDbStub*>(id)); }
unsigned long long colorKey(const OdDbObject* o)
{
  const OdCmColor c = entityOf(o)->color();
  return (unsigned long long)(c.color()) | ((unsigned long long)(c.colorName().isEmpty() ? 0 : 1) << 40);
}
unsigned long long doubleKey(double value)
{
  unsigned long long bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
} // namespace

KrPropertyList KrCommonEntityProperties()
{
  const CKrString general = KrCategoryText("General");
  using D = CKrPropertyDescription;
  KrPropertyList list;
  list.push_back(KrProperty<OdDbEntity>(
      general, KrPropertyText("Color"), D::kColor, [](const OdDbEntity* e) { return e->color(); },
      [](OdDbEntity* e, const CKrVariant& v) { e->setColor(v.toColor()); }));
  list.back()->check(checkColor).keyedBy(colorKey);
  list.push_back(KrProperty<OdDbEntity>(
      general, KrPropertyText("Layer"), D::kLayer, [](const OdDbEntity* e) { return CKrString(e->layer()); },
      [](OdDbEntity* e, const CKrVariant& v) { e->setLayer(v.toString().toOdString(), true, true); }));
  list.back()->check(KrNeedsRecord(&OdDbDatabase::getLayerTableId, "Layer")).keyedBy([](const OdDbObject* o) {
    return idKey(entityOf(o)->layerId());
  });
  list.push_back(KrProperty<OdDbEntity>(
      general, KrPropertyText("Linetype"), D::kLinetype, [](const OdDbEntity* e) { return CKrString(e->linetype()); },
      [](OdDbEntity* e, const CKrVariant& v) { e->setLinetype(v.toString().toOdString()); }));
  list.back()->check(KrNeedsRecord(&OdDbDatabase::getLinetypeTableId, "Linetype")).keyedBy([](const OdDbObject* o) {
    return idKey(entityOf(o)->linetypeId());
  });
  list.push_back(KrProperty<OdDbEntity>(
      general, KrPropertyText("Linetype scale"), D::kReal, [](const OdDbEntity* e) { return e->linetypeScale(); },
      [](OdDbEntity* e, const CKrVariant& v) { e->setLinetypeScale(v.toDouble()); }));
  list.back()->minimum(0.0, true).keyedBy([](const OdDbObject* o) { return doubleKey(entityOf(o)->linetypeScale()); });
  list.push_back(KrProperty<OdDbEntity>(
      general, KrPropertyText("Lineweight"), D::kLineweight, [](const OdDbEntity* e) { return int(e->lineWeight()); },
      [](OdDbEntity* e, const CKrVariant& v) { e->setLineWeight(OdDb::LineWeight(v.toInt())); }));
  list.back()->check(checkLineWeight).keyedBy([](const OdDbObject* o) {
    return (unsigned long long)(long long)entityOf(o)->lineWeight();
  });
  list.push_back(KrProperty<OdDbEntity>(general, KrPropertyText("Transparency"), D::kInteger, transparencyOf,
                                        setTransparency));
  list.back()->check(checkTransparency).keyedBy([](const OdDbObject* o) {
    return (unsigned long long)entityOf(o)->transparency().serializeOut();
  });
  list.push_back(KrProperty<OdDbEntity>(
      general, KrPropertyText("Plot style"), D::kText, [](const OdDbEntity* e) { return CKrString(e->plotStyleName()); },
      [](OdDbEntity* e, const CKrVariant& v) { e->setPlotStyleName(v.toString().toOdString()); }));
  list.back()->check(KrNeedsText(false)).check(checkPlotStyle).keyedBy([](const OdDbObject* o) {
    OdDbObjectId id;
    const unsigned long long type = (unsigned long long)entityOf(o)->getPlotStyleNameId(id);
    return idKey(id) ^ (type << 56);
  });
  list.push_back(KrProperty<OdDbEntity>(general, KrPropertyText("Hyperlink"), D::kText, hyperlinkOf, setHyperlink));
  list.back()->check(KrNeedsText(true));
  return list;
}
