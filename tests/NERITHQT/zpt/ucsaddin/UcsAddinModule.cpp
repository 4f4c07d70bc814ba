// A C add-in of the tests as a kit module: built against the kernel's and the
// kit's headers only, it reaches the host through the interface object the
// kernel designates.
#include "UcsAddinCalls.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>

#include <kit/RxModule.h>

namespace
{
// Exposes plain C functions that pass their arguments on to the host's interface. The module
// object does nothing itself; a caller looks the functions up by name and calls them through the
// pointer types of the calls header, so both must keep the same signatures. Each function asks
// KRAPI() anew and keeps no state between calls.
class UcsAddinModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};

// Wraps a coordinate system code as a single short item with no successor. The code must fit a
// short.
zpt_resbufA codeOf(int code)
{
  zpt_resbufA item{};
  item.type = 5003;
  item.value.rvShort = short(code);
  return item;
}
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(UcsAddinModule)

extern "C" KIT_EXPORT void ucsAddinClasses(int code, int* results)
{
  CKrAPI* api = KRAPI();
  // The order of this table is the order of the results: the tests fill 0 to 10, toupper 11 and
  // tolower 12.
  int (CKrAPI::*const tests[])(int) = {&CKrAPI::zpt_isalpha, &CKrAPI::zpt_isupper, &CKrAPI::zpt_islower,
                                       &CKrAPI::zpt_isdigit, &CKrAPI::zpt_isxdigit, &CKrAPI::zpt_isspace,
                                       &CKrAPI::zpt_ispunct, &CKrAPI::zpt_isalnum, &CKrAPI::zpt_isprint,
                                       &CKrAPI::zpt_isgraph, &CKrAPI::zpt_iscntrl, &CKrAPI::zpt_toupper,
                                       &CKrAPI::zpt_tolower};
  for (int k = 0; k < 13; ++k)
    results[k] = (api->*tests[k])(code);
}

extern "C" KIT_EXPORT void ucsAddinGeometry(const double* p1, const double* p2, double angle, double distance,
                                            double* out)
{
  CKrAPI* api = KRAPI();
  out[0] = api->zpt_angle(p1, p2);
  out[1] = api->zpt_distance(p1, p2);
  // The point takes three places, out[2] to out[4], after the angle and the distance.
  api->zpt_polar(p1, angle, distance, out + 2);
}

extern "C" KIT_EXPORT int ucsAddinInters(const double* a, const double* b, const double* c, const double* d,
                                         int onSegment, double* out)
{
  return KRAPI()->zpt_inters(a, b, c, d, onSegment, out);
}

extern "C" KIT_EXPORT int ucsAddinConvert(double value, const char* from, const char* to, double* out)
{
  return KRAPI()->zpt_cvunitA(value, from, to, out);
}

extern "C" KIT_EXPORT int ucsAddinTrans(const double* point, int from, int to, int displacement, double* out)
{
  // Both items live on the stack, long enough because the call uses them before this function
  // returns.
  const zpt_resbufA fromSystem = codeOf(from), toSystem = codeOf(to);
  return KRAPI()->zpt_transA(point, &fromSystem, &toSystem, displacement, out);
}

extern "C" KIT_EXPORT int ucsAddinCatrom(const std::uint64_t* name, int step, double tension)
{
  // The two 64-bit integer types can be distinct to the compiler, hence the cast; the pointer
  // itself is passed unchanged.
  return KRAPI()->zpt_poly2catrom_2d(reinterpret_cast<const OdUInt64*>(name), step, tension);
}

extern "C" KIT_EXPORT int ucsAddinBspline(const std::uint64_t* name)
{
  return KRAPI()->zpt_poly2bspline(reinterpret_cast<const OdUInt64*>(name), 0);
}
