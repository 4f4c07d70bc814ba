// The kit's STL export module ("TD_STLExport"): writes the triangles of 3-D
// geometry (3-D faces, solids, polygon meshes and poly-face meshes) as an
// STL file, binary or text.
#pragma once

#include <kit/DbEntity.h>
#include <kit/OdArray.h>
#include <kit/OdStreamBuf.h>
#include <kit/RxModule.h>

class OdDbDatabase;

class KIT_EXPORT OdStlExportModule : public OdRxModule
{
  ODRX_DECLARE_MEMBERS(OdStlExportModule);

public:
  // Whether the entity has triangles the module writes.
  virtual bool isExportable(const OdDbEntity* entity) const = 0;
  // Writes every triangle of the entities, in world coordinates; deviation
  // is the chord tolerance of curved surfaces (the kit's are flat). eOk when
  // written; eInvalidInput without a stream, eNotApplicable when no entity gives a
  // triangle (nothing is written then).
  virtual OdResult exportStl(OdDbDatabase* database, const OdArray<OdDbEntityPtr>& entities, OdStreamBuf* file,
                             bool textMode, double deviation) = 0;
};
typedef OdSmartPtr<OdStlExportModule> OdStlExportModulePtr;
