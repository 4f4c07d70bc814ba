// The text dialog of MTEXT and TEXTEDIT. A multi-line text is edited as it
// will look: bold, italic and underlined type, fonts, heights, colours and
// stacks show in the editor as they do in the drawing, and the buttons give
// the selection that format; the contents come back with the format codes
// that make it. Lines of a multi-line text are paragraphs (\P) of its
// contents. The text height field is the height the text is made at.
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;
class QTextCharFormat;
class QTextEdit;

class CKrMTextDialog : public QDialog
{
public:
  // A single-line dialog edits a text's string: one line, no format buttons.
  explicit CKrMTextDialog(QWidget* parent, bool singleLine = false);

  // The family of the text's style, which bold and italic codes name.
  void setFontFamily(const QString& family);
  void setTextHeight(double height);
  double textHeight() const;
  void setContents(const QString& contents);
  // The contents as set when the editor was not changed since.
  QString contents() const;

  // Give the selection a format, or without a selection what is typed next.
  // Bold, italic and underline turn off where the whole selection (or what
  // is typed next) has them already. A stack needs a selection with "/",
  // "#" or "^".
  void applyBold();
  void applyItalic();
  void applyUnderline();
  void applyHeight(double height);
  void applyColor(int colorIndex);
  // A true colour as the codes write it (red in the low byte).
  void applyTrueColour(int rgb);
  void applyFont(const QString& family);
  void applyStack();

private:
  void addFormatRow(class QVBoxLayout* layout);
  // The colour button: the picker, its colour onto the selection.
  void pickColor(class QSpinBox* field);
  void mergeSelection(const QTextCharFormat& format);
  void showTextHeight();
  QTextEdit* m_editor = nullptr;
  QLineEdit* m_line = nullptr;
  QDoubleSpinBox* m_textHeight = nullptr;
  QString m_family;
  QString m_contents; // as set
  int m_stacks = 0;   // stacks made, each kept apart by a number of its own
};
