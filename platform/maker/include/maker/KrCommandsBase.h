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
};
