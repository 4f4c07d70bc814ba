// The value of an attribute on a block reference: a text with a tag, owned
// by the reference.
#pragma once

#include <kit/DbText.h>

class OdDbAttributeDefinition;

class KIT_EXPORT OdDbAttribute : public OdDbText
{
  ODDB_DECLARE_MEMBERS(OdDbAttribute);

public:
  OdString tag() const;
  // Raises eInvalidInput for an empty tag or one with spaces.
  void setTag(const OdString& tag);

  bool isInvisible() const;
  void setInvisible(bool invisible);
  bool isConstant() const;
  bool isVerifiable() const;
  bool isPreset() const;
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool locked);
  OdUInt16 fieldLength() const;
  void setFieldLength(OdUInt16 length);

  // The definition's text properties, tag and flags, placed by the
  // reference's transform.
  void setAttributeFromBlock(const OdDbAttributeDefinition* pDef, const OdGeMatrix3d& blockTransform);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbAttribute();

private:
  OdString m_tag;
  OdInt16 m_flags = 0; // 1 invisible, 2 constant, 4 verify, 8 preset
  OdInt16 m_fieldLength = 0;
  bool m_lockPosition = false;
  OdInt16 m_version = 0; // the subclass's version (group 280 before the tag)
};
typedef OdSmartPtr<OdDbAttribute> OdDbAttributePtr;
