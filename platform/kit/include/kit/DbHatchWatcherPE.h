// Protocol extensions through which the host watches objects whose
// geometry follows other objects. A host attaches its hatch watcher to the
// hatch class under the OdDbEvalWatcherPE class:
//   OdDbHatch::desc()->addX(OdDbEvalWatcherPE::desc(), pWatcher);
// and finds it again with OdDbHatchWatcherPE::cast(pHatch->queryX(...)) or
// OdDbHatch::desc()->getX(OdDbEvalWatcherPE::desc()). An associative hatch
// calls it when one of its source objects is modified (OdDbHatch::modified).
#pragma once

#include <kit/DbObjectId.h>
#include <kit/OdArray.h>
#include <kit/RxObject.h>

class OdDbHatch;

class KIT_EXPORT OdDbEvalWatcherPE : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbEvalWatcherPE);
};

class KIT_EXPORT OdDbHatchWatcherPE : public OdDbEvalWatcherPE
{
  ODRX_DECLARE_MEMBERS(OdDbHatchWatcherPE);

public:
  // The hatch is to be brought up to date with its boundary objects: those
  // given, or its own source objects when the array is empty.
  virtual void evaluate(OdDbHatch* pHatch, const OdDbObjectIdArray& boundaryIds) = 0;

  // The switch of the watcher: while it is off, evaluate leaves hatches as
  // they are. A watcher without a switch is always on.
  virtual void setEnabled(bool enabled);
  virtual bool isEnabled() const;
};
typedef OdSmartPtr<OdDbHatchWatcherPE> OdDbHatchWatcherPEPtr;
