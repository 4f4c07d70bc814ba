// The per-drawing system variables that every drawing database holds,
// X(name, value type, id, read-only by name): the program's own, ids 4098
// to 4135, and the computed ones of the kit's names that the program takes
// over, ids between 4489 and 4546. Both lists in ascending id.
#pragma once

// An 8-bit signed integer, as one token for the lists.
typedef signed char KR_SCHAR;

// Each row becomes code only where a caller passes a macro as X. CKrDatabase does so with one that
// makes a pure virtual getter and setter, so X(CMDECHO, short, 4099, false) yields short
// getCMDECHO() const and bool setCMDECHO(short value). That expansion ignores the id and the
// read-only flag, so DBMOD, flagged true, gets a setter too. A new row therefore obliges every
// concrete drawing database to implement two more methods. Every row but the last needs its
// trailing backslash, and a line comment between rows would swallow the rest of the list.
#define KR_DRAWING_OWN_VARIABLES(X) \
  X(CIRCLERAD, double, 4098, false) \
  X(CMDECHO, short, 4099, false) \
  X(HPANG, double, 4100, false) \
  X(HPBOUND, short, 4101, false) \
  X(HPDOUBLE, short, 4102, false) \
  X(HPDRAWORDER, short, 4103, false) \
  X(HPNAME, OdString, 4104, false) \
  X(HPSCALE, double, 4105, false) \
  X(HPSPACE, double, 4106, false) \
  X(HPTRANSPARENCY, OdString, 4107, false) \
  X(INSNAME, OdString, 4108, false) \
  X(LSPALOAD, OdString, 4109, false) \
  X(LASTPOINT, OdGePoint3d, 4110, false) \
  X(OFFSETDIST, double, 4111, false) \
  X(DONUTID, double, 4112, false) \
  X(DONUTOD, double, 4113, false) \
  X(FILLETRAD3D, double, 4114, false) \
  X(DIMRAILFIRSTOFFSET, double, 4115, false) \
  X(DIMRAILOFFSET, double, 4116, false) \
  X(DIMRAILANGLE, double, 4117, false) \
  X(DIMRAILSENABLED, short, 4118, false) \
  X(UNDOCTL, short, 4119, true) \
  X(AREA, double, 4120, true) \
  X(CMDACTIVE, short, 4121, true) \
  X(CMDNAMES, OdString, 4122, true) \
  X(DIASTAT, short, 4123, true) \
  X(DISTANCE, double, 4124, true) \
  X(ERRNO, short, 4125, true) \
  X(HANDLES, short, 4126, true) \
  X(LASTANGLE, double, 4127, true) \
  X(LOGFILENAME, OdString, 4128, true) \
  X(OPENFORMATVERSION, short, 4129, true) \
  X(PERIMETER, double, 4130, true) \
  X(PREVCMD, OdString, 4131, true) \
  X(VSMAX, OdGePoint3d, 4132, true) \
  X(VSMIN, OdGePoint3d, 4133, true) \
  X(WRITESTAT, short, 4134, true) \
  X(DBMOD, short, 4135, true)

// Unlike the list above, the ids here have gaps (4495 is followed by 4499, 4501 by 4507), so an id
// must be read from its row and can't be worked out from the row's position. CKrDatabase expands
// both lists in one class, this one first, so a name may stand in only one of them: a second row
// with the same name and type would declare the same member twice. The value types are looked up
// where the list is expanded, so kit types such as OdDbDate and OdCodePageId must be declared
// there.
#define KR_DRAWING_COMPUTED_VARIABLES(X) \
  X(BACKZ, double, 4489, true) \
  X(CTAB, OdDbObjectId, 4490, false) \
  X(CPLOTSTYLE, OdString, 4491, false) \
  X(CVPORT, short, 4492, false) \
  X(DWGNAME, OdString, 4493, true) \
  X(DWGPREFIX, OdString, 4494, true) \
  X(DWGTITLED, bool, 4495, true) \
  X(FRONTZ, double, 4499, true) \
  X(GRIDMODE, bool, 4500, false) \
  X(GRIDUNIT, OdGePoint2d, 4501, false) \
  X(SNAPANG, double, 4507, false) \
  X(SNAPBASE, OdGePoint2d, 4508, false) \
  X(SNAPISOPAIR, short, 4509, false) \
  X(SNAPMODE, bool, 4510, false) \
  X(SNAPSTYL, bool, 4511, false) \
  X(SNAPUNIT, OdGePoint2d, 4512, false) \
  X(SYSCODEPAGE, OdCodePageId, 4513, true) \
  X(TARGET, OdGePoint3d, 4514, true) \
  X(UCSFOLLOW, bool, 4515, false) \
  X(UCSICON, short, 4516, false) \
  X(UCSVP, bool, 4517, false) \
  X(VIEWCTR, OdGePoint3d, 4522, true) \
  X(VIEWDIR, OdGeVector3d, 4523, true) \
  X(VIEWMODE, short, 4524, true) \
  X(VIEWSIZE, double, 4525, true) \
  X(VIEWTWIST, double, 4526, true) \
  X(WORLDUCS, short, 4527, true) \
  X(LOGINNAME, OdString, 4528, true) \
  X(DATE, OdDbDate, 4529, true) \
  X(CDATE, double, 4530, true) \
  X(CANNOSCALEVALUE, double, 4531, true) \
  X(PERSPECTIVE, bool, 4532, false) \
  X(IMAGEFRAME, short, 4534, false) \
  X(OLEFRAME, KR_SCHAR, 4540, false) \
  X(GRIDDISPLAY, short, 4545, false) \
  X(GRIDMAJOR, short, 4546, false)
