// Tolerances of the kit's geometry and the process-wide default.
#pragma once

#include <kit/OdPlatform.h>

// Two tolerances: points closer than equalPoint are equal; vectors whose
// difference (or, for directions, whose unit vectors' difference) is below
// equalVector are equal.
class KIT_EXPORT OdGeTol
{
public:
  constexpr OdGeTol(double t = 1e-10) : m_equalPoint(t), m_equalVector(t) {}
  constexpr OdGeTol(double equalPoint, double equalVector) : m_equalPoint(equalPoint), m_equalVector(equalVector) {}

  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double t) { m_equalPoint = t; }
  void setEqualVector(double t) { m_equalVector = t; }

private:
  double m_equalPoint;
  double m_equalVector;
};

struct KIT_EXPORT OdGeContext
{
  // The tolerance used wherever a caller gives none (1e-10 for both).
  static OdGeTol gTol;
  // A tolerance for tests against exact zero.
  static OdGeTol gZeroTol;
};
