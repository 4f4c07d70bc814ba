// The text dialog of MTEXT and TEXTEDIT: the contents as the user types them,
// format codes included, with buttons that wrap the selection in the codes
// of bold and italic type (font codes), a height, a colour and a stack. Lines
// of a multi-line text are paragraphs (\P) of its contents.
#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

class CKrMTextDialog : public QDialog
{
public:
  // A single-line dialog edits a text's string: one line, no format buttons.
  explicit CKrMTextDialog(QWidget* parent, bool singleLine = false);

  // The family the font codes name.
  void setFontFamily(const QString& family);
  void setContents(const QString& contents);
  QString contents() const;

  // The selection wrapped in the code: "{code" + selection + "}"; nothing
  // without a selection. The code of a stack ("\S" a/b ";") needs a
  // selection with "/", "#" or "^" and is not grouped.
  void applyBold();
  void applyItalic();
  void applyHeight(double height);
  void applyColor(int colorIndex);
  void applyStack();

private:
  void wrapSelection(const QString& code);
  QPlainTextEdit* m_editor = nullptr;
  QLineEdit* m_line = nullptr;
  QString m_family;
};
