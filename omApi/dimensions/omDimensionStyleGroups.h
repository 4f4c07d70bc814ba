// The nine option groups of dimension variables (type codes 43 to 51), each
// a template over its access (omDimVarAccess.h): the regular operations come
// from the generated omX_f headers, the ones that convert or combine
// variables are written here. The style form is omDimensionStyleXOptions_o,
// the override form omDimensionStyleUserDataXOptions_o.
#pragma once

#include "omDimVarAccess.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include "omDimensionStyleAngularDimensionOptions_f.h"
#include "omDimensionStyleAngularDimensionOptions_u.h"
#include "omDimensionStyleArrowsOptions_f.h"
#include "omDimensionStyleArrowsOptions_u.h"
#include "omDimensionStyleDualDimensionOptions_f.h"
#include "omDimensionStyleDualDimensionOptions_u.h"
#include "omDimensionStyleFitOptions_f.h"
#include "omDimensionStyleFitOptions_u.h"
#include "omDimensionStyleLineOptions_f.h"
#include "omDimensionStyleLineOptions_u.h"
#include "omDimensionStyleLinearDimensionOptions_f.h"
#include "omDimensionStyleLinearDimensionOptions_u.h"
#include "omDimensionStyleRadialDiameterDimensionOptions_f.h"
#include "omDimensionStyleRadialDiameterDimensionOptions_u.h"
#include "omDimensionStyleTextOptions_f.h"
#include "omDimensionStyleTextOptions_u.h"
#include "omDimensionStyleToleranceOptions_f.h"
#include "omDimensionStyleToleranceOptions_u.h"

#include <kernel/KrString.h>

#include <kit/CmColor.h>

// Names, colours and arrowheads as the groups exchange them.
struct omDimGroupValues
{
  // The record id of a name in the line type or text style table; null when none.
  static OdDbObjectId linetypeId(OdDbDatabase* database, const QString& name);
  // Null also when there is no database, so callers test only the id.
  static OdDbObjectId textStyleId(OdDbDatabase* database, const QString& name);
  // The name of a line type record, "ByBlock" for none; of a text style, empty for none.
  static QString linetypeName(const OdDbObjectId& id);
  // False, with the name untouched, when the id leads to no text style record.
  static bool textStyleName(const OdDbObjectId& id, QString* name);
  static omColor* newColor(OdInt16 index);
  static omColor* newColor(const OdCmColor& value);
  // False for a null colour or one that is not this library's own object; the index is then left
  // as it was.
  static bool colorIndex(omColor* color, OdInt16* index);
  // The arrowhead of a block id as a type, with the name for a user arrow.
  static void arrowOf(const OdDbObjectId& id, omDimensionArrowType_e* type, QString* name);
  // The arrowhead to store for a type (a user arrow by its block's name):
  // false when there is none; id is the block (null for the default arrowhead).
  static bool arrowFor(OdDbDatabase* database, omDimensionArrowType_e type, const QString& name, OdDbObjectId* id);
};

// The lambdas take their argument as auto because the same code runs on a style record and on a
// dimension, which offer the variables under the same names. Calls go through this-> since the
// base depends on the template parameter and its members would not be found otherwise. The other
// groups follow the same pattern.
template <class Access>
class omAngularOptionsT : public omDimensionStyleAngularDimensionOptions_f<Access>
{
public:
  using omDimensionStyleAngularDimensionOptions_f<Access>::omDimensionStyleAngularDimensionOptions_f;

  // What counts as the same is decided by the access class: the same style for the style form, the
  // same override object for the override form.
  int IsSame(omDimensionStyleAngularDimensionOptions* other) override { return this->sameGroup(other); }
  // DIMAUNIT 0 to 3 are the formats 1 to 4; surveyor's units (4) have none.
  int get_Format(omDimensionStyleAngleFormat_e* out) override
  {
    // The variable is read into a local first and converted afterwards, so the output changes only
    // when the value has a format.
    OdInt16 unit = -1;
    if (out == nullptr || this->readVar(&unit, 0, [](const auto& v) { return v.dimaunit(); }) == 0)
      return 0;
    if (unit < 0 || unit > 3)
      return 0;
    *out = static_cast<omDimensionStyleAngleFormat_e>(unit + 1);
    return 1;
  }
  int put_Format(omDimensionStyleAngleFormat_e format) override
  {
    const int value = static_cast<int>(format);
    if (value < 1 || value > 4)
      return 0;
    // The shift undoes the one in get_Format: format 3 is stored as DIMAUNIT 2.
    return this->writeVar([&](auto& v) { v.setDimaunit(static_cast<OdInt16>(value - 1)); });
  }
};

// The two ends of the dimension line share state. With DIMSAH off both show DIMBLK, and with it on
// they show DIMBLK1 and DIMBLK2. Reading and writing one end must therefore look at DIMSAH first.
// The leader's arrowhead has a variable of its own and is not affected.
template <class Access>
class omArrowsOptionsT : public omDimensionStyleArrowsOptions_f<Access>
{
public:
  using omDimensionStyleArrowsOptions_f<Access>::omDimensionStyleArrowsOptions_f;

  int IsSame(omDimensionStyleArrowsOptions* other) override { return this->sameGroup(other); }
  int GetStartArrow(omDimensionArrowType_e* type, QString* name) override { return readArrow(type, name, 1); }
  int SetStartArrow(omDimensionArrowType_e type, const QString& name) override { return writeEnd(type, name, true); }
  int GetEndArrow(omDimensionArrowType_e* type, QString* name) override { return readArrow(type, name, 2); }
  int SetEndArrow(omDimensionArrowType_e type, const QString& name) override { return writeEnd(type, name, false); }
  int GetLeaderArrow(omDimensionArrowType_e* type, QString* name) override { return readArrow(type, name, 0); }
  int SetLeaderArrow(omDimensionArrowType_e type, const QString& name) override
  {
    OdDbObjectId id;
    // The arrowhead is resolved before the variables are opened for writing, so an unknown block
    // name changes nothing.
    if (!omDimGroupValues::arrowFor(this->database(), type, name, &id))
      return 0;
    return this->writeVar([&](auto& v) { v.setDimldrblk(id); });
  }

private:
  // which: 0 the leader's arrowhead, 1 the start, 2 the end.
  int readArrow(omDimensionArrowType_e* type, QString* name, int which)
  {
    if (type == nullptr || name == nullptr)
      return 0;
    OdDbObjectId id;
    const int done = this->readVar(&id, 0, [which](const auto& v) {
      if (which == 0)
        return v.dimldrblk();
      // With DIMSAH off DIMBLK1 and DIMBLK2 may hold old values, so they are looked at only when
      // it is on.
      return !v.dimsah() ? v.dimblk() : which == 1 ? v.dimblk1() : v.dimblk2();
    });
    // The id is turned into a type only after a good read; on failure both outputs stay as they
    // were.
    if (done == 1)
      omDimGroupValues::arrowOf(id, type, name);
    return done;
  }
  // One end's arrowhead: both ends alike share DIMBLK, else DIMSAH keeps them apart.
  int writeEnd(omDimensionArrowType_e type, const QString& name, bool start)
  {
    OdDbObjectId id;
    if (!omDimGroupValues::arrowFor(this->database(), type, name, &id))
      return 0;
    return this->writeVar([&](auto& v) {
      // The arrowhead that the opposite end shows now, copied before any variable is changed, so
      // that end looks the same afterwards.
      const OdDbObjectId other = !v.dimsah() ? v.dimblk() : start ? v.dimblk2() : v.dimblk1();
      // Both ends would be alike, so they go back to the single DIMBLK. For example, with DIMSAH
      // on, DIMBLK1 = A and DIMBLK2 = B, setting the start to B switches DIMSAH off and stores B
      // in DIMBLK.
      if (other == id)
      {
        v.setDimsah(false), v.setDimblk(id);
        return;
      }
      // On leaving the shared state the opposite end needs its own copy, or it would fall back to
      // whatever its variable held. With DIMBLK = A and the start set to B, DIMBLK2 gets A here
      // and DIMBLK1 gets B below.
      if (!v.dimsah())
        v.setDimsah(true), (start ? v.setDimblk2(other) : v.setDimblk1(other));
      start ? v.setDimblk1(id) : v.setDimblk2(id);
    });
  }
};

// Two variables are involved: the prefix and suffix belong to DIMAPOST, the text of the alternate
// value, while the placement is kept in DIMPOST, the text of the primary value, which the linear
// group uses too.
template <class Access>
class omDualOptionsT : public omDimensionStyleDualDimensionOptions_f<Access>
{
public:
  using omDimensionStyleDualDimensionOptions_f<Access>::omDimensionStyleDualDimensionOptions_f;

  int IsSame(omDimensionStyleDualDimensionOptions* other) override { return this->sameGroup(other); }
  int get_Prefix(QString* out) override
  {
    return this->readVar(out, 0, [](const auto& v) { return omDimVarRules::prefixOf(CKrString(v.dimapost()).toQString()); });
  }
  int put_Prefix(const QString& prefix) override
  {
    return this->writeVar([&](auto& v) {
      // The current text is read and rewritten within one write, so the suffix survives: "<> in"
      // with the prefix "~" becomes "~<> in".
      v.setDimapost(CKrString(omDimVarRules::withPrefix(CKrString(v.dimapost()).toQString(), prefix)).toOdString());
    });
  }
  int get_Suffix(QString* out) override
  {
    return this->readVar(out, 0, [](const auto& v) { return omDimVarRules::suffixOf(CKrString(v.dimapost()).toQString()); });
  }
  int put_Suffix(const QString& suffix) override
  {
    return this->writeVar([&](auto& v) {
      // The counterpart of put_Prefix: the prefix is taken from the stored text and kept, and only
      // what follows the marker is replaced.
      v.setDimapost(CKrString(omDimVarRules::withSuffix(CKrString(v.dimapost()).toQString(), suffix)).toOdString());
    });
  }
  // The alternate value goes below the primary one where DIMPOST holds "\X".
  int get_Insertion(omDualDimensionInsertPlacement_e* out) override
  {
    return this->readVar(out, 0, [](const auto& v) {
      return static_cast<omDualDimensionInsertPlacement_e>(CKrString(v.dimpost()).toQString().contains("\\X") ? 2 : 1);
    });
  }
  int put_Insertion(omDualDimensionInsertPlacement_e placement) override
  {
    return this->writeVar([&](auto& v) {
      // Any existing "\X" is removed before one is added, so setting the placement twice doesn't
      // pile them up. The rest of DIMPOST is kept: "<> mm" becomes "<> mm\X" for placement 2 and
      // returns to "<> mm" for any other value.
      QString post = CKrString(v.dimpost()).toQString().remove("\\X");
      if (static_cast<int>(placement) == 2)
        post += "\\X";
      v.setDimpost(CKrString(post).toOdString());
    });
  }
};

// The prefix and suffix are two halves of DIMPOST, and the flag at the end is the sign of DIMLFAC.
// Each setter therefore reads the variable it is about to write, so that the part it doesn't own
// is carried over.
template <class Access>
class omLinearOptionsT : public omDimensionStyleLinearDimensionOptions_f<Access>
{
public:
  using omDimensionStyleLinearDimensionOptions_f<Access>::omDimensionStyleLinearDimensionOptions_f;

  int IsSame(omDimensionStyleLinearDimensionOptions* other) override { return this->sameGroup(other); }
  int get_DecimalSeparator(omLinearDimensionDecimalSeparator_e* out) override
  {
    // The 1 is the answer for a null output. A comma, and any character other than a point or a
    // space, reads as 0.
    return this->readVar(out, 1, [](const auto& v) {
      return static_cast<omLinearDimensionDecimalSeparator_e>(v.dimdsep() == ' ' ? 2 : v.dimdsep() == '.' ? 1 : 0);
    });
  }
  // 1 a point, 2 a space, any other code a comma.
  int put_DecimalSeparator(omLinearDimensionDecimalSeparator_e separator) override
  {
    const int code = static_cast<int>(separator);
    const OdInt16 character = code == 1 ? '.' : code == 2 ? ' ' : ',';
    return this->writeVar([&](auto& v) { v.setDimdsep(character); });
  }
  int get_Prefix(QString* out) override
  {
    return this->readVar(out, 0, [](const auto& v) { return omDimVarRules::prefixOf(CKrString(v.dimpost()).toQString()); });
  }
  int put_Prefix(const QString& prefix) override
  {
    return this->writeVar([&](auto& v) {
      // Reading and writing happen on the same opened object. DIMPOST "<> mm" with the prefix "L="
      // becomes "L=<> mm".
      v.setDimpost(CKrString(omDimVarRules::withPrefix(CKrString(v.dimpost()).toQString(), prefix)).toOdString());
    });
  }
  int get_Suffix(QString* out) override
  {
    return this->readVar(out, 0, [](const auto& v) { return omDimVarRules::suffixOf(CKrString(v.dimpost()).toQString()); });
  }
  int put_Suffix(const QString& suffix) override
  {
    return this->writeVar([&](auto& v) {
      // An empty suffix keeps the prefix: "L=<> mm" becomes "L=<>". When both are empty the whole
      // text is cleared.
      v.setDimpost(CKrString(omDimVarRules::withSuffix(CKrString(v.dimpost()).toQString(), suffix)).toOdString());
    });
  }
  // The sign of DIMLFAC: negative applies the factor in sheets only.
  int get_ZeroesDisplayFollowSheetDimensions(bool* out) override
  {
    return this->readVar(out, 1, [](const auto& v) { return v.dimlfac() < 0.0; });
  }
  int put_ZeroesDisplayFollowSheetDimensions(bool on) override
  {
    // The magnitude is taken first, so repeating a call changes nothing: 25.4 becomes -25.4 when
    // switched on, stays -25.4 when switched on again and returns to 25.4 when switched off.
    return this->writeVar([&](auto& v) { v.setDimlfac(on ? -std::fabs(v.dimlfac()) : std::fabs(v.dimlfac())); });
  }
};

// One variable, DIMCEN, carries both the kind of mark, in its sign, and the size, in its
// magnitude. That is why the kind and the size are read and written together.
template <class Access>
class omRadialOptionsT : public omDimensionStyleRadialDiameterDimensionOptions_f<Access>
{
public:
  using omDimensionStyleRadialDiameterDimensionOptions_f<Access>::omDimensionStyleRadialDiameterDimensionOptions_f;

  int IsSame(omDimensionStyleRadialDiameterDimensionOptions* other) override { return this->sameGroup(other); }
  // DIMCEN: 0 no mark, above 0 a mark of that size, below 0 centre lines.
  int GetCenterMarkDisplay(omDimensionCenterMarkDisplay_e* display, double* size) override
  {
    // A null output is no failure: nothing is read.
    if (display == nullptr || size == nullptr)
      return 1;
    // Both outputs come from this single value, so they always belong together: -2.5 reads as kind
    // 3 with size 2.5.
    double cen = 0.0;
    if (this->readVar(&cen, 0, [](const auto& v) { return v.dimcen(); }) == 0)
      return 0;
    *display = static_cast<omDimensionCenterMarkDisplay_e>(cen < 0.0 ? 3 : cen > 0.0 ? 2 : 1);
    *size = std::fabs(cen);
    return 1;
  }
  int SetCenterMarkDisplay(omDimensionCenterMarkDisplay_e display, double size) override
  {
    // A negative size is refused because the sign is needed for the kind.
    if (!std::isfinite(size) || size < 0.0)
      return 0;
    const int kind = static_cast<int>(display);
    // Kind 2 stores 2.5 as it is and kind 3 stores -2.5; any other kind stores 0 and drops the
    // size. Zero has no sign to tell the kinds apart, so a size of 0 reads back as kind 1.
    const double cen = kind == 3 ? -size : kind == 2 ? size : 0.0;
    return this->writeVar([&](auto& v) { v.setDimcen(cen); });
  }
};

// The fit choice is spread over two variables: DIMTIX, which forces the text between the extension
// lines, and DIMATFIT, which says what moves out when space is short. Choice 5 is DIMTIX on;
// choices 1 to 4 are values of DIMATFIT with DIMTIX off.
template <class Access>
class omFitOptionsT : public omDimensionStyleFitOptions_f<Access>
{
public:
  using omDimensionStyleFitOptions_f<Access>::omDimensionStyleFitOptions_f;

  int IsSame(omDimensionStyleFitOptions* other) override { return this->sameGroup(other); }
  // A getter given a null out-parameter answers 1 and writes nothing.
  int get_FitGeometry(omDimensionFitGeometry_e* out) override
  {
    // Indexed by DIMATFIT: 0 gives choice 4, 1 gives 2, 2 gives 3 and 3 gives 1. It must stay the
    // inverse of kFitOf in put_FitGeometry.
    static const int kByFit[] = {4, 2, 3, 1};
    int geometry = 0;
    if (out == nullptr)
      return 1;
    // DIMTIX wins over DIMATFIT. The range test guards the table index; a DIMATFIT outside 0 to 3
    // gives 0, which is answered as a failure with the output kept.
    if (this->readVar(&geometry, 0, [](const auto& v) {
          return v.dimtix() ? 5 : v.dimatfit() >= 0 && v.dimatfit() <= 3 ? kByFit[v.dimatfit()] : 0;
        }) == 0 || geometry == 0)
      return 0;
    *out = static_cast<omDimensionFitGeometry_e>(geometry);
    return 1;
  }
  int put_FitGeometry(omDimensionFitGeometry_e geometry) override
  {
    // Indexed by the choice. The -1 at index 0 only fills the place, as the test below lets
    // through 1 to 5 and choice 5 never reads the table.
    static const OdInt16 kFitOf[] = {-1, 3, 1, 2, 0};
    const int code = static_cast<int>(geometry);
    if (code < 1 || code > 5)
      return 0;
    return this->writeVar([&](auto& v) {
      // DIMTIX is written for every choice, so picking 1 to 4 also ends an earlier choice 5.
      // Choice 5 leaves DIMATFIT as it was.
      v.setDimtix(code == 5);
      if (code != 5)
        v.setDimatfit(kFitOf[code]);
    });
  }
  // DIMSCALE 0 scales by the sheet's viewports (mode 2).
  int GetDimensionScale(omDimensionScale_e* mode, double* factor) override
  {
    double scale = 0.0;
    // Both outputs are needed: if either is null, nothing is read and neither is written.
    if (mode == nullptr || factor == nullptr)
      return 1;
    if (this->readVar(&scale, 0, [](const auto& v) { return v.dimscale(); }) == 0)
      return 0;
    *mode = static_cast<omDimensionScale_e>(scale == 0.0 ? 2 : 1);
    // In mode 2 there is no factor to report, so the caller's value is left alone and must not be
    // relied on.
    if (scale != 0.0)
      *factor = scale;
    return 1;
  }
  int SetDimensionScale(omDimensionScale_e mode, double factor) override
  {
    if (!std::isfinite(factor) || factor < 0.0)
      return 0;
    // Mode 2 drops the factor, but the factor has still been checked above, so a negative or not
    // finite one fails in that mode too.
    const double scale = static_cast<int>(mode) == 2 ? 0.0 : factor;
    return this->writeVar([&](auto& v) { v.setDimscale(scale); });
  }
};

// Line types are exchanged by name and stored as ids, colours are exchanged as objects and stored
// as indexes. The private helpers do the conversion, and the lambda passed to them picks the
// variable.
template <class Access>
class omLineOptionsT : public omDimensionStyleLineOptions_f<Access>
{
public:
  using omDimensionStyleLineOptions_f<Access>::omDimensionStyleLineOptions_f;

  int IsSame(omDimensionStyleLineOptions* other) override { return this->sameGroup(other); }
  int get_DimensionLineStyle(QString* out) override { return readLinetype(out, [](const auto& v) { return v.dimltype(); }); }
  int put_DimensionLineStyle(const QString& name) override
  {
    return writeLinetype(name, [](auto& v, const OdDbObjectId& id) { v.setDimltype(id); });
  }
  int get_ExtensionLine1Style(QString* out) override { return readLinetype(out, [](const auto& v) { return v.dimltex1(); }); }
  int put_ExtensionLine1Style(const QString& name) override
  {
    return writeLinetype(name, [](auto& v, const OdDbObjectId& id) { v.setDimltex1(id); });
  }
  int get_ExtensionLine2Style(QString* out) override { return readLinetype(out, [](const auto& v) { return v.dimltex2(); }); }
  int put_ExtensionLine2Style(const QString& name) override
  {
    return writeLinetype(name, [](auto& v, const OdDbObjectId& id) { v.setDimltex2(id); });
  }
  int get_DimensionLineColor(omColor** out) override { return readColor(out, [](const auto& v) { return v.dimclrd(); }); }
  int put_DimensionLineColor(omColor* color) override
  {
    OdInt16 index = 0;
    // The index is taken from the colour before anything is opened, so a null colour or another
    // implementation of it answers 0 and changes nothing.
    return omDimGroupValues::colorIndex(color, &index) ? this->writeVar([&](auto& v) { v.setDimclrd(index); }) : 0;
  }
  int get_ExtensionLineColor(omColor** out) override { return readColor(out, [](const auto& v) { return v.dimclre(); }); }
  int put_ExtensionLineColor(omColor* color) override
  {
    OdInt16 index = 0;
    return omDimGroupValues::colorIndex(color, &index) ? this->writeVar([&](auto& v) { v.setDimclre(index); }) : 0;
  }
  int GetExtensionLineFixedLength(bool* on, double* length) override
  {
    if (on == nullptr || length == nullptr)
      return 1;
    // Both variables are read in one go, so the flag and the length come from the same opened
    // object, and a failed read leaves both outputs untouched.
    std::pair<bool, double> value;
    if (this->readVar(&value, 1, [](const auto& v) { return std::make_pair(v.dimfxlon(), v.dimfxl()); }) == 0)
      return 0;
    *on = value.first, *length = value.second;
    return 1;
  }
  int SetExtensionLineFixedLength(bool on, double length) override
  {
    if (!std::isfinite(length) || length < 0.0)
      return 0;
    // The length is stored even when the flag is off, so switching it off doesn't lose the length
    // passed with it.
    return this->writeVar([&](auto& v) { v.setDimfxlon(on), v.setDimfxl(length); });
  }

private:
  template <class Read>
  int readLinetype(QString* out, Read read)
  {
    // The id is converted inside the read, and an id without a line type comes out as "ByBlock",
    // so a readable style always gives a name. The 1 is the answer for a null output.
    return this->readVar(out, 1, [&](const auto& v) { return omDimGroupValues::linetypeName(read(v)); });
  }
  // The name is looked up first: a line type the drawing lacks is refused.
  template <class Write>
  int writeLinetype(const QString& name, Write write)
  {
    const OdDbObjectId id = omDimGroupValues::linetypeId(this->database(), name);
    return id.isNull() ? 0 : this->writeVar([&](auto& v) { write(v, id); });
  }
  template <class Read>
  int readColor(omColor** out, Read read)
  {
    if (out == nullptr)
      return 1;
    *out = nullptr;
    // The output is already null here and gets an object only after a good read. That object is
    // new on every call, so changing it does not change the style; the setter must be called.
    OdInt16 index = 0;
    if (this->readVar(&index, 1, read) == 0)
      return 0;
    *out = omDimGroupValues::newColor(index);
    return 1;
  }
};

// Some options here share a variable. The frame and the offset are the sign and the magnitude of
// DIMGAP, so each setter has to keep the other's part. The alignment is a pair of flags, and the
// fill is a mode with a colour index.
template <class Access>
class omTextOptionsT : public omDimensionStyleTextOptions_f<Access>
{
public:
  using omDimensionStyleTextOptions_f<Access>::omDimensionStyleTextOptions_f;

  int IsSame(omDimensionStyleTextOptions* other) override { return this->sameGroup(other); }
  // The text group's getters answer 1 for a null output and read nothing.
  int get_Style(QString* out) override
  {
    OdDbObjectId id;
    if (out == nullptr)
      return 1;
    if (this->readVar(&id, 0, [](const auto& v) { return v.dimtxsty(); }) == 0)
      return 0;
    // An id that leads to no text style record answers 0 and leaves the output as it was, where a
    // line type would fall back to a default name.
    return omDimGroupValues::textStyleName(id, out) ? 1 : 0;
  }
  // A name that no text style has is refused and changes nothing.
  int put_Style(const QString& name) override
  {
    // The search runs in the database that the access class finds through its parent; without a
    // database the id is null and the call fails.
    const OdDbObjectId id = omDimGroupValues::textStyleId(this->database(), name);
    return id.isNull() ? 0 : this->writeVar([&](auto& v) { v.setDimtxsty(id); });
  }
  int get_Color(omColor** out) override
  {
    if (out == nullptr)
      return 1;
    *out = nullptr;
    OdInt16 index = 0;
    if (this->readVar(&index, 0, [](const auto& v) { return v.dimclrt(); }) == 0)
      return 0;
    *out = omDimGroupValues::newColor(index);
    return 1;
  }
  int put_Color(omColor* color) override
  {
    OdInt16 index = 0;
    // The lambda runs within this statement, so capturing the local index by reference is sound.
    return omDimGroupValues::colorIndex(color, &index) ? this->writeVar([&](auto& v) { v.setDimclrt(index); }) : 0;
  }
  int get_FillColor(omColor** out) override;
  int put_FillColor(omColor* color) override;
  // The sign of DIMGAP frames the text; its magnitude is the gap.
  int get_FrameDimensionText(bool* out) override
  {
    // The tolerance group reads the same sign as its basic method when no tolerance flag is on, so
    // framing the text also shows there, and put_Calculation there changes the frame.
    return this->readVar(out, 1, [](const auto& v) { return v.dimgap() < 0.0; });
  }
  int put_FrameDimensionText(bool on) override
  {
    // Only the sign changes: a gap of 0.09 becomes -0.09 when framed and 0.09 again when not.
    return this->writeVar([&](auto& v) { v.setDimgap(on ? -std::fabs(v.dimgap()) : std::fabs(v.dimgap())); });
  }
  int get_OffsetFromDimensionLines(double* out) override
  {
    return this->readVar(out, 1, [](const auto& v) { return std::fabs(v.dimgap()); });
  }
  int put_OffsetFromDimensionLines(double gap) override
  {
    // A negative gap is refused, as it would switch the frame on.
    if (!std::isfinite(gap) || gap < 0.0)
      return 0;
    // The frame is kept by reusing the present sign: with DIMGAP -0.09, an offset of 0.2 is stored
    // as -0.2.
    return this->writeVar([&](auto& v) { v.setDimgap(v.dimgap() < 0.0 ? -gap : gap); });
  }
  // 0 horizontal outside only (DIMTOH), 1 always horizontal, 2 aligned.
  // DIMTIH on with DIMTOH off has no value: 0, the output kept.
  int get_Alignment(omDimensionTextAlignment_e* out) override
  {
    if (out == nullptr)
      return 1;
    // First is DIMTIH, for text inside the extension lines, and second is DIMTOH, for text outside
    // them.
    std::pair<bool, bool> pair;
    if (this->readVar(&pair, 1, [](const auto& v) { return std::make_pair(v.dimtih(), v.dimtoh()); }) == 0)
      return 0;
    if (pair.first && !pair.second)
      return 0;
    *out = static_cast<omDimensionTextAlignment_e>(pair.first ? 1 : pair.second ? 0 : 2);
    return 1;
  }
  int put_Alignment(omDimensionTextAlignment_e alignment) override
  {
    const int code = static_cast<int>(alignment);
    if (code < 0 || code > 2)
      return 0;
    // Code 0 writes off and on, 1 writes on and on, 2 writes off and off. The pair that
    // get_Alignment can't name is never produced here.
    return this->writeVar([&](auto& v) { v.setDimtih(code == 1), v.setDimtoh(code != 2); });
  }
};

// The method is not stored as such: it follows from DIMTOL, DIMLIM, the sign of DIMGAP and whether
// DIMTP equals DIMTM. A change to any of these can change the method that get_Calculation reports,
// so the setters here write them together.
template <class Access>
class omToleranceOptionsT : public omDimensionStyleToleranceOptions_f<Access>
{
public:
  using omDimensionStyleToleranceOptions_f<Access>::omDimensionStyleToleranceOptions_f;

  int IsSame(omDimensionStyleToleranceOptions* other) override { return this->sameGroup(other); }
  // 1 basic, 2 deviation, 3 limits, 4 none, 5 symmetrical; 4 is written
  // before anything is read, and both flags on read as 4.
  int get_Calculation(omToleranceCalculation_e* out) override
  {
    if (out == nullptr)
      return 0;
    *out = static_cast<omToleranceCalculation_e>(4);
    return this->readVar(out, 0, [](const auto& v) {
      // With DIMTOL alone on, DIMTP 0.2 and DIMTM 0.1 read as 2, while 0.1 and 0.1 read as 5. With
      // both flags off, only a negative DIMGAP makes it 1.
      const bool tol = v.dimtol(), lim = v.dimlim();
      const int method = tol && !lim ? (v.dimtm() == v.dimtp() ? 5 : 2)
                         : !tol && lim ? 3
                         : !tol && !lim && v.dimgap() < 0.0 ? 1
                                                            : 4;
      return static_cast<omToleranceCalculation_e>(method);
    });
  }
  // DIMGAP loses its sign first whatever the method; a deviation with equal
  // values moves DIMTM by 1e-8 so that it reads as a deviation; a value
  // outside 1 to 5 changes DIMGAP's sign alone.
  int put_Calculation(omToleranceCalculation_e calculation) override
  {
    const int method = static_cast<int>(calculation);
    return this->writeVar([&](auto& v) {
      // The frame sign is cleared before the method is looked at, since it marks the basic method;
      // method 1 puts it back below.
      v.setDimgap(std::fabs(v.dimgap()));
      if (method < 1 || method > 5)
        return;
      // Both flags are written for every valid method, so nothing is left over from the one
      // before. Methods 1 and 4 switch both off.
      v.setDimtol(method == 2 || method == 5);
      v.setDimlim(method == 3);
      if (method == 1)
        v.setDimgap(-std::fabs(v.dimgap()));
      // The getter compares the two limits exactly, so even this small step is enough: with both
      // at 0.1, DIMTM becomes 0.10000001.
      if (method == 2 && v.dimtm() == v.dimtp())
        v.setDimtm(v.dimtp() + 0.00000001);
      // The upper limit is the one that is kept: DIMTP 0.2 and DIMTM 0.1 both end as 0.2.
      if (method == 5)
        v.setDimtm(v.dimtp());
    });
  }
  int get_MaximumValue(double* out) override { return this->readVar(out, 0, [](const auto& v) { return v.dimtp(); }); }
  int put_MaximumValue(double value) override { return writeLimit(value, true); }
  int get_MinimumValue(double* out) override { return this->readVar(out, 0, [](const auto& v) { return v.dimtm(); }); }
  int put_MinimumValue(double value) override { return writeLimit(value, false); }
  // A second name for the regular scale operation, with the same value and the same answers.
  int get_ScaleTolerance(double* out) override { return this->get_Scale(out); }
  int put_ScaleTolerance(double scale) override { return this->put_Scale(scale); }

private:
  // A symmetrical tolerance keeps both limits equal.
  int writeLimit(double value, bool upper)
  {
    if (!std::isfinite(value) || value < 0.0)
      return 0;
    return this->writeVar([&](auto& v) {
      // Decided before either limit is written, because the first write would already make the two
      // differ. With both at 0.1 and DIMTOL alone on, a new maximum of 0.2 sets both to 0.2; with
      // 0.2 and 0.1 only the limit asked for changes.
      const bool symmetrical = v.dimtol() && !v.dimlim() && v.dimtm() == v.dimtp();
      if (upper || symmetrical)
        v.setDimtp(value);
      if (!upper || symmetrical)
        v.setDimtm(value);
    });
  }
};

// Each use defines the two concrete types of a group: one template over the same interface, once
// with the style access and once with the override access. Both forms thus share every conversion
// written above, and a change to a template changes both.
#define OM_DIM_GROUP_FORMS(Name, Template)                                                          \
  typedef Template<omDimStyleAccess<omDimensionStyle##Name##_u>> omDimensionStyle##Name##_o;        \
  typedef Template<omDimUserDataAccess<omDimensionStyle##Name##_u>> omDimensionStyleUserData##Name##_o;
// Every group named here needs its template above and its two included headers, as the type names
// are put together from the first argument.
OM_DIM_GROUP_FORMS(AngularDimensionOptions, omAngularOptionsT)
OM_DIM_GROUP_FORMS(ArrowsOptions, omArrowsOptionsT)
OM_DIM_GROUP_FORMS(DualDimensionOptions, omDualOptionsT)
OM_DIM_GROUP_FORMS(LinearDimensionOptions, omLinearOptionsT)
OM_DIM_GROUP_FORMS(RadialDiameterDimensionOptions, omRadialOptionsT)
OM_DIM_GROUP_FORMS(FitOptions, omFitOptionsT)
OM_DIM_GROUP_FORMS(LineOptions, omLineOptionsT)
OM_DIM_GROUP_FORMS(TextOptions, omTextOptionsT)
OM_DIM_GROUP_FORMS(ToleranceOptions, omToleranceOptionsT)
#undef OM_DIM_GROUP_FORMS

// DIMTFILL 0 is no fill (colour method none), 1 the drawing's background
// (foreground method), 2 the colour DIMTFILLCLR; other values, and a
// DIMTFILLCLR that is no colour index, answer 0.
template <class Access>
int omTextOptionsT<Access>::get_FillColor(omColor** out)
{
  if (out == nullptr)
    return 1;
  // The mode and the colour are read together, so the colour belongs to the mode it is judged
  // with. A refused value leaves the output as it was, since the output is not cleared first as in
  // get_Color.
  std::pair<OdInt16, OdInt16> fill(0, 0);
  if (this->readVar(&fill, 0, [](const auto& v) { return std::make_pair(v.dimtfill(), v.dimtfillclr()); }) == 0)
    return 0;
  if (fill.first == 2)
  {
    // The stored number is tested before a colour is built from it, and only in mode 2. In modes 0
    // and 1 DIMTFILLCLR has no say, whatever it holds.
    if (fill.second < 0 || fill.second > 257)
      return 0;
    *out = omDimGroupValues::newColor(fill.second);
    return 1;
  }
  if (fill.first != 0 && fill.first != 1)
    return 0;
  *out = omDimGroupValues::newColor(OdCmColor(fill.first == 0 ? OdCmEntityColor::kNone : OdCmEntityColor::kForeground));
  return 1;
}

// None and foreground set DIMTFILL 0 and 1 and keep DIMTFILLCLR; any other
// colour sets DIMTFILL 2, then DIMTFILLCLR.
template <class Access>
int omTextOptionsT<Access>::put_FillColor(omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr)
    return 0;
  const OdCmColor given = value->GetOdColor();
  // These two are recognised by colour method and not by index, and must be sorted out first, or
  // they would be stored as a plain colour with mode 2.
  if (given == OdCmColor(OdCmEntityColor::kNone) || given == OdCmColor(OdCmEntityColor::kForeground))
    return this->writeVar([&](auto& v) { v.setDimtfill(OdInt16(given.isNone() ? 0 : 1)); });
  OdInt16 index = 0;
  if (!omDimGroupValues::colorIndex(color, &index))
    return 0;
  // Both variables are written in one call: mode 2 alone would show whatever colour index was
  // stored before.
  return this->writeVar([&](auto& v) { v.setDimtfill(2), v.setDimtfillclr(index); });
}
