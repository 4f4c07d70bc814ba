#include "omSketchLink.h"

namespace
{
omSketchLink::MakeFunc& installedMaker()
{
  static omSketchLink::MakeFunc make = nullptr;
  return make;
}
} // namespace

void omSketchLink::install(MakeFunc make) { installedMaker() = make; }

omSketchManager* omSketchLink::make(omObject* space)
{
  MakeFunc make = installedMaker();
  return make != nullptr ? make(space) : nullptr;
}
