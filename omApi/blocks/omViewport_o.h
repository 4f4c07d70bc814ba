// The wrapper of a viewport on a sheet (type code 93): size, scale, lock,
// on and off, shaded printing, centre and its clipping entity, with the
// wrapper's own active flag.
#pragma once

#include "object/omEntityImpl.h"
#include "omViewport_f.h"
#include "omViewport_u.h"

#include <kit/DbViewport.h>

class omViewport_o : public omViewport_f<omEntityImpl<omViewport_u, OdDbViewport>>
{
public:
  omViewport_o(omObject* parent, const OdDbObjectId& id);

  int get_LineScale(double* out) override { return omEntityImpl::get_LineScale(out); }
  int put_LineScale(double scale) override { return omEntityImpl::put_LineScale(scale); }
  int put_Height(double height) override;
  int put_Width(double width) override;
  int get_StandardScale(omViewportStandardScale_e* out) override;
  int put_StandardScale(omViewportStandardScale_e value) override;
  int put_CustomScale(double scale) override;
  int put_DisplayLocked(bool locked) override;
  int put_IsOn(bool on) override;
  int get_Active(bool* out) override;
  int put_Active(bool active) override;
  int get_ShadePrintStyle(omViewportShadePrintStyle_e* out) override;
  int put_ShadePrintStyle(omViewportShadePrintStyle_e value) override;
  int GetCenter(double* x, double* y, double* z) override;
  int SetCenter(double x, double y, double z) override;
  int GetClippedObject(omObjectType_e* type, omObject** object) override;

  // The API's standard scale of a kit scale type and back; -1 for a value
  // without a counterpart.
  static int apiScale(int kitScale);
  static int kitScale(int apiScale);

private:
  static OdDbViewport* kit(OdDbEntity* entity) { return static_cast<OdDbViewport*>(entity); }
  template <class Change>
  int change(Change apply)
  {
    return set([&](OdDbEntity* e) {
      apply(kit(e));
      return eOk;
    });
  }

  bool m_active = true;
};
