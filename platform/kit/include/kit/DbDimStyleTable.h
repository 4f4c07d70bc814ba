// Dimension styles: the table "DIMSTYLE" and its records. The dimension
// variables are rows of ODDB_DIMSTYLE_VARS: each row gives the accessor
// names, the value type, the DXF group code, the default and the variable's
// name; a row added there gets its member, its accessors, its per-entity
// override and its filing.
#pragma once

#include <kit/DbSymbolTable.h>

// X(Suffix, getter, type, groupCode, defaultValue, "NAME")
// Types: double, OdInt16 (integers and colour indexes), bool, OdString, OdDbObjectId.
// Every variable: the ones filed by their group in every version, then the
// later ones.
#define ODDB_DIMSTYLE_VARS(X) ODDB_DIMSTYLE_FILED_VARS(X) ODDB_DIMSTYLE_LATER_VARS(X)

// Files of release 2007 and later carry these, the record files them by
// hand: the text's background fill (0 none, 1 the drawing's background, 2
// DIMTFILLCLR) after DIMALTRND, its colour index as the record's second
// group 70, and the jog angle of jogged radii (radians; degrees in a file)
// after DIMFXL. A dimension, leader or tolerance refuses a jog angle outside
// 5 to 90 degrees (eInvalidInput); the record takes any value.
#define ODDB_DIMSTYLE_LATER_VARS(X)                               \
  X(Dimtfill, dimtfill, OdInt16, 69, 0, "DIMTFILL")               \
  X(Dimtfillclr, dimtfillclr, OdInt16, 70, 0, "DIMTFILLCLR")      \
  X(Dimjogang, dimjogang, double, 50, 0.78539816339744830962, "DIMJOGANG")

#define ODDB_DIMSTYLE_FILED_VARS(X)                    \
  X(Dimpost, dimpost, OdString, 3, OdString(), "DIMPOST")    \
  X(Dimapost, dimapost, OdString, 4, OdString(), "DIMAPOST") \
  X(Dimscale, dimscale, double, 40, 1.0, "DIMSCALE")         \
  X(Dimasz, dimasz, double, 41, 0.18, "DIMASZ")              \
  X(Dimexo, dimexo, double, 42, 0.0625, "DIMEXO")            \
  X(Dimdli, dimdli, double, 43, 0.38, "DIMDLI")              \
  X(Dimexe, dimexe, double, 44, 0.18, "DIMEXE")              \
  X(Dimrnd, dimrnd, double, 45, 0.0, "DIMRND")               \
  X(Dimdle, dimdle, double, 46, 0.0, "DIMDLE")               \
  X(Dimtp, dimtp, double, 47, 0.0, "DIMTP")                  \
  X(Dimtm, dimtm, double, 48, 0.0, "DIMTM")                  \
  X(Dimfxl, dimfxl, double, 49, 1.0, "DIMFXL")               \
  X(Dimtxt, dimtxt, double, 140, 0.18, "DIMTXT")             \
  X(Dimcen, dimcen, double, 141, 0.09, "DIMCEN")             \
  X(Dimtsz, dimtsz, double, 142, 0.0, "DIMTSZ")              \
  X(Dimaltf, dimaltf, double, 143, 25.4, "DIMALTF")          \
  X(Dimlfac, dimlfac, double, 144, 1.0, "DIMLFAC")           \
  X(Dimtvp, dimtvp, double, 145, 0.0, "DIMTVP")              \
  X(Dimtfac, dimtfac, double, 146, 1.0, "DIMTFAC")           \
  X(Dimgap, dimgap, double, 147, 0.09, "DIMGAP")             \
  X(Dimaltrnd, dimaltrnd, double, 148, 0.0, "DIMALTRND")     \
  X(Dimtol, dimtol, bool, 71, false, "DIMTOL")               \
  X(Dimlim, dimlim, bool, 72, false, "DIMLIM")               \
  X(Dimtih, dimtih, bool, 73, true, "DIMTIH")                \
  X(Dimtoh, dimtoh, bool, 74, true, "DIMTOH")                \
  X(Dimse1, dimse1, bool, 75, false, "DIMSE1")               \
  X(Dimse2, dimse2, bool, 76, false, "DIMSE2")               \
  X(Dimtad, dimtad, OdInt16, 77, 0, "DIMTAD")                \
  X(Dimzin, dimzin, OdInt16, 78, 0, "DIMZIN")                \
  X(Dimazin, dimazin, OdInt16, 79, 0, "DIMAZIN")             \
  X(Dimarcsym, dimarcsym, OdInt16, 90, 0, "DIMARCSYM")       \
  X(Dimalt, dimalt, bool, 170, false, "DIMALT")              \
  X(Dimaltd, dimaltd, OdInt16, 171, 2, "DIMALTD")            \
  X(Dimtofl, dimtofl, bool, 172, false, "DIMTOFL")           \
  X(Dimsah, dimsah, bool, 173, false, "DIMSAH")              \
  X(Dimtix, dimtix, bool, 174, false, "DIMTIX")              \
  X(Dimsoxd, dimsoxd, bool, 175, false, "DIMSOXD")           \
  X(Dimclrd, dimclrd, OdInt16, 176, 0, "DIMCLRD")            \
  X(Dimclre, dimclre, OdInt16, 177, 0, "DIMCLRE")            \
  X(Dimclrt, dimclrt, OdInt16, 178, 0, "DIMCLRT")            \
  X(Dimadec, dimadec, OdInt16, 179, 0, "DIMADEC")            \
  X(Dimdec, dimdec, OdInt16, 271, 4, "DIMDEC")               \
  X(Dimtdec, dimtdec, OdInt16, 272, 4, "DIMTDEC")            \
  X(Dimaltu, dimaltu, OdInt16, 273, 2, "DIMALTU")            \
  X(Dimalttd, dimalttd, OdInt16, 274, 2, "DIMALTTD")         \
  X(Dimaunit, dimaunit, OdInt16, 275, 0, "DIMAUNIT")         \
  X(Dimfrac, dimfrac, OdInt16, 276, 0, "DIMFRAC")            \
  X(Dimlunit, dimlunit, OdInt16, 277, 2, "DIMLUNIT")         \
  X(Dimdsep, dimdsep, OdInt16, 278, 46, "DIMDSEP")           \
  X(Dimtmove, dimtmove, OdInt16, 279, 0, "DIMTMOVE")         \
  X(Dimjust, dimjust, OdInt16, 280, 0, "DIMJUST")            \
  X(Dimsd1, dimsd1, bool, 281, false, "DIMSD1")              \
  X(Dimsd2, dimsd2, bool, 282, false, "DIMSD2")              \
  X(Dimtolj, dimtolj, OdInt16, 283, 1, "DIMTOLJ")            \
  X(Dimtzin, dimtzin, OdInt16, 284, 0, "DIMTZIN")            \
  X(Dimaltz, dimaltz, OdInt16, 285, 0, "DIMALTZ")            \
  X(Dimalttz, dimalttz, OdInt16, 286, 0, "DIMALTTZ")         \
  X(Dimfit, dimfit, OdInt16, 287, 3, "DIMFIT")               \
  X(Dimupt, dimupt, bool, 288, false, "DIMUPT")              \
  X(Dimatfit, dimatfit, OdInt16, 289, 3, "DIMATFIT")         \
  X(Dimfxlon, dimfxlon, bool, 290, false, "DIMFXLON")        \
  X(Dimtxsty, dimtxsty, OdDbObjectId, 340, OdDbObjectId(), "DIMTXSTY") \
  X(Dimldrblk, dimldrblk, OdDbObjectId, 341, OdDbObjectId(), "DIMLDRBLK") \
  X(Dimblk, dimblk, OdDbObjectId, 342, OdDbObjectId(), "DIMBLK") \
  X(Dimblk1, dimblk1, OdDbObjectId, 343, OdDbObjectId(), "DIMBLK1") \
  X(Dimblk2, dimblk2, OdDbObjectId, 344, OdDbObjectId(), "DIMBLK2") \
  X(Dimltype, dimltype, OdDbObjectId, 345, OdDbObjectId(), "DIMLTYPE") \
  X(Dimltex1, dimltex1, OdDbObjectId, 346, OdDbObjectId(), "DIMLTEX1") \
  X(Dimltex2, dimltex2, OdDbObjectId, 347, OdDbObjectId(), "DIMLTEX2") \
  X(Dimlwd, dimlwd, OdInt16, 371, -2, "DIMLWD")              \
  X(Dimlwe, dimlwe, OdInt16, 372, -2, "DIMLWE")

// One row of the list, for code that walks the variables.
struct OdDbDimVarInfo
{
  enum Kind { kReal, kInt16, kBool, kString, kId };
  const char* name; // "DIMSCALE"
  int groupCode;
  Kind kind;
};

class KIT_EXPORT OdDbDimStyleTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbDimStyleTableRecord);

public:
#define ODDB_DIMVAR_ACCESSORS(Suffix, getter, Type, code, dflt, name) \
  Type getter() const                                                  \
  {                                                                    \
    assertReadEnabled();                                               \
    return m_##getter;                                                 \
  }                                                                    \
  void set##Suffix(const Type& value)                                  \
  {                                                                    \
    assertWriteEnabled();                                              \
    m_##getter = value;                                                \
  }
  ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_ACCESSORS)
#undef ODDB_DIMVAR_ACCESSORS

  // The arrowheads by block name, resolved in the record's database: an
  // empty name is the default arrowhead (null id); eKeyNotFound when the
  // drawing has no block of the name, eNoDatabase without a database.
  OdResult setDimblk(const OdString& blockName);
  OdResult setDimblk1(const OdString& blockName);
  OdResult setDimblk2(const OdString& blockName);
  OdResult setDimldrblk(const OdString& blockName);

  // The rows of the list, in its order.
  static const OdDbDimVarInfo* dimVarInfo(int& count);
  // The row of a variable by name (without regard to case) or group code; null when unknown.
  static const OdDbDimVarInfo* findDimVar(const OdString& name);
  static const OdDbDimVarInfo* findDimVar(int groupCode);

  OdResult subErase(bool erasing) override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbDimStyleTableRecord() = default;

private:
#define ODDB_DIMVAR_MEMBER(Suffix, getter, Type, code, dflt, name) Type m_##getter = dflt;
  ODDB_DIMSTYLE_VARS(ODDB_DIMVAR_MEMBER)
#undef ODDB_DIMVAR_MEMBER
  OdInt16 m_ownFlags = 0;
  // the arrowheads a file named (DIMBLK, DIMBLK1, DIMBLK2), written back
  // while their ids are null: a built-in arrowhead has no block
  OdString m_arrowNames[3];
  // whether the file gave DIMJOGANG (written then, whatever its value)
  bool m_dimjogangGiven = false;
  OdResult arrowId(const OdString& blockName, OdDbObjectId& id) const;
  // The later variables of a file record that follows the group (DIMFXL, DIMALTRND).
  void dxfOutLaterVars(OdDbDxfFiler* pFiler, int afterCode) const;
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;

// Files list the records of this table once more in its own subclass.
class KIT_EXPORT OdDbDimStyleTable : public OdDbSymbolTable
{
  ODDB_DECLARE_MEMBERS(OdDbDimStyleTable);

public:
  OdRxClass* recordClass() const override;
  OdDbDimStyleTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool openErased = false) const
  {
    return OdDbSymbolTable::getAt(name, mode, openErased);
  }
  using OdDbSymbolTable::getAt;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbDimStyleTable() = default;
};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
