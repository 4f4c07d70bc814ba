// The leader (type code 61) and geometric tolerance (62) wrappers: the
// entity level, their dimension style and own overrides, a leader's
// vertices and annotation, a frame's position and text.
#pragma once

#include "omDimensionStyle_o.h"
#include "object/omEntityImpl.h"
#include "omLeader_u.h"
#include "omTolerance_u.h"

#include <kit/DbFcf.h>
#include <kit/DbLeader.h>

// The style name and the overrides object of both classes.
template <class U, class Kit, int Code>
class omAnnotationImpl : public omEntityImpl<U, Kit>
{
public:
  omAnnotationImpl(omObject* parent, const OdDbObjectId& id) : omEntityImpl<U, Kit>(parent, id)
  {
    this->setOmType(static_cast<omObjectType_e>(Code));
  }
  omAnnotationImpl(omObject* parent, const OdDbObjectPtr& object) : omEntityImpl<U, Kit>(parent, object)
  {
    this->setOmType(static_cast<omObjectType_e>(Code));
  }
  int get_LineScale(double* out) override { return omEntityImpl<U, Kit>::get_LineScale(out); }
  int put_LineScale(double scale) override { return omEntityImpl<U, Kit>::put_LineScale(scale); }
  int get_DimensionStyle(QString* name) override
  {
    return this->getName(name, [](OdDbEntity* e) { return static_cast<Kit*>(e)->dimensionStyleName(); });
  }
  int put_DimensionStyle(const QString& name) override
  {
    return this->set([&](OdDbEntity* e) {
      OdDbObjectPtr object = e->database() != nullptr ? e->database()->getDimStyleTableId().openObject(OdDb::kForRead)
                                                      : OdDbObjectPtr();
      OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(object.get());
      const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
      if (id.isNull())
        return eKeyNotFound;
      static_cast<Kit*>(e)->setDimensionStyle(id);
      return eOk;
    });
  }
  // Null first: a failure hands out nothing.
  int GetDimensionStyleData(omDimensionStyle** style) override
  {
    if (style != nullptr)
      *style = nullptr;
    OdDbObjectId id;
    if (style == nullptr || this->get(&id, [](OdDbEntity* e) { return static_cast<Kit*>(e)->dimensionStyle(); }) == 0 ||
        id.isNull())
      return 0;
    *style = omLookUpDimensionStyle(id, this->GetomDoc());
    return 1;
  }
  // One object per wrapper, made on the first call; none for an entity in no database.
  int GetNormal(omMathVector** normal) override
  {
    return this->getVector(normal, [](OdDbEntity* e) { return static_cast<Kit*>(e)->normal(); });
  }
  int GetDimensionStyleUserData(omDimensionStyleUserData** data) override
  {
    if (data == nullptr)
      return 0;
    if (m_overrides == nullptr && !this->GetObjectId().isNull())
      m_overrides = new omDimensionStyleUserData_o(this);
    *data = m_overrides;
    return 1;
  }

protected:
  template <class Read>
  int getName(QString* out, Read read)
  {
    if (out == nullptr)
      return 0;
    return this->get(out, [&](OdDbEntity* e) { return CKrString(read(e)).toQString(); });
  }

private:
  omDimensionStyleUserData_o* m_overrides = nullptr;
};

class omLeader_o : public omAnnotationImpl<omLeader_u, OdDbLeader, 61>
{
public:
  using omAnnotationImpl::omAnnotationImpl;

  int GetVerticesCount(long* count) override;
  int GetVertexCoordinate(long index, double* x, double* y, double* z) override;
  int SetVertexCoordinate(long index, double x, double y, double z, bool* accepted) override;
  int AddVertex(double x, double y, double z, bool* accepted) override;
  int RemoveLastVertex() override;
  int GetAnnotationType(omLeaderAnnotationType_e* kind) override;
  // 1 straight, 2 spline, without arrowhead; 3 straight, 4 spline, with one.
  int get_Type(omLeaderType_e* kind) override;
  int put_Type(omLeaderType_e kind) override;
  int SetNoteAnnotation(const QString& text, omMathPoint* point) override;
  int SetToleranceAnnotation(const QString& text, omMathPoint* point) override;
  int SetBlockAnnotation(const QString& name, omMathPoint* point) override;
  int GetToleranceAnnotation(omTolerance** tolerance) override;
  // Another kind of annotation gives 0 with null.
  int GetNoteAnnotation(omNote** note) override;
  // Another kind of annotation gives 1 with null.
  int GetBlockAnnotation(omBlockInstance** instance) override;
  int RemoveAnnotation() override;

private:
  // Makes the annotation (make returns it, or null), appends it to the
  // block that holds the leader, model or sheet alike, and attaches it.
  template <class Make>
  int annotate(omMathPoint* point, bool empty, Make make);
};

class omTolerance_o : public omAnnotationImpl<omTolerance_u, OdDbFcf, 62>
{
public:
  using omAnnotationImpl::omAnnotationImpl;

  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int get_Text(QString* text) override;
  int put_Text(const QString& text) override;
  int get_TextColor(omColor** color) override;
  int put_TextColor(omColor* color) override;
  int get_TextHeight(double* height) override;
  int put_TextHeight(double height) override;
  int get_TextStyle(QString* name) override;
  int put_TextStyle(const QString& name) override;
  int get_DimensionScaleFactor(double* factor) override;
  int put_DimensionScaleFactor(double factor) override;
  int get_DimensionLineColor(omColor** color) override;
  int put_DimensionLineColor(omColor* color) override;
};
