// The definition of an attribute in a block: a text with a tag, a prompt and
// the flags that say how inserts fill it in.
#pragma once

#include <kit/DbText.h>

class KIT_EXPORT OdDbAttributeDefinition : public OdDbText
{
  ODDB_DECLARE_MEMBERS(OdDbAttributeDefinition);

public:
  OdString tag() const;
  // Raises eInvalidInput for an empty tag or one with spaces.
  void setTag(const OdString& tag);
  OdString prompt() const;
  void setPrompt(const OdString& prompt);

  bool isInvisible() const;
  void setInvisible(bool invisible);
  bool isConstant() const;
  void setConstant(bool constant);
  bool isVerifiable() const;
  void setVerifiable(bool verifiable);
  bool isPreset() const;
  void setPreset(bool preset);
  bool lockPositionInBlock() const;
  void setLockPositionInBlock(bool locked);
  OdUInt16 fieldLength() const;
  void setFieldLength(OdUInt16 length);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbAttributeDefinition();

private:
  OdString m_tag;
  OdString m_prompt;
  OdInt16 m_flags = 0; // 1 invisible, 2 constant, 4 verify, 8 preset
  OdInt16 m_fieldLength = 0;
  bool m_lockPosition = false;
  OdInt16 m_version = 0; // the subclass's version (group 280 before the tag)
};
typedef OdSmartPtr<OdDbAttributeDefinition> OdDbAttributeDefinitionPtr;
