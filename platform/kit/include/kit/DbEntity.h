// The base of everything drawn: the common properties and the geometric
// operations.
//
// Symbol references. Layer, line type and plot style are ids of records of
// the database's tables. The text forms (layer(), linetype()) give the
// record's name; an entity read from a file before its tables were resolved
// keeps the names it read and gives those until setLayer / setLinetype
// resolves them, and it files those names while its ids are null, so a name
// is never lost.
//
// Geometry. transformBy, getGeomExtents, explode and getPlane go to the
// protected sub* virtuals of each class; the base answers eNotApplicable
// (eInvalidExtents for extents). While overruling is on, transformBy,
// getTransformedCopy and explode go through the applicable transform
// overrules first (DbEntityOverrule.h).
#pragma once

#include <kit/CmColor.h>
#include <kit/CmTransparency.h>
#include <kit/DbEntityEnums.h>
#include <kit/DbObject.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GePlane.h>

#include <memory>

class OdDbBlockTableRecord;
class OdDbEntity;
struct OdDbEntityRare;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;

// The database's current entity settings.
struct OdDbEntityDefaults
{
  OdDbObjectId layerId;
  OdString layerName = L"0";
  OdDbObjectId linetypeId;
  OdString linetypeName = L"ByLayer";
  OdCmColor color;
  double linetypeScale = 1.0;
  OdDb::LineWeight lineWeight = OdDb::kLnWtByLayer;
  OdCmTransparency transparency;
  // The print style (CEPSNTYPE, and CEPSNID for one by object) of a drawing
  // that names its print styles.
  OdDb::PlotStyleNameType plotStyleType = OdDb::kPlotStyleNameByLayer;
  OdDbObjectId plotStyleId;
};

// How entities reach the symbol tables and header variables, which are built
// above this class; the tables install them. Without findRecord, names are
// not looked up (setLayer and setLinetype by name give eKeyNotFound); without
// recordName, a record's name is the group 2 of its DXF filing; without
// databaseDefaults, setDatabaseDefaults gives the kit's defaults.
struct OdDbEntityHooks
{
  enum Table { kLayerTable = 0, kLinetypeTable = 1 };
  OdDbObjectId (*findRecord)(OdDbDatabase* pDb, Table table, const OdString& name) = nullptr;
  OdString (*recordName)(const OdDbObjectId& recordId) = nullptr;
  void (*databaseDefaults)(OdDbDatabase* pDb, OdDbEntityDefaults& defaults) = nullptr;
};
KIT_EXPORT void odDbSetEntityHooks(const OdDbEntityHooks& hooks);
KIT_EXPORT const OdDbEntityHooks& odDbEntityHooks();

// Makes the entity classes of this layer (lines, curves, polylines and their
// vertices, points, faces, solids, traces) known to the class dictionary, so
// that files can make them by name. "POLYLINE" and "VERTEX" name two classes
// each: a reader picks the 3-D ones by the flag 8 (polyline) and 32 (vertex).
KIT_EXPORT void odDbInitEntityClasses();

class KIT_EXPORT OdDbEntity : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbEntity);

public:
  ~OdDbEntity() override;

  // The block table record that owns the entity (its owner id).
  OdDbObjectId blockId() const;

  // Colour.
  OdCmColor color() const;
  OdResult setColor(const OdCmColor& color, bool doSubents = true);
  OdInt16 colorIndex() const;
  OdResult setColorIndex(OdUInt16 colorIndex, bool doSubents = true);
  OdCmEntityColor entityColor() const;

  // Transparency.
  OdCmTransparency transparency() const;
  OdResult setTransparency(const OdCmTransparency& transparency, bool doSubents = true);

  // Layer: the record's name (or the name read and not yet resolved).
  OdString layer() const;
  OdDbObjectId layerId() const;
  // By id; raises nothing, a null id keeps the name.
  OdResult setLayer(const OdDbObjectId& layerId, bool doSubents = true, bool allowHiddenLayer = false);
  // By name through the database's layer table: eKeyNotFound when the name
  // is not a layer (nothing changes), eNoDatabase when the entity has no
  // database to look in.
  OdResult setLayer(const OdString& layerName, bool doSubents = true, bool allowHiddenLayer = false);

  // Line type.
  OdString linetype() const;
  OdDbObjectId linetypeId() const;
  OdResult setLinetype(const OdDbObjectId& linetypeId, bool doSubents = true);
  OdResult setLinetype(const OdString& linetypeName, bool doSubents = true);
  double linetypeScale() const;
  // Raises eInvalidInput for a scale that is not positive.
  OdResult setLinetypeScale(double scale, bool doSubents = true);

  // Line weight.
  OdDb::LineWeight lineWeight() const;
  OdResult setLineWeight(OdDb::LineWeight lineWeight, bool doSubents = true);

  // Visibility.
  OdDb::Visibility visibility() const;
  OdResult setVisibility(OdDb::Visibility visibility, bool doSubents = true);

  // Plot style: "ByLayer", "ByBlock", "Normal" (the dictionary's default) or
  // a named style.
  OdString plotStyleName() const;
  OdDb::PlotStyleNameType getPlotStyleNameId(OdDbObjectId& id) const;
  // eInvalidInput for an empty name.
  OdResult setPlotStyleName(const OdString& plotStyleName, bool doSubents = true);
  OdResult setPlotStyleName(OdDb::PlotStyleNameType nameType, OdDbObjectId newId = OdDbObjectId::kNull,
                            bool doSubents = true);

  // Material and shadows, filed as they are.
  OdDbObjectId materialId() const;
  OdResult setMaterial(const OdDbObjectId& materialId, bool doSubents = true);
  OdDb::ShadowFlags shadowFlags() const;
  void setShadowFlags(OdDb::ShadowFlags flags);

  // The entity lies in a paper space block (group 67).
  bool isInPaperSpace() const;
  void setInPaperSpace(bool paperSpace);

  // The database's current settings: layer (CLAYER), colour (CECOLOR), line
  // type (CELTYPE), line type scale (CELTSCALE), line weight (CELWEIGHT),
  // transparency (CETRANSPARENCY), plot style; those the database does not
  // provide fall back to the kit's defaults (layer "0", by layer).
  void setDatabaseDefaults(bool doSubents = false);
  void setDatabaseDefaults(OdDbDatabase* pDb, bool doSubents = false);
  // The common properties of another entity.
  void setPropertiesFrom(const OdDbEntity* pEntity, bool doSubents = true);

  // Geometry.
  OdResult transformBy(const OdGeMatrix3d& xform);
  // A transformed clone (not in a database); the base clones and transforms.
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy) const;
  // The world box of the entity: eInvalidExtents when it has none (empty, infinite).
  OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // Simpler entities appended to entitySet; eNotApplicable when the entity
  // does not explode.
  OdResult explode(OdRxObjectPtrArray& entitySet) const;
  // The exploded parts appended to the block record (open for write), their
  // ids added to pIds; the entity itself stays. eNullObjectPointer without a
  // record, explode's result when the entity does not explode.
  OdResult explodeToBlock(OdDbBlockTableRecord* pBlockRecord, OdDbObjectIdArray* pIds = nullptr) const;
  OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;
  bool isPlanar() const;

  // Filing.
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dxfInFields_R12(OdDbDxfFiler* pFiler) override;
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

protected:
  OdDbEntity();
  virtual OdResult subTransformBy(const OdGeMatrix3d& xform);
  virtual OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& pCopy) const;
  virtual OdResult subGetGeomExtents(OdGeExtents3d& extents) const;
  virtual OdResult subExplode(OdRxObjectPtrArray& entitySet) const;
  virtual OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const;
  // Called by the property setters with doSubents set, for classes with
  // sub-entities (polyline vertices) to give them this entity's common
  // properties; nothing by default.
  virtual void subPropagateToSubents();
  // Called at the end of setDatabaseDefaults, for classes with settings of
  // their own in the database (a dimension's style); nothing by default.
  virtual void subSetDatabaseDefaults(OdDbDatabase* pDb);

  // The common entity groups in R12 form (8, 6, 62, 48, 60, 67), shared by
  // the classes' R12 filing.
  void fileCommonR12(OdDbDxfFiler* pFiler) const;
  // Reads one common R12 group; false when the code is not one of them.
  bool readCommonR12Group(OdDbDxfFiler* pFiler, int code);

private:
  friend struct OdDbEntityFileNames;
  friend class OdDbTransformOverrule;
  void changed(bool doSubents);

  OdDbHardPointerId m_layerId;
  OdDbHardPointerId m_linetypeId;
  // What nearly every entity has at its default, made when one is not: the
  // layer and line type names kept while their ids are null (as read, or
  // when no record answers for the id), the plot style's name and id, the
  // material, the colour's names and the line type scale.
  std::unique_ptr<OdDbEntityRare> m_pRare;
  OdCmEntityColor m_color;
  OdCmTransparency m_transparency;
  OdInt16 m_lineWeight = OdDb::kLnWtByLayer;
  OdUInt8 m_visibility = OdDb::kVisible;
  OdUInt8 m_plotStyleType = OdDb::kPlotStyleNameByLayer;
  OdUInt8 m_shadowFlags = OdDb::kShadowsCastAndReceive;
  bool m_paperSpace = false;
};
