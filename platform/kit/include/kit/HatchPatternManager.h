// Hatch patterns: their definition lines and the manager that reads them
// from pattern files.
//
// A pattern file is text: comment lines start with ";", a pattern starts
// with a header line "*NAME, description" and is followed by its lines
// "angle, x-origin, y-origin, delta-x, delta-y [, dash ...]" (angles in
// degrees; a positive dash is drawn, a negative one is a gap, 0 a dot).
// Predefined patterns come from "acad.pat" (English drawings) or
// "acadiso.pat" (metric drawings), a custom pattern NAME from "NAME.pat";
// the predefined "SOLID" needs no file. The host tells the manager where the
// files are through its file finder; without one a file name is taken as a
// path. Names are compared without regard to case.
#pragma once

#include <kit/GePoint2d.h>
#include <kit/GeVector2d.h>
#include <kit/OdArray.h>
#include <kit/OdDb.h>
#include <kit/OdResult.h>
#include <kit/RxObject.h>

#include <functional>

// One line family of a pattern. As a file (and the manager) gives it: the
// angle in radians, the base point, and the offset from one line to the
// next in the line's own axes (along it, across it). In a hatch the lines
// are scaled, turned and moved to the hatch's origin, with the offset in
// the hatch's plane axes.
class OdHatchPatternLine
{
public:
  double m_dLineAngle = 0.0;
  OdGePoint2d m_basePoint;
  OdGeVector2d m_patternOffset;
  OdGeDoubleArray m_dashes;
};
typedef OdArray<OdHatchPatternLine> OdHatchPattern;

// The kinds of pattern, as hatches keep them.
namespace OdHatchPatternKind
{
enum Type { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
}

class KIT_EXPORT OdHatchPatternManager : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdHatchPatternManager);

public:
  // The full path of a pattern file named by its file name ("acad.pat"),
  // or an empty text when the host has none.
  typedef std::function<OdString(const OdString& fileName, OdDb::MeasurementValue measurement)> FileFinder;

  static OdSmartPtr<OdHatchPatternManager> createObject();

  // Where the host's pattern files are found; forgets the patterns read so far.
  virtual void setFileFinder(const FileFinder& finder);

  // The definition of a pattern: eOk, eKeyNotFound when no file holds a
  // pattern of that name, eFileNotFound when its file cannot be found;
  // pattern types other than predefined and custom give eInvalidInput.
  // A malformed file raises OdError(eInvalidInput) with the file's path and
  // the line.
  virtual OdResult retrievePattern(OdHatchPatternKind::Type type, const OdString& name,
                                   OdDb::MeasurementValue measurement, OdHatchPattern& pattern);
  // The names of the patterns known for the type: the predefined file's
  // (read on demand, "SOLID" first) or the custom patterns read so far.
  virtual OdUInt32 getPatternNames(OdHatchPatternKind::Type type, OdDb::MeasurementValue measurement,
                                   OdStringArray& names);
  // Forgets every pattern read (files are read again when asked).
  virtual void clear();

  // Reads the patterns of a pattern file's text; the path is for messages.
  // Raises OdError(eInvalidInput) naming the path and the line on a malformed
  // line. The names come back in upper case, in file order.
  static void parsePatternFile(const std::string& text, const OdString& path, OdStringArray& names,
                               OdArray<OdHatchPattern>& patterns);

protected:
  OdHatchPatternManager();
  ~OdHatchPatternManager() override;

private:
  struct Data;
  Data* m_pData;
};
typedef OdSmartPtr<OdHatchPatternManager> OdHatchPatternManagerPtr;

// The manager that hatches use to look up patterns by name (setPattern with
// a type and a name); the kit makes one without a file finder on first use,
// and the host replaces it with its own.
KIT_EXPORT OdHatchPatternManager* odDbHatchPatternManager();
KIT_EXPORT void odDbSetHatchPatternManager(OdHatchPatternManager* pManager);
