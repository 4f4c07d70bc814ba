// The default command context: sends a definition's command string to the
// active drawing as a menu macro.
#pragma once

#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

class CKrUIContextImpl : public CKrUIContext
{
public:
  void OnCommand(const CKrUIItemDefinition* definition) override;
  CKrUIMenuItem* GetMenuContext(CKrString, OdArray<OdDbObjectId>) override { return nullptr; }
  void OnUpdateMenu() override {}

  // The parser settings of a pick: the echo flags from MENUECHO, the ninth
  // flag for ID_DESELECTALL, the twelfth cleared.
  static CKrSystemServices::CKrExpressionParserData ParserData(const CKrUIItemDefinition* definition);
};
