// The inspector's rows of the active drawing's selected objects: one row per
// object with its wrapper's class, and below it the properties the object
// model reads from it.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QTreeWidget;
class omObject;
class omWrapperHome;

namespace omInspectorSelection
{
// Adds a top-level row "Selected objects" when the active drawing's pick-first
// set holds any; document is the wrapper of the active drawing (null: none).
void addSelectedObjects(QTreeWidget* tree, omWrapperHome* document);
// The properties of a wrapper as name and text, in display order.
QList<QPair<QString, QString>> propertiesOf(omObject* object);
}
