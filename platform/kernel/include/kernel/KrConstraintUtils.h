// The constraint utilities that the constraint module registers with the
// kernel: drawing and checking dimensional constraints and the parameters
// of constrained blocks. Null while no module has registered them.
#pragma once

#include <kernel/KrKitTypes.h>

class OdDbAuditInfo;
class OdDbBlockGrip;
class OdDbBlockTableRecord;
class OdDbDimension;
class OdGiViewportDraw;

// The parameters of constrained blocks.
class CKrConstraintBlockParameter
{
public:
  virtual ~CKrConstraintBlockParameter() = default;
  virtual OdResBufPtr Get(const OdString& blockName, const OdString& parameterName, const OdGeMatrix3d& xform) = 0;
  virtual bool Set(const OdString& blockName, const OdString& parameterName, const OdResBuf* value,
                   const OdGeMatrix3d& xform) = 0;
  virtual bool EvaluateFromGripPoint(const OdString& parameterName, const OdDbBlockGrip* pGrip) = 0;
};

class CKrConstraintUtils
{
public:
  virtual ~CKrConstraintUtils() = default;
  virtual bool DrawDimensionalConstraintIcon(OdGiViewportDraw* pDraw, const OdDbBlockTableRecord* pBlock,
                                             const OdDbDimension* pDimension, bool flag) = 0;
  virtual bool IsConstrainedDimension(const OdDbDimension* pDimension) = 0;
  virtual bool DrawDynamicConstraint(OdGiViewportDraw* pDraw, const OdDbDimension* pDimension) = 0;
  virtual void AuditDatabase(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo) = 0;
  virtual bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension* pDimension) = 0;
  // Null when the module offers none.
  virtual CKrConstraintBlockParameter* GetBlockParameter() = 0;
};

// The utilities are not owned by the kernel; null removes them.
void SetConstraintUtils(CKrConstraintUtils* pUtils);
CKrConstraintUtils* GetConstraintUtils();
