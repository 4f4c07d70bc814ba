// Reading and writing of numbers, distances, angles and points in a drawing's
// units: LUNITS/LUPREC for lengths, AUNITS/AUPREC/ANGBASE/ANGDIR for angles.
#pragma once

#include <kernel/KrString.h>

#include <kit/GePoint3d.h>

class OdDbDatabase;

class CKrUnitsFormatter
{
public:
  // Linear formats (LUNITS).
  enum LinearUnits
  {
    kScientific = 1,
    kDecimal = 2,
    kEngineering = 3,
    kArchitectural = 4,
    kFractional = 5
  };
  // Angle formats (AUNITS).
  enum AngularUnits
  {
    kDegrees = 0,
    kDegMinSec = 1,
    kGrads = 2,
    kRadians = 3,
    kSurveyor = 4
  };

  // The settings are read from the database each time they are used; a
  // formatter without a database uses decimal units, 4 places, degrees, 0
  // places, ANGBASE 0, counter-clockwise.
  explicit CKrUnitsFormatter(OdDbDatabase* database = nullptr);
  virtual ~CKrUnitsFormatter() = default;

  void SetDatabase(OdDbDatabase* database) { m_pDatabase = database; }
  OdDbDatabase* GetDatabase() const { return m_pDatabase; }

  // Writing. units or precision -1: the drawing's own.
  CKrString FormatLinear(double value, int units = -1, int precision = -1) const;
  // An angle in radians, measured from the X axis counter-clockwise; the
  // text is relative to ANGBASE in the ANGDIR sense, except a surveyor's
  // bearing, which names the compass direction itself ("N 45d E").
  CKrString FormatAngle(double radians, int units = -1, int precision = -1) const;
  // "x,y,z" with FormatLinear for each coordinate.
  CKrString FormatPoint(const OdGePoint3d& point) const;
  // The same with the coordinates joined by the separator, in the given
  // linear units and precision (-1: the drawing's own); a relative value is
  // written with a leading "@", as relative input is typed.
  virtual CKrString FormatPoint(const OdGePoint3d& point, bool relative, int units, int precision,
                                wchar_t separator) const;
  // A plain real in decimal form rounded to precision places (-1: LUPREC),
  // trailing zeros after the point dropped ("12.5", "3").
  CKrString FormatReal(double value, int precision = -1) const;

  // Reading. Each returns false and leaves the output unchanged for text
  // that is not a value of that kind; blanks around the text are ignored.
  // Lengths are read in any linear format (decimal, scientific, feet and
  // inches "1'-2 3/4\"" or "1'2-3/4\"", fractions "3/4", "14 3/4" or
  // "14-3/4"), whatever LUNITS is.
  bool ParseLinear(const CKrString& text, double& value) const;
  // Angles in any angle format: degrees "45" or "45d", "45d30'15\"",
  // grads "50g", radians "0.785r", surveyor's "N45d30'E", "E"; the result
  // is in radians from the X axis counter-clockwise (ANGBASE and ANGDIR
  // undone; bearings are compass directions). A bare number is in AUNITS
  // (degrees for degrees/minutes/seconds and surveyor's units). "<" in
  // front takes the number as it stands, in degrees, without ANGBASE and
  // ANGDIR.
  bool ParseAngle(const CKrString& text, double& radians) const;
  // A plain real: decimal or scientific, or a length in any linear format.
  bool ParseReal(const CKrString& text, double& value) const;
  // A 32-bit integer in decimal (a leading sign allowed, nothing else).
  bool ParseInt(const CKrString& text, int& value) const;
  // A point: "x,y" (z 0, or elevation), "x,y,z", relative "@dx,dy[,dz]",
  // polar "d<a" and relative polar "@d<a" (a read as an angle, in the
  // drawing's angle units), "@" alone for the last point. lastPoint is the
  // base of relative input.
  bool ParsePoint(const CKrString& text, const OdGePoint3d& lastPoint, OdGePoint3d& point,
                  double elevation = 0.0) const;

  // A world point in the current user coordinate system of the drawing's
  // active space (model or paper); the world system without a drawing.
  OdGePoint3d WorldToUser(const OdGePoint3d& point) const;

  int LinearUnitsValue() const;
  int LinearPrecision() const;
  int AngularUnitsValue() const;
  int AngularPrecision() const;
  double AngleBase() const;
  bool AngleClockwise() const;

private:
  OdDbDatabase* m_pDatabase;
};
