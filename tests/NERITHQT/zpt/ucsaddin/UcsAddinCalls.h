// The calls of the test add-in module: what a C add-in asks of the host's
// interface, with plain C types only.
#pragma once

#include <cstdint>

extern "C"
{
  // The eleven character tests, then toupper and tolower, into results[13].
  typedef void (*UcsAddinClasses)(int code, int* results);
  // angle (p1 to p2), distance, and the polar point of p1 (angle, distance) into out[5].
  typedef void (*UcsAddinGeometry)(const double* p1, const double* p2, double angle, double distance, double* out);
  typedef int (*UcsAddinInters)(const double* a, const double* b, const double* c, const double* d, int onSegment,
                                double* out);
  typedef int (*UcsAddinConvert)(double value, const char* from, const char* to, double* out);
  // Codes of the char interface (zpt_transA).
  typedef int (*UcsAddinTrans)(const double* point, int from, int to, int displacement, double* out);
  typedef int (*UcsAddinCatrom)(const std::uint64_t* name, int step, double tension);
  typedef int (*UcsAddinBspline)(const std::uint64_t* name);
}
