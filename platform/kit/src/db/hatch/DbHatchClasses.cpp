// The classes of the hatch and raster folders, known to the class dictionary.
#include <kit/DbHatch.h>
#include <kit/HatchPatternManager.h>

void odDbInitHatchClasses()
{
  OdDbHatch::desc();
  OdHatchPatternManager::desc();
}
