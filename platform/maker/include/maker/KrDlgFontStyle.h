// The dialog that asks which font replaces a missing one: the fonts of the
// missing font's kind that the program can use, one to choose.
#pragma once

#include <kernel/KrDialog.h>
#include <kernel/KrString.h>

#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;

class CKrDlgFontStyle : public CKrDialog
{
public:
  // fontType is the kit's font type (1 SHX, 2 TrueType, 3 shape file, 4 big font).
  CKrDlgFontStyle(int fontType, const CKrString& fontName, QWidget* parent = nullptr);

  // The font chosen; empty while none is.
  CKrString GetFont() const;

  QListWidget* fonts() const { return m_fonts; }
  QLabel* question() const { return m_question; }

  // The installed fonts of the kind: TrueType families for type 2; for the
  // other kinds the shape fonts the hub lists whose file is found and is a
  // font of that kind.
  static std::vector<CKrString> Candidates(int fontType);

private:
  QLabel* m_question = nullptr;
  QListWidget* m_fonts = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
};
