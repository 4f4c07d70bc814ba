/*
 * Builds a form from field descriptions and carries values between their readers, the editor
 * widgets and their writers. The constructor makes an editor per field, shows the value read and
 * then records what the editor really displays; Apply compares against that record and writes only
 * differences. The kind of a field picks the widget in makeEditor, and shown and show cast back to
 * that same widget type, so the three switches have to change together. Colours live in a property
 * of their button, since a button has no value of its own.
 */
#include "preferences/KrSettingsPage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace
{
// The property on a colour button that holds its value. paintSwatch writes it; the click handler
// and shown read it.
const char* const kColourProperty = "colourValue";

// Stores the value unmasked, while the text and background use only its low three bytes. A top
// byte read from a preference thus survives until the user picks another colour. The text turns
// black on light colours and white on dark ones to stay readable.
void paintSwatch(QPushButton* button, unsigned int value)
{
  const QColor colour = CKrSettingsPage::ColourOf(value);
  button->setProperty(kColourProperty, value);
  button->setText(colour.name());
  const QColor text = colour.lightness() > 127 ? Qt::black : Qt::white;
  button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                            .arg(colour.name(), text.name()));
}

// The button is also the context object of the connection, so the handler that captures its bare
// pointer is dropped when the button is destroyed.
QPushButton* colourButton(QWidget* parent)
{
  auto* button = new QPushButton(parent);
  QObject::connect(button, &QPushButton::clicked, button, [button] {
    const QColor chosen = QColorDialog::getColor(
        CKrSettingsPage::ColourOf(button->property(kColourProperty).toUInt()), button->window());
    // Cancelling the chooser returns an invalid colour, and the swatch then keeps its value.
    if (chosen.isValid())
      paintSwatch(button, CKrSettingsPage::ValueOf(chosen));
  });
  return button;
}

QWidget* numberEditor(const CKrSettingField& field, QWidget* parent)
{
  if (field.kind == CKrSettingField::kInteger)
  {
    auto* box = new QSpinBox(parent);
    // The limits are cut to whole numbers, so 2.9 becomes 2. A field that leaves both at their
    // default 0.0 gets a box that can hold only 0.
    box->setRange(int(field.minimum), int(field.maximum));
    return box;
  }
  auto* box = new QDoubleSpinBox(parent);
  // A double spin box rounds its limits and values to its decimals: with 4, a minimum of 0.0001
  // stays, where the default 2 would make it 0.
  box->setDecimals(field.decimals);
  box->setRange(field.minimum, field.maximum);
  return box;
}
} // namespace

// Red is the lowest byte: 0x00336699 gives red 0x99 (153), green 0x66 (102) and blue 0x33 (51).
// The top byte is ignored.
QColor CKrSettingsPage::ColourOf(unsigned int value)
{
  return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// The inverse of ColourOf for the low three bytes: 153, 102, 51 gives 0x00336699. Alpha is dropped
// and the top byte is 0.
unsigned int CKrSettingsPage::ValueOf(const QColor& colour)
{
  return unsigned(colour.red()) | (unsigned(colour.green()) << 8) | (unsigned(colour.blue()) << 16);
}

CKrSettingsPage::CKrSettingsPage(const std::vector<CKrSettingField>& fields, QWidget* parent) : QWidget(parent)
{
  auto* form = new QFormLayout(this);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  m_entries.reserve(fields.size());
  for (const CKrSettingField& field : fields)
  {
    // Calling an empty std::function throws, so such a field must not get as far as read below or
    // write in Apply.
    if (!field.read || !field.write)
      continue;
    Entry entry;
    entry.field = field;
    entry.editor = makeEditor(field);
    entry.editor->setObjectName(field.key);
    show(entry, field.read());
    // Taken from the editor and not from the reader, because the editor may clamp or round. A
    // stored 150 in a box limited to 100 shows 100 and records 100, so Apply leaves the stored 150
    // alone unless the user edits it.
    entry.initial = shown(entry);
    // A check box carries the label itself and takes the whole row.
    if (field.kind == CKrSettingField::kFlag)
      form->addRow(entry.editor);
    else
      form->addRow(field.label, entry.editor);
    m_entries.push_back(entry);
  }
}

QWidget* CKrSettingsPage::makeEditor(const CKrSettingField& field)
{
  switch (field.kind)
  {
  case CKrSettingField::kFlag: return new QCheckBox(field.label, this);
  case CKrSettingField::kInteger:
  case CKrSettingField::kReal: return numberEditor(field, this);
  case CKrSettingField::kColour: return colourButton(this);
  case CKrSettingField::kText: return new QLineEdit(this);
  case CKrSettingField::kFont: return new QFontComboBox(this);
  case CKrSettingField::kPaths:
  {
    auto* paths = new QPlainTextEdit(this);
    paths->setLineWrapMode(QPlainTextEdit::NoWrap);
    paths->setMaximumHeight(paths->fontMetrics().lineSpacing() * 5 + 12);
    return paths;
  }
  case CKrSettingField::kChoice:
  {
    auto* box = new QComboBox(this);
    box->addItems(field.choices);
    return box;
  }
  }
  // Reached only by a kind outside the enumeration; shown then gives an invalid value and show
  // does nothing.
  return new QWidget(this);
}

// The casts are unchecked and rely on makeEditor having chosen the widget by the same kind. Each
// case returns the type named for its kind, which the comparison in Apply and the writers depend
// on.
QVariant CKrSettingsPage::shown(const Entry& entry) const
{
  QWidget* editor = entry.editor;
  switch (entry.field.kind)
  {
  case CKrSettingField::kFlag: return static_cast<QCheckBox*>(editor)->isChecked();
  case CKrSettingField::kInteger: return static_cast<QSpinBox*>(editor)->value();
  case CKrSettingField::kReal: return static_cast<QDoubleSpinBox*>(editor)->value();
  case CKrSettingField::kColour: return editor->property(kColourProperty).toUInt();
  case CKrSettingField::kText: return static_cast<QLineEdit*>(editor)->text();
  case CKrSettingField::kFont: return static_cast<QFontComboBox*>(editor)->currentFont().family();
  case CKrSettingField::kPaths:
  {
    QStringList paths;
    // Blank lines and outer spaces are dropped, so adding an empty line does not count as a
    // change.
    for (const QString& line : static_cast<QPlainTextEdit*>(editor)->toPlainText().split(QLatin1Char('\n')))
      if (!line.trimmed().isEmpty())
        paths << line.trimmed();
    return paths;
  }
  case CKrSettingField::kChoice: return static_cast<QComboBox*>(editor)->currentIndex();
  }
  return QVariant();
}

void CKrSettingsPage::show(Entry& entry, const QVariant& value)
{
  QWidget* editor = entry.editor;
  switch (entry.field.kind)
  {
  case CKrSettingField::kFlag: static_cast<QCheckBox*>(editor)->setChecked(value.toBool()); break;
  case CKrSettingField::kInteger: static_cast<QSpinBox*>(editor)->setValue(value.toInt()); break;
  case CKrSettingField::kReal: static_cast<QDoubleSpinBox*>(editor)->setValue(value.toDouble()); break;
  case CKrSettingField::kColour: paintSwatch(static_cast<QPushButton*>(editor), value.toUInt()); break;
  case CKrSettingField::kText: static_cast<QLineEdit*>(editor)->setText(value.toString()); break;
  case CKrSettingField::kFont: static_cast<QFontComboBox*>(editor)->setCurrentFont(QFont(value.toString())); break;
  case CKrSettingField::kPaths:
    static_cast<QPlainTextEdit*>(editor)->setPlainText(value.toStringList().join(QLatin1Char('\n')));
    break;
  // An index outside the choices leaves the box without a current item, which shown reports as -1.
  case CKrSettingField::kChoice: static_cast<QComboBox*>(editor)->setCurrentIndex(value.toInt()); break;
  }
}

int CKrSettingsPage::Apply()
{
  int written = 0;
  for (Entry& entry : m_entries)
  {
    // Compared with what the editor first showed: a font the machine lacks
    // shows as its substitute and is not written unless another is picked.
    const QVariant now = shown(entry);
    if (now == entry.initial)
      continue;
    entry.field.write(now);
    // The shown value becomes the new baseline, so a second Apply without an edit in between
    // writes nothing and returns 0.
    entry.initial = now;
    ++written;
  }
  return written;
}

// The first match wins if a key occurs twice. The pointer goes into m_entries, which does not grow
// after the constructor.
const CKrSettingsPage::Entry* CKrSettingsPage::entry(const QString& key) const
{
  for (const Entry& candidate : m_entries)
    if (candidate.field.key == key)
      return &candidate;
  return nullptr;
}

QWidget* CKrSettingsPage::Editor(const QString& key) const
{
  const Entry* found = entry(key);
  return found ? found->editor : nullptr;
}

QVariant CKrSettingsPage::Shown(const QString& key) const
{
  const Entry* found = entry(key);
  return found ? shown(*found) : QVariant();
}

// Every entry with the key is set, not just the first. The recorded initial value stays untouched,
// so the next Apply treats the value as an edit.
void CKrSettingsPage::Show(const QString& key, const QVariant& value)
{
  for (Entry& candidate : m_entries)
    if (candidate.field.key == key)
      show(candidate, value);
}
