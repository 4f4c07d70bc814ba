// Dictionary variables: a named value kept as text in a dictionary, such as
// the entries of the drawing's "AcDbVariableDictionary".
#pragma once

#include <kit/DbObject.h>

class KIT_EXPORT OdDbDictionaryVar : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbDictionaryVar);

public:
  OdString value() const;
  void setValue(const OdString& value);
  // Numbers are kept in their shortest text that reads back to the same value.
  void setValue(double value);
  void setValue(int value);
  void setValue(bool value);
  // The value converted: false (and the result untouched) when the text is
  // not wholly such a number; a bool reads any integer (non-zero is true).
  bool valueAs(double& result) const;
  bool valueAs(int& result) const;
  bool valueAs(bool& result) const;
  bool valueAs(OdString& result) const;
  // The schema number of the value (group 280).
  OdInt16 getSchema() const;
  void setSchema(OdInt16 schema);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbDictionaryVar() = default;

private:
  OdString m_value;
  OdInt16 m_schema = 0;
};
typedef OdSmartPtr<OdDbDictionaryVar> OdDbDictionaryVarPtr;
