// The saved places of add-in toolbars, "omApiToolbarsPosition.xml" in the
// current profile's user data folder. A file that does not parse is kept
// beside as ".bad" and read as empty; writing replaces the file only once
// the new content is complete.
#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

class CKrUIToolbarItem;

namespace omToolbarPositions
{
// The file of the current profile; empty without one.
QString GetOmToolBarPositionPath();
// The file's document; empty when it is missing or does not parse (then
// it is moved to path + ".bad").
QDomDocument read(const QString& path);
// Writes through a temporary file that replaces the old one; false when that fails.
bool write(const QString& path, const QDomDocument& document);
// The "addin" elements below the document element that carry this identifier.
QList<QDomElement> addinElements(const QDomDocument& document, const QString& identifier);
// Applies a "toolbar" element to the item (not its visibility); returns on_by_default.
bool apply(const QDomElement& element, CKrUIToolbarItem* item);
// The place a toolbar takes when the file holds none for it.
void applyDefault(CKrUIToolbarItem* item);
}
