// Operations of the commands library that the application calls.
#pragma once

#include <kernel/KrString.h>

class CKrDocument;

// Writes the command history to the file, one record a line, formatted with
// the units formatter of the document's drawing; without a document the file
// is written empty. True when the file was written.
bool SaveHistory(CKrDocument* document, const CKrString& path);

// The calculator of image transforms that the application may install; the
// commands library reaches it through the helper below.
class CKrCustomImageTransformCalculator;

class CKrCustomImageTransformHelper
{
public:
  virtual ~CKrCustomImageTransformHelper() = default;

  // Remembers the calculator (not owned); the previous one is forgotten.
  virtual void installCustomImageTransformCalculator(CKrCustomImageTransformCalculator* calculator) = 0;
  virtual void uninstallCustomImageTransformCalculator() = 0;
  // The installed calculator, or null.
  virtual CKrCustomImageTransformCalculator* getCustomImageTransformCalculator() = 0;
  virtual const CKrCustomImageTransformCalculator* getCustomImageTransformCalculator() const = 0;
};

// The helper the application installs (not owned); null when none is.
void SetCustomImageTransformHelper(CKrCustomImageTransformHelper* helper);
CKrCustomImageTransformHelper* GetCustomImageTransformHelper();

#include <kit/DbObjectId.h>

class CKrUserIO;
class OdDbDatabase;
class OdString;

// Layouts of the commands library.
class CKrLayoutControl
{
public:
  // Makes the named layout of the drawing current; TILEMODE follows: on
  // for the model, off for a sheet. False when the drawing has no layout of
  // that name. userIO and regenerate are for the display, which the library
  // does not draw here.
  static bool DoActivate(CKrUserIO* userIO, OdDbDatabase* database, const OdString& name, bool regenerate);
  // Readies the named sheet of the drawing: a sheet without any viewport
  // gets one over its limits (its paper when it has no limits), looking at
  // the whole model; its id is returned, the caller fits its view. The
  // model and sheets with viewports are left as they are (null). A name
  // that is no layout of the drawing sets result (when given) to the
  // error code -5001; otherwise result is left as it is. interactive is for
  // the display, which the library does not draw here.
  static OdDbObjectId FixEmptyLayout(const OdString& name, OdDbDatabase* database, bool interactive,
                                     int* result = nullptr);
  // Renames the sheet oldName of the drawing to newName in an undo step of
  // its own, the layout manager's reactors told. A name that is the same
  // but for letter case is a rename too. False, with a warning box that
  // says why, when CheckRename refuses it.
  static bool Rename(OdDbDatabase* database, const OdString& oldName, const OdString& newName);
  // Why the sheet oldName cannot take newName (no sheet of that name, the
  // model, an empty, invalid or taken name); empty when it can.
  static CKrString CheckRename(OdDbDatabase* database, const OdString& oldName, const OdString& newName);
  // Why newName cannot name a new sheet of the drawing; empty when it can.
  // A name is invalid when it is longer than 255 characters, begins or ends
  // with a blank or holds one of < > / \ " : ; ? * | , = `.
  static CKrString CheckNewName(OdDbDatabase* database, const OdString& newName);
};

// Design-resource drag data: what the design-resources palette puts on a drag.
class QMimeData;

// The MIME format of design-resource drag data.
extern const char* const kKrDesignResourcesMimeType;
// True when the drag data carries design-resource data.
bool HasDesignResourceData(const QMimeData* data);

// What the design-resources module offers for a drop on a drawing; a module
// that is one takes the drag data.
class CKrDesignResourcesDropTarget
{
public:
  virtual ~CKrDesignResourcesDropTarget() = default;
  virtual void DropDesignResources(const QMimeData* data) = 0;
};
