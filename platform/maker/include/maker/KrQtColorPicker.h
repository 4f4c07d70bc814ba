// The colour picker dialog: the 255 colours of the colour index table,
// ByLayer and ByBlock, and any true colour through Qt's colour dialog. Its
// colour is told as a text: "ByLayer", "ByBlock", "R,G,B" for a true colour,
// or the colour index.
#pragma once

#include <kernel/KrDialog.h>
#include <kernel/KrString.h>

#include <kit/CmColor.h>

class QLabel;
class QLineEdit;

class CKrQtColorPicker : public CKrDialog
{
public:
  // byLayerAndBlock offers ByLayer and ByBlock; trueColors offers the
  // true-colour dialog.
  CKrQtColorPicker(QWidget* parent, const OdCmColor& initial, bool byLayerAndBlock, bool trueColors);

  OdCmColor GetColor() const { return m_color; }
  void SetColor(const OdCmColor& color);
  CKrString GetColorText() const;
  // The text of a colour as GetColorText gives it.
  static CKrString TextOf(const OdCmColor& color);

  // Opens Qt's colour dialog on the current colour; the colour changes
  // when one is chosen.
  void ChooseTrueColor();

private:
  void buildIndexTable();
  void showColor();

  OdCmColor m_color;
  QLabel* m_sample = nullptr;
  QLineEdit* m_text = nullptr;
};
