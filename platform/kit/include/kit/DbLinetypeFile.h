// Line type files: their definitions and loading them into a drawing.
//
// A line type file is text. Comment lines start with ";"; a definition is a
// header line "*NAME[,description]" followed by its pattern line
// "A,dash,dash,..." (alignment A; a positive dash is drawn, a negative one
// is a gap, 0 a dot; at most 12 dashes). A dash may be followed by a text
// element ["TEXT",STYLE,S=scale,R=angle|A=angle|U=angle,X=offset,Y=offset]
// that belongs to it; angles in degrees, R along the line, A absolute, U
// upright (along the line, never upside down). A shape element
// [SHAPE,file.shx,...] names a shape of a shape file: the kit has no shape
// files, so such definitions are read but refused.
#pragma once

#include <kit/DbDatabase.h>
#include <kit/GeVector2d.h>
#include <kit/OdArray.h>

#include <string>

class KIT_EXPORT OdDbLinetypeDefinition
{
public:
  struct Dash
  {
    double length = 0.0;
    bool hasText = false;
    OdString text;
    OdString styleName;
    double scale = 1.0;
    double rotation = 0.0; // radians
    bool absoluteRotation = false;
    bool upright = false; // U=: along the line, turned to read left to right
    OdGeVector2d offset;
    // A shape element: the shape's name and the shape file it comes from.
    bool hasShape = false;
    OdString shapeName;
    OdString shapeFile;
  };

  OdString name; // as the file gives it
  OdString description;
  OdArray<Dash> dashes;
  // Why the definition cannot be loaded ("" when it can), naming its line.
  OdString refusal;
  int line = 0; // of the header

  // The sum of the dashes' magnitudes.
  double patternLength() const;
};

class KIT_EXPORT OdDbLinetypeFile
{
public:
  // Reads the definitions of a line type file's text; the path is for
  // messages. Raises OdError(eInvalidInput) with the path and the line for
  // a malformed line; a definition with a shape element is kept with its
  // refusal.
  static void parse(const std::string& text, const OdString& path, OdArray<OdDbLinetypeDefinition>& definitions);

  // Reads the file at the path: eFileNotFound when it does not open.
  static OdResult read(const OdString& path, OdArray<OdDbLinetypeDefinition>& definitions);

  // What loading did, by name.
  struct Report
  {
    OdStringArray loaded;   // made or replaced
    OdStringArray kept;     // already in the drawing, left as they were
    OdStringArray refused;  // not loaded; the reasons and codes in the same order
    OdStringArray reasons;
    // eNotImplementedYet (shapes), eKeyNotFound (a text style the drawing
    // lacks), eDuplicateRecordName (in the drawing already).
    OdArray<OdResult> codes;
  };

  // Puts the definitions whose names match the pattern (case ignored) into
  // the drawing's line type table. A text element whose style the drawing
  // lacks is refused; a line type under kDltNotApplicable that the drawing
  // has is refused as well.
  static void load(OdDbDatabase* pDb, const OdArray<OdDbLinetypeDefinition>& definitions, const OdString& pattern,
                   OdDb::DuplicateLinetypeLoading dlt, Report& report);
};
