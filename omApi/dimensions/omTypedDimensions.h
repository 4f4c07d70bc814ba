// The typed dimension wrappers: each opens its own kit class only, hands
// out the general view of its dimension, and reads and sets its points and
// values (the regular ones from the generated omX_f headers). A point
// setter rebuilds the dimension's block at once.
#pragma once

#include "omAlignedDimension_f.h"
#include "omAlignedDimension_u.h"
#include "omAngularDimension_u.h"
#include "omArcLengthDimension_f.h"
#include "omArcLengthDimension_u.h"
#include "omDiameterDimension_f.h"
#include "omDiameterDimension_u.h"
#include "omDimensionImpl.h"
#include "omJoggedDimension_f.h"
#include "omJoggedDimension_u.h"
#include "omOrdinateDimension_f.h"
#include "omOrdinateDimension_u.h"
#include "omRadialDimension_f.h"
#include "omRadialDimension_u.h"
#include "omRotatedDimension_f.h"
#include "omRotatedDimension_u.h"

#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArcDimension.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>

// The common layer of the typed wrappers. U is the interface, Kit the kit class and Code the type
// number the wrapper reports, such as 56 for an arc length dimension. Derived wrappers pass small
// functions to getPoint and setPoint, which take care of opening the entity, checking the
// arguments and, for writes, rebuilding the dimension's block.
template <class U, class Kit, int Code>
class omTypedDimension_o : public omGeneralDimension_o<U, Kit>
{
public:
  // Both constructors set the same code, so the type does not depend on whether the wrapper was
  // made from an id or from an object. The explicit this is needed because the base class depends
  // on the template arguments.
  omTypedDimension_o(omObject* parent, const OdDbObjectId& id) : omGeneralDimension_o<U, Kit>(parent, id)
  {
    this->setOmType(static_cast<omObjectType_e>(Code));
  }
  omTypedDimension_o(omObject* parent, const OdDbObjectPtr& object) : omGeneralDimension_o<U, Kit>(parent, object)
  {
    this->setOmType(static_cast<omObjectType_e>(Code));
  }
  int GetGeneralDimension(omGeneralDimension** out) override
  {
    // The qualified name calls the base's version directly; an unqualified call would come back to
    // this override without end.
    return omGeneralDimension_o<U, Kit>::GetGeneralDimension(out);
  }

protected:
  // Read receives the opened entity and returns a point, casting to its own kit class itself. The
  // outputs are written last, so a null argument or an entity that does not open leaves them as
  // they were.
  template <class Read>
  int getPoint(double* x, double* y, double* z, Read read)
  {
    if (x == nullptr || y == nullptr || z == nullptr)
      return 0;
    OdDbEntityPtr entity = this->GetEntityPtr(false);
    if (entity.isNull())
      return 0;
    const OdGePoint3d point = read(entity.get());
    *x = point.x, *y = point.y, *z = point.z;
    return 1;
  }
  // A point that is not finite is refused; a kit error is a failure.
  template <class Write>
  int setPoint(double x, double y, double z, Write write)
  {
    // Tested before the entity is opened, so a refused point leaves the dimension untouched.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
      return 0;
    OdDbEntityPtr entity = this->GetEntityPtr(true);
    if (entity.isNull())
      return 0;
    try
    {
      // Write gets the entity as its base type and must cast it to the class it expects. If it
      // throws, the rebuild below is skipped and the call gives 0.
      write(entity.get(), OdGePoint3d(x, y, z));
      // The dimension is drawn from its block, so without the rebuild the old picture would stay
      // after the point had changed. The cast relies on Kit being a dimension class, as it is for
      // the wrappers below.
      static_cast<OdDbDimension*>(entity.get())->recomputeDimBlock(true);
      return 1;
    }
    catch (const OdError&)
    {
      return 0;
    }
  }
};

// An arc length dimension's symbol (DIMARCSYM values), any value passed on.
class omArcLengthDimension_o
    : public omArcLengthDimension_f<omTypedDimension_o<omArcLengthDimension_u, OdDbArcDimension, 56>>
{
public:
  using omArcLengthDimension_f::omArcLengthDimension_f;

  int get_ArcSymbolType(omArcSymbolType_e* out) override
  {
    // Past this test the output is given 2, the DIMARCSYM value for no symbol, before the entity
    // is read, so it holds a defined value even if the read assigns none.
    if (out == nullptr)
      return 0;
    *out = static_cast<omArcSymbolType_e>(2);
    return get(out, [](OdDbEntity* e) { return static_cast<omArcSymbolType_e>(static_cast<OdDbArcDimension*>(e)->arcSymbolType()); });
  }
  int put_ArcSymbolType(omArcSymbolType_e type) override
  {
    // Borrows setPoint for its opening, error handling and block rebuild. The three zeros only
    // satisfy the finite test; the lambda ignores the point made from them.
    return setPoint(0.0, 0.0, 0.0, [&](OdDbEntity* e, const OdGePoint3d&) {
      static_cast<OdDbArcDimension*>(e)->setArcSymbolType(static_cast<OdInt16>(type));
    });
  }
};

// The angular wrapper serves both kinds: two lines (type 2) and three points (1).
class omAngularDimension_o : public omTypedDimension_o<omAngularDimension_u, OdDbDimension, 52>
{
public:
  omAngularDimension_o(omObject* parent, const OdDbObjectId& id);
  omAngularDimension_o(omObject* parent, const OdDbObjectPtr& object);

  // Kit is OdDbDimension here, the base that both angular kinds share with the other dimensions,
  // so the Kit type alone cannot tell an angular dimension from, say, a rotated one.
  OdDbObjectPtr GetObjectPtr(bool forWrite, bool openErased) override;
  int get_Type(omAngularDimensionType_e* out) override;
  int GetArcPoint(double* x, double* y, double* z) override;
  int SetArcPoint(double x, double y, double z) override;
  int GetLine1Point(double* x, double* y, double* z) override;
  int SetLine1Point(double x, double y, double z) override;
  int GetLine2Point(double* x, double* y, double* z) override;
  int SetLine2Point(double x, double y, double z) override;
  // In the kit a two-line dimension has a start and an end for each line, while a three-point one
  // has a single point on each side and a centre. Not every point in this interface therefore
  // exists in both kinds.
  int GetLine1EndPoint(double* x, double* y, double* z) override;
  int SetLine1EndPoint(double x, double y, double z) override;
  int GetLine2EndPoint(double* x, double* y, double* z) override;
  int SetLine2EndPoint(double x, double y, double z) override;
  int GetCenterPoint(double* x, double* y, double* z) override;
  int SetCenterPoint(double x, double y, double z) override;

private:
  // The point of one kind or the other: two-line first, then three-point;
  // a kind without the point answers 0.
  int readKind(double* x, double* y, double* z, OdGePoint3d (OdDb2LineAngularDimension::*two)() const,
               OdGePoint3d (OdDb3PointAngularDimension::*three)() const);
  // The setters are passed as member pointers, one for each kind, so a point's method only has to
  // name the pair. The kit setters take the point by reference, where the getters of readKind
  // return it by value.
  int writeKind(double x, double y, double z, void (OdDb2LineAngularDimension::*two)(const OdGePoint3d&),
                void (OdDb3PointAngularDimension::*three)(const OdGePoint3d&));
};

// These kinds need nothing written by hand, so a typedef is enough: the generated layer sits on
// the typed one. The last argument is the type number callers see, and it has to stay different
// for each wrapper.
typedef omAlignedDimension_f<omTypedDimension_o<omAlignedDimension_u, OdDbAlignedDimension, 54>> omAlignedDimension_o;
typedef omDiameterDimension_f<omTypedDimension_o<omDiameterDimension_u, OdDbDiametricDimension, 57>>
    omDiameterDimension_o;
typedef omJoggedDimension_f<omTypedDimension_o<omJoggedDimension_u, OdDbRadialDimensionLarge, 59>> omJoggedDimension_o;
typedef omRadialDimension_f<omTypedDimension_o<omRadialDimension_u, OdDbRadialDimension, 58>> omRadialDimension_o;
typedef omRotatedDimension_f<omTypedDimension_o<omRotatedDimension_u, OdDbRotatedDimension, 55>> omRotatedDimension_o;

// The ordinate wrapper's axis: 1 X, 2 (any other value) Y.
class omOrdinateDimension_o
    : public omOrdinateDimension_f<omTypedDimension_o<omOrdinateDimension_u, OdDbOrdinateDimension, 60>>
{
public:
  using omOrdinateDimension_f::omOrdinateDimension_f;

  int get_Measure(omOrdinateDimensionMeasure_e* out) override
  {
    return get(out, [](OdDbEntity* e) {
      // The kit keeps the axis as a flag, which becomes 1 for X and 2 for Y.
      return static_cast<omOrdinateDimensionMeasure_e>(static_cast<OdDbOrdinateDimension*>(e)->isUsingXAxis() ? 1 : 2);
    });
  }
  int put_Measure(omOrdinateDimensionMeasure_e measure) override
  {
    // As with the arc symbol, the zeros are placeholders. Going through setPoint matters because
    // another axis changes the measured value, so the block has to be rebuilt.
    return setPoint(0.0, 0.0, 0.0, [&](OdDbEntity* e, const OdGePoint3d&) {
      OdDbOrdinateDimension* d = static_cast<OdDbOrdinateDimension*>(e);
      static_cast<int>(measure) == 1 ? d->useXAxis() : d->useYAxis();
    });
  }
};
