// The header variables of a drawing database: one list from which the
// storage, the typed accessors of OdDbDatabase, access by name
// (getSysVar/setSysVar and the records of "ODDB_SYSVARDICT") and the filing
// of the header are all made.
#pragma once

#include <kit/DbDate.h>
#include <kit/DbObjectId.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/ResBuf.h>

#include <vector>

class OdDbDatabase;

// The list: ODDB_HV(NAME, dxf code, kind, metric default, imperial default,
// min, max) for variables with get/set accessors (getNAME, setNAME), and
// ODDB_HVD(NAME, getter, Setter, ...) for those with the dimension-style
// spelling (dimtxt, setDimtxt). Defaults are text: numbers, "x,y[,z]" for
// points and vectors, the record's name for ids, a Julian date for dates
// (handles have none: null).
// A min above max means no range. The order is the order of the DXF header.
#define ODDB_HEADER_VARS(HV, HVD)                                                      \
  HV(INSBASE, 10, POINT3D, L"0,0,0", L"0,0,0", 1, 0)                                   \
  HV(EXTMIN, 10, POINT3D, L"1e20,1e20,1e20", L"1e20,1e20,1e20", 1, 0)                  \
  HV(EXTMAX, 10, POINT3D, L"-1e20,-1e20,-1e20", L"-1e20,-1e20,-1e20", 1, 0)            \
  HV(LIMMIN, 10, POINT2D, L"0,0", L"0,0", 1, 0)                                        \
  HV(LIMMAX, 10, POINT2D, L"420,297", L"12,9", 1, 0)                                   \
  HV(ORTHOMODE, 70, BOOL, L"0", L"0", 1, 0)                                            \
  HV(REGENMODE, 70, BOOL, L"1", L"1", 1, 0)                                            \
  HV(FILLMODE, 70, BOOL, L"1", L"1", 1, 0)                                             \
  HV(QTEXTMODE, 70, BOOL, L"0", L"0", 1, 0)                                            \
  HV(MIRRTEXT, 70, BOOL, L"0", L"0", 1, 0)                                             \
  HV(LTSCALE, 40, DOUBLE, L"1", L"1", 1e-100, 1e100)                                   \
  HV(ATTMODE, 70, INT16, L"1", L"1", 0, 2)                                             \
  HV(TEXTSIZE, 40, DOUBLE, L"2.5", L"0.2", 1e-100, 1e100)                              \
  HV(TRACEWID, 40, DOUBLE, L"1", L"0.05", 0, 1e100)                                    \
  HV(TEXTSTYLE, 7, ID, L"Standard", L"Standard", 1, 0)                                 \
  HV(CLAYER, 8, ID, L"0", L"0", 1, 0)                                                  \
  HV(CELTYPE, 6, ID, L"ByLayer", L"ByLayer", 1, 0)                                     \
  HV(CECOLOR, 62, INT16, L"256", L"256", 0, 256)                                       \
  HV(CELTSCALE, 40, DOUBLE, L"1", L"1", 1e-100, 1e100)                                 \
  HVD(DIMSCALE, dimscale, Dimscale, 40, DOUBLE, L"1", L"1", 0, 1e100)                  \
  HVD(DIMASZ, dimasz, Dimasz, 40, DOUBLE, L"2.5", L"0.18", 0, 1e100)                   \
  HVD(DIMEXO, dimexo, Dimexo, 40, DOUBLE, L"0.625", L"0.0625", 0, 1e100)               \
  HVD(DIMDLI, dimdli, Dimdli, 40, DOUBLE, L"3.75", L"0.38", 0, 1e100)                  \
  HVD(DIMEXE, dimexe, Dimexe, 40, DOUBLE, L"1.25", L"0.18", 0, 1e100)                  \
  HVD(DIMTOL, dimtol, Dimtol, 70, BOOL, L"0", L"0", 1, 0)                              \
  HVD(DIMLIM, dimlim, Dimlim, 70, BOOL, L"0", L"0", 1, 0)                              \
  HVD(DIMTIH, dimtih, Dimtih, 70, BOOL, L"0", L"1", 1, 0)                              \
  HVD(DIMTOH, dimtoh, Dimtoh, 70, BOOL, L"0", L"1", 1, 0)                              \
  HVD(DIMTAD, dimtad, Dimtad, 70, INT16, L"1", L"0", 0, 4)                             \
  HVD(DIMZIN, dimzin, Dimzin, 70, INT16, L"8", L"0", 0, 15)                            \
  HVD(DIMTXT, dimtxt, Dimtxt, 40, DOUBLE, L"2.5", L"0.18", 1e-100, 1e100)              \
  HVD(DIMGAP, dimgap, Dimgap, 40, DOUBLE, L"0.625", L"0.09", -1e100, 1e100)            \
  HVD(DIMLFAC, dimlfac, Dimlfac, 40, DOUBLE, L"1", L"1", -1e100, 1e100)                \
  HVD(DIMFIT, dimfit, Dimfit, 70, INT16, L"3", L"3", 0, 5)                             \
  HVD(DIMDEC, dimdec, Dimdec, 70, INT16, L"2", L"4", 0, 8)                             \
  HVD(DIMADEC, dimadec, Dimadec, 70, INT16, L"0", L"0", -1, 8)                         \
  HVD(DIMAZIN, dimazin, Dimazin, 70, INT16, L"0", L"0", 0, 3)                          \
  HVD(DIMLUNIT, dimlunit, Dimlunit, 70, INT16, L"2", L"2", 1, 6)                       \
  HVD(DIMDSEP, dimdsep, Dimdsep, 70, INT16, L"44", L"46", 0, 255)                      \
  HVD(DIMRND, dimrnd, Dimrnd, 40, DOUBLE, L"0", L"0", 0, 1e100)                         \
  HVD(DIMDLE, dimdle, Dimdle, 40, DOUBLE, L"0", L"0", 0, 1e100)                         \
  HVD(DIMTP, dimtp, Dimtp, 40, DOUBLE, L"0", L"0", -1e100, 1e100)                       \
  HVD(DIMTM, dimtm, Dimtm, 40, DOUBLE, L"0", L"0", -1e100, 1e100)                       \
  HVD(DIMCEN, dimcen, Dimcen, 40, DOUBLE, L"2.5", L"0.09", -1e100, 1e100)               \
  HVD(DIMTSZ, dimtsz, Dimtsz, 40, DOUBLE, L"0", L"0", 0, 1e100)                         \
  HVD(DIMSE1, dimse1, Dimse1, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMSE2, dimse2, Dimse2, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMALT, dimalt, Dimalt, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMALTD, dimaltd, Dimaltd, 70, INT16, L"3", L"2", 0, 8)                           \
  HVD(DIMALTF, dimaltf, Dimaltf, 40, DOUBLE, L"0.0393700787", L"25.4", -1e100, 1e100)   \
  HVD(DIMTOFL, dimtofl, Dimtofl, 70, BOOL, L"1", L"0", 1, 0)                            \
  HVD(DIMTVP, dimtvp, Dimtvp, 40, DOUBLE, L"0", L"0", -1e100, 1e100)                    \
  HVD(DIMTIX, dimtix, Dimtix, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMSOXD, dimsoxd, Dimsoxd, 70, BOOL, L"0", L"0", 1, 0)                            \
  HVD(DIMSAH, dimsah, Dimsah, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMCLRD, dimclrd, Dimclrd, 70, INT16, L"0", L"0", 0, 256)                         \
  HVD(DIMCLRE, dimclre, Dimclre, 70, INT16, L"0", L"0", 0, 256)                         \
  HVD(DIMCLRT, dimclrt, Dimclrt, 70, INT16, L"0", L"0", 0, 256)                         \
  HVD(DIMTFAC, dimtfac, Dimtfac, 40, DOUBLE, L"1", L"1", 0, 1e100)                      \
  HVD(DIMJUST, dimjust, Dimjust, 70, INT16, L"0", L"0", 0, 4)                           \
  HVD(DIMSD1, dimsd1, Dimsd1, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMSD2, dimsd2, Dimsd2, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMTOLJ, dimtolj, Dimtolj, 70, INT16, L"0", L"1", 0, 2)                           \
  HVD(DIMTZIN, dimtzin, Dimtzin, 70, INT16, L"8", L"0", 0, 15)                          \
  HVD(DIMUPT, dimupt, Dimupt, 70, BOOL, L"0", L"0", 1, 0)                               \
  HVD(DIMTDEC, dimtdec, Dimtdec, 70, INT16, L"2", L"4", 0, 8)                           \
  HVD(DIMAUNIT, dimaunit, Dimaunit, 70, INT16, L"0", L"0", 0, 4)                        \
  HVD(DIMFRAC, dimfrac, Dimfrac, 70, INT16, L"0", L"0", 0, 2)                           \
  HVD(DIMATFIT, dimatfit, Dimatfit, 70, INT16, L"3", L"3", 0, 3)                        \
  HVD(DIMTMOVE, dimtmove, Dimtmove, 70, INT16, L"0", L"0", 0, 2)                        \
  HVD(DIMLWD, dimlwd, Dimlwd, 70, INT16, L"-2", L"-2", -3, 211)                         \
  HVD(DIMLWE, dimlwe, Dimlwe, 70, INT16, L"-2", L"-2", -3, 211)                         \
  HVD(DIMFXL, dimfxl, Dimfxl, 40, DOUBLE, L"1", L"1", -1e100, 1e100)                    \
  HVD(DIMFXLON, dimfxlon, Dimfxlon, 70, BOOL, L"0", L"0", 1, 0)                         \
  HV(DIMSTYLE, 2, ID, L"Standard", L"Standard", 1, 0)                                  \
  HV(DIMASSOC, 280, INT16, L"2", L"2", 0, 2)                                           \
  HV(LUNITS, 70, INT16, L"2", L"2", 1, 5)                                              \
  HV(LUPREC, 70, INT16, L"4", L"4", 0, 8)                                              \
  HV(SKETCHINC, 40, DOUBLE, L"1", L"0.1", -1e100, 1e100)                               \
  HV(FILLETRAD, 40, DOUBLE, L"0", L"0", 0, 1e100)                                      \
  HV(AUNITS, 70, INT16, L"0", L"0", 0, 4)                                              \
  HV(AUPREC, 70, INT16, L"0", L"0", 0, 8)                                              \
  HV(MENUNAME, 1, STRING, L".", L".", 1, 0)                                            \
  HV(ELEVATION, 40, DOUBLE, L"0", L"0", -1e100, 1e100)                                 \
  HV(PELEVATION, 40, DOUBLE, L"0", L"0", -1e100, 1e100)                                \
  HV(THICKNESS, 40, DOUBLE, L"0", L"0", -1e100, 1e100)                                 \
  HV(LIMCHECK, 70, BOOL, L"0", L"0", 1, 0)                                             \
  HV(CHAMFERA, 40, DOUBLE, L"0", L"0", 0, 1e100)                                       \
  HV(CHAMFERB, 40, DOUBLE, L"0", L"0", 0, 1e100)                                       \
  HV(TDCREATE, 40, DATE, L"0", L"0", 1, 0)                                             \
  HV(TDUCREATE, 40, DATE, L"0", L"0", 1, 0)                                            \
  HV(TDUPDATE, 40, DATE, L"0", L"0", 1, 0)                                             \
  HV(TDUUPDATE, 40, DATE, L"0", L"0", 1, 0)                                            \
  HV(TDINDWG, 40, DATE, L"0", L"0", 1, 0)                                              \
  HV(TDUSRTIMER, 40, DATE, L"0", L"0", 1, 0)                                           \
  HV(USRTIMER, 70, BOOL, L"1", L"1", 1, 0)                                             \
  HV(ANGBASE, 50, DOUBLE, L"0", L"0", -1e100, 1e100)                                   \
  HV(ANGDIR, 70, BOOL, L"0", L"0", 1, 0)                                               \
  HV(PDMODE, 70, INT16, L"0", L"0", 0, 100)                                            \
  HV(PDSIZE, 40, DOUBLE, L"0", L"0", -1e100, 1e100)                                    \
  HV(PLINEWID, 40, DOUBLE, L"0", L"0", 0, 1e100)                                       \
  HV(SPLFRAME, 70, BOOL, L"0", L"0", 1, 0)                                             \
  HV(SPLINESEGS, 70, INT16, L"8", L"8", -32768, 32767)                                 \
  HV(SPLINETYPE, 70, INT16, L"6", L"6", 5, 6)                                          \
  HV(SURFTAB1, 70, INT16, L"6", L"6", 2, 32766)                                        \
  HV(SURFTAB2, 70, INT16, L"6", L"6", 2, 32766)                                        \
  HV(SURFU, 70, INT16, L"6", L"6", 0, 200)                                             \
  HV(SURFV, 70, INT16, L"6", L"6", 0, 200)                                             \
  HV(UCSNAME, 2, ID, L"", L"", 1, 0)                                                   \
  HV(UCSORG, 10, POINT3D, L"0,0,0", L"0,0,0", 1, 0)                                    \
  HV(UCSXDIR, 10, VECTOR3D, L"1,0,0", L"1,0,0", 1, 0)                                  \
  HV(UCSYDIR, 10, VECTOR3D, L"0,1,0", L"0,1,0", 1, 0)                                  \
  HV(PUCSNAME, 2, ID, L"", L"", 1, 0)                                                  \
  HV(PUCSORG, 10, POINT3D, L"0,0,0", L"0,0,0", 1, 0)                                   \
  HV(PUCSXDIR, 10, VECTOR3D, L"1,0,0", L"1,0,0", 1, 0)                                 \
  HV(PUCSYDIR, 10, VECTOR3D, L"0,1,0", L"0,1,0", 1, 0)                                 \
  HV(WORLDVIEW, 70, BOOL, L"1", L"1", 1, 0)                                            \
  HV(TILEMODE, 70, BOOL, L"1", L"1", 1, 0)                                             \
  HV(PLIMCHECK, 70, BOOL, L"0", L"0", 1, 0)                                            \
  HV(PLIMMIN, 10, POINT2D, L"0,0", L"0,0", 1, 0)                                       \
  HV(PLIMMAX, 10, POINT2D, L"420,297", L"12,9", 1, 0)                                  \
  HV(PSLTSCALE, 70, BOOL, L"1", L"1", 1, 0)                                            \
  HV(CMLSTYLE, 2, ID, L"Standard", L"Standard", 1, 0)                                  \
  HV(MAXACTVP, 70, INT16, L"64", L"64", 2, 64)                                         \
  HV(MEASUREMENT, 70, INT16, L"1", L"0", 0, 1)                                         \
  HV(CELWEIGHT, 370, INT16, L"-1", L"-1", -3, 211)                                     \
  HV(LWDISPLAY, 290, BOOL, L"0", L"0", 1, 0)                                           \
  HV(INSUNITS, 70, INT16, L"4", L"1", 0, 24)                                           \
  HV(CEPSNTYPE, 380, INT16, L"0", L"0", 0, 3)                                          \
  HV(CEPSNID, 390, HANDLE, L"", L"", 1, 0)                                             \
  HV(PSTYLEMODE, 290, BOOL, L"1", L"1", 1, 0)                                          \
  HVD(CTABLESTYLE, tablestyle, Tablestyle, 2, ID, L"Standard", L"Standard", 1, 0)     \
  HVD(CANNOSCALE, cannoscale, Cannoscale, 1, STRING, L"1:1", L"1:1", 1, 0)

// The kinds of value.
enum class OdDbHeaderVarKind
{
  kInt16,
  kBool,
  kDouble,
  kString,
  kPoint2d,
  kPoint3d,
  kVector3d,
  kId,   // a record of a symbol table (a table style: of its dictionary), by name in files and by name
  kDate, // a Julian date (durations: days)
  kHandle // any object of the drawing, by its handle in files; a null one is not filed
};

// One row of the list.
struct OdDbHeaderVarDef
{
  const wchar_t* name;
  int dxfCode;
  OdDbHeaderVarKind kind;
  const wchar_t* metricDefault;
  const wchar_t* imperialDefault;
  double minValue;
  double maxValue;
  bool hasRange() const { return minValue <= maxValue; }
};

// Indices of the variables in the list.
namespace OdDbHeaderVar
{
enum Index
{
#define ODDB_HV_INDEX(NAME, ...) k##NAME,
#define ODDB_HVD_INDEX(NAME, ...) k##NAME,
  ODDB_HEADER_VARS(ODDB_HV_INDEX, ODDB_HVD_INDEX)
#undef ODDB_HV_INDEX
#undef ODDB_HVD_INDEX
  kCount
};
}

// The rows, in list order (OdDbHeaderVar::kCount of them).
KIT_EXPORT const OdDbHeaderVarDef* odDbHeaderVarDefs();
// The row of the name (any letter case, with or without a leading "$"), or null.
KIT_EXPORT const OdDbHeaderVarDef* odDbHeaderVarFind(const OdString& name);

// Files an OdSysVarInfo record in "ODDB_SYSVARDICT" for every variable of
// the list that has none (a record someone else filled stays as it is).
// Runs by itself on the first use of header variables; hosts that replace
// the kit's records call it first.
KIT_EXPORT void odDbRegisterHeaderVars();

// One DXF group of the header.
struct OdDbHeaderGroup
{
  int code;
  OdResBufPtr value; // restype is the group code
};
typedef std::vector<OdDbHeaderGroup> OdDbHeaderGroups;

// The header as groups: for every variable in list order, a group 9 with
// "$NAME" and its value groups (a point gives one group of its first code
// holding the point; ids give the record's name), then the variables read
// from a file that the list does not know, unchanged.
KIT_EXPORT OdDbHeaderGroups odDbHeaderToGroups(const OdDbDatabase* pDb);
// Reads groups of that form into the database. Known variables are set
// (without undo records); a value the variable refuses and unknown variables
// are kept as their raw groups and written back by odDbHeaderToGroups.
KIT_EXPORT void odDbHeaderFromGroups(OdDbDatabase* pDb, const OdDbHeaderGroups& groups);
// Sets every variable to its default for a new metric or imperial drawing
// and forgets the unknown ones read; no undo record, no reactor event.
KIT_EXPORT void odDbHeaderSetDefaults(OdDbDatabase* pDb, bool metric);

// The dimension variables the header carries (the others live in the
// dimension styles only): X(NAME, getter, Setter), the database's and the
// style record's accessor spellings.
#define ODDB_HEADER_DIM_VARS(X)                                                           \
  X(DIMADEC, dimadec, Dimadec) X(DIMALT, dimalt, Dimalt) X(DIMALTD, dimaltd, Dimaltd)       \
  X(DIMALTF, dimaltf, Dimaltf) X(DIMASZ, dimasz, Dimasz) X(DIMATFIT, dimatfit, Dimatfit)    \
  X(DIMAUNIT, dimaunit, Dimaunit) X(DIMAZIN, dimazin, Dimazin) X(DIMCEN, dimcen, Dimcen)    \
  X(DIMCLRD, dimclrd, Dimclrd) X(DIMCLRE, dimclre, Dimclre) X(DIMCLRT, dimclrt, Dimclrt)    \
  X(DIMDEC, dimdec, Dimdec) X(DIMDLE, dimdle, Dimdle) X(DIMDLI, dimdli, Dimdli)             \
  X(DIMDSEP, dimdsep, Dimdsep) X(DIMEXE, dimexe, Dimexe) X(DIMEXO, dimexo, Dimexo)          \
  X(DIMFIT, dimfit, Dimfit) X(DIMFRAC, dimfrac, Dimfrac) X(DIMFXL, dimfxl, Dimfxl)          \
  X(DIMFXLON, dimfxlon, Dimfxlon) X(DIMGAP, dimgap, Dimgap) X(DIMJUST, dimjust, Dimjust)    \
  X(DIMLFAC, dimlfac, Dimlfac) X(DIMLIM, dimlim, Dimlim) X(DIMLUNIT, dimlunit, Dimlunit)    \
  X(DIMLWD, dimlwd, Dimlwd) X(DIMLWE, dimlwe, Dimlwe) X(DIMRND, dimrnd, Dimrnd)             \
  X(DIMSAH, dimsah, Dimsah) X(DIMSCALE, dimscale, Dimscale) X(DIMSD1, dimsd1, Dimsd1)       \
  X(DIMSD2, dimsd2, Dimsd2) X(DIMSE1, dimse1, Dimse1) X(DIMSE2, dimse2, Dimse2)             \
  X(DIMSOXD, dimsoxd, Dimsoxd) X(DIMTAD, dimtad, Dimtad) X(DIMTDEC, dimtdec, Dimtdec)       \
  X(DIMTFAC, dimtfac, Dimtfac) X(DIMTIH, dimtih, Dimtih) X(DIMTIX, dimtix, Dimtix)          \
  X(DIMTM, dimtm, Dimtm) X(DIMTMOVE, dimtmove, Dimtmove) X(DIMTOFL, dimtofl, Dimtofl)       \
  X(DIMTOH, dimtoh, Dimtoh) X(DIMTOL, dimtol, Dimtol) X(DIMTOLJ, dimtolj, Dimtolj)          \
  X(DIMTP, dimtp, Dimtp) X(DIMTSZ, dimtsz, Dimtsz) X(DIMTVP, dimtvp, Dimtvp)                \
  X(DIMTXT, dimtxt, Dimtxt) X(DIMTZIN, dimtzin, Dimtzin) X(DIMUPT, dimupt, Dimupt)          \
  X(DIMZIN, dimzin, Dimzin)
