// One add-in record: read from an add-in description or made for a library
// the user opened; its library, its connection and its description file.
#pragma once

#include <QString>

class QLibrary;

class omAddin
{
public:
  omAddin();
  // A working copy: every field, the library handle shared.
  omAddin(const omAddin& other) = default;
  omAddin& operator=(const omAddin&) = delete;
  // A loaded record disconnects first.
  ~omAddin();

  // Loads the library and connects it; the new loaded mark. error: 0 connected,
  // 3 not. A library that may not be trusted is not opened (refusal says why).
  bool load(int& error);
  // Disconnects; true when the library was unloaded too.
  bool unload();

  // Writes a new description into folder; false when one of that name exists.
  bool storeToXML(const QString& folder) const;
  // Writes the start-up flag into this add-in's own record of its description
  // in folder; a description read elsewhere is copied there first (an override).
  bool updateXML(const QString& folder);

  void setAddinCLSID(const QString& id);
  QString getDllPath() const;
  // The library to load: a relative library path resolves against the
  // description's own folder; a missing file is not looked for elsewhere.
  QString resolvedLibraryPath() const;
  // The bitmap path (a relative one in the description's own folder), else an
  // image beside the library named as it without its last extension
  // (.bmp, .jpg, .ico or .png); empty when there is none.
  QString getBitmapPathResolved() const;
  bool isHidden() const { return hidden; }
  void setStartup(bool value);

  static void ensureFolderExist(const QString& folder);
  // True when the file exists and cannot be opened for appending, or lacks
  // its owner's write permission (which a user who may write it anyway, as
  // root may, counts as read-only too).
  static bool fileIsReadOnly(const QString& path);
  // The path itself when it exists, else the file of that name in the
  // program's folder when that exists, else the path unchanged.
  static QString absoluteFilePath(const QString& path);

  QString descriptionFile;  // file name only
  QString sourceFolder;     // where the description was read, with a separator; empty for a library
  QString name;
  QString libraryPath;
  QString help;
  QString bitmap;
  QString identifier;
  QString uiGroup;
  bool com = false;
  bool startup = false;
  bool changed = false;
  bool hidden = false;
  QLibrary* library = nullptr;
  int cookie = 0;
  bool loaded = false;
  QString refusal;  // why the last load did not open the library; empty when it did

  static int cookieCounter;
};
