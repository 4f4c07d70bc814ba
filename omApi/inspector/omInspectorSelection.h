// The inspector's rows of the active drawing's selected objects: one row per
// object with its wrapper's class, and below it the properties the object
// model reads from it.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QTreeWidget;
class omApplication_o;
class omObject;

namespace omInspectorSelection
{
// Adds a top-level row "Selected objects" when the pick-first set holds any.
void addSelectedObjects(QTreeWidget* tree, omApplication_o* application);
// The properties of a wrapper as name and text, in display order.
QList<QPair<QString, QString>> propertiesOf(omObject* object);
}
