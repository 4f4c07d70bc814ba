// View backgrounds: a solid colour, a gradient of two or three colours, or
// an image. The drawing keeps them in the named-objects dictionary's
// "ACAD_BACKGROUND" dictionary; views name them by id.
#pragma once

#include <kit/CmEntityColor.h>
#include <kit/DbObject.h>

class KIT_EXPORT OdDbBackground : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbBackground);

public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbBackground() = default;
};
typedef OdSmartPtr<OdDbBackground> OdDbBackgroundPtr;

class KIT_EXPORT OdDbSolidBackground : public OdDbBackground
{
  ODDB_DECLARE_MEMBERS(OdDbSolidBackground);

public:
  OdCmEntityColor colorSolid() const;
  void setColorSolid(const OdCmEntityColor& colour);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbSolidBackground() = default;

private:
  OdCmEntityColor m_colour = OdCmEntityColor(0, 0, 0);
};
typedef OdSmartPtr<OdDbSolidBackground> OdDbSolidBackgroundPtr;

class KIT_EXPORT OdDbGradientBackground : public OdDbBackground
{
  ODDB_DECLARE_MEMBERS(OdDbGradientBackground);

public:
  OdCmEntityColor colorTop() const;
  void setColorTop(const OdCmEntityColor& colour);
  // A middle colour of the method kNone makes a gradient of two colours.
  OdCmEntityColor colorMiddle() const;
  void setColorMiddle(const OdCmEntityColor& colour);
  OdCmEntityColor colorBottom() const;
  void setColorBottom(const OdCmEntityColor& colour);
  double horizon() const;
  void setHorizon(double horizon);
  double height() const;
  void setHeight(double height);
  double rotation() const;
  void setRotation(double rotation);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbGradientBackground() = default;

private:
  OdCmEntityColor m_top = OdCmEntityColor(0, 0, 0), m_middle = OdCmEntityColor(0, 0, 0),
                  m_bottom = OdCmEntityColor(0, 0, 0);
  double m_horizon = 0.5, m_height = 0.33, m_rotation = 0.0;
};
typedef OdSmartPtr<OdDbGradientBackground> OdDbGradientBackgroundPtr;

class KIT_EXPORT OdDbImageBackground : public OdDbBackground
{
  ODDB_DECLARE_MEMBERS(OdDbImageBackground);

public:
  OdString imageFilename() const;
  void setImageFilename(const OdString& name);
  bool fitToScreen() const;
  void setFitToScreen(bool fit);
  bool maintainAspectRatio() const;
  void setMaintainAspectRatio(bool keep);
  bool useTiling() const;
  void setUseTiling(bool tiling);
  double xOffset() const;
  void setXOffset(double offset);
  double yOffset() const;
  void setYOffset(double offset);
  double xScale() const;
  void setXScale(double scale);
  double yScale() const;
  void setYScale(double scale);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbImageBackground() = default;

private:
  OdString m_file;
  bool m_fit = false, m_aspect = false, m_tiling = false;
  double m_xOffset = 0.0, m_yOffset = 0.0, m_xScale = 1.0, m_yScale = 1.0;
};
typedef OdSmartPtr<OdDbImageBackground> OdDbImageBackgroundPtr;

// The dictionary the drawing keeps its backgrounds in, made on request.
KIT_EXPORT OdDbObjectId oddbGetBackgroundDictionaryId(OdDbDatabase* pDb, bool createIfNotFound = true);
// Enters the background in that dictionary under a new name ("Background1",
// "Background2" ...), which owns it; the background's id.
KIT_EXPORT OdDbObjectId oddbAddBackground(OdDbDatabase* pDb, OdDbBackground* pBackground);
