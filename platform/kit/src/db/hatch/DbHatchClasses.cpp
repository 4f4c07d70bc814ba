// The classes of the hatch and raster folders, known to the class dictionary.
#include <kit/DbHatch.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/GiRasterImage.h>
#include <kit/HatchPatternManager.h>

void odDbInitHatchClasses()
{
  OdDbHatch::desc();
  OdHatchPatternManager::desc();
  OdGiRasterImage::desc();
  OdDbRasterImageDef::desc();
  OdDbRasterImageDefReactor::desc();
  OdDbRasterImage::desc();
  OdDbWipeout::desc();
}
