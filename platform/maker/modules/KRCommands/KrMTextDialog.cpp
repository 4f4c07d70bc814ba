#include "KrMTextDialog.h"

#include "KrTextLayout.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QVBoxLayout>

namespace
{
QPushButton* addButton(QHBoxLayout* row, const QString& text, const char* name)
{
  auto* button = new QPushButton(text);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}
} // namespace

CKrMTextDialog::CKrMTextDialog(QWidget* parent, bool singleLine) : QDialog(parent)
{
  setWindowTitle(singleLine ? tr("Edit Text") : tr("Multi-line Text"));
  auto* layout = new QVBoxLayout(this);
  if (singleLine)
  {
    m_line = new QLineEdit;
    m_line->setObjectName(QStringLiteral("text"));
    layout->addWidget(m_line);
  }
  else
  {
    auto* row = new QHBoxLayout;
    QPushButton* bold = addButton(row, tr("Bold"), "bold");
    QPushButton* italic = addButton(row, tr("Italic"), "italic");
    auto* height = new QDoubleSpinBox;
    height->setObjectName(QStringLiteral("heightValue"));
    height->setRange(0.0001, 1e6);
    height->setDecimals(4);
    height->setValue(2.5);
    row->addWidget(height);
    QPushButton* heightButton = addButton(row, tr("Height"), "height");
    auto* color = new QSpinBox;
    color->setObjectName(QStringLiteral("colorValue"));
    color->setRange(1, 255);
    row->addWidget(color);
    QPushButton* colorButton = addButton(row, tr("Colour"), "color");
    QPushButton* stack = addButton(row, tr("Stack"), "stack");
    layout->addLayout(row);
    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(QStringLiteral("text"));
    layout->addWidget(m_editor);
    connect(bold, &QPushButton::clicked, this, [this] { applyBold(); });
    connect(italic, &QPushButton::clicked, this, [this] { applyItalic(); });
    connect(heightButton, &QPushButton::clicked, this, [this, height] { applyHeight(height->value()); });
    connect(colorButton, &QPushButton::clicked, this, [this, color] { applyColor(color->value()); });
    connect(stack, &QPushButton::clicked, this, [this] { applyStack(); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CKrMTextDialog::setFontFamily(const QString& family) { m_family = family; }

void CKrMTextDialog::setContents(const QString& contents)
{
  if (m_line)
    m_line->setText(contents);
  else
    m_editor->setPlainText(KrMTextSplitLines(contents).join(QLatin1Char('\n')));
}

QString CKrMTextDialog::contents() const
{
  if (m_line)
    return m_line->text();
  return KrMTextJoinLines(m_editor->toPlainText().split(QLatin1Char('\n')));
}

void CKrMTextDialog::wrapSelection(const QString& code)
{
  if (!m_editor)
    return;
  QTextCursor cursor = m_editor->textCursor();
  if (!cursor.hasSelection())
    return;
  const QString selected = cursor.selectedText();
  cursor.insertText(QLatin1Char('{') + code + selected + QLatin1Char('}'));
  m_editor->setTextCursor(cursor);
}

void CKrMTextDialog::applyBold()
{
  wrapSelection(QStringLiteral("\\f") + m_family + QStringLiteral("|b1;"));
}

void CKrMTextDialog::applyItalic()
{
  wrapSelection(QStringLiteral("\\f") + m_family + QStringLiteral("|i1;"));
}

void CKrMTextDialog::applyHeight(double height)
{
  if (height > 0.0)
    wrapSelection(QStringLiteral("\\H") + QString::number(height, 'g', 8) + QLatin1Char(';'));
}

void CKrMTextDialog::applyColor(int colorIndex)
{
  if (colorIndex >= 1 && colorIndex <= 255)
    wrapSelection(QStringLiteral("\\C") + QString::number(colorIndex) + QLatin1Char(';'));
}

void CKrMTextDialog::applyStack()
{
  if (!m_editor)
    return;
  QTextCursor cursor = m_editor->textCursor();
  const QString selected = cursor.selectedText();
  if (!selected.contains(QLatin1Char('/')) && !selected.contains(QLatin1Char('#')) &&
      !selected.contains(QLatin1Char('^')))
    return;
  cursor.insertText(QStringLiteral("\\S") + selected + QLatin1Char(';'));
  m_editor->setTextCursor(cursor);
}
