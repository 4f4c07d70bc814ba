// The wrapper of an embedded-object frame (type code 86): a rectangle that
// holds an object of another program, embedded or linked to a file.
#pragma once

#include "omEmbeddedObject_f.h"
#include "omEmbeddedObject_u.h"
#include "object/omFillEntity.h"

#include <kit/DbOle2Frame.h>

class omEmbeddedObject_o : public omEmbeddedObject_f<omFillEntity<omEmbeddedObject_u, OdDbOle2Frame>>
{
public:
  omEmbeddedObject_o(omObject* parent, const OdDbObjectId& id);
  omEmbeddedObject_o(omObject* parent, const OdSmartPtr<OdDbOle2Frame>& frame);

  int put_PrintQuality(omEmbeddedObjectPrintQuality_e quality) override;
  int GetPosition(double* x, double* y, double* z) override;
  // The point becomes the lower-left corner of an upright frame of the same extent.
  int SetPosition(double x, double y, double z) override;
  // Linked frames only.
  int GetLinkPath(QString* out) override;
  int GetSourceApplication(QString* out) override;

  // Of the class only, not of the interface.
  int get_HeightScale(double* out);
  int put_HeightScale(double scale);
  int get_WidthScale(double* out);
  int put_WidthScale(double scale);
  int get_LockAspectRatio(bool* out);
  int put_LockAspectRatio(bool lock);
};
