// Reading and writing of numbers, distances, angles and points in a drawing's
// units: LUNITS/LUPREC for lengths, AUNITS/AUPREC/ANGBASE/ANGDIR for angles.
#pragma once

#include <kernel/KrString.h>

#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <string_view>

class OdDbDatabase;
class OdDbObjectId;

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

  // The forms that answer a result code: kKrResultNormal with the text appended to
  // out, or kKrResultError with out untouched for a value that has no text (one that
  // is not finite, a point the drawing's axes cannot carry).
  // units 2 with mode -1: a plain real (FormatReal); units -1: a length in
  // the drawing's linear units. precision -1: the drawing's own.
  int RealToString(CKrString& out, int units, int precision, int mode, double value) const;
  int AngleToString(CKrString& out, int units, int precision, int mode, double radians) const;
  int IntToString(CKrString& out, int value) const;
  // mode 0: the point as given (2-D) or a world point written in the
  // current user system (3-D).
  int PointToString(CKrString& out, const OdGePoint2d& point, int mode, int units, int precision,
                    wchar_t separator) const;
  int PointToString(CKrString& out, const OdGePoint3d& point, int mode, int units, int precision,
                    wchar_t separator) const;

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
  // drawing's angle units), "@" alone for the last point. The text is in
  // the current user coordinate system; lastPoint (the base of relative
  // input) and the result are world points.
  bool ParsePoint(const CKrString& text, const OdGePoint3d& lastPoint, OdGePoint3d& point,
                  double elevation = 0.0) const;

  // A world point in the current user coordinate system of the drawing's
  // active space (model or paper); the world system without a drawing.
  OdGePoint3d WorldToUser(const OdGePoint3d& point) const;
  // A point of the current user coordinate system in world coordinates.
  OdGePoint3d UserToWorld(const OdGePoint3d& point) const;
  // Directions: turned by the axes, not moved by the origin.
  OdGeVector3d WorldToUser(const OdGeVector3d& vector) const;
  OdGeVector3d UserToWorld(const OdGeVector3d& vector) const;
  // The user system's point in world coordinates (point-from-UCS) and back
  // (point-to-UCS): 5100, or -5001 when the drawing's axes span no plane
  // (out is then untouched).
  int PointFromUCS(const OdGePoint3d& user, OdGePoint3d& world) const;
  int PointToUCS(const OdGePoint3d& world, OdGePoint3d& user) const;
  // The matrix from user to world coordinates; false (identity) when the
  // axes span no plane.
  bool UserToWorldMatrix(OdGeMatrix3d& matrix) const;
  // An object reference as text: the name of a named object (layer, style,
  // block ...), else the handle in hexadecimal; empty for a null id or an
  // object that does not open.
  static CKrString NameToString(const OdDbObjectId& id);

  int LinearUnitsValue() const;
  int LinearPrecision() const;
  int AngularUnitsValue() const;
  int AngularPrecision() const;
  double AngleBase() const;
  bool AngleClockwise() const;

private:
  // ParsePoint and ParseAngle on trimmed text, in the user system throughout.
  bool parseUserPoint(std::wstring_view text, const OdGePoint3d& lastPoint, OdGePoint3d& point, double elevation) const;
  bool parseAngle(std::wstring_view text, double& radians) const;

  OdDbDatabase* m_pDatabase;
};
