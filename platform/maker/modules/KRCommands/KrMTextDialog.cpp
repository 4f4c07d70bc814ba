/*
 * Edits a text either in one plain line or, for multi-line text, in a rich editor whose character
 * formats stand for the MTEXT codes. setContents() turns the codes into pieces and the pieces into
 * formatted fragments; contents() walks a changed document back into pieces and codes. What the
 * editor cannot show exactly, such as a height in drawing units or a font that is not installed,
 * travels in user properties on the fragments. The buttons merge formats into the selection, so
 * they must set the same properties that formatOf() and pieceOf() read.
 */
#include "KrMTextDialog.h"

#include "KrTextLayout.h"

#include <maker/KrMTextCodes.h>
#include <maker/KrQtColorPicker.h>

#include <kit/CmEntityColor.h>

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
// What the editor keeps of a piece beyond what it shows.
enum Property
{
  // Counted from UserProperty so that the numbers cannot collide with Qt's own format properties.
  kHeight = QTextFormat::UserProperty + 1, // double: the piece's height in drawing units
  kScale,                                  // double: a relative height
  kColour,                                 // int: the colour index
  // Red is in the low byte: red 255, green 128, blue 0 is 255 + 128 * 256 = 33023.
  kTrueColour,                             // int: a true colour as the codes write it
  kFamily,                                 // QString: the family the codes name
  // Qt joins neighbouring text of equal format into one fragment, so two stacks side by side would
  // merge if their numbers did not differ.
  kStack,                                  // int: the stack's own number
  kCode                                    // bool: a code kept as written
};
// The editor's size of the text's own height.
const double kOwnPoints = 14.0;

QPushButton* addButton(QHBoxLayout* row, const QString& text, const char* name)
{
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(name));
  // Otherwise Enter in one of the dialog's fields could press a format button instead of OK.
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

QColor colourOfIndex(int index)
{
  // 0 and below mean no colour of its own, and 7 would show as white on a light page, so both are
  // drawn black.
  if (index <= 0 || index == 7)
    return QColor(Qt::black);
  const ODCOLORREF rgb = OdCmEntityColor::lookUpRGB(OdUInt8(index));
  return QColor(ODGETRED(rgb), ODGETGREEN(rgb), ODGETBLUE(rgb));
}

QString installed(const QString& family)
{
  for (const QString& known : QFontDatabase().families())
    if (known.compare(family, Qt::CaseInsensitive) == 0)
      return known;
  return QString();
}

// How a piece of the format shows in a text of the height.
QTextCharFormat charFormatOf(const CKrMTextFormat& format, double textHeight)
{
  QTextCharFormat out;
  if (!format.family.isEmpty())
  {
    // The family is kept even when it is not installed, so it can be written back although the
    // editor shows another font.
    out.setProperty(kFamily, format.family);
    const QString family = installed(format.family);
    if (!family.isEmpty())
      out.setFontFamily(family);
  }
  out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(format.italic);
  out.setFontUnderline(format.underline);
  out.setFontOverline(format.overline);
  out.setFontStrikeOut(format.strike);
  if (format.height > 0.0)
    out.setProperty(kHeight, format.height);
  if (format.scale != 1.0)
    out.setProperty(kScale, format.scale);
  // The size shown is in proportion to the text height: in a text of 2.5, a piece whose heightIn()
  // is 5 gets 14 * 5 / 2.5 = 28 points. Without a text height only the scale counts.
  out.setFontPointSize(kOwnPoints * (textHeight > 0.0 ? format.heightIn(textHeight) / textHeight : format.scale));
  if (format.colour > 0)
    out.setProperty(kColour, format.colour);
  out.setForeground(colourOfIndex(format.colour));
  if (format.trueColour >= 0)
  {
    // Comes after the index colour and replaces its foreground, so a true colour wins on screen.
    out.setProperty(kTrueColour, format.trueColour);
    out.setForeground(QColor(format.trueColour & 0xFF, (format.trueColour >> 8) & 0xFF, (format.trueColour >> 16) & 0xFF));
  }
  return out;
}

// Family, height and colour are read from the properties and not from the font, size or foreground
// on screen, which only approximate them. The defaults must match what charFormatOf() leaves out:
// 0 for no height, 1.0 for no scale, 0 for no index and -1 for no true colour.
CKrMTextFormat formatOf(const QTextCharFormat& shown)
{
  CKrMTextFormat format;
  format.family = shown.property(kFamily).toString();
  format.bold = shown.fontWeight() >= QFont::Bold;
  format.italic = shown.fontItalic();
  format.underline = shown.fontUnderline();
  format.overline = shown.fontOverline();
  format.strike = shown.fontStrikeOut();
  format.height = shown.hasProperty(kHeight) ? shown.doubleProperty(kHeight) : 0.0;
  format.scale = shown.hasProperty(kScale) ? shown.doubleProperty(kScale) : 1.0;
  format.colour = shown.hasProperty(kColour) ? shown.intProperty(kColour) : 0;
  format.trueColour = shown.hasProperty(kTrueColour) ? shown.intProperty(kTrueColour) : -1;
  return format;
}

// A fragment as pieces: a stack that still has its parts, else text, or a
// code as written.
CKrMTextPiece pieceOf(const QTextFragment& fragment)
{
  CKrMTextPiece piece;
  const QTextCharFormat shown = fragment.charFormat();
  piece.format = formatOf(shown);
  piece.text = fragment.text();
  if (shown.boolProperty(kCode))
    piece.kind = CKrMTextPiece::kCode;
  else if (shown.hasProperty(kStack))
  {
    // Splits at the first separator only: 1/2 gives top 1, bottom 2 and kind /. If the user has
    // deleted the separator, the piece stays plain text.
    const int split = piece.text.indexOf(QRegularExpression(QStringLiteral("[/#^]")));
    if (split >= 0)
    {
      piece.kind = CKrMTextPiece::kStack;
      piece.top = piece.text.left(split);
      piece.bottom = piece.text.mid(split + 1);
      piece.stackKind = piece.text[split];
    }
  }
  // A non-breaking space or line separator typed in the editor is a blank.
  piece.text.replace(QChar::Nbsp, QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
  return piece;
}

std::vector<CKrMTextLine> paragraphsOf(const QTextDocument* document)
{
  std::vector<CKrMTextLine> paragraphs;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
  {
    paragraphs.emplace_back();
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().isValid())
        paragraphs.back().push_back(pieceOf(it.fragment()));
  }
  return paragraphs;
}
} // namespace

CKrMTextDialog::CKrMTextDialog(QWidget* parent, bool singleLine) : QDialog(parent)
{
  setWindowTitle(singleLine ? tr("Edit Text") : tr("Multi-line Text"));
  auto* layout = new QVBoxLayout(this);
  // Exactly one of m_line and m_editor is created here, and the other methods branch on which one
  // is there.
  if (singleLine)
  {
    m_line = new QLineEdit;
    m_line->setObjectName(QStringLiteral("text"));
    layout->addWidget(m_line);
  }
  else
  {
    addFormatRow(layout);
    m_editor = new QTextEdit;
    m_editor->setObjectName(QStringLiteral("text"));
    // Pasted text comes in plain, so formatting from elsewhere does not enter the document.
    m_editor->setAcceptRichText(false);
    QFont own = m_editor->font();
    own.setPointSizeF(kOwnPoints);
    m_editor->document()->setDefaultFont(own);
    layout->addWidget(m_editor);
    m_editor->setFocus();
    // Typing next to a stack or a kept code makes plain text.
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, [this](const QTextCharFormat& format) {
      // With a selection, setCurrentCharFormat() would change the selected text itself and take
      // the stack or code mark off it. Setting the plain format can fire this signal again; the
      // test then ends it, as both properties are gone.
      if ((!format.hasProperty(kStack) && !format.hasProperty(kCode)) || m_editor->textCursor().hasSelection())
        return;
      QTextCharFormat plain = format;
      plain.clearProperty(kStack);
      plain.clearProperty(kCode);
      plain.setForeground(colourOfIndex(plain.intProperty(kColour)));
      m_editor->setCurrentCharFormat(plain);
    });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CKrMTextDialog::addFormatRow(QVBoxLayout* layout)
{
  auto* form = new QFormLayout;
  m_textHeight = new QDoubleSpinBox;
  m_textHeight->setObjectName(QStringLiteral("textHeight"));
  // The lower limit keeps the height above zero, as showTextHeight() divides by it.
  m_textHeight->setRange(0.0001, 1e6);
  m_textHeight->setDecimals(4);
  m_textHeight->setValue(2.5);
  form->addRow(tr("&Text height"), m_textHeight);
  layout->addLayout(form);
  auto* row = new QHBoxLayout;
  QPushButton* bold = addButton(row, tr("&Bold"), "bold");
  QPushButton* italic = addButton(row, tr("&Italic"), "italic");
  QPushButton* underline = addButton(row, tr("&Underline"), "underline");
  auto* font = new QFontComboBox;
  font->setObjectName(QStringLiteral("fontValue"));
  row->addWidget(font);
  QPushButton* fontButton = addButton(row, tr("&Font"), "font");
  auto* size = new QLabel(tr("Si&ze"));
  row->addWidget(size);
  auto* height = new QDoubleSpinBox;
  size->setBuddy(height);
  height->setObjectName(QStringLiteral("heightValue"));
  height->setRange(0.0001, 1e6);
  height->setDecimals(4);
  height->setValue(2.5);
  row->addWidget(height);
  QPushButton* heightButton = addButton(row, tr("Hei&ght"), "height");
  auto* color = new QSpinBox;
  color->setObjectName(QStringLiteral("colorValue"));
  color->setRange(1, 255);
  row->addWidget(color);
  QPushButton* colorButton = addButton(row, tr("&Colour"), "color");
  QPushButton* stack = addButton(row, tr("&Stack"), "stack");
  layout->addLayout(row);
  connect(bold, &QPushButton::clicked, this, [this] { applyBold(); });
  connect(italic, &QPushButton::clicked, this, [this] { applyItalic(); });
  connect(underline, &QPushButton::clicked, this, [this] { applyUnderline(); });
  connect(fontButton, &QPushButton::clicked, this, [this, font] { applyFont(font->currentFont().family()); });
  connect(heightButton, &QPushButton::clicked, this, [this, height] { applyHeight(height->value()); });
  connect(colorButton, &QPushButton::clicked, this, [this, color] { pickColor(color); });
  connect(stack, &QPushButton::clicked, this, [this] { applyStack(); });
  connect(m_textHeight, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { showTextHeight(); });
}

// Compared in setContents() and passed on in contents(), so it has to be set before either is
// called.
void CKrMTextDialog::setFontFamily(const QString& family) { m_family = family; }

void CKrMTextDialog::setTextHeight(double height)
{
  if (m_textHeight && height > 0.0)
    m_textHeight->setValue(height);
}

double CKrMTextDialog::textHeight() const { return m_textHeight ? m_textHeight->value() : 0.0; }

void CKrMTextDialog::setContents(const QString& contents)
{
  // Kept so that contents() can return an untouched text exactly as it came, without a round trip
  // through the editor.
  m_contents = contents;
  if (m_line)
  {
    m_line->setText(contents);
    return;
  }
  m_editor->clear();
  QTextCursor cursor(m_editor->document());
  bool first = true;
  for (const CKrMTextLine& line : KrMTextParagraphs(contents))
  {
    // The cleared document already has one block, so a break goes only before the second and later
    // lines.
    if (!first)
      cursor.insertBlock();
    first = false;
    for (const CKrMTextPiece& piece : line)
    {
      CKrMTextFormat own = piece.format;
      if (own.family.compare(m_family, Qt::CaseInsensitive) == 0)
        own.family.clear(); // the style's family is the text's own
      QTextCharFormat format = charFormatOf(own, textHeight());
      QString text = piece.text;
      if (piece.kind == CKrMTextPiece::kStack)
      {
        format.setProperty(kStack, ++m_stacks);
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        text = piece.top + piece.stackKind + piece.bottom;
      }
      else if (piece.kind == CKrMTextPiece::kCode)
      {
        format.setProperty(kCode, true);
        format.setForeground(QColor(Qt::gray));
      }
      cursor.insertText(text, format);
    }
  }
  // Filling the editor marks the document as modified; without this reset contents() would rebuild
  // the text instead of returning the original.
  m_editor->document()->setModified(false);
}

QString CKrMTextDialog::contents() const
{
  if (m_line)
    return m_line->text();
  if (!m_editor->document()->isModified())
    return m_contents;
  return KrMTextContentsOf(paragraphsOf(m_editor->document()), m_family);
}

void CKrMTextDialog::mergeSelection(const QTextCharFormat& format)
{
  if (!m_editor)
    return;
  QTextCursor cursor = m_editor->textCursor();
  if (!cursor.hasSelection())
  {
    m_editor->mergeCurrentCharFormat(format); // for what is typed next
    return;
  }
  cursor.mergeCharFormat(format);
  m_editor->document()->setModified(true);
}

// Whether every character of the selection has the format the test finds;
// without a selection, whether what is typed next has it.
template <class Test>
bool wholeSelection(QTextEdit* editor, Test test)
{
  const QTextCursor selection = editor->textCursor();
  if (!selection.hasSelection())
    return test(editor->currentCharFormat());
  for (int at = selection.selectionStart(); at < selection.selectionEnd(); ++at)
  {
    // charFormat() gives the format of the character before the cursor, so the position after each
    // character is used: a selection from 3 to 5 is tested at 4 and 5.
    QTextCursor one(editor->document());
    one.setPosition(at);
    one.setPosition(at + 1, QTextCursor::KeepAnchor);
    if (!test(one.charFormat()))
      return false;
  }
  return true;
}

void CKrMTextDialog::applyBold()
{
  if (!m_editor)
    return;
  QTextCharFormat format;
  // A mixed selection becomes all bold first; only when the whole of it is bold does the button
  // take it off. Italic and underline toggle the same way.
  const bool on = wholeSelection(m_editor, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; });
  format.setFontWeight(on ? QFont::Normal : QFont::Bold);
  mergeSelection(format);
}

void CKrMTextDialog::applyItalic()
{
  if (!m_editor)
    return;
  QTextCharFormat format;
  format.setFontItalic(!wholeSelection(m_editor, [](const QTextCharFormat& f) { return f.fontItalic(); }));
  mergeSelection(format);
}

void CKrMTextDialog::applyUnderline()
{
  if (!m_editor)
    return;
  QTextCharFormat format;
  format.setFontUnderline(!wholeSelection(m_editor, [](const QTextCharFormat& f) { return f.fontUnderline(); }));
  mergeSelection(format);
}

void CKrMTextDialog::applyHeight(double height)
{
  if (!(height > 0.0))
    return;
  QTextCharFormat format;
  format.setProperty(kHeight, height);
  // A merge overlays properties and removes none, so an older relative height is set back to 1.0
  // here, or it would stay on the piece.
  format.setProperty(kScale, 1.0);
  format.setFontPointSize(kOwnPoints * height / std::max(textHeight(), 1e-9));
  mergeSelection(format);
}

// The colour picker on the index of the field: an index chosen goes into
// the field and onto the selection, a true colour onto the selection.
void CKrMTextDialog::pickColor(QSpinBox* field)
{
  OdCmColor initial;
  initial.setColorIndex(OdInt16(field->value()));
  CKrQtColorPicker picker(this, initial, false, true);
  if (picker.exec() != QDialog::Accepted)
    return;
  const OdCmColor chosen = picker.GetColor();
  // A choice that is neither a true colour nor an index from 1 to 255 is dropped, leaving text and
  // field as they were.
  if (chosen.isByColor())
  {
    applyTrueColour(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return;
  }
  if (chosen.isByACI() && chosen.colorIndex() >= 1 && chosen.colorIndex() <= 255)
  {
    field->setValue(chosen.colorIndex());
    applyColor(chosen.colorIndex());
  }
}

void CKrMTextDialog::applyTrueColour(int rgb)
{
  if (rgb < 0 || rgb > 0xFFFFFF)
    return;
  QTextCharFormat format;
  // 0 is the index's value for none; applyColor() likewise puts the true colour to -1, so the
  // later choice replaces the earlier one.
  format.setProperty(kColour, 0);
  format.setProperty(kTrueColour, rgb);
  format.setForeground(QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
  mergeSelection(format);
}

void CKrMTextDialog::applyColor(int colorIndex)
{
  if (colorIndex < 1 || colorIndex > 255)
    return;
  QTextCharFormat format;
  format.setProperty(kColour, colorIndex);
  format.setProperty(kTrueColour, -1);
  format.setForeground(colourOfIndex(colorIndex));
  mergeSelection(format);
}

void CKrMTextDialog::applyFont(const QString& family)
{
  if (family.isEmpty())
    return;
  QTextCharFormat format;
  // The property is what formatOf() reads back; the font family set below it is only for show.
  format.setProperty(kFamily, family);
  format.setFontFamily(family);
  mergeSelection(format);
}

void CKrMTextDialog::applyStack()
{
  if (!m_editor)
    return;
  QTextCursor cursor = m_editor->textCursor();
  const QString selected = cursor.selectedText();
  // Without a separator pieceOf() could not split the selection, so nothing is marked.
  if (!cursor.hasSelection() || (!selected.contains(QLatin1Char('/')) && !selected.contains(QLatin1Char('#')) &&
                                 !selected.contains(QLatin1Char('^'))))
    return;
  QTextCharFormat format;
  format.setProperty(kStack, ++m_stacks);
  format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
  mergeSelection(format);
}

// The editor's sizes follow the text height: a piece of its own height
// stays at the editor's own size, one of a height given keeps its ratio.
void CKrMTextDialog::showTextHeight()
{
  if (!m_editor)
    return;
  // A new text height alone changes no codes, so the modified mark is put back at the end and
  // contents() can still return the text as it came.
  const bool modified = m_editor->document()->isModified();
  QTextCursor cursor(m_editor->document());
  for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
    {
      const QTextFragment fragment = it.fragment();
      const CKrMTextFormat format = formatOf(fragment.charFormat());
      QTextCharFormat size;
      // Worked out from the stored format and not from the size on screen, so repeated changes do
      // not add up. A piece whose heightIn() is 5 goes from 28 points to 14 when the text height
      // goes from 2.5 to 5.
      size.setFontPointSize(kOwnPoints * format.heightIn(textHeight()) / textHeight());
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(size);
    }
  m_editor->document()->setModified(modified);
}
