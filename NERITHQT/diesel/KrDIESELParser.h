// The DIESEL parser that menus, the status bar, toolbars and the menu-macro
// parser make for a document to evaluate the DIESEL expressions of a text.
#pragma once

#include <kernel/KrExpressionParser.h>

class CKrDIESELParser : public CKrExpressionParser
{
public:
  // The document may be null. A quiet parser never traces on the command line.
  CKrDIESELParser(CKrDocument* document, bool quiet);
  ~CKrDIESELParser() override;

  // The evaluated text; the value is not touched.
  CKrString ParseString(const CKrString& text, OdResBufPtr& value) override;
  // The parser has no chain of its own: values pass unchanged.
  void ProcessToken(const OdResBufPtr& in, OdResBufPtr& out) override { out = in; }

  bool IsQuiet() const { return m_bQuiet; }

private:
  bool m_bQuiet;
};
