// The classes of the hatch and raster folders, known to the class dictionary.
#include <kit/DbHatch.h>
#include <kit/DbHatchWatcherPE.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRegion.h>
#include <kit/DbRasterImageDef.h>
#include <kit/GiRasterImage.h>
#include <kit/HatchPatternManager.h>

// Defines the class data of the watcher extensions and requests the class descriptor of each hatch
// and raster class at start.
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbEvalWatcherPE, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbHatchWatcherPE, OdDbEvalWatcherPE)

void OdDbHatchWatcherPE::setEnabled(bool) {}
// Stays true even after setEnabled(false), which does nothing in this class.
bool OdDbHatchWatcherPE::isEnabled() const { return true; }

// Calls desc() for its effect; the returned descriptors are not used.
void odDbInitHatchClasses()
{
  OdDbHatch::desc();
  OdDbRegion::desc();
  OdDbEvalWatcherPE::desc();
  OdDbHatchWatcherPE::desc();
  OdHatchPatternManager::desc();
  OdGiRasterImage::desc();
  OdDbRasterImageDef::desc();
  OdDbRasterImageDefReactor::desc();
  OdDbRasterImage::desc();
  OdDbWipeout::desc();
}
