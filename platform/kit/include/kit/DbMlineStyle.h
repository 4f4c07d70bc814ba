// Multiline styles: the lines (elements) that a multiline draws, with their
// offsets, colours and line types, and the caps and fill.
#pragma once

#include <kit/CmColor.h>
#include <kit/DbObject.h>

#include <vector>

class KIT_EXPORT OdDbMlineStyle : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbMlineStyle);

public:
  // The bits of group 70.
  enum Flags
  {
    kFillOn = 1, kShowMiters = 2, kStartSquareCap = 16, kStartInnerArcs = 32, kStartRoundCap = 64,
    kEndSquareCap = 256, kEndInnerArcs = 512, kEndRoundCap = 1024
  };

  // Two elements at +0.5 and -0.5, by layer; square ends at right angles.
  void setDatabaseDefaults(OdDbDatabase* pDb = nullptr);

  OdString name() const;
  void setName(const OdString& name);
  OdString description() const;
  void setDescription(const OdString& description);
  OdInt16 flags() const;
  void setFlags(OdInt16 flags);
  bool filled() const;
  void setFilled(bool on);
  bool showMiters() const;
  void setShowMiters(bool on);
  OdCmColor fillColor() const;
  void setFillColor(const OdCmColor& color);
  // Angles in radians.
  double startAngle() const;
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);

  // Elements are kept in order of decreasing offset. addElement returns the
  // index the element got; an index out of range raises eInvalidIndex.
  int numElements() const;
  int addElement(double offset, const OdCmColor& color, const OdString& linetypeName);
  void removeElementAt(int index);
  void getElementAt(int index, double& offset, OdCmColor& color, OdString& linetypeName) const;
  void setElement(int index, double offset, const OdCmColor& color, const OdString& linetypeName);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbMlineStyle();

private:
  struct Element
  {
    double offset;
    OdCmColor color;
    OdString linetype;
  };
  void reset();

  OdString m_name, m_description;
  OdInt16 m_flags = 0;
  OdCmColor m_fillColor;
  double m_startAngle, m_endAngle;
  std::vector<Element> m_elements;
};
typedef OdSmartPtr<OdDbMlineStyle> OdDbMlineStylePtr;
