// Definitions of underlays (PDF and DGN files shown under a drawing): the
// file and the item of it (a page, a model) that underlays show. They live
// in the dictionaries "ACAD_PDFDEFINITIONS" and "ACAD_DGNDEFINITIONS" of
// the named objects dictionary. The kit shows no underlay; it keeps the
// definitions so that drawings keep them through a save.
#pragma once

#include <kit/DbObject.h>

class KIT_EXPORT OdDbUnderlayDefinition : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbUnderlayDefinition);

public:
  // The file as the drawing names it (group 1).
  OdString getSourceFileName() const;
  void setSourceFileName(const OdString& path);
  // The file the underlay is shown from; the kit loads none, so it is the
  // source file name.
  OdString getActiveFileName() const;
  // The page or model of the file (group 2).
  OdString getItemName() const;
  void setItemName(const OdString& name);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbUnderlayDefinition() = default;

private:
  OdString m_sourceFileName;
  OdString m_itemName;
};
typedef OdSmartPtr<OdDbUnderlayDefinition> OdDbUnderlayDefinitionPtr;

class KIT_EXPORT OdDbPdfDefinition : public OdDbUnderlayDefinition
{
  ODDB_DECLARE_MEMBERS(OdDbPdfDefinition);

protected:
  OdDbPdfDefinition() = default;
};
typedef OdSmartPtr<OdDbPdfDefinition> OdDbPdfDefinitionPtr;

class KIT_EXPORT OdDbDgnDefinition : public OdDbUnderlayDefinition
{
  ODDB_DECLARE_MEMBERS(OdDbDgnDefinition);

protected:
  OdDbDgnDefinition() = default;
};
typedef OdSmartPtr<OdDbDgnDefinition> OdDbDgnDefinitionPtr;
