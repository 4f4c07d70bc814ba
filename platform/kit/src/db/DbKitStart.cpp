// What the drawing database adds to the kit's start: the header's variables
// are in the system-variable dictionary before the host looks at (and
// replaces) any of them, and the drawing classes are known by name.
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimension.h>
#include <kit/DbEntity.h>
#include <kit/DbEntityKind.h>
#include <kit/DbEntityHyperlinkPE.h>
#include <kit/DbHatch.h>
#include <kit/DbHeaderVars.h>
#include <kit/DbProxyObject.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbText.h>
#include <kit/DbViewport.h>
#include <kit/RxSystemServices.h>

namespace
{
void startDatabase()
{
  odDbRegisterHeaderVars();
  odDbRegisterHostAppVars();
  odDbInitSymbolTableClasses();
  odDbInitObjectClasses();
  odDbInitEntityClasses();
  odDbInitAnnotationClasses();
  odDbInitDimensionClasses();
  odDbInitHatchClasses();
  odDbInitHyperlinkClasses();
  odDbInitComplexEntityClasses();
  odDbInitProxyClasses();
  odDbInitLayoutBlockHooks();
  // Kinds none of the lists above names (the lists keep the order in which
  // the classes have always been registered).
  OdDbEntityKind::registerAll();
}

const bool g_registered = (odrxAddKitStartHook(&startDatabase), true);
}
