// The TrueType font database: the installed font files and their styles,
// looked up by family or by the kit's font descriptor. One instance for the
// application, set by whoever loads the font configuration; null until then.
#pragma once

#include <kernel/KrString.h>

#include <kit/DbBaseHostAppServices.h>

#include <vector>

// One style (face) of an installed font.
class CKrTTFStyle
{
public:
  OdString m_typeface;
  // The font file's name and its full path.
  OdString m_fileName;
  OdString m_fullPath;
  OdUInt8 m_bold = 0;
  OdUInt8 m_italic = 0;
  OdUInt8 m_pitchAndFamily = 0;
  // The face's index inside a font collection file (0 in a single font file).
  int m_collectionIndex = 0;

  // Whether the style comes from the file, given by name or full path
  // (compared without regard to case).
  bool isFromFile(const OdString& file) const;
};

class CKrTTFDatabase
{
public:
  virtual ~CKrTTFDatabase() = default;

  static CKrTTFDatabase* instance();
  // The database does not take ownership; null removes it.
  static void setInstance(CKrTTFDatabase* database);

  // Reads the system's font configuration; false when it is not available.
  virtual bool loadFontConfig() = 0;
  virtual std::vector<CKrString> getFamilyNames() const = 0;
  // The styles of a known family; empty for an unknown one.
  virtual std::vector<const CKrTTFStyle*> getFamily(const CKrString& name) const = 0;
  // The style that matches the descriptor, or null. With exact, the typeface
  // and the file name must both match where given; without it the closest
  // style of the family is enough.
  virtual const CKrTTFStyle* findByDescriptor(const OdTtfDescriptor& descriptor, bool exact) const = 0;
};
