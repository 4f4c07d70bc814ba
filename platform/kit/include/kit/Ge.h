// Enumerations shared by the kit's geometry classes.
#pragma once

namespace OdGe
{
// Outcome of a geometry query that can fail on degenerate input.
enum ErrorCondition
{
  kOk = 0,
  k0This = 1,                  // this object is of zero length
  k0Arg1 = 2,                  // the first argument is of zero length
  k0Arg2 = 3,
  kPerpendicularArg1Arg2 = 4,
  kEqualArg1Arg2 = 5,
  kEqualArg1Arg3 = 6,
  kEqualArg2Arg3 = 7,
  kLinearlyDependentArg1Arg2Arg3 = 8,
  kArg1TooBig = 9,
  kArg1OnThis = 10,
  kArg1InsideThis = 11,
  kNonCoplanarGeometry = 12,
  kDegenerateGeometry = 13,
  kSingularPoint = 14
};
}

typedef OdGe::ErrorCondition OdGeError;
