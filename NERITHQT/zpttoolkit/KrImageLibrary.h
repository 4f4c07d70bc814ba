// The image library of the interface: a folder that holds images under names
// of their own, each with the type code its add-in gave, listed in the
// folder's "images.ini". Images are checked with Qt's image reading.
#pragma once

#include <QString>

class CKrImageLibrary
{
public:
  // Copies a readable image into the library under the name (a plain name:
  // no folder, no "..") with its type; false when the file is no image, the
  // name is not plain or the library cannot be written.
  static bool Add(const QString& library, const QString& name, const QString& imageFile, short type);
  // Removes the image of that name; false when the library holds none.
  static bool Remove(const QString& library, const QString& name);
  // The type code of the image of that name; -1 when the library holds none.
  static short Type(const QString& library, const QString& name);
};
