// Named views (type codes 83 to 85), their backgrounds (117 to 119) and the
// view manager (82): records of the drawing's view table with their
// category, coordinate system and window; solid, gradient and image
// backgrounds, held by their wrapper until a model view takes them.
#pragma once

#include "omGradientBackground_u.h"
#include "omImageBackground_u.h"
#include "omModelNamedView_u.h"
#include "omNamedView_u.h"
#include "omSheetNamedView_u.h"
#include "omSolidBackground_u.h"
#include "omViewManager_u.h"
#include "object/omDbObjectImpl.h"

#include <kit/DbBackground.h>
#include <kit/DbViewTable.h>

class omDocument_o;

template <class I>
class omNamedView_o : public omDbObjectImpl<I, OdDbViewTableRecord>
{
public:
  omNamedView_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl<I, OdDbViewTableRecord>(parent, id)
  {
    this->setOmType(static_cast<omObjectType_e>(83));
  }
};

class omNamedViewFace_o : public omNamedView_o<omNamedView_u>
{
public:
  omNamedViewFace_o(omObject* parent, const OdDbObjectId& id) : omNamedView_o(parent, id) {}

  int IsSame(omNamedView* other) override { return omDbObjectImpl::IsSame(other); }
  int GetName(QString* out) override;
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
  int GetWindow(omMathPoint** lower, omMathPoint** upper) override;
  int SetWindow(omMathPoint* first, omMathPoint* second) override;
  int get_Class(QString* out) override;
  int put_Class(const QString& text) override;
  int RemoveCustomCoordinateSystem() override;
  int GetCustomCoordinateSystem(omCustomCoordinateSystem** out) override;
  int SetCustomCoordinateSystem(omCustomCoordinateSystem* system) override;
};

class omModelNamedView_o : public omNamedView_o<omModelNamedView_u>
{
public:
  omModelNamedView_o(omObject* parent, const OdDbObjectId& id);

  int IsSame(omModelNamedView* other) override;
  int GetNamedView(omNamedView** out) override;
  int GetBackgroundType(omViewBackgroundType_e* out) override;
  int GetSolidBackground(omSolidBackground** out) override;
  int SetSolidBackground(omSolidBackground* background) override;
  int GetGradientBackground(omGradientBackground** out) override;
  int SetGradientBackground(omGradientBackground* background) override;
  int GetImageBackground(omImageBackground** out) override;
  int SetImageBackground(omImageBackground* background) override;
  int RemoveBackground() override;

private:
  template <class W, class Kit, class Out>
  int getBackground(Out** out);
  int setBackground(omObject* background);
};

class omSheetNamedView_o : public omNamedView_o<omSheetNamedView_u>
{
public:
  omSheetNamedView_o(omObject* parent, const OdDbObjectId& id);

  int IsSame(omSheetNamedView* other) override { return omDbObjectImpl::IsSame(other); }
  int GetNamedView(omNamedView** out) override;
  int GetSheet(omSheet** out) override;
};

template <class I, class Kit, int Type>
class omBackground_o : public omDbObjectImpl<I, Kit>
{
public:
  omBackground_o(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl<I, Kit>(parent, id) { init(); }
  omBackground_o(omObject* parent, const OdDbObjectPtr& object) : omDbObjectImpl<I, Kit>(parent, object) { init(); }

protected:
  template <class T, class Read>
  int read(T* out, Read get)
  {
    if (out == nullptr)
      return 0;
    OdSmartPtr<Kit> object = this->getObjectPtr(false, false);
    if (object.isNull())
      return 0;
    *out = get(object.get());
    return 1;
  }
  template <class Write>
  int write(Write put)
  {
    try
    {
      OdSmartPtr<Kit> object = this->getObjectPtr(true, false);
      if (object.isNull())
        return 0;
      put(object.get());
      return 1;
    }
    catch (const OdError&)
    {
      return 0;
    }
  }
  int readColour(omColor** out, OdCmEntityColor (Kit::*get)() const);
  int writeColour(omColor* colour, void (Kit::*set)(const OdCmEntityColor&));

private:
  void init() { this->setOmType(static_cast<omObjectType_e>(Type)); }
};

class omSolidBackground_o : public omBackground_o<omSolidBackground_u, OdDbSolidBackground, 117>
{
public:
  using omBackground_o::omBackground_o;
  int IsSame(omSolidBackground* other) override { return omDbObjectImpl::IsSame(other); }
  int get_Color(omColor** out) override;
  int put_Color(omColor* colour) override;
};

class omGradientBackground_o : public omBackground_o<omGradientBackground_u, OdDbGradientBackground, 118>
{
public:
  using omBackground_o::omBackground_o;
  int IsSame(omGradientBackground* other) override { return omDbObjectImpl::IsSame(other); }
  int get_TopColor(omColor** out) override;
  int put_TopColor(omColor* colour) override;
  int get_MiddleColor(omColor** out) override;
  int put_MiddleColor(omColor* colour) override;
  int get_BottomColor(omColor** out) override;
  int put_BottomColor(omColor* colour) override;
  int get_UseTwoColors(bool* out) override;
  int put_UseTwoColors(bool two) override;
  int get_Angle(double* out) override;
  int put_Angle(double angle) override;
};

class omImageBackground_o : public omBackground_o<omImageBackground_u, OdDbImageBackground, 119>
{
public:
  using omBackground_o::omBackground_o;
  int IsSame(omImageBackground* other) override { return omDbObjectImpl::IsSame(other); }
  int get_FileName(QString* out) override;
  int put_FileName(const QString& name) override;
  int get_Position(omImageBackgroundPosition_e* out) override;
  int put_Position(omImageBackgroundPosition_e position) override;
  int get_OffsetX(double* out) override;
  int put_OffsetX(double value) override;
  int get_OffsetY(double* out) override;
  int put_OffsetY(double value) override;
  int get_ScaleX(double* out) override;
  int put_ScaleX(double value) override;
  int get_ScaleY(double* out) override;
  int put_ScaleY(double value) override;
};

class omViewManager_o : public omViewManager_u
{
public:
  explicit omViewManager_o(omObject* document);

  int IsSame(omViewManager* other) override;
  int GetModelNamedViewList(QList<QString*>* list) override;
  int GetSheetNamedViewList(QList<QString*>* list) override;
  int GetModelNamedView(const QString& name, omModelNamedView** out) override;
  int GetSheetNamedView(const QString& name, omSheetNamedView** out) override;
  int ActivateModelView(const QString& name) override;
  int ActivateSheetView(const QString& name) override;
  int SaveCurrentViewAsModelView(const QString& name, const QString& category, omModelNamedView** out,
                                 omCreateObjectResult_e* result) override;
  int SaveCurrentViewAsSheetView(const QString& name, const QString& category, omSheetNamedView** out,
                                 omCreateObjectResult_e* result) override;
  int CreateModelNamedView(const QString& name, const QString& category, const QList<double>& first,
                           const QList<double>& second, omModelNamedView** out,
                           omCreateObjectResult_e* result) override;
  int CreateSheetNamedView(const QString& name, const QString& category, const QList<double>& first,
                           const QList<double>& second, omSheetNamedView** out,
                           omCreateObjectResult_e* result) override;
  int SetPredefinedView(omPredefinedView_e view) override;
  int CreateSolidBackground(omColor* colour, omSolidBackground** out) override;
  int CreateGradientBackground(omColor* top, omColor* middle, omColor* bottom, bool twoColours, double angle,
                               omGradientBackground** out) override;
  int CreateImageBackground(const QString& file, omImageBackgroundPosition_e position, double offsetX,
                            double offsetY, double scaleX, double scaleY, omImageBackground** out) override;
  int RemoveModelNamedView(omModelNamedView* view, bool* removed) override;
  int RemoveSheetNamedView(omSheetNamedView* view, bool* removed) override;

private:
  omDocument_o* document();
  // A new record of the name holding the active view (or the window of the
  // two corners); 0 with 2 for a taken name.
  OdDbObjectId addView(const QString& name, const QString& category, bool sheet, const QList<double>* first,
                       const QList<double>* second, omCreateObjectResult_e* result);
  // addView's record as its wrapper of the kind; 1 with 1 when made.
  template <class Wrapper, class Out>
  int makeView(const QString& name, const QString& category, bool sheet, const QList<double>* first,
               const QList<double>* second, Out** out, omCreateObjectResult_e* result);
  int removeView(omObject* view, bool sheet, bool* removed);
};

// The view of a view record, a tile or a viewport handed to another of them
// through the kit's view protocol (camera, field, lens); false when either
// has no view. Kit errors pass on.
bool omCopyView(OdDbObject* to, const OdDbObject* from);
// The record takes the active view and fits the world rectangle of the two
// corners as that view sees it: every corner of the box they span, so that a
// turned view gets the rectangle's whole width and height. False, with the
// record unchanged, for a rectangle without width or height or a view
// missing. Kit errors pass on.
bool omFitViewToWindow(OdDbObject* record, const OdDbObject* active, const OdGePoint3d& first,
                       const OdGePoint3d& second);
