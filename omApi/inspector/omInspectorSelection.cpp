#include "omInspectorSelection.h"

#include <QTreeWidget>

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>

#include <om/omColor.h>
#include <om/omLine.h>

#include <memory>

#include "base/omWrapperHome.h"
#include "object/omDbObject.h"
#include "omInspectorWidget.h"

namespace
{
// The ids of the pick-first set of the active drawing.
OdArray<OdDbObjectId> pickfirstIds(CKrDocument* document)
{
  OdArray<OdDbObjectId> ids;
  CKrAPI* api = document != nullptr ? document->GetKrAPI() : nullptr;
  zpt_resbufW* pickfirst = nullptr;
  if (api == nullptr || api->zpt_ssgetfirstW(nullptr, &pickfirst) != kKrResultNormal || pickfirst == nullptr)
    return ids;
  long count = 0;
  api->zpt_sslength(pickfirst->value.rvName, &count);
  for (long i = 0; i < count; ++i) {
    zpt_name entity = {0, 0};
    OdDbObjectId id;
    if (api->zpt_ssname(pickfirst->value.rvName, i, entity) == kKrResultNormal &&
        CKrAPI::GetObjectId(entity, id, document->GetKrDatabase().get()) == kKrResultNormal)
      ids.push_back(id);
  }
  api->zpt_ssfree(pickfirst->value.rvName);
  api->zpt_relrbW(pickfirst);
  return ids;
}

QString colorText(omEntity* entity)
{
  omColor* color = nullptr;
  if (entity->get_Color(&color) != 1 || color == nullptr)
    return QString();
  std::unique_ptr<omColor> owned(color);
  bool byIndex = false;
  long index = 0, red = 0, green = 0, blue = 0;
  if (color->IsColorByIndex(&byIndex) == 1 && byIndex && color->GetColorIndex(&index) == 1)
    return index == 256 ? QStringLiteral("ByLayer") : index == 0 ? QStringLiteral("ByBlock") : QString::number(index);
  color->GetRGB(&red, &green, &blue);
  return QStringLiteral("%1,%2,%3").arg(red).arg(green).arg(blue);
}

QString pointText(double x, double y, double z) { return QStringLiteral("%1, %2, %3").arg(x).arg(y).arg(z); }

void addLineProperties(omLine* line, QList<QPair<QString, QString>>* rows)
{
  double x = 0, y = 0, z = 0;
  if (line->GetFirstPoint(&x, &y, &z) == 1)
    rows->append({QStringLiteral("First point"), pointText(x, y, z)});
  if (line->GetSecondPoint(&x, &y, &z) == 1)
    rows->append({QStringLiteral("Second point"), pointText(x, y, z)});
}
}

QList<QPair<QString, QString>> omInspectorSelection::propertiesOf(omObject* object)
{
  QList<QPair<QString, QString>> rows;
  omEntity* entity = dynamic_cast<omEntity*>(object);
  if (entity == nullptr)
    return rows;
  QString text;
  if (entity->get_Layer(&text) == 1)
    rows.append({QStringLiteral("Layer"), text});
  rows.append({QStringLiteral("Color"), colorText(entity)});
  if (entity->get_LineStyle(&text) == 1)
    rows.append({QStringLiteral("Line style"), text});
  omLineWeight_e weight = static_cast<omLineWeight_e>(0);
  if (entity->get_LineWeight(&weight) == 1)
    rows.append({QStringLiteral("Line weight"), QString::number(static_cast<int>(weight))});
  if (omLine* line = dynamic_cast<omLine*>(object))
    addLineProperties(line, &rows);
  double length = 0;
  if (omCurve* curve = dynamic_cast<omCurve*>(object); curve != nullptr && curve->GetLength(&length) == 1)
    rows.append({QStringLiteral("Length"), QString::number(length)});
  return rows;
}

void omInspectorSelection::addSelectedObjects(QTreeWidget* tree, omWrapperHome* document)
{
  CKrDocument* host = GetKrSystemServices() != nullptr ? ACTIVE_DOCUMENT() : nullptr;
  const OdArray<OdDbObjectId> ids =
      document != nullptr && host != nullptr ? pickfirstIds(host) : OdArray<OdDbObjectId>();
  if (ids.isEmpty())
    return;
  QTreeWidgetItem* selected = new QTreeWidgetItem(tree, {QStringLiteral("Selected objects")});
  for (OdUInt32 i = 0; i < ids.size(); ++i) {
    const OdDbObjectId id = ids[i];
    omObjectType_e type = static_cast<omObjectType_e>(0);
    omObject* wrapper = document->WrapperOf(id, &type);
    if (wrapper == nullptr)
      continue;
    omTreeNode* node = new omTreeNode(wrapper);
    node->setText(0, omInspectorWidget::className(wrapper));
    node->setText(1, QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(wrapper), 0, 16));
    for (const QPair<QString, QString>& row : propertiesOf(wrapper))
      node->addChild(new QTreeWidgetItem({row.first, row.second}));
    selected->addChild(node);
    node->setExpanded(true);
  }
  selected->setExpanded(true);
}
